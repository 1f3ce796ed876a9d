// Record writing of RVF; the layouts mirror the reader's (richdoc/rvf).
#include "rvfwriter/RvfWriter.h"

#include <cstdio>

#include "base/text/Utf16.h"
#include "richdoc/model/TCustomRVNoteItemInfo.h"
#include "richdoc/model/TRVBreakItemInfo.h"
#include "richdoc/model/TRVControlItemInfo.h"
#include "richdoc/model/TRVGraphicItemInfo.h"
#include "richdoc/model/TRVLabelItemInfo.h"
#include "richdoc/model/TRVMarkerItemInfo.h"
#include "richdoc/model/TRVTableItemInfo.h"
#include "rvfwriter/ObjectRecordWriter.h"
#include "rvfwriter/StyleSheetWriter.h"
#include "rvfwriter/TableStreamWriter.h"

namespace rvfwriter {

using namespace richdoc;

namespace {

// Masks built from the enum's bit positions in the item options.
constexpr uint32_t kUnicodeBit = 1u << static_cast<unsigned>(TRVItemOption::rvioUnicode);
constexpr uint32_t kSameAsPrevBit = 1u << static_cast<unsigned>(TRVItemOption::rvioSameAsPrev);

// An empty tag becomes the bare field 0; any other tag is quoted and escaped.
std::string tagField(std::string_view tag) { return tag.empty() ? "0" : RvfWriter::quoted(tag); }

std::string number(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6g", value);
  return buffer;
}

// ParaNo and options of an item's header: continuing items write -1.
std::pair<int32_t, uint32_t> placement(const TCustomRVItemInfo& item) {
  // An item that continues the previous paragraph (rvioSameAsPrev) writes paraNo -1 and clears
  // that bit from its options. The continuation is then carried only by the -1.
  uint32_t options = item.ItemOptions.bits();
  if (item.ItemOptions.has(TRVItemOption::rvioSameAsPrev)) return {-1, options & ~kSameAsPrevBit};
  return {item.ParaNo, options};
}

}  // namespace

// Replaces CR with 0x01 and LF with 0x02, so multi-line values fit on one CRLF-terminated line.
std::string RvfWriter::escaped(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\r')
      c = '\x01';
    else if (c == '\n')
      c = '\x02';
  }
  return out;
}

// Escapes first and then doubles each quote, so say "hi" becomes "say ""hi""".
std::string RvfWriter::quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : escaped(text)) {
    out.push_back(c);
    if (c == '"') out.push_back('"');
  }
  out.push_back('"');
  return out;
}

// Appends the text and CRLF without escaping it; callers escape values that may hold line breaks.
void RvfWriter::line(std::string_view text) {
  out_.insert(out_.end(), text.begin(), text.end());
  out_.push_back('\r');
  out_.push_back('\n');
}

// The " 1" suffix is present only when utf8Strings is set, and it marks strings as UTF-8.
void RvfWriter::version(int32_t version, int32_t subVersion, bool utf8Strings) {
  line("-8 " + std::to_string(version) + " " + std::to_string(subVersion) + (utf8Strings ? " 1" : ""));
}

// A -9 record with one data line: "1" for twips, "0" for any other unit.
void RvfWriter::units(TRVStyleUnits units) {
  line("-9 1 0 0 0 0 9");
  line(units == TRVStyleUnits::rvstuTwips ? "1" : "0");
}

void RvfWriter::background(TBackgroundStyle style, TColor color) {
  line("-7 0 0 0 0 0 " + std::to_string(static_cast<int>(style)) + " " +
       std::to_string(static_cast<int32_t>(color)));
}

// The last header field tells the style kinds apart (1 text, 2 paragraph, 4 list), and the read
// type is 2 for binary or 0 for hex. After the "Styles" line comes either a 4-byte little-endian
// length and the raw bytes with no CRLF, or one hexadecimal line.
void RvfWriter::styleRecord(int32_t extraValue, std::span<const uint8_t> collection, bool binary) {
  line("-9 2 0 0 " + std::string(binary ? "2" : "0") + " 0 " + std::to_string(extraValue));
  line("Styles");
  if (binary) {
    uint32_t size = static_cast<uint32_t>(collection.size());
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(size >> (8 * i)));
    raw(collection);
  } else {
    line(toHex(collection));
  }
}

