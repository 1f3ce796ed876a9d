// Reads one RVF stream into one document: the root document on a load, or a cell or note
// document as an insertion at index 0. It keeps the read state (current header, record state,
// read mode, insertion index, pending checkpoint) and implements the context kind readers use.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "richdoc/model/TCustomRVData.h"
#include "richdoc/rvf/RVFKindReader.h"
#include "richdoc/rvf/RVFLineReader.h"
#include "richdoc/rvf/RVFReader.h"
#include "richdoc/rvf/TRVFGlobalReadData.h"

namespace richdoc::rvf {

class RVFDocumentReader : public RVFReadContext {
 public:
  // `isLoad` is true for the root document's load (document records take effect), false for an
  // insertion into a cell or note.
  RVFDocumentReader(TRVFGlobalReadData& global, TCustomRVData& document, bool isLoad);

  // Reads `buffer` at the insertion index 0; true when every record was read completely.
  bool read(std::span<const uint8_t> buffer);

  // Root loads only, before read(): the items are not kept in the document; each one, once it
  // would have been inserted, appends its linear units (documentPlainText's) to `text` instead.
  // Text lines then reuse one item and its buffer, so a line costs no allocation.
  void streamTextTo(std::u16string& text) { textSink_ = &text; }

  // RVFReadContext
  const TRVFHeader& header() const override { return header_; }
  const RVFReadSettings& settings() const override { return global_.settings; }
  TRVStyle& style() override { return global_.style; }
  void addWarning(TRVFWarning warning) override { global_.warnings.add(warning); }
  void setReadMode(ReadMode mode) override { lines_.setMode(mode); }
  std::string decodeString(std::span<const uint8_t> bytes) const override;
  std::optional<int32_t> readTextStyleRef(RVFHeaderTokens& tokens) override;
  bool readSubDocument(std::span<const uint8_t> rvf, TCustomRVData& target) override;
  TRVStyleUnits streamUnits() const override { return global_.Units; }

 private:
  enum class RecordState { kHeader, kData, kSkip };

  bool readLoop();
  bool processLine(std::span<const uint8_t> line);
  bool processDataLine(std::span<const uint8_t> line);
  void finishLoad(bool ok);
  void clearItem();

  // Header parsing (RVFHeaderParser.cpp).
  bool parseHeader(std::span<const uint8_t> line);
  bool checkTextStyle(int32_t& styleNo, bool givenByName);
  bool checkParaStyle(int32_t& paraNo, bool givenByName);
  bool readRecordTail(RVFHeaderTokens& tokens);

  // Document records (DocumentRecords.cpp).
  bool readDocumentRecordLine(std::span<const uint8_t> line, int32_t index);
  bool readStyleSheetLine(std::span<const uint8_t> line, int32_t index);
  void readPageParameterLine(std::span<const uint8_t> line);
  bool readBackgroundLine(std::span<const uint8_t> line, int32_t index);
  void readCheckpointLine(std::span<const uint8_t> line);

  // Items (ItemInsertion.cpp).
  bool insertTextLine(std::span<const uint8_t> line);
  void fitTextToStyle(TCustomRVItemInfo& item, std::u16string text, bool unicode,
                      std::span<const uint8_t> bytes);
  void insertItem(OwnedItem<> item);
  void prepareInsertion(TCustomRVItemInfo& item);
  void streamItem(TCustomRVItemInfo& item);
  bool hasPrevious() const { return textSink_ ? streamed_.any : insertIndex_ > 0; }
  void placeInParagraph(TCustomRVItemInfo& item) const;
  bool checkAssociatedTextStyle(TCustomRVItemInfo& item);
  void checkListNo(TCustomRVItemInfo& item);
  void appendEmptyItemAfterMarker();
  void fixParagraphs();

  TRVFGlobalReadData& global_;
  TCustomRVData& document_;
  bool isLoad_;
  RVFLineReader lines_{{}};
  TRVFHeader header_;
  RecordState state_ = RecordState::kHeader;
  // The current record's item: `object_` for the other kinds, or `textTemplate_` whose fields
  // every line of a text record copies (kept here so a record costs no throwaway item).
  TCustomRVItemInfo* item_ = nullptr;
  OwnedItem<> object_;  // owned until inserted
  TRVTextItemInfo textTemplate_;
  std::string templateTag_;  // the text record's tag (its hint stays in header_)
  const RVFKindReader* kindReader_ = nullptr;
  size_t insertIndex_ = 0;
  size_t firstInserted_ = 0;
  std::unique_ptr<TRVCPInfo> pendingCheckpoint_;
  int stalledLines_ = 0;
  // Streaming the text: what placing the next item needs of the last streamed one, and the
  // reused text line.
  struct StreamedItem {
    bool any = false;
    bool fullWidth = false;
    int32_t paraNo = 0;
  };
  std::u16string* textSink_ = nullptr;
  StreamedItem streamed_;
  TRVTextItemInfo streamLine_{0};
};

// LoadRVFFromStream that keeps no items: their plain text is appended to `text` as they are read
// (see streamTextTo); `document` is left without items.
RVFLoadResult StreamRVFText(TRVRootData& document, std::span<const uint8_t> stream,
                            const RVFReadSettings& settings, std::u16string& text);

}  // namespace richdoc::rvf
