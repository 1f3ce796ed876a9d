// The panels' title bar.
#include "reader/ui/panels/DockTitleBar.h"

#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QStyle>

namespace reader {

DockTitleBar::DockTitleBar(QDockWidget& dock, QMainWindow& window) : QWidget(&dock) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 2, 2, 2);
  layout->setSpacing(2);
  // The caption is copied from the dock's title once, at creation. The stretch of 1 pushes the
  // buttons to the right.
  auto* caption = new QLabel(dock.windowTitle(), this);
  layout->addWidget(caption, 1);
  auto button = [&](QStyle::StandardPixmap icon, const QString& tip, const char* name) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setIcon(style()->standardIcon(icon));
    b->setToolTip(tip);
    layout->addWidget(b);
    return b;
  };
  maximise_ = button(QStyle::SP_TitleBarMaxButton, tr("Maximise"), "maximise");
  close_ = button(QStyle::SP_TitleBarCloseButton, tr("Close"), "close");
  // Maximising is one window-wide state shared by every title bar, not a state of this dock alone.
  connect(maximise_, &QToolButton::clicked, this, [&window] { setMaximised(window, !isMaximised(window)); });
  connect(close_, &QToolButton::clicked, &dock, [&dock, &window] {
    // The central part is restored before the dock closes, so closing never leaves the window
    // without it.
    setMaximised(window, false);
    dock.close();  // the dock area hides all three panels
  });
}

namespace {
// The central part may be hidden for reasons of its own (no book open): remember what to restore.
constexpr const char* kMaximised = "panelsMaximised";
// Both values are stored as properties of the main window, which every title bar of that window
// shares.
constexpr const char* kCentralWasVisible = "centralWasVisible";
}  // namespace

bool DockTitleBar::isMaximised(const QMainWindow& window) { return window.property(kMaximised).toBool(); }

void DockTitleBar::setMaximised(QMainWindow& window, bool maximised) {
  // Setting the same state again does nothing. This keeps a second maximise from overwriting the
  // remembered visibility with "hidden".
  if (maximised == isMaximised(window)) return;
  window.setProperty(kMaximised, maximised);
  if (QWidget* central = window.centralWidget()) {
    if (maximised) {
      // Example: with no book open the central part is already hidden, so false is stored, and
      // restoring keeps it hidden.
      window.setProperty(kCentralWasVisible, !central->isHidden());
      central->hide();
    } else {
      central->setVisible(window.property(kCentralWasVisible).toBool());
    }
  }
  // Every title bar of the window is updated, so all three show the same icon and tooltip.
  for (auto* bar : window.findChildren<DockTitleBar*>()) {
    bar->maximise_->setIcon(bar->style()->standardIcon(maximised ? QStyle::SP_TitleBarNormalButton
                                                                 : QStyle::SP_TitleBarMaxButton));
    bar->maximise_->setToolTip(maximised ? tr("Restore") : tr("Maximise"));
  }
}

}  // namespace reader
