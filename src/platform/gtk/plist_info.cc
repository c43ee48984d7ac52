// Binds to: libplist-2.0
#include "platform/gtk/plist_info.h"

#include <plist/plist.h>

#include <cstdlib>
#include <memory>

#include "content/file_contents.h"

namespace lumo::platform::gtk {

// An unreadable file, a root that is no dictionary and a missing key all give the default
// InfoValue; a key holding something other than a string gives Kind::other instead.
InfoValue readInfoValue(const std::filesystem::path& plistFile, const std::string& key) {
  const auto contents = content::readWholeFile(plistFile);
  if (!contents) return {};
  plist_t parsed = nullptr;
  plist_from_memory(contents->data.get(), static_cast<uint32_t>(contents->size), &parsed);
  const std::unique_ptr<void, decltype(&plist_free)> root(parsed, &plist_free);
  if (!root || plist_get_node_type(root.get()) != PLIST_DICT) return {};

  // Borrowed from the tree that `root` owns, so it is not freed here.
  const plist_t node = plist_dict_get_item(root.get(), key.c_str());
  if (!node) return {};
  if (plist_get_node_type(node) != PLIST_STRING) return {InfoValue::Kind::other, {}};
  char* text = nullptr;
  // libplist allocates this copy, so it is freed once `value` holds the text.
  plist_get_string_val(node, &text);
  InfoValue value{InfoValue::Kind::text, text ? text : ""};
  std::free(text);
  return value;
}

}  // namespace lumo::platform::gtk
