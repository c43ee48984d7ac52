#pragma once
// The application bundle: its resources and its information dictionary.

#include <filesystem>
#include <optional>
#include <string>

namespace lumo::platform {

// A value of the information dictionary, reduced to what the shell asks of it.
struct InfoValue {
  enum class Kind { missing, text, other };
  Kind kind = Kind::missing;
  std::string text;
};

class Bundle {
 public:
  virtual ~Bundle() = default;
  // The folder of the bundle's resources; empty when the bundle has none.
  virtual std::optional<std::filesystem::path> resourceFolder() const = 0;
  virtual InfoValue infoValue(const std::string& key) const = 0;
};

}  // namespace lumo::platform
