// Safe names, unique names and anchor ids of the export.
#include <gtest/gtest.h>

#include "export/ExportNames.h"

namespace {

using qvexport::AnchorId;
using qvexport::NameAllocator;
using qvexport::SafeName;

TEST(SafeName, RemovesWhatFileSystemsRefuse) {
  // Each refused character becomes one '_', so the name keeps its length.
  EXPECT_EQ(SafeName("a/b\\c:d*e?f\"g<h>i|j"), "a_b_c_d_e_f_g_h_i_j");
  // Leading dots and trailing dots or spaces are stripped; when nothing remains, as for ".." and
  // "", the result is "untitled".
  EXPECT_EQ(SafeName(".."), "untitled");
  EXPECT_EQ(SafeName(".hidden"), "hidden");
  EXPECT_EQ(SafeName("trailing. . "), "trailing");
  EXPECT_EQ(SafeName("tab\there"), "tab_here");
  EXPECT_EQ(SafeName(""), "untitled");
  // Device names match without regard to case, even with an extension or a trailing space, and get
  // a leading '_'; a longer word such as "console" is left alone.
  for (const char* device : {"CON", "con", "Nul.txt", "COM1", "lpt9", "aux "})
    EXPECT_EQ(SafeName(device)[0], '_') << device;
  EXPECT_EQ(SafeName("console"), "console");
}

TEST(SafeName, CutsLongNamesAtACharacterBoundary) {
  std::string caption;
  // 200 bytes of two-byte characters: a cut inside a character would leave an odd size.
  for (int i = 0; i < 100; ++i) caption += "\xC3\xA9";  // é, two bytes each
  const std::string name = SafeName(caption);
  EXPECT_LE(name.size(), qvexport::kMaxNameBytes);
  EXPECT_EQ(name.size() % 2, 0u);
}

TEST(NameAllocator, NumbersClashesWithoutRegardToCase) {
  NameAllocator names;
  names.reserve("index.html");
  EXPECT_EQ(names.allocate("Index", ".html"), "Index-2.html");
  EXPECT_EQ(names.allocate("Notes", ".md"), "Notes.md");
  EXPECT_EQ(names.allocate("notes", ".md"), "notes-2.md");
  EXPECT_EQ(names.allocate("NOTES", ".md"), "NOTES-3.md");
  EXPECT_EQ(names.allocateFile("list.txt"), "list.txt");
  EXPECT_EQ(names.allocateFile("List.TXT"), "List-2.TXT");
  EXPECT_EQ(names.allocateFile(".profile"), "profile");
  EXPECT_EQ(names.allocateStem("Item", {".html", ".files"}), "Item");
  EXPECT_EQ(names.allocateStem("item", {".html", ".files"}), "item-2");
  const std::string longName = names.allocate(std::string(300, 'x'), ".txt");
  // The stem is cut to kMaxNameBytes and ".txt" adds 4; the numbered copy cuts the stem further so
  // that "-2.txt" still ends at that same length.
  EXPECT_EQ(longName.size(), qvexport::kMaxNameBytes + 4);
  EXPECT_EQ(names.allocate(std::string(300, 'x'), ".txt").substr(qvexport::kMaxNameBytes - 2), "-2.txt");
}

TEST(AnchorId, IsInjectiveAndUrlSafe) {
  EXPECT_EQ(AnchorId("Intro"), "a-Intro");
  EXPECT_EQ(AnchorId("a b"), "a-a_20b");
  EXPECT_NE(AnchorId("a_b"), AnchorId("a b"));
  EXPECT_EQ(AnchorId("\xC3\xA9"), "a-_C3_A9");
}

}  // namespace
