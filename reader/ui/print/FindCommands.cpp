// The find dialog's searches go through the view's SearchText, which starts at the selection
// and selects and scrolls to the hit.
#include "reader/ui/print/FindCommands.h"

#include <QKeyEvent>

#include "reader/app/BookController.h"
#include "reader/ui/main/ReaderActions.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/main/TfrmQVTReaderMain.h"
#include "reader/ui/main/WindowState.h"
#include "reader/ui/print/TFindDialog.h"
#include "richdoc/view/TRichDocView.h"

namespace reader {

namespace {
constexpr int kLongestPreset = 100;  // a selection longer than this does not preset the text

bool isF3(const QEvent* event) {
  const auto* key = static_cast<const QKeyEvent*>(event);
  return key->key() == Qt::Key_F3 && key->modifiers() == Qt::NoModifier;
}
}  // namespace

FindCommands::FindCommands(ReaderContext& context, ViewSource view)
    : QObject(&context.window), context_(context), view_(std::move(view)) {
  setObjectName("FindCommands");
  FindDialog1 = new TFindDialog(&context.window);
  connect(FindDialog1, &TFindDialog::find, this, [this] { FindDialog1Find(); });
  context.actions.bind(context.actions.EditFind, [this] { EditFindExecute(); });
  connect(&context.book, &BookController::bookOpened, this, [this] { watchView(); });
  connect(&context.book, &BookController::bookClosing, FindDialog1, &QDialog::hide);
  watchView();
}

void FindCommands::watchView() {
  richdoc::view::TRichDocView* view = view_();
  QWidget* keys = view ? (view->focusProxy() ? view->focusProxy() : view) : nullptr;
  if (keys == watched_) return;
  if (watched_) watched_->removeEventFilter(this);
  watched_ = keys;
  if (keys) keys->installEventFilter(this);
}

void FindCommands::EditFindExecute() {
  if (!context_.state.connected()) return;
  watchView();
  if (richdoc::view::TRichDocView* view = view_()) {
    const QString selected = view->GetSelText();
    if (!selected.isEmpty() && selected.size() <= kLongestPreset && !selected.contains(QLatin1Char('\n')))
      FindDialog1->setFindText(selected);
  }
  FindDialog1->show();
  FindDialog1->raise();
  FindDialog1->activateWindow();
}

bool FindCommands::FindDialog1Find() {
  richdoc::view::TRichDocView* view = view_();
  if (!view || !context_.state.connected() || FindDialog1->FindText().isEmpty()) return false;
  return view->SearchText(FindDialog1->FindText(), FindDialog1->Options());
}

bool FindCommands::eventFilter(QObject* watched, QEvent* event) {
  // F3 in the view repeats the search once there is a text to look for.
  if (watched == watched_ &&
      (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) && isF3(event) &&
      !FindDialog1->FindText().isEmpty()) {
    if (event->type() == QEvent::ShortcutOverride) {
      event->accept();  // the key comes to the view instead of a window shortcut
      return true;
    }
    FindDialog1Find();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace reader
