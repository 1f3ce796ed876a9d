// A property-stream value held generically: what a reader keeps of a property its target does
// not interpret (control properties outside our model) and what tests compare against.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "richdoc/props/ValueType.h"

namespace richdoc::props {

struct PropertyValue;

struct NamedValue;

// One item of a collection: its properties in stream order.
struct CollectionItem {
  std::vector<NamedValue> properties;
};

struct PropertyValue {
  ValueType type = ValueType::kNil;
  int64_t integer = 0;                     // kInt8..kInt32, kInt64; 0/1 for kFalse/kTrue
  double number = 0;                       // kExtended, kSingle, kCurrency, kDate, kDouble
  std::string text;                        // strings as UTF-8, identifiers
  std::vector<uint8_t> bytes;              // kBinary
  std::vector<std::string> names;          // kSet
  std::vector<PropertyValue> items;        // kList
  std::vector<CollectionItem> collection;  // kCollection

  bool isInteger() const { return isIntegerType(type) || type == ValueType::kInt64; }
  bool isString() const {
    return type == ValueType::kString || type == ValueType::kLString || type == ValueType::kWString ||
           type == ValueType::kUtf8String;
  }
};

struct NamedValue {
  std::string name;
  PropertyValue value;
};

// The first property named `name` (case-insensitive), or nullptr.
const PropertyValue* findProperty(const std::vector<NamedValue>& properties, std::string_view name);

}  // namespace richdoc::props
