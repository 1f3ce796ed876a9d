// The label family: labels and page fields, sequences, notes (with their documents) and note
// references. They share the four "label lines" (text style, min width, alignment, protection).
#include <string_view>

#include "base/text/Utf16.h"
#include "richdoc/model/TCustomRVNoteItemInfo.h"
#include "richdoc/model/TRVLabelItemInfo.h"
#include "richdoc/rvf/ExtraProperties.h"
#include "richdoc/rvf/RVFStrings.h"
#include "richdoc/rvf/SimpleKindReaders.h"

namespace richdoc::rvf {

namespace {

// The fourth label line must be exactly this text to set ProtectTextStyleNo; any other text,
// including another letter case, clears it.
constexpr std::string_view kProtect = "protect";

// The four label lines; `index` is 0 for the text style line. False fails the line.
bool readLabelLine(TRVLabelItemInfo& label, std::span<const uint8_t> line, int32_t index,
                   RVFReadContext& context) {
  switch (index) {
    case 0: {
      RVFHeaderTokens tokens(line);
      // Of the label lines, only the text style can fail the record, when readTextStyleRef
      // resolves nothing.
      auto styleNo = context.readTextStyleRef(tokens);
      if (!styleNo) return false;
      label.FTextStyleNo = *styleNo;
      return true;
    }
    case 1:
      label.FMinWidth = extraPropertyInteger(line);
      return true;
    case 2:
      // An ordinal with no TAlignment value leaves the alignment unchanged.
      if (auto alignment = enumFromOrdinal<TAlignment>(extraPropertyInteger(line)))
        label.FAlignment = *alignment;
      return true;
    default:
      label.ProtectTextStyleNo =
          std::string_view(reinterpret_cast<const char*>(line.data()), line.size()) == kProtect;
      return true;
  }
}

bool readVAlignTail(TCustomRVItemInfo& item, RVFHeaderTokens& tail) {
  auto& rect = static_cast<TRVRectItemInfo&>(item);
  // When the header ends before the alignment, baseline is used. A token that is not an integer,
  // or has no TRVVAlign value, fails the header.
  if (tail.atEnd()) {
    rect.VAlign = TRVVAlign::rvvaBaseline;
    return true;
  }
  auto ordinal = tail.readInteger();
  if (!ordinal) return false;
  auto align = enumFromOrdinal<TRVVAlign>(*ordinal);
  if (!align) return false;
  rect.VAlign = *align;
  return true;
}

std::u16string decodeText(std::span<const uint8_t> line, RVFReadContext& context) {
  // Decoded text is converted to UTF-16 for fields held as u16string.
  return text::utf8ToUtf16(context.decodeString(line));
}

class LabelFamilyReader : public RVFKindReader {
 public:
  bool readHeaderTail(TCustomRVItemInfo& item, RVFHeaderTokens& tail, RVFReadContext&) const override {
    // All four label-family kinds share this vertical-alignment header tail.
    return readVAlignTail(item, tail);
  }
};

// Labels and page fields: text, the label lines, name, extra properties.
class LabelReader : public LabelFamilyReader {
 public:
  bool readLine(TCustomRVItemInfo& item, std::span<const uint8_t> line, int32_t index,
                RVFReadContext& context) const override {
    auto& label = static_cast<TRVLabelItemInfo&>(item);
    // The layout is: 0 label text, 1–4 label lines (shifted so readLabelLine sees 0–3), 5 item
    // text, 6 onward extra properties.
    if (index == 0)
      label.FText = decodeText(line, context);
    else if (index <= 4)
      return readLabelLine(label, line, index - 1, context);
    else if (index == 5)
      item.ItemText = decodeText(line, context);
    else
      applyExtraPropertyLine(item, line, context);
    return true;
  }
};

class SequenceReader : public LabelFamilyReader {
 public:
  bool readLine(TCustomRVItemInfo& item, std::span<const uint8_t> line, int32_t index,
                RVFReadContext& context) const override {
    auto& seq = static_cast<TRVSeqItemInfo&>(item);
    // The layout is: 0 name, 1 number type, 2 reset, 3 start, 4–7 label lines, 8 item text, 9
    // format string, 10 onward extra properties.
    switch (index) {
      case 0:
        seq.SeqName = context.decodeString(line);
        return true;
      case 1:
        if (auto type = enumFromOrdinal<TRVSeqType>(extraPropertyInteger(line))) seq.NumberType = *type;
        return true;
      case 2:
        // Reset is off only for the exact one-byte line "0"; "00" or an empty line sets it.
        seq.Reset = !(line.size() == 1 && line[0] == '0');
        return true;
      case 3:
        seq.StartFrom = extraPropertyInteger(line);
        return true;
      case 4:
      case 5:
      case 6:
      case 7:
        return readLabelLine(seq, line, index - 4, context);
      case 8:
        item.ItemText = decodeText(line, context);
        return true;
      case 9:
        seq.FormatString = context.decodeString(line);
        return true;
      default:
        applyExtraPropertyLine(item, line, context);
        return true;
    }
  }
};

class NoteReader : public LabelFamilyReader {
 public:
  bool readLine(TCustomRVItemInfo& item, std::span<const uint8_t> line, int32_t index,
                RVFReadContext& context) const override {
    auto& note = static_cast<TCustomRVNoteItemInfo&>(item);
    const TRVFHeader& header = context.header();
    // Switching modes on the second-to-last line makes the last line, the note's document, arrive
    // as raw bytes.
    if (index == header.DataCount - 2 && header.ReadType == kReadTypeBinary)
      context.setReadMode(ReadMode::kTextThenBinary);
    // The last line is taken as the document only when the record has at least eight lines. With
    // fewer, it falls through to the fixed lines: 0–3 label, 4 reset, 5 start, 6 text, then extra
    // properties.
    if (index == header.DataCount - 1 && index >= 7) return readDocument(note, line, context);
    if (index < 4) return readLabelLine(note, line, index, context);
    if (index == 4)
      note.Reset = !(line.size() == 1 && line[0] == '0');
    else if (index == 5)
      note.StartFrom = extraPropertyInteger(line);
    else if (index == 6)
      item.ItemText = decodeText(line, context);
    else
      applyExtraPropertyLine(item, line, context);
    return true;
  }

