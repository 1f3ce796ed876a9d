// Decoding of B-tree node headers and entries.
#include "dbengine/table/TABSBTreeNode.h"

#include <cstring>

#include "dbengine/base/ByteReader.h"

namespace dbengine {

namespace {}

TABSBTreeNode::TABSBTreeNode(std::span<const uint8_t> data, size_t leafReferenceSize) : data_(data) {
  // Any read past the end of `data` while decoding the header raises the same index error as an
  // entry overflow.
  ByteReader reader(data, ErrorCode::kIndexInvalidPosition);
  isRoot_ = reader.u8() != 0;
  isLeaf_ = reader.u8() != 0;
  leftPageNo_ = reader.i32();
  rightPageNo_ = reader.i32();
  reader.u8();  // HasKeys
  const bool hasSuffixes = reader.u8() != 0;
  keyPrefixSize_ = reader.u16();
  entryCount_ = reader.u16();
  const uint16_t pagePrefixSize = reader.u16();
  reader.skip(pagePrefixSize);
  entriesOffset_ = reader.position();
  // For example, a 4-byte key on a leaf of the page indexes gives 4 + 2 = 6 bytes, an inner node 4
  // + 4 = 8, and with suffixes 6 more each.
  entrySize_ =
      keyPrefixSize_ + (isLeaf_ ? leafReferenceSize : kChildReferenceSize) + (hasSuffixes ? kSuffixSize : 0);
  // Multiplied in size_t so that a large EntryCount times entrySize cannot wrap before the
  // comparison.
  if (static_cast<size_t>(entryCount_) * entrySize_ > reader.remaining())
    raiseError(ErrorCode::kIndexInvalidPosition);
}

int32_t TABSBTreeNode::KeyInt32(int entry) const {
  if (keyPrefixSize_ < 4) raiseError(ErrorCode::kIndexInvalidPosition);
  int32_t key;
  // memcpy because entries have no alignment. The key is read in the machine's byte order.
  std::memcpy(&key, entryBytes(entry).data(), 4);
  return key;
}

int32_t TABSBTreeNode::ChildPageNo(int entry) const {
  int32_t child;
  // The child reference comes straight after the key bytes of the entry.
  std::memcpy(&child, entryBytes(entry).data() + keyPrefixSize_, 4);
  return child;
}

uint16_t TABSBTreeNode::LeafUInt16(int entry) const {
  uint16_t value;
  std::memcpy(&value, entryBytes(entry).data() + keyPrefixSize_, 2);
  return value;
}

}  // namespace dbengine