void RvfWriter::textStyles(const std::vector<TFontInfo>& styles, bool binary) {
  styleRecord(1, writeTextStyleCollection(styles), binary);
}

void RvfWriter::paraStyles(const std::vector<TParaInfo>& styles, bool binary) {
  styleRecord(2, writeParaStyleCollection(styles), binary);
}

void RvfWriter::listStyles(const std::vector<TRVListInfo>& styles, bool binary) {
  styleRecord(4, writeListStyleCollection(styles), binary);
}

// A -9 record of kind 5 whose count is the number of property lines, each of them escaped.
void RvfWriter::docProperties(const std::vector<std::string>& properties) {
  line("-9 " + std::to_string(properties.size()) + " 0 0 0 0 5");
  for (const auto& property : properties) line(escaped(property));
}

void RvfWriter::pageParameters(const TRVDocParameters& p) {
  // The header count is taken from lines.size(), currently 18, so adding or removing a line keeps
  // the header right.
  std::vector<std::string> lines = {"Units=" + std::to_string(static_cast<int>(p.Units)),
                                    "Orientation=" + std::to_string(static_cast<int>(p.Orientation)),
                                    "ZoomPercent=" + std::to_string(p.ZoomPercent),
                                    "ZoomMode=" + std::to_string(p.ZoomMode),
                                    "PageWidth=" + number(p.PageWidth),
                                    "PageHeight=" + number(p.PageHeight),
                                    "LeftMargin=" + number(p.LeftMargin),
                                    "RightMargin=" + number(p.RightMargin),
                                    "TopMargin=" + number(p.TopMargin),
                                    "BottomMargin=" + number(p.BottomMargin),
                                    "HeaderY=" + number(p.HeaderY),
                                    "FooterY=" + number(p.FooterY),
                                    std::string("MirrorMargins=") + (p.MirrorMargins ? "1" : "0"),
                                    std::string("FacingPages=") + (p.FacingPages ? "1" : "0"),
                                    std::string("TitlePage=") + (p.TitlePage ? "1" : "0"),
                                    "Author=" + escaped(p.Author),
                                    "Title=" + escaped(p.Title),
                                    "Comments=" + escaped(p.Comments)};
  line("-9 " + std::to_string(lines.size()) + " 0 0 0 0 7");
  for (const auto& l : lines) line(l);
}

// A -2 record with one data line, the escaped name. Its tail is the tag, then 1/0 for raiseEvent,
// then 1/0 for persistent.
void RvfWriter::checkpoint(std::string_view name, std::string_view tag, bool raiseEvent, bool persistent) {
  line("-2 1 0 0 0 " + tagField(tag) + " " + (raiseEvent ? "1" : "0") + " " + (persistent ? "1" : "0"));
  line(escaped(name));
}

void RvfWriter::text(const TextRecord& record, const std::vector<std::u16string>& lines, TextForm form) {
  // ANSI clears the Unicode option bit and the other forms set it. Read type 3 marks hex Unicode;
  // all other forms use 0.
  uint32_t options =
      form == TextForm::kAnsi ? record.itemOptions & ~kUnicodeBit : record.itemOptions | kUnicodeBit;
  const int readType = form == TextForm::kHexUnicode ? 3 : 0;
  std::string header = std::to_string(record.styleNo) + " " + std::to_string(lines.size()) + " " +
                       std::to_string(record.paraNo) + " " + std::to_string(options) + " " +
                       std::to_string(readType) + " " + tagField(record.tag);
  if (!record.hint.empty()) header += " " + quoted(record.hint);
  line(header);
  for (const auto& text : lines) {
    if (form == TextForm::kHexUnicode) {
      std::vector<uint8_t> bytes;
      text::appendUtf16LeBytes(bytes, text);
      line(toHex(bytes));
    } else if (form == TextForm::kRawUnicode) {
      text::appendUtf16LeBytes(out_, text);
      text::appendUtf16LeBytes(out_, u"\u2029");
    } else {
      // Converted to UTF-8 and written without escaped(), so any CR or LF in the text goes into
      // the stream as is.
      line(text::utf16ToUtf8(text));
    }
  }
}

