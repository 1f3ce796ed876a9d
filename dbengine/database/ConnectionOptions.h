// ConnectionOptions: everything a database connection is configured with, given whole to
// TABSDatabase at construction. The fields carry the connection's property names, which
// TABSDatabase keeps exposing.
#pragma once

#include <string>

namespace dbengine {

struct ConnectionOptions {
  std::string DatabaseFileName;
  std::string Password;  // 8-bit bytes
  bool Exclusive = false;
  bool MultiUser = false;
  bool ReadOnly = false;  // ask for read-only access
  bool SilentMode = false;
  bool NoRequestAutoRepair = false;
  int MaxConnections = 0;
};

}  // namespace dbengine
