// TABSDBHeader: the 76-byte database header at the start of the database area.
//
//   offset size type      field
//        0   16 char[16]  Signature          "ABS0LUTEDATABASE" (fifth character: digit zero)
//       16    2 int16     HeaderSize         76
//       18    8 Double    Version            writer's format version (6.2)
//       26    2 uint16    PageSize           bytes per page, header included
//       28    2 uint16    PageCountInExtent  pages per extent of the free-space map
//       30    4 int32     TotalPageCount     pages the file holds
//       34    4 int32     LastUsedPageNo     highest page in use, -1 when none
//       38    4 int32     State              header change counter (ignored when reading)
//       42    1 uint8     WriteChangesState  2 = closed cleanly; anything else needs repair
//       43    1 ByteBool  Encrypted          page data enciphered
//       44   32 -         Reserved
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "dbengine/base/ErrorCode.h"

namespace dbengine {

struct TABSDBHeader {
  static constexpr size_t kSize = 76;
  static constexpr std::string_view kSignature = "ABS0LUTEDATABASE";
  static constexpr size_t kSignatureSize = 16;
  static constexpr uint8_t kCleanWriteChangesState = 2;
  static constexpr double kOldestCurrentVersion = 2.99;

  std::string Signature;  // the 16 characters as stored
  int16_t HeaderSize = 0;
  double Version = 0;
  uint16_t PageSize = 0;
  uint16_t PageCountInExtent = 0;
  int32_t TotalPageCount = 0;
  int32_t LastUsedPageNo = -1;
  int32_t State = 0;
  uint8_t WriteChangesState = 0;
  bool Encrypted = false;

  // Decodes kSize bytes; raises `truncatedError` when fewer are given.
  static TABSDBHeader decode(std::span<const uint8_t> bytes, ErrorCode truncatedError);

  bool hasValidSignature() const { return Signature == kSignature; }
  // Unclean last write session, or a format older than this engine converts silently.
  bool needsRepair() const {
    return WriteChangesState != kCleanWriteChangesState || Version < kOldestCurrentVersion;
  }
};

}  // namespace dbengine
