// Remembered item password.
#include "notesdata/cipher/ItemPassword.h"

namespace notesdata {

void ItemPassword::set(std::string_view utf8) {
  clear();
  value_.assign(utf8);
}

void ItemPassword::clear() noexcept {
  // A volatile walk is not optimised away although the string is released right after.
  volatile char* p = value_.data();
  for (size_t i = 0; i < value_.size(); ++i) p[i] = 0;
  value_.clear();
}

}  // namespace notesdata
