// Picture records: class lookup, extra properties, graphic data validated by its class.
#include "richdoc/rvf/PictureRecordReader.h"

#include "base/text/Utf16.h"
#include "richdoc/model/TRVGraphicItemInfo.h"
#include "richdoc/model/TRVStyle.h"
#include "richdoc/rvf/ClassRegistry.h"
#include "richdoc/rvf/ExtraProperties.h"
#include "richdoc/rvf/ObjectRecordLines.h"
#include "richdoc/rvf/PictureDecoder.h"

namespace richdoc::rvf {

namespace {

bool readGraphicData(TRVGraphicItemInfo& picture, std::span<const uint8_t> line, RVFReadContext& context) {
  if (!picture.Image) return true;  // unknown class, already reported
  // Decoding is most of a picture's load time and gives nothing to the text.
  if (context.settings().TextOnly) return true;
  bool complete = false;
  std::vector<uint8_t> bytes = objectLineBytes(line, context.header(), complete);
  const auto graphicClass = findGraphicClass(picture.Image->ClassName);
  if (graphicClass && decodePicture(*graphicClass, bytes, *picture.Image)) {
    // Bytes that decode from a partly invalid hexadecimal line fail the load instead of falling
    // back to the invalid picture.
    if (!complete) return false;
    picture.Image->Data = std::move(bytes);
    return true;
  }
  // Any class that cannot decode the data gets a copy of the style sheet's InvalidPicture, flagged
  // Invalid, plus a warning; the load still goes on.
  auto invalid = std::make_shared<TGraphic>(context.style().InvalidPicture);
  invalid->Invalid = true;
  picture.Image = std::move(invalid);
  context.addWarning(TRVFWarning::rvfwInvalidPicture);
  return true;
}

}  // namespace

bool PictureRecordReader::readHeaderTail(TCustomRVItemInfo& item, RVFHeaderTokens& tail,
                                         RVFReadContext&) const {
  return readVAlignTail(item, tail);
}

bool PictureRecordReader::readLine(TCustomRVItemInfo& item, std::span<const uint8_t> line, int32_t index,
                                   RVFReadContext& context) const {
  auto* picture = dynamic_cast<TRVGraphicItemInfo*>(&item);
  if (picture == nullptr) return false;
  const TRVFHeader& header = context.header();
  const bool hasData = header.ReadType != kReadTypeNoData;
  // This runs before the index dispatch on every line, so the binary switch also happens when the
  // second-to-last line is an extra-property line.
  prepareBinaryLine(index, context);

  if (index == 0) {
    picture->ItemText = text::utf8ToUtf16(context.decodeString(line));
  } else if (hasData && index == 1) {
    const std::string className = context.decodeString(line);
    if (const auto graphicClass = findGraphicClass(className)) {
      picture->Image = std::make_shared<TGraphic>();
      // The stored name is the registry's canonical name, not the decoded text. Every class except
      // bitmaps is marked transparent.
      picture->Image->ClassName = std::string(graphicClassName(*graphicClass));
      picture->Image->Transparent = *graphicClass != GraphicClass::kBitmap;
    } else {
      context.addWarning(TRVFWarning::rvfwUnknownPicFmt);
      if (!context.settings().Options.has(TRVFOption::rvfoIgnoreUnknownPicFmt)) return false;
    }
  } else if (hasData && index == header.DataCount - 1) {
    return readGraphicData(*picture, line, context);
  } else {
    // With ReadType 1, every line after the name lands here as an extra property.
    applyExtraPropertyLine(item, line, context);
  }
  return true;
}

const RVFKindReader& pictureRecordReader() {
  // A function-local static, so the one reader is built on the first call and shared by every
  // record.
  static const PictureRecordReader reader;
  return reader;
}

}  // namespace richdoc::rvf
