// TAttachItem: one row of the attachment list, taken from an Attach row and completed (icon,
// link target facts) when the row is first shown.
#pragma once

#include <QIcon>
#include <QString>
#include <cstdint>
#include <vector>

namespace notesdata {
struct TAttachRecord;
}

namespace reader {

struct TAttachItem {
  QString Name;
  QString Comment;
  int64_t Size = 0;       // for a link: the target file's size once resolved
  int64_t PackSize = 0;   // for a link: 0
  double CreateDate = 0;  // days since 1899-12-30, time as the fraction (local time)
  double ModDate = 0;
  QIcon Icon;      // the file type's icon (stands in for ImageIndex)
  QString Target;  // only for links
  bool IsLink = false;
  bool IsIni = false;  // icon and link facts resolved
  int32_t AID = -1;

  static TAttachItem fromRecord(const notesdata::TAttachRecord& record);
};

using AttachItems = std::vector<TAttachItem>;

}  // namespace reader
