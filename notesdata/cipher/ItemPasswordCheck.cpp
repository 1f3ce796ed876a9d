// Item password check and hint.
#include "notesdata/cipher/ItemPasswordCheck.h"

#include <algorithm>

#include "notesdata/cipher/ContentCipher.h"

namespace notesdata {

bool PassIsRight(HeadPasswordSource& head, std::string_view password, const ContentSalt& salt) {
  auto stored = head.notePass();
  if (!stored) return password.empty();
  auto digest = PasswordDigest(password, salt);
  // The stored bytes are compared with the start of the 16-byte digest; for example, 8 stored
  // bytes are checked against digest bytes 0 to 7.
  if (stored->size() > digest.size()) return false;
  return std::equal(stored->begin(), stored->end(), digest.begin());
}

std::u16string GetItemPassHint(HeadPasswordSource& head) {
  // A missing row or a NULL hint both give an empty string.
  return head.notePassHint().value_or(std::u16string());
}

}  // namespace notesdata
