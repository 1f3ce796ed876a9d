// ItemPassword: the item password remembered for the rest of the run, as UTF-8 bytes. The
// application holds one; it starts empty and is wiped when cleared or destroyed.
#pragma once

#include <string>
#include <string_view>

namespace notesdata {

class ItemPassword {
 public:
  ItemPassword() = default;
  ~ItemPassword() { clear(); }
  ItemPassword(const ItemPassword&) = delete;
  ItemPassword& operator=(const ItemPassword&) = delete;

  bool empty() const { return value_.empty(); }
  std::string_view bytes() const { return value_; }

  void set(std::string_view utf8);
  // Overwrites the bytes before releasing them, so the password does not linger in freed memory.
  void clear() noexcept;

 private:
  std::string value_;
};

}  // namespace notesdata
