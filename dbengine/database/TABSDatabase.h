// TABSDatabase: the connection to one database file. Construct it with its ConnectionOptions,
// then Open (or Connect); a wrong password goes through OnPassword, a file that was not closed
// cleanly through OnNeedRepair. Repair itself is not part of this engine: it only reads.
//
// Not thread-safe; one owner thread. The page manager and table list it hands out live until
// Close.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dbengine/database/ConnectionOptions.h"
#include "dbengine/database/TABSDiskDatabaseData.h"
#include "dbengine/file/EngineHooks.h"

namespace dbengine {

// The options are the connection's properties (DatabaseFileName, Password, Exclusive, ...).
// They may still be changed between connections, as the open routine does with the file name
// and the password handler with the password; changes take effect at the next Open. ReadOnly
// tells after Open whether the connection is read-only.
class TABSDatabase : public ConnectionOptions {
 public:
  using PasswordEvent = std::function<void(TABSDatabase& Sender, bool& Continue)>;
  using NeedRepairEvent = std::function<void(TABSDatabase& Sender, bool& DoRepair)>;

  explicit TABSDatabase(ConnectionOptions options, EngineHooks hooks = {});
  explicit TABSDatabase(EngineHooks hooks = {}) : TABSDatabase(ConnectionOptions{}, std::move(hooks)) {}
  ~TABSDatabase();

  TABSDatabase(const TABSDatabase&) = delete;
  TABSDatabase& operator=(const TABSDatabase&) = delete;

  PasswordEvent OnPassword;
  NeedRepairEvent OnNeedRepair;

  // Connects, retrying through OnPassword on 30445 for as long as the handler sets Continue.
  // Without a handler a 30445 passes through (there is no engine password dialog here).
  void Open();
  void Close();
  void Connect() { Open(); }
  void Disconnect() { Close(); }
  bool Connected() const { return data_ != nullptr; }

  // Valid while connected; raise 10459 otherwise.
  bool RepairNeeded() const;
  bool TableExists(std::string_view TableName) const;
  std::vector<std::string> GetTablesList();
  TABSDiskDatabaseData& Data() const;
  TABSPageManager& PageManager() const { return Data().PageManager(); }
  TABSTableListFile& TableList() const { return Data().TableList(); }
  const EngineHooks& Hooks() const { return hooks_; }

 private:
  void connectOnce();
  void askForRepair();

  EngineHooks hooks_;
  std::unique_ptr<TABSDiskDatabaseData> data_;
};

}  // namespace dbengine
