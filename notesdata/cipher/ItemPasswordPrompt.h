// GetItemPassword: makes sure ItemPassword holds the book's item password, asking the user
// when it is empty. The dialog is an interface the window layer implements, so the loop of
// asking and checking lives here and is tested without widgets.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "notesdata/cipher/ContentSalt.h"
#include "notesdata/cipher/ItemPassword.h"
#include "notesdata/cipher/ItemPasswordCheck.h"

namespace notesdata {

// Texts of the item password dialog.
inline constexpr char kItemPasswordCaption[] = "Item Password Required";
inline constexpr char kItemPasswordPrompt[] = "Enter item password:";
inline constexpr char kItemPasswordHintButton[] = "Hint";
inline constexpr char kItemPasswordHintPrefix[] = "Password Hint: ";
inline constexpr char kItemPasswordHintCaption[] = "Quillvault";

// One modal password dialog. Its Hint button shows kItemPasswordHintPrefix + GetItemPassHint()
// in a message box titled kItemPasswordHintCaption, then selects the edit's text and focuses it.
class ItemPasswordDialog {
 public:
  virtual ~ItemPasswordDialog() = default;
  virtual void clearPassword() = 0;
  // Shows the dialog modally with the focus in the edit; true when closed with OK.
  virtual bool execute() = 0;
  // The edit's text as UTF-8.
  virtual std::string passwordUtf8() const = 0;
};

using ItemPasswordDialogFactory = std::function<std::unique_ptr<ItemPasswordDialog>()>;

// True when `remembered` holds the right password afterwards (or held one already: then
// nothing is asked and nothing is checked). A wrong password shows the dialog again, emptied,
// without a message and without a limit; Cancel gives false and leaves `remembered` as it was.
// The empty password of a book without item password is accepted but remembers nothing, so
// the next call asks again. Engine errors of the check propagate.
bool GetItemPassword(ItemPassword& remembered, HeadPasswordSource& head,
                     const ItemPasswordDialogFactory& makeDialog,
                     const ContentSalt& salt = ContentSalt::Default());

}  // namespace notesdata
