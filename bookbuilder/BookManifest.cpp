// Reading book manifests. Every value is checked for its kind, so a mistake names its place
// instead of producing a book that differs from what was meant.
#include "bookbuilder/BookManifest.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "base/text/Utf16.h"
#include "bookbuilder/DocumentContent.h"
#include "dbengine/base/RegularFile.h"
#include "notesdata/records/AttachRecord.h"
#include "rvfwriter/RvfWriter.h"

namespace bookbuilder {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// One JSON object and where it sits in the manifest.
class Node {
 public:
  // Throws at once unless the value is a JSON object, so every Node in use wraps an object.
  Node(const json& value, std::string where, const fs::path& base)
      : value_(value), where_(std::move(where)), base_(base) {
    if (!value_.is_object()) fail("expected an object");
  }

  // Messages name the place as a path, e.g. "/notebooks/0/items/2/caption: expected a string".
  [[noreturn]] void fail(const std::string& what, const std::string& key = {}) const {
    throw ManifestError((key.empty() ? where_ : where_ + "/" + key) + ": " + what);
  }

  // A key set to null counts as absent, so getters return their fallback for it.
  bool has(const std::string& key) const { return value_.contains(key) && !value_.at(key).is_null(); }
  const json& at(const std::string& key) const { return value_.at(key); }
  const std::string& where() const { return where_; }
  const fs::path& base() const { return base_; }
  Node child(const std::string& key) const { return Node(at(key), where_ + "/" + key, base_); }
  // A missing or null key gives an empty list; each element must be an object and is named by its
  // index.
  std::vector<Node> children(const std::string& key) const {
    std::vector<Node> out;
    if (!has(key)) return out;
    if (!at(key).is_array()) fail("expected an array", key);
    for (size_t i = 0; i < at(key).size(); ++i)
      out.emplace_back(at(key)[i], where_ + "/" + key + "/" + std::to_string(i), base_);
    return out;
  }

  int64_t integer(const std::string& key, int64_t fallback) const {
    if (!has(key)) return fallback;
    if (!at(key).is_number_integer()) fail("expected an integer", key);
    return at(key).get<int64_t>();
  }
  int32_t int32(const std::string& key, int32_t fallback) const {
    int64_t v = integer(key, fallback);
    // Read as a 64-bit integer first, so 3000000000 fails as out of range instead of wrapping.
    if (v < INT32_MIN || v > INT32_MAX) fail("out of range", key);
    return static_cast<int32_t>(v);
  }
  bool boolean(const std::string& key, bool fallback) const {
    if (!has(key)) return fallback;
    if (!at(key).is_boolean()) fail("expected true or false", key);
    return at(key).get<bool>();
  }
  std::string text(const std::string& key, const std::string& fallback = {}) const {
    if (!has(key)) return fallback;
    if (!at(key).is_string()) fail("expected a string", key);
    return at(key).get<std::string>();
  }
  std::u16string wide(const std::string& key) const { return text::utf8ToUtf16(text(key)); }
  std::vector<std::u16string> wideList(const std::string& key) const {
    std::vector<std::u16string> out;
    if (!has(key)) return out;
    if (!at(key).is_array()) fail("expected an array of strings", key);
    for (const auto& v : at(key)) {
      if (!v.is_string()) fail("expected an array of strings", key);
      out.push_back(text::utf8ToUtf16(v.get<std::string>()));
    }
    return out;
  }
  // Accepts an integer as is, "none", or "#RRGGBB"; "#FF8000" gives r = 0xFF, g = 0x80, b = 0,
  // stored as 0x0080FF with red in the low byte.
  notesdata::TColor color(const std::string& key, notesdata::TColor fallback) const {
    if (!has(key)) return fallback;
    const json& v = at(key);
    if (v.is_number_integer()) return static_cast<notesdata::TColor>(v.get<int64_t>());
    if (v.is_string() && v.get<std::string>() == "none") return notesdata::kClNone;
    unsigned r = 0, g = 0, b = 0;
    char end = 0;
    // The trailing %c converts only when text follows the digits, making the count 4 and rejecting
    // it; the size check rejects "#F0F0F", which still fills three fields.
    if (v.is_string() && std::sscanf(v.get<std::string>().c_str(), "#%2x%2x%2x%c", &r, &g, &b, &end) == 3 &&
        v.get<std::string>().size() == 7) {
      return static_cast<notesdata::TColor>(r | g << 8 | b << 16);
    }
    fail("expected a colour: a number, \"#RRGGBB\" or \"none\"", key);
  }
  // A missing date gives 0; a parse error is rethrown with this node's place added.
  double date(const std::string& key) const {
    if (!has(key)) return 0;
    try {
      return ParseManifestDate(text(key));
    } catch (const ManifestError& e) {
      fail(e.what(), key);
    }
  }
  notesdata::TGuid guid(const std::string& key, const notesdata::TGuid& fallback) const {
    if (!has(key)) return fallback;
    auto parsed = notesdata::TGuid::parse(std::string_view(text(key)));
    if (!parsed) fail("expected a GUID \"{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}\"", key);
    return *parsed;
  }
  // Relative paths are taken from the manifest's folder; a file that cannot be read fails with the
  // reason.
  std::vector<uint8_t> file(const std::string& key) const {
    fs::path path = fs::path(text(key));
    if (path.is_relative()) path = base_ / path;
    std::string content;
    std::string reason;
    if (!dbengine::ReadRegularFile(path, content, reason))
      fail("cannot read " + path.string() + ": " + reason, key);
    return {content.begin(), content.end()};
  }

