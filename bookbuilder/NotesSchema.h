// The tables of a notes book for each structure version, as field and index definitions the
// table writer takes. Columns appear in stored order; a version lacks the columns added after it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dbwriter/TableWriter.h"

namespace bookbuilder {

enum class ItemTableKind { kNotebook, kTemplates, kRecycleBin };

struct TableSchema {
  std::vector<dbwriter::FieldSpec> fields;
  std::vector<dbwriter::IndexSpec> indexes;

  // Position of column `name` (exact case), or -1 when this version has no such column.
  int column(const std::string& name) const;
};

TableSchema HeadTableSchema(int32_t version);
TableSchema NoteTableSchema(int32_t version);
TableSchema ItemTableSchema(int32_t version, ItemTableKind kind);
TableSchema AttachTableSchema(int32_t version);
TableSchema ImageTableSchema();

}  // namespace bookbuilder
