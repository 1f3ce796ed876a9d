// The kind-code to class table of documents.
#include "richdoc/model/ItemFactory.h"

#include "richdoc/model/TCustomRVNoteItemInfo.h"
#include "richdoc/model/TRVBreakItemInfo.h"
#include "richdoc/model/TRVBulletItemInfo.h"
#include "richdoc/model/TRVControlItemInfo.h"
#include "richdoc/model/TRVGraphicItemInfo.h"
#include "richdoc/model/TRVLabelItemInfo.h"
#include "richdoc/model/TRVMarkerItemInfo.h"
#include "richdoc/model/TRVTableItemInfo.h"

namespace richdoc {

std::unique_ptr<TCustomRVItemInfo> createItemForKind(int32_t styleNo, TRVStyle* style) {
  // Every non-negative number, kDefaultTextStyleNo included, makes a text item carrying that
  // number; whether it names an existing text style is not checked here.
  if (styleNo >= 0) return std::make_unique<TRVTextItemInfo>(styleNo);
  switch (styleNo) {
    case kind::kBreak:
      return std::make_unique<TRVBreakItemInfo>();
    case kind::kPicture:
      return std::make_unique<TRVGraphicItemInfo>();
    case kind::kHotPicture:
      return std::make_unique<TRVHotGraphicItemInfo>();
    case kind::kBullet:
      return std::make_unique<TRVBulletItemInfo>();
    case kind::kHotspot:
      return std::make_unique<TRVHotspotItemInfo>();
    case kind::kControl:
      return std::make_unique<TRVControlItemInfo>();
    case kind::kListMarker:
      return std::make_unique<TRVMarkerItemInfo>();
    case kind::kTab:
      return std::make_unique<TRVTabItemInfo>();
    case kind::kTable:
      // Only the table, footnote, endnote, sidenote and text box constructors receive `style`;
      // every other kind is built without it.
      return std::make_unique<TRVTableItemInfo>(style);
    case kind::kLabel:
      return std::make_unique<TRVLabelItemInfo>();
    case kind::kSequence:
      return std::make_unique<TRVSeqItemInfo>();
    case kind::kFootnote:
      return std::make_unique<TRVFootnoteItemInfo>(style);
    case kind::kEndnote:
      return std::make_unique<TRVEndnoteItemInfo>(style);
    case kind::kNoteReference:
      return std::make_unique<TRVNoteReferenceItemInfo>();
    case kind::kSidenote:
      return std::make_unique<TRVSidenoteItemInfo>(style);
    case kind::kTextBox:
      return std::make_unique<TRVTextBoxItemInfo>(style);
    case kind::kPageNumber:
      return std::make_unique<TRVPageNumberItemInfo>();
    case kind::kPageCount:
      return std::make_unique<TRVPageCountItemInfo>();
    // Checkpoint, background, version and document records land here, as do unknown codes; callers
    // must handle the nullptr.
    default:
      return nullptr;
  }
}

}  // namespace richdoc
