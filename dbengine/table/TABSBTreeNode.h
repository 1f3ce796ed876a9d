// A B-tree page's data area (page type 12), as used by the record-page and BLOB-page indexes.
//
//   data offset size type   field
//   0           1    uint8  IsRoot
//   1           1    uint8  IsLeaf
//   2           4    int32  LeftPageNo      left sibling on the same level, -1 = none
//   6           4    int32  RightPageNo     right sibling on the same level, -1 = none
//   10          1    uint8  HasKeys
//   11          1    uint8  HasSuffixes     when 1 each entry also carries a 6-byte suffix
//   12          2    uint16 KeyPrefixSize   key bytes per entry
//   14          2    uint16 EntryCount
//   16          2    uint16 PagePrefixSize  common key prefix stored at offset 18
//   18 + PagePrefixSize: entries of KeyPrefixSize key bytes + reference (+ 6 with suffixes);
//   the reference is the tree's leaf reference on leaves, an int32 child page inside.
#pragma once

#include <cstdint>
#include <span>

namespace dbengine {

class TABSBTreeNode {
 public:
  static constexpr size_t kHeaderSize = 18;
  static constexpr size_t kSuffixSize = 6;
  static constexpr size_t kChildReferenceSize = 4;

  // Decodes the node header and checks that every entry lies inside `data`; a node that
  // does not fit raises 20099 "Index error: invalid position". `leafReferenceSize` is the
  // tree's leaf reference (2 for the page indexes).
  TABSBTreeNode(std::span<const uint8_t> data, size_t leafReferenceSize);

  bool IsRoot() const { return isRoot_; }
  bool IsLeaf() const { return isLeaf_; }
  int32_t LeftPageNo() const { return leftPageNo_; }
  int32_t RightPageNo() const { return rightPageNo_; }
  uint16_t KeyPrefixSize() const { return keyPrefixSize_; }
  int EntryCount() const { return entryCount_; }

  std::span<const uint8_t> Key(int entry) const { return entryBytes(entry).first(keyPrefixSize_); }
  // An int32 key (the page indexes' keys are page numbers); needs KeyPrefixSize >= 4.
  int32_t KeyInt32(int entry) const;
  // Inner nodes: the child page below the entry.
  int32_t ChildPageNo(int entry) const;
  // Leaves of the page indexes: the uint16 count stored with the key.
  uint16_t LeafUInt16(int entry) const;

 private:
  std::span<const uint8_t> entryBytes(int entry) const {
    return data_.subspan(entriesOffset_ + static_cast<size_t>(entry) * entrySize_, entrySize_);
  }

  std::span<const uint8_t> data_;
  bool isRoot_ = false;
  bool isLeaf_ = false;
  int32_t leftPageNo_ = -1;
  int32_t rightPageNo_ = -1;
  uint16_t keyPrefixSize_ = 0;
  int entryCount_ = 0;
  size_t entriesOffset_ = 0;
  size_t entrySize_ = 0;
};

}  // namespace dbengine
