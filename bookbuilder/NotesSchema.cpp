// Column lists of the notes book tables by structure version.
#include "bookbuilder/NotesSchema.h"

#include "dbengine/table/TABSFieldTypes.h"
#include "dbwriter/FieldFactory.h"

namespace bookbuilder {
namespace {

using dbengine::TABSAdvancedFieldType;
using dbengine::TABSBaseFieldType;
using dbwriter::FieldSpec;

using dbwriter::booleanField;
using dbwriter::dateTimeField;
using dbwriter::field;
using dbwriter::guidField;
using dbwriter::integerField;
using dbwriter::largeintField;
using dbwriter::wideStringField;

// Wide memo columns are created with the blob settings from zlibBlobs().
FieldSpec wideMemo(std::string name) {
  return dbwriter::wideMemoField(std::move(name), dbwriter::zlibBlobs());
}

// The first column of item tables and of Attach: auto-increment from version 3 on.
FieldSpec identity(std::string name, int32_t version) {
  // Before version 3 the column is a plain integer. From version 3 on, it is a signed 32-bit
  // auto-increment column with autoincCycled set.
  if (version < 3) return integerField(std::move(name));
  FieldSpec f = field(std::move(name), TABSBaseFieldType::bftSignedInt32, TABSAdvancedFieldType::aftAutoInc);
  f.autoincCycled = true;
  return f;
}
// The algorithm value is passed through with mode 1. RVFData uses 1; Data and Image use 0.
FieldSpec blob(std::string name, uint8_t algorithm) {
  return dbwriter::blobField(std::move(name), {.algorithm = algorithm, .mode = 1});
}

// Every primary index is named PrimaryIndex, covers one column and passes true for both flags,
// whereas the secondary indexes below pass false.
dbwriter::IndexSpec primary(std::string column) { return {"PrimaryIndex", true, true, {std::move(column)}}; }

}  // namespace

// Searches the columns linearly in stored order, and the first exact-case match wins. The -1
// result tells Row to drop the value.
int TableSchema::column(const std::string& name) const {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

TableSchema HeadTableSchema(int32_t version) {
  TableSchema t;
  t.fields = {integerField("Version"), integerField("ActiveNoteIndex"), wideMemo("FileProp")};
  // Versions 1 and 2 have only the first three columns, so Row skips Bits, Tags, NotePass and
  // NotePassHint for them.
  if (version >= 3) {
    t.fields.push_back(integerField("Bits"));
    t.fields.push_back(wideMemo("Tags"));
    t.fields.push_back(field("NotePass", TABSBaseFieldType::bftBytes, TABSAdvancedFieldType::aftBytes, 16));
    t.fields.push_back(wideStringField("NotePassHint", 32));
  }
  return t;
}

TableSchema NoteTableSchema(int32_t version) {
  TableSchema t;
  t.fields = {integerField("ID"),          booleanField("TreeVisible"),     integerField("SelectedItemID"),
              integerField("NoteOrder"),   wideStringField("Caption", 100), integerField("ImageIndex"),
              integerField("TreeBGColor"), integerField("EditorBGColor")};
  // The column count grows by version: 8 before version 1, 9 for versions 1 and 2, 13 for version
  // 3 and 16 from version 4.
  if (version >= 1) t.fields.push_back(integerField("TreeWidth"));
  if (version >= 3) {
    for (auto f : {dateTimeField("CDate"), integerField("Color"), booleanField("Encrypt"), guidField("Guid")})
      t.fields.push_back(f);
  }
  if (version >= 4) {
    for (auto f : {integerField("TplID"), integerField("Flag"), booleanField("Hide")}) t.fields.push_back(f);
  }
  t.indexes = {primary("ID")};
  return t;
}

TableSchema ItemTableSchema(int32_t version, ItemTableKind kind) {
  TableSchema t;
  t.fields = {identity("ID", version),       integerField("ParentID"),
              integerField("ItemOrder"),     wideStringField("Caption", 100),
              integerField("ImageIndex"),    integerField("SelectedIndex"),
              integerField("TextColor"),     integerField("TextBGColor"),
              integerField("TextFontStyle"), blob("RVFData", 1)};
  // DelDate sits right after RVFData, so in recycle bin tables every later column moves one
  // position.
  if (kind == ItemTableKind::kRecycleBin) t.fields.push_back(dateTimeField("DelDate"));
  if (version >= 3) {
    for (auto f :
         {dateTimeField("CDate"), dateTimeField("MDate"), wideMemo("Tags"), integerField("Flag"),
          booleanField("IsCheck"), booleanField("Lock"), booleanField("Encrypt"), guidField("Guid")}) {
      t.fields.push_back(f);
    }
  }
  // The indexes are set before the version 4 columns are appended, and IdxADate is then added to
  // them. The recycle bin gets neither ADate, Remind nor that index. A version 4 notebook or
  // templates table has 20 columns; a version 4 recycle bin has 19.
  t.indexes = {primary("ID")};
  if (version >= 4 && kind != ItemTableKind::kRecycleBin) {
    t.fields.push_back(dateTimeField("ADate"));
    t.fields.push_back(booleanField("Remind"));
    t.indexes.push_back({"IdxADate", false, false, {"ADate"}});
  }
  return t;
}

TableSchema AttachTableSchema(int32_t version) {
  TableSchema t;
  // Attach has the same columns in every version; only the AID column's type changes, through
  // identity.
  t.fields = {identity("AID", version),     integerField("PID"),         integerField("NID"),
              wideStringField("Name", 256), wideStringField("Cmt", 256), wideStringField("T", 1024),
              largeintField("S"),           largeintField("PS"),         dateTimeField("CDate"),
              dateTimeField("MDate"),       integerField("Flag"),        blob("Data", 0)};
  t.indexes = {primary("AID"), {"PIDNIDIndex", false, false, {"PID", "NID"}}};
  return t;
}

TableSchema ImageTableSchema() {
  TableSchema t;
  // ImageTable has no index, and its ID is a plain integer in every version.
  t.fields = {integerField("ID"), blob("Image", 0)};
  return t;
}

}  // namespace bookbuilder
