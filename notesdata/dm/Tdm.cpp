// The data module: connection, shared query, head table, BLOB streams and item password.
#include "notesdata/dm/Tdm.h"

#include <stdexcept>

#include "dbengine/table/TABSTable.h"
#include "notesdata/records/TextEscaping.h"

namespace notesdata {
namespace {

// ASCII-only case-insensitive comparison: "bits" matches "Bits", while other bytes must be equal;
// strings of different lengths never match.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

dbengine::ConnectionOptions BookConnectionOptions(std::string fileName) {
  dbengine::ConnectionOptions options;
  options.DatabaseFileName = std::move(fileName);
  options.Exclusive = true;
  options.MaxConnections = 2;
  options.MultiUser = false;
  options.SilentMode = true;
  return options;
}

// Delegates with an empty file name, which the open routine sets later.
Tdm::Tdm(TdmPrompts* prompts, dbengine::EngineHooks hooks, const ContentSalt& salt)
    : Tdm(prompts, BookConnectionOptions(), std::move(hooks), salt) {}

// Members are initialized in declaration order, so ABSDatabase exists before ABSQuery is built on
// it, whatever the order of this list.
Tdm::Tdm(TdmPrompts* prompts, dbengine::ConnectionOptions connection, dbengine::EngineHooks hooks,
         const ContentSalt& salt)
    : ABSDatabase(std::move(connection), std::move(hooks)),
      prompts_(prompts),
      salt_(salt),
      ABSQuery(ABSDatabase) {
  // The handlers capture this; copying is deleted, so the pointer stays tied to this module.
  ABSDatabase.OnPassword = [this](dbengine::TABSDatabase& sender, bool& go) {
    ABSDatabasePassword(sender, go);
  };
  ABSDatabase.OnNeedRepair = [this](dbengine::TABSDatabase& sender, bool& repair) {
    ABSDatabaseNeedRepair(sender, repair);
  };
}

Tdm::~Tdm() {
  // The query is closed before the connection it runs on.
  ABSQuery.Close();
  ABSDatabase.Close();
}

void Tdm::requireNoBlobOut() const {
  if (blobOut_)
    throw std::logic_error("Tdm: the shared query is in use by a BLOB stream; call FreeBLOBStream first");
}

Tdm::SharedQuery Tdm::openShared(const std::string& sql) {
  requireNoBlobOut();
  // Closing first drops any earlier result; the returned SharedQuery closes it again when it goes
  // out of scope, unless keepOpen() was called.
  ABSQuery.Close();
  ABSQuery.SQL = sql;
  ABSQuery.Open();  // a failed open leaves the query closed
  return SharedQuery(ABSQuery);
}

bool Tdm::TableExists(std::string_view ATableName) { return ABSDatabase.TableExists(ATableName); }

int32_t Tdm::GetTableStructVer() {
  dbengine::TABSTable head(ABSDatabase.PageManager(), ABSDatabase.TableList());
  head.TableName = "HeadTable";
  if (!head.Exists()) return 0;
  head.Open();
  if (head.Eof()) return 0;
  // Only the first row's Version is read.
  return static_cast<int32_t>(head.FieldByName("Version").AsInteger());
}

bool Tdm::tableHas(std::string_view table, std::string_view column) {
  dbengine::TABSTable cursor(ABSDatabase.PageManager(), ABSDatabase.TableList());
  cursor.TableName = std::string(table);
  // A missing table gives false without being opened.
  if (!cursor.Exists()) return false;
  cursor.Open();
  for (const auto& field : cursor.Metadata().Fields) {
    if (sameName(field.Name, column)) return true;
  }
  return false;
}

THeadRecord Tdm::GetHeadRecord() {
  THeadRecord head;
  if (!ABSDatabase.Connected() || !TableExists("HeadTable")) return head;
  // Books before version 3 have no Bits column; read what the version has.
  auto query =
      openShared(tableHas("HeadTable", "Bits") ? "select ActiveNoteIndex, Bits, FileProp from HeadTable"
                                               : "select ActiveNoteIndex, FileProp from HeadTable");
  if (query->Eof()) return head;
  head.ActiveNoteIndex = query->FieldByName("ActiveNoteIndex").AsInteger();
  // FindField gives null when Bits was not selected, leaving the default 0.
  if (auto* bits = query->FindField("Bits")) head.Bits = bits->AsInteger();
  head.FileProp = query->FieldByName("FileProp").AsWideString();
  return head;
}

BlobStream Tdm::GetRVFData(int32_t ANoteID, int32_t AItemID) {
  // Built from integers only; for example, note 3 and item 12 give "select RVFData from Table3
  // where ID = 12".
  auto query = openShared("select RVFData from Table" + std::to_string(ANoteID) +
                          " where ID = " + std::to_string(AItemID));
  BlobStream stream = query->CreateBlobStream(query->Fields(0));
  // The stream reads from the open query, so the lease must not close it; blobOut_ then blocks
  // other shared-query use until FreeBLOBStream.
  query.keepOpen();
  blobOut_ = true;
  return stream;
}

BlobStream Tdm::GetAttachData(int32_t AAttachID) {
  auto query = openShared("select Data from Attach where AID = " + std::to_string(AAttachID));
  BlobStream stream = query->CreateBlobStream(query->Fields(0));
  query.keepOpen();
  blobOut_ = true;
  return stream;
}

void Tdm::FreeBLOBStream(BlobStream ABlob) {
  // The stream is released before the query it reads from is closed; blobOut_ is cleared even when
  // ABlob was null.
  ABlob.reset();
  ABSQuery.Close();
  blobOut_ = false;
}

bool Tdm::openHeadValue(dbengine::TABSQuery& query, std::string_view column) {
  // The column is checked first, so an older book without it gives false without running a select.
  if (!tableHas("HeadTable", column)) return false;
  query.SQL = "select " + std::string(column) + " from HeadTable";
  query.Open();
  return !query.Eof() && !query.Fields(0).IsNull();
}

std::optional<std::vector<uint8_t>> Tdm::notePass() {
  dbengine::TABSQuery query(ABSDatabase);
  if (!openHeadValue(query, "NotePass")) return std::nullopt;
  // The stored bytes are copied one to one into the vector.
  std::string bytes = query.Fields(0).AsString();
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::optional<std::u16string> Tdm::notePassHint() {
  dbengine::TABSQuery query(ABSDatabase);
  if (!openHeadValue(query, "NotePassHint")) return std::nullopt;
  return query.Fields(0).AsWideString();
}

// Forwards to the free check, with this module as the head source and its salt.
bool Tdm::PassIsRight(std::string_view APass) { return notesdata::PassIsRight(*this, APass, salt_); }

std::u16string Tdm::GetItemPassHint() { return notesdata::GetItemPassHint(*this); }

void Tdm::ABSDatabasePassword(dbengine::TABSDatabase& Sender, bool& Continue) {
  std::string password;
  // Without prompts, Continue is false and the open stops; the connection's password is set only
  // when the dialog gives OK.
  Continue = prompts_ != nullptr && prompts_->askFilePassword(password);
  if (Continue) Sender.Password = std::move(password);
}

void Tdm::ABSDatabaseNeedRepair(dbengine::TABSDatabase& Sender, bool& DoRepair) {
  // Without prompts, no repair is made.
  DoRepair = prompts_ != nullptr && prompts_->askRepair();
}

}  // namespace notesdata
