// Walks property lists and collections, handing each value to its target.
#include "richdoc/props/PropertyTarget.h"

#include <string>

namespace richdoc::props {

void readProperties(PropertyReader& reader, PropertyTarget& target, UnknownPolicy policy) {
  while (!reader.endOfList()) {
    const std::string name = reader.readName();
    if (reader.failed()) return;
    if (target.readProperty(name, reader)) continue;
    if (policy == UnknownPolicy::kFail) {
      reader.fail(std::string(kUnknownProperty) + ": " + name);
      return;
    }
    reader.skipValue();
    reader.noteUnknownSkipped();
  }
  reader.readListEnd();
}

bool readCollection(PropertyReader& reader, CollectionTarget& target, UnknownPolicy policy) {
  if (reader.readByte() != static_cast<uint8_t>(ValueType::kCollection)) {
    reader.fail(kInvalidValue);
    return false;
  }
  NestingGuard guard(reader);
  bool first = true;
  while (guard.ok() && !reader.endOfList()) {
    // Each item may be introduced by an integer that only older writers gave meaning to.
    if (auto type = reader.peekType(); type && isIntegerType(*type)) (void)reader.readInteger();
    reader.readListBegin();
    if (reader.failed()) break;
    if (first) {
      target.clear();
      first = false;
    }
    readProperties(reader, target.addItem(), policy);
  }
  reader.readListEnd();
  return !reader.failed();
}

}  // namespace richdoc::props
