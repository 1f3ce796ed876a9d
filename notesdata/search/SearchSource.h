// What the collection stage of a search reads, as two small interfaces: the book (notebooks,
// item rows, document texts, attachments), implemented over the data module, and the
// selected tab's tree (focused item and subtree), implemented by the main window.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace notesdata {

// One row of a notebook's item table, as the search needs it.
struct SearchItemRow {
  int32_t ID = 0;
  std::u16string Caption;  // unescaped
  int32_t ImageIndex = 0;  // decoded (StoredToImageIndex)
  bool Encrypt = false;
};

// One attachment of an item, texts unescaped.
struct SearchAttachRow {
  int32_t AID = 0;
  std::u16string Name;
  std::u16string Comment;
};

// Reads the book on the calling (main) thread. Engine errors propagate as EABSException.
class SearchBookSource {
 public:
  virtual ~SearchBookSource() = default;

  // Calls `visit` with the ID of every row of NoteTable, in the order the table delivers
  // them, until it returns false.
  virtual void ForEachNotebook(const std::function<bool(int32_t noteID)>& visit) = 0;

  // Calls `visit` with every row of "select * from Table%d" for `noteID`, in the engine's
  // order, until it returns false. The row is valid during the call only.
  virtual void ForEachItem(int32_t noteID, const std::function<bool(const SearchItemRow& row)>& visit) = 0;

  // The plain text of the document of `row` (the row being visited): the linear text of the
  // document view. A document that cannot be read gives whatever text was read of it.
  virtual std::u16string DocumentText(int32_t noteID, const SearchItemRow& row) = 0;

  virtual bool HasAttachTable() = 0;

  // The attachments of an item, in the order GetAttachRecords delivers them.
  virtual std::vector<SearchAttachRow> AttachRecords(int32_t noteID, int32_t itemID) = 0;
};

// The selected notebook tab and the focused node of its tree.
class SearchTreeScope {
 public:
  virtual ~SearchTreeScope() = default;

  // The notebook of the selected tab; none when no tab is selected.
  virtual std::optional<int32_t> SelectedNoteID() const = 0;

  // The item of the tree's focused node; none when no node has the focus.
  virtual std::optional<int32_t> FocusedItemID() const = 0;

  // The items of every node below the focused one, depth-first (empty without a focus).
  virtual std::vector<int32_t> FocusedSubtreeItemIDs() const = 0;
};

}  // namespace notesdata
