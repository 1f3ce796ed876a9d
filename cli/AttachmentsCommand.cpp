// `qvt attachments FILE NOTEBOOK_ID ITEM_ID`: the attachments of one item, in the engine's
// order, as the attachment pane lists them.
#include <iomanip>
#include <iostream>

#include "cli/CliSupport.h"
#include "cli/CommandRegistry.h"
#include "cli/NotesBookSession.h"

namespace {

struct AttachmentsOptions {
  qvt::BookOptions book;
  int32_t notebookId = 0;
  int32_t itemId = 0;
  bool json = false;
};

int runAttachments(const AttachmentsOptions& options) {
  qvt::NotesBookSession session(options.book);
  notesdata::Tdm& dm = session.dm();
  session.item(options.notebookId, options.itemId);
  std::vector<notesdata::TAttachRecord> records;
  if (dm.TableExists("Attach")) records = dm.GetAttachRecords(options.notebookId, options.itemId);

  if (options.json) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& record : records) {
      out.push_back({{"aid", record.AID},
                     {"name", qvt::utf8(record.Name)},
                     {"comment", qvt::utf8(record.Cmt)},
                     {"size", record.S},
                     {"packSize", record.PS},
                     {"created", qvt::dateTimeText(record.CDate)},
                     {"modified", qvt::dateTimeText(record.MDate)},
                     {"target", record.isLink() ? qvt::utf8(record.T) : std::string()},
                     {"isLink", record.isLink()}});
    }
    qvt::printJson(out);
    return qvt::kExitOk;
  }
  std::cout << std::setw(8) << "AID"
            << "  " << std::setw(12) << "Size"
            << "  " << std::setw(12) << "Packed"
            << "  " << std::setw(23) << std::left << "Modified" << std::right << "  Name\n";
  for (const auto& record : records) {
    std::cout << std::setw(8) << record.AID << "  " << std::setw(12) << record.S << "  " << std::setw(12)
              << record.PS << "  " << qvt::dateTimeText(record.MDate) << "  " << qvt::utf8(record.Name);
    if (record.isLink()) std::cout << "  (link to " << qvt::utf8(record.T) << ")";
    if (!record.Cmt.empty()) std::cout << "  -- " << qvt::utf8(record.Cmt);
    std::cout << "\n";
  }
  std::cout << "(" << records.size() << " attachments)\n";
  return qvt::kExitOk;
}

qvt::RegisterCommand attachmentsCommand(
    "attachments", "List the attachments of one item", [](CLI::App& command) {
      auto options = std::make_shared<AttachmentsOptions>();
      command.footer(
          "size is the file's size and packSize the size stored in the book, in bytes; a link attachment "
          "(isLink) keeps its file outside the book at target; target is empty for a packed file. Dates are "
          "YYYY-MM-DDTHH:MM:SS.mmm. Use qvt extract with the AID to unpack one.");
      qvt::addBookOptions(command, options->book);
      command.add_option("NOTEBOOK_ID", options->notebookId, "ID of the notebook (see qvt notebooks)")
          ->required();
      command.add_option("ITEM_ID", options->itemId, "ID of the item (see qvt tree)")->required();
      command.add_flag("--json", options->json,
                       "Print [{aid, name, comment, size, packSize, created, modified, target, isLink}]");
      return [options] {
        return qvt::runReporting(options->json, [options] { return runAttachments(*options); });
      };
    });

}  // namespace
