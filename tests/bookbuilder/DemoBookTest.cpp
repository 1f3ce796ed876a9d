// The demo manifest and other manifests as whole books: written, opened through the data
// module, every tree linked and every document readable; the program-file form opens too.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "bookbuilder/BookManifest.h"
#include "bookbuilder/NotesBookWriter.h"
#include "bookbuilder/SyntheticBook.h"
#include "dbengine/file/FileOpener.h"
#include "notesdata/cipher/ContentCipher.h"
#include "notesdata/dm/BlobByteSource.h"
#include "notesdata/dm/ByteStream.h"
#include "notesdata/dm/Tdm.h"
#include "notesdata/records/ItemTree.h"
#include "richdoc/model/DocumentText.h"
#include "richdoc/model/TRVRootData.h"
#include "richdoc/rvf/RVFReader.h"
#include "tests/support/CaseName.h"

namespace {

namespace fs = std::filesystem;
// Resolved under QV_SOURCE_DIR, so the tests read the manifest from the source tree.
const fs::path kDemo = fs::path(QV_SOURCE_DIR) / "examples/demo/manifest.json";

class OpenedBook : public ::testing::Test {
 protected:
  // The image is served from memory under the name book.qvt, which must match DatabaseFileName
  // before Open. Sleeping is a no-op, and availableMemory is 1 << 28 = 268435456 bytes.
  void open(std::vector<uint8_t> image) {
    opener_.addBytes("book.qvt", std::move(image));
    dbengine::EngineHooks hooks;
    hooks.opener = &opener_;
    hooks.sleep = [](std::chrono::milliseconds) {};
    hooks.availableMemory = 1LL << 28;
    dm = std::make_unique<notesdata::Tdm>(nullptr, hooks);
    dm->ABSDatabase.DatabaseFileName = "book.qvt";
    dm->ABSDatabase.Open();
  }

  // The item's plain text as `qvt text` shows it; `password` for enciphered items.
  std::u16string itemText(int32_t note, int32_t item, const std::string* password = nullptr) {
    // The blob is freed even when empty. An enciphered item is deciphered with the database salt;
    // any other is copied in 4096-byte chunks until read returns 0. The bytes are then loaded as
    // RVF with the reader's initial style.
    notesdata::BlobStream blob = dm->GetRVFData(note, item);
    notesdata::VectorSink sink;
    if (blob) {
      notesdata::BlobByteSource source(*blob);
      if (password) {
        notesdata::DecryptContent(source, *password, sink, dm->Salt());
      } else {
        std::vector<uint8_t> chunk(4096);
        while (size_t got = source.read(chunk)) sink.write({chunk.data(), got});
      }
    }
    dm->FreeBLOBStream(std::move(blob));
    const auto bytes = sink.take();
    richdoc::TRVStyle style = richdoc::TRVStyle::readerInitialStyle();
    richdoc::TRVRootData doc(&style);
    EXPECT_TRUE(richdoc::rvf::LoadRVFFromStream(doc, bytes).ok) << note << "/" << item;
    return richdoc::documentPlainText(doc);
  }

