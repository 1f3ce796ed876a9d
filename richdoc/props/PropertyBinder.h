// A PropertyTarget built from a table of (name, field) bindings, so a style, cell or control
// declares its stream properties in one place instead of writing a chain of name tests.
// The binder stores references to the bound fields: it must not outlive the object it binds.
//
//   PropertyBinder binder;
//   binder.integer("SizeDouble", font.sizeDouble)
//       .integer("Color", font.color, IntegerIdents::kColor)
//       .enumeration("Alignment", para.alignment, kAlignmentNames)
//       .nested("Border", borderBinder);
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "richdoc/props/PropertyTarget.h"

namespace richdoc::props {

class PropertyBinder : public PropertyTarget {
 public:
  using Reader = std::function<void(PropertyReader&)>;

  // Any property: `read` must consume exactly one value (or fail the reader).
  PropertyBinder& custom(std::string_view name, Reader read);

  template <typename T>
  PropertyBinder& integer(std::string_view name, T& field, IntegerIdents idents = IntegerIdents::kNone) {
    return custom(name,
                  [&field, idents](PropertyReader& r) { field = static_cast<T>(r.readInteger(idents)); });
  }
  PropertyBinder& boolean(std::string_view name, bool& field);
  PropertyBinder& string(std::string_view name, std::string& field);
  PropertyBinder& floating(std::string_view name, double& field);
  PropertyBinder& binary(std::string_view name, std::vector<uint8_t>& field);

  // An enumeration read from its identifier; `names` lists the values in ordinal order and must
  // outlive the binder (use a static table).
  template <typename E>
  PropertyBinder& enumeration(std::string_view name, E& field, std::span<const std::string_view> names) {
    return custom(name, [&field, names](PropertyReader& r) {
      const int ordinal = r.readEnum(names);
      if (!r.failed()) field = static_cast<E>(ordinal);
    });
  }

  // A set whose element i is bit i of `field`.
  template <typename S>
  PropertyBinder& set(std::string_view name, S& field, std::span<const std::string_view> names) {
    return custom(name, [&field, names](PropertyReader& r) {
      const uint64_t bits = r.readSet(names);
      if (!r.failed()) field = static_cast<S>(bits);
    });
  }

  // Properties of a nested object under "prefix.": "Border.Color" goes to `target` as "Color".
  PropertyBinder& nested(std::string_view prefix, PropertyTarget& target);

  bool readProperty(std::string_view name, PropertyReader& reader) override;

 private:
  struct Binding {
    std::string name;
    Reader read;
  };
  struct Nested {
    std::string prefix;
    PropertyTarget* target;
  };
  std::vector<Binding> bindings_;
  std::vector<Nested> nested_;
};

}  // namespace richdoc::props
