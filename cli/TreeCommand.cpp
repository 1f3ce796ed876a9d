// `qvt tree FILE NOTEBOOK_ID`: the item tree of one notebook, linked as the reader links it.
// Trees come from the book and may be any depth, so both forms are written without
// recursion and with the indentation capped: a chain of a million items gives a million
// lines of bounded width, not a stack overflow or quadratic output.
#include <algorithm>
#include <iostream>
#include <ostream>
#include <span>

#include "cli/CliSupport.h"
#include "cli/CommandRegistry.h"
#include "cli/NotesBookSession.h"
#include "notesdata/records/ImageCode.h"
#include "notesdata/records/ItemTree.h"

namespace {

constexpr size_t kMaxIndentLevel = 64;

struct TreeOptions {
  qvt::BookOptions book;
  int32_t notebookId = 0;
  bool json = false;
};

std::string indent(size_t level) { return std::string(2 * std::min(level, kMaxIndentLevel), ' '); }

std::string jsonText(const std::string& utf8) {
  return nlohmann::json(utf8).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

class TreeWriter {
 public:
  TreeWriter(const std::vector<notesdata::TItemTreeRow>& rows, const notesdata::ItemForest& forest,
             std::ostream& out)
      : rows_(rows), forest_(forest), out_(out) {}

  // [NODE], NODE = {id, caption, imageIndex, selectedIndex, guid, encrypt, textColor, textBgColor,
  // textFontStyle, children: [NODE]}, laid out like the other commands' JSON.
  void writeJson() {
    struct Frame {
      std::span<const size_t> siblings;
      size_t next = 0;
    };
    std::vector<Frame> stack{{forest_.roots}};
    out_ << "[";
    while (!stack.empty()) {
      Frame& frame = stack.back();
      const size_t objectLevel = 2 * stack.size() - 1;
      if (frame.next == frame.siblings.size()) {
        if (!frame.siblings.empty()) out_ << "\n" << indent(objectLevel - 1);
        out_ << "]";
        stack.pop_back();
        if (!stack.empty()) out_ << "\n" << indent(objectLevel - 2) << "}";
        continue;
      }
      const size_t node = frame.siblings[frame.next++];
      if (frame.next > 1) out_ << ",";
      writeFields(node, objectLevel);
      stack.push_back({forest_.children(node)});
    }
    out_ << "\n";
  }

  // One line per item in tree order: the caption indented by depth, then its ID and flags.
  void writeOutline() {
    std::vector<size_t> depth(forest_.size(), 0);
    for (size_t node : forest_.treeOrder()) {
      const size_t parent = forest_.parent[node];
      if (parent != notesdata::ItemForest::kNoParent) depth[node] = depth[parent] + 1;
      const notesdata::TItemTreeRow& row = rows_[node];
      out_ << indent(depth[node]) << qvt::utf8(notesdata::ItemNodeCaption(row.Caption)) << "  [" << row.ID
           << "]" << (row.Encrypt ? " (encrypted)" : "") << "\n";
    }
  }

 private:
  // Opens a node's object and its children array; the caller writes the children.
  void writeFields(size_t node, size_t level) {
    const notesdata::TItemTreeRow& row = rows_[node];
    const std::string fieldIndent = "\n" + indent(level + 1);
    auto field = [&](const char* key, const auto& value) {
      out_ << fieldIndent << '"' << key << "\": " << value << ",";
    };
    out_ << "\n" << indent(level) << "{";
    field("id", row.ID);
    field("caption", jsonText(qvt::utf8(notesdata::ItemNodeCaption(row.Caption))));
    field("imageIndex", notesdata::StoredToImageIndex(row.ImageIndex));
    field("selectedIndex", notesdata::StoredToImageIndex(row.SelectedIndex));
    field("guid", jsonText(row.Guid.toString()));
    field("encrypt", row.Encrypt ? "true" : "false");
    field("textColor", static_cast<uint32_t>(row.TextColor));
    field("textBgColor", static_cast<uint32_t>(row.TextBGColor));
    field("textFontStyle", row.TextFontStyle);
    out_ << fieldIndent << "\"children\": [";
  }

  const std::vector<notesdata::TItemTreeRow>& rows_;
  const notesdata::ItemForest& forest_;
  std::ostream& out_;
};

int runTree(const TreeOptions& options) {
  qvt::NotesBookSession session(options.book);
  session.notebook(options.notebookId);
  const std::vector<notesdata::TItemTreeRow> rows = session.dm().GetItemTreeRows(options.notebookId);
  std::vector<notesdata::ItemLink> links;
  links.reserve(rows.size());
  for (const auto& row : rows) links.push_back(row.link());
  const notesdata::ItemForest forest = notesdata::BuildItemTree(links);

  TreeWriter writer(rows, forest, std::cout);
  if (options.json) {
    writer.writeJson();
  } else {
    writer.writeOutline();
  }
  return qvt::kExitOk;
}

qvt::RegisterCommand treeCommand("tree", "Show the item tree of one notebook", [](CLI::App& command) {
  auto options = std::make_shared<TreeOptions>();
  command.footer(
      "Items hang under the item their ParentID names; items whose parent is missing, themselves or "
      "inside their own subtree stay at the top. Siblings keep ItemOrder. Captions are cut to 100 "
      "characters as in the reader; image indexes are picture indexes (book pictures from 21 on); colours "
      "are 32-bit values, 536870911 meaning none; textFontStyle: bold 8, italic 4, underline 2, strike-out "
      "1.");
  qvt::addBookOptions(command, options->book);
  command.add_option("NOTEBOOK_ID", options->notebookId, "ID of the notebook (see qvt notebooks)")
      ->required();
  command.add_flag("--json", options->json,
                   "Print [NODE], NODE = {id, caption, imageIndex, selectedIndex, guid, encrypt, textColor, "
                   "textBgColor, textFontStyle, children: [NODE]}");
  return [options] { return qvt::runReporting(options->json, [options] { return runTree(*options); }); };
});

}  // namespace
