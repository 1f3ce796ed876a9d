// Property and component streams on arbitrary bytes: values, collections, generic components,
// and the table and control streams built on them. The first byte picks the reader.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "fuzz/support/FuzzSeeds.h"
#include "richdoc/model/TRVStyle.h"
#include "richdoc/model/TRVTableItemInfo.h"
#include "richdoc/props/ComponentReader.h"
#include "richdoc/props/PropertyTarget.h"
#include "richdoc/rvf/ControlStreamReader.h"
#include "richdoc/rvf/TableStreamReader.h"
#include "rvfwriter/ControlStreamWriter.h"
#include "rvfwriter/TableStreamWriter.h"

namespace {

using namespace richdoc;

// Takes every property as a generic value and every child.
struct AnyComponent : props::ComponentTarget {
  std::unique_ptr<AnyComponent> child;
  bool readProperty(std::string_view, props::PropertyReader& reader) override {
    (void)reader.readValue();
    return true;
  }
  ComponentTarget* createChild(const props::ComponentHeader&) override {
    child = std::make_unique<AnyComponent>();
    return child.get();
  }
};

struct AnyCollection : props::CollectionTarget {
  AnyComponent item;
  void clear() override {}
  props::PropertyTarget& addItem() override { return item; }
};

}  // namespace

// Seeds: a table with a merged cell and colours, a flash control and an object control, each
// under every reader (the first byte picks it), so every reader starts from a sound stream.
QV_FUZZ_SEEDS(([] {
  qvfuzz::Seeds seeds;
  richdoc::TRVStyle style;
  richdoc::TRVTableItemInfo table(&style);
  table.reset(2, 3);
  table.mergeCell(0, 0, 1, 2);
  table.BorderWidth = 15;
  table.Color = 0xC0FFC0;
  richdoc::TControl flash;
  flash.ClassName = "TMyShockwaveFlash";
  flash.Width = 160;
  flash.Height = 60;
  richdoc::TControl object = flash;
  object.ClassName = "TOleContainer";
  const std::pair<const char*, std::vector<uint8_t>> streams[] = {
      {"table", rvfwriter::writeTableStream(table)},
      {"flash", rvfwriter::writeControlStream(flash)},
      {"object", rvfwriter::writeControlStream(object)}};
  for (const auto& [name, stream] : streams)
    for (uint8_t mode = 0; mode < 5; ++mode)
      seeds.add(std::string(name) + "-" + std::to_string(mode), {mode}, stream);
  return seeds;
}))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const uint8_t> bytes(data + 1, size - 1);
  switch (data[0] % 5) {
    case 0: {
      props::PropertyReader reader(bytes);
      while (!reader.failed() && !reader.atEnd()) (void)reader.readValue();
      break;
    }
    case 1: {
      props::PropertyReader reader(bytes);
      AnyCollection target;
      (void)props::readCollection(reader, target, props::UnknownPolicy::kSkip);
      break;
    }
    case 2: {
      AnyComponent root;
      (void)props::readComponentStream(bytes, root);
      break;
    }
    case 3: {
      TRVStyle style;
      TRVTableItemInfo table(&style);
      (void)rvf::readTableStream(bytes, table,
                                 [](std::span<const uint8_t>, TRVTableCellData&) { return true; });
      break;
    }
    case 4: {
      std::shared_ptr<TControl> control;
      (void)rvf::readControlStream(bytes, control);
      break;
    }
  }
  return 0;
}
