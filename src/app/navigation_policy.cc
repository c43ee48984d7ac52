/*
 * Judges a URL by its scheme alone, read from the text before the first colon without parsing the
 * rest.
 */
#include "app/navigation_policy.h"

#include <algorithm>

namespace lumo::app {
namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isSchemeCharacter(char c) {
  return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

std::string_view urlScheme(std::string_view url) {
  const auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !isAsciiLetter(url[0])) return {};
  const auto scheme = url.substr(0, colon);
  // For "a/b:c" the candidate is "a/b"; the slash is no scheme character, so the URL counts as
  // having none.
  return std::all_of(scheme.begin(), scheme.end(), isSchemeCharacter) ? scheme : std::string_view{};
}

bool allowsNavigation(const std::optional<std::string>& url) {
  if (!url) return false;
  const auto scheme = urlScheme(*url);
  // A missing scheme arrives as the empty text, which equals no entry and is refused.
  return std::find(kAllowedSchemes.begin(), kAllowedSchemes.end(), scheme) != kAllowedSchemes.end();
}

}  // namespace lumo::app
