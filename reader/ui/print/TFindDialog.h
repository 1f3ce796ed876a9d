// TFindDialog (FindDialog1): the modeless find dialog over the shown document: the text, "Match
// whole word only", "Match case", the direction (Up / Down, Down at first), "Find Next" and
// "Cancel". Each Find Next (or F3 inside the dialog) emits find().
#pragma once

#include <QDialog>

#include "richdoc/viewops/DocumentSearch.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace reader {

class TFindDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TFindDialog(QWidget* parent = nullptr);

  QString FindText() const;
  void setFindText(const QString& text);
  // The view's search options for the dialog's choices: match case, downward, whole word.
  richdoc::TRVSearchOptions Options() const;

  QLineEdit* edtFind = nullptr;
  QCheckBox* cbWholeWord = nullptr;
  QCheckBox* cbMatchCase = nullptr;
  QRadioButton* rbUp = nullptr;
  QRadioButton* rbDown = nullptr;
  QPushButton* btnFindNext = nullptr;
  QPushButton* btnCancel = nullptr;

 signals:
  void find();
};

}  // namespace reader
