// `qvt info FILE`: where the database lies in the file and what its header says.
#include <iomanip>
#include <iostream>
#include <sstream>

#include "cli/BookOpener.h"
#include "cli/CliSupport.h"
#include "cli/CommandRegistry.h"

namespace {

// Opens the book's database directly, without the notes data module, and reports the offset of the
// database header in the file together with what the header and the crypto header hold. One JSON
// object is built from all values first; --json prints it as it is, while the text form reads the
// values again, formatting the version through versionText and the cipher number as an int.
struct InfoOptions {
  qvt::BookOptions book;
  bool json = false;
};

// The version as the header stores it, shortest form that reads back the same (6.2, not 6.2000000000000002).
std::string versionText(double version) {
  std::ostringstream out;
  // Default stream output keeps only 6 significant digits; 15 is the most a double carries for any
  // decimal value without change.
  out << std::setprecision(15) << version;
  return out.str();
}

int runInfo(const InfoOptions& options) {
  auto database = qvt::openBook(options.book);
  // All header values come from the disk page manager; only repairNeeded is asked of the database
  // itself.
  dbengine::TABSDiskPageManager& disk = database->Data().DiskPageManager();
  const dbengine::TABSDBHeader& header = disk.Header();
  const nlohmann::json info{
      {"offset", disk.OffsetToDBHeader()},
      {"version", header.Version},
      {"pageSize", header.PageSize},
      {"pageCountInExtent", header.PageCountInExtent},
      {"totalPageCount", header.TotalPageCount},
      {"lastUsedPageNo", header.LastUsedPageNo},
      {"encrypted", header.Encrypted},
      {"cryptoAlgorithm", disk.CryptoHeader().CryptoAlgorithm},
      {"repairNeeded", database->RepairNeeded()},
      {"lockedByteSize", disk.LockedByteSize()},
      {"lastObjectId", disk.ReadLastObjectID()},
  };
  if (options.json) {
    qvt::printJson(info);
    return qvt::kExitOk;
  }
  // CryptoAlgorithm is wrapped in int{} so it prints as a number even if its type is a character
  // type; the last object id is taken from the json object, so ReadLastObjectID is not called a
  // second time.
  std::cout << "Database offset:      " << disk.OffsetToDBHeader() << "\n"
            << "Format version:       " << versionText(header.Version) << "\n"
            << "Page size:            " << header.PageSize << "\n"
            << "Pages per extent:     " << header.PageCountInExtent << "\n"
            << "Total pages:          " << header.TotalPageCount << "\n"
            << "Last used page:       " << header.LastUsedPageNo << "\n"
            << "Encrypted:            " << (header.Encrypted ? "yes" : "no") << "\n"
            << "Cipher number:        " << int{disk.CryptoHeader().CryptoAlgorithm} << "\n"
            << "Needs repair:         " << (database->RepairNeeded() ? "yes" : "no") << "\n"
            << "Locked-bytes size:    " << disk.LockedByteSize() << "\n"
            << "Last object id:       " << info["lastObjectId"].get<int>() << "\n";
  return qvt::kExitOk;
}

qvt::RegisterCommand infoCommand(
    "info", "Show where the database lies in FILE and its header", [](CLI::App& command) {
      auto options = std::make_shared<InfoOptions>();
      qvt::addBookOptions(command, options->book);
      command.add_flag("--json", options->json, "Print the header as a JSON object");
      return [options] { return qvt::runReporting(options->json, [options] { return runInfo(*options); }); };
    });

}  // namespace
