#include "content/bundle_scheme.h"

#include "content/file_contents.h"
#include "content/request_path.h"
#include "content/response_headers.h"

namespace lumo::content {

void BundleScheme::start(platform::SchemeTask& task) {
  const auto url = task.requestUrl();
  // The engine waits on a task until it is answered or failed, one without a URL too.
  if (!url) return task.fail();
  const auto file = resolveRequest(root_, *url);
  if (!file) return task.fail();
  auto body = readWholeFile(*file);
  if (!body) return task.fail();
  auto headers = responseHeaders(contentTypeFor(*file), body->size);
  task.respond({200, std::move(headers), std::move(*body)});
}

}  // namespace lumo::content
