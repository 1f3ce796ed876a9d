// The book as the search's collection stage reads it, over the data module: NoteTable through
// a private table object, each notebook's items through a private "select * from Table%d"
// query, documents loaded from their RVF stream and turned into the view's linear text, and
// attachments through GetAttachRecords.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dbengine/sql/TABSQuery.h"
#include "notesdata/dm/Tdm.h"
#include "notesdata/search/SearchSource.h"

namespace notesdata {

class TdmSearchSource : public SearchBookSource {
 public:
  // `dm` must be connected and outlive the source. Main thread only, like the module.
  explicit TdmSearchSource(Tdm& dm);
  ~TdmSearchSource() override;

  void ForEachNotebook(const std::function<bool(int32_t noteID)>& visit) override;
  void ForEachItem(int32_t noteID, const std::function<bool(const SearchItemRow& row)>& visit) override;
  // Reads the RVFData of the row being visited; a stream that fails to load gives the text of
  // what was read before the failure.
  std::u16string DocumentText(int32_t noteID, const SearchItemRow& row) override;
  bool HasAttachTable() override;
  std::vector<SearchAttachRow> AttachRecords(int32_t noteID, int32_t itemID) override;

 private:
  Tdm& dm_;
  dbengine::TABSQuery* items_ = nullptr;  // the query of the notebook being walked
  // Reused for every document: one allocation for the whole walk instead of a few per item.
  std::vector<uint8_t> stream_;
};

}  // namespace notesdata
