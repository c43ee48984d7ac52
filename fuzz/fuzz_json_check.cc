// The save file's JSON check against a second parser. Where the two may
// rightly differ, the reason is named and decided here, case by case.
#include <glib.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/save_file.h"

namespace {

// simdjson's DOM parser refuses documents nested deeper than this, unless a
// number it cannot hold sends the check to nlohmann first, which has no limit:
// past this depth either verdict is right.
constexpr std::size_t kSimdjsonMaxDepth = 1024;

// Reads the document as nlohmann sees it and notes the deepest nesting.
class ReferenceReading final : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool topLevelIsContainer = false;
  std::size_t deepest = 0;

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return open(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  std::size_t depth_ = 0;
  bool seenAnything_ = false;

  bool value() {
    seenAnything_ = true;
    return true;
  }
  bool open() {
    if (!seenAnything_) topLevelIsContainer = true;
    seenAnything_ = true;
    ++depth_;
    if (depth_ > deepest) deepest = depth_;
    return true;
  }
  bool close() {
    --depth_;
    return true;
  }
};

bool startsWithByteOrderMark(std::string_view bytes) { return bytes.starts_with("\xEF\xBB\xBF"); }

// What the save file should accept: the second parser's verdict, narrowed by
// the differences named above and nothing else; empty where either is right.
std::optional<bool> referenceAccepts(std::string_view bytes) {
  // nlohmann skips a leading byte order mark; JSON texts may not carry one (RFC 8259 §8.1).
  if (startsWithByteOrderMark(bytes)) return false;
  // nlohmann's lexer takes a NUL byte for the end of the input and ignores
  // what follows; a NUL is never valid in a JSON text.
  if (bytes.find('\0') != std::string_view::npos) return false;
  // GLib's own check, kept apart from simdjson's.
  if (!g_utf8_validate_len(bytes.data(), static_cast<gssize>(bytes.size()), nullptr)) return false;
  ReferenceReading reading;
  if (!nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &reading)) return false;
  if (!reading.topLevelIsContainer) return false;
  if (reading.deepest > kSimdjsonMaxDepth) return std::nullopt;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto expected = referenceAccepts(bytes);
  if (expected && lumo::bridge::SaveFile::passesJsonCheck(bytes) != *expected) __builtin_trap();
  return 0;
}
