// The plan of an export: every notebook and item of the book with the file names they get, the
// item tree, and the attachments with their file names, read before any page is written so
// that links between items resolve to the right files. It holds no documents: memory grows
// with the number of items by a few hundred bytes each, documents are read one at a time.
//
// Layout (paths relative to the export folder, "/"-separated, ".ext" per format):
//   index.ext                        the notebooks and item trees
//   NOTEBOOK/ITEM.ext                one page per item, all items of a notebook side by side
//   NOTEBOOK/ITEM.files/NAME         the item's packed attachments and its pictures
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "notesdata/dm/Tdm.h"
#include "notesdata/records/AttachRecord.h"
#include "notesdata/records/Guid.h"

namespace qvexport {

struct PlannedAttachment {
  notesdata::TAttachRecord record;
  std::string fileName;  // inside the item's files folder; empty for link attachments
};

struct PlannedItem {
  int32_t noteId = 0;
  int32_t id = 0;
  std::string caption;  // UTF-8, unescaped
  notesdata::TGuid guid;
  bool encrypted = false;
  std::vector<std::string> tags;  // UTF-8
  double created = 0;             // 0 when the book's structure has no dates
  double modified = 0;
  size_t parent = kNone;  // index into the notebook's items
  std::vector<size_t> children;
  int depth = 0;
  std::string stem;  // file name without extension, unique in the notebook folder
  std::vector<PlannedAttachment> attachments;

  static constexpr size_t kNone = static_cast<size_t>(-1);
  std::string filesFolder() const { return stem + ".files"; }
};

struct PlannedNotebook {
  int32_t id = 0;
  std::string caption;  // UTF-8
  std::string folder;
  std::vector<PlannedItem> items;  // in tree order
  std::vector<size_t> roots;
};

class ExportPlan {
 public:
  // Reads notebooks in tab order (one notebook when `onlyNotebook` is not -1), their trees, the
  // tags and dates of items and the Attach table. `reservedRootNames` are the files the
  // exporter writes at the top of the folder. Engine errors propagate.
  static ExportPlan read(notesdata::Tdm& dm, int32_t onlyNotebook,
                         const std::vector<std::string>& reservedRootNames);

  std::vector<PlannedNotebook> notebooks;

  struct ItemRef {
    size_t notebook = 0;
    size_t item = 0;
  };
  const PlannedItem* findItem(int32_t noteId, int32_t itemId) const;
  const PlannedItem* findItem(const notesdata::TGuid& guid) const;
  // The item owning attachment `aid` and that attachment, or nulls.
  std::pair<const PlannedItem*, const PlannedAttachment*> findAttachment(int32_t aid) const;
  const PlannedNotebook& notebookOf(const PlannedItem& item) const;
  size_t itemCount() const;

 private:
  std::map<std::pair<int32_t, int32_t>, ItemRef> byId_;
  std::map<std::array<uint8_t, 16>, ItemRef> byGuid_;
  std::map<int32_t, std::pair<ItemRef, size_t>> byAid_;
  std::map<int32_t, size_t> notebookIndex_;
};

}  // namespace qvexport
