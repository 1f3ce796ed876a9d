// Reading the search input from the notes book.
#include "notesdata/search/SearchTdmSource.h"

#include <span>
#include <vector>

#include "dbengine/table/TABSTable.h"
#include "notesdata/records/ImageCode.h"
#include "notesdata/records/TextEscaping.h"
#include "richdoc/rvf/RVFText.h"

namespace notesdata {
namespace {

constexpr size_t kChunk = 64 * 1024;

// The stream's bytes as they arrive, read straight into the front of `buffer` a chunk at a
// time: its declared size never decides an allocation. The buffer only grows, so that from
// document to document it is neither allocated nor cleared again.
std::span<const uint8_t> readAll(dbengine::TABSCompressedBLOBStream& stream, std::vector<uint8_t>& buffer) {
  size_t used = 0;
  for (;;) {
    if (buffer.size() - used < kChunk) buffer.resize(used + kChunk);
    const size_t read = stream.Read(buffer.data() + used, buffer.size() - used);
    if (read == 0) break;
    used += read;
  }
  return std::span<const uint8_t>(buffer.data(), used);
}

}  // namespace

TdmSearchSource::TdmSearchSource(Tdm& dm) : dm_(dm) {}

TdmSearchSource::~TdmSearchSource() = default;

void TdmSearchSource::ForEachNotebook(const std::function<bool(int32_t)>& visit) {
  dbengine::TABSTable notes(dm_.ABSDatabase.PageManager(), dm_.ABSDatabase.TableList());
  notes.TableName = "NoteTable";
  notes.Open();
  for (; !notes.Eof(); notes.Next()) {
    if (!visit(static_cast<int32_t>(notes.FieldByName("ID").AsInteger()))) return;
  }
}

void TdmSearchSource::ForEachItem(int32_t noteID, const std::function<bool(const SearchItemRow&)>& visit) {
  dbengine::TABSQuery query(dm_.ABSDatabase);
  query.SQL = "select * from Table" + std::to_string(noteID);
  query.Open();
  // Books before structure version 3 have no Encrypt column: nothing in them is encrypted.
  const dbengine::TABSQueryField* encrypt = query.FindField("Encrypt");
  const dbengine::TABSQueryField& id = query.FieldByName("ID");
  const dbengine::TABSQueryField& caption = query.FieldByName("Caption");
  const dbengine::TABSQueryField& image = query.FieldByName("ImageIndex");
  items_ = &query;
  struct Forget {
    dbengine::TABSQuery*& items;
    ~Forget() { items = nullptr; }
  } forget{items_};
  for (query.First(); !query.Eof(); query.Next()) {
    SearchItemRow row;
    row.ID = static_cast<int32_t>(id.AsInteger());
    row.Caption = UnescapeText(caption.AsWideString());
    row.ImageIndex = StoredToImageIndex(static_cast<int32_t>(image.AsInteger()));
    row.Encrypt = encrypt != nullptr && encrypt->AsBoolean();
    if (!visit(row)) return;
  }
}

std::u16string TdmSearchSource::DocumentText(int32_t noteID, const SearchItemRow& row) {
  if (items_ == nullptr) throw std::logic_error("DocumentText outside ForEachItem");
  const auto stream = items_->CreateBlobStream(items_->FieldByName("RVFData"));
  return richdoc::rvf::ReadRVFText(readAll(*stream, stream_)).text;
}

bool TdmSearchSource::HasAttachTable() { return dm_.TableExists("Attach"); }

std::vector<SearchAttachRow> TdmSearchSource::AttachRecords(int32_t noteID, int32_t itemID) {
  std::vector<SearchAttachRow> rows;
  for (TAttachRecord& record : dm_.GetAttachRecords(noteID, itemID)) {
    rows.push_back(SearchAttachRow{record.AID, std::move(record.Name), std::move(record.Cmt)});
  }
  return rows;
}

}  // namespace notesdata
