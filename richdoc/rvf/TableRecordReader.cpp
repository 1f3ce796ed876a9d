// Table records: name, extra properties, and the component stream with the cells' documents.
#include "richdoc/rvf/TableRecordReader.h"

#include "base/text/Utf16.h"
#include "richdoc/model/TRVTableItemInfo.h"
#include "richdoc/rvf/ExtraProperties.h"
#include "richdoc/rvf/ObjectRecordLines.h"
#include "richdoc/rvf/TableStreamReader.h"

namespace richdoc::rvf {

namespace {

bool readTableData(TRVTableItemInfo& table, std::span<const uint8_t> line, RVFReadContext& context) {
  const int32_t readType = context.header().ReadType;
  if (readType != kReadTypeText && readType != kReadTypeBinary) return false;
  bool complete = false;
  const std::vector<uint8_t> bytes = objectLineBytes(line, context.header(), complete);
  if (!complete) return false;
  const CellDocumentReader readCell = [&context](std::span<const uint8_t> rvf, TRVTableCellData& cell) {
    return context.readSubDocument(rvf, cell);
  };
  return readTableStream(bytes, table, readCell);
}

}  // namespace

bool TableRecordReader::readHeaderTail(TCustomRVItemInfo&, RVFHeaderTokens&, RVFReadContext&) const {
  return true;
}

bool TableRecordReader::readLine(TCustomRVItemInfo& item, std::span<const uint8_t> line, int32_t index,
                                 RVFReadContext& context) const {
  auto* table = dynamic_cast<TRVTableItemInfo*>(&item);
  if (table == nullptr) return false;
  const int32_t dataCount = context.header().DataCount;
  prepareBinaryLine(index, context);

  if (index == dataCount - 1) return readTableData(*table, line, context);
  if (index == 0) {
    table->ItemText = text::utf8ToUtf16(context.decodeString(line));
  } else if (index != dataCount - 2) {
    applyExtraPropertyLine(item, line, context);
  }
  // Line DataCount-2 says whether background pictures are stored; the reader has no handler to
  // ask for pictures that are not, so either way nothing more happens.
  return true;
}

const RVFKindReader& tableRecordReader() {
  static const TableRecordReader reader;
  return reader;
}

}  // namespace richdoc::rvf
