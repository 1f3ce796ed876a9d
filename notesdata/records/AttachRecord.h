// TAttachRecord: one row of the Attach table, texts unescaped.
#pragma once

#include <cstdint>
#include <string>

namespace notesdata {

constexpr int32_t kAttachFlagLink = 1;  // bit 0: the file stays outside the book; Data is not read

struct TAttachRecord {
  int32_t AID = -1;  // -1 = no such attachment
  std::u16string Name;
  std::u16string Cmt;
  std::u16string T;  // the link target, or the path the packed file was taken from
  int64_t S = 0;     // file size
  int64_t PS = 0;    // stored (packed) size
  double CDate = 0;  // days since 1899-12-30, time of day as the fraction
  double MDate = 0;
  int32_t Flag = 0;

  bool found() const { return AID != -1; }
  bool isLink() const { return (Flag & kAttachFlagLink) != 0; }
};

}  // namespace notesdata
