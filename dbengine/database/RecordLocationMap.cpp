// ID -> record maps of a connection.
#include "dbengine/database/RecordLocationMap.h"

#include <cctype>

namespace dbengine {
namespace {

std::string foldedName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

}  // namespace

void RecordLocationMap::add(int64_t id, const RecordLocation& record) {
  const auto [it, inserted] = locations_.try_emplace(id, Location{record, false});
  if (!inserted) it->second.duplicated = true;
}

const RecordLocationMap::Location* RecordLocationMap::find(int64_t id) const {
  const auto it = locations_.find(id);
  return it == locations_.end() ? nullptr : &it->second;
}

std::shared_ptr<const RecordLocationMap> RecordLocationMaps::find(std::string_view table) const {
  const auto it = maps_.find(foldedName(table));
  return it == maps_.end() ? nullptr : it->second;
}

void RecordLocationMaps::publish(std::string_view table, std::shared_ptr<const RecordLocationMap> map) {
  maps_[foldedName(table)] = std::move(map);
}

}  // namespace dbengine
