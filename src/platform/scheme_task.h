#pragma once
// One request of the private scheme, as the web engine hands it over.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_bytes.h"

namespace lumo::platform {

using HeaderFields = std::vector<std::pair<std::string, std::string>>;

struct SchemeResponse {
  int status = 200;
  HeaderFields headers;
  FileBytes body;
};

class SchemeTask {
 public:
  virtual ~SchemeTask() = default;
  // The request's URL as the engine gave it; empty when the request has none.
  virtual std::optional<std::string> requestUrl() const = 0;
  // Hands over the response record, the whole body in one piece, then the finish.
  virtual void respond(SchemeResponse response) = 0;
  // Fails the request with the engine's own "file does not exist" error.
  virtual void fail() = 0;
};

class SchemeHandler {
 public:
  virtual ~SchemeHandler() = default;
  // Called on the main thread for each request; answers it before returning.
  virtual void start(SchemeTask& task) = 0;
};

}  // namespace lumo::platform
