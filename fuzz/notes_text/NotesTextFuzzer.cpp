// Stored texts and item rows from a book: HeadTable.Tags, tag strings and captions are read as
// UTF-16, and the same bytes as (ID, ParentID) rows must link into a forest holding every row.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/support/FuzzSeeds.h"
#include "notesdata/records/HeadTags.h"
#include "notesdata/records/ItemTree.h"
#include "notesdata/records/TagString.h"
#include "notesdata/records/TextEscaping.h"

namespace {

std::vector<uint8_t> utf16Bytes(std::u16string_view text) {
  std::vector<uint8_t> bytes(text.size() * 2);
  if (!text.empty()) std::memcpy(bytes.data(), text.data(), bytes.size());
  return bytes;
}

}  // namespace

// Seeds: a stored tag list with bookmarks (the escaped form HeadTable keeps), a tag string, an
// escaped caption, and bytes that read as a small tree with a cycle.
QV_FUZZ_SEEDS(([] {
  qvfuzz::Seeds seeds;
  seeds.add("head-tags", utf16Bytes(notesdata::EscapeText(std::u16string(
                             u"red\r\nx (y)\r\n`{00000001-0003-4000-8000-5156424F4F4B}Top\r\n\r\n`{bad}"))));
  seeds.add("tag-string", utf16Bytes(u"red,green, blue,,x (y)"));
  seeds.add(
      "caption",
      utf16Bytes(notesdata::EscapeText(std::u16string(u"A caption\twith \"quotes\" and a line\r\nbreak"))));
  seeds.add("tree", std::vector<uint8_t>{1, 0, 2, 1, 3, 1, 4, 3, 5, 6, 6, 5, 7, 7});
  return seeds;
}))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text(size / 2, u'\0');
  if (!text.empty()) std::memcpy(text.data(), data, text.size() * 2);

  auto headTags = notesdata::THeadTags::parse(text);
  for (const auto& mark : headTags.Bookmarks) {
    if (mark.Guid.toU16String().size() != notesdata::TGuid::kTextLength) __builtin_trap();
  }
  for (const auto& tag : notesdata::SplitTagString(text)) {
    if (tag.empty() || tag.find(u',') != tag.npos) __builtin_trap();
  }
  if (notesdata::UnescapeText(notesdata::EscapeText(text)) != text) __builtin_trap();
  if (notesdata::ItemNodeCaption(text).size() > notesdata::kItemCaptionLength) __builtin_trap();

  // Small ID range so that parents, self-parents and cycles are frequent.
  std::vector<notesdata::ItemLink> rows;
  for (size_t i = 0; i + 1 < size; i += 2) rows.push_back({data[i] % 32, data[i + 1] % 32});
  auto forest = notesdata::BuildItemTree(rows);
  if (forest.treeOrder().size() != rows.size()) __builtin_trap();
  for (size_t n = 0; n < rows.size(); ++n) {
    size_t p = forest.parent[n];
    if (p != notesdata::ItemForest::kNoParent && rows[p].ID != rows[n].ParentID) __builtin_trap();
  }
  return 0;
}
