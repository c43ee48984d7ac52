/*
 * Sorts the system error of a failed write into a few outcomes and words each one twice, as a
 * phrase for the terminal and as a fixed word for the page. The report builds on both and
 * remembers, from one save to the next, whether saving is failing and which kinds it has logged.
 * One report object therefore has to see the outcomes of all saves in order.
 */
#include "bridge/save_outcome.h"

#include <cerrno>

#include "bridge/page_bridge.h"

namespace lumo::bridge {
namespace {

std::string_view description(SaveOutcome failure) {
  switch (failure) {
    case SaveOutcome::diskFull: return "the disk is full";
    case SaveOutcome::readOnly: return "the disk is read-only";
    case SaveOutcome::notPermitted: return "the save folder may not be written to";
    case SaveOutcome::blocked: return "something else stands where the save folder or file should be";
    case SaveOutcome::pathTooLong: return "the save file's path is too long";
    case SaveOutcome::written:
    case SaveOutcome::refused:
    // These share the general answer below; with no default label, a compiler can warn when a new
    // outcome is not handled here.
    case SaveOutcome::writeError: break;
  }
  return "the disk reported an error";
}

}  // namespace

SaveOutcome failureFrom(std::error_code error) {
  // The cases below are errno values. Another category may use the same numbers for other errors,
  // so its value is not looked at.
  if (error.category() != std::generic_category() && error.category() != std::system_category()) {
    return SaveOutcome::writeError;
  }
  switch (error.value()) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return SaveOutcome::diskFull;
    case EROFS: return SaveOutcome::readOnly;
    case EACCES:
    case EPERM: return SaveOutcome::notPermitted;
    case ENOTDIR:
    case EISDIR:
    case EEXIST:
    case ELOOP: return SaveOutcome::blocked;
    case ENAMETOOLONG: return SaveOutcome::pathTooLong;
    default: return SaveOutcome::writeError;
  }
}

std::string_view reasonWord(SaveOutcome failure) {
  switch (failure) {
    case SaveOutcome::diskFull: return "disk-full";
    case SaveOutcome::readOnly: return "read-only";
    case SaveOutcome::notPermitted: return "no-permission";
    case SaveOutcome::blocked: return "blocked";
    case SaveOutcome::pathTooLong: return "path-too-long";
    case SaveOutcome::written:
    case SaveOutcome::refused:
    case SaveOutcome::writeError: break;
  }
  return "write-error";
}

std::string failureLine(SaveOutcome failure, const std::filesystem::path& saveFile) {
  std::string line = "Lumo Wards cannot save progress to ";
  line.append(saveFile.string()).append(": ").append(description(failure)).append(".");
  return line;
}

SaveFailureReport::Telling SaveFailureReport::after(SaveOutcome outcome, const std::filesystem::path& saveFile) {
  // A refused text tells nothing about the disk, so a failure in progress stays in progress.
  if (outcome == SaveOutcome::refused) return {};
  if (outcome == SaveOutcome::written) {
    if (!failing_) return {};
    failing_ = false;
    return {std::nullopt, std::string(kSaveRecoveredSnippet)};
  }
  failing_ = true;
  Telling telling{std::nullopt, saveFailedSnippet(reasonWord(outcome))};
  // insert reports true only for a kind not seen before. For diskFull, diskFull, written, diskFull
  // the line comes once, with the first; the page hears of all three failures and of the recovery,
  // since logged_ is not cleared.
  if (logged_.insert(outcome).second) telling.line = failureLine(outcome, saveFile);
  return telling;
}

}  // namespace lumo::bridge
