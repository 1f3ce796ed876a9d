// The hidden editor: a copy of the shown document (or of its selection only) kept apart from the
// view, formatted into pages for printing (TRVPrint) and read as text by the search. It shares
// the view's pictures and objects; it is refreshed by TRichDocView::GetPrintEditor().
#pragma once

#include <QTextDocument>
#include <memory>
#include <string>

#include "richdoc/view/DocumentDecorations.h"
#include "richdoc/view/FormattedDocument.h"

namespace richdoc::view {

class TRichDocView;

class TRichDocEdit {
 public:
  TRichDocEdit();
  ~TRichDocEdit();

  // Copies the view's formatted document, or only its selection when `selectionOnly` and a
  // selection exists. The copy gets a window-coloured (white) background, as printed.
  void AssignFrom(const TRichDocView& view, bool selectionOnly);

  QTextDocument& Document() { return *formatted_.document; }
  FormattedDocument& Formatted() { return formatted_; }
  DocumentDecorations& Decorations() { return decorations_; }
  // The plain text of the copy (line breaks as carriage returns).
  const std::u16string& PlainText() const { return plainText_; }
  bool IsEmpty() const { return plainText_.empty() && formatted_.objects->empty(); }

 private:
  FormattedDocument formatted_;
  DocumentDecorations decorations_;
  std::u16string plainText_;
};

}  // namespace richdoc::view
