#pragma once
// A web root made at run time: many small files, a few large ones, a manifest
// the page reads, and the benchmark's own pages. Never committed.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace lumo::bench {

struct WebRootShape {
  std::size_t smallFiles = 1000;
  std::size_t smallMinBytes = 1 << 10;
  std::size_t smallMaxBytes = 64 << 10;
  std::size_t largeFiles = 4;
  std::size_t largeBytes = 32 << 20;
};

// Writes the root and returns every file's path relative to it.
std::vector<std::string> generateWebRoot(const std::filesystem::path& root, const std::filesystem::path& pagesFolder,
                                         const WebRootShape& shape);

}  // namespace lumo::bench
