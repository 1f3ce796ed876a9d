// The stream properties of one class as a table of (name, reader) entries built once and shared
// by every object of that class. PropertyBinder builds its bindings per object, which is fine
// for a style sheet but not for the thousands of table cells one document can hold.
//
//   static const PropertyTable<TRVTableCellData> table =
//       PropertyTable<TRVTableCellData>()
//           .integer("Color", &TRVTableCellData::Color, IntegerIdents::kColor)
//           .nested("VisibleBorders", borderTable(), &TRVTableCellData::VisibleBorders);
//   BoundProperties target(table, cell);  // a PropertyTarget for one object
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "richdoc/props/PropertyName.h"
#include "richdoc/props/PropertyTarget.h"

namespace richdoc::props {

template <typename Object>
class PropertyTable {
 public:
  using Reader = std::function<void(Object&, PropertyReader&)>;

  // Any property: `read` must consume exactly one value (or fail the reader).
  PropertyTable& custom(std::string_view name, Reader read) {
    entries_.push_back({std::string(name), std::move(read)});
    return *this;
  }

  template <typename T>
  PropertyTable& integer(std::string_view name, T Object::*field,
                         IntegerIdents idents = IntegerIdents::kNone) {
    return custom(name, [field, idents](Object& o, PropertyReader& r) {
      o.*field = static_cast<T>(r.readInteger(idents));
    });
  }
  PropertyTable& boolean(std::string_view name, bool Object::*field) {
    return custom(name, [field](Object& o, PropertyReader& r) { o.*field = r.readBoolean(); });
  }
  PropertyTable& string(std::string_view name, std::string Object::*field) {
    return custom(name, [field](Object& o, PropertyReader& r) { o.*field = r.readString(); });
  }

  // An enumeration read from its identifier; `names` must be a static table in ordinal order.
  template <typename E>
  PropertyTable& enumeration(std::string_view name, E Object::*field,
                             std::span<const std::string_view> names) {
    return custom(name, [field, names](Object& o, PropertyReader& r) {
      const int ordinal = r.readEnum(names);
      if (!r.failed()) o.*field = static_cast<E>(ordinal);
    });
  }

  // A set whose element i is bit i of the field.
  template <typename S>
  PropertyTable& set(std::string_view name, S Object::*field, std::span<const std::string_view> names) {
    return custom(name, [field, names](Object& o, PropertyReader& r) {
      const uint64_t bits = r.readSet(names);
      if (!r.failed()) o.*field = static_cast<S>(bits);
    });
  }

  // Properties of a member object under "prefix."; `table` must outlive this table (a static).
  template <typename Sub>
  PropertyTable& nested(std::string_view prefix, const PropertyTable<Sub>& table, Sub Object::*member) {
    return nested(prefix, table, [member](Object& o) -> Sub& { return o.*member; });
  }
  // The same for a sub-object reached through `select`.
  template <typename Sub, typename Select>
  PropertyTable& nested(std::string_view prefix, const PropertyTable<Sub>& table, Select select) {
    nested_.push_back(
        {std::string(prefix), [&table, select](Object& o, std::string_view rest, PropertyReader& r) {
           return table.readProperty(select(o), rest, r);
         }});
    return *this;
  }

  // Reads the property `name` of `object` and returns true; false, reading nothing, for a name
  // the class does not have. Names match without regard to case, as PropertyBinder's do.
  bool readProperty(Object& object, std::string_view name, PropertyReader& reader) const {
    for (const Entry& entry : entries_) {
      if (sameName(entry.name, name)) {
        entry.read(object, reader);
        return true;
      }
    }
    const auto [head, rest] = splitPath(name);
    if (rest.empty()) return false;
    for (const Nested& entry : nested_) {
      if (sameName(entry.prefix, head)) return entry.read(object, rest, reader);
    }
    return false;
  }

 private:
  struct Entry {
    std::string name;
    Reader read;
  };
  struct Nested {
    std::string prefix;
    std::function<bool(Object&, std::string_view, PropertyReader&)> read;
  };
  std::vector<Entry> entries_;
  std::vector<Nested> nested_;
};

// One object seen through its class's table, for readers that take a PropertyTarget.
template <typename Object>
class BoundProperties : public PropertyTarget {
 public:
  BoundProperties(const PropertyTable<Object>& table, Object& object) : table_(table), object_(object) {}
  bool readProperty(std::string_view name, PropertyReader& reader) override {
    return table_.readProperty(object_, name, reader);
  }

 private:
  const PropertyTable<Object>& table_;
  Object& object_;
};

}  // namespace richdoc::props
