// Generating synthetic books. The same options and seed give the same book byte for byte, so
// benchmark runs compare like with like.
#include "bookbuilder/SyntheticBook.h"

#include <algorithm>
#include <random>
#include <string>

#include "rvfwriter/RvfWriter.h"

namespace bookbuilder {
namespace {

// The vocabulary for document text; each word is drawn uniformly from these 36.
constexpr const char16_t* kWords[] = {
    u"note",   u"reader",  u"vault",   u"quill",  u"paper",   u"garden", u"river",  u"lantern", u"morning",
    u"letter", u"harbour", u"compass", u"orange", u"window",  u"silver", u"bridge", u"meadow",  u"thunder",
    u"copper", u"little",  u"quiet",   u"amber",  u"journey", u"winter", u"pencil", u"marble",  u"forest",
    u"signal", u"ladder",  u"velvet",  u"beacon", u"kettle",  u"summit", u"violet", u"anchor",  u"cobalt"};
constexpr size_t kWordCount = sizeof(kWords) / sizeof(kWords[0]);
// A new paragraph starts every 40 words, and no item is nested deeper than 12 levels below a root
// item.
constexpr int32_t kWordsPerParagraph = 40;
constexpr int32_t kMaxDepth = 12;

// Numbers are 1-based and padded to at least two digits: n 0 gives tag01, n 9 gives tag10 and n 99
// gives tag100.
std::u16string tagName(int32_t n) {
  std::string s = std::to_string(n + 1);
  if (s.size() < 2) s = "0" + s;
  return u"tag" + std::u16string(s.begin(), s.end());
}

// Draws one number per word from the shared generator, so the book stays reproducible only while
// calls happen in the same order. With words 0, the document still holds one empty paragraph.
std::vector<uint8_t> document(std::mt19937& rng, int32_t words) {
  rvfwriter::RvfWriter writer;
  writer.version();
  std::vector<std::u16string> paragraphs;
  std::uniform_int_distribution<size_t> pick(0, kWordCount - 1);
  for (int32_t i = 0; i < words; ++i) {
    if (i % kWordsPerParagraph == 0) paragraphs.emplace_back();
    auto& p = paragraphs.back();
    if (!p.empty()) p += u' ';
    p += kWords[pick(rng)];
  }
  if (paragraphs.empty()) paragraphs.emplace_back();
  writer.text({}, paragraphs);
  return writer.take();
}

}  // namespace

std::vector<uint8_t> MakeSolidBitmap(int32_t width, int32_t height, uint32_t rgb) {
  // Each pixel row is padded to a multiple of 4 bytes: width 16 gives 48 bytes, and width 5 gives
  // 15, rounded up to 16.
  const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  const uint32_t pixels = stride * static_cast<uint32_t>(height);
  std::vector<uint8_t> out;
  auto le = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  // Writes the 14-byte file header followed by the 40-byte info header, so pixel data starts at
  // offset 54. A 16 by 16 image has 768 pixel bytes and a file size of 822. All fields are
  // little-endian: one plane, 24 bits, no compression and no palette.
  out.push_back('B');
  out.push_back('M');
  le(54 + pixels, 4);
  le(0, 4);
  le(54, 4);
  le(40, 4);
  le(static_cast<uint32_t>(width), 4);
  le(static_cast<uint32_t>(height), 4);
  le(1, 2);
  le(24, 2);
  le(0, 4);
  le(pixels, 4);
  le(2835, 4);
  le(2835, 4);
  le(0, 4);
  le(0, 4);
  // Every pixel gets the same three bytes, and each row then gets its padding zeros.
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      out.push_back(static_cast<uint8_t>(rgb));        // blue
      out.push_back(static_cast<uint8_t>(rgb >> 8));   // green
      out.push_back(static_cast<uint8_t>(rgb >> 16));  // red
    }
    for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

NotesBook MakeSyntheticBook(const SyntheticOptions& options) {
  // All randomness comes from this one generator, and the draws happen in a fixed order: picture
  // colours first, then each notebook's colour and its items' draws, then attachments. Changing
  // one option, such as pictures, therefore shifts every later draw.
  std::mt19937 rng(options.seed);
  NotesBook book;
  book.ActiveNoteIndex = 1;
  book.FileProp = u"Synthetic book";
  for (int32_t t = 0; t < options.tags; ++t) book.Tags.push_back(tagName(t));
  for (int32_t p = 0; p < options.pictures; ++p)
    book.Images.push_back(MakeSolidBitmap(16, 16, static_cast<uint32_t>(rng()) & 0xFFFFFF));

  // There is always at least one notebook, so items can be divided and attachments have a notebook
  // to pick.
  const int32_t notebooks = std::max(options.notebooks, 1);
  const double created = 46000;  // 2025-12-08
  for (int32_t n = 0; n < notebooks; ++n) {
    BookNotebook note;
    note.ID = n + 1;
    note.NoteOrder = n;
    note.Caption = u"Notebook " + [&] {
      std::string s = std::to_string(n + 1);
      return std::u16string(s.begin(), s.end());
    }();
    note.Color = static_cast<notesdata::TColor>(rng() & 0xFFFFFF);
    note.CDate = created;
    note.Guid.D1 = static_cast<uint32_t>(n + 1);
    note.Guid.D4 = {0x80, 0, 'S', 'Y', 'N', 'T', 'H', 0};
    // Items are split as evenly as possible, with the first notebooks taking the remainder: 10
    // items over 3 notebooks gives 4, 3 and 3. IDs restart at 1 in each notebook.
    const int32_t count = options.items / notebooks + (n < options.items % notebooks ? 1 : 0);
    // depth is indexed by item ID; slot 0 is unused, and root items have depth 0.
    std::vector<int32_t> depth(static_cast<size_t>(count) + 1, 0);
    for (int32_t i = 1; i <= count; ++i) {
      BookItem item;
      item.ID = i;
      item.ItemOrder = i;
      // Mostly children of a recent item, so trees get both breadth and depth.
      if (i > 1 && rng() % 4 != 0) {
        // The parent is one of the previous items, at most 8 back: for i 5, back is 1 to 4, so the
        // parent is 1 to 4. A parent already at kMaxDepth leaves the item a root. The rng() % 4
        // draw happens only when i is above 1.
        const int32_t back =
            1 + static_cast<int32_t>(rng() % std::min<uint32_t>(static_cast<uint32_t>(i - 1), 8));
        const int32_t parent = i - back;
        if (depth[static_cast<size_t>(parent)] < kMaxDepth) {
          item.ParentID = parent;
          depth[static_cast<size_t>(i)] = depth[static_cast<size_t>(parent)] + 1;
        }
      }
      const std::string caption = "Item " + std::to_string(n + 1) + "." + std::to_string(i);
      item.Caption.assign(caption.begin(), caption.end());
      // Only items passing rng() % 3 == 0 get a picture, set to 21 plus a picture number below
      // options.pictures; the selected image is the same.
      if (options.pictures > 0 && rng() % 3 == 0)
        item.ImageIndex = 21 + static_cast<int32_t>(rng() % options.pictures);
      item.SelectedIndex = item.ImageIndex;
      item.RVFData = document(rng, options.wordsPerItem);
      // Creation times differ by a thousandth of a day per item, so they increase with ID.
      item.CDate = created + i / 1000.0;
      item.MDate = item.CDate;
      // Each item gets zero to three tags, drawn independently, so an item can carry the same tag
      // twice.
      if (options.tags > 0)
        for (uint32_t k = rng() % 4; k > 0; --k)
          item.Tags.push_back(tagName(static_cast<int32_t>(rng() % options.tags)));
      // D1 and D2 carry the item and notebook numbers, so every item GUID in the book is distinct.
      item.Guid.D1 = static_cast<uint32_t>(i);
      item.Guid.D2 = static_cast<uint16_t>(n + 1);
      item.Guid.D3 = 0x4000;
      item.Guid.D4 = {0x80, 0, 'S', 'Y', 'N', 'T', 'H', 1};
      note.Items.push_back(std::move(item));
    }
    book.Notebooks.push_back(std::move(note));
  }
  // An attachment number is used up even when the chosen notebook is empty, so AIDs can have gaps.
  // With no items, no attachments are made.
  for (int32_t a = 0; a < options.attachments && options.items > 0; ++a) {
    const auto& note = book.Notebooks[rng() % book.Notebooks.size()];
    if (note.Items.empty()) continue;
    BookAttachment att;
    att.AID = a + 1;
    att.PID = note.ID;
    att.NID = note.Items[rng() % note.Items.size()].ID;
    const std::string name = "file" + std::to_string(a + 1) + ".txt";
    att.Name.assign(name.begin(), name.end());
    att.T = att.Name;
    // Each file holds 200 to 4199 random lowercase letters.
    const size_t size = 200 + rng() % 4000;
    for (size_t k = 0; k < size; ++k) att.File.push_back(static_cast<uint8_t>('a' + rng() % 26));
    att.CDate = att.MDate = created;
    book.Attachments.push_back(std::move(att));
  }
  return book;
}

}  // namespace bookbuilder
