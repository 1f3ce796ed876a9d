// Items built in a document's own storage: the storage hands out aligned, separate memory of any
// size, and every item (heap or storage) is destroyed exactly once, on delete, Clear or the
// document's end.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "richdoc/model/ItemArena.h"
#include "richdoc/model/TCustomRVData.h"

namespace richdoc {
namespace {

TEST(ItemArenaTest, HandsOutAlignedSeparateMemoryAcrossBlocks) {
  struct Request {
    size_t size;
    size_t align;
  };
  const std::vector<Request> requests = {
      {1, 1}, {24, 8}, {3, 2}, {160, 16}, {7, 4}, {ItemArena::kMaxBlock + 1, 8}, {40, 8}, {1000, 16}};
  ItemArena arena;
  std::vector<std::pair<uint8_t*, size_t>> given;
  for (int round = 0; round < 200; ++round) {
    for (const Request& request : requests) {
      auto* memory = static_cast<uint8_t*>(arena.allocate(request.size, request.align));
      ASSERT_EQ(reinterpret_cast<uintptr_t>(memory) % request.align, 0u) << request.size;
      std::memset(memory, static_cast<int>(given.size() & 0xFF), request.size);
      given.emplace_back(memory, request.size);
    }
  }
  // Nothing handed out was overwritten by a later allocation.
  for (size_t i = 0; i < given.size(); ++i) {
    const auto [memory, size] = given[i];
    for (size_t k = 0; k < size; ++k) ASSERT_EQ(memory[k], static_cast<uint8_t>(i & 0xFF)) << i;
  }
  arena.release();
  EXPECT_NE(arena.allocate(8, 8), nullptr);  // usable again after a release
}

// Counts its destructions, so a missing or repeated one shows.
class CountedItem : public TRVTextItemInfo {
 public:
  explicit CountedItem(int& destroyed) : destroyed_(destroyed) {}
  ~CountedItem() override { ++destroyed_; }

 private:
  int& destroyed_;
};

TEST(ItemStorageTest, EveryItemIsDestroyedOnceWhereverItLived) {
  int destroyed = 0;
  {
    TCustomRVData doc(nullptr);
    for (int i = 0; i < 100; ++i) {
      if (i % 3 == 0) {
        doc.insertItem(doc.ItemCount() / 2, std::make_unique<CountedItem>(destroyed));
      } else {
        auto item = doc.makeItem<CountedItem>(destroyed);
        item->ItemText = u"text long enough to live on the heap of its own";
        item->Checkpoint = std::make_unique<TRVCPInfo>();
        doc.insertItem(doc.ItemCount() / 2, std::move(item));
      }
    }
    // An item made but never inserted goes away with its handle.
    { auto dropped = doc.makeItem<CountedItem>(destroyed); }
    EXPECT_EQ(destroyed, 1);
    doc.deleteItem(0);
    doc.deleteItem(doc.ItemCount() - 1);
    EXPECT_EQ(destroyed, 3);
    doc.Clear();
    EXPECT_EQ(destroyed, 101);
    // The document builds items again after Clear; these go with the document.
    for (int i = 0; i < 10; ++i) doc.insertItem(doc.ItemCount(), doc.makeItem<CountedItem>(destroyed));
    EXPECT_EQ(doc.ItemCount(), 10u);
  }
  EXPECT_EQ(destroyed, 111);
}

}  // namespace
}  // namespace richdoc
