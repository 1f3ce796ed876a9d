// TABSTableListItem: one 272-byte entry of the table list.
//
//   offset size type     field
//        0  256 string   TableName              length byte, then up to 255 8-bit characters
//      256    4 int32    TableID                object id; record pages carry it in ObjectID
//      260    4 int32    MetaDataFilePageNo     start of the table's metadata file
//      264    4 int32    MostUpdatedFilePageNo  start of its most-updated file
//      268    4 int32    LocksFilePageNo        start of its locks file
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "dbengine/base/ByteReader.h"

namespace dbengine {

struct TABSTableListItem {
  static constexpr size_t kSize = 272;
  static constexpr size_t kNameFieldSize = 256;

  std::string TableName;  // 8-bit characters as stored
  int32_t TableID = 0;
  int32_t MetaDataFilePageNo = -1;
  int32_t MostUpdatedFilePageNo = -1;
  int32_t LocksFilePageNo = -1;

  // Decodes kSize bytes from `reader` (which raises its own code when they are missing).
  static TABSTableListItem decode(ByteReader& reader);
};

}  // namespace dbengine