 private:
  // Only references are kept, so the JSON value and base path must outlive the Node.
  const json& value_;
  std::string where_;
  const fs::path& base_;
};

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// A password file's first line, without its line end.
std::string firstLine(const std::vector<uint8_t>& bytes) {
  std::string text(bytes.begin(), bytes.end());
  // Without a CR or LF the whole text is kept; "abc\r\nx" gives "abc".
  return text.substr(0, text.find_first_of("\r\n"));
}

// The first key present wins, in the order rvfFile, rvf, content, text; with text each string
// becomes one paragraph of the written RVF.
std::vector<uint8_t> readDocument(const Node& doc) {
  if (doc.has("rvfFile")) return doc.file("rvfFile");
  if (doc.has("rvf")) return bytesOf(doc.text("rvf"));
  if (doc.has("content"))
    return BuildDocumentContent(doc.at("content"), doc.where() + "/content", doc.base());
  if (!doc.has("text")) doc.fail("expected \"content\", \"text\", \"rvfFile\" or \"rvf\"");
  rvfwriter::RvfWriter writer;
  writer.version();
  for (const auto& paragraph : doc.wideList("text")) writer.text({}, {paragraph});
  return writer.take();
}

// D1 holds the item ID, D2 the note ID's low 16 bits, D3 0x4000 plus bits 16 to 27 of the note ID,
// and D4 a fixed eight bytes: note 65537, item 3 gives D1 = 3, D2 = 1, D3 = 0x4001.
notesdata::TGuid derivedGuid(int32_t noteId, int32_t itemId) {
  notesdata::TGuid guid;
  guid.D1 = static_cast<uint32_t>(itemId);
  guid.D2 = static_cast<uint16_t>(noteId);
  guid.D3 = static_cast<uint16_t>(0x4000 | ((static_cast<uint32_t>(noteId) >> 16) & 0x0FFF));
  guid.D4 = {0x80, 0x00, 'Q', 'V', 'B', 'O', 'O', 'K'};
  return guid;
}

class BookReader {
 public:
  explicit BookReader(NotesBook& book) : book_(book) {}

  BookNotebook notebook(const Node& node, int32_t defaultId, int32_t order) {
    BookNotebook note;
    note.ID = node.int32("id", defaultId);
    note.NoteOrder = order;
    note.Caption = node.wide("caption");
    note.ImageIndex = node.int32("image", 0);
    note.TreeVisible = node.boolean("treeVisible", true);
    note.TreeWidth = node.int32("treeWidth", 150);
    note.SelectedItemID = node.int32("selectedItem", 0);
    note.TreeBGColor = node.color("treeColor", notesdata::kClNone);
    note.EditorBGColor = node.color("editorColor", notesdata::kClNone);
    if (node.has("color")) note.Color = node.color("color", notesdata::kClNone);
    note.Hide = node.boolean("hidden", false);
    note.Guid = node.guid("guid", derivedGuid(note.ID, 0));
    note.CDate = node.date("created");
    // Item IDs restart at 1 for each notebook, so two notebooks can both hold an item 1.
    nextItemId_ = 1;
    for (const auto& item : node.children("items")) addItem(note, item, 0);
    return note;
  }

