// A clone keeps every format (object indexes included), so the object handler registered on the
// copy draws the same pictures from the shared object list.
#include "richdoc/view/TRichDocEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include "richdoc/view/TRichDocView.h"

namespace richdoc::view {

TRichDocEdit::TRichDocEdit() { formatted_.document = std::make_unique<QTextDocument>(); }

TRichDocEdit::~TRichDocEdit() = default;

void TRichDocEdit::AssignFrom(const TRichDocView& view, bool selectionOnly) {
  const FormattedDocument& source = view.Formatted();
  formatted_ = {};
  decorations_.invalidate();
  const QTextCursor selection = view.TextCursor();
  if (selectionOnly && selection.hasSelection()) {
    formatted_.document = std::make_unique<QTextDocument>();
    formatted_.document->setDocumentMargin(source.document->documentMargin());
    formatted_.document->setDefaultFont(source.document->defaultFont());
    QTextCursor(formatted_.document.get()).insertFragment(QTextDocumentFragment(selection));
    plainText_ = view.GetSelText().toStdU16String();
    for (char16_t& ch : plainText_)
      if (ch == u'\n') ch = u'\r';
    // Decorations refer to positions of the whole document; a selection prints without them.
  } else {
    formatted_.document.reset(source.document ? source.document->clone() : new QTextDocument());
    formatted_.breaks = source.breaks;
    formatted_.paragraphs = source.paragraphs;
    formatted_.positions = source.positions;
    plainText_ = view.PlainText();
  }
  formatted_.objects = source.objects;
  formatted_.background = QColor(Qt::white);
  formatted_.document->documentLayout()->registerHandler(
      kRenderObjectType, new RenderObjectHandler(formatted_.objects, formatted_.document.get()));
}

}  // namespace richdoc::view
