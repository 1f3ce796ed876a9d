// Tdm: the data module. It holds the one connection to the notes book and its shared query,
// and turns the book's rows into the records of this layer. It never writes to the book.
//
// The shared query: every operation closes it, sets its SQL, opens, reads and closes it again,
// except GetRVFData and GetAttachData, whose BLOB stream reads from the still-open query until
// it is handed back with FreeBLOBStream. While such a stream is out, operations on the shared
// query are a programming error (std::logic_error) instead of invalidating the stream.
// Operations described as "private" use their own query or table object and may run anytime.
//
// Engine errors are not caught; they reach the caller with the engine's code and message.
// Columns that an older structure version lacks are read as their defaults instead of
// failing, so books of every version 0 to 4 open. Not thread-safe: the main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbengine/blob/TABSCompressedBLOBStream.h"
#include "dbengine/database/TABSDatabase.h"
#include "dbengine/sql/TABSQuery.h"
#include "notesdata/cipher/ContentSalt.h"
#include "notesdata/cipher/ItemPasswordCheck.h"
#include "notesdata/records/AttachRecord.h"
#include "notesdata/records/Guid.h"
#include "notesdata/records/HeadRecord.h"
#include "notesdata/records/HeadTags.h"
#include "notesdata/records/ItemRecord.h"
#include "notesdata/records/ItemTreeRow.h"
#include "notesdata/records/NoteRecord.h"

namespace notesdata {

inline constexpr char kDataModuleCaption[] = "Quillvault";
inline constexpr char kRepairQuestion[] = "Data corruption is detected in opening file, Repair it?";
inline constexpr char kUnknownCaption[] = "<Unknown>";

// What the connection asks of the user while opening; the window layer implements it.
class TdmPrompts {
 public:
  virtual ~TdmPrompts() = default;
  // The file access password dialog; true with `password` set when closed with OK.
  virtual bool askFilePassword(std::string& password) = 0;
  // kRepairQuestion in a message box titled kDataModuleCaption (OK / Cancel); true for OK.
  virtual bool askRepair() = 0;
};

using BlobStream = std::unique_ptr<dbengine::TABSCompressedBLOBStream>;

// The data module's connection ("db"): exclusive, two connections, single-user and silent, on
// `fileName`. The reader and qvt open every book with these settings.
dbengine::ConnectionOptions BookConnectionOptions(std::string fileName = {});

class Tdm : public HeadPasswordSource {
 public:
  // `prompts` may be null (no dialogs: a wrong password or a repair question ends the open);
  // it must outlive the module.
  explicit Tdm(TdmPrompts* prompts = nullptr, dbengine::EngineHooks hooks = {},
               const ContentSalt& salt = ContentSalt::Default());
  // The connection made with `connection`, normally BookConnectionOptions(file) with the
  // caller's password and access mode added.
  Tdm(TdmPrompts* prompts, dbengine::ConnectionOptions connection, dbengine::EngineHooks hooks = {},
      const ContentSalt& salt = ContentSalt::Default());
  ~Tdm() override;
  Tdm(const Tdm&) = delete;
  Tdm& operator=(const Tdm&) = delete;

  // The connection (BookConnectionOptions unless given). The open routine sets its file name
  // and password, when not given at construction, and opens it.
  dbengine::TABSDatabase ABSDatabase;
  const std::string& DatabaseFileName() const { return ABSDatabase.DatabaseFileName; }
  const ContentSalt& Salt() const { return salt_; }

  // Structure version: 0 without HeadTable or without a row in it (private table object).
  int32_t GetTableStructVer();
  bool TableExists(std::string_view ATableName);
  // Defaults (ActiveNoteIndex -1, Bits 0, FileProp empty) when not connected, without
  // HeadTable or without a row.
  THeadRecord GetHeadRecord();

  // Notebooks in NoteOrder, without the rows 65535 and 65536; then, when asked, the records
  // "Templates" (65535) and "Recycle Bin" (65536).
  std::vector<TNoteRecord> GetNoteRecords(bool ATemplates = false, bool ARecycleBin = false);
  // Notebook IDs in NoteOrder without the special ones (private query).
  std::vector<int32_t> GetTabIDList();
  // The rows of notebook ANoteID's tree query, in ItemOrder (shared query). Guid and Encrypt
  // are read when the item table has them (structure version 3 on).
  std::vector<TItemTreeRow> GetItemTreeRows(int32_t ANoteID);
  // The tree row of one item (the first with that ID in scan order), none when there is no
  // such item (shared query). After the notebook's first scan the engine finds the row by its
  // ID -> record map, without reading the table again.
  std::optional<TItemTreeRow> GetItemTreeRow(int32_t ANoteID, int32_t AItemID);
  // Caption (unescaped) and stored image code of the item with AGuid in the first notebook
  // (NoteTable order) that has it; kUnknownCaption and -1 when none has.
  std::u16string GetCaptionByGuid(const TGuid& AGuid, int32_t& AImageIndex);

