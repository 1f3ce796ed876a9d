// Which reader handles which item kind.
#include "richdoc/model/ItemEnums.h"
#include "richdoc/rvf/ControlRecordReader.h"
#include "richdoc/rvf/PictureRecordReader.h"
#include "richdoc/rvf/RVFKindReader.h"
#include "richdoc/rvf/SimpleKindReaders.h"
#include "richdoc/rvf/TableRecordReader.h"

namespace richdoc::rvf {

// Maps each item kind code to a shared reader returned by reference from its accessor. Several
// kinds share one reader: bullets and hotspots, the three label kinds, the four note kinds, and
// both picture kinds. Any other code gives nullptr, and parseHeader then drops the item and leaves
// the rest of its record unread.
const RVFKindReader* kindReaderFor(int32_t kindCode) {
  switch (kindCode) {
    case kind::kBreak:
      return &breakKindReader();
    case kind::kBullet:
    case kind::kHotspot:
      return &bulletKindReader();
    case kind::kTab:
      return &tabKindReader();
    case kind::kListMarker:
      return &markerKindReader();
    case kind::kLabel:
    case kind::kPageNumber:
    case kind::kPageCount:
      return &labelKindReader();
    case kind::kSequence:
      return &sequenceKindReader();
    case kind::kFootnote:
    case kind::kEndnote:
    case kind::kSidenote:
    case kind::kTextBox:
      return &noteKindReader();
    case kind::kNoteReference:
      return &noteReferenceKindReader();
    case kind::kPicture:
    case kind::kHotPicture:
      return &pictureRecordReader();
    case kind::kControl:
      return &controlRecordReader();
    case kind::kTable:
      return &tableRecordReader();
    default:
      return nullptr;
  }
}

}  // namespace richdoc::rvf
