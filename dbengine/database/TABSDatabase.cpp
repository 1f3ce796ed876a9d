// The database connection: password retry and the repair question.
#include "dbengine/database/TABSDatabase.h"

#include "dbengine/base/ErrorTable.h"

namespace dbengine {

TABSDatabase::TABSDatabase(ConnectionOptions options, EngineHooks hooks)
    : ConnectionOptions(std::move(options)), hooks_(std::move(hooks)) {}

TABSDatabase::~TABSDatabase() = default;

void TABSDatabase::connectOnce() {
  data_ = std::make_unique<TABSDiskDatabaseData>(static_cast<const ConnectionOptions&>(*this), hooks_);
  ReadOnly = data_->ReadOnly();
}

void TABSDatabase::Open() {
  if (Connected()) return;
  for (;;) {
    try {
      connectOnce();
      break;
    } catch (const EABSException& e) {
      // With no handler the error goes to the caller whatever SilentMode says: this engine has
      // no password dialog of its own.
      if (e.errorCode() != ErrorCode::kIncorrectPassword || !OnPassword) throw;
      bool retry = false;
      OnPassword(*this, retry);
      if (!retry) throw;
    }
  }
  askForRepair();
}

void TABSDatabase::askForRepair() {
  if (!data_->RepairNeeded() || SilentMode || NoRequestAutoRepair) return;
  // Repair is not part of this read-only engine: the answer is asked for but not acted on.
  bool doRepair = false;
  if (OnNeedRepair) OnNeedRepair(*this, doRepair);
}

void TABSDatabase::Close() { data_.reset(); }

TABSDiskDatabaseData& TABSDatabase::Data() const {
  if (!data_) raiseError(ErrorCode::kDatabaseNotOpened);
  return *data_;
}

bool TABSDatabase::RepairNeeded() const { return Data().RepairNeeded(); }

bool TABSDatabase::TableExists(std::string_view TableName) const {
  return Data().TableList().TableExists(TableName);
}

std::vector<std::string> TABSDatabase::GetTablesList() {
  return Data().TableList().GetTablesList(kSystemSessionID);
}

}  // namespace dbengine
