// Where the free-space map pages sit among the ordinary pages. PFS pages (one bit per page)
// and EAM pages (two bits per extent) are the "system pages": never enciphered.
#pragma once

#include <cstdint>

namespace dbengine {

class SystemPages {
 public:
  SystemPages(uint16_t pageDataSize, uint16_t pageCountInExtent);

  int64_t pfsPagesAddressed() const { return pfsPagesAddressed_; }
  int64_t eamPagesAddressed() const { return eamPagesAddressed_; }

  bool isPfsPage(int64_t pageNo) const;
  bool isEamPage(int64_t pageNo) const;
  bool isSystemPage(int64_t pageNo) const;

 private:
  int64_t pfsPagesAddressed_;  // PageDataSize * 8
  int64_t eamPagesAddressed_;  // PageDataSize * 4 extents * PageCountInExtent
};

}  // namespace dbengine
