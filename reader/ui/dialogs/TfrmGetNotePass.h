// TfrmGetNotePass: the item password dialog with its Hint button; the window's item password
// provider for the prompt loop of the data layer.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "notesdata/cipher/ItemPasswordPrompt.h"

namespace reader {

class TfrmGetNotePass : public QDialog {
  Q_OBJECT
 public:
  // `hint` gives the password hint text for the Hint button.
  TfrmGetNotePass(std::function<QString()> hint, QWidget* parent = nullptr);
  QLineEdit* edtPassword;
  QPushButton* btnHint;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  // btnHintClick: the hint in a message box, then the edit's text selected and focused.
  void btnHintClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::function<QString()> hint_;
};

// The item password provider of the window: this dialog, one per GetItemPassword call.
notesdata::ItemPasswordProviderFactory itemPasswordDialogs(QWidget* parent, std::function<QString()> hint);

}  // namespace reader
