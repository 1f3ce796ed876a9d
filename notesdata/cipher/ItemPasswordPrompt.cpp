// The item password prompt loop.
#include "notesdata/cipher/ItemPasswordPrompt.h"

namespace notesdata {

// A remembered password is used as it stands, and one provider serves every retry until the user
// types the right password or cancels.
bool GetItemPassword(ItemPassword& remembered, HeadPasswordSource& head,
                     const ItemPasswordProviderFactory& makeProvider, const ContentSalt& salt) {
  if (!remembered.empty()) return true;
  auto provider = makeProvider();
  while (true) {
    // The entry is emptied each round, so a rejected password is never shown again.
    provider->clearPassword();
    // Cancel returns before anything is checked, so `remembered` is not touched.
    if (!provider->execute()) return false;
    std::string typed = provider->passwordUtf8();
    if (PassIsRight(head, typed, salt)) {
      remembered.set(typed);
      return true;
    }
  }
}

}  // namespace notesdata
