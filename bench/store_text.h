#pragma once
// A store text shaped like the game's own save (levels with their results and
// a settings block) grown to about the size asked for.

#include <cstddef>
#include <string>

namespace lumo::bench {

inline std::string storeTextOfSize(std::size_t bytes) {
  std::string text = R"({"version":3,"settings":{"sound":true,"music":0.6,"dark":false},"levels":[)";
  for (std::size_t level = 0; text.size() + 80 < bytes; ++level) {
    if (level) text += ',';
    text += R"({"id":)" + std::to_string(level) + R"(,"stars":)" + std::to_string(level % 4) + R"(,"moves":)" +
            std::to_string(10 + level % 37) + R"(,"name":"Ward \u00e9)" + std::to_string(level) + "\"}";
  }
  text += "]}";
  return text;
}

}  // namespace lumo::bench
