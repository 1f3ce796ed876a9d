// The wait dialog.
#include "reader/ui/dialogs/TfrmQVTWait.h"

#include <QApplication>
#include <QVBoxLayout>

#include "reader/ui/dialogs/Localization.h"

namespace reader {

// CustomizeWindowHint with only WindowTitleHint keeps a title bar without a close button, and the
// dialog stays above other windows.
TfrmQVTWait::TfrmQVTWait(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
  setObjectName("frmQVTWait");
  setWindowTitle(tr("Please Wait..."));
  resize(316, 126);
  setCursor(Qt::WaitCursor);
  auto* layout = new QVBoxLayout(this);
  lMessage = new QLabel(tr("Wait..."), this);
  lMessage->setObjectName("lMessage");
  lMessage->setAlignment(Qt::AlignCenter);
  lMessage->setWordWrap(true);
  pb = new QProgressBar(this);
  pb->setObjectName("pb");
  pb->setRange(0, 100);
  pb->setTextVisible(false);
  btnCancel = new QPushButton(tr("Abort"), this);
  btnCancel->setObjectName("btnCancel");
  btnCancel->setDefault(true);
  layout->addWidget(lMessage, 1);
  layout->addWidget(pb);
  layout->addWidget(btnCancel, 0, Qt::AlignCenter);
  // Abort only sets the flag; the work sees it at its next progress call, which then returns
  // false.
  connect(btnCancel, &QPushButton::clicked, this, [this] { Terminated = true; });
  LocalizeDialog(*this, "QVTWait", false);
}

TfrmQVTWait::~TfrmQVTWait() {
  // If the dialog is destroyed while shown, this re-enables the windows disabled in showEvent; the
  // null event skips the base class handler.
  if (IsShown) hideEvent(nullptr);
}

void TfrmQVTWait::ShowDlg(const QString& text) {
  lMessage->setText(text);
  pb->setValue(0);
  Terminated = false;
  btnCancel->setFocus();
  // Reset so the showEvent raised by show() records the windows to disable afresh.
  IsShown = false;
  // With this attribute the close() in CloseDlg deletes the dialog, so the pointer must not be
  // used afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  show();
}

void TfrmQVTWait::CloseDlg() {
  // Hiding first lets hideEvent re-enable the other windows before close() runs.
  hide();
  close();
}

bool TfrmQVTWait::progress(int percent) {
  // Out-of-range values are clamped, e.g. 130 shows as 100 and -5 as 0.
  pb->setValue(std::clamp(percent, 0, 100));
  // Without this, the Abort click would not be delivered while the main thread is busy with the
  // work.
  QApplication::processEvents();
  return !Terminated;
}

void TfrmQVTWait::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A repeated showEvent while already shown would find the windows already disabled and record
  // none of them.
  if (IsShown) return;
  // Remembered so hideEvent can hand activation back to it.
  EActiveWindow = QApplication::activeWindow();
  EWindowList.clear();
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // Windows that are already disabled or hidden are left out, so they stay as they were after
    // the dialog hides.
    if (window != this && window->isEnabled() && window->isVisible()) {
      window->setEnabled(false);
      EWindowList.append(window);
    }
  }
  IsShown = true;
}

void TfrmQVTWait::hideEvent(QHideEvent* event) {
  if (event) QDialog::hideEvent(event);
  if (!IsShown) return;
  // A window deleted meanwhile reads as null through its QPointer and is skipped.
  for (const QPointer<QWidget>& window : EWindowList)
    if (window) window->setEnabled(true);
  EWindowList.clear();
  if (EActiveWindow) EActiveWindow->activateWindow();
  IsShown = false;
}

// Esc and other reject paths do not close the dialog; they only ask the work to stop.
void TfrmQVTWait::reject() { Terminated = true; }

}  // namespace reader
