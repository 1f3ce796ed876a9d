// Connecting the first session: open sequence, directory, sessions file, table list.
#include "dbengine/database/TABSDiskDatabaseData.h"

#include <map>
#include <mutex>

#include "dbengine/base/ErrorTable.h"

namespace dbengine {

namespace {

// Connections of this process per database file and the mode they use: one process cannot
// hold a database single-user and multi-user at once.
struct OpenModes {
  std::mutex lock;
  std::map<std::string, std::pair<int, bool>> byFile;  // file -> (connections, multi-user)
};

OpenModes& openModes() {
  static OpenModes modes;
  return modes;
}

}  // namespace

void TABSDiskDatabaseData::registerMode(const std::string& fileName, bool multiUser) {
  OpenModes& modes = openModes();
  std::lock_guard guard(modes.lock);
  auto [it, added] = modes.byFile.try_emplace(fileName, 0, multiUser);
  if (!added && it->second.second != multiUser) raiseError(ErrorCode::kMixedUserModes);
  ++it->second.first;
  registeredFile_ = fileName;
}

void TABSDiskDatabaseData::unregisterMode() {
  if (registeredFile_.empty()) return;
  OpenModes& modes = openModes();
  std::lock_guard guard(modes.lock);
  auto it = modes.byFile.find(registeredFile_);
  if (it != modes.byFile.end() && --it->second.first == 0) modes.byFile.erase(it);
  registeredFile_.clear();
}

TABSDiskDatabaseData::TABSDiskDatabaseData(const ConnectionOptions& options, const EngineHooks& hooks)
    : disk_(hooks) {
  readOnly_ = options.ReadOnly;
  multiUser_ = options.MultiUser;
  registerMode(options.DatabaseFileName, options.MultiUser);
  try {
    TABSPassword password;
    password.Password = options.Password;
    disk_.OpenDatabase(options.DatabaseFileName, std::move(password), readOnly_, repairNeeded_,
                       options.Exclusive, multiUser_);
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
    unregisterMode();
    throw;
  }
}

TABSDiskDatabaseData::~TABSDiskDatabaseData() {
  if (sessions_) sessions_->CloseFile();
  tables_.reset();
  directory_.reset();
  pages_.reset();
  disk_.CloseDatabase();
  unregisterMode();
}

}  // namespace dbengine
