// DocumentPane: the document view RichView in the content pane, and the hooks through which the
// tabs, trees, links and search panels reach it: show a loaded item document with its saved
// selection, clear, background colour, selections, anchors, link clicks and link hints.
#pragma once

#include <QColor>
#include <QObject>

#include "notesdata/dm/ItemDocument.h"
#include "reader/ui/main/ItemInfo.h"

namespace richdoc::view {
class TRichDocView;
}

namespace reader {

struct ReaderContext;

class DocumentPane : public QObject {
  Q_OBJECT
 public:
  // Creates the view, puts it into the content area and sets the document hooks of `context`.
  explicit DocumentPane(ReaderContext& context, QObject* parent);

  richdoc::view::TRichDocView& view() { return *view_; }

  // Steps 2, 3 and 10 of loading an item: the document replaces the shown one, loses its unused
  // styles, is formatted in the notebook's colour and gets the item's saved selection back.
  void showDocument(notesdata::TItemDocument document, const TRVSelection& selection);
  void clear();
  // The notebook's background colour (invalid: the style sheet's); kept across documents.
  void setBackground(const QColor& colour);

 private:
  void applyBackground();
  void jumpClicked(int id);

  ReaderContext& context_;
  richdoc::view::TRichDocView* view_;
  QColor background_;
};

}  // namespace reader
