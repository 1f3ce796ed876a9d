// Component streams: signature, prefix, names, properties and children, nesting bounded.
#include "richdoc/props/ComponentReader.h"

#include <algorithm>

namespace richdoc::props {

bool ComponentReader::readSignature() {
  // Checked here so that a short stream fails with the format message rather than the read error
  // that readRaw would give.
  if (reader_.remaining() < kComponentSignature.size()) {
    reader_.fail(kInvalidStreamFormat);
    return false;
  }
  auto signature = reader_.readRaw(kComponentSignature.size());
  if (!std::equal(signature.begin(), signature.end(), kComponentSignature.begin())) {
    reader_.fail(kInvalidStreamFormat);
    return false;
  }
  // Also false when the reader had already failed before this call.
  return !reader_.failed();
}

std::optional<ComponentHeader> ComponentReader::readHeader() {
  ComponentHeader header;
  // A first byte of 0xF0 or more is the prefix; otherwise it is already the class name's length.
  uint8_t length = reader_.readByte();
  // E.g. 0xF2 gives flags 2, so a child position integer follows and the next byte is the name
  // length. A class name of 240 bytes or more cannot be written, since its length byte would read
  // as a prefix.
  if ((length & kPrefixMask) == kPrefixMask) {
    header.flags = length & 0x0F;
    if (header.flags & kFlagChildPosition) header.childPosition = reader_.readInteger();
    length = reader_.readByte();
  }
  const auto className = reader_.readRaw(length);
  header.className.assign(reinterpret_cast<const char*>(className.data()), className.size());
  header.name = reader_.readName();
  // A short read leaves the names empty, so only the reader's state tells a failure apart from an
  // empty name.
  if (reader_.failed()) return std::nullopt;
  return header;
}

bool ComponentReader::readBody(ComponentTarget& target) {
  // The guard counts this level against the reader's nesting limit, which bounds the recursion
  // through readBody below.
  NestingGuard guard(reader_);
  if (!guard.ok()) return false;
  readProperties(reader_, target, policy_);
  // Children follow until the 0 byte, which readListEnd then consumes. endOfList is also true on
  // failure or at the end of data; in the second case readListEnd fails the missing terminator.
  while (!reader_.endOfList()) {
    auto header = readHeader();
    if (!header) return false;
    ComponentTarget* child = target.createChild(*header);
    if (child == nullptr) {
      reader_.fail(std::string(kClassNotFound) + ": " + header->className);
      return false;
    }
    if (!readBody(*child)) return false;
  }
  reader_.readListEnd();
  return !reader_.failed();
}

std::optional<ComponentHeader> ComponentReader::readComponent(ComponentTarget& target) {
  auto header = readHeader();
  if (!header || !readBody(target)) return std::nullopt;
  return header;
}

bool readComponentStream(std::span<const uint8_t> bytes, ComponentTarget& root, std::string* error,
                         ComponentHeader* header) {
  PropertyReader reader(bytes);
  ComponentReader components(reader);
  std::optional<ComponentHeader> read;
  if (components.readSignature()) read = components.readComponent(root);
  if (read && header) *header = *read;
  // `error` is written only on failure, and `header` only when the whole component was read.
  if (reader.failed() && error) *error = reader.error();
  return !reader.failed();
}

}  // namespace richdoc::props
