// Block handling of the item storage.
#include "richdoc/model/ItemArena.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace richdoc {

namespace {
// The block header is padded so that what follows it has the strictest fundamental alignment.
constexpr size_t kHeader = (sizeof(void*) + sizeof(size_t) + alignof(std::max_align_t) - 1) /
                           alignof(std::max_align_t) * alignof(std::max_align_t);
}  // namespace

void* ItemArena::allocate(size_t size, size_t align) {
  size_t padding = (align - reinterpret_cast<uintptr_t>(next_) % align) % align;
  if (next_ == nullptr || padding > left_ || size > left_ - padding) {
    // A fresh block; an object larger than the usual block gets one of its own size.
    const size_t usable = std::max(nextBlockSize_, size);
    auto* raw = static_cast<std::byte*>(::operator new(kHeader + usable));
    auto* block = new (raw) Block{last_, usable};
    last_ = block;
    next_ = raw + kHeader;
    left_ = usable;
    nextBlockSize_ = std::min(nextBlockSize_ * 2, kMaxBlock);
    padding = 0;  // a block's start has the strictest alignment
  }
  std::byte* result = next_ + padding;
  next_ = result + size;
  left_ -= padding + size;
  return result;
}

void ItemArena::release() {
  while (last_ != nullptr) {
    Block* previous = last_->previous;
    last_->~Block();
    ::operator delete(static_cast<void*>(last_));
    last_ = previous;
  }
  next_ = nullptr;
  left_ = 0;
  nextBlockSize_ = kFirstBlock;
}

}  // namespace richdoc
