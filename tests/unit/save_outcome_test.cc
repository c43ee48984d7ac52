/*
 * Checks how system errors from a save turn into outcomes, and how a run of outcomes turns into
 * messages. One table drives failureFrom over errno values. Another feeds a single
 * SaveFailureReport step by step, so what a step should tell depends on the steps before it. The
 * last test passes the failure kinds through reasonWord and failureLine to show that no two share
 * a text.
 */
#include "bridge/save_outcome.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace lumo::bridge {
namespace {

TEST(SaveOutcome, EachErrorOfTheDiskHasItsKind) {
  const std::pair<int, SaveOutcome> table[] = {
      {ENOSPC, SaveOutcome::diskFull},          {EDQUOT, SaveOutcome::diskFull},     {EFBIG, SaveOutcome::diskFull},
      {EROFS, SaveOutcome::readOnly},           {EACCES, SaveOutcome::notPermitted}, {EPERM, SaveOutcome::notPermitted},
      {ENOTDIR, SaveOutcome::blocked},          {EISDIR, SaveOutcome::blocked},      {EEXIST, SaveOutcome::blocked},
      {ENAMETOOLONG, SaveOutcome::pathTooLong}, {EIO, SaveOutcome::writeError},      {ENOENT, SaveOutcome::writeError},
  };
  for (const auto& [error, outcome] : table) {
    // The generic category reads its values as errno numbers, which is what the table holds.
    EXPECT_EQ(failureFrom({error, std::generic_category()}), outcome) << error;
    EXPECT_TRUE(isFailure(outcome));
  }
  // Neither a finished save nor a refused one counts as a failure, so isFailure is not simply the
  // opposite of written.
  EXPECT_FALSE(isFailure(SaveOutcome::written));
  EXPECT_FALSE(isFailure(SaveOutcome::refused));
}

constexpr const char* kFile = "/home/p/.local/share/Lumo Wards/save.json";
constexpr const char* kFull =
    "Lumo Wards cannot save progress to /home/p/.local/share/Lumo Wards/save.json: "
    "the disk is full.";
constexpr const char* kReadOnly =
    "Lumo Wards cannot save progress to /home/p/.local/share/Lumo Wards/save.json: "
    "the disk is read-only.";
// The && chain makes the snippet do nothing, instead of throwing, on a page where window.LW or its
// handler is not defined.
constexpr const char* kFailedFull = "window.LW && LW.saveFailed && LW.saveFailed('disk-full')";
constexpr const char* kFailedReadOnly = "window.LW && LW.saveFailed && LW.saveFailed('read-only')";
constexpr const char* kRecovered = "window.LW && LW.saveRecovered && LW.saveRecovered()";

// A nullopt means that nothing may be told on that channel after this outcome.
struct Step {
  SaveOutcome outcome;
  std::optional<std::string> line;
  std::optional<std::string> snippet;
};

// One run of saves: stderr hears each kind once; the page hears every failure
// and the first save written after one.
TEST(SaveFailureReport, TellsStderrOncePerKindAndThePageUntilASaveIsWrittenAgain) {
  // A refused save is silent and leaves the failure standing: after diskFull and refused, the last
  // written still gives kRecovered. Recovery does not reset stderr either, so the diskFull that
  // follows it has a snippet but no line.
  const Step run[] = {
      {SaveOutcome::written, std::nullopt, std::nullopt},  {SaveOutcome::diskFull, kFull, kFailedFull},
      {SaveOutcome::diskFull, std::nullopt, kFailedFull},  {SaveOutcome::refused, std::nullopt, std::nullopt},
      {SaveOutcome::readOnly, kReadOnly, kFailedReadOnly}, {SaveOutcome::written, std::nullopt, kRecovered},
      {SaveOutcome::written, std::nullopt, std::nullopt},  {SaveOutcome::diskFull, std::nullopt, kFailedFull},
      {SaveOutcome::refused, std::nullopt, std::nullopt},  {SaveOutcome::written, std::nullopt, kRecovered},
  };
  SaveFailureReport report;
  int step = 0;
  for (const auto& [outcome, line, snippet] : run) {
    const auto telling = report.after(outcome, kFile);
    EXPECT_EQ(telling.line, line) << "step " << step;
    EXPECT_EQ(telling.snippet, snippet) << "step " << step;
    ++step;
  }
}

TEST(SaveFailureReport, EveryKindHasAWordOfItsOwnForThePage) {
  const SaveOutcome kinds[] = {SaveOutcome::diskFull, SaveOutcome::readOnly,    SaveOutcome::notPermitted,
                               SaveOutcome::blocked,  SaveOutcome::pathTooLong, SaveOutcome::writeError};
  std::set<std::string_view> words;
  std::set<std::string> lines;
  for (const auto kind : kinds) {
    const auto word = reasonWord(kind);
    // The word ends up between single quotes in a script, as in kFailedFull, so letters and
    // hyphens spare it any escaping.
    EXPECT_EQ(word.find_first_not_of("abcdefghijklmnopqrstuvwxyz-"), std::string_view::npos) << word;
    words.insert(word);
    lines.insert(failureLine(kind, kFile));
  }
  // Sets drop duplicates, so two kinds sharing a word would leave fewer than six entries.
  EXPECT_EQ(words.size(), std::size(kinds));
  EXPECT_EQ(lines.size(), std::size(kinds));
}

}  // namespace
}  // namespace lumo::bridge
