// Connecting the first session: open sequence, directory, sessions file, table list.
#include "dbengine/database/TABSDiskDatabaseData.h"

#include "dbengine/base/ErrorTable.h"

namespace dbengine {

TABSDiskDatabaseData::TABSDiskDatabaseData(const ConnectRequest& request, const EngineHooks& hooks)
    : disk_(hooks) {
  readOnly_ = request.readOnly;
  multiUser_ = request.multiUser;
  disk_.OpenDatabase(request.fileName, request.password, readOnly_, repairNeeded_, request.exclusive, multiUser_);
  try {
    pages_ = std::make_unique<TABSPageManager>(disk_);
    directory_ = std::make_unique<TABSSystemDirectory>(*pages_);
    directory_->LoadDirectory();

    sessions_ = std::make_unique<TABSActiveSessionsFile>(disk_);
    sessions_->OpenFile(directory_->GetFileFirstPageNo(TABSDBFileType::dbftActiveSessionsList));

    tables_ = std::make_unique<TABSTableListFile>(*pages_);
    tables_->OpenFile(directory_->GetFileFirstPageNo(TABSDBFileType::dbftTablesList));
    tables_->Load(kSystemSessionID);

    // A process that cannot hold every session slot shares the file with someone: it must
    // not write.
    if (!multiUser_ && !sessions_->SingleUserConnect()) readOnly_ = true;
  } catch (...) {
    if (sessions_) sessions_->CloseFile();
    disk_.CloseDatabase();
    throw;
  }
}

TABSDiskDatabaseData::~TABSDiskDatabaseData() {
  if (sessions_) sessions_->CloseFile();
  tables_.reset();
  directory_.reset();
  pages_.reset();
  disk_.CloseDatabase();
}

}  // namespace dbengine
