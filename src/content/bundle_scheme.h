#pragma once
// Serves the game's files from the web root over the private scheme.

#include <filesystem>

#include "platform/scheme_task.h"

namespace lumo::content {

class BundleScheme final : public platform::SchemeHandler {
 public:
  explicit BundleScheme(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }
  void start(platform::SchemeTask& task) override;

 private:
  std::filesystem::path root_;
};

}  // namespace lumo::content
