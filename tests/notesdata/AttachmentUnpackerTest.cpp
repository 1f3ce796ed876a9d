// Unpacking packed attachments: streaming inflate, the short-source rule, zlib's messages, and
// creating the target file only where it was asked for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "bookbuilder/AttachmentPacker.h"
#include "bookbuilder/ContentEncryptor.h"
#include "notesdata/attach/AttachmentUnpacker.h"
#include "notesdata/attach/SafeOutputFile.h"
#include "notesdata/cipher/ContentCipher.h"
#include "notesdata/records/NotesError.h"

namespace notesdata {
namespace fs = std::filesystem;
namespace {

// Deterministic pseudo-random bytes from a linear congruential step: equal sizes always give equal
// data, which later tests rely on when they compare a file with a fresh sampleFile(10).
std::vector<uint8_t> sampleFile(size_t size) {
  std::vector<uint8_t> data(size);
  uint32_t x = 12345;
  for (auto& b : data) {
    x = x * 1103515245 + 12345;
    // Bits 16 and up, taken modulo 40, give 40 letters from 'A', repetitive enough to compress
    // while still filling several output pieces.
    b = static_cast<uint8_t>((x >> 16) % 40 + 'A');  // compressible but not trivial
  }
  return data;
}

// Keeps the size of each write, so tests can see how InflateAttachment splits its output.
class RecordingSink : public VectorSink {
 public:
  void write(std::span<const uint8_t> bytes) override {
    sizes.push_back(bytes.size());
    VectorSink::write(bytes);
  }
  std::vector<size_t> sizes;
};

// Reads the whole file as bytes; a file that cannot be opened yields an empty vector.
std::vector<uint8_t> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }

// mkdtemp fills in the XXXXXX part of the buffer in place, hence the writable pattern.data(); the
// destructor removes the folder with everything in it, and remove_all deletes symbolic links
// without following them.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "qv-unpack-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

TEST(InflateAttachment, WritesFullPiecesAndStopsAtStreamEnd) {
  auto file = sampleFile(40000);
  auto packed = bookbuilder::PackAttachment(file);
  // The two fixed leading bytes that the "header" and "dictionary" cases below overwrite.
  ASSERT_EQ(packed[0], 0x78);
  ASSERT_EQ(packed[1], 0x9C);
  packed.insert(packed.end(), {1, 2, 3});  // bytes after the stream are not part of it
  MemorySource source(packed);
  RecordingSink sink;
  EXPECT_EQ(InflateAttachment(source, sink), file.size());
  EXPECT_EQ(sink.bytes(), file);
  // Output arrives in pieces of 16534 bytes; the last holds 40000 - 33068 = 6932.
  EXPECT_EQ(sink.sizes, (std::vector<size_t>{16534, 16534, 40000 - 2 * 16534}));
  // Reading stops at the end of the stream, leaving the three appended bytes unread.
  EXPECT_EQ(source.position(), packed.size() - 3);
}

TEST(InflateAttachment, EmptyFileAndEmptySource) {
  auto packed = bookbuilder::PackAttachment({});
  MemorySource source(packed);
  RecordingSink sink;
  EXPECT_EQ(InflateAttachment(source, sink), 0u);
  // An empty file produces no write call at all, and an empty source returns 0 instead of
  // throwing.
  EXPECT_TRUE(sink.sizes.empty());
  MemorySource nothing({});
  EXPECT_EQ(InflateAttachment(nothing, sink), 0u);
}

TEST(InflateAttachment, SourceEndingInsideStreamKeepsWhatInflated) {
  auto file = sampleFile(100000);
  auto packed = bookbuilder::PackAttachment(file);
  // Cuts run from inside the first two bytes to one byte short of the end.
  for (size_t cut : {size_t{1}, size_t{2}, packed.size() / 3, packed.size() - 4, packed.size() - 1}) {
    std::span<const uint8_t> shortData(packed.data(), cut);
    MemorySource source(shortData);
    VectorSink sink;
    uint64_t written = 0;
    ASSERT_NO_THROW(written = InflateAttachment(source, sink)) << cut;
    EXPECT_LE(written, file.size());
    // Whatever was written is a prefix of the original file.
    EXPECT_TRUE(std::equal(sink.bytes().begin(), sink.bytes().end(), file.begin())) << cut;
  }
}

// One damage case: a name for the test, an edit made in place on the packed bytes, and the exact
// message expected from what().
struct BadDataCase {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> damage;
  const char* message;
};

class BadDataTest : public ::testing::TestWithParam<BadDataCase> {};

TEST_P(BadDataTest, RaisesZlibMessage) {
  auto packed = bookbuilder::PackAttachment(sampleFile(50000));
  GetParam().damage(packed);
  MemorySource source(packed);
  VectorSink sink;
  try {
    InflateAttachment(source, sink);
    FAIL() << "no error";
  } catch (const ENotesError& e) {
    EXPECT_EQ(e.kind(), ENotesError::Kind::kDecompression);
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadDataTest,
    ::testing::Values(BadDataCase{"header", [](auto& d) { d[0] = 0x12; }, "data error"},
                      BadDataCase{"checksum", [](auto& d) { d.back() ^= 1; }, "data error"},
                      BadDataCase{"dictionary", [](auto& d) { d[1] = 0xBB; }, "need dictionary"},
                      BadDataCase{"wrongKey",
                                  [](auto& d) {
                                    // Encrypting under one password and decrypting under another
                                    // leaves scrambled bytes of the same length, which inflate
                                    // rejects with "data error".
                                    d = bookbuilder::EncryptContent(d, "right");
                                    DecryptBlocks(d, MakeContentKey("wrong"));
                                  },
                                  "data error"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(UnpackAttachment, EncryptedAttachmentRoundTrip) {
  TempFolder folder;
  auto file = sampleFile(33333);
  // Stored attachments are packed then encrypted, so reading undoes this in reverse:
  // DecryptContent into a sink, then UnpackAttachment from those bytes.
  auto stored = bookbuilder::EncryptContent(bookbuilder::PackAttachment(file), "pw");
  MemorySource source(stored);
  VectorSink packed;
  DecryptContent(source, "pw", packed);
  MemorySource packedSource(packed.bytes());
  EXPECT_EQ(UnpackAttachment(packedSource, folder.path(), "report.txt"), file.size());
  EXPECT_EQ(readFile(folder.path() / "report.txt"), file);
}

TEST(UnpackAttachment, ReplacesExistingFileOnlyWhenTheWholeStreamInflated) {
  TempFolder folder;
  writeFile(folder.path() / "a.bin", std::string(100000, 'x'));
  auto file = sampleFile(20);
  auto packed = bookbuilder::PackAttachment(file);
  MemorySource source(packed);
  UnpackAttachment(source, folder.path(), "a.bin");
  EXPECT_EQ(readFile(folder.path() / "a.bin"), file);

  // A damaged checksum fails after two full pieces were inflated: the old file stays whole, and
  // neither a new name nor a temporary file is left behind.
  auto bad = bookbuilder::PackAttachment(sampleFile(40000));
  bad.back() ^= 1;
  MemorySource badSource(bad);
  EXPECT_THROW(UnpackAttachment(badSource, folder.path(), "a.bin"), ENotesError);
  MemorySource badAgain(bad);
  EXPECT_THROW(UnpackAttachment(badAgain, folder.path(), "new.bin"), ENotesError);
  EXPECT_EQ(readFile(folder.path() / "a.bin"), file);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(SafeOutputFile, RefusesToReplaceWhenAsked) {
  TempFolder folder;
  writeFile(folder.path() / "kept", "old");
  auto packed = bookbuilder::PackAttachment(sampleFile(10));
  MemorySource source(packed);
  try {
    UnpackAttachment(source, folder.path(), "kept", ExistingFile::kRefuse);
    ADD_FAILURE();
  } catch (const ENotesError& e) {
    EXPECT_EQ(e.kind(), ENotesError::Kind::kAlreadyExists);
  }
  EXPECT_EQ(readFile(folder.path() / "kept"), std::vector<uint8_t>({'o', 'l', 'd'}));
  // The refused attempt read nothing, so the same source still yields all 10 bytes for the new
  // name.
  EXPECT_EQ(UnpackAttachment(source, folder.path(), "new", ExistingFile::kRefuse), 10u);
}

TEST(SafeOutputFile, RefusesNamesLeavingTheFolder) {
  TempFolder folder;
  // Empty, dot-only, with either kind of separator, absolute, or holding a NUL byte; the
  // three-argument string_view keeps the NUL, where a C string would end.
  for (std::string_view name : std::vector<std::string_view>{"", ".", "..", "../x", "a/b", "/etc/passwd",
                                                             "..\\x", std::string_view("a\0b", 3)}) {
    EXPECT_FALSE(IsPlainFileName(name)) << name;
    try {
      // Constructing SafeOutputFile must already throw, without any write call.
      SafeOutputFile file(folder.path(), name);
      ADD_FAILURE() << "created " << name;
    } catch (const ENotesError& e) {
      EXPECT_EQ(e.kind(), ENotesError::Kind::kUnsafeName) << name;
    }
  }
  // Leading dots followed by other characters, non-ASCII letters and quotes are all accepted.
  EXPECT_TRUE(IsPlainFileName("...x"));
  EXPECT_TRUE(IsPlainFileName("Größe 'x'.txt"));
}

TEST(SafeOutputFile, NeverWritesThroughPlantedLinks) {
  TempFolder folder;
  TempFolder elsewhere;
  fs::path victim = elsewhere.path() / "victim";
  writeFile(victim, "precious");
  // Three planted entries: a symbolic link to an existing file, one to a missing file, and a hard
  // link to the same victim.
  fs::create_symlink(victim, folder.path() / "link");
  fs::create_symlink(elsewhere.path() / "absent", folder.path() / "dangling");
  fs::create_hard_link(victim, folder.path() / "hard");

  auto packed = bookbuilder::PackAttachment(sampleFile(10));
  for (const char* name : {"link", "dangling"}) {
    MemorySource source(packed);
    try {
      UnpackAttachment(source, folder.path(), name);
      ADD_FAILURE() << name;
    } catch (const ENotesError& e) {
      EXPECT_EQ(e.kind(), ENotesError::Kind::kUnsafeName) << name;
    }
    EXPECT_EQ(source.position(), 0u) << "nothing is read before the file exists";
  }
  // Writing through the dangling link would have created this file.
  EXPECT_FALSE(fs::exists(elsewhere.path() / "absent"));

  // A hard link is replaced by a new file; the other name keeps its content.
  MemorySource source(packed);
  UnpackAttachment(source, folder.path(), "hard");
  EXPECT_EQ(readFile(folder.path() / "hard"), sampleFile(10));
  EXPECT_EQ(readFile(victim), std::vector<uint8_t>({'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'}));
}

TEST(SafeOutputFile, MissingFolderOrDirectoryInPlaceFailsBeforeReading) {
  TempFolder folder;
  fs::create_directory(folder.path() / "sub");
  auto packed = bookbuilder::PackAttachment(sampleFile(10));
  MemorySource source(packed);
  // A folder that does not exist and a name taken by a directory both fail with kFileSystem.
  for (auto [dir, name] : {std::pair{folder.path() / "missing", "a"}, std::pair{folder.path(), "sub"}}) {
    try {
      UnpackAttachment(source, dir, name);
      ADD_FAILURE() << name;
    } catch (const ENotesError& e) {
      EXPECT_EQ(e.kind(), ENotesError::Kind::kFileSystem);
    }
  }
  // Both failures come before any read, so the shared source never moved.
  EXPECT_EQ(source.position(), 0u);
  // The directory in the way is left in place, not replaced.
  EXPECT_TRUE(fs::is_directory(folder.path() / "sub"));
}

}  // namespace
}  // namespace notesdata
