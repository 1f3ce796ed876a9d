// Turning the content form into a document model and the model into RVF. Text styles and
// paragraph styles are shared between runs that look alike, as an editor would save them.
#include "bookbuilder/DocumentContent.h"

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "base/text/Utf16.h"
#include "bookbuilder/BookManifest.h"
#include "bookbuilder/EmbeddedObjects.h"
#include "dbengine/base/RegularFile.h"
#include "richdoc/model/TRVBreakItemInfo.h"
#include "richdoc/model/TRVGraphicItemInfo.h"
#include "richdoc/model/TRVMarkerItemInfo.h"
#include "richdoc/model/TRVRootData.h"
#include "richdoc/model/TRVStyle.h"
#include "richdoc/model/TRVTableItemInfo.h"
#include "rvfwriter/RvfWriter.h"

namespace bookbuilder {
namespace {

using nlohmann::json;
using namespace richdoc;
namespace fs = std::filesystem;

constexpr TColor kLinkColor = 0x00C05000;  // a calm blue (0x00BBGGRR)
constexpr int32_t kNormalSize = 20;        // half points
// Picture files larger than this make ReadRegularFile fail, which is reported as a ManifestError.
constexpr int32_t kMaxPictureBytes = 64 * 1024 * 1024;

// Every message starts with the JSON pointer `where`, so a fault reads like ".../content/3/p:
// expected ...".
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw ManifestError(where + ": " + what);
}

// An absent key and a null value both read as false; any other non-boolean value is an error
// rather than being coerced.
bool flag(const json& node, const char* key, const std::string& where) {
  if (!node.contains(key) || node.at(key).is_null()) return false;
  if (!node.at(key).is_boolean()) fail(where + "/" + key, "expected true or false");
  return node.at(key).get<bool>();
}

// Unlike flag, the key must be present; callers test contains first because at() on a missing key
// throws the JSON library's own exception, not a ManifestError.
std::string textOf(const json& node, const char* key, const std::string& where) {
  if (!node.at(key).is_string()) fail(where + "/" + key, "expected a string");
  return node.at(key).get<std::string>();
}

// The range is checked on the 64-bit value before narrowing, so out-of-range numbers fail instead
// of wrapping; non-integers such as 2.5 fail too.
int32_t numberOf(const json& node, const char* key, const std::string& where, int32_t low, int32_t high) {
  const json& v = node.at(key);
  if (!v.is_number_integer() || v.get<int64_t>() < low || v.get<int64_t>() > high)
    fail(where + "/" + key,
         "expected an integer from " + std::to_string(low) + " to " + std::to_string(high));
  return static_cast<int32_t>(v.get<int64_t>());
}

// Integers are taken as 0x00BBGGRR unchanged; "#RRGGBB" is reordered, so "#FF8000" gives r = 0xFF,
// g = 0x80, b = 0 and returns 0x000080FF; the size check of 7 plus the %c that must match nothing
// reject extra characters.
TColor colorOf(const json& v, const std::string& where) {
  if (v.is_number_integer()) return static_cast<TColor>(v.get<int64_t>());
  unsigned r = 0, g = 0, b = 0;
  char end = 0;
  if (v.is_string() && v.get<std::string>().size() == 7 &&
      std::sscanf(v.get<std::string>().c_str(), "#%2x%2x%2x%c", &r, &g, &b, &end) == 3)
    return static_cast<TColor>(r | g << 8 | b << 16);
  fail(where, "expected a colour: a number or \"#RRGGBB\"");
}

// The natural size of PNG and BMP pictures from their headers; 0 when unknown.
void measurePicture(TGraphic& picture) {
  const auto& d = picture.Data;
  auto be32 = [&](size_t at) { return d[at] << 24 | d[at + 1] << 16 | d[at + 2] << 8 | d[at + 3]; };
  auto le32 = [&](size_t at) { return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | d[at + 3] << 24; };
  // PNG: width and height are big-endian at offsets 16 and 20, just after the 8-byte signature and
  // the IHDR chunk header.
  if (picture.ClassName == "TPngImage" && d.size() >= 24) {
    picture.Width = be32(16);
    picture.Height = be32(20);
  } else if (picture.ClassName == "TBitmap" && d.size() >= 26) {
    // BMP: little-endian at 18 and 22 of the info header; a top-down bitmap stores a negative
    // height, hence abs. Other classes and short data keep their existing size.
    picture.Width = le32(18);
    picture.Height = std::abs(static_cast<int32_t>(le32(22)));
  }
}

// Walks one content array, appending items to the root document or to table cells while pooling
// text and paragraph styles in style_; style indexes, list slots and the pending anchor
// accumulate, so each document needs its own builder.
class ContentBuilder {
 public:
  // Text style 0 and paragraph style 0 are the defaults: cells and full-line items refer to
  // paragraph 0, and runs that match this normal font reuse text style 0.
  explicit ContentBuilder(const fs::path& base) : base_(base), root_(&style_) {
    TFontInfo normal;
    normal.SizeDouble = kNormalSize;
    style_.TextStyles.push_back(normal);
    style_.ParaStyles.emplace_back();
  }

