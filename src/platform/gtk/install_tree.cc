/*
 * Finds the install prefix by following /proc/self/exe and going up two levels: /opt/x/bin/app
 * gives /opt/x.
 */
#include "platform/gtk/install_tree.h"

#include <system_error>

namespace lumo::platform::gtk {

std::optional<std::filesystem::path> installPrefix() {
  std::error_code ec;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return executable.parent_path().parent_path();
}

}  // namespace lumo::platform::gtk
