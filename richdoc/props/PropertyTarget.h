// An object that property-stream values are read into: styles, tab stops, list levels, tables,
// cells and controls each implement it (or use a PropertyBinder), and the readers of
// collections and components hand them one named value at a time.
#pragma once

#include <string_view>

#include "richdoc/props/PropertyReader.h"

namespace richdoc::props {

// What to do with a property the target does not know: style items skip it with its value
// (the caller raises a warning from PropertyReader::unknownSkipped()); components fail.
enum class UnknownPolicy { kFail, kSkip };

inline constexpr std::string_view kUnknownProperty = "Property does not exist";

class PropertyTarget {
 public:
  virtual ~PropertyTarget() = default;

  // Reads the value of the property `name` (possibly a dotted path) from `reader` and returns
  // true; returns false without reading anything when the object has no such property.
  // A value of a type the property cannot take fails `reader`.
  virtual bool readProperty(std::string_view name, PropertyReader& reader) = 0;
};

// Reads name/value pairs into `target` up to and including the closing byte 0.
void readProperties(PropertyReader& reader, PropertyTarget& target, UnknownPolicy policy);

// A collection whose items are created on demand (text styles, paragraph styles, tab stops ...).
class CollectionTarget {
 public:
  virtual ~CollectionTarget() = default;
  // Called once before the first item: a non-empty collection replaces what was there.
  virtual void clear() = 0;
  // Appends a new item with its defaults and returns it; the reference lives until the next call.
  virtual PropertyTarget& addItem() = 0;
};

// Reads a collection value (type byte 14 included) into `target`; false on failure.
bool readCollection(PropertyReader& reader, CollectionTarget& target, UnknownPolicy policy);

}  // namespace richdoc::props