  // An anchor still pending after the last block has no item to attach to, so it becomes the
  // document's end checkpoint.
  std::vector<uint8_t> build(const json& content, const std::string& where) {
    blocks(root_, content, where);
    if (pendingAnchor_) {
      root_.EndCheckpoint = std::make_unique<TRVCPInfo>();
      root_.EndCheckpoint->Name = *pendingAnchor_;
    }
    return rvfwriter::writeDocumentStream(root_, style_);
  }

 private:
  void blocks(TCustomRVData& doc, const json& list, const std::string& where) {
    if (!list.is_array()) fail(where, "expected an array of paragraphs");
    for (size_t i = 0; i < list.size(); ++i) block(doc, list[i], where + "/" + std::to_string(i));
  }

  // Keys are tested in a fixed order and the first match wins, so an object with both "p" and
  // "heading" is a plain paragraph.
  void block(TCustomRVData& doc, const json& node, const std::string& where) {
    if (node.is_string()) return paragraph(doc, json::array({node}), where, paraFor(TRVAlignment::rvaLeft));
    if (!node.is_object()) fail(where, "expected a string or an object");
    if (node.contains("p")) {
      TRVAlignment align = TRVAlignment::rvaLeft;
      if (node.contains("align")) {
        const std::string a = textOf(node, "align", where);
        if (a == "center")
          align = TRVAlignment::rvaCenter;
        else if (a == "right")
          align = TRVAlignment::rvaRight;
        else if (a == "justify")
          align = TRVAlignment::rvaJustify;
        else if (a != "left")
          fail(where + "/align", "expected left, center, right or justify");
      }
      return paragraph(doc, runsOf(node.at("p"), where + "/p"), where + "/p", paraFor(align));
    }
    if (node.contains("heading")) {
      // heading_ stays set only while this paragraph is built, so textStyle makes its runs bold
      // and, without an explicit size, 36 - 6 * (level - 1) half points: level 1 is 36, level 3 is
      // 24.
      const int32_t level = node.contains("level") ? numberOf(node, "level", where, 1, 3) : 1;
      heading_ = level;
      paragraph(doc, runsOf(node.at("heading"), where + "/heading"), where + "/heading",
                paraFor(TRVAlignment::rvaLeft, level));
      heading_ = 0;
      return;
    }
    if (node.contains("list")) return list(doc, node, where);
    // A line is a break item; add treats it as full-line, so it gets paragraph 0 and the next item
    // starts a new paragraph.
    if (node.contains("line")) {
      auto line = std::make_unique<TRVBreakItemInfo>();
      line->Color = 0x00A0A0A0;
      return add(doc, std::move(line));
    }
    // The name waits for the next added item; a second anchor before any item replaces the first.
    if (node.contains("anchor")) {
      pendingAnchor_ = textOf(node, "anchor", where);
      return;
    }
    // Before pictures: an object names its own picture.
    if (node.contains("object") || node.contains("flash")) {
      // The object opens its own left-aligned paragraph whatever came before it.
      paraNo_ = paraFor(TRVAlignment::rvaLeft);
      startPara_ = true;
      return add(doc, BuildEmbeddedObject(node, where, base_));
    }
    if (node.contains("picture")) {
      paraNo_ = paraFor(TRVAlignment::rvaLeft);
      startPara_ = true;
      return add(doc, picture(node, where));
    }
    if (node.contains("table")) return add(doc, table(node, where));
    fail(where,
         "expected one of \"p\", \"heading\", \"list\", \"line\", \"anchor\", \"picture\", \"table\", "
         "\"object\", \"flash\"");
  }

