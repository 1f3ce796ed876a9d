// Non-editable text items: labels (-200), numbered sequences (-202), note references (-205)
// and page number / page count fields (-208, -209). Each carries a text style of its own.
#pragma once

#include <string>

#include "richdoc/model/TRVRectItemInfo.h"

namespace richdoc {

// StyleNo holds the kind code, so the label's own text style lives in FTextStyleNo.
class TRVLabelItemInfo : public TRVRectItemInfo {
 public:
  // This public constructor fixes kind::kLabel. Subclasses use the protected one below to pass
  // their own kind code.
  TRVLabelItemInfo() : TRVRectItemInfo(kind::kLabel) {}

  std::u16string FText;
  int32_t FTextStyleNo = 0;
  int32_t FMinWidth = 0;
  TAlignment FAlignment = TAlignment::taLeftJustify;
  bool ProtectTextStyleNo = false;
  bool RemoveInternalLeading = false;

  // This replaces the base's -1, so every item kind in this file, and the note items derived from
  // TRVSeqItemInfo, reports FTextStyleNo.
  int32_t associatedTextStyleNo() const override { return FTextStyleNo; }
  void setAssociatedTextStyleNo(int32_t styleNo) override { FTextStyleNo = styleNo; }
  bool GetBoolValueEx(TRVItemBoolProperty property, const TRVStyle& style) const override;

 protected:
  explicit TRVLabelItemInfo(int32_t kindCode) : TRVRectItemInfo(kindCode) {}
};

// Footnotes, endnotes, sidenotes and text boxes derive from this class. Their marks therefore
// carry SeqName, the numbering fields and a text style too.
class TRVSeqItemInfo : public TRVLabelItemInfo {
 public:
  TRVSeqItemInfo() : TRVLabelItemInfo(kind::kSequence) {}

  std::string SeqName;  // UTF-8
  TRVSeqType NumberType = TRVSeqType::rvseqDecimal;
  bool Reset = false;
  int32_t StartFrom = 1;
  std::string FormatString;  // UTF-8

 protected:
  // Used by the note item classes, which pass their own kind codes.
  explicit TRVSeqItemInfo(int32_t kindCode) : TRVLabelItemInfo(kindCode) {}
};

class TRVNoteReferenceItemInfo : public TRVLabelItemInfo {
 public:
  TRVNoteReferenceItemInfo() : TRVLabelItemInfo(kind::kNoteReference) {}
};

// Page number (-208) and page count (-209) fields; `kindCode` selects which.
class TCustomRVPageNumberItemInfo : public TRVLabelItemInfo {
 public:
  // TRVPageNumberItemInfo and TRVPageCountItemInfo pass kind::kPageNumber and kind::kPageCount.
  explicit TCustomRVPageNumberItemInfo(int32_t kindCode) : TRVLabelItemInfo(kindCode) {}
  // This does not derive from TRVSeqItemInfo, so it declares its own NumberType.
  TRVSeqType NumberType = TRVSeqType::rvseqDecimal;
};

class TRVPageNumberItemInfo : public TCustomRVPageNumberItemInfo {
 public:
  TRVPageNumberItemInfo() : TCustomRVPageNumberItemInfo(kind::kPageNumber) {}
};

class TRVPageCountItemInfo : public TCustomRVPageNumberItemInfo {
 public:
  TRVPageCountItemInfo() : TCustomRVPageNumberItemInfo(kind::kPageCount) {}
};

}  // namespace richdoc