 private:
  // Items are stored flat in the notebook in pre-order: a parent is pushed before its children,
  // and ItemOrder is the position in that whole list.
  void addItem(BookNotebook& note, const Node& node, int32_t parentId) {
    BookItem item;
    item.ID = node.int32("id", nextItemId_);
    // Default IDs continue after the largest seen so far: no id, then id 10, then no id give 1,
    // 10, 11.
    nextItemId_ = std::max(nextItemId_, item.ID) + 1;
    item.ParentID = parentId;
    item.ItemOrder = static_cast<int32_t>(note.Items.size()) + 1;
    item.Caption = node.wide("caption");
    item.ImageIndex = node.int32("image", 0);
    item.SelectedIndex = node.int32("selectedImage", item.ImageIndex);
    item.TextColor = node.color("textColor", notesdata::kClNone);
    item.TextBGColor = node.color("backColor", notesdata::kClNone);
    // Bold, italic, underline and strikeOut add 8, 4, 2 and 1, so bold with underline gives 10;
    // all four are read and type-checked even when fontStyle is given, which then replaces them.
    item.TextFontStyle = node.int32("fontStyle", (node.boolean("bold", false) ? 8 : 0) |
                                                     (node.boolean("italic", false) ? 4 : 0) |
                                                     (node.boolean("underline", false) ? 2 : 0) |
                                                     (node.boolean("strikeOut", false) ? 1 : 0));
    if (node.has("document")) item.RVFData = readDocument(node.child("document"));
    item.Tags = node.wideList("tags");
    item.Lock = node.boolean("readOnly", false);
    item.Encrypt = node.boolean("encrypt", false);
    // Needs the book password, which readBook reads before any notebook.
    if (item.Encrypt && !book_.ItemPassword)
      node.fail("an encrypted item needs the book's \"itemPassword\"", "encrypt");
    item.Guid = node.guid("guid", derivedGuid(note.ID, item.ID));
    item.CDate = node.date("created");
    item.MDate = node.has("modified") ? node.date("modified") : item.CDate;
    for (const auto& att : node.children("attachments")) addAttachment(note.ID, item.ID, att);
    note.Items.push_back(std::move(item));
    const int32_t id = note.Items.back().ID;
    for (const auto& child : node.children("children")) addItem(note, child, id);
  }

  // AID numbers attachments across the whole book from 1, in reading order.
  void addAttachment(int32_t noteId, int32_t itemId, const Node& node) {
    BookAttachment att;
    att.AID = static_cast<int32_t>(book_.Attachments.size()) + 1;
    att.PID = noteId;
    att.NID = itemId;
    att.Name = node.wide("name");
    if (node.has("comment")) att.Cmt = node.wide("comment");
    att.T = node.wide("path");
    // link, then file, then content decide the kind; a link replaces path in T, and a file's name
    // fills T only when path was empty.
    if (node.has("link")) {
      att.Flag = notesdata::kAttachFlagLink;
      att.T = node.wide("link");
    } else if (node.has("file")) {
      att.File = node.file("file");
      if (att.T.empty()) att.T = node.wide("file");
    } else if (node.has("content")) {
      att.File = bytesOf(node.text("content"));
    } else {
      node.fail("expected \"file\", \"content\" or \"link\"");
    }
    att.CDate = node.date("created");
    att.MDate = node.has("modified") ? node.date("modified") : att.CDate;
    book_.Attachments.push_back(std::move(att));
  }

