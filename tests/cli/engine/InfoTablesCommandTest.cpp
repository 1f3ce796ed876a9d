// `qvt info` and `qvt tables` end to end: the JSON forms, the database inside a host file,
// the readable output and the exit codes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "dbwriter/DatabaseBuilder.h"
#include "tests/support/QvtRunner.h"

namespace {

using qvtest::CommandRun;

// Runs the qvt binary for info and tables against books built once per suite, and compares JSON,
// text output and exit status. SetUpTestSuite writes three files into a per-process temporary
// folder: a bare database, the same database appended to a 5000-byte host holding a decoy
// signature, and a text file that is not a book. TearDownTestSuite removes the folder. Status 1
// marks a book or file error and status 2 a usage error.
class EngineCommands : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                     ("qvt-engine-test-" + std::to_string(::getpid())));
    std::filesystem::create_directories(*dir_);
    dbwriter::DatabaseOptions options;
    options.writeChangesState = 1;
    options.lockedByteSize = 24;
    // lockedByteSize 24 and lastObjectId 321 come back unchanged in info's JSON.
    options.lastObjectId = 321;
    dbwriter::DatabaseBuilder builder(options);
    // The four numbers come back from tables --json as tableId, metadataPage, mostUpdatedPage and
    // locksPage.
    builder.addTable({"Notebooks", 11, 5, 6, 7});
    builder.addTable({"T\xE4gliches", 12, 8, 9, 10});  // Windows-1252 a-umlaut
    const auto database = builder.build();
    std::ofstream(path("book.qvt"), std::ios::binary)
        .write(reinterpret_cast<const char*>(database.data()), static_cast<std::streamsize>(database.size()));
    std::string host(5000, '\x90');
    host.replace(100, 17, std::string("ABS0LUTEDATABASE\0", 17));  // a decoy, as in a program
    // The database goes after the 5000 host bytes. Since the decoy at offset 100 comes first, info
    // reporting 5000 shows it did not stop at the first signature.
    const auto hosted = dbwriter::appendToHost(std::vector<uint8_t>(host.begin(), host.end()), database);
    std::ofstream(path("reader.bin"), std::ios::binary)
        .write(reinterpret_cast<const char*>(hosted.data()), static_cast<std::streamsize>(hosted.size()));
    std::ofstream(path("not-a-book.txt")) << "hello";
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(*dir_);
    delete dir_;
  }

  static std::string path(const std::string& name) { return (*dir_ / name).string(); }

  static CommandRun qvt(const std::string& arguments) { return qvtest::qvt(arguments); }
  // Held by pointer so the path can be made in SetUpTestSuite and freed in TearDownTestSuite.
  static std::filesystem::path* dir_;
};

std::filesystem::path* EngineCommands::dir_ = nullptr;

TEST_F(EngineCommands, InfoAsJson) {
  const CommandRun run = qvt("info " + path("book.qvt") + " --json");
  ASSERT_EQ(run.status, 0) << run.err;
  // A bare database file starts at offset 0.
  EXPECT_EQ(nlohmann::json::parse(run.out), nlohmann::json({{"offset", 0},
                                                            {"version", 6.2},
                                                            {"pageSize", 4096},
                                                            {"pageCountInExtent", 8},
                                                            {"totalPageCount", 5},
                                                            {"lastUsedPageNo", 4},
                                                            {"encrypted", false},
                                                            {"cryptoAlgorithm", 0},
                                                            {"repairNeeded", true},
                                                            {"lockedByteSize", 24},
                                                            {"lastObjectId", 321}}));
}

TEST_F(EngineCommands, InfoFindsTheDatabaseBehindItsHost) {
  const CommandRun run = qvt("info " + path("reader.bin") + " --json");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["offset"], 5000);
  const CommandRun text = qvt("info " + path("reader.bin"));
  // The text form uses padded labels, and yes or no for flags.
  EXPECT_NE(text.out.find("Database offset:      5000"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Needs repair:         yes"), std::string::npos) << text.out;
}

TEST_F(EngineCommands, TablesInStoredOrder) {
  const CommandRun run = qvt("tables " + path("reader.bin") + " --json");
  ASSERT_EQ(run.status, 0) << run.err;
  auto tables = nlohmann::json::parse(run.out);
  ASSERT_EQ(tables.size(), 2u);
  // These start pages lead nowhere, so no record count can be read.
  EXPECT_TRUE(tables[0]["recordCount"].is_null());
  // recordCount is erased after the null check so the remaining fields compare as one object.
  tables[0].erase("recordCount");
  EXPECT_EQ(tables[0], nlohmann::json({{"name", "Notebooks"},
                                       {"tableId", 11},
                                       {"metadataPage", 5},
                                       {"mostUpdatedPage", 6},
                                       {"locksPage", 7}}));
  EXPECT_EQ(tables[1]["name"], "T\u00e4gliches");
  const CommandRun text = qvt("tables " + path("book.qvt"));
  EXPECT_NE(text.out.find("Notebooks"), std::string::npos);
  EXPECT_NE(text.out.find("2 tables"), std::string::npos);
}

TEST_F(EngineCommands, BookErrorsAndUsageErrors) {
  const CommandRun notBook = qvt("tables " + path("not-a-book.txt") + " --json");
  // A file that is not a book exits with status 1. With --json the error goes to stdout as an
  // object with code and message, and the same error goes to stderr as one line prefixed with qvt.
  EXPECT_EQ(notBook.status, 1);
  EXPECT_EQ(
      nlohmann::json::parse(notBook.out),
      nlohmann::json(
          {{"error",
            {{"code", 10470},
             {"message", "Invalid file format. Found signature: 'hello', expected: 'ABS0LUTEDATABASE'"}}}}));
  EXPECT_EQ(
      notBook.err,
      "qvt: error 10470: Invalid file format. Found signature: 'hello', expected: 'ABS0LUTEDATABASE'\n");
  const CommandRun missing = qvt("info " + path("absent.qvt"));
  EXPECT_EQ(missing.status, 1);
  // A missing file is also a status-1 error, checked only by its code prefix.
  EXPECT_EQ(missing.err.rfind("qvt: error 30364: ", 0), 0u) << missing.err;
  // A missing path argument and an unknown option are usage errors with status 2.
  EXPECT_EQ(qvt("info").status, 2);
  EXPECT_EQ(qvt("tables " + path("book.qvt") + " --bogus").status, 2);
}

TEST_F(EngineCommands, SpecialFilesAreRefusedWithoutBlocking) {
  // Removing a leftover FIFO lets mkfifo succeed when the suite repeats in the same process,
  // because the folder name only changes with the process.
  std::filesystem::remove(path("fifo"));
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  // A FIFO, a directory and a character device are each refused with status 1. Opening the FIFO
  // for reading would wait for a writer, so the test finishing at all shows the check does not
  // block.
  for (const std::string& file : {path("fifo"), dir_->string(), std::string("/dev/null")}) {
    const CommandRun run = qvt("info " + file);
    EXPECT_EQ(run.status, 1) << file;
    EXPECT_NE(run.err.find("ErrorMessage: not a regular file"), std::string::npos) << run.err;
  }
}

}  // namespace
