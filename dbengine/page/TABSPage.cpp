// Header access of a cached page.
#include "dbengine/page/TABSPage.h"

#include <cstring>

namespace dbengine {

// Decodes every header field; PageType and NextPageNo below read a single field instead.
TABSDiskPageHeader TABSPage::Header() const {
  return TABSDiskPageHeader::decode(buffer_, ErrorCode::kPageReadFailed);
}

uint16_t TABSPage::PageType() const {
  uint16_t type;
  // memcpy reads the field at its fixed offset in host byte order without assuming alignment,
  // offset 10 for NextPageNo not being four-aligned.
  std::memcpy(&type, buffer_.data() + TABSDiskPageHeader::kPageTypeOffset, sizeof type);
  return type;
}

int32_t TABSPage::NextPageNo() const {
  int32_t next;
  std::memcpy(&next, buffer_.data() + TABSDiskPageHeader::kNextPageNoOffset, sizeof next);
  return next;
}

}  // namespace dbengine
