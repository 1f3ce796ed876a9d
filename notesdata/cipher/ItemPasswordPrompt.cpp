// The item password prompt loop.
#include "notesdata/cipher/ItemPasswordPrompt.h"

namespace notesdata {

bool GetItemPassword(ItemPassword& remembered, HeadPasswordSource& head,
                     const ItemPasswordDialogFactory& makeDialog, const ContentSalt& salt) {
  if (!remembered.empty()) return true;
  auto dialog = makeDialog();
  while (true) {
    dialog->clearPassword();
    if (!dialog->execute()) return false;
    std::string typed = dialog->passwordUtf8();
    if (PassIsRight(head, typed, salt)) {
      remembered.set(typed);
      return true;
    }
  }
}

}  // namespace notesdata
