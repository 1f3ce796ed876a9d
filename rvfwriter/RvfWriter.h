// Writes RVF streams record by record, for tests, fixtures and benchmarks: the version line,
// document records, style sheets, checkpoints, text in its three encodings and the simple item
// kinds; whole documents through writeDocument(). Tags are written quoted (version 1.3).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "richdoc/model/TCustomRVData.h"
#include "richdoc/model/TRVDocParameters.h"
#include "richdoc/model/TRVRootData.h"
#include "richdoc/model/TRVStyle.h"

namespace rvfwriter {

// How text lines are stored.
enum class TextForm {
  kRawUnicode,  // rvioUnicode, ReadType 0: raw UTF-16 lines ended by U+2029
  kHexUnicode,  // rvioUnicode, ReadType 3: hexadecimal UTF-16LE
  kAnsi,        // 8-bit bytes (the caller gives them)
};

struct TextRecord {
  int32_t styleNo = 0;
  int32_t paraNo = 0;
  uint32_t itemOptions = 0;  // rvioUnicode is added or removed by the form
  std::string tag;           // empty: no tag
  std::string hint;          // empty: none
};

class RvfWriter {
 public:
  const std::vector<uint8_t>& bytes() const { return out_; }
  std::vector<uint8_t> take() { return std::move(out_); }

  // Any line as given, followed by CR LF (for damaged or hand-made streams).
  void line(std::string_view text);
  void raw(std::span<const uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }

  void version(int32_t version = 1, int32_t subVersion = 3, bool utf8Strings = true);
  void units(richdoc::TRVStyleUnits units);
  void background(richdoc::TBackgroundStyle style, richdoc::TColor color);
  // Style-sheet records (-9 1, 2, 4), binary (ReadType 2) or hexadecimal.
  void textStyles(const std::vector<richdoc::TFontInfo>& styles, bool binary = true);
  void paraStyles(const std::vector<richdoc::TParaInfo>& styles, bool binary = true);
  void listStyles(const std::vector<richdoc::TRVListInfo>& styles, bool binary = true);
  // Any style-sheet record with the collection bytes given.
  void styleRecord(int32_t extraValue, std::span<const uint8_t> collection, bool binary = true);
  void docProperties(const std::vector<std::string>& properties);
  void pageParameters(const richdoc::TRVDocParameters& parameters);
  void checkpoint(std::string_view name, std::string_view tag = {}, bool raiseEvent = false,
                  bool persistent = false);

  void text(const TextRecord& record, const std::vector<std::u16string>& lines,
            TextForm form = TextForm::kRawUnicode);
  void ansiText(const TextRecord& record, const std::vector<std::string>& lines);

  // One item of a document, with its checkpoint; tables through the table writer, cells and
  // notes recursively.
  void item(const richdoc::TCustomRVItemInfo& item);
  // Every item of `document` (no version or style records).
  void items(const richdoc::TCustomRVData& document);

  // Escaped (CR as 0x01, LF as 0x02) and quoted with doubled quotes.
  static std::string quoted(std::string_view text);
  static std::string escaped(std::string_view text);

 private:
  void breakItem(const richdoc::TCustomRVItemInfo& item);
  void labelItem(const richdoc::TCustomRVItemInfo& item);

  std::vector<uint8_t> out_;
};

// A complete stream: version, units, background, styles, page parameters, document properties
// and the items of `document`, as the notes program writes them.
std::vector<uint8_t> writeDocumentStream(const richdoc::TRVRootData& document,
                                         const richdoc::TRVStyle& style);

// A nested document (table cell, note) without style records.
std::vector<uint8_t> writeSubDocument(const richdoc::TCustomRVData& document);

}  // namespace rvfwriter
