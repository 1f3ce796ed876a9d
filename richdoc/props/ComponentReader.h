// Reader of component streams: one object with its class name, component name, properties
// and child components, as tables and embedded controls store themselves.
//
//   PART            CONTENT
//   signature       "TPF0" (root only)
//   prefix          optional byte 0xF0..0xFF; low 4 bits are flags; flag 2 (child position)
//                   is followed by an integer value
//   class name      1-byte length, UTF-8
//   component name  1-byte length, UTF-8 (may be empty)
//   properties      name/value pairs, then byte 0
//   children        nested components without signature, then byte 0
//
// Like PropertyReader it never throws: failures are kept in the PropertyReader it works on.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "richdoc/props/PropertyTarget.h"

namespace richdoc::props {

inline constexpr std::string_view kComponentSignature = "TPF0";
inline constexpr std::string_view kInvalidStreamFormat = "Invalid stream format";
inline constexpr std::string_view kClassNotFound = "Class not found";

inline constexpr uint8_t kPrefixMask = 0xF0;
inline constexpr uint8_t kFlagInherited = 1;
inline constexpr uint8_t kFlagChildPosition = 2;
inline constexpr uint8_t kFlagInline = 4;

struct ComponentHeader {
  uint8_t flags = 0;
  std::optional<int32_t> childPosition;
  std::string className;
  std::string name;
};

// An object a component stream is read into.
class ComponentTarget : public PropertyTarget {
 public:
  // The target for a child component of class `header.className`, or nullptr when this object
  // takes no such child (which fails the read).
  virtual ComponentTarget* createChild(const ComponentHeader& header) { return nullptr; }
};

class ComponentReader {
 public:
  ComponentReader(PropertyReader& reader, UnknownPolicy policy = UnknownPolicy::kFail)
      : reader_(reader), policy_(policy) {}

  // The 4-byte signature; a wrong one fails with "Invalid stream format".
  bool readSignature();
  // Prefix, class name and component name.
  std::optional<ComponentHeader> readHeader();
  // Properties and children of a component whose header has been read.
  bool readBody(ComponentTarget& target);
  // Header and body of a component without signature (children, table cells).
  std::optional<ComponentHeader> readComponent(ComponentTarget& target);

 private:
  PropertyReader& reader_;
  UnknownPolicy policy_;
};

// Reads a whole component stream (signature included) into `root`; on failure returns false and
// leaves the message in `error`. The header read is stored in `header` when given.
bool readComponentStream(std::span<const uint8_t> bytes, ComponentTarget& root, std::string* error = nullptr,
                         ComponentHeader* header = nullptr);

}  // namespace richdoc::props
