// Table opening: directory lookup, metadata, field layout, most-updated file, record manager.
#include "dbengine/table/TABSDiskTableData.h"

#include "dbengine/page/TABSInternalDBTransactedAccessFile.h"

namespace dbengine {

TABSDiskTableData::TABSDiskTableData(TABSPageManager& pages, const TABSTableListFile& tableList,
                                     std::string_view TableName, const TableOpenOptions& options)
    : pages_(pages), options_(options), blobManager_(pages, options.SessionID) {
  // The stored name and id are taken from the list item rather than from the argument.
  const TABSTableListItem& item = tableList.OpenTable(TableName);
  tableName_ = item.TableName;
  tableId_ = item.TableID;

  // The cache is consulted per list item. On a hit, neither internal file is opened or read.
  const TableFiles* cached = options_.FileCache ? options_.FileCache->find(item) : nullptr;
  if (cached) {
    // metadata_ shares the cached pointer, while the most-updated contents are assigned into this
    // object's own member.
    metadata_ = cached->Metadata;
    mostUpdated_ = cached->MostUpdated;
  } else {
    TABSInternalDBTransactedAccessFile metadataFile(pages_, PageType::kTableMetaData);
    metadataFile.OpenFile(item.MetaDataFilePageNo);
    metadata_ = std::make_shared<const TABSTableMetadata>(
        TABSTableMetadata::decode(metadataFile.ReadAll(options_.SessionID), pages_.PageDataSize()));

    TABSInternalDBTransactedAccessFile mostUpdatedFile(pages_, PageType::kTableMostUpdated);
    mostUpdatedFile.OpenFile(item.MostUpdatedFilePageNo);
    mostUpdated_ = TABSMostUpdatedFile::decode(mostUpdatedFile.ReadAll(options_.SessionID));
    // Stored only once both decoded: a damaged file raises here again on the next open.
    if (options_.FileCache) options_.FileCache->store(item, {metadata_, mostUpdated_});
  }

  RecordManagerSettings settings;
  settings.TableID = tableId_;
  settings.RecordPageIndexRootPageNo = metadata_->RecordPageIndexRootPageNo;
  // Header checks are skipped when the options ask for it or when the database header version is
  // below kOldestCurrentVersion.
  settings.AcceptAnyRecordPage =
      options_.SuppressDBHeaderErrors || pages_.Disk().Header().Version < TABSDBHeader::kOldestCurrentVersion;
  // The manager keeps its own copy of these settings, so RecordCount and TableState stay as they
  // were at open time.
  settings.RecordCount = mostUpdated_.RecordCount;
  settings.TableState = mostUpdated_.TableState;
  recordManager_ = std::make_unique<TABSDiskRecordManager>(pages_, settings);
  // Init must follow construction. It sets the record sizes and page capacity, and it raises for a
  // table without fields or with a record too large for a page.
  recordManager_->Init(metadata_->RecordBufferSize, metadata_->DiskRecordBufferSize,
                       static_cast<int32_t>(metadata_->Fields.size()));
}

}  // namespace dbengine
