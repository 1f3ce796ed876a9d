// Decoding of a constraint definition; the two families store their names differently.
#include "dbengine/table/TABSConstraintDef.h"

namespace dbengine {

namespace {

// PK and unique constraints store each name behind an int32 block length taken from
// reader.count(). Because the count is an argument, it is read before prefixedBlock runs.
std::string int32PrefixedName(MetadataReader& reader) {
  return reader.prefixedBlock(static_cast<size_t>(reader.count()));
}

// Not-null and check constraints store the same three names behind a single-byte block length, so
// a block holds at most 255 bytes.
std::string bytePrefixedName(MetadataReader& reader) { return reader.prefixedBlock(reader.u8()); }

}  // namespace

TABSConstraintDef TABSConstraintDef::read(MetadataReader& reader) {
  TABSConstraintDef constraint;
  const uint8_t type = reader.u8();
  // Type byte 1 and any value above 4 are rejected, so the cast below only ever sees an enumerator
  // of TABSConstraintType.
  if (type != 0 && type != 2 && type != 3 && type != 4) raiseError(ErrorCode::kUnknownConstraintType, {type});
  constraint.Type = static_cast<TABSConstraintType>(type);
  constraint.Name = reader.shortString();
  constraint.ObjectID = reader.i32();
  constraint.SchemaObjectID = reader.i32();
  constraint.TableObjectID = reader.i32();
  // The four ids are read in the same order for every type. Only the name prefix width and the
  // trailer differ after this point.
  constraint.TargetObjectID = reader.i32();

  // This branch fixes the width of every following length prefix. Taking the wrong branch would
  // misalign every later read from the reader.
  if (constraint.Type == TABSConstraintType::ctPK || constraint.Type == TABSConstraintType::ctUnique) {
    constraint.SchemaName = int32PrefixedName(reader);
    constraint.TableName = int32PrefixedName(reader);
    constraint.TargetName = int32PrefixedName(reader);
    // A zero or negative count leaves Columns empty, because the loop body never runs.
    const int32_t columns = reader.count();
    for (int32_t i = 0; i < columns; ++i) {
      TABSConstraintColumn column;
      column.ColumnObjectID = reader.i32();
      column.ColumnName = int32PrefixedName(reader);
      constraint.Columns.push_back(std::move(column));
    }
  } else {
    constraint.SchemaName = bytePrefixedName(reader);
    constraint.TableName = bytePrefixedName(reader);
    constraint.TargetName = bytePrefixedName(reader);
    // Not-null constraints end after their names. Only check constraints carry the two variants,
    // so MinValue and MaxValue stay empty for the other types.
    if (constraint.Type == TABSConstraintType::ctCheck) {
      constraint.MinValue = TABSVariant::read(reader);
      constraint.MaxValue = TABSVariant::read(reader);
    }
  }
  return constraint;
}

}  // namespace dbengine