  // The pictures of ImageTable (column Image, BMP streams) in table order, for picture
  // indexes 21, 22, ...; none when the book has no ImageTable (private table object).
  std::vector<std::vector<uint8_t>> GetImageTablePictures();

  // The item's document stream (empty for NULL), positioned at 0. Hold it no longer than
  // needed and hand it back with FreeBLOBStream.
  BlobStream GetRVFData(int32_t ANoteID, int32_t AItemID);
  BlobStream GetAttachData(int32_t AAttachID);
  // Frees the stream (if any) and closes the shared query.
  void FreeBLOBStream(BlobStream ABlob);

  int32_t GetAttachCount(int32_t ANoteID, int32_t AItemID);
  std::vector<TAttachRecord> GetAttachRecords(int32_t ANoteID, int32_t AItemID);
  // AID -1 when there is no such attachment.
  TAttachRecord GetAttachRecord(int32_t AAttachID);
  bool AttachIsEncrypt(int32_t AID);

  // The unescaped lines of HeadTable.Tags (empty without the table, row or column).
  std::vector<std::u16string> GetTagsInHeadTable();
  // The book's tags in stored order (bookmark and empty lines left out).
  std::vector<std::u16string> GetTagAndBookmarkList();
  // Tags and bookmarks together.
  THeadTags GetHeadTags();
  // For each tag, the number of items carrying it over all notebooks: what the statement
  // "select Count(1) from tableN where tags like '%,tag,%'" gives, summed over the notebooks,
  // counted for every tag in one scan of each notebook (nothing is read for an empty list).
  std::vector<int64_t> GetTagCount(const std::vector<std::u16string>& ATagList);
  // Items carrying every tag of ATags (at least one), notebook by notebook in NoteOrder;
  // NoteID, ID, Caption (escaped), ImageIndex and SelectedIndex (stored codes) are filled.
  std::vector<TItemRecord> GetItemsWithTags(const std::vector<std::u16string>& ATags);

  // Item password support (private queries); nullopt when the book has no such value.
  std::optional<std::vector<uint8_t>> notePass() override;
  std::optional<std::u16string> notePassHint() override;
  bool PassIsRight(std::string_view APass);
  std::u16string GetItemPassHint();

  // Connection events.
  void ABSDatabasePassword(dbengine::TABSDatabase& Sender, bool& Continue);
  void ABSDatabaseNeedRepair(dbengine::TABSDatabase& Sender, bool& DoRepair);

 private:
  // The shared query, opened on `sql` and closed again when the lease ends (also on failure).
  class SharedQuery {
   public:
    explicit SharedQuery(dbengine::TABSQuery& query) : query_(query) {}
    ~SharedQuery() {
      if (!keepOpen_) query_.Close();
    }
    SharedQuery(const SharedQuery&) = delete;
    SharedQuery& operator=(const SharedQuery&) = delete;
    dbengine::TABSQuery* operator->() { return &query_; }
    dbengine::TABSQuery& operator*() { return query_; }
    // For the BLOB operations: the query stays open until FreeBLOBStream.
    void keepOpen() { keepOpen_ = true; }

   private:
    dbengine::TABSQuery& query_;
    bool keepOpen_ = false;
  };
  SharedQuery openShared(const std::string& sql);
  // The tree rows of "select ... from <item table> <clauses>" (shared query).
  std::vector<TItemTreeRow> itemTreeRows(int32_t ANoteID, const std::string& clauses);
  void requireNoBlobOut() const;
  // Whether table `table` exists and has column `column` (private table object).
  bool tableHas(std::string_view table, std::string_view column);
  // Opens "select <column> from HeadTable" on the private `query` when the table has that
  // column; true when its first row holds a value (not NULL).
  bool openHeadValue(dbengine::TABSQuery& query, std::string_view column);

  TdmPrompts* prompts_;
  ContentSalt salt_;
  dbengine::TABSQuery ABSQuery;
  bool blobOut_ = false;
};

}  // namespace notesdata
