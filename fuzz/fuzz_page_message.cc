// The page message decision: save and quit only for exactly their shapes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "bridge/page_bridge.h"

namespace {

using lumo::bridge::PageRequest;

// Keeps a missing field apart from an empty string, since the decision depends on whether data is
// there at all.
std::optional<std::string> maybeText(FuzzedDataProvider& input) {
  if (!input.ConsumeBool()) return std::nullopt;
  // Often one of the command words, so that the search reaches the save and quit roads.
  switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0: return std::string("save");
    case 1: return std::string("quit");
    default: return input.ConsumeRandomLengthString(256);
  }
}

// A trap stays in builds that define NDEBUG, where an assert would vanish.
void check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  lumo::platform::PageMessage message;
  message.isDictionary = input.ConsumeBool();
  message.op = maybeText(input);
  message.data = maybeText(input);
  // Lets data grow past the 256 bytes maybeText stops at. It has to come last, because it uses up
  // the input.
  if (input.ConsumeBool() && message.data) *message.data += input.ConsumeRemainingBytesAsString();

  const PageRequest request = lumo::bridge::decidePageMessage(message);
  // Worked out from the message alone, to be held against the decision. A save without data must
  // be ignored, while a quit that carries data is still a quit but must not pass the data on.
  const bool isSave = message.isDictionary && message.op == "save" && message.data.has_value();
  const bool isQuit = message.isDictionary && message.op == "quit";
  switch (request.kind) {
    case PageRequest::Kind::save:
      check(isSave);
      check(request.data == *message.data);
      break;
    case PageRequest::Kind::quit:
      check(isQuit);
      check(request.data.empty());
      break;
    case PageRequest::Kind::ignore: check(!isSave && !isQuit); break;
  }
  return 0;
}
