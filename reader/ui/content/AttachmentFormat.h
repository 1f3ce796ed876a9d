// The texts and the order of the attachment list: size texts, dates, the status-bar summary and
// sorting by column with its direction markers. Pure functions over TAttachItem; the locale is
// a parameter so that tests can pin it.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <array>
#include <vector>

#include "reader/ui/content/TAttachItem.h"

namespace reader {

// Columns in order; a column's sort key is its index + 1.
enum class AttachColumn { Name, Comment, Size, PackedSize, ModDate, CreateDate, Target };
inline constexpr int kAttachColumnCount = 7;

// (Trunc(bytes / 1024) + 1) with thousands separators, then " KB": 0 -> "1 KB", 1024 -> "2 KB".
QString AttachSizeText(int64_t bytes, const QLocale& locale = QLocale());
// Short date and long time; the time is left out when it is midnight exactly.
QString AttachDateText(double days, const QLocale& locale = QLocale());
// "%d KB / %d KB in %d / %d" (selected packed KB, all packed KB, selected rows, rows); empty
// without rows. `pattern` is the language table's text when there is one.
QString GetAttachStatusText(const AttachItems& items, const std::vector<bool>& selected,
                            const QString& pattern = QStringLiteral("%1 KB / %2 KB in %3 / %4"));

// Days since 1899-12-30 <-> local date-time.
QDateTime DaysToDateTime(double days);
double DateTimeToDays(const QDateTime& time);

// The sort state of the list: per column the key and the marker 256 when the column was last
// sorted in its first direction (ascending for texts, descending for sizes and dates).
class AttachSortTags {
 public:
  static constexpr int kMarker = 256;
  AttachSortTags();
  // A click on `column`: sorts `items` in place and flips the column's marker.
  void click(AttachColumn column, AttachItems& items);
  int tag(AttachColumn column) const { return tags_[static_cast<size_t>(column)]; }

 private:
  std::array<int, kAttachColumnCount> tags_;
};

void SortAttachItems(AttachItems& items, AttachColumn column, bool ascending);

}  // namespace reader
