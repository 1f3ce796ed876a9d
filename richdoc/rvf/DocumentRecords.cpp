// Records that make no item: document records (-9, by ExtraValue), the background (-7) and
// checkpoints (-2).
//
//   EXTRAVALUE  RECORD               LINES
//   1, 2, 4     text/para/list styles  style-sheet name (ignored), style collection
//   3, 6, 8     layout, list numbering, extra document: ignored
//   5           document properties  one decoded string per line
//   7           page parameters      "Name=value" per line
//   9           units                "0" pixels or "1" twips
//   10, 11, 12  style templates, their names, document objects: ignored
#include <charconv>
#include <string_view>

#include "richdoc/model/TRVStyle.h"
#include "richdoc/rvf/RVFDocumentReader.h"
#include "richdoc/rvf/RVFStrings.h"
#include "richdoc/rvf/StyleCollections.h"

namespace richdoc::rvf {

namespace {

// These constants are values of header_.ExtraValue within a -9 record. Values the switch below
// does not name fall to its default, and their lines are consumed unread.
constexpr int32_t kTextStylesRecord = 1;
constexpr int32_t kParaStylesRecord = 2;
constexpr int32_t kListStylesRecord = 4;
constexpr int32_t kDocPropertiesRecord = 5;
constexpr int32_t kPageParametersRecord = 7;
constexpr int32_t kUnitsRecord = 9;
// A style collection must start with this byte. readStyleSheetLine fails the record when the
// decoded data starts with anything else.
constexpr uint8_t kCollectionType = 14;

// Views the line's bytes as characters without copying, so the view is valid only while the line's
// buffer lives.
std::string_view asText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Accepts only text that from_chars consumes entirely. For example "12.5" gives 12.5, but
// "12.5mm", "" and " 12" give nullopt, so a malformed page length leaves its field unchanged.
std::optional<double> parseDecimal(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Uses the same whole-text rule for integers. A value past the int32 range, such as "3000000000",
// sets result_out_of_range and is rejected.
std::optional<int32_t> parseInteger(std::string_view text) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Replaces `table` by `loaded` after converting lengths to the style sheet's units.
template <typename Style>
void replaceTable(std::vector<Style>& table, std::vector<Style>& loaded, TRVStyleUnits streamUnits,
                  TRVStyleUnits sheetUnits, RVFReadContext& context) {
  // Lengths are converted only when the units read from the units record differ from the style
  // sheet's. The warning is raised once per table, not once per style.
  if (streamUnits != sheetUnits) {
    for (auto& style : loaded) style.convertUnits(streamUnits, sheetUnits);
    context.addWarning(TRVFWarning::rvfwConvUnits);
  }
  // This is a move-assignment, so `loaded` is left moved-from; each caller drops it right after.
  table = std::move(loaded);
}

}  // namespace

bool RVFDocumentReader::readDocumentRecordLine(std::span<const uint8_t> line, int32_t index) {
  if (index == 0 && header_.ReadType == kReadTypeBinary) lines_.setMode(ReadMode::kTextThenBinary);
  const auto& options = global_.settings.Options;
  // Every branch except the style sheets returns true, so ignored or unknown records never fail a
  // load.
  switch (header_.ExtraValue) {
    case kTextStylesRecord:
    case kParaStylesRecord:
    case kListStylesRecord:
      return readStyleSheetLine(line, index);
    case kDocPropertiesRecord:
      // Properties are appended, one per line, only when loading (not inserting) and only with the
      // option set. A second properties record adds to the list instead of replacing it.
      if (isLoad_ && options.has(TRVFOption::rvfoLoadDocProperties))
        global_.root.DocProperties.push_back(decodeString(line));
      return true;
    case kPageParametersRecord:
      if (isLoad_ && options.has(TRVFOption::rvfoLoadDocProperties)) readPageParameterLine(line);
      return true;
    case kUnitsRecord:
      if (index == 0) {
        if (asText(line) == "0")
          global_.Units = TRVStyleUnits::rvstuPixels;
        else if (asText(line) == "1")
          global_.Units = TRVStyleUnits::rvstuTwips;
      }
      return true;
    default:
      return true;
  }
}

bool RVFDocumentReader::readStyleSheetLine(std::span<const uint8_t> line, int32_t index) {
  if (index != 1) return true;  // line 0 names the writer's style sheet
  // Nested documents are written without styles; merging them into the sheet is not supported.
  if (!isLoad_) return true;
  const int32_t kind = header_.ExtraValue;
  // Only text styles use RVFTextStylesReadMode; paragraph and list styles both follow
  // RVFParaStylesReadMode.
  TRVFReaderStyleMode mode = kind == kTextStylesRecord ? global_.settings.RVFTextStylesReadMode
                                                       : global_.settings.RVFParaStylesReadMode;
  // Every mode other than rvf_sIgnore is handled the same way here: the whole table is replaced
  // below.
  if (mode == TRVFReaderStyleMode::rvf_sIgnore) return true;

  std::vector<uint8_t> decoded;
  std::span<const uint8_t> data;
  // Text records hold the collection as hex, and a line that does not decode completely fails the
  // record. A ReadType that is neither text nor binary leaves `data` empty, and the record passes
  // as succeeded.
  if (header_.ReadType == kReadTypeText) {
    bool complete = false;
    decoded = decodeHex(line, &complete);
    if (!complete) return false;
    data = decoded;
  } else if (header_.ReadType == kReadTypeBinary) {
    data = line;
  }
  // An empty collection line is accepted and leaves the tables untouched.
  if (data.empty()) return true;
  if (data[0] != kCollectionType) return false;

  TRVStyle& style = global_.style;
  StyleCollectionStatus status;
  if (kind == kTextStylesRecord) {
    std::vector<TFontInfo> loaded;
    status = readTextStyles(data, loaded);
    // An empty loaded table does not replace the current one, and neither does a failed read
    // (which returns false). global_.Units is whatever a units record set before this line, so a
    // units record that comes later does not convert tables already replaced.
    if (status.ok && !loaded.empty())
      replaceTable(style.TextStyles, loaded, global_.Units, style.Units, *this);
  } else if (kind == kParaStylesRecord) {
    std::vector<TParaInfo> loaded;
    status = readParaStyles(data, loaded);
    if (status.ok && !loaded.empty())
      replaceTable(style.ParaStyles, loaded, global_.Units, style.Units, *this);
  } else {
    std::vector<TRVListInfo> loaded;
    status = readListStyles(data, loaded, global_.settings.SystemAnsiCodePage);
    if (status.ok && !loaded.empty())
      replaceTable(style.ListStyles, loaded, global_.Units, style.Units, *this);
  }
  // This warning is raised even when the read failed.
  if (status.unknownProperties) addWarning(TRVFWarning::rvfwUnknownStyleProperties);
  return status.ok;
}

void RVFDocumentReader::readPageParameterLine(std::span<const uint8_t> line) {
  std::string_view text = asText(line);
  // Splits at the first '=', so the value may itself contain '='. A line with no '=' is dropped.
  size_t equals = text.find('=');
  if (equals == std::string_view::npos) return;
  std::string_view name = text.substr(0, equals);
  std::string_view value = text.substr(equals + 1);
  TRVDocParameters& p = global_.root.DocParameters;

  struct LengthField {
    std::string_view name;
    double TRVDocParameters::*field;
  };
  // The pointer-to-member table gives the eight lengths one parse path. For example,
  // "LeftMargin=20.5" sets p.LeftMargin to 20.5. A matched name returns even when its value does
  // not parse.
  static constexpr LengthField kLengths[] = {
      {"PageWidth", &TRVDocParameters::PageWidth},   {"PageHeight", &TRVDocParameters::PageHeight},
      {"LeftMargin", &TRVDocParameters::LeftMargin}, {"RightMargin", &TRVDocParameters::RightMargin},
      {"TopMargin", &TRVDocParameters::TopMargin},   {"BottomMargin", &TRVDocParameters::BottomMargin},
      {"HeaderY", &TRVDocParameters::HeaderY},       {"FooterY", &TRVDocParameters::FooterY}};
  for (const auto& length : kLengths) {
    if (name == length.name) {
      if (auto number = parseDecimal(value)) p.*length.field = *number;
      return;
    }
  }
  if (name == "Units") {
    // Units and Orientation are stored as ordinals. Text that is not an integer, or an ordinal
    // with no enum value, keeps the current setting.
    if (auto ordinal = parseInteger(value)) p.Units = enumFromOrdinal<TRVUnits>(*ordinal).value_or(p.Units);
  } else if (name == "Orientation") {
    if (auto ordinal = parseInteger(value))
      p.Orientation = enumFromOrdinal<TPrinterOrientation>(*ordinal).value_or(p.Orientation);
  } else if (name == "ZoomPercent") {
    // ZoomPercent and ZoomMode keep their values when the text is not a whole integer.
    p.ZoomPercent = parseInteger(value).value_or(p.ZoomPercent);
  } else if (name == "ZoomMode") {
    p.ZoomMode = parseInteger(value).value_or(p.ZoomMode);
  } else if (name == "MirrorMargins") {
    // Any value except the exact text "0" sets the flag, including an empty value after "=".
    p.MirrorMargins = value != "0";
  } else if (name == "FacingPages") {
    p.FacingPages = value != "0";
  } else if (name == "TitlePage") {
    p.TitlePage = value != "0";
  } else if (name == "Author") {
    // The string is decoded from the raw line bytes after '=', the same bytes `value` views.
    p.Author = decodeString(line.subspan(equals + 1));
  } else if (name == "Title") {
    p.Title = decodeString(line.subspan(equals + 1));
  } else if (name == "Comments") {
    p.Comments = decodeString(line.subspan(equals + 1));
  }
}

bool RVFDocumentReader::readBackgroundLine(std::span<const uint8_t> line, int32_t index) {
  if (index == 0) {
    // The graphic class name; the data follows as a bitmap file.
    if (header_.ReadType == kReadTypeBinary) lines_.setMode(ReadMode::kTextThenBinary);
    return true;
  }
  if (index != 1 || !isLoad_ || !global_.settings.Options.has(TRVFOption::rvfoLoadBack)) return true;
  TGraphic bitmap;
  bitmap.ClassName = "TBitmap";
  // Binary data is copied as it is. Hex text that decodes incompletely fails the record and keeps
  // the previous background.
  if (header_.ReadType == kReadTypeBinary) {
    bitmap.Data.assign(line.begin(), line.end());
  } else {
    bool complete = false;
    bitmap.Data = decodeHex(line, &complete);
    if (!complete) return false;
  }
  global_.root.Background.Bitmap = std::move(bitmap);
  return true;
}

void RVFDocumentReader::readCheckpointLine(std::span<const uint8_t> line) {
  // Only the first checkpoint before an item is kept. While one is pending, later checkpoint lines
  // are dropped until prepareInsertion hands it to the next item.
  if (pendingCheckpoint_) return;
  pendingCheckpoint_ = std::make_unique<TRVCPInfo>();
  pendingCheckpoint_->Name = decodeString(line);
  // Tag, event flag and persistence come from the record's header, not from the line.
  pendingCheckpoint_->Tag = header_.CheckPointTag;
  pendingCheckpoint_->RaiseEvent = header_.RaiseEvent;
  pendingCheckpoint_->Persistent = header_.PersistentCheckpoint;
}

}  // namespace richdoc::rvf