  NotesBook& book_;
  int32_t nextItemId_ = 1;
};

NotesBook readBook(const json& root, const fs::path& base) {
  Node top(root, "", base);
  NotesBook book;
  book.Version = top.int32("version", 4);
  // Missing version means 4; anything outside 0 to 4 fails.
  if (book.Version < 0 || book.Version > 4) top.fail("structure versions 0 to 4 can be written", "version");
  book.ActiveNoteIndex = top.int32("activeNotebook", -1);
  if (top.has("description")) book.FileProp = top.wide("description");
  book.Bits = top.int32("bits", 0) | (top.boolean("disableCopy", false) ? 0x20000000 : 0) |
              (top.boolean("disablePrint", false) ? 0x10000000 : 0);
  book.Tags = top.wideList("tags");
  for (const auto& mark : top.children("bookmarks")) {
    book.Bookmarks.push_back({mark.guid("item", {}), mark.wide("name"), false});
  }
  if (top.has("itemPassword")) book.ItemPassword = top.text("itemPassword");
  // A password file, when given, overrides "itemPassword"; only its first line is used.
  if (top.has("itemPasswordFile")) book.ItemPassword = firstLine(top.file("itemPasswordFile"));
  if (top.has("passwordHint")) book.ItemPasswordHint = top.wide("passwordHint");

  BookReader reader(book);
  auto notebooks = top.children("notebooks");
  for (size_t i = 0; i < notebooks.size(); ++i) {
    // Default IDs are 1-based positions while NoteOrder is 0-based: the third notebook defaults to
    // ID 3, order 2.
    book.Notebooks.push_back(
        reader.notebook(notebooks[i], static_cast<int32_t>(i) + 1, static_cast<int32_t>(i)));
  }
  if (top.has("templates")) book.Templates = reader.notebook(top.child("templates"), 65535, 0);
  if (top.has("recycleBin")) book.RecycleBin = reader.notebook(top.child("recycleBin"), 65536, 0);
  if (top.has("images")) {
    if (!top.at("images").is_array()) top.fail("expected an array of file names", "images");
    for (size_t i = 0; i < top.at("images").size(); ++i) {
      json entry = {{"file", top.at("images")[i]}};
      book.Images.push_back(Node(entry, "/images/" + std::to_string(i), base).file("file"));
    }
  }
  return book;
}

}  // namespace

// Parses "YYYY-MM-DD" with optional "THH:MM" or "THH:MM:SS" and returns days since 1899-12-30 with
// the time of day as the fraction.
double ParseManifestDate(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  int consumed = 0;
  int fields = std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &consumed);
  if (fields != 3) throw ManifestError("expected a date \"YYYY-MM-DD[THH:MM[:SS]]\"");
  if (static_cast<size_t>(consumed) < text.size()) {
    int rest = 0;
    const char* tail = text.c_str() + consumed;
    // The first %n marks the end after minutes and the second overwrites it when seconds follow;
    // the match must stop at the string's end, so "T10:30" and "T10:30:15" pass and "T10:30x"
    // fails.
    int timeFields = std::sscanf(tail, "T%2d:%2d%n:%2d%n", &h, &mi, &rest, &s, &rest);
    if (timeFields < 2 || tail[rest] != '\0')
      throw ManifestError("expected a date \"YYYY-MM-DD[THH:MM[:SS]]\"");
  }
  // February allows 29 here; the leap test below rejects the 29th in other years.
  static constexpr int kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > kMonthDays[mo - 1] || (mo == 2 && d == 29 && !leap) ||
      h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) {
    throw ManifestError("date out of range");
  }
  // Days from the civil date (proleptic Gregorian), counted from 1899-12-30.
  const int yy = y - (mo <= 2);
  // The year is shifted to start in March so a leap day falls at its end; era and yoe split it
  // into 400-year cycles of 146097 days.
  const int era = (yy >= 0 ? yy : yy - 399) / 400;
  const int yoe = yy - era * 400;
  // Day of the March-based year: for January, mo + 9 = 10 gives (1530 + 2) / 5 = 306.
  const int doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 1970-01-01 gives era 4, yoe 369, doy 306, doe 135080, so 584388 + 135080 - 719468 = 0, and
  // adding 25569 counts from 1899-12-30.
  const int64_t daysFrom1970 = static_cast<int64_t>(era) * 146097 + doe - 719468;
  const int64_t daysFrom1899 = daysFrom1970 + 25569;
  // Before day 0 the fraction still counts forward from midnight, away from zero.
  const double time = (h * 3600 + mi * 60 + s) / 86400.0;
  // For 1899-12-29 06:00 the days are -1 and the fraction 0.25, giving -1.25 rather than -0.75.
  return daysFrom1899 < 0 ? static_cast<double>(daysFrom1899) - time
                          : static_cast<double>(daysFrom1899) + time;
}

NotesBook ReadManifest(const std::string& jsonText, const fs::path& baseFolder) {
  json root;
  try {
    root = json::parse(jsonText);
  } catch (const json::parse_error& e) {
    throw ManifestError(std::string("not JSON: ") + e.what());
  }
  return readBook(root, baseFolder);
}

// Relative paths in the manifest are resolved against the folder holding it.
NotesBook ReadManifestFile(const fs::path& manifest) {
  std::string text;
  std::string reason;
  if (!dbengine::ReadRegularFile(manifest, text, reason)) {
    throw ManifestError("cannot read " + manifest.string() + ": " + reason);
  }
  return ReadManifest(text, manifest.parent_path());
}

}  // namespace bookbuilder
