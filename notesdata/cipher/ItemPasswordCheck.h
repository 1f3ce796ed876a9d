// Checking a typed item password against the book, and the password hint. Both read HeadTable
// through a small source interface that the data module implements with its private queries,
// so they can be tested without a database.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "notesdata/cipher/ContentSalt.h"

namespace notesdata {

class HeadPasswordSource {
 public:
  virtual ~HeadPasswordSource() = default;
  // HeadTable.NotePass of the first row; nullopt when NULL or when there is no row.
  // Engine errors propagate.
  virtual std::optional<std::vector<uint8_t>> notePass() = 0;
  // HeadTable.NotePassHint of the first row; nullopt when NULL or when there is no row.
  virtual std::optional<std::u16string> notePassHint() = 0;
};

// A book without a stored digest accepts exactly the empty password. Otherwise the stored
// bytes must equal the digest of `password` over their length; a stored value longer than a
// digest can match nothing.
bool PassIsRight(HeadPasswordSource& head, std::string_view password,
                 const ContentSalt& salt = ContentSalt::Default());

// The hint text, empty when there is none.
std::u16string GetItemPassHint(HeadPasswordSource& head);

}  // namespace notesdata