 private:
  static bool readDocument(TCustomRVNoteItemInfo& note, std::span<const uint8_t> line,
                           RVFReadContext& context) {
    const int32_t readType = context.header().ReadType;
    // Binary data goes straight to readSubDocument. Hex text must decode completely, and any other
    // read type skips the document and succeeds.
    if (readType == kReadTypeBinary) return context.readSubDocument(line, *note.FDocument);
    if (readType != kReadTypeText) return true;
    bool complete = false;
    std::vector<uint8_t> bytes = decodeHex(line, &complete);
    if (!complete) return false;
    return context.readSubDocument(bytes, *note.FDocument);
  }
};

class NoteReferenceReader : public LabelFamilyReader {
 public:
  bool readLine(TCustomRVItemInfo& item, std::span<const uint8_t> line, int32_t index,
                RVFReadContext& context) const override {
    auto& label = static_cast<TRVLabelItemInfo&>(item);
    // The layout is: 0–3 label lines, 4 item text, then extra properties; a note reference carries
    // no document.
    if (index < 4) return readLabelLine(label, line, index, context);
    if (index == 4)
      item.ItemText = decodeText(line, context);
    else
      applyExtraPropertyLine(item, line, context);
    return true;
  }
};

}  // namespace

const RVFKindReader& labelKindReader() {
  // Each accessor returns one function-local static, built on first call and shared by every
  // record of its kind; the reader classes have no data members.
  static const LabelReader reader;
  return reader;
}

const RVFKindReader& sequenceKindReader() {
  static const SequenceReader reader;
  return reader;
}

const RVFKindReader& noteKindReader() {
  static const NoteReader reader;
  return reader;
}

const RVFKindReader& noteReferenceKindReader() {
  static const NoteReferenceReader reader;
  return reader;
}

}  // namespace richdoc::rvf
