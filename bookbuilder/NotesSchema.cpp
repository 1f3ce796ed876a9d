// Column lists of the notes book tables by structure version.
#include "bookbuilder/NotesSchema.h"

#include "dbengine/table/TABSFieldTypes.h"

namespace bookbuilder {
namespace {

using dbengine::TABSAdvancedFieldType;
using dbengine::TABSBaseFieldType;
using dbwriter::FieldSpec;

FieldSpec field(std::string name, TABSBaseFieldType base, TABSAdvancedFieldType advanced, int32_t size = 0) {
  FieldSpec f;
  f.name = std::move(name);
  f.baseType = static_cast<uint8_t>(base);
  f.advancedType = static_cast<uint8_t>(advanced);
  f.size = size;
  return f;
}

FieldSpec integer(std::string name) {
  return field(std::move(name), TABSBaseFieldType::bftSignedInt32, TABSAdvancedFieldType::aftInteger);
}
FieldSpec largeint(std::string name) {
  return field(std::move(name), TABSBaseFieldType::bftSignedInt64, TABSAdvancedFieldType::aftLargeint);
}
FieldSpec boolean(std::string name) {
  return field(std::move(name), TABSBaseFieldType::bftLogical, TABSAdvancedFieldType::aftBoolean);
}
FieldSpec dateTime(std::string name) {
  return field(std::move(name), TABSBaseFieldType::bftDateTime, TABSAdvancedFieldType::aftDateTime);
}
FieldSpec wideString(std::string name, int32_t size) {
  return field(std::move(name), TABSBaseFieldType::bftWideVarchar, TABSAdvancedFieldType::aftWideString,
               size);
}
FieldSpec guid(std::string name) {
  return field(std::move(name), TABSBaseFieldType::bftChar, TABSAdvancedFieldType::aftGuid,
               dbengine::kGuidFieldSize);
}
FieldSpec wideMemo(std::string name) {
  FieldSpec f = field(std::move(name), TABSBaseFieldType::bftWideClob, TABSAdvancedFieldType::aftWideMemo);
  f.blob.algorithm = 1;
  f.blob.mode = 1;
  return f;
}
// The first column of item tables and of Attach: auto-increment from version 3 on.
FieldSpec identity(std::string name, int32_t version) {
  if (version < 3) return integer(std::move(name));
  FieldSpec f = field(std::move(name), TABSBaseFieldType::bftSignedInt32, TABSAdvancedFieldType::aftAutoInc);
  f.autoincCycled = true;
  return f;
}
FieldSpec blob(std::string name, uint8_t algorithm) {
  FieldSpec f = field(std::move(name), TABSBaseFieldType::bftBlob, TABSAdvancedFieldType::aftBlob);
  f.blob.algorithm = algorithm;
  f.blob.mode = 1;
  return f;
}

dbwriter::IndexSpec primary(std::string column) { return {"PrimaryIndex", true, true, {std::move(column)}}; }

}  // namespace

int TableSchema::column(const std::string& name) const {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

TableSchema HeadTableSchema(int32_t version) {
  TableSchema t;
  t.fields = {integer("Version"), integer("ActiveNoteIndex"), wideMemo("FileProp")};
  if (version >= 3) {
    t.fields.push_back(integer("Bits"));
    t.fields.push_back(wideMemo("Tags"));
    t.fields.push_back(field("NotePass", TABSBaseFieldType::bftBytes, TABSAdvancedFieldType::aftBytes, 16));
    t.fields.push_back(wideString("NotePassHint", 32));
  }
  return t;
}

TableSchema NoteTableSchema(int32_t version) {
  TableSchema t;
  t.fields = {integer("ID"),          boolean("TreeVisible"),     integer("SelectedItemID"),
              integer("NoteOrder"),   wideString("Caption", 100), integer("ImageIndex"),
              integer("TreeBGColor"), integer("EditorBGColor")};
  if (version >= 1) t.fields.push_back(integer("TreeWidth"));
  if (version >= 3) {
    for (auto f : {dateTime("CDate"), integer("Color"), boolean("Encrypt"), guid("Guid")})
      t.fields.push_back(f);
  }
  if (version >= 4) {
    for (auto f : {integer("TplID"), integer("Flag"), boolean("Hide")}) t.fields.push_back(f);
  }
  t.indexes = {primary("ID")};
  return t;
}

TableSchema ItemTableSchema(int32_t version, ItemTableKind kind) {
  TableSchema t;
  t.fields = {identity("ID", version),    integer("ParentID"),    integer("ItemOrder"),
              wideString("Caption", 100), integer("ImageIndex"),  integer("SelectedIndex"),
              integer("TextColor"),       integer("TextBGColor"), integer("TextFontStyle"),
              blob("RVFData", 1)};
  if (kind == ItemTableKind::kRecycleBin) t.fields.push_back(dateTime("DelDate"));
  if (version >= 3) {
    for (auto f : {dateTime("CDate"), dateTime("MDate"), wideMemo("Tags"), integer("Flag"),
                   boolean("IsCheck"), boolean("Lock"), boolean("Encrypt"), guid("Guid")}) {
      t.fields.push_back(f);
    }
  }
  t.indexes = {primary("ID")};
  if (version >= 4 && kind != ItemTableKind::kRecycleBin) {
    t.fields.push_back(dateTime("ADate"));
    t.fields.push_back(boolean("Remind"));
    t.indexes.push_back({"IdxADate", false, false, {"ADate"}});
  }
  return t;
}

TableSchema AttachTableSchema(int32_t version) {
  TableSchema t;
  t.fields = {identity("AID", version), integer("PID"),        integer("NID"),  wideString("Name", 256),
              wideString("Cmt", 256),   wideString("T", 1024), largeint("S"),   largeint("PS"),
              dateTime("CDate"),        dateTime("MDate"),     integer("Flag"), blob("Data", 0)};
  t.indexes = {primary("AID"), {"PIDNIDIndex", false, false, {"PID", "NID"}}};
  return t;
}

TableSchema ImageTableSchema() {
  TableSchema t;
  t.fields = {integer("ID"), blob("Image", 0)};
  return t;
}

}  // namespace bookbuilder
