// TABSDiskDatabaseData: what a connected database holds open: the page manager over the file,
// the page cache, the system directory, the active-sessions file and the table list.
// Built by Connect and destroyed by Disconnect; the table layer reaches pages through it.
#pragma once

#include <memory>
#include <string>

#include "dbengine/database/ConnectionOptions.h"
#include "dbengine/database/RecordLocationMap.h"
#include "dbengine/file/TABSDiskPageManager.h"
#include "dbengine/page/TABSActiveSessionsFile.h"
#include "dbengine/page/TABSPageManager.h"
#include "dbengine/page/TABSSystemDirectory.h"
#include "dbengine/page/TABSTableListFile.h"
#include "dbengine/table/TableFileCache.h"

namespace dbengine {

class TABSDiskDatabaseData {
 public:
  // Opens the file and the directory: the whole connect of the first session. Raises the
  // open-sequence and page errors, and 20235 when this process already has the file open in
  // the other mode (single-user against multi-user); nothing stays open when it raises.
  TABSDiskDatabaseData(const ConnectionOptions& options, const EngineHooks& hooks);
  ~TABSDiskDatabaseData();

  TABSDiskDatabaseData(const TABSDiskDatabaseData&) = delete;
  TABSDiskDatabaseData& operator=(const TABSDiskDatabaseData&) = delete;

  bool ReadOnly() const { return readOnly_; }
  bool RepairNeeded() const { return repairNeeded_; }
  bool MultiUser() const { return multiUser_; }

  TABSDiskPageManager& DiskPageManager() { return disk_; }
  TABSPageManager& PageManager() { return *pages_; }
  TABSSystemDirectory& SystemDirectory() { return *directory_; }
  TABSActiveSessionsFile& ActiveSessions() { return *sessions_; }
  TABSTableListFile& TableList() { return *tables_; }
  // ID -> record maps learnt by scans; none in multi-user mode, where others may move records.
  RecordLocationMaps* LocationMaps() { return multiUser_ ? nullptr : &locationMaps_; }
  // Decoded table files, kept on the same terms.
  TableFileCache* TableFiles() { return multiUser_ ? nullptr : &tableFiles_; }

 private:
  void registerMode(const std::string& fileName, bool multiUser);
  void unregisterMode();

  std::string registeredFile_;
  TABSDiskPageManager disk_;
  std::unique_ptr<TABSPageManager> pages_;
  std::unique_ptr<TABSSystemDirectory> directory_;
  std::unique_ptr<TABSActiveSessionsFile> sessions_;
  std::unique_ptr<TABSTableListFile> tables_;
  bool readOnly_ = false;
  bool repairNeeded_ = false;
  bool multiUser_ = false;
  RecordLocationMaps locationMaps_;
  TableFileCache tableFiles_;
};

}  // namespace dbengine
