// FindCommands: Edit > Find (the modeless find dialog FindDialog1 over the shown document) and
// F3, which repeats the last search while the document view or the dialog has the focus (F3
// elsewhere belongs to the search result panel).
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

namespace richdoc::view {
class TRichDocView;
}

namespace reader {

struct ReaderContext;
class TFindDialog;

class FindCommands : public QObject {
  Q_OBJECT
 public:
  using ViewSource = std::function<richdoc::view::TRichDocView*()>;
  FindCommands(ReaderContext& context, ViewSource view);

  // Shows the find dialog, preset with the selected text when it is one short line.
  void EditFindExecute();
  // One search with the dialog's text and choices; false when there was no further hit (the
  // selection is then unchanged and nothing is reported).
  bool FindDialog1Find();

  TFindDialog* FindDialog1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Watches the keys of the view shown now (the content pane may replace it).
  void watchView();

  ReaderContext& context_;
  ViewSource view_;
  QPointer<QWidget> watched_;
};

}  // namespace reader
