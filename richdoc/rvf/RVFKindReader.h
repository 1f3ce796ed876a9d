// The contract between the RVF document reader and the readers of individual item kinds
// (breaks, tabs, markers, labels, notes here; pictures, tables and controls in their own files).
//
// The document reader parses the common header fields, creates the item (ItemFactory), then
// hands the rest of the header line to readHeaderTail() and each data line to readLine(). It
// inserts the item after its last data line. Kind readers never throw: they return false to
// reject the header or fail the load, and they report warnings through the context.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "richdoc/model/StyleEnums.h"
#include "richdoc/model/TCustomRVItemInfo.h"
#include "richdoc/rvf/RVFHeaderTokens.h"
#include "richdoc/rvf/RVFLineReader.h"
#include "richdoc/rvf/RVFOptions.h"

namespace richdoc {
class TCustomRVData;
class TRVStyle;
}  // namespace richdoc

namespace richdoc::rvf {

// How a record's data lines are encoded (the header's ReadType field).
constexpr int32_t kReadTypeText = 0;        // text, or hexadecimal for binary data
constexpr int32_t kReadTypeNoData = 1;      // data omitted (asked for by name)
constexpr int32_t kReadTypeBinary = 2;      // binary chunks
constexpr int32_t kReadTypeUnicodeHex = 3;  // UTF-16 text in hexadecimal

// The header of the record being read.
struct TRVFHeader {
  int32_t StyleNo = 0;
  int32_t ParaNo = 0;
  int32_t ReadType = 0;
  int32_t ExtraValue = 0;
  int32_t DataCount = 0;
  int32_t DataRead = 0;
  TRVItemOptions ItemOptions;
  std::string Hint;  // text records: the quoted hint after the tag, UTF-8
  bool StyleGivenByName = false;
  bool ParaGivenByName = false;
  bool AssociatedTextStyleNameUsed = false;  // a kind's own text style came as a quoted name
  bool RaiseEvent = false;
  bool PersistentCheckpoint = false;
  std::string CheckPointTag;
  // Stream-wide: what the -8 record declared.
  int32_t Version = 1;
  int32_t SubVersion = 0;
  bool UTF8Strings = false;

  // Back to a fresh header but for the stream-wide fields; the strings keep their buffers, so a
  // record costs no allocation here.
  void startRecord() {
    StyleNo = ParaNo = ReadType = ExtraValue = DataCount = DataRead = 0;
    ItemOptions = {};
    Hint.clear();
    StyleGivenByName = ParaGivenByName = AssociatedTextStyleNameUsed = false;
    RaiseEvent = PersistentCheckpoint = false;
    CheckPointTag.clear();
  }
};

// What a kind reader may use while reading its record.
class RVFReadContext {
 public:
  virtual ~RVFReadContext() = default;

  virtual const TRVFHeader& header() const = 0;
  virtual const RVFReadSettings& settings() const = 0;
  virtual TRVStyle& style() = 0;
  virtual void addWarning(TRVFWarning warning) = 0;
  // The mode the reader uses from the end of the current line on (e.g. kTextThenBinary on the
  // line before a binary chunk).
  virtual void setReadMode(ReadMode mode) = 0;
  // An escaped string field of the stream as UTF-8.
  virtual std::string decodeString(std::span<const uint8_t> bytes) const = 0;
  // A text style given in a header tail or data line: a number, or a quoted name looked up among
  // the text styles (no match: 0). Sets header().AssociatedTextStyleNameUsed for names.
  virtual std::optional<int32_t> readTextStyleRef(RVFHeaderTokens& tokens) = 0;
  // Reads `rvf` as a nested document (table cell, note) into `target` at index 0, sharing the
  // root's style sheet, units and warnings. False when it does not read completely or nests too
  // deeply; what was read stays in `target`.
  virtual bool readSubDocument(std::span<const uint8_t> rvf, TCustomRVData& target) = 0;
  // Units of the lengths in the stream (set by -9 9 records; pixels until then).
  virtual TRVStyleUnits streamUnits() const = 0;
};

class RVFKindReader {
 public:
  virtual ~RVFKindReader() = default;

  // The fields after the tag. False rejects the header (and fails the load).
  virtual bool readHeaderTail(TCustomRVItemInfo& item, RVFHeaderTokens& tail,
                              RVFReadContext& context) const = 0;

  // Data line `index` (from 0 to header().DataCount - 1). False fails the load.
  virtual bool readLine(TCustomRVItemInfo& item, std::span<const uint8_t> line, int32_t index,
                        RVFReadContext& context) const = 0;
};

// The reader of `kindCode`'s records, or nullptr when the kind has none (unknown kinds, and
// kinds whose readers are not built in: their records are skipped and the item is dropped as
// invalid).
const RVFKindReader* kindReaderFor(int32_t kindCode);

}  // namespace richdoc::rvf
