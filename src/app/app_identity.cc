/*
 * Turns a value from the bundle's info into the application's version text.
 */
#include "app/app_identity.h"

namespace lumo::app {

std::string appVersionFrom(const platform::InfoValue& value) {
  return value.kind == platform::InfoValue::Kind::text ? value.text : "1.0";
}

}  // namespace lumo::app
