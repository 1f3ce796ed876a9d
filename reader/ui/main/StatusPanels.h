// StatusPanels: the status bar with its two panels (the first for the window's own notes, the
// second for the attachment summary of the shown item).
#pragma once

#include <QLabel>
#include <QStatusBar>

namespace reader {

class StatusPanels : public QObject {
  Q_OBJECT
 public:
  explicit StatusPanels(QStatusBar& bar);

  QStatusBar& bar() const { return bar_; }
  void setPanelText(int panel, const QString& text);
  QString panelText(int panel) const;

 signals:
  // A double-click on the status bar (toggles the attachment pane).
  void doubleClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QStatusBar& bar_;
  QLabel* panels_[2];
};

}  // namespace reader
