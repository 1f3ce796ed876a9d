// Lookup in generically kept property lists.
#include "richdoc/props/PropertyValue.h"

#include "richdoc/props/PropertyName.h"

namespace richdoc::props {

const PropertyValue* findProperty(const std::vector<NamedValue>& properties, std::string_view name) {
  for (const NamedValue& property : properties) {
    if (sameName(property.name, name)) return &property.value;
  }
  return nullptr;
}

}  // namespace richdoc::props