  // A single string becomes a one-run array; array elements are checked later, one by one, in run.
  static json runsOf(const json& node, const std::string& where) {
    if (node.is_string()) return json::array({node});
    if (!node.is_array()) fail(where, "expected a string or an array of runs");
    return node;
  }

  // One paragraph; the first item starts it, the others follow on the same line.
  void paragraph(TCustomRVData& doc, const json& runs, const std::string& where, int32_t paraNo,
                 std::unique_ptr<TCustomRVItemInfo> lead = nullptr) {
    // The lead item (a list marker) takes the paragraph start and the runs follow it; if nothing
    // was added, e.g. an empty run array or only anchors and line breaks, an empty text item keeps
    // the paragraph in the document.
    paraNo_ = paraNo;
    startPara_ = true;
    if (lead) add(doc, std::move(lead));
    for (size_t i = 0; i < runs.size(); ++i) run(doc, runs[i], where + "/" + std::to_string(i));
    if (startPara_) add(doc, std::make_unique<TRVTextItemInfo>(textStyle({})));  // empty paragraph
  }

  struct Look {
    bool bold = false, italic = false, underline = false, strike = false;
    std::optional<TColor> color;
    int32_t size = 0;  // half points, 0 = normal
    std::string font;
    bool link = false;
  };

  void run(TCustomRVData& doc, const json& node, const std::string& where) {
    if (node.is_string()) return text(doc, node.get<std::string>(), Look{}, {});
    if (!node.is_object()) fail(where, "expected a string or an object");
    if (flag(node, "tab", where)) {
      auto tab = std::make_unique<TRVTabItemInfo>();
      tab->FTextStyleNo = textStyle({});
      return add(doc, std::move(tab));
    }
    // Only a flag: the next item added in this paragraph gets BR and starts a new line inside it;
    // if no item follows, or the next one starts a paragraph anyway, the break is dropped.
    if (flag(node, "lineBreak", where)) {
      lineBreak_ = true;
      return;
    }
    // An object holding both "anchor" and "text" is taken as a text run further down.
    if (node.contains("anchor") && !node.contains("text")) {
      pendingAnchor_ = textOf(node, "anchor", where);
      return;
    }
    // Unlike the picture block, an inline picture keeps the current paragraph and continues its
    // line.
    if (node.contains("picture")) return add(doc, picture(node, where));
    if (!node.contains("text"))
      fail(where, "expected \"text\", \"tab\", \"lineBreak\", \"anchor\" or \"picture\"");
    Look look;
    look.bold = flag(node, "bold", where);
    look.italic = flag(node, "italic", where);
    look.underline = flag(node, "underline", where);
    look.strike = flag(node, "strikeOut", where);
    if (node.contains("color")) look.color = colorOf(node.at("color"), where + "/color");
    // Sizes are given in points and stored in half points: 12 becomes 24.
    if (node.contains("size")) look.size = 2 * numberOf(node, "size", where, 1, 400);
    if (node.contains("font")) look.font = textOf(node, "font", where);
    std::string target;
    // The target travels as the item's tag; textStyle makes linked text underlined, a jump, and
    // link-coloured unless "color" is given.
    if (node.contains("link")) {
      target = textOf(node, "link", where);
      if (target.empty()) fail(where + "/link", "a link needs a target");
      look.link = true;
    }
    text(doc, textOf(node, "text", where), look, target);
  }

