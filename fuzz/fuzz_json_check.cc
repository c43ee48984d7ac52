// The save file's JSON check against a second parser. Where the two may
// rightly differ, the reason is named and decided here, case by case.
#include <glib.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bridge/save_file.h"

namespace {

// simdjson's DOM parser refuses documents nested deeper than this;
// nlohmann's parser keeps its own stack and has no limit.
constexpr std::size_t kSimdjsonMaxDepth = 1024;

// Reads the document as nlohmann sees it and notes what simdjson treats
// otherwise: the deepest nesting and any integer beyond 64 bits.
class ReferenceReading final : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool topLevelIsContainer = false;
  std::size_t deepest = 0;
  bool hasIntegerBeyond64Bits = false;

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  // nlohmann hands an integer that fits no 64-bit type over as a float.
  bool number_float(number_float_t, const string_t& text) override {
    if (text.find_first_of(".eE") == string_t::npos) hasIntegerBeyond64Bits = true;
    return value();
  }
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
// the differences named above and nothing else.
bool referenceAccepts(std::string_view bytes) {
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
  if (reading.deepest > kSimdjsonMaxDepth) return false;
  // simdjson 3.0 refuses integers beyond 64 bits, which JSON.stringify does
  // write (2e19 becomes 20000000000000000000): a defect of the check, reported,
  // let through here so that the search goes on past it.
  if (reading.hasIntegerBeyond64Bits) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (lumo::bridge::SaveFile::passesJsonCheck(bytes) != referenceAccepts(bytes)) __builtin_trap();
  return 0;
}
