// `qvt check FILE`: walks the whole book and reports what the reader would fail to show or
// follow: damaged documents, pictures that do not decode, links and anchors that lead nowhere,
// attachments that do not unpack to their size, and trees with cycles or orphans.
#include <iostream>

#include "cli/BookCheck.h"
#include "cli/CliSupport.h"
#include "cli/CommandRegistry.h"
#include "cli/NotesBookSession.h"

namespace {

struct CheckOptions {
  qvt::BookOptions book;
  std::string itemPasswordFile;
  bool json = false;
};

std::string idText(int32_t id) { return id == -1 ? "-" : std::to_string(id); }

nlohmann::json problemsJson(const std::vector<qvt::CheckProblem>& problems) {
  nlohmann::json out = nlohmann::json::array();
  for (const qvt::CheckProblem& p : problems) {
    out.push_back({{"notebookId", p.noteId == -1 ? nlohmann::json() : nlohmann::json(p.noteId)},
                   {"itemId", p.itemId == -1 ? nlohmann::json() : nlohmann::json(p.itemId)},
                   {"what", p.what},
                   {"detail", p.detail}});
  }
  return out;
}

int runCheck(const CheckOptions& options) {
  qvt::NotesBookSession session(options.book);
  std::optional<qvt::SecretText> password;
  if (!options.itemPasswordFile.empty())
    password = session.itemPassword(options.itemPasswordFile, "the encrypted items");
  qvt::CheckReport report =
      qvt::BookCheck(session.dm(), password ? std::optional(password->view()) : std::nullopt).run();

  if (options.json) {
    qvt::printJson({{"ok", report.problems.empty()},
                    {"problems", problemsJson(report.problems)},
                    {"skipped", problemsJson(report.skipped)},
                    {"summary",
                     {{"notebooks", report.notebooks},
                      {"items", report.items},
                      {"documents", report.documents},
                      {"pictures", report.pictures},
                      {"links", report.links},
                      {"attachments", report.attachments},
                      {"problems", report.problems.size()},
                      {"skipped", report.skipped.size()}}}});
  } else {
    for (const qvt::CheckProblem& p : report.problems)
      std::cout << idText(p.noteId) << "\t" << idText(p.itemId) << "\t" << p.what << "\t" << p.detail << "\n";
    for (const qvt::CheckProblem& p : report.skipped)
      std::cout << idText(p.noteId) << "\t" << idText(p.itemId) << "\tskipped\t" << p.detail << "\n";
    std::cout << "checked " << report.notebooks << " notebooks, " << report.items << " items, "
              << report.documents << " documents, " << report.pictures << " pictures, " << report.links
              << " links, " << report.attachments << " attachments: " << report.problems.size()
              << (report.problems.size() == 1 ? " problem" : " problems");
    if (!report.skipped.empty()) std::cout << ", " << report.skipped.size() << " skipped";
    std::cout << "\n";
  }
  return report.problems.empty() ? qvt::kExitOk : qvt::kExitBookError;
}

qvt::RegisterCommand checkCommand(
    "check", "Check a whole book: documents, pictures, links, anchors, attachments, trees",
    [](CLI::App& command) {
      auto options = std::make_shared<CheckOptions>();
      command.footer(
          "Prints one line per problem (NOTEBOOK ITEM WHAT DETAIL, '-' where it is not an item's) and a "
          "summary. WHAT is tree, document, picture, link, anchor, attachment or notebook. Encrypted items "
          "and their attachments are reported as skipped unless --item-password-file is given. Links to "
          "web addresses, files and other reader files are not followed. Exit status 0 when the book is "
          "clean, 1 when anything is broken.");
      qvt::addBookOptions(command, options->book);
      qvt::addItemPasswordOption(command, options->itemPasswordFile);
      command.add_flag("--json", options->json,
                       "Print {ok, problems: [{notebookId, itemId, what, detail}], skipped: [...], summary}");
      return [options] { return qvt::runReporting(options->json, [options] { return runCheck(*options); }); };
    });

}  // namespace
