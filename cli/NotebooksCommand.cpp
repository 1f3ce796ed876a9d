// `qvt notebooks FILE`: the notebooks (tabs) of the book in tab order, as the reader shows them.
#include <iomanip>
#include <iostream>

#include "cli/CliSupport.h"
#include "cli/CommandRegistry.h"
#include "cli/NotesBookSession.h"
#include "notesdata/records/StructureVersion.h"

namespace {

// Lists the book's notebook records in the order GetNoteRecords returns them, either as a JSON
// array of all the shown fields or as a fixed-width table of ID, image, tree width and caption.
// Colours are emitted as unsigned 32-bit numbers, and the tree width is the one the reader would
// use, derived from the structure version and the stored value.
struct NotebooksOptions {
  qvt::BookOptions book;
  bool json = false;
};

// Colours go out as the unsigned 32-bit values they are (0x1FFFFFFF = none).
uint32_t colorValue(notesdata::TColor color) { return static_cast<uint32_t>(color); }

// The width the reader gives the tree panel: the stored one from version 1 on, 150 when unset.
int32_t shownTreeWidth(int32_t structVersion, int32_t stored) {
  // Books below the version that stores a width always get the default, whatever the stored field
  // holds.
  if (!notesdata::HasStoredTreeWidth(structVersion)) return notesdata::kDefaultTreeWidth;
  return notesdata::EffectiveTreeWidth(stored);
}

int runNotebooks(const NotebooksOptions& options) {
  qvt::NotesBookSession session(options.book);
  // The records are fetched once and serve both output forms.
  const std::vector<notesdata::TNoteRecord> notes = session.dm().GetNoteRecords();
  if (options.json) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& note : notes) {
      out.push_back({{"id", note.ID},
                     {"caption", qvt::utf8(note.Caption)},
                     {"imageIndex", note.ImageIndex},
                     {"treeVisible", note.TreeVisible},
                     {"selectedItemId", note.SelectedItemID},
                     {"treeBgColor", colorValue(note.TreeBGColor)},
                     {"editorBgColor", colorValue(note.EditorBGColor)},
                     {"treeWidth", shownTreeWidth(session.structVersion(), note.TreeWidth)},
                     {"color", colorValue(note.Color)},
                     {"tplId", note.TplID},
                     {"hide", note.Hide}});
    }
    qvt::printJson(out);
    return qvt::kExitOk;
  }
  // setw right-aligns each number in its column; the caption comes last and unpadded, so a long
  // caption cannot shift the other columns.
  std::cout << std::setw(6) << "ID"
            << "  " << std::setw(6) << "Image"
            << "  " << std::setw(5) << "Width"
            << "  Caption\n";
  for (const auto& note : notes) {
    // Hidden notebooks and notebooks with the tree panel off are still listed, only marked at the
    // end of their line.
    std::cout << std::setw(6) << note.ID << "  " << std::setw(6) << note.ImageIndex << "  " << std::setw(5)
              << shownTreeWidth(session.structVersion(), note.TreeWidth) << "  " << qvt::utf8(note.Caption)
              << (note.Hide ? "  (hidden)" : "") << (note.TreeVisible ? "" : "  (tree panel off)") << "\n";
  }
  // The count covers every listed record, hidden ones included.
  std::cout << "(" << notes.size() << " notebooks)\n";
  return qvt::kExitOk;
}

qvt::RegisterCommand notebooksCommand(
    "notebooks", "List the notebooks (tabs) of the book in tab order", [](CLI::App& command) {
      auto options = std::make_shared<NotebooksOptions>();
      command.footer(
          "The template and recycle-bin tables are not notebooks and are not listed. imageIndex is the "
          "picture "
          "index (book pictures from 21 on); treeWidth is the width the reader uses (150 when none is "
          "stored); "
          "colours are 32-bit values, 536870911 (0x1FFFFFFF) meaning none.");
      qvt::addBookOptions(command, options->book);
      command.add_flag(
          "--json", options->json,
          "Print [{id, caption, imageIndex, treeVisible, selectedItemId, treeBgColor, editorBgColor, "
          "treeWidth, color, tplId, hide}]");
      return [options] {
        return qvt::runReporting(options->json, [options] { return runNotebooks(*options); });
      };
    });

}  // namespace
