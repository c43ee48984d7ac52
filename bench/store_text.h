#pragma once
// A store text in the game's own save shape (the levels solved, the fewest
// moves for each, the settings) grown to about the size asked for.

#include <cstddef>
#include <string>

namespace lumo::bench {

inline std::string storeTextOfSize(std::size_t bytes) {
  const std::string head = R"({"version":1,"solved":[)";
  const std::string tail = R"(},"settings":{"volume":0.7,"music":true,"reducedMotion":false}})";
  std::string solved, best;
  // One level adds well under 32 bytes to the two lists together.
  for (std::size_t level = 1; head.size() + solved.size() + best.size() + tail.size() + 32 < bytes; ++level) {
    if (level > 1) {
      solved += ',';
      best += ',';
    }
    solved += std::to_string(level);
    best += '"' + std::to_string(level) + "\":" + std::to_string(10 + level % 37);
  }
  return head + solved + R"(],"best":{)" + best + tail;
}

}  // namespace lumo::bench
