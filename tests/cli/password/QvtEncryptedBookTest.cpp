// qvt on encrypted books: --password-file opens them for every cipher and a table reads back;
// a wrong password file or no password without a terminal fails with 30445; the password
// never shows in the output.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "dbengine/crypto/DatabaseCipher.h"
#include "dbwriter/TableWriter.h"

namespace {

namespace fs = std::filesystem;
using dbwriter::CellValue;

// Distinctive enough that finding any part of it in the output can only mean the password was
// printed.
constexpr char kPassword[] = "Zq7!unlikely-in-output";

struct QvtRun {
  // The exit code, or -1 when qvt did not exit normally.
  int status;
  std::string out;  // stdout and stderr together
};

class QvtEncryptedBook : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One folder per process, so separate runs of the test binary do not share files.
    dir_ = new fs::path(fs::temp_directory_path() / ("qvt-password-test-" + std::to_string(::getpid())));
    fs::create_directories(*dir_);
    // The CR LF ending checks that both characters are dropped before the password is used.
    std::ofstream(path("right.txt")) << kPassword << "\r\n";
    // Still contains "unlikely-in-output", so the leak check covers the wrong password as well.
    std::ofstream(path("wrong.txt")) << "not-" << kPassword << "\n";
  }
  static void TearDownTestSuite() {
    fs::remove_all(*dir_);
    delete dir_;
  }
  static std::string path(const std::string& name) { return (*dir_ / name).string(); }

  // A book with table "Notes" (ID, Title), enciphered with `cipher` and initial-vector `fill`.
  static std::string writeBook(uint8_t cipher, uint8_t fill) {
    dbwriter::DatabaseBuilder builder;
    dbwriter::FieldSpec id;
    id.name = "ID";
    // These type codes, 7/7 here and 3/2 for Title, are the same ones SchemaCommand expects from
    // integerField and stringField.
    id.baseType = 7;
    id.advancedType = 7;
    dbwriter::FieldSpec title;
    title.name = "Title";
    title.baseType = 3;
    title.advancedType = 2;
    title.size = 40;
    dbwriter::TableWriter table(builder, "Notes", {id, title}, 1);
    // Fifty records supply the first and last rows that the cipher test checks.
    for (int i = 1; i <= 50; ++i)
      table.addRecord({CellValue::integer(i), CellValue::text("note " + std::to_string(i))});
    table.finish();
    // The factory gets the cipher number and password and returns a cipher with this call's fill
    // byte applied, so the books differ in their initial-vector fill as well as in their cipher.
    builder.setEncryption(cipher, kPassword, [fill](uint8_t number, std::string_view password) {
      auto c = dbengine::DatabaseCipher::create(number, password);
      c->setFillByte(fill);
      return c;
    });
    // One file per cipher number; a later writeBook with the same cipher overwrites the earlier
    // file.
    const std::string file = path("book" + std::to_string(cipher) + ".qvt");
    builder.saveTo(file);
    return file;
  }

  static QvtRun qvt(const std::string& args) {
    // The command goes through the shell, so single quotes keep the SQL one argument; 2>&1 merges
    // stderr into out, and /dev/null as stdin leaves qvt without a terminal.
    const std::string command = std::string(QVT_PATH) + " " + args + " </dev/null 2>&1";
    QvtRun run{0, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }

  static fs::path* dir_;
};

fs::path* QvtEncryptedBook::dir_ = nullptr;

TEST_F(QvtEncryptedBook, PasswordFileOpensEveryCipherAndReadsATable) {
  for (uint8_t cipher : {0, 1, 2, 4, 5, 6, 7}) {
    // The fill is cipher * 37 truncated to 8 bits: cipher 5 gives 185, and cipher 7 gives 259,
    // which wraps to 3.
    const std::string book = writeBook(cipher, static_cast<uint8_t>(cipher * 37));
    const QvtRun run =
        qvt("sql " + book + " 'select ID, Title from Notes' --json --password-file " + path("right.txt"));
    ASSERT_EQ(run.status, 0) << int(cipher) << ": " << run.out;
    const auto rows = nlohmann::json::parse(run.out)["rows"];
    ASSERT_EQ(rows.size(), 50u) << int(cipher);
    EXPECT_EQ(rows[0], nlohmann::json({1, "note 1"})) << int(cipher);
    EXPECT_EQ(rows[49], nlohmann::json({50, "note 50"})) << int(cipher);
  }
}

TEST_F(QvtEncryptedBook, InfoShowsTheCipherOfTheBook) {
  const std::string book = writeBook(5, 0);
  const QvtRun run = qvt("info " + book + " --json --password-file " + path("right.txt"));
  ASSERT_EQ(run.status, 0) << run.out;
  const auto info = nlohmann::json::parse(run.out);
  EXPECT_EQ(info["encrypted"], true);
  // The reported algorithm is the same number that writeBook passed to setEncryption.
  EXPECT_EQ(info["cryptoAlgorithm"], 5);
}

TEST_F(QvtEncryptedBook, WrongOrMissingPasswordFailsWith30445) {
  const std::string book = writeBook(1, 0);
  // The first run gives a wrong password file and the second gives none; without a terminal qvt
  // cannot ask for one.
  for (const std::string& option : {" --password-file " + path("wrong.txt"), std::string()}) {
    const QvtRun run = qvt("tables " + book + option);
    EXPECT_EQ(run.status, 1) << option;
    EXPECT_NE(run.out.find("30445"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Cannot open database - incorrect password"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Password:"), std::string::npos) << "no prompt without a terminal";
    EXPECT_EQ(run.out.find("unlikely-in-output"), std::string::npos) << "the password is never printed";
    // Only a run without any password is pointed at --password-file.
    EXPECT_EQ(
        run.out.find("qvt: hint: the book is protected by a password; give it with --password-file PATH\n") !=
            std::string::npos,
        option.empty())
        << run.out;
  }
}

TEST_F(QvtEncryptedBook, UnreadablePasswordFileIsReported) {
  const std::string book = writeBook(0, 0);
  const QvtRun run = qvt("tables " + book + " --password-file " + path("absent.txt"));
  EXPECT_EQ(run.status, 1);
  // The error carries the file name followed by the system's reason.
  EXPECT_NE(run.out.find("absent.txt': No such file or directory"), std::string::npos) << run.out;
}

}  // namespace
