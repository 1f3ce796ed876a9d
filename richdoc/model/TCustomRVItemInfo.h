// The base of every document item: its text or name, style references, options, checkpoint,
// tag and hint. A document owns its items; an item owns its checkpoint and sub-documents.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "richdoc/model/ItemEnums.h"
#include "richdoc/model/StyleEnums.h"
#include "richdoc/model/TRVCPInfo.h"

namespace richdoc {

class TCustomRVData;
class TRVStyle;

class TCustomRVItemInfo {
 public:
  explicit TCustomRVItemInfo(int32_t styleNo) : StyleNo(styleNo) {}
  virtual ~TCustomRVItemInfo() = default;
  TCustomRVItemInfo(const TCustomRVItemInfo&) = delete;
  TCustomRVItemInfo& operator=(const TCustomRVItemInfo&) = delete;

  // Text items: the characters as UTF-16. Other items: the item's name. Whether the stream held
  // the text as UTF-16 is recorded by rvioUnicode (set exactly when the text style is Unicode).
  std::u16string ItemText;
  int32_t StyleNo;  // text style index (0 or more, or kDefaultTextStyleNo) or a kind code
  int32_t ParaNo = 0;
  TRVItemOptions ItemOptions;
  std::unique_ptr<TRVCPInfo> Checkpoint;  // the anchor preceding this item, owned
  int32_t JumpID = -1;                    // run-time, never stored
  int32_t DrawItemNo = -1;                // run-time, never stored

  // Tag: UTF-8, empty for none, the link target of jumps. Hint: UTF-8. Most items have
  // neither, so both live in a block of their own made only when one is set.
  const std::string& Tag() const { return labels_ ? labels_->tag : emptyLabel(); }
  const std::string& Hint() const { return labels_ ? labels_->hint : emptyLabel(); }
  void setTag(std::string tag);
  void setHint(std::string hint);

  bool isText() const { return StyleNo >= 0; }

  // Paragraph structure. The rules of the options: SameAsPrev excludes BR and PageBreakBefore;
  // a full-width item never continues a line.
  bool startsParagraph() const {
    return !ItemOptions.has(TRVItemOption::rvioSameAsPrev) && !ItemOptions.has(TRVItemOption::rvioBR);
  }
  // True for paragraph starts and BR lines: the item begins a new line.
  bool startsLine() const { return !ItemOptions.has(TRVItemOption::rvioSameAsPrev); }
  void setSameAsPrev(bool on);
  void setBR(bool on);

  // The text style number an item other than text carries (tabs, labels, sequences, notes,
  // page numbers), or -1 when the kind has none.
  virtual int32_t associatedTextStyleNo() const { return -1; }
  virtual void setAssociatedTextStyleNo(int32_t) {}

  // Sub-documents in document order (table cells row by row, a note's document).
  virtual size_t subDocumentCount() const { return 0; }
  virtual TCustomRVData* GetSubRVDataAt(size_t) { return nullptr; }
  const TCustomRVData* GetSubRVDataAt(size_t index) const {
    return const_cast<TCustomRVItemInfo*>(this)->GetSubRVDataAt(index);
  }
  // All sub-documents at once: walking them with GetSubRVDataAt costs a table's cell count per
  // call, which made large tables quadratic.
  virtual std::vector<TCustomRVData*> subDocuments() {
    std::vector<TCustomRVData*> documents;
    for (size_t k = 0; k < subDocumentCount(); ++k)
      if (TCustomRVData* document = GetSubRVDataAt(k)) documents.push_back(document);
    return documents;
  }
  std::vector<const TCustomRVData*> subDocuments() const {
    const auto documents = const_cast<TCustomRVItemInfo*>(this)->subDocuments();
    return {documents.begin(), documents.end()};
  }

  virtual bool GetBoolValue(TRVItemBoolProperty property) const;
  // As GetBoolValue, answering rvbpJump from the style sheet for items with a text style.
  virtual bool GetBoolValueEx(TRVItemBoolProperty property, const TRVStyle& style) const;

  // Converts every length the item holds (its own fields and those of sub-documents).
  virtual void convertUnits(TRVStyleUnits /*from*/, TRVStyleUnits /*to*/) {}

  virtual void BeforeLoading() {}
  virtual void AfterLoading() {}

 protected:
  // For items whose text style decides jump-ness: the style `styleNo` resolved in `ParaNo`.
  bool textStyleIsJump(int32_t styleNo, const TRVStyle& style) const;

 private:
  struct Labels {
    std::string tag;
    std::string hint;
  };
  static const std::string& emptyLabel();

  std::unique_ptr<Labels> labels_;
};

// Text items: StyleNo 0 or more.
class TRVTextItemInfo : public TCustomRVItemInfo {
 public:
  explicit TRVTextItemInfo(int32_t styleNo = 0) : TCustomRVItemInfo(styleNo) {}
  bool GetBoolValueEx(TRVItemBoolProperty property, const TRVStyle& style) const override;
};

}  // namespace richdoc
