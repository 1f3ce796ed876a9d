// `qvt export FILE -o DIR --format html|markdown|text`: the whole book (or one notebook) as a
// folder of web pages, Markdown files or plain text, with pictures and attachments, for other
// tools to read. Refuses a book that forbids copying unless --force, never writes outside DIR,
// and leaves EXPORT-INCOMPLETE.txt in DIR when anything could not be exported.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "cli/CliSupport.h"
#include "cli/CommandRegistry.h"
#include "cli/NotesBookSession.h"
#include "export/BookExporter.h"
#include "export/HtmlWriter.h"
#include "export/MarkdownWriter.h"
#include "export/TextWriter.h"

namespace {

struct ExportOptions {
  qvt::BookOptions book;
  std::string output;
  std::string format;
  std::string itemPasswordFile;
  int32_t notebook = -1;
  bool force = false;
};

std::unique_ptr<qvexport::PageWriter> writerFor(const std::string& format) {
  if (format == "html") return std::make_unique<qvexport::HtmlWriter>();
  if (format == "markdown") return std::make_unique<qvexport::MarkdownWriter>();
  return std::make_unique<qvexport::TextWriter>();
}

// One line on stderr, rewritten in place.
void showProgress(size_t done, size_t total, const std::string& caption) {
  std::string shown = caption.size() > 50 ? caption.substr(0, 47) + "..." : caption;
  std::cerr << "\r\033[KExporting " << done + 1 << "/" << total << ": " << shown << std::flush;
}

int runExport(const ExportOptions& options) {
  qvt::NotesBookSession session(options.book);
  notesdata::Tdm& dm = session.dm();
  if (dm.GetHeadRecord().copyDisabled() && !options.force) {
    throw std::runtime_error(
        "the book forbids copying its text (DisableCopy); pass --force to export it anyway, if you may");
  }
  if (options.notebook != -1) session.notebook(options.notebook);  // refuses an unknown ID

  std::optional<qvt::SecretText> password;
  if (!options.itemPasswordFile.empty())
    password = session.itemPassword(options.itemPasswordFile, "encrypted items");

  const auto writer = writerFor(options.format);
  qvexport::ExportOutput output(options.output);
  qvexport::ExportSettings settings;
  settings.notebook = options.notebook;
  settings.title = std::filesystem::path(options.book.file).stem().string();
  if (password) settings.itemPassword = password->view();
  const bool terminal = ::isatty(STDERR_FILENO) != 0;
  if (terminal) settings.progress = showProgress;

  qvexport::BookExporter exporter(dm, *writer, output);
  const qvexport::ExportSummary summary = exporter.run(settings);
  if (terminal) std::cerr << "\r\033[K";

  std::cout << "Exported " << summary.notebooks << " notebooks, " << summary.items << " items, "
            << summary.pictures << " pictures, " << summary.attachments << " attachments";
  if (summary.linkAttachments) std::cout << " (" << summary.linkAttachments << " link attachments listed)";
  std::cout << " to " << options.output << "\n";
  std::cout << "Locked: " << summary.locked;
  if (summary.locked)
    std::cout << " (encrypted items without --item-password-file, exported as locked pages)";
  std::cout << "\nProblems: " << summary.problems.size() << "\n";
  if (summary.brokenLinks)
    std::cout << "Links to items or attachments that do not exist: " << summary.brokenLinks << "\n";
  for (const std::string& problem : summary.problems) std::cerr << "qvt: " << problem << "\n";
  if (!summary.complete()) {
    std::cerr << "qvt: the export is incomplete; " << qvexport::kIncompleteMarker << " in " << options.output
              << " lists the problems\n";
  }
  return summary.complete() && summary.locked == 0 ? qvt::kExitOk : qvt::kExitBookError;
}

qvt::RegisterCommand exportCommand(
    "export", "Export the book to a folder of HTML pages, Markdown or plain text", [](CLI::App& command) {
      auto options = std::make_shared<ExportOptions>();
      command.footer(
          "DIR must be new or empty. It receives an index, one folder per notebook with one file per item "
          "(named after its caption), and next to each item a folder ITEM.files with its attachments and "
          "pictures. Links between items, to anchors and to attachments are rewritten to relative links; web "
          "links are kept; links to other reader files or to files outside the book are kept as text with a "
          "note. Encrypted items need --item-password-file (checked first); without it they are exported as "
          "a "
          "page that says the item is locked. A book that forbids copying is exported only with --force.\n"
          "Exit status: 0 when everything was exported; 1 when the book cannot be read, or any item is "
          "locked "
          "or could not be exported (then DIR keeps EXPORT-INCOMPLETE.txt listing the problems, except for "
          "locked items alone); 2 on a usage error.");
      qvt::addBookOptions(command, options->book);
      command.add_option("-o,--output", options->output, "Folder to create (new or empty)")
          ->required()
          ->type_name("DIR");
      command.add_option("--format", options->format, "Output format")
          ->required()
          ->check(CLI::IsMember({"html", "markdown", "text"}))
          ->type_name("html|markdown|text");
      qvt::addItemPasswordOption(command, options->itemPasswordFile);
      command.add_option("--notebook", options->notebook, "Export only this notebook (see qvt notebooks)")
          ->type_name("ID");
      command.add_flag("--force", options->force, "Export even when the book forbids copying its text");
      return [options] { return qvt::runReporting(false, [options] { return runExport(*options); }); };
    });

}  // namespace
