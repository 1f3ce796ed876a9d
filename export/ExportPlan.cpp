// Reading the plan: notebooks, trees, item tags and dates, and the Attach table.
#include "export/ExportPlan.h"

#include <algorithm>

#include "base/text/Utf16.h"
#include "dbengine/sql/TABSQuery.h"
#include "export/ExportNames.h"
#include "notesdata/records/ItemTree.h"
#include "notesdata/records/TagString.h"
#include "notesdata/records/TextEscaping.h"

namespace qvexport {
namespace {

// Items without a row in the notebook's table keep these defaults: no tags and zero dates.
struct ItemExtras {
  std::vector<std::string> tags;
  double created = 0;
  double modified = 0;
};

// Tags and dates arrived with structure version 3; older books have none to read.
std::map<int32_t, ItemExtras> readItemExtras(notesdata::Tdm& dm, int32_t noteId) {
  std::map<int32_t, ItemExtras> extras;
  if (dm.GetTableStructVer() < 3) return extras;
  dbengine::TABSQuery query(dm.ABSDatabase);
  query.SQL = "select ID, CDate, MDate, Tags from Table" + std::to_string(noteId);
  query.Open();
  for (query.First(); !query.Eof(); query.Next()) {
    // Rows are keyed by item ID; a repeated ID reuses the same entry, its dates replaced and its
    // tags appended.
    ItemExtras& item = extras[query.Fields(0).AsInteger()];
    item.created = query.Fields(1).AsDateTime();
    item.modified = query.Fields(2).AsDateTime();
    for (const std::u16string& tag : notesdata::SplitTagString(query.Fields(3).AsWideString()))
      item.tags.push_back(text::utf16ToUtf8(tag));
  }
  query.Close();
  return extras;
}

struct AttachRow {
  int32_t noteId = 0;
  int32_t itemId = 0;
  notesdata::TAttachRecord record;
};

std::vector<AttachRow> readAttachments(notesdata::Tdm& dm) {
  std::vector<AttachRow> rows;
  // A book without an Attach table has no attachments.
  if (!dm.TableExists("Attach")) return rows;
  dbengine::TABSQuery query(dm.ABSDatabase);
  query.SQL = "select AID, PID, NID, Name, Cmt, S, PS, CDate, MDate, T, Flag from Attach";
  query.Open();
  for (query.First(); !query.Eof(); query.Next()) {
    AttachRow row;
    row.record.AID = query.Fields(0).AsInteger();
    // PID holds the notebook ID and NID the item ID; both are matched later against the planned
    // items.
    row.noteId = query.Fields(1).AsInteger();
    row.itemId = query.Fields(2).AsInteger();
    // Name, comment and T are stored escaped and are unescaped here.
    row.record.Name = notesdata::UnescapeText(query.Fields(3).AsWideString());
    row.record.Cmt = notesdata::UnescapeText(query.Fields(4).AsWideString());
    row.record.S = query.Fields(5).AsLargeInt();
    row.record.PS = query.Fields(6).AsLargeInt();
    row.record.CDate = query.Fields(7).AsDateTime();
    row.record.MDate = query.Fields(8).AsDateTime();
    row.record.T = notesdata::UnescapeText(query.Fields(9).AsWideString());
    row.record.Flag = query.Fields(10).AsInteger();
    rows.push_back(std::move(row));
  }
  query.Close();
  // By AID, so that names handed out on clashes do not depend on the engine's row order.
  std::sort(rows.begin(), rows.end(),
            [](const AttachRow& a, const AttachRow& b) { return a.record.AID < b.record.AID; });
  return rows;
}

// Builds one notebook: its folder name, its items in tree order with parent, children and roots as
// indices into items, their depth and their stems.
PlannedNotebook planNotebook(notesdata::Tdm& dm, const notesdata::TNoteRecord& note,
                             NameAllocator& rootNames) {
  PlannedNotebook notebook;
  notebook.id = note.ID;
  notebook.caption = text::utf16ToUtf8(note.Caption);
  // Folder names come from the allocator shared by all notebooks at the root, so two notebooks
  // named alike get "Name" and "Name-2".
  notebook.folder = rootNames.allocate(notebook.caption);

  const std::vector<notesdata::TItemTreeRow> rows = dm.GetItemTreeRows(note.ID);
  std::vector<notesdata::ItemLink> links;
  links.reserve(rows.size());
  for (const auto& row : rows) links.push_back(row.link());
  const notesdata::ItemForest forest = notesdata::BuildItemTree(links);
  // order lists row indices in tree order; plannedIndex maps a row index back to its position in
  // notebook.items.
  const std::vector<size_t> order = forest.treeOrder();
  std::vector<size_t> plannedIndex(rows.size());
  for (size_t i = 0; i < order.size(); ++i) plannedIndex[order[i]] = i;

  std::map<int32_t, ItemExtras> extras = readItemExtras(dm, note.ID);
  NameAllocator itemNames;
  notebook.items.reserve(order.size());
  for (size_t rowIndex : order) {
    const notesdata::TItemTreeRow& row = rows[rowIndex];
    PlannedItem item;
    item.noteId = note.ID;
    item.id = row.ID;
    item.caption = text::utf16ToUtf8(notesdata::ItemNodeCaption(row.Caption));
    item.guid = row.Guid;
    item.encrypted = row.Encrypt;
    if (auto found = extras.find(row.ID); found != extras.end()) {
      item.tags = std::move(found->second.tags);
      item.created = found->second.created;
      item.modified = found->second.modified;
    }
    if (forest.parent[rowIndex] != notesdata::ItemForest::kNoParent) {
      item.parent = plannedIndex[forest.parent[rowIndex]];
      // Reading the parent's depth here relies on the tree order placing each parent before its
      // children, as the parent must already be in notebook.items.
      item.depth = notebook.items[item.parent].depth + 1;
    }
    for (size_t child : forest.children(rowIndex)) item.children.push_back(plannedIndex[child]);
    // One stem serves the page in each format and the attachment folder: "Notes" is taken only
    // when "Notes.html", "Notes.md", "Notes.txt" and "Notes.files" are all free in this notebook.
    item.stem = itemNames.allocateStem(item.caption, {".html", ".md", ".txt", ".files"});
    notebook.items.push_back(std::move(item));
  }
  for (size_t root : forest.roots) notebook.roots.push_back(plannedIndex[root]);
  return notebook;
}

}  // namespace

// Fills the plan in three passes: notebooks with their items, then the ID and GUID maps, then
// attachments, which need the ID map to find their owner.
ExportPlan ExportPlan::read(notesdata::Tdm& dm, int32_t onlyNotebook,
                            const std::vector<std::string>& reservedRootNames) {
  ExportPlan plan;
  NameAllocator rootNames;
  // Names reserved first, for the exporter's own root files, are never given to a notebook folder.
  for (const std::string& name : reservedRootNames) rootNames.reserve(name);
  for (const notesdata::TNoteRecord& note : dm.GetNoteRecords()) {
    if (onlyNotebook != -1 && note.ID != onlyNotebook) continue;
    // A notebook ID seen twice is planned only once, from its first record.
    if (plan.notebookIndex_.contains(note.ID)) continue;
    plan.notebookIndex_[note.ID] = plan.notebooks.size();
    plan.notebooks.push_back(planNotebook(dm, note, rootNames));
  }
  for (size_t n = 0; n < plan.notebooks.size(); ++n) {
    const PlannedNotebook& notebook = plan.notebooks[n];
    for (size_t i = 0; i < notebook.items.size(); ++i) {
      const PlannedItem& item = notebook.items[i];
      // The first in tab and tree order wins, as when the reader jumps.
      plan.byId_.try_emplace({item.noteId, item.id}, ItemRef{n, i});
      // Items with a null GUID cannot be found by GUID.
      if (!item.guid.isNull()) plan.byGuid_.try_emplace(item.guid.toBytes(), ItemRef{n, i});
    }
  }
  // Attachments go to the item they name; one names-space per item folder.
  std::map<std::pair<size_t, size_t>, NameAllocator> fileNames;
  for (AttachRow& row : readAttachments(dm)) {
    const auto owner = plan.byId_.find({row.noteId, row.itemId});
    // Attachments whose item is not planned, such as those of other notebooks in a one-notebook
    // export, are dropped.
    if (owner == plan.byId_.end()) continue;
    PlannedItem& item = plan.notebooks[owner->second.notebook].items[owner->second.item];
    PlannedAttachment attachment;
    attachment.record = std::move(row.record);
    // Link attachments get no file name; only packed ones are named within the item's folder.
    if (!attachment.record.isLink()) {
      attachment.fileName = fileNames[{owner->second.notebook, owner->second.item}].allocateFile(
          text::utf16ToUtf8(attachment.record.Name));
    }
    // The index is taken before the push, so it is the attachment's place in item.attachments; a
    // repeated AID keeps its first entry.
    plan.byAid_.try_emplace(attachment.record.AID, std::make_pair(owner->second, item.attachments.size()));
    item.attachments.push_back(std::move(attachment));
  }
  return plan;
}

const PlannedItem* ExportPlan::findItem(int32_t noteId, int32_t itemId) const {
  const auto found = byId_.find({noteId, itemId});
  // An unknown item gives nullptr rather than an error.
  if (found == byId_.end()) return nullptr;
  return &notebooks[found->second.notebook].items[found->second.item];
}

const PlannedItem* ExportPlan::findItem(const notesdata::TGuid& guid) const {
  const auto found = byGuid_.find(guid.toBytes());
  if (found == byGuid_.end()) return nullptr;
  return &notebooks[found->second.notebook].items[found->second.item];
}

std::pair<const PlannedItem*, const PlannedAttachment*> ExportPlan::findAttachment(int32_t aid) const {
  const auto found = byAid_.find(aid);
  // An unknown AID gives two null pointers.
  if (found == byAid_.end()) return {nullptr, nullptr};
  const PlannedItem& item = notebooks[found->second.first.notebook].items[found->second.first.item];
  return {&item, &item.attachments[found->second.second]};
}

const PlannedNotebook& ExportPlan::notebookOf(const PlannedItem& item) const {
  // at() throws std::out_of_range for an item whose notebook was not planned.
  return notebooks[notebookIndex_.at(item.noteId)];
}

size_t ExportPlan::itemCount() const {
  size_t count = 0;
  for (const auto& notebook : notebooks) count += notebook.items.size();
  return count;
}

}  // namespace qvexport
