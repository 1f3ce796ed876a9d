// ViewTools: the commands that act on the shown document view: Auto Scroll (Timer1 and the speed
// bar TrackBar1 in the toolbar), the Hand Tool, Copy and Select All. A book that forbids copying
// also loses drag and drop out of the view, the context menu's Copy and the X11 selection.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "reader/ui/print/ViewToolMath.h"

class QAction;
class QMenu;
class QSlider;
class QTimer;

namespace richdoc {
class TControl;
}
namespace richdoc::view {
class TRichDocView;
}

namespace reader {

struct ReaderContext;

class ViewTools : public QObject {
  Q_OBJECT
 public:
  using ViewSource = std::function<richdoc::view::TRichDocView*()>;
  ViewTools(ReaderContext& context, ViewSource view);

  // The AutoScroll property: switching changes the view's small step (1 while on, 10 off)
  // keeping the same place on screen, starts or stops Timer1 and shows or hides TrackBar1.
  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool value);
  void Timer1Timer();
  void TrackBar1Change(int position);

  void ActionViewHandExecute();
  void EditCopyExecute();
  void EditSelectAllExecute();

  QTimer* Timer1 = nullptr;
  QSlider* TrackBar1 = nullptr;
  QAction* TrackBarAction = nullptr;  // TrackBar1's place in the toolbar
  QMenu* pmView = nullptr;            // the view's context menu
  QAction* pmiSaveControl = nullptr;  // "Save object as..." / "Save movie as...", over a control

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Watches the mouse and keys of the view shown now (the content pane may replace it).
  void watchView();
  bool copyDisabled() const;
  bool viewportEvent(richdoc::view::TRichDocView& view, QEvent* event);
  void popupMenu(richdoc::view::TRichDocView& view, QPoint at, QPoint globalAt);

  ReaderContext& context_;
  ViewSource view_;
  QPointer<QWidget> watchedViewport_;
  QPointer<QWidget> watchedKeys_;
  bool FAutoScroll = false;
  bool FHandTool = false;
  bool dragging_ = false;
  HandDrag drag_;
  std::shared_ptr<const richdoc::TControl> menuControl_;  // the control the menu was opened on
};

}  // namespace reader