  dbengine::MemoryFileOpener opener_;
  std::unique_ptr<notesdata::Tdm> dm;
};

TEST_F(OpenedBook, DemoBookOpensWithEveryTreeAndDocument) {
  const bookbuilder::NotesBook book = bookbuilder::ReadManifestFile(kDemo);
  open(bookbuilder::NotesBookWriter().build(book));
  EXPECT_EQ(dm->GetTableStructVer(), 4);
  EXPECT_EQ(dm->GetImageTablePictures().size(), 4u);
  const auto notes = dm->GetNoteRecords();
  ASSERT_EQ(notes.size(), book.Notebooks.size());
  int encrypted = 0;
  for (const auto& note : notes) {
    const auto rows = dm->GetItemTreeRows(note.ID);
    std::vector<notesdata::ItemLink> links;
    for (const auto& row : rows) links.push_back({row.ID, row.ParentID});
    // Each note's item rows are turned into id/parent links, and the forest must hold one parent
    // entry for every row.
    const auto forest = notesdata::BuildItemTree(links);
    EXPECT_EQ(forest.parent.size(), rows.size());
    EXPECT_FALSE(rows.empty()) << note.ID;
    for (const auto& row : rows) {
      // Encrypted items cannot be read without the password, so they are only counted; the demo
      // holds exactly one.
      if (row.Encrypt) {
        ++encrypted;
        continue;
      }
      EXPECT_FALSE(itemText(note.ID, row.ID).empty()) << note.ID << "/" << row.ID;
    }
  }
  EXPECT_EQ(encrypted, 1);
  EXPECT_EQ(itemText(1, 1).substr(0, 28), u"Welcome to Quillvault Reader");
  ASSERT_TRUE(book.ItemPassword.has_value());
  EXPECT_EQ(*book.ItemPassword, "quillvault-demo");
  // The one encrypted item, 4/2, reads correctly once it is deciphered with the manifest's
  // password.
  EXPECT_EQ(itemText(4, 2, &*book.ItemPassword).substr(0, 25), u"You found the locked note");
  EXPECT_EQ(dm->GetTagCount({u"reference", u"tour"}), (std::vector<int64_t>{4, 2}));
}

TEST_F(OpenedBook, ExecutableFormOpensBehindItsHost) {
  // A per-process directory keeps parallel runs apart. The 3000-byte stub is put in front of the
  // database, so the result must be longer than 3000 bytes.
  const fs::path dir = fs::temp_directory_path() / ("qv-bookbuilder-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path stub = dir / "stub.bin", exe = dir / "reader.bin";
  std::ofstream(stub, std::ios::binary) << std::string(3000, 'M');
  dbwriter::DatabaseBuilder db;
  bookbuilder::NotesBookWriter().write(bookbuilder::ReadManifestFile(kDemo), db);
  db.MakeExecutableDatabase(stub.string(), exe.string());
  std::ifstream in(exe, std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The directory is removed before opening, because the bytes are opened from memory.
  fs::remove_all(dir);
  ASSERT_GT(bytes.size(), 3000u);
  open(std::move(bytes));
  EXPECT_EQ(dm->GetNoteRecords().size(), 4u);
  EXPECT_EQ(itemText(2, 3).substr(0, 6), u"Tables");
}

TEST_F(OpenedBook, SyntheticBookHasWhatWasAskedFor) {
  bookbuilder::SyntheticOptions options;
  options.notebooks = 3;
  options.items = 100;
  options.wordsPerItem = 50;
  options.attachments = 5;
  options.tags = 5;
  const auto book = bookbuilder::MakeSyntheticBook(options);
  open(bookbuilder::NotesBookWriter().build(book));
  size_t items = 0;
  for (const auto& note : dm->GetNoteRecords()) {
    const auto rows = dm->GetItemTreeRows(note.ID);
    items += rows.size();
    // Only the last item of each notebook is checked: spaces plus breaks plus one counts its
    // words, which must equal wordsPerItem, 50.
    std::u16string text = itemText(note.ID, rows.back().ID);
    // Words are parted by spaces, paragraphs by breaks.
    EXPECT_EQ(std::count(text.begin(), text.end(), u' ') + std::count(text.begin(), text.end(), u'\r') + 1,
              50);
  }
  EXPECT_EQ(items, 100u);
  EXPECT_EQ(dm->GetImageTablePictures().size(), 8u);
  // Two builds from the same options must give identical images, so synthetic books are
  // deterministic.
  EXPECT_EQ(bookbuilder::NotesBookWriter().build(bookbuilder::MakeSyntheticBook(options)),
            bookbuilder::NotesBookWriter().build(book));
}

TEST(ManifestFiles, SpecialFilesAreRefusedWithoutBlocking) {
  const fs::path fifo = fs::path(testing::TempDir()) / ("qv-manifest-fifo-" + std::to_string(::getpid()));
  // Opening a FIFO for reading blocks until a writer appears, so the reader must refuse it by type
  // first, or this test hangs instead of failing.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string manifest = R"({"itemPasswordFile": ")" + fifo.string() + R"("})";
  // Both the manifest itself and a manifest whose itemPasswordFile names the FIFO must be refused,
  // with the path and the reason in the message.
  for (const auto& read : std::vector<std::function<void()>>{
           [&] { bookbuilder::ReadManifestFile(fifo); },
           [&] { bookbuilder::ReadManifest(manifest, fs::path(QV_SOURCE_DIR)); },
       }) {
    try {
      read();
      ADD_FAILURE() << "read from a FIFO";
    } catch (const bookbuilder::ManifestError& e) {
      EXPECT_NE(std::string(e.what()).find(fifo.string() + ": not a regular file"), std::string::npos)
          << e.what();
    }
  }
  fs::remove(fifo);
}

// A manifest that must be rejected, and the JSON pointer its error message must start with.
struct BadManifest {
  const char* json;
  const char* pointer;
};

class ManifestErrors : public ::testing::TestWithParam<BadManifest> {};

TEST_P(ManifestErrors, NameTheCulprit) {
  try {
    bookbuilder::ReadManifest(GetParam().json, fs::path(QV_SOURCE_DIR) / "examples/demo");
    FAIL() << "accepted " << GetParam().json;
  } catch (const bookbuilder::ManifestError& e) {
    // rfind at position 0 is a starts-with check: the message must begin with the pointer followed
    // by a colon and a space.
    EXPECT_EQ(std::string(e.what()).rfind(std::string(GetParam().pointer) + ": ", 0), 0u) << e.what();
  }
}

// The cases cover a wrong value type, an empty document object, a password file that does not
// exist, and encrypt set on an item; test names are derived from the pointers.
INSTANTIATE_TEST_SUITE_P(
    Table, ManifestErrors,
    ::testing::Values(
        BadManifest{R"({"notebooks": [{"items": [{"document": {"content": [{"p": [{"text": 5}]}]}}]}]})",
                    "/notebooks/0/items/0/document/content/0/p/0/text"},
        BadManifest{R"({"notebooks": [{"items": [{"document": {}}]}]})", "/notebooks/0/items/0/document"},
        BadManifest{R"({"itemPasswordFile": "missing.txt"})", "/itemPasswordFile"},
        BadManifest{R"({"notebooks": [{"items": [{"encrypt": true}]}]})", "/notebooks/0/items/0/encrypt"}),
    [](const auto& testCase) { return qvtest::CaseName(testCase.param.pointer); });

}  // namespace