  void text(TCustomRVData& doc, const std::string& utf8, const Look& look, const std::string& target) {
    auto item = std::make_unique<TRVTextItemInfo>(textStyle(look));
    item->ItemText = text::utf8ToUtf16(utf8);
    item->ItemOptions.add(TRVItemOption::rvioUnicode);
    item->setTag(target);
    add(doc, std::move(item));
  }

  // Break and table items are full-line: they are forced to paragraph 0, always start a paragraph
  // and make the next item start one too. Any other item continues the current paragraph unless
  // startPara_ is set, and once it is added later runs join it. A pending line break marks only a
  // continuing item and is cleared either way, and a pending anchor is consumed here as the item's
  // checkpoint.
  void add(TCustomRVData& doc, std::unique_ptr<TCustomRVItemInfo> item) {
    item->ParaNo = paraNo_;
    const bool fullLine = item->StyleNo == kind::kBreak || item->StyleNo == kind::kTable;
    if (fullLine) {
      paraNo_ = 0;
      item->ParaNo = 0;
      startPara_ = true;
    }
    if (!startPara_) item->setSameAsPrev(true);
    if (lineBreak_ && !startPara_) item->setBR(true);
    lineBreak_ = false;
    startPara_ = fullLine;
    if (pendingAnchor_) {
      item->Checkpoint = std::make_unique<TRVCPInfo>();
      item->Checkpoint->Name = *pendingAnchor_;
      pendingAnchor_.reset();
    }
    doc.addItem(std::move(item));
    if (fullLine) startPara_ = true;
  }

  // Builds the font for a look and then searches the pool for an equal one (name, size, style,
  // colour and jump; hover effects are not compared), returning its index and appending only a new
  // combination, so all runs that look alike share one style.
  int32_t textStyle(Look look) {
    TFontInfo font;
    font.SizeDouble = look.size ? look.size : kNormalSize;
    if (heading_) {
      look.bold = true;
      if (!look.size) font.SizeDouble = 36 - 6 * (heading_ - 1);
    }
    if (!look.font.empty()) font.FontName = look.font;
    font.Style.set(TFontStyle::fsBold, look.bold);
    font.Style.set(TFontStyle::fsItalic, look.italic);
    font.Style.set(TFontStyle::fsUnderline, look.underline || look.link);
    font.Style.set(TFontStyle::fsStrikeOut, look.strike);
    if (look.color)
      font.Color = *look.color;
    else if (look.link)
      font.Color = kLinkColor;
    font.Jump = look.link;
    if (look.link) font.HoverEffects.add(TRVHoverEffect::rvheUnderline);
    auto same = [&](const TFontInfo& f) {
      return f.FontName == font.FontName && f.SizeDouble == font.SizeDouble && f.Style == font.Style &&
             f.Color == font.Color && f.Jump == font.Jump;
    };
    for (size_t i = 0; i < style_.TextStyles.size(); ++i)
      if (same(style_.TextStyles[i])) return static_cast<int32_t>(i);
    style_.TextStyles.push_back(font);
    return static_cast<int32_t>(style_.TextStyles.size() - 1);
  }

  // Headings get an outline level with 12 before and 4 after, and lists get an indent. The lookup
  // ignores SpaceAfter because, like SpaceBefore, it follows from the outline level, so equal
  // arguments always return the same index.
  int32_t paraFor(TRVAlignment align, int32_t outline = 0, int32_t indent = 0) {
    TParaInfo para;
    para.Alignment = align;
    para.OutlineLevel = outline;
    para.SpaceBefore = outline ? 12 : 0;
    para.SpaceAfter = outline ? 4 : 0;
    para.LeftIndent = indent;
    for (size_t i = 0; i < style_.ParaStyles.size(); ++i) {
      const auto& p = style_.ParaStyles[i];
      if (p.Alignment == align && p.OutlineLevel == outline && p.LeftIndent == indent &&
          p.SpaceBefore == para.SpaceBefore)
        return static_cast<int32_t>(i);
    }
    style_.ParaStyles.push_back(para);
    return static_cast<int32_t>(style_.ParaStyles.size() - 1);
  }

