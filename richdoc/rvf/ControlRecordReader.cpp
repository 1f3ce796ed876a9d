// Control records: class lookup, extra properties, the component stream read into the control.
#include "richdoc/rvf/ControlRecordReader.h"

#include "base/text/Utf16.h"
#include "richdoc/model/TRVControlItemInfo.h"
#include "richdoc/rvf/ClassRegistry.h"
#include "richdoc/rvf/ControlStreamReader.h"
#include "richdoc/rvf/ExtraProperties.h"
#include "richdoc/rvf/ObjectRecordLines.h"

namespace richdoc::rvf {

namespace {

bool readControlData(TRVControlItemInfo& item, std::span<const uint8_t> line, RVFReadContext& context) {
  const bool binary = context.header().ReadType == kReadTypeBinary;
  bool complete = false;
  const std::vector<uint8_t> bytes = objectLineBytes(line, context.header(), complete);
  if (!complete) {
    item.Control.reset();
    return false;
  }
  // An item whose class was not registered still reads the stream: the stream names its class,
  // and an unregistered one fails like any other unreadable stream.
  int skipped = 0;
  if (!readControlStream(bytes, item.Control, nullptr, &skipped)) {
    item.Control.reset();
    if (!binary) return false;
  }
  // Our controls model only part of the platform controls' properties; the rest are passed over.
  if (skipped > 0) context.addWarning(TRVFWarning::rvfwUnknownCtrlProperties);
  if (!item.Control) {
    context.addWarning(TRVFWarning::rvfwUnknownCtrls);
    return context.settings().Options.has(TRVFOption::rvfoIgnoreUnknownCtrls);
  }
  if (!item.FVisible) item.Control->Visible = false;  // "visible=0" hides it whatever the stream says
  return true;
}

}  // namespace

bool ControlRecordReader::readHeaderTail(TCustomRVItemInfo& item, RVFHeaderTokens& tail,
                                         RVFReadContext&) const {
  return readVAlignTail(item, tail);
}

bool ControlRecordReader::readLine(TCustomRVItemInfo& item, std::span<const uint8_t> line, int32_t index,
                                   RVFReadContext& context) const {
  auto* control = dynamic_cast<TRVControlItemInfo*>(&item);
  if (control == nullptr) return false;
  const TRVFHeader& header = context.header();
  const bool hasData = header.ReadType != kReadTypeNoData;
  prepareBinaryLine(index, context);

  if (index == 0) {
    control->ItemText = text::utf8ToUtf16(context.decodeString(line));
  } else if (hasData && index == 1) {
    if (const auto controlClass = findControlClass(context.decodeString(line))) {
      control->Control = createControl(*controlClass);
    }
  } else if (hasData && index == header.DataCount - 1) {
    return readControlData(*control, line, context);
  } else {
    applyExtraPropertyLine(item, line, context);
  }
  return true;
}

const RVFKindReader& controlRecordReader() {
  static const ControlRecordReader reader;
  return reader;
}

}  // namespace richdoc::rvf
