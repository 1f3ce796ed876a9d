// The file access password dialog.
#include "reader/ui/dialogs/TfrmPassword.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>

#include "reader/ui/dialogs/Localization.h"

namespace reader {

// Builds the dialog in code: the key picture fills column 0 of the first two rows, the prompt sits
// above the label and password edit, and the OK/Cancel row spans all three columns.
TfrmPassword::TfrmPassword(QWidget* parent) : QDialog(parent) {
  setObjectName("frmPassword");
  setWindowTitle(tr("File Access Password"));
  resize(332, 144);
  auto* grid = new QGridLayout(this);
  auto* Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setPixmap(QIcon(":/reader/actions/key.svg").pixmap(24, 24));
  auto* lblEnterPassword = new QLabel(tr("Please enter the password to access this file."), this);
  lblEnterPassword->setObjectName("lblEnterPassword");
  auto* lblPassword = new QLabel(tr("&Password:"), this);
  lblPassword->setObjectName("lblPassword");
  Edit_Pass = new QLineEdit(this);
  Edit_Pass->setObjectName("Edit_Pass");
  Edit_Pass->setEchoMode(QLineEdit::Password);
  Edit_Pass->setToolTip(tr("Enter access passphrase for the file you wish to open"));
  // The buddy lets the & in "&Password:" move focus to the edit with Alt+P.
  lblPassword->setBuddy(Edit_Pass);
  btnOK = new QPushButton(tr("OK"), this);
  btnOK->setObjectName("btnOK");
  // As the default button, OK is pressed when Enter is hit in the edit.
  btnOK->setDefault(true);
  btnCancel = new QPushButton(tr("Cancel"), this);
  btnCancel->setObjectName("btnCancel");
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  grid->addWidget(Image1, 0, 0, 2, 1, Qt::AlignTop);
  grid->addWidget(lblEnterPassword, 0, 1, 1, 2);
  grid->addWidget(lblPassword, 1, 1);
  grid->addWidget(Edit_Pass, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  grid->addLayout(buttons, 2, 0, 1, 3);
  // Called last, once every named widget exists.
  LocalizeDialog(*this, "Password", true);
}

bool ShowFilePasswordDialog(QWidget* parent, std::string& password) {
  // The dialog lives on the stack, so it and its children are destroyed when the function returns.
  TfrmPassword dialog(parent);
  // On Cancel, Esc or closing the window, `password` keeps whatever the caller put in it.
  if (dialog.exec() != QDialog::Accepted) return false;
  // Read after exec returns but while the dialog still exists; toStdString yields UTF-8.
  password = dialog.Edit_Pass->text().toStdString();
  return true;
}

}  // namespace reader