void RvfWriter::ansiText(const TextRecord& record, const std::vector<std::string>& lines) {
  // The lines are written as given, and the Unicode bit is cleared whatever the caller passed.
  uint32_t options = record.itemOptions & ~kUnicodeBit;
  std::string header = std::to_string(record.styleNo) + " " + std::to_string(lines.size()) + " " +
                       std::to_string(record.paraNo) + " " + std::to_string(options) + " 0 " +
                       tagField(record.tag);
  if (!record.hint.empty()) header += " " + quoted(record.hint);
  line(header);
  for (const auto& text : lines) line(text);
}

// A checkpoint attached to an item is written as its own record before the item. Text items become
// one-line text records. Other items are matched in this order: picture, control, table, break (by
// StyleNo), tab, marker, label. An item that matches none of them writes nothing.
void RvfWriter::item(const TCustomRVItemInfo& item) {
  if (item.Checkpoint)
    checkpoint(item.Checkpoint->Name, item.Checkpoint->Tag, item.Checkpoint->RaiseEvent,
               item.Checkpoint->Persistent);
  auto [paraNo, options] = placement(item);
  if (item.isText()) {
    text({item.StyleNo, paraNo, options, item.Tag(), item.Hint()}, {item.ItemText});
    return;
  }
  ObjectRecord record;
  record.paraNo = paraNo;
  record.itemOptions = options;
  record.tag = item.Tag();
  std::string name = text::utf16ToUtf8(item.ItemText);
  if (auto* picture = dynamic_cast<const TRVGraphicItemInfo*>(&item)) {
    record.vAlign = static_cast<int32_t>(picture->VAlign);
    // A picture without an image still gets a record, with an empty class name and empty data.
    const TGraphic empty;
    const TGraphic& graphic = picture->Image ? *picture->Image : empty;
    // The hot-picture kind (-10) is chosen only when StyleNo equals kind::kHotPicture; otherwise
    // the kind is -3.
    raw(writePictureRecord(name, graphic.ClassName, graphic.Data, record, item.StyleNo == kind::kHotPicture));
  } else if (auto* control = dynamic_cast<const TRVControlItemInfo*>(&item)) {
    record.vAlign = static_cast<int32_t>(control->VAlign);
    // Without a control, the record still goes out, with an empty class name and an empty stream.
    std::string className = control->Control ? control->Control->ClassName : "";
    std::vector<uint8_t> stream =
        control->Control ? control->Control->ComponentStream : std::vector<uint8_t>{};
    raw(writeControlRecord(name, className, stream, record));
  } else if (auto* table = dynamic_cast<const TRVTableItemInfo*>(&item)) {
    // Each cell's content is written as a nested RVF sub-document through writeSubDocument.
    auto stream =
        writeTableStream(*table, [](const TRVTableCellData& cell) { return writeSubDocument(cell); });
    raw(writeTableRecord(name, stream, record));
  } else if (item.StyleNo == kind::kBreak) {
    breakItem(item);
  } else if (auto* tab = dynamic_cast<const TRVTabItemInfo*>(&item)) {
    // A tab is a -12 record with no data lines, and its text style number is the last header
    // field.
    line("-12 0 " + std::to_string(paraNo) + " " + std::to_string(options) + " 0 " + tagField(item.Tag()) +
         " " + std::to_string(tab->FTextStyleNo));
  } else if (auto* marker = dynamic_cast<const TRVMarkerItemInfo*>(&item)) {
    // A marker is a -11 record with no data lines. Its header tail holds ListNo, Level, StartFrom
    // and Reset as 1/0.
    line("-11 0 " + std::to_string(paraNo) + " " + std::to_string(options) + " 0 " + tagField(item.Tag()) +
         " " + std::to_string(marker->ListNo) + " " + std::to_string(marker->Level) + " " +
         std::to_string(marker->StartFrom) + " " + (marker->Reset ? "1" : "0"));
  } else if (dynamic_cast<const TRVLabelItemInfo*>(&item)) {
    labelItem(item);
  }
}

void RvfWriter::breakItem(const TCustomRVItemInfo& item) {
  // The static_cast relies on item() sending only items with StyleNo kind::kBreak here. The header
  // tail holds colour, style and line width.
  const auto& line_ = static_cast<const TRVBreakItemInfo&>(item);
  auto [paraNo, options] = placement(item);
  line("-1 0 " + std::to_string(paraNo) + " " + std::to_string(options) + " 0 " + tagField(item.Tag()) + " " +
       std::to_string(static_cast<int32_t>(line_.Color)) + " " +
       std::to_string(static_cast<int>(line_.Style)) + " " + std::to_string(line_.LineWidth));
}

