// Free-space-map page positions.
#include "dbengine/page/SystemPages.h"

#include <algorithm>

namespace dbengine {

SystemPages::SystemPages(uint16_t pageDataSize, uint16_t pageCountInExtent)
    // A zero extent size is damage; one page per extent keeps the arithmetic defined.
    : pfsPagesAddressed_(std::max<int64_t>(1, int64_t{pageDataSize} * 8)),
      eamPagesAddressed_(
          std::max<int64_t>(1, int64_t{pageDataSize} * 4 * std::max<uint16_t>(1, pageCountInExtent))) {}

bool SystemPages::isPfsPage(int64_t pageNo) const { return pageNo >= 0 && pageNo % pfsPagesAddressed_ == 0; }

// EAM page k belongs at k * EAMPage_PagesAddressed, which is always a PFS position, so it
// sits one page later.
bool SystemPages::isEamPage(int64_t pageNo) const {
  return pageNo >= 1 && (pageNo - 1) % pfsPagesAddressed_ == 0 && (pageNo - 1) % eamPagesAddressed_ == 0;
}

bool SystemPages::isSystemPage(int64_t pageNo) const {
  return pageNo >= 0 &&
         (pageNo % pfsPagesAddressed_ == 0 || pageNo % eamPagesAddressed_ == 0 || isEamPage(pageNo));
}

}  // namespace dbengine