  // Every list of one kind shares one list style, and each entry is a paragraph indented 24 and
  // led by a marker. Reset on the first marker restarts the count, so two numbered lists each run
  // 1., 2., and so on.
  void list(TCustomRVData& doc, const json& node, const std::string& where) {
    const bool numbered = flag(node, "numbered", where);
    const json& entries = node.at("list");
    if (!entries.is_array()) fail(where + "/list", "expected an array of list items");
    const int32_t listNo = listStyle(numbered);
    const int32_t paraNo = paraFor(TRVAlignment::rvaLeft, 0, 24);
    for (size_t i = 0; i < entries.size(); ++i) {
      auto marker = std::make_unique<TRVMarkerItemInfo>();
      marker->ListNo = listNo;
      marker->Reset = i == 0;
      marker->StartFrom = 1;
      const std::string at = where + "/list/" + std::to_string(i);
      paragraph(doc, runsOf(entries[i], at), at, paraNo, std::move(marker));
    }
  }

  // Created on first use and cached in bulletList_ or numberedList_ (-1 until then); LstID is the
  // count plus one, so the first list style gets 1.
  int32_t listStyle(bool numbered) {
    int32_t& slot = numbered ? numberedList_ : bulletList_;
    if (slot >= 0) return slot;
    TRVListInfo info;
    info.LstID = static_cast<int32_t>(style_.ListStyles.size()) + 1;
    TRVListLevel level;
    level.ListType = numbered ? TRVListType::rvlstDecimal : TRVListType::rvlstBullet;
    level.FormatString = numbered ? u"%0:s." : u"\u00B7";
    if (!numbered) level.Font.Name = "Symbol";
    level.LeftIndent = 24;
    level.FirstIndent = 0;
    level.MarkerIndent = 8;
    info.Levels.push_back(level);
    style_.ListStyles.push_back(info);
    slot = static_cast<int32_t>(style_.ListStyles.size()) - 1;
    return slot;
  }

  // Relative paths are taken from the manifest's folder. The class is chosen from the lower-cased
  // extension, so ".PNG" is accepted; an unreadable file or any other extension is a
  // ManifestError.
  std::unique_ptr<TCustomRVItemInfo> picture(const json& node, const std::string& where) {
    fs::path path = textOf(node, "picture", where);
    if (path.is_relative()) path = base_ / path;
    std::string content;
    std::string reason;
    if (!dbengine::ReadRegularFile(path, content, reason, kMaxPictureBytes))
      fail(where + "/picture", "cannot read " + path.string() + ": " + reason);
    auto graphic = std::make_shared<TGraphic>();
    graphic->Data.assign(content.begin(), content.end());
    std::string ext = path.extension().string();
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".png")
      graphic->ClassName = "TPngImage";
    else if (ext == ".bmp")
      graphic->ClassName = "TBitmap";
    else if (ext == ".jpg" || ext == ".jpeg")
      graphic->ClassName = "TJPEGImage";
    else if (ext == ".gif")
      graphic->ClassName = "TGIFImage";
    else
      fail(where + "/picture", "pictures are .png, .bmp, .jpg or .gif files");
    measurePicture(*graphic);
    auto item = std::make_unique<TRVGraphicItemInfo>();
    item->Image = graphic;
    item->ImageFileName = path.filename().string();
    return item;
  }