// The static_cast relies on item()'s TRVLabelItemInfo check. The line order depends on the
// subtype. A note writes the label fields, Reset, StartFrom and name, then its document. A
// sequence writes name, number type, Reset and StartFrom, then the label fields, name and format
// string. A note reference writes the label fields and name. A plain label writes its text, the
// label fields and name.
void RvfWriter::labelItem(const TCustomRVItemInfo& item) {
  const auto& label = static_cast<const TRVLabelItemInfo&>(item);
  auto [paraNo, options] = placement(item);
  std::vector<std::string> labelLines = {std::to_string(label.FTextStyleNo), std::to_string(label.FMinWidth),
                                         std::to_string(static_cast<int>(label.FAlignment)),
                                         label.ProtectTextStyleNo ? "protect" : "no-protect"};
  std::string name = escaped(text::utf16ToUtf8(item.ItemText));
  std::vector<std::string> lines;
  std::vector<uint8_t> document;
  const auto* note = dynamic_cast<const TCustomRVNoteItemInfo*>(&item);
  const auto* seq = dynamic_cast<const TRVSeqItemInfo*>(&item);
  if (note) {
    lines = labelLines;
    lines.push_back(note->Reset ? "1" : "0");
    lines.push_back(std::to_string(note->StartFrom));
    lines.push_back(name);
    document = writeSubDocument(*note->FDocument);
  } else if (seq) {
    lines = {escaped(seq->SeqName), std::to_string(static_cast<int>(seq->NumberType)), seq->Reset ? "1" : "0",
             std::to_string(seq->StartFrom)};
    lines.insert(lines.end(), labelLines.begin(), labelLines.end());
    lines.push_back(name);
    lines.push_back(escaped(seq->FormatString));
  } else if (item.StyleNo == kind::kNoteReference) {
    lines = labelLines;
    lines.push_back(name);
  } else {
    lines = {escaped(text::utf16ToUtf8(label.FText))};
    lines.insert(lines.end(), labelLines.begin(), labelLines.end());
    lines.push_back(name);
  }
  // The note's binary document counts as one more data line: 4 label fields + 3 gives 7 text
  // lines, so the count is 8. Only notes use read type 2.
  const size_t count = lines.size() + (note ? 1 : 0);
  line(std::to_string(item.StyleNo) + " " + std::to_string(count) + " " + std::to_string(paraNo) + " " +
       std::to_string(options) + " " + (note ? "2" : "0") + " " + tagField(item.Tag()) + " " +
       std::to_string(static_cast<int>(label.VAlign)));
  for (const auto& l : lines) line(l);
  // The sub-document follows as a 4-byte little-endian length and the raw bytes, with no CRLF.
  if (note) {
    uint32_t size = static_cast<uint32_t>(document.size());
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(size >> (8 * i)));
    raw(document);
  }
}

void RvfWriter::items(const TCustomRVData& document) {
  // Items are written in document order, and each may add a checkpoint record in front of it.
  for (size_t i = 0; i < document.ItemCount(); ++i) item(document.GetItem(i));
}

// The order is fixed: version, units, background, text, paragraph and list styles, document
// properties when there are any, the items, then the end checkpoint when there is one.
std::vector<uint8_t> writeDocumentStream(const TRVRootData& document, const TRVStyle& style) {
  RvfWriter w;
  w.version();
  w.units(style.Units);
  w.background(document.Background.Style, document.Color);
  w.textStyles(style.TextStyles);
  w.paraStyles(style.ParaStyles);
  w.listStyles(style.ListStyles);
  if (!document.DocProperties.empty()) w.docProperties(document.DocProperties);
  w.items(document);
  if (document.EndCheckpoint) {
    const auto& cp = *document.EndCheckpoint;
    w.checkpoint(cp.Name, cp.Tag, cp.RaiseEvent, cp.Persistent);
  }
  return w.take();
}

// Writes only a version record and the items, with no units, background or styles. Table cells and
// notes are written this way.
std::vector<uint8_t> writeSubDocument(const TCustomRVData& document) {
  RvfWriter w;
  w.version();
  w.items(document);
  return w.take();
}

}  // namespace rvfwriter
