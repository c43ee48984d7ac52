#include "content/response_headers.h"

#include <array>
#include <string>
#include <utility>

namespace lumo::content {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kContentTypes{{
    {"html", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"json", "application/json"},
    {"svg", "image/svg+xml"},
    {"png", "image/png"},
    {"woff2", "font/woff2"},
}};

constexpr std::string_view kFallbackContentType = "application/octet-stream";

std::string lowercaseAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

std::string_view contentTypeFor(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return kFallbackContentType;
  const std::string extension = lowercaseAscii(name.substr(dot + 1));
  for (const auto& [known, type] : kContentTypes) {
    if (extension == known) return type;
  }
  return kFallbackContentType;
}

platform::HeaderFields responseHeaders(std::string_view contentType, std::size_t contentLength) {
  return {
      {"Content-Type", std::string(contentType)},
      {"Content-Length", std::to_string(contentLength)},
      {"Access-Control-Allow-Origin", "*"},
      {"Cache-Control", "no-cache"},
  };
}

}  // namespace lumo::content
