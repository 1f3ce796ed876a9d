// TABSDiskPageHeader: the 40-byte header at the start of every page.
//
//   offset size type     field
//        0    4 char[4]  Signature        "ABSP" (a page written empty: "ABS1")
//        4    4 int32    State            change counter
//        8    2 uint16   PageType
//       10    4 int32    NextPageNo       next page of a chain, -1 = none
//       14    4 uint32   CRC32            CRC of the plain data of an enciphered page
//       18    1 uint8    CRCType
//       19    1 uint8    HashType
//       20    1 uint8    Cipherype        cipher number of an enciphered page
//       21    1 uint8    MACType
//       22    4 int32    ObjectID         owning TableID of record pages, else -1
//       26    4 int32    RecordID.PageNo  -1
//       30    2 uint16   RecordID.PageItemNo
//       32    8 -        Reserved
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "dbengine/base/ErrorCode.h"

namespace dbengine {

struct TABSDiskPageHeader {
  static constexpr size_t kSize = 40;
  static constexpr size_t kPageTypeOffset = 8;
  static constexpr size_t kNextPageNoOffset = 10;
  static constexpr size_t kCRC32Offset = 14;
  static constexpr size_t kCipherypeOffset = 20;
  static constexpr int32_t kNoPage = -1;

  std::string Signature;
  int32_t State = 0;
  uint16_t PageType = 0;
  int32_t NextPageNo = kNoPage;
  uint32_t CRC32 = 0;
  uint8_t CRCType = 0;
  uint8_t HashType = 0;
  uint8_t Cipherype = 0;
  uint8_t MACType = 0;
  int32_t ObjectID = -1;
  int32_t RecordPageNo = -1;
  uint16_t RecordPageItemNo = 0;

  // Decodes the first kSize bytes of a page; raises `truncatedError` when fewer are given.
  static TABSDiskPageHeader decode(std::span<const uint8_t> page, ErrorCode truncatedError);
};

}  // namespace dbengine
