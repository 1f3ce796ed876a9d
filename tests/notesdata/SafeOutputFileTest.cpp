// The atomic output file: a failure at any step leaves the old file as it was and no temporary
// file behind; the new content appears whole or not at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "notesdata/attach/SafeOutputFile.h"
#include "notesdata/records/NotesError.h"

namespace notesdata {
namespace fs = std::filesystem;
namespace {

// Returns the whole file as bytes; a file that cannot be opened yields an empty string.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Views the text's bytes as uint8_t, because write takes a byte span.
std::span<const uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Counts the folder's direct entries; the tests use it to show whether a temporary file remains.
size_t entryCount(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class SafeOutput : public ::testing::Test {
 protected:
  // mkdtemp fills in the XXXXXX in place and creates a fresh folder, so each test starts with an
  // empty folder of its own.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qv-safe-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override {
    // The injected fault is process-wide state, so it is cleared before the folder goes, or it
    // would affect the next test.
    InjectSafeOutputFault(std::nullopt);
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

struct FaultCase {
  const char* name;
  SafeOutputStep step;
};

class SafeOutputFault : public SafeOutput, public ::testing::WithParamInterface<FaultCase> {};

// The target holds old content with mode 0640. A fault at the chosen step must surface as a
// kFileSystem ENotesError whose message names the target. Afterwards the old content stays, and
// the folder holds the target alone.
TEST_P(SafeOutputFault, LeavesTheOldFileIntactAndNoTemporaryFile) {
  const fs::path target = folder_ / "keep.txt";
  std::ofstream(target) << "precious\n";
  ::chmod(target.c_str(), 0640);

  InjectSafeOutputFault(GetParam().step);
  try {
    SafeOutputFile file(target);
    file.write(bytesOf("new content"));
    file.write(bytesOf(" in two writes"));
    file.commit();
    ADD_FAILURE() << "the injected fault was not reported";
  } catch (const ENotesError& e) {
    EXPECT_EQ(e.kind(), ENotesError::Kind::kFileSystem);
    EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
  }
  // A count of one means the temporary file was removed at whichever step failed.
  EXPECT_EQ(readFile(target), "precious\n");
  EXPECT_EQ(entryCount(folder_), 1u);

  // The same call without a fault replaces the file and keeps its permissions.
  WriteFileSafely(target, bytesOf("replaced"));
  EXPECT_EQ(readFile(target), "replaced");
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  // Masking with 07777 also compares the setuid, setgid and sticky bits, not only the 0640
  // permission bits.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(entryCount(folder_), 1u);
}

// One case per step of the output sequence, from create to rename; each test name comes from the
// row.
INSTANTIATE_TEST_SUITE_P(EachStep, SafeOutputFault,
                         ::testing::Values(FaultCase{"Create", SafeOutputStep::kCreate},
                                           FaultCase{"Write", SafeOutputStep::kWrite},
                                           FaultCase{"Sync", SafeOutputStep::kSync},
                                           FaultCase{"Close", SafeOutputStep::kClose},
                                           FaultCase{"Rename", SafeOutputStep::kRename}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// In kRefuse mode the target stays absent before commit, and the bytes go to a mode 0600 file in
// the same folder. Destroying the object without commit removes that file, leaving the folder
// empty.
TEST_F(SafeOutput, NothingAppearsBeforeCommitAndAbandonedFilesVanish) {
  const fs::path target = folder_ / "out.bin";
  {
    SafeOutputFile file(target, ExistingFile::kRefuse);
    file.write(bytesOf("partial"));
    EXPECT_FALSE(fs::exists(target));
    // The bytes sit in a private file of the same folder.
    ASSERT_EQ(entryCount(folder_), 1u);
    const fs::path temp = fs::directory_iterator(folder_)->path();
    struct stat info {};
    ASSERT_EQ(::stat(temp.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
  EXPECT_EQ(entryCount(folder_), 0u);
}

// The target is created by another writer after construction, so commit in kRefuse mode throws
// kAlreadyExists. The other writer's content survives, and the folder holds only their file.
TEST_F(SafeOutput, RefuseModeNeverReplacesAFileThatAppearedMeanwhile) {
  const fs::path target = folder_ / "race.txt";
  SafeOutputFile file(target, ExistingFile::kRefuse);
  file.write(bytesOf("mine"));
  std::ofstream(target) << "theirs";
  try {
    file.commit();
    ADD_FAILURE();
  } catch (const ENotesError& e) {
    EXPECT_EQ(e.kind(), ENotesError::Kind::kAlreadyExists);
  }
  EXPECT_EQ(readFile(target), "theirs");
  EXPECT_EQ(entryCount(folder_), 1u);
}

// A symbolic link placed at the target after writing makes commit throw. The file it points to
// keeps its content, and the link is left in place.
TEST_F(SafeOutput, ALinkPlantedBeforeCommitIsNotFollowed) {
  const fs::path target = folder_ / "out.txt";
  const fs::path victim = folder_ / "victim";
  std::ofstream(victim) << "precious";
  SafeOutputFile file(target);
  file.write(bytesOf("new"));
  fs::create_symlink(victim, target);
  EXPECT_THROW(file.commit(), ENotesError);
  EXPECT_EQ(readFile(victim), "precious");
  EXPECT_TRUE(fs::is_symlink(target));
}

// Constructing on a folder or a FIFO throws kFileSystem with words naming which it is. The count
// of two shows no temporary file was left.
TEST_F(SafeOutput, FoldersAndSpecialFilesInPlaceAreNamed) {
  fs::create_directory(folder_ / "sub");
  ASSERT_EQ(::mkfifo((folder_ / "pipe").c_str(), 0600), 0);
  for (const auto& [name, words] :
       {std::pair{"sub", "is a folder"}, std::pair{"pipe", "is not a regular file"}}) {
    try {
      SafeOutputFile file(folder_ / name);
      ADD_FAILURE() << name;
    } catch (const ENotesError& e) {
      EXPECT_EQ(e.kind(), ENotesError::Kind::kFileSystem);
      EXPECT_NE(std::string(e.what()).find(words), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(entryCount(folder_), 2u);
}

}  // namespace
}  // namespace notesdata
