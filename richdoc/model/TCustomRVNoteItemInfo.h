// Notes: footnotes (-203), endnotes (-204), sidenotes (-206) and text boxes (-207). The mark is a
// sequence label; the note's text is a document of its own, owned by the item and sharing the
// root's style sheet.
#pragma once

#include <memory>
#include <string>

#include "richdoc/model/TCustomRVData.h"
#include "richdoc/model/TRVLabelItemInfo.h"

namespace richdoc {

class TCustomRVNoteItemInfo : public TRVSeqItemInfo {
 public:
  // `style` is the root's style sheet, which the note's document refers to.
  TCustomRVNoteItemInfo(int32_t kindCode, TRVStyle* style)
      : TRVSeqItemInfo(kindCode), FDocument(std::make_unique<TCustomRVData>(style)) {}

  std::unique_ptr<TCustomRVData> FDocument;

  size_t subDocumentCount() const override { return 1; }
  using TCustomRVItemInfo::GetSubRVDataAt;
  TCustomRVData* GetSubRVDataAt(size_t index) override { return index == 0 ? FDocument.get() : nullptr; }
  void convertUnits(TRVStyleUnits from, TRVStyleUnits to) override;
};

class TRVFootnoteItemInfo : public TCustomRVNoteItemInfo {
 public:
  explicit TRVFootnoteItemInfo(TRVStyle* style) : TCustomRVNoteItemInfo(kind::kFootnote, style) {}
};

class TRVEndnoteItemInfo : public TCustomRVNoteItemInfo {
 public:
  explicit TRVEndnoteItemInfo(TRVStyle* style) : TCustomRVNoteItemInfo(kind::kEndnote, style) {}
};

// Sidenotes and text boxes are drawn in a box; the box geometry comes as extra properties the
// reader keeps as text.
class TRVSidenoteItemInfo : public TCustomRVNoteItemInfo {
 public:
  explicit TRVSidenoteItemInfo(TRVStyle* style) : TCustomRVNoteItemInfo(kind::kSidenote, style) {}
  std::string FBoxProperties;
  std::string FBoxPosition;

 protected:
  TRVSidenoteItemInfo(int32_t kindCode, TRVStyle* style) : TCustomRVNoteItemInfo(kindCode, style) {}
};

class TRVTextBoxItemInfo : public TRVSidenoteItemInfo {
 public:
  explicit TRVTextBoxItemInfo(TRVStyle* style) : TRVSidenoteItemInfo(kind::kTextBox, style) {}
};

}  // namespace richdoc
