// The two status bar panels.
#include "reader/ui/main/StatusPanels.h"

#include <QEvent>

namespace reader {

// Both labels are owned by the bar. The first sits among the normal widgets at the left and the
// second is a permanent widget at the right, each with stretch 1. The minimum widths are 200 and
// 250.
StatusPanels::StatusPanels(QStatusBar& bar) : QObject(&bar), bar_(bar) {
  bar_.setObjectName("StatusBar");
  for (int i = 0; i < 2; ++i) {
    panels_[i] = new QLabel(&bar_);
    panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    panels_[i]->setMinimumWidth(i == 0 ? 200 : 250);
  }
  bar_.addWidget(panels_[0], 1);
  bar_.addPermanentWidget(panels_[1], 1);
  // The filter goes on the bar and on each label, so a double-click on either label is seen as
  // well as one on the bar itself.
  bar_.installEventFilter(this);
  for (auto* panel : panels_) panel->installEventFilter(this);
}

// Indexes outside 0..1 are ignored.
void StatusPanels::setPanelText(int panel, const QString& text) {
  if (panel >= 0 && panel < 2) panels_[panel]->setText(text);
}

// An index outside 0..1 gives an empty string.
QString StatusPanels::panelText(int panel) const {
  return panel >= 0 && panel < 2 ? panels_[panel]->text() : QString();
}

bool StatusPanels::eventFilter(QObject* watched, QEvent* event) {
  // The event is not consumed: it still reaches the widget it was meant for after the signal is
  // emitted.
  if (event->type() == QEvent::MouseButtonDblClick) emit doubleClicked();
  return QObject::eventFilter(watched, event);
}

}  // namespace reader
