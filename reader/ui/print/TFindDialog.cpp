// The find dialog's layout: text and options on the left, the buttons on the right.
#include "reader/ui/print/TFindDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace reader {

TFindDialog::TFindDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("FindDialog1");
  setWindowTitle(tr("Find"));
  // Modeless, so the document stays usable while the dialog is open and searches can be repeated
  // from it or with F3.
  setModal(false);

  auto* label = new QLabel(tr("Fi&nd what:"), this);
  edtFind = new QLineEdit(this);
  edtFind->setObjectName("edtFind");
  edtFind->setMinimumWidth(240);
  label->setBuddy(edtFind);
  cbWholeWord = new QCheckBox(tr("Match &whole word only"), this);
  cbWholeWord->setObjectName("cbWholeWord");
  cbMatchCase = new QCheckBox(tr("Match &case"), this);
  cbMatchCase->setObjectName("cbMatchCase");
  auto* direction = new QGroupBox(tr("Direction"), this);
  rbUp = new QRadioButton(tr("&Up"), direction);
  rbUp->setObjectName("rbUp");
  rbDown = new QRadioButton(tr("&Down"), direction);
  rbDown->setObjectName("rbDown");
  // Down is checked by default; Options adds rvsroDown only while it is checked, so searching up
  // means that option is absent.
  rbDown->setChecked(true);
  auto* directions = new QHBoxLayout(direction);
  directions->addWidget(rbUp);
  directions->addWidget(rbDown);

  btnFindNext = new QPushButton(tr("&Find Next"), this);
  btnFindNext->setObjectName("btnFindNext");
  btnFindNext->setDefault(true);
  // Find Next starts disabled and follows the textChanged connection below; setFindText triggers
  // textChanged too, so a preset text enables the button.
  btnFindNext->setEnabled(false);
  btnCancel = new QPushButton(tr("Cancel"), this);
  btnCancel->setObjectName("btnCancel");

  // Row 0 holds the label and the text field across columns 1 and 2, row 1 the check boxes across
  // columns 0 and 1 with the direction box in column 2, and the buttons span both rows in column
  // 3.
  auto* grid = new QGridLayout(this);
  grid->addWidget(label, 0, 0);
  grid->addWidget(edtFind, 0, 1, 1, 2);
  auto* options = new QVBoxLayout;
  options->addWidget(cbWholeWord);
  options->addWidget(cbMatchCase);
  options->addStretch();
  grid->addLayout(options, 1, 0, 1, 2);
  grid->addWidget(direction, 1, 2);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(btnFindNext);
  buttons->addWidget(btnCancel);
  buttons->addStretch();
  grid->addLayout(buttons, 0, 3, 2, 1);

  connect(edtFind, &QLineEdit::textChanged, this,
          [this](const QString& text) { btnFindNext->setEnabled(!text.isEmpty()); });
  connect(btnFindNext, &QPushButton::clicked, this, [this] {
    // find is emitted only while the text is not empty, whichever way the button gets clicked.
    if (!FindText().isEmpty()) emit find();
  });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // F3 inside the dialog clicks Find Next, so it obeys the same enabled state and empty-text check
  // as the button; a click on the disabled button does nothing.
  auto* again = new QShortcut(QKeySequence(Qt::Key_F3), this);
  connect(again, &QShortcut::activated, btnFindNext, &QPushButton::click);
}

QString TFindDialog::FindText() const { return edtFind->text(); }

void TFindDialog::setFindText(const QString& text) { edtFind->setText(text); }

// Match case, down and whole word each map to one search option; an unchecked box leaves its
// option out of the set.
richdoc::TRVSearchOptions TFindDialog::Options() const {
  richdoc::TRVSearchOptions options;
  if (cbMatchCase->isChecked()) options.add(richdoc::TRVSearchOption::rvsroMatchCase);
  if (rbDown->isChecked()) options.add(richdoc::TRVSearchOption::rvsroDown);
  if (cbWholeWord->isChecked()) options.add(richdoc::TRVSearchOption::rvsroWholeWord);
  return options;
}

}  // namespace reader
