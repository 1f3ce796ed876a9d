// Decoder of a table list item.
#include "dbengine/page/TABSTableListItem.h"

namespace dbengine {

TABSTableListItem TABSTableListItem::decode(ByteReader& reader) {
  reader.need(kSize);
  const auto name = reader.bytes(kNameFieldSize);
  TABSTableListItem item;
  // The length byte allows at most 255 characters, which always fit the field.
  item.TableName.assign(reinterpret_cast<const char*>(name.data()) + 1, name[0]);
  item.TableID = reader.i32();
  item.MetaDataFilePageNo = reader.i32();
  item.MostUpdatedFilePageNo = reader.i32();
  item.LocksFilePageNo = reader.i32();
  return item;
}

}  // namespace dbengine
