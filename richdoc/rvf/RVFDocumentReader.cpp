// The record loop of RVF reading: header lines, data lines handed to their record, skipped
// records, and what happens after the last line.
#include "richdoc/rvf/RVFDocumentReader.h"

#include <new>

#include "richdoc/model/TRVMarkerItemInfo.h"
#include "richdoc/rvf/RVFReader.h"
#include "richdoc/rvf/RVFStrings.h"

namespace richdoc::rvf {

namespace {
// Lines that consume no byte (the position rests on a zero byte or unit) in a row. Such a run can
// only end in a failed load; the limit keeps a huge line count from turning into that many empty
// items first.
constexpr int kMaxStalledLines = 1024;
}  // namespace

RVFDocumentReader::RVFDocumentReader(TRVFGlobalReadData& global, TCustomRVData& document, bool isLoad)
    : global_(global), document_(document), isLoad_(isLoad) {}

bool RVFDocumentReader::read(std::span<const uint8_t> buffer) {
  header_ = TRVFHeader{};
  lines_ = RVFLineReader(buffer);
  insertIndex_ = firstInserted_ = 0;
  bool ok = false;
  try {
    ok = readLoop();
  } catch (const std::exception&) {
    // Allocation failures and the like on hostile input end the load like any damage.
    ok = false;
  }
  try {
    finishLoad(ok);
  } catch (const std::exception&) {
    ok = false;
  }
  return ok;
}

bool RVFDocumentReader::readLoop() {
  while (lines_.hasMore()) {
    std::span<const uint8_t> line;
    if (!lines_.readLine(line)) return false;
    if (!processLine(line)) return false;
    if (!lines_.consumeLineEnd()) return false;
    stalledLines_ = lines_.lastLineStalled() ? stalledLines_ + 1 : 0;
    if (stalledLines_ > kMaxStalledLines) return false;
  }
  return state_ == RecordState::kHeader;
}

bool RVFDocumentReader::processLine(std::span<const uint8_t> line) {
  switch (state_) {
    case RecordState::kHeader: {
      if (!parseHeader(line)) return false;
      if (header_.StyleNo == kind::kVersion) return true;
      const bool isRecord = header_.StyleNo == kind::kDocRecord || header_.StyleNo == kind::kBackground ||
                            header_.StyleNo == kind::kCheckpoint;
      header_.DataRead = 0;
      if (header_.DataCount <= 0) {
        if (object_) insertItem(std::move(object_));
        clearItem();
        return true;
      }
      if (isRecord || item_) {
        state_ = RecordState::kData;
        if (item_ && item_->ItemOptions.has(TRVItemOption::rvioUnicode) &&
            header_.ReadType != kReadTypeUnicodeHex)
          lines_.setMode(ReadMode::kTextThenUnicode);
      } else {
        // Unknown kinds are skipped with their lines.
        state_ = RecordState::kSkip;
        if (header_.DataCount == 1 && header_.ReadType == kReadTypeBinary)
          lines_.setMode(ReadMode::kTextThenBinary);
      }
      return true;
    }
    case RecordState::kData:
      return processDataLine(line);
    case RecordState::kSkip:
      ++header_.DataRead;
      if (header_.DataCount - header_.DataRead == 1 && header_.ReadType == kReadTypeBinary)
        lines_.setMode(ReadMode::kTextThenBinary);
      if (header_.DataRead >= header_.DataCount) state_ = RecordState::kHeader;
      return true;
  }
  return false;
}

bool RVFDocumentReader::processDataLine(std::span<const uint8_t> line) {
  const int32_t index = header_.DataRead;
  bool ok = true;
  switch (header_.StyleNo) {
    case kind::kDocRecord:
      ok = readDocumentRecordLine(line, index);
      break;
    case kind::kBackground:
      ok = readBackgroundLine(line, index);
      break;
    case kind::kCheckpoint:
      readCheckpointLine(line);
      break;
    default:
      if (item_->isText()) {
        ok = insertTextLine(line);
      } else {
        ok = kindReader_->readLine(*item_, line, index, *this);
        if (ok && index + 1 == header_.DataCount) insertItem(std::move(object_));
      }
  }
  if (!ok) return false;
  ++header_.DataRead;
  if (header_.DataRead == header_.DataCount) {
    state_ = RecordState::kHeader;
    clearItem();
    if (lines_.mode() == ReadMode::kUnicode) lines_.setMode(ReadMode::kLastUnicode);
  }
  return true;
}

void RVFDocumentReader::clearItem() {
  item_ = nullptr;
  object_.reset();
}

void RVFDocumentReader::finishLoad(bool ok) {
  // A list marker needs text after it in its paragraph to be drawn; the empty text adds nothing
  // to a streamed text, nor does the paragraph fix-up.
  if (!textSink_ && insertIndex_ > firstInserted_ &&
      document_.GetItem(insertIndex_ - 1).StyleNo == kind::kListMarker) {
    bool lastItem = insertIndex_ == document_.ItemCount();
    if (lastItem || document_.GetItem(insertIndex_).startsParagraph()) appendEmptyItemAfterMarker();
  }
  if (!textSink_) fixParagraphs();
  // The cast only for the root's load: every table cell ends here too.
  if (isLoad_ && ok && pendingCheckpoint_) {
    if (auto* root = dynamic_cast<TRVRootData*>(&document_); root && !root->EndCheckpoint)
      root->EndCheckpoint = std::move(pendingCheckpoint_);
  }
  pendingCheckpoint_.reset();
}

std::string RVFDocumentReader::decodeString(std::span<const uint8_t> bytes) const {
  return decodeRVFString(bytes, header_.UTF8Strings, global_.settings.SystemAnsiCodePage);
}

std::optional<int32_t> RVFDocumentReader::readTextStyleRef(RVFHeaderTokens& tokens) {
  if (!tokens.startsWithQuote()) return tokens.readInteger();
  std::string quoted = tokens.readQuoted();
  std::string name = decodeString({reinterpret_cast<const uint8_t*>(quoted.data()), quoted.size()});
  header_.AssociatedTextStyleNameUsed = true;
  const auto& styles = global_.style.TextStyles;
  for (size_t i = 0; i < styles.size(); ++i) {
    if (styles[i].StyleName == name) return static_cast<int32_t>(i);
  }
  return 0;
}

bool RVFDocumentReader::readSubDocument(std::span<const uint8_t> rvf, TCustomRVData& target) {
  if (global_.depth >= kMaxDocumentNesting) return false;
  ++global_.depth;
  RVFDocumentReader nested(global_, target, false);
  bool ok = nested.read(rvf);
  --global_.depth;
  return ok;
}

namespace {

RVFLoadResult load(TRVRootData& document, std::span<const uint8_t> stream, const RVFReadSettings& settings,
                   std::u16string* text) {
  RVFLoadResult result;
  try {
    document.Clear();
    document.DocProperties.clear();
    TRVFGlobalReadData global(document, *document.style(), settings);
    if (!stream.empty()) {
      RVFDocumentReader reader(global, document, true);
      if (text) reader.streamTextTo(*text);
      result.ok = reader.read(stream);
    } else {
      result.ok = true;
    }
    result.warnings = global.warnings;
  } catch (const std::exception&) {
    result.ok = false;
  }
  return result;
}

}  // namespace

RVFLoadResult LoadRVFFromStream(TRVRootData& document, std::span<const uint8_t> stream,
                                const RVFReadSettings& settings) {
  return load(document, stream, settings, nullptr);
}

RVFLoadResult StreamRVFText(TRVRootData& document, std::span<const uint8_t> stream,
                            const RVFReadSettings& settings, std::u16string& text) {
  return load(document, stream, settings, &text);
}

}  // namespace richdoc::rvf
