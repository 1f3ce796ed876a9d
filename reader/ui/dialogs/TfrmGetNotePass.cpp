// The item password dialog.
#include "reader/ui/dialogs/TfrmGetNotePass.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QVBoxLayout>

#include "reader/ui/dialogs/Localization.h"

namespace reader {
namespace {

constexpr char kCaption[] = "Item Password Required";
constexpr char kPrompt[] = "Enter item password:";
constexpr char kHintButton[] = "Hint";
constexpr char kHintPrefix[] = "Password Hint: ";
constexpr char kHintCaption[] = "Quillvault";

}  // namespace

TfrmGetNotePass::TfrmGetNotePass(std::function<QString()> hint, QWidget* parent)
    : QDialog(parent), hint_(std::move(hint)) {
  setObjectName("frmGetNotePass");
  setWindowTitle(QString::fromLatin1(kCaption));
  resize(311, 127);
  auto* layout = new QVBoxLayout(this);
  auto* GroupBox1 = new QGroupBox(QString::fromLatin1(kPrompt), this);
  GroupBox1->setObjectName("GroupBox1");
  auto* groupLayout = new QVBoxLayout(GroupBox1);
  edtPassword = new QLineEdit(GroupBox1);
  edtPassword->setObjectName("edtPassword");
  edtPassword->setEchoMode(QLineEdit::Password);
  groupLayout->addWidget(edtPassword);
  layout->addWidget(GroupBox1);
  btnHint = new QPushButton(QString::fromLatin1(kHintButton), this);
  btnHint->setObjectName("btnHint");
  // Hint and Cancel are not auto-default, so pressing Enter in the password edit triggers OK.
  btnHint->setAutoDefault(false);
  btnOK = new QPushButton(tr("OK"), this);
  btnOK->setObjectName("btnOK");
  btnOK->setDefault(true);
  btnCancel = new QPushButton(tr("Cancel"), this);
  btnCancel->setObjectName("btnCancel");
  btnCancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnHint);
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnHint, &QPushButton::clicked, this, &TfrmGetNotePass::btnHintClick);
  // Localisation runs last, once every named widget exists, because LocalizeControls finds them by
  // object name. The password edit is skipped, and OK and Cancel take their texts from section
  // "Strings".
  LocalizeDialog(*this, "GetNotePass", true);
}

void TfrmGetNotePass::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Focus is set after the base showEvent, so typing goes into the password field each time the
  // dialog appears.
  edtPassword->setFocus();
}

void TfrmGetNotePass::btnHintClick() {
  QMessageBox::information(this, QString::fromLatin1(kHintCaption),
                           QString::fromLatin1(kHintPrefix) + (hint_ ? hint_() : QString()));
  // Selecting all lets the next typing replace the previous attempt.
  edtPassword->selectAll();
  edtPassword->setFocus();
}

namespace {

// The dialog is a member, so it lives exactly as long as the provider. clearPassword empties the
// edit so a retried prompt starts blank.
class GetNotePassDialog : public notesdata::ItemPasswordProvider {
 public:
  GetNotePassDialog(QWidget* parent, std::function<QString()> hint) : dialog_(std::move(hint), parent) {}
  void clearPassword() override { dialog_.edtPassword->clear(); }
  bool execute() override { return dialog_.exec() == QDialog::Accepted; }
  std::string passwordUtf8() const override { return dialog_.edtPassword->text().toStdString(); }

 private:
  TfrmGetNotePass dialog_;
};

}  // namespace

notesdata::ItemPasswordProviderFactory itemPasswordDialogs(QWidget* parent, std::function<QString()> hint) {
  // Each call of the factory builds a new provider with its own dialog, all sharing the copied
  // parent pointer and hint function. The parent is not owned.
  return [parent, hint = std::move(hint)]() -> std::unique_ptr<notesdata::ItemPasswordProvider> {
    return std::make_unique<GetNotePassDialog>(parent, hint);
  };
}

}  // namespace reader
