#pragma once
// What became of one save, and how a lost one is told: once per kind on
// stderr, and to the page for as long as saves keep failing.

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

namespace lumo::bridge {

enum class SaveOutcome {
  written,
  refused,  // the text failed the JSON check; nothing was lost on the disk's side
  diskFull,
  readOnly,
  notPermitted,
  blocked,  // something that is not a folder or not a file stands in the way
  pathTooLong,
  writeError,
};

constexpr bool isFailure(SaveOutcome outcome) {
  return outcome != SaveOutcome::written && outcome != SaveOutcome::refused;
}

SaveOutcome failureFrom(std::error_code error);

// The word the page's optional LW.saveFailed receives: "disk-full", "read-only"...
std::string_view reasonWord(SaveOutcome failure);

// "Lumo Wards cannot save progress to PATH: the disk is full."
std::string failureLine(SaveOutcome failure, const std::filesystem::path& saveFile);

class SaveFailureReport {
 public:
  struct Telling {
    std::optional<std::string> line;     // for stderr
    std::optional<std::string> snippet;  // for the page
  };
  // A failure is told to the page every time, so that a page reloaded since
  // learns it again; stderr gets each kind once. The first save written after
  // a failure tells the page it is over.
  Telling after(SaveOutcome outcome, const std::filesystem::path& saveFile);

 private:
  std::set<SaveOutcome> logged_;
  bool failing_ = false;
};

}  // namespace lumo::bridge
