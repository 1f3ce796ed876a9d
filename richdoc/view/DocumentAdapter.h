// Builds the QTextDocument for a model document: text with its styles, paragraphs, list
// markers, tabs, breaks, pictures, tables, labels, notes and placeholders for controls, and the
// position mapping between both. The model's jump numbers and list counters must be current
// (JumpNumbering, numberListMarkers) and `index` built from the same document.
#pragma once

#include <QTextCursor>
#include <map>
#include <string>

#include "richdoc/model/TRVRootData.h"
#include "richdoc/model/TRVTableItemInfo.h"
#include "richdoc/view/FormattedDocument.h"
#include "richdoc/view/TextFormats.h"
#include "richdoc/viewops/LinearIndex.h"

namespace richdoc::view {

// Tables nested deeper or with more cells than this are shown as paragraphs (see
// addTableAsParagraphs).
constexpr int kMaxLaidOutTableDepth = 6;
constexpr size_t kMaxLaidOutTableCells = 10000;
// Longer runs of characters without a space get an invisible break opportunity (see addText).
constexpr qsizetype kMaxUnbrokenRun = 256;

class DocumentAdapter {
 public:
  DocumentAdapter(TRVRootData& root, const LinearIndex& index);
  // The finished document, laid out for nothing yet (the caller sets the text width).
  FormattedDocument build();

 private:
  void addDocument(TCustomRVData& document, QTextCursor& cursor, int depth);
  void startLine(const IndexedItem& entry, bool startsParagraph, bool fullWidth, QTextCursor& cursor,
                 bool& fresh);
  void addText(const IndexedItem& entry, QTextCursor& cursor);
  void addLabel(const IndexedItem& entry, QTextCursor& cursor);
  void addObject(const IndexedItem& entry, QTextCursor& cursor);
  void addBreak(const IndexedItem& entry, QTextCursor& cursor);
  void addTable(const IndexedItem& entry, QTextCursor& cursor, int depth);
  void addTableAsParagraphs(TRVTableItemInfo& table, QTextCursor& cursor, int depth);
  void skipEntries(TCustomRVData& document);
  QTextCharFormat textFormatFor(const TCustomRVItemInfo& item, int32_t styleNo) const;
  int32_t resolvedStyle(int32_t styleNo, int32_t paraNo) const;
  void noteParagraph(int32_t paraNo, int blockPosition);

  TRVRootData& root_;
  const TRVStyle& style_;
  const LinearIndex& index_;
  TextFormats formats_;
  FormattedDocument out_;
  size_t next_ = 0;  // the next LinearIndex entry, in step with the walk
  std::map<std::string, int32_t> sequenceCounters_;
};

}  // namespace richdoc::view
