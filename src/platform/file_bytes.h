#pragma once
// A file's bytes in a buffer of their own, read straight in: large files are
// not zero-filled first and are handed on without a copy.

#include <cstddef>
#include <memory>
#include <string_view>

namespace lumo::platform {

struct FileBytes {
  std::unique_ptr<char[]> data;
  std::size_t size = 0;

  std::string_view view() const { return {data.get(), size}; }
};

}  // namespace lumo::platform
