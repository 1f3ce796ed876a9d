// GetItemPassword: makes sure ItemPassword holds the book's item password, asking the user
// when it is empty. Asking is an interface the window layer implements, so the loop of asking
// and checking lives here and is tested without widgets.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "notesdata/cipher/ContentSalt.h"
#include "notesdata/cipher/ItemPassword.h"
#include "notesdata/cipher/ItemPasswordCheck.h"

namespace notesdata {

// Where the item password comes from: the window implements it with its password dialog
// (captions, hint button and all); tests script it. One provider serves one GetItemPassword
// call, which may ask it several times.
class ItemPasswordProvider {
 public:
  virtual ~ItemPasswordProvider() = default;
  // Empties the entry before the next ask.
  virtual void clearPassword() = 0;
  // Asks modally; true when the user confirmed (OK), false for Cancel.
  virtual bool execute() = 0;
  // What the user typed, as UTF-8.
  virtual std::string passwordUtf8() const = 0;
};

using ItemPasswordProviderFactory = std::function<std::unique_ptr<ItemPasswordProvider>()>;

// True when `remembered` holds the right password afterwards (or held one already: then
// nothing is asked and nothing is checked). A wrong password asks again, emptied,
// without a message and without a limit; Cancel gives false and leaves `remembered` as it was.
// The empty password of a book without item password is accepted but remembers nothing, so
// the next call asks again. Engine errors of the check propagate.
bool GetItemPassword(ItemPassword& remembered, HeadPasswordSource& head,
                     const ItemPasswordProviderFactory& makeProvider,
                     const ContentSalt& salt = ContentSalt::Default());

}  // namespace notesdata