  // The column count comes from the first row and every row must match it. Merges are applied
  // before cells are filled, so covered cells come back null and their JSON is skipped.
  std::unique_ptr<TCustomRVItemInfo> table(const json& node, const std::string& where) {
    const json& rows = node.at("table");
    if (!rows.is_array() || rows.empty() || !rows[0].is_array() || rows[0].empty())
      fail(where + "/table", "expected an array of rows, each an array of cells");
    const size_t cols = rows[0].size();
    // Without this, the first item in the first cell would take the anchor; it is restored at the
    // end, so add attaches it to the table itself.
    auto anchor = std::move(pendingAnchor_);  // belongs to the table, not to its first cell
    pendingAnchor_.reset();
    auto table = std::make_unique<TRVTableItemInfo>(&style_);
    table->reset(rows.size(), cols);
    table->BorderWidth = 1;
    table->CellBorderWidth = 1;
    table->BorderStyle = TRVTableBorderStyle::rvtbColor;
    table->CellBorderStyle = TRVTableBorderStyle::rvtbColor;
    table->CellHPadding = table->CellVPadding = 4;
    table->BestWidth = -100;
    if (node.contains("merge")) {
      const json& merges = node.at("merge");
      if (!merges.is_array()) fail(where + "/merge", "expected an array of merges");
      for (size_t i = 0; i < merges.size(); ++i) {
        const std::string at = where + "/merge/" + std::to_string(i);
        const json& m = merges[i];
        if (!m.is_object() || !m.contains("row") || !m.contains("col"))
          fail(at, "expected {\"row\", \"col\", \"rows\", \"cols\"}");
        const int32_t r = numberOf(m, "row", at, 0, static_cast<int32_t>(rows.size()) - 1);
        const int32_t c = numberOf(m, "col", at, 0, static_cast<int32_t>(cols) - 1);
        const int32_t rs = m.contains("rows") ? numberOf(m, "rows", at, 1, 1000) : 1;
        const int32_t cs = m.contains("cols") ? numberOf(m, "cols", at, 1, 1000) : 1;
        // mergeCell takes columns before rows; a merge that overlaps an earlier one fails.
        if (!table->mergeCell(r, c, cs, rs)) fail(at, "the cell is already covered by another merge");
      }
    }
    for (size_t r = 0; r < rows.size(); ++r) {
      const std::string rowAt = where + "/table/" + std::to_string(r);
      if (!rows[r].is_array() || rows[r].size() != cols)
        fail(rowAt, "every row needs " + std::to_string(cols) + " cells");
      for (size_t c = 0; c < cols; ++c) {
        TRVTableCellData* cell = table->Cells(r, c);
        if (!cell) continue;  // covered by a merge: its text, if any, is not shown
        const std::string at = rowAt + "/" + std::to_string(c);
        cell->Clear();
        const json& value = rows[r][c];
        // Filling a cell changes paraNo_, so it is put back to leave the outer state as it was
        // found.
        const int32_t savedPara = paraNo_;
        if (value.is_object() && value.contains("content"))
          blocks(*cell, value.at("content"), at + "/content");
        else
          paragraph(*cell, runsOf(value, at), at, 0);
        // A cell whose content produced no item, e.g. an empty "content" array, still gets one
        // empty paragraph.
        if (cell->ItemCount() == 0) paragraph(*cell, json::array(), at, 0);
        paraNo_ = savedPara;
      }
    }
    startPara_ = true;
    pendingAnchor_ = std::move(anchor);
    return table;
  }

  fs::path base_;
  TRVStyle style_;
  // Built with a pointer to style_, which is declared and so constructed before it.
  TRVRootData root_;
  // Paragraph style given to the next item added.
  int32_t paraNo_ = 0;
  // True when the next item must begin a new paragraph instead of continuing the current line.
  bool startPara_ = true;
  bool lineBreak_ = false;
  // Current heading level while a heading is built, 0 everywhere else.
  int32_t heading_ = 0;
  // List style indexes, -1 until that kind of list is first used.
  int32_t bulletList_ = -1;
  int32_t numberedList_ = -1;
  // Anchor name waiting for the next added item, or for the document's end.
  std::optional<std::string> pendingAnchor_;
};

}  // namespace

// A fresh builder per call, so every document starts from the default styles only.
std::vector<uint8_t> BuildDocumentContent(const json& content, const std::string& where,
                                          const fs::path& baseFolder) {
  ContentBuilder builder(baseFolder);
  return builder.build(content, where);
}

}  // namespace bookbuilder
