/*
 * Moves a save that cannot be read back out of the way before a new one is written, so that its
 * bytes are not lost. The moved file stays in the same folder under a name made of the save's
 * stem, a mark, a UTC stamp and, if needed, an attempt number. The same name format is read back
 * later to find the oldest such files and remove those beyond the limit, so writing and parsing of
 * names must change together.
 */
#include "bridge/unreadable_save.h"

#include <algorithm>
#include <ctime>
#include <tuple>

#include "bridge/durable_write.h"
#include "bridge/save_file.h"
#include "content/file_contents.h"

namespace lumo::bridge::UnreadableSave {
namespace {

constexpr std::string_view kMark = ".unreadable-";
// "20261216T101500Z"
constexpr std::size_t kStampLength = 16;
// More moves than this within one second mean something else is wrong.
constexpr int kAttemptsPerSecond = 100;

std::string prefixFor(const std::filesystem::path& saveFile) { return saveFile.stem().string() + std::string(kMark); }

std::string utcStamp(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  char stamp[kStampLength + 1] = {};
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  return stamp;
}

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The stamp and attempt of a moved-aside file's name; nothing for any other name.
std::optional<std::tuple<std::string, long>> keptOrder(const std::filesystem::path& saveFile, std::string_view name) {
  const std::string prefix = prefixFor(saveFile);
  const std::string suffix = saveFile.extension().string();
  if (!name.starts_with(prefix) || !name.ends_with(suffix)) return std::nullopt;
  name.remove_prefix(prefix.size());
  name.remove_suffix(suffix.size());
  if (name.size() < kStampLength) return std::nullopt;
  const auto stamp = name.substr(0, kStampLength);
  if (!allDigits(stamp.substr(0, 8)) || stamp[8] != 'T' || !allDigits(stamp.substr(9, 6)) || stamp[15] != 'Z') {
    return std::nullopt;
  }
  const auto attempt = name.substr(kStampLength);
  if (attempt.empty()) return std::tuple(std::string(stamp), 0L);
  // A dash and at most nine digits, so std::stol cannot overflow even where long has 32 bits.
  if (attempt[0] != '-' || !allDigits(attempt.substr(1)) || attempt.size() > 10) return std::nullopt;
  return std::tuple(std::string(stamp), std::stol(std::string(attempt.substr(1))));
}

}  // namespace

bool isWorthKeeping(const std::optional<std::string_view>& bytes) {
  // No bytes means that the file could not be read; it may still hold a game, so it is kept.
  if (!bytes) return true;
  return !bytes->empty() && !SaveFile::passesJsonCheck(*bytes);
}

// For save.json at 10:15:00 UTC on 16 December 2026, attempt 2 gives
// "save.unreadable-20261216T101500Z-2.json"; attempt 0 leaves the "-2" out.
std::string keptName(const std::filesystem::path& saveFile, std::chrono::system_clock::time_point when, int attempt) {
  std::string name = prefixFor(saveFile) + utcStamp(when);
  if (attempt > 0) name += "-" + std::to_string(attempt);
  return name + saveFile.extension().string();
}

std::vector<std::string> namesToRemove(const std::filesystem::path& saveFile, const std::vector<std::string>& names) {
  std::vector<std::pair<std::tuple<std::string, long>, std::string>> kept;
  for (const auto& name : names) {
    if (auto order = keptOrder(saveFile, name)) kept.emplace_back(std::move(*order), name);
  }
  if (kept.size() <= kKept) return {};
  // Stamps have a fixed width and run from year to second, so text order is time order. Attempts
  // compare as numbers, which puts 2 before 10 within one second.
  std::sort(kept.begin(), kept.end());
  std::vector<std::string> oldest;
  // With two names more than kKept, i takes 0 and 1, which are the two oldest.
  for (std::size_t i = 0; i + kKept < kept.size(); ++i) oldest.push_back(kept[i].second);
  return oldest;
}

std::error_code keepIfUnreadable(const std::filesystem::path& saveFile, std::chrono::system_clock::time_point now) {
  std::error_code ec;
  // Looks at the link itself, not at its target. A save that does not exist yet has neither type
  // tested below, so it returns without an error.
  const auto type = std::filesystem::symlink_status(saveFile, ec).type();
  // A link that leads to no regular file goes aside unread, as an unreadable
  // file does; a folder or anything else is left to the write to refuse.
  if (type != std::filesystem::file_type::symlink) {
    if (type != std::filesystem::file_type::regular) return {};
    const auto contents = content::readWholeFile(saveFile);
    if (!isWorthKeeping(contents ? std::optional(contents->view()) : std::nullopt)) return {};
  }

  const auto folder = saveFile.parent_path();
  std::filesystem::path kept;
  for (int attempt = 0; kept.empty(); ++attempt) {
    if (attempt == kAttemptsPerSecond) return std::make_error_code(std::errc::file_exists);
    const auto candidate = folder / keptName(saveFile, now, attempt);
    // A rename would replace an existing file without notice, so only a free name is taken. A
    // dangling link counts as occupied, because the link is not followed.
    if (std::filesystem::symlink_status(candidate, ec).type() == std::filesystem::file_type::not_found)
      kept = candidate;
  }
  // On this error the caller skips its write, so the unreadable file stays in place and is not
  // overwritten.
  if (const auto error = renameDurably(saveFile, kept)) return error;

  // Clearing comes after the move, so the file just set aside counts towards the limit. A failed
  // listing or removal does not hold up the save.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) names.push_back(entry.path().filename());
  for (const auto& name : namesToRemove(saveFile, names)) std::filesystem::remove(folder / name, ec);
  return {};
}

}  // namespace lumo::bridge::UnreadableSave
