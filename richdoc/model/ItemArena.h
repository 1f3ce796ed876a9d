// Storage a document builds its items in: blocks that grow from small to kMaxBlock, handed out
// front to back and freed all at once. A document with one item costs one small block; one with
// many pays a heap allocation per block rather than per item.
#pragma once

#include <cstddef>

namespace richdoc {

class ItemArena {
 public:
  ItemArena() = default;
  ~ItemArena() { release(); }
  ItemArena(const ItemArena&) = delete;
  ItemArena& operator=(const ItemArena&) = delete;

  // `size` bytes aligned to `align` (a power of two, at most alignof(std::max_align_t)). The
  // memory stays valid until release() or the arena's end; objects built in it must be
  // destroyed by their owner before that.
  void* allocate(size_t size, size_t align);

  // Frees every block. Nothing built in them may still be alive.
  void release();

  static constexpr size_t kFirstBlock = 256;
  static constexpr size_t kMaxBlock = 64 * 1024;

 private:
  struct Block {
    Block* previous;
    size_t size;  // usable bytes after the header
  };

  Block* last_ = nullptr;
  std::byte* next_ = nullptr;
  size_t left_ = 0;
  size_t nextBlockSize_ = kFirstBlock;
};

}  // namespace richdoc
