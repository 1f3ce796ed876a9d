// Name lookup of bound properties; nested objects are reached through dotted paths.
#include "richdoc/props/PropertyBinder.h"

#include "richdoc/props/PropertyName.h"

namespace richdoc::props {

// Bindings are kept in insertion order and readProperty takes the first name match, so a later
// binding with the same name never runs.
PropertyBinder& PropertyBinder::custom(std::string_view name, Reader read) {
  bindings_.push_back({std::string(name), std::move(read)});
  return *this;
}

PropertyBinder& PropertyBinder::boolean(std::string_view name, bool& field) {
  return custom(name, [&field](PropertyReader& r) { field = r.readBoolean(); });
}

PropertyBinder& PropertyBinder::string(std::string_view name, std::string& field) {
  return custom(name, [&field](PropertyReader& r) { field = r.readString(); });
}

PropertyBinder& PropertyBinder::floating(std::string_view name, double& field) {
  return custom(name, [&field](PropertyReader& r) { field = r.readFloat(); });
}

// The bytes are copied because readBinary returns a view into the stream.
PropertyBinder& PropertyBinder::binary(std::string_view name, std::vector<uint8_t>& field) {
  return custom(name, [&field](PropertyReader& r) {
    auto bytes = r.readBinary();
    field.assign(bytes.begin(), bytes.end());
  });
}

PropertyBinder& PropertyBinder::nested(std::string_view prefix, PropertyTarget& target) {
  nested_.push_back({std::string(prefix), &target});
  return *this;
}

// A whole-name binding wins over a dotted path, so a binding named "Border.Color" shadows the
// nested target. Otherwise the first segment picks the nested target and the rest of the name goes
// to it, where it may be split again. True means the name was handled, even if reading its value
// then failed the reader.
bool PropertyBinder::readProperty(std::string_view name, PropertyReader& reader) {
  for (const Binding& binding : bindings_) {
    if (sameName(binding.name, name)) {
      binding.read(reader);
      return true;
    }
  }
  const auto [head, rest] = splitPath(name);
  if (rest.empty()) return false;
  for (const Nested& entry : nested_) {
    if (sameName(entry.prefix, head)) return entry.target->readProperty(rest, reader);
  }
  return false;
}

}  // namespace richdoc::props
