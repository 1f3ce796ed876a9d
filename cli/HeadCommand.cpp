// `qvt head FILE`: the book's file-wide values: structure version, active notebook,
// restriction bits, description, tag list and bookmarks.
#include <iostream>

#include "cli/CliSupport.h"
#include "cli/CommandRegistry.h"
#include "cli/NotesBookSession.h"

namespace {

// Reads the head record and the head tags from the book session and prints them either as one JSON
// object or as labelled text lines. Tags and bookmarks are turned into JSON arrays before the mode
// is chosen, and the text form prints from those same arrays, so both forms show identical UTF-8
// strings and GUID texts.
struct HeadOptions {
  qvt::BookOptions book;
  bool json = false;
};

int runHead(const HeadOptions& options) {
  qvt::NotesBookSession session(options.book);
  notesdata::Tdm& dm = session.dm();
  const notesdata::THeadRecord head = dm.GetHeadRecord();
  const notesdata::THeadTags headTags = dm.GetHeadTags();

  nlohmann::json tags = nlohmann::json::array();
  // Tags are converted from UTF-16 to UTF-8 once here, for both output forms.
  for (const auto& tag : headTags.Tags) tags.push_back(qvt::utf8(tag));
  nlohmann::json bookmarks = nlohmann::json::array();
  for (const auto& bookmark : headTags.Bookmarks)
    bookmarks.push_back({{"guid", bookmark.Guid.toString()}, {"name", qvt::utf8(bookmark.Name)}});

  // With --json nothing else is printed, so the output stays one parseable object.
  if (options.json) {
    qvt::printJson({{"structVersion", session.structVersion()},
                    {"activeNoteIndex", head.ActiveNoteIndex},
                    {"bits", head.Bits},
                    {"fileProp", qvt::utf8(head.FileProp)},
                    {"disableCopy", head.copyDisabled()},
                    {"disablePrint", head.printDisabled()},
                    {"tags", tags},
                    {"bookmarks", bookmarks}});
    return qvt::kExitOk;
  }
  // The structure version comes from the session, whose constructor already refused books whose
  // version cannot be read.
  std::cout << "Structure version:  " << session.structVersion() << "\n"
            << "Active notebook:    " << head.ActiveNoteIndex << "\n"
            << "Bits:               " << head.Bits << "\n"
            << "Copying disabled:   " << (head.copyDisabled() ? "yes" : "no") << "\n"
            << "Printing disabled:  " << (head.printDisabled() ? "yes" : "no") << "\n"
            << "Description:        " << qvt::utf8(head.FileProp) << "\n"
            << "Tags (" << headTags.Tags.size() << "):\n";
  // get<std::string>() prints the bare text; streaming the json value itself would add quotes.
  for (const auto& tag : tags) std::cout << "  " << tag.get<std::string>() << "\n";
  std::cout << "Bookmarks (" << headTags.Bookmarks.size() << "):\n";
  for (const auto& bookmark : bookmarks)
    std::cout << "  " << bookmark["guid"].get<std::string>() << "  " << bookmark["name"].get<std::string>()
              << "\n";
  return qvt::kExitOk;
}

qvt::RegisterCommand headCommand(
    "head", "Show the book's file-wide values: structure version, restrictions, tags and bookmarks",
    [](CLI::App& command) {
      auto options = std::make_shared<HeadOptions>();
      command.footer(
          "disableCopy and disablePrint are bits 29 and 28 of Bits. activeNoteIndex is a notebook ID "
          "(-1: none). A book without HeadTable shows structure version 0 and the defaults.");
      qvt::addBookOptions(command, options->book);
      command.add_flag(
          "--json", options->json,
          "Print {structVersion, activeNoteIndex, bits, fileProp, disableCopy, disablePrint, tags, "
          "bookmarks: [{guid, name}]}");
      // options->json is read when the returned lambda runs, after the parser has filled it.
      return [options] { return qvt::runReporting(options->json, [options] { return runHead(*options); }); };
    });

}  // namespace
