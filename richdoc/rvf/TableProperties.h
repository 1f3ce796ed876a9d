// The stored properties of a table (written under "T.") and of a table cell (under "c.", older
// streams "C."), as targets for the property-stream reader. Both bind the model's fields by
// reference and must not outlive the table or cell they bind.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "richdoc/model/TRVTableItemInfo.h"
#include "richdoc/props/ComponentReader.h"

namespace richdoc::rvf {

inline constexpr std::string_view kSubdocumentError = "Error in reading RVF subdocument";

// Reads a cell's RVF document (written without style records) into the cleared cell; false
// when the document cannot be read.
using CellDocumentReader = std::function<bool(std::span<const uint8_t> rvf, TRVTableCellData& cell)>;

// A table's own properties; a component's property name "T.Color" reaches it as "Color".
class TablePropertyTarget : public props::PropertyTarget {
 public:
  explicit TablePropertyTarget(TRVTableItemInfo& table) : table_(table) {}
  bool readProperty(std::string_view name, props::PropertyReader& reader) override;

 private:
  TRVTableItemInfo& table_;
};

// The "TD" component of one cell: its "c."-properties, c.Data read through `readDocument`.
class CellComponentTarget : public props::ComponentTarget {
 public:
  CellComponentTarget(TRVTableCellData& cell, const CellDocumentReader& readDocument)
      : cell_(cell), readDocument_(readDocument) {}
  bool readProperty(std::string_view name, props::PropertyReader& reader) override;

  // True once c.Data has been met: the cell's items are then the ones its document gave.
  bool documentRead() const { return documentRead_; }

 private:
  TRVTableCellData& cell_;
  const CellDocumentReader& readDocument_;
  bool documentRead_ = false;
};

// A background picture stored as a binary value: the graphic class name (1-byte length, UTF-8)
// and then that class's data. Kept only when it decodes; never fails the table.
std::shared_ptr<TGraphic> readBackgroundPicture(std::span<const uint8_t> bytes);

}  // namespace richdoc::rvf
