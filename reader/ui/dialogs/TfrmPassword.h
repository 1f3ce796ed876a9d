// TfrmPassword: the file access password dialog, asked for when the whole book is protected.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace reader {

class TfrmPassword : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmPassword(QWidget* parent = nullptr);
  QLineEdit* Edit_Pass;
  QPushButton* btnOK;
  QPushButton* btnCancel;
};

// Shows the dialog modally; on OK `password` gets the edit's text (UTF-8). Returns whether it
// closed with OK.
bool ShowFilePasswordDialog(QWidget* parent, std::string& password);

}  // namespace reader
