// TfrmQVTWait: the "Please Wait..." dialog shown while long work runs on the main thread. It
// shows a message and a progress bar, disables the application's other windows while shown,
// and its "Abort" button raises Terminated, which the work checks at each progress report.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace reader {

class TfrmQVTWait : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmQVTWait(QWidget* parent = nullptr);
  ~TfrmQVTWait() override;

  QLabel* lMessage;
  QProgressBar* pb;
  QPushButton* btnCancel;
  bool Terminated = false;
  bool IsShown = false;

  // Shows the dialog without waiting, with `text`, progress 0 and Terminated cleared.
  void ShowDlg(const QString& text);
  // Hides and closes the dialog (it deletes itself when it has been shown through ShowDlg).
  void CloseDlg();
  // One progress report: sets the bar, lets pending events run (so Abort can be pressed) and
  // returns whether the work should go on.
  bool progress(int percent);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void reject() override;  // Esc acts as Abort

 private:
  QList<QPointer<QWidget>> EWindowList;
  QPointer<QWidget> EActiveWindow;
};

}  // namespace reader
