/*
 * Parses a report once, on construction, and then answers lookups by JSON pointer, such as
 * "/files/range/status".
 */
#pragma once
// Reads what a fixture page reported (JSON) in the tests' terms.

#include <simdjson.h>

#include <string>

namespace lumo::engine {

class PageReport {
 public:
  explicit PageReport(const std::string& json) : document_(parser_.parse(json)) {}
  bool valid() const { return document_.error() == simdjson::SUCCESS; }
  // value() throws when the pointer leads nowhere, so use has() first where a value may be absent;
  // text() gives a placeholder instead.
  simdjson::dom::element at(const std::string& pointer) const { return document_.at_pointer(pointer).value(); }
  std::string text(const std::string& pointer) const {
    std::string_view value;
    return document_.at_pointer(pointer).get(value) == simdjson::SUCCESS ? std::string(value) : "(not a text)";
  }
  bool has(const std::string& pointer) const { return document_.at_pointer(pointer).error() == simdjson::SUCCESS; }

 private:
  // Owns the memory that document_ refers to. It must stay declared before document_, as members
  // are initialised in that order.
  simdjson::dom::parser parser_;
  simdjson::simdjson_result<simdjson::dom::element> document_;
};

}  // namespace lumo::engine
