// Opens a built image down to the page cache for the page-layer tests.
#pragma once

#include <optional>

#include "dbengine/file/TABSDiskPageManager.h"
#include "dbengine/page/TABSPageManager.h"
#include "dbwriter/DatabaseBuilder.h"
#include "tests/dbengine/support/EngineTestSupport.h"

class PageFixture : public ::testing::Test {
 protected:
  void open(std::vector<uint8_t> image, std::optional<size_t> capacity = std::nullopt) {
    image_ = image;
    opener.addBytes("book", std::move(image));
    disk = std::make_unique<dbengine::TABSDiskPageManager>(enginetest::testHooks(opener));
    bool readOnly = true, repair = false, multi = false;
    disk->OpenDatabase("book", {}, readOnly, repair, true, multi);
    pages = std::make_unique<dbengine::TABSPageManager>(*disk, capacity);
  }

  // Byte offset of page `pageNo` plus `offset` inside the image last opened (database at 0).
  static size_t at(int32_t pageNo, size_t offset = 0) {
    return 380 + static_cast<size_t>(pageNo) * 4096 + offset;
  }

  dbengine::MemoryFileOpener opener;
  std::vector<uint8_t> image_;
  std::unique_ptr<dbengine::TABSDiskPageManager> disk;
  std::unique_ptr<dbengine::TABSPageManager> pages;
};
