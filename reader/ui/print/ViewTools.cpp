// The view tools watch the view's viewport and key widget through event filters, so the view
// itself knows nothing of hand tools or copy restrictions.
#include "reader/ui/print/ViewTools.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QToolBar>

#include "reader/app/BookController.h"
#include "reader/app/ReaderSettings.h"
#include "reader/ui/controls/EmbeddedControlSaver.h"
#include "reader/ui/controls/EmbeddedControlView.h"
#include "reader/ui/main/ReaderActions.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/main/TfrmQVTReaderMain.h"
#include "reader/ui/main/WindowState.h"
#include "richdoc/view/TRichDocView.h"

namespace reader {

using richdoc::view::TRichDocView;

// Parented to the main window, so the tools live as long as it does. `view` is asked afresh on
// each use because the shown view can be replaced.
ViewTools::ViewTools(ReaderContext& context, ViewSource view)
    : QObject(&context.window), context_(context), view_(std::move(view)) {
  setObjectName("ViewTools");
  Timer1 = new QTimer(this);
  // Default position 50 gives 100 ms per tick until auto scroll reads the saved speed.
  Timer1->setInterval(AutoScrollInterval(kTrackBarDefault));
  connect(Timer1, &QTimer::timeout, this, &ViewTools::Timer1Timer);

  // Created without a parent: the toolbar's addWidget takes ownership of it, otherwise the window
  // does.
  TrackBar1 = new QSlider(Qt::Horizontal);
  TrackBar1->setObjectName("TrackBar1");
  TrackBar1->setRange(kTrackBarMin, kTrackBarMax);
  TrackBar1->setValue(kTrackBarDefault);
  TrackBar1->setTickPosition(QSlider::NoTicks);
  // No focus, so arrow and page keys keep going to the document view.
  TrackBar1->setFocusPolicy(Qt::NoFocus);
  TrackBar1->setMaximumWidth(150);
  TrackBar1->setToolTip(tr("Auto scroll speed"));
  connect(TrackBar1, &QSlider::valueChanged, this, &ViewTools::TrackBar1Change);
  ReaderActions& actions = context.actions;
  if (actions.ToolBar) {
    TrackBarAction = actions.ToolBar->addWidget(TrackBar1);
    // A widget inside a toolbar is shown and hidden through the action addWidget returns; the bar
    // appears only while auto scroll is on.
    TrackBarAction->setVisible(false);
  } else {
    TrackBar1->setParent(&context.window);
    TrackBar1->hide();
  }

  pmView = new QMenu(&context.window);
  pmView->setObjectName("pmView");
  pmView->addActions({actions.EditCopy, actions.EditSelectAll});
  pmView->addSeparator();
  pmView->addAction(actions.EditFind);
  pmView->addSeparator();
  pmiSaveControl = pmView->addAction(tr("Save object as..."));
  pmiSaveControl->setObjectName("pmiSaveControl");
  // menuControl_ was set when the menu opened. It is a shared pointer, so the control it names
  // stays alive until the item is chosen.
  connect(pmiSaveControl, &QAction::triggered, this, [this] {
    if (menuControl_) saveEmbeddedControlAs(&context_.window, *menuControl_);
  });

  // The checked argument is ignored: the action always flips FAutoScroll, and SetAutoScroll then
  // sets the action's check state to match.
  actions.bindToggle(actions.ActionAutoScroll, [this](bool) { SetAutoScroll(!FAutoScroll); });
  actions.bindToggle(actions.ActionViewHand, [this](bool) { ActionViewHandExecute(); });
  actions.bind(actions.EditCopy, [this] { EditCopyExecute(); });
  actions.bind(actions.EditSelectAll, [this] { EditSelectAllExecute(); });
  connect(&context.book, &BookController::bookOpened, this, [this] { watchView(); });
  watchView();
}

void ViewTools::watchView() {
  TRichDocView* view = view_();
  QWidget* viewport = view ? view->viewport() : nullptr;
  QWidget* keys = view ? (view->focusProxy() ? view->focusProxy() : view) : nullptr;
  // Same widgets means the filters are already in place. The QPointers read null once a watched
  // widget is destroyed, so a destroyed widget is skipped.
  if (viewport == watchedViewport_ && keys == watchedKeys_) return;
  for (QWidget* old : {watchedViewport_.data(), watchedKeys_.data()})
    if (old) old->removeEventFilter(this);
  watchedViewport_ = viewport;
  watchedKeys_ = keys;
  for (QWidget* now : {viewport, keys})
    if (now) now->installEventFilter(this);
  // The hand cursor is set on the viewport itself, so a newly watched viewport needs it again.
  if (viewport && FHandTool) viewport->setCursor(Qt::OpenHandCursor);
}

// Read from the window state on every call, so a book's restriction applies as soon as the state
// changes.
bool ViewTools::copyDisabled() const { return context_.state.DisableCopy(); }

// --- Auto scroll ---------------------------------------------------------------------------------

void ViewTools::SetAutoScroll(bool value) {
  if (value == FAutoScroll) return;
  FAutoScroll = value;
  context_.state.setAutoScroll(value);
  watchView();
  if (TRichDocView* view = view_()) {
    // The same pixel offset with the new step.
    const int position = view->VPos();
    const int step = view->VSmallStep();
    view->SetVSmallStep(value ? kAutoScrollStep : kNormalStep);
    view->ScrollTo(position * step);
  }
  if (value) {
    // The speed the settings remember (the bar shows it from now on).
    TrackBar1->setValue(std::clamp(context_.settings.values.TrackBarPos, kTrackBarMin, kTrackBarMax));
    // Set here as well, because setValue emits nothing when the bar already shows the saved
    // position.
    Timer1->setInterval(AutoScrollInterval(TrackBar1->value()));
    Timer1->start();
  } else {
    Timer1->stop();
  }
  if (TrackBarAction) TrackBarAction->setVisible(value);
  context_.actions.ActionAutoScroll->setChecked(value);
}

void ViewTools::Timer1Timer() {
  // Advances one small step per tick, which is one pixel while auto scroll is on. At position 50
  // (100 ms) that is 10 pixels a second.
  if (TRichDocView* view = view_()) view->SetVScrollPos(view->VPos() + 1);
}

void ViewTools::TrackBar1Change(int position) {
  // Position 75 gives 200 - 150 = 50 ms. The position is saved, so the next SetAutoScroll(true)
  // starts at this speed.
  Timer1->setInterval(AutoScrollInterval(position));
  context_.settings.values.TrackBarPos = position;
}

// --- Hand tool, copy, select all -----------------------------------------------------------------

void ViewTools::ActionViewHandExecute() {
  FHandTool = !FHandTool;
  context_.state.setHandTool(FHandTool);
  context_.actions.ActionViewHand->setChecked(FHandTool);
  watchView();
  if (watchedViewport_) {
    if (FHandTool)
      watchedViewport_->setCursor(Qt::OpenHandCursor);
    else
      watchedViewport_->setCursor(Qt::IBeamCursor);
  }
  // A drag in progress is never carried across a switch of the tool.
  dragging_ = false;
}

void ViewTools::EditCopyExecute() {
  // Does nothing when the book forbids copying or the state is not connected.
  if (copyDisabled() || !context_.state.connected()) return;
  if (TRichDocView* view = view_()) view->Copy();
}

void ViewTools::EditSelectAllExecute() {
  if (copyDisabled() || !context_.state.connected()) return;
  if (TRichDocView* view = view_()) {
    view->SelectAll();
    // Repaints so the new selection shows at once.
    view->viewport()->update();
  }
}

bool ViewTools::eventFilter(QObject* watched, QEvent* event) {
  TRichDocView* view = view_();
  if (!view) return QObject::eventFilter(watched, event);
  // Every viewport event goes through viewportEvent; when it returns false, the view handles the
  // event as usual.
  if (watched == watchedViewport_) return viewportEvent(*view, event);
  if (watched == watchedKeys_ && copyDisabled() &&
      (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    // Neither the view's own copy nor the (disabled) Copy command.
    event->accept();
    // Accepting ShortcutOverride makes Qt deliver the key as a key press instead of firing a
    // shortcut. Swallowing that key press then keeps it from the view.
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void ViewTools::popupMenu(TRichDocView& view, QPoint at, QPoint globalAt) {
  // The reader's own menu: its Copy and Select All follow the book's restrictions; over an
  // embedded object or movie it also offers saving it.
  menuControl_ = ControlAt(view, at);
  // The caption comes from the control's save data, so it can name either an object or a movie.
  if (menuControl_) pmiSaveControl->setText(embeddedControlSaveData(*menuControl_).commandCaption);
  pmiSaveControl->setVisible(menuControl_ != nullptr);
  pmView->popup(globalAt);
}

bool ViewTools::viewportEvent(TRichDocView& view, QEvent* event) {
  switch (event->type()) {
    case QEvent::ContextMenu: {
      auto* menu = static_cast<QContextMenuEvent*>(event);
      // Consumed, so the view's own context menu never appears.
      popupMenu(view, menu->pos(), menu->globalPos());
      return true;
    }
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) break;
      const QPoint at = mouse->position().toPoint();
      if (FHandTool) {
        // Remembers the press point and the scroll positions that the drag is measured from.
        drag_.start(at.x(), at.y(), view.HPos(), view.VPos());
        dragging_ = true;
        watchedViewport_->setCursor(Qt::ClosedHandCursor);
      } else if (copyDisabled() && view.SelectionExists() && !(mouse->modifiers() & Qt::ShiftModifier)) {
        // A press inside the selection would start dragging it out: start afresh instead.
        view.SetSelectionLinear(view.LinearAt(at), 0);
      }
      // The press still reaches the view, since the filter returns false.
      break;
    }
    case QEvent::MouseMove: {
      if (!FHandTool) break;
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (dragging_ && (mouse->buttons() & Qt::LeftButton)) {
        const QPoint at = mouse->position().toPoint();
        if (auto* area = qobject_cast<QAbstractScrollArea*>(watchedViewport_->parentWidget()))
          area->horizontalScrollBar()->setValue(drag_.hPos(at.x()));
        // A drag from y=300 at VPos 40 with a step of 10 to y=255 gives (300-255)/10 = 4, so VPos
        // 44. The horizontal position goes through the scroll area's bar, in pixels.
        view.SetVScrollPos(drag_.vPos(at.y(), view.VSmallStep()));
      }
      // Every move is consumed while the hand tool is on, whether dragging or not.
      return true;  // no selecting, and the hand cursor stays
    }
    case QEvent::MouseButtonDblClick:
      if (FHandTool) return true;  // no word selection either
      break;
    case QEvent::MouseButtonRelease:
      if (FHandTool) {
        dragging_ = false;
        watchedViewport_->setCursor(Qt::OpenHandCursor);
      }
      if (copyDisabled()) {
        // Selecting with the mouse fills the X11 selection: take it back once the view is done.
        QTimer::singleShot(0, this, [] {
          QClipboard* clipboard = QApplication::clipboard();
          if (clipboard->supportsSelection() && clipboard->ownsSelection())
            clipboard->clear(QClipboard::Selection);
        });
      }
      break;
    default:
      break;
  }
  return false;
}

}  // namespace reader
