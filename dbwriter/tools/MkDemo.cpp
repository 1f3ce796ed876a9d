// qvt-mkdemo OUTDIR: writes OUTDIR/sample.qvt, a small database with two tables, and
// OUTDIR/sample-reader.bin, the same database appended to a copy of this program, the way the
// reader carries its book (this program holds the signature text too, as a decoy).
#include <filesystem>
#include <iostream>

#include "dbwriter/DatabaseBuilder.h"
#include "dbwriter/TableWriter.h"

namespace {

dbwriter::FieldSpec field(std::string name, uint8_t base, uint8_t advanced, int32_t size = 0) {
  dbwriter::FieldSpec spec;
  spec.name = std::move(name);
  spec.baseType = base;
  spec.advancedType = advanced;
  spec.size = size;
  return spec;
}

dbwriter::FieldSpec integer(std::string name) { return field(std::move(name), 7, 7); }
dbwriter::FieldSpec text(std::string name, int32_t size) { return field(std::move(name), 3, 2, size); }

void writeSample(dbwriter::DatabaseBuilder& db) {
  using dbwriter::CellValue;
  dbwriter::TableWriter notebooks(db, "Notebooks", {integer("ID"), text("Caption", 64)}, 1);
  const char* captions[] = {"Recipes", "Travel", "Reading list"};
  for (int i = 0; i < 3; ++i) notebooks.addRecord({CellValue::integer(i + 1), CellValue::text(captions[i])});
  notebooks.finish();

  dbwriter::TableWriter items(db, "Items", {integer("ID"), integer("NoteID"), text("Caption", 128)}, 2);
  for (int i = 0; i < 12; ++i) {
    items.addRecord({CellValue::integer(i + 1), CellValue::integer(i % 3 + 1),
                     CellValue::text("Item " + std::to_string(i + 1))});
  }
  items.finish();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: qvt-mkdemo OUTDIR\n";
    return 2;
  }
  try {
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    dbwriter::DatabaseBuilder db;
    writeSample(db);
    db.saveTo((dir / "sample.qvt").string());
    db.MakeExecutableDatabase("/proc/self/exe", (dir / "sample-reader.bin").string());
    std::cout << "wrote " << (dir / "sample.qvt").string() << " and " << (dir / "sample-reader.bin").string()
              << "\n";
  } catch (const std::exception& e) {
    std::cerr << "qvt-mkdemo: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
