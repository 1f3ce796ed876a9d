// qvt-build: makes a notes book from a JSON manifest, or a large synthetic one for benchmarks,
// optionally enciphered with a database password and appended to a reader program file.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "bookbuilder/BookManifest.h"
#include "bookbuilder/NotesBookWriter.h"
#include "bookbuilder/SyntheticBook.h"
#include "dbengine/base/EABSException.h"
#include "dbengine/base/RegularFile.h"
#include "dbengine/crypto/CryptoAlgorithm.h"

namespace {

namespace fs = std::filesystem;
using bookbuilder::ManifestError;

// The exit status is 0 on success, 1 when building fails and 2 for command-line errors.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kDefaultCipher = 0;  // Rijndael 128
// This is passed as the size limit when reading a password file.
constexpr uintmax_t kMaxPasswordFile = 64 * 1024;

// The first line of a password file; the password itself never reaches any output.
std::string readPasswordFile(const fs::path& path, const std::string& where) {
  std::string text;
  std::string reason;
  if (!dbengine::ReadRegularFile(path, text, reason, kMaxPasswordFile))
    throw ManifestError(where + ": cannot read the password file " + path.string() + ": " + reason);
  // Keeps only the text before the first CR or LF: a file holding "abc\r\ndef" gives abc. With no
  // line break the whole text is kept, and a file that starts with a line break counts as empty.
  text = text.substr(0, text.find_first_of("\r\n"));
  if (text.empty())
    throw ManifestError(where + ": the password file " + path.string() + " holds no password");
  return text;
}

// Holds the database password and cipher number; with no password, main never calls setEncryption.
struct DatabaseSecurity {
  std::optional<std::string> password;
  int cipher = kDefaultCipher;
};

// "passwordFile" and "cipher" of the manifest's top level.
DatabaseSecurity manifestSecurity(const fs::path& manifest) {
  DatabaseSecurity security;
  std::string text;
  std::string reason;
  nlohmann::json root;
  // Reads the manifest a second time and parses it without exceptions. Unreadable or invalid JSON
  // yields a non-object, so the defaults are returned.
  if (dbengine::ReadRegularFile(manifest, text, reason)) root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object()) return security;  // ReadManifestFile has reported it already
  if (root.contains("passwordFile")) {
    if (!root["passwordFile"].is_string()) throw ManifestError("/passwordFile: expected a string");
    fs::path path = root["passwordFile"].get<std::string>();
    // A relative passwordFile is resolved against the manifest's directory, not the working
    // directory.
    if (path.is_relative()) path = manifest.parent_path() / path;
    security.password = readPasswordFile(path, "/passwordFile");
  }
  if (root.contains("cipher")) {
    if (!root["cipher"].is_number_integer()) throw ManifestError("/cipher: expected an integer from 0 to 7");
    // Only the type is checked here; main checks the range and cipher support after applying
    // command-line overrides.
    security.cipher = root["cipher"].get<int>();
  }
  return security;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "qvt-build: makes a Quillvault notes book.\n"
      "  qvt-build MANIFEST.json -o BOOK.qvt [--exe STUB] [--password-file FILE] [--cipher N]\n"
      "  qvt-build --synthetic -o BOOK.qvt [--notebooks N] [--items N] [--words N] ...\n"
      "The manifest format is described in bookbuilder/BookManifest.h and DocumentContent.h;\n"
      "examples/demo/manifest.json is a complete example.",
      "qvt-build"};
  std::string manifest, output, stub, passwordFile;
  std::optional<int> cipher;
  bool synthetic = false;
  bookbuilder::SyntheticOptions syn;
  // The manifest is positional and optional here; the check after parsing requires exactly one of
  // it and --synthetic.
  app.add_option("manifest", manifest, "the book's JSON manifest")->check(CLI::ExistingFile);
  app.add_option("-o,--output", output, "the book file to write")->required();
  app.add_option("--exe", stub, "append the book to a copy of this program file")->check(CLI::ExistingFile);
  app.add_option("--password-file", passwordFile,
                 "encipher the database with the password on this file's first line")
      ->check(CLI::ExistingFile);
  app.add_option("--cipher", cipher, "cipher number 0-7 for the database password (default 0)")
      ->check(CLI::Range(0, 7));
  auto* syntheticFlag =
      app.add_flag("--synthetic", synthetic, "make a large generated book instead of a manifest's");
  // Each synthetic size option accepts 0 to 10000000, is rejected without --synthetic and shows
  // its default in the help.
  auto group = [&](const char* name, int32_t& value, const char* help) {
    app.add_option(name, value, help)
        ->check(CLI::Range(0, 10000000))
        ->needs(syntheticFlag)
        ->capture_default_str();
  };
  group("--notebooks", syn.notebooks, "synthetic: notebooks");
  group("--items", syn.items, "synthetic: items over all notebooks");
  group("--words", syn.wordsPerItem, "synthetic: words per item document");
  group("--pictures", syn.pictures, "synthetic: ImageTable pictures");
  group("--attachments", syn.attachments, "synthetic: attachments");
  group("--tags", syn.tags, "synthetic: tag names");
  app.add_option("--seed", syn.seed, "synthetic: random seed")->needs(syntheticFlag)->capture_default_str();
  try {
    app.parse(argc, argv);
    // The comparison is true when both or neither are given. Notebooks needs its own check because
    // the range check allows 0.
    if (synthetic == !manifest.empty()) throw CLI::ValidationError("give either a MANIFEST or --synthetic");
    if (synthetic && syn.notebooks < 1) throw CLI::ValidationError("--notebooks must be at least 1");
  } catch (const CLI::ParseError& e) {
    // app.exit prints the help or the error. A help request returns 0 and exits with 0; any real
    // parse error exits with 2.
    const int rc = app.exit(e);
    return rc == 0 ? kExitOk : kExitUsage;
  }

  try {
    bookbuilder::NotesBook book;
    DatabaseSecurity security;
    if (synthetic) {
      book = bookbuilder::MakeSyntheticBook(syn);
    } else {
      book = bookbuilder::ReadManifestFile(manifest);
      security = manifestSecurity(manifest);
    }
    // Command-line settings override the manifest: --password-file replaces passwordFile and
    // --cipher replaces cipher. In synthetic mode, only these apply.
    if (!passwordFile.empty()) security.password = readPasswordFile(passwordFile, "--password-file");
    if (cipher) security.cipher = *cipher;
    // The range is checked before the cast to uint8_t, so a manifest value such as 256 cannot wrap
    // to 0.
    if (security.cipher < 0 || security.cipher > 7 ||
        !dbengine::isSupportedCipher(static_cast<uint8_t>(security.cipher)))
      throw ManifestError("/cipher: cipher " + std::to_string(security.cipher) + " cannot be written");

    dbwriter::DatabaseBuilder db;
    bookbuilder::NotesBookWriter().write(book, db);
    // Encryption is set after the tables are added and before the image is saved.
    if (security.password) db.setEncryption(static_cast<uint8_t>(security.cipher), *security.password);
    if (!stub.empty()) {
      db.MakeExecutableDatabase(stub, output);
      // The reader file must run like the program it copies.
      std::error_code ignored;
      // The output takes the stub's permission bits; a failure here is ignored, and the written
      // book is kept.
      std::filesystem::permissions(output, std::filesystem::status(stub).permissions(),
                                   std::filesystem::perm_options::replace, ignored);
    } else {
      db.saveTo(output);
    }
  } catch (const ManifestError& e) {
    // Manifest errors are prefixed with the manifest path, except in synthetic mode. Catch clauses
    // are tried in order, so these are reported before the general std::exception case.
    std::cerr << "qvt-build: " << (synthetic ? "" : manifest + ": ") << e.what() << "\n";
    return kExitFailed;
  } catch (const dbengine::EABSException& e) {
    std::cerr << "qvt-build: " << e.what() << "\n";
    return kExitFailed;
  } catch (const std::exception& e) {
    std::cerr << "qvt-build: " << e.what() << "\n";
    return kExitFailed;
  }
  return kExitOk;
}
