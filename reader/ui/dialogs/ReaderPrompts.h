// ReaderPrompts: the questions the data module asks while opening a book, as dialogs: the
// file access password (asked again after each wrong one until right or cancelled) and the
// repair question.
#pragma once

#include <functional>

#include "notesdata/dm/Tdm.h"

class QWidget;

namespace reader {

class ReaderPrompts : public notesdata::TdmPrompts {
 public:
  explicit ReaderPrompts(QWidget* parent) : parent_(parent) {}
  void setParentWidget(QWidget* parent) { parent_ = parent; }

  // Replaceable for tests: the password dialog (true with the password on OK).
  std::function<bool(std::string& password)> filePasswordDialog;

  bool askFilePassword(std::string& password) override;
  // The question; on OK the user learns that this reader never changes a book (a damaged
  // book is read as far as it can be).
  bool askRepair() override;

 private:
  QWidget* parent_;
};

}  // namespace reader
