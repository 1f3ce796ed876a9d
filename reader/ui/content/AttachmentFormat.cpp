// Attachment list texts and sorting.
#include "reader/ui/content/AttachmentFormat.h"

#include <algorithm>
#include <cmath>

#include "notesdata/records/AttachRecord.h"

namespace reader {
namespace {

// This is day number 0 of the stored date values: whole days count from it, and the fraction is
// the time of day.
const QDate kDayZero(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

// Text columns sort ascending on their first click, while sizes and dates sort descending.
bool firstDirectionAscending(AttachColumn column) {
  return column == AttachColumn::Name || column == AttachColumn::Comment || column == AttachColumn::Target;
}

}  // namespace

TAttachItem TAttachItem::fromRecord(const notesdata::TAttachRecord& record) {
  TAttachItem item;
  item.AID = record.AID;
  item.Name = QString::fromStdU16String(record.Name);
  item.Comment = QString::fromStdU16String(record.Cmt);
  item.Size = record.S;
  item.PackSize = record.PS;
  item.CreateDate = record.CDate;
  item.ModDate = record.MDate;
  item.IsLink = record.isLink();
  // Non-links keep an empty Target, so sorting by Target groups them together.
  if (item.IsLink) item.Target = QString::fromStdU16String(record.T);
  return item;
}

QDateTime DaysToDateTime(double days) {
  // Non-finite values, or values beyond 3e6 days either way, become day zero at midnight.
  if (!std::isfinite(days) || std::abs(days) > 3e6) days = 0;  // far outside any calendar we show
  // Floor keeps the fraction positive for negative days: 1.5 gives day zero plus one day at 12:00,
  // and -0.25 gives the day before at 18:00.
  const double whole = std::floor(days);
  const auto ms = static_cast<qint64>(std::llround((days - whole) * kMsPerDay));
  return QDateTime(kDayZero.addDays(static_cast<qint64>(whole)), QTime(0, 0)).addMSecs(ms);
}

double DateTimeToDays(const QDateTime& time) {
  if (!time.isValid()) return 0;
  // Days are counted in local time, as the inverse of DaysToDateTime; an invalid time gives 0.
  const QDateTime local = time.toLocalTime();
  return static_cast<double>(kDayZero.daysTo(local.date())) + local.time().msecsSinceStartOfDay() / kMsPerDay;
}

QString AttachSizeText(int64_t bytes, const QLocale& locale) {
  // The size always rounds up by adding one: 0 bytes give "1 KB" and 2048 give "3 KB"; the locale
  // copy forces group separators on.
  const qlonglong kb = bytes / 1024 + 1;
  QLocale grouped = locale;
  grouped.setNumberOptions(grouped.numberOptions() & ~QLocale::OmitGroupSeparator);
  return grouped.toString(kb) + QStringLiteral(" KB");
}

QString AttachDateText(double days, const QLocale& locale) {
  const QDateTime time = DaysToDateTime(days);
  QString text = locale.toString(time.date(), QLocale::ShortFormat);
  // A time of exactly midnight is left out, so whole days show only the date.
  if (time.time() != QTime(0, 0))
    text += QLatin1Char(' ') + locale.toString(time.time(), QLocale::LongFormat);
  return text;
}

QString GetAttachStatusText(const AttachItems& items, const std::vector<bool>& selected,
                            const QString& pattern) {
  if (items.empty()) return {};
  int64_t selectedBytes = 0;
  int64_t allBytes = 0;
  int selectedRows = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    allBytes += items[i].PackSize;
    // A selected vector shorter than items leaves the remaining rows unselected; both totals use
    // packed sizes.
    if (i < selected.size() && selected[i]) {
      selectedBytes += items[i].PackSize;
      ++selectedRows;
    }
  }
  // The pattern's placeholders are filled in turn with selected KB, total KB (each truncated),
  // selected rows and all rows; no items give an empty text.
  return pattern.arg(selectedBytes / 1024).arg(allBytes / 1024).arg(selectedRows).arg(items.size());
}

void SortAttachItems(AttachItems& items, AttachColumn column, bool ascending) {
  // The compare returns -1, 0 or 1; names, comments and targets ignore case.
  auto key = [column](const TAttachItem& a, const TAttachItem& b) -> int {
    switch (column) {
      case AttachColumn::Name:
        return QString::compare(a.Name, b.Name, Qt::CaseInsensitive);
      case AttachColumn::Comment:
        return QString::compare(a.Comment, b.Comment, Qt::CaseInsensitive);
      case AttachColumn::Target:
        return QString::compare(a.Target, b.Target, Qt::CaseInsensitive);
      case AttachColumn::Size:
        return a.Size < b.Size ? -1 : a.Size > b.Size;
      case AttachColumn::PackedSize:
        return a.PackSize < b.PackSize ? -1 : a.PackSize > b.PackSize;
      case AttachColumn::ModDate:
        return a.ModDate < b.ModDate ? -1 : a.ModDate > b.ModDate;
      case AttachColumn::CreateDate:
        return a.CreateDate < b.CreateDate ? -1 : a.CreateDate > b.CreateDate;
    }
    return 0;
  };
  // The sort is stable, so rows with equal keys keep the order of the previous sort; descending
  // flips the test, not the comparison.
  std::stable_sort(items.begin(), items.end(), [&](const TAttachItem& a, const TAttachItem& b) {
    const int order = key(a, b);
    return ascending ? order < 0 : order > 0;
  });
}

AttachSortTags::AttachSortTags() {
  // Each column's tag holds its number plus one in the low byte and starts without the marker.
  for (int i = 0; i < kAttachColumnCount; ++i) tags_[static_cast<size_t>(i)] = i + 1;
}

void AttachSortTags::click(AttachColumn column, AttachItems& items) {
  int& tag = tags_[static_cast<size_t>(column)];
  // Each column keeps its own state: Name sorts ascending, then descending, then ascending again,
  // while Size starts descending; clicking another column does not reset it.
  const bool marked = (tag & kMarker) != 0;
  const bool first = firstDirectionAscending(column);
  // Unmarked: the column's first direction; marked: the other one.
  SortAttachItems(items, column, marked ? !first : first);
  // The marker is toggled and the low byte is kept.
  tag = marked ? (tag & 0xFF) : kMarker + (tag & 0xFF);
}

}  // namespace reader
