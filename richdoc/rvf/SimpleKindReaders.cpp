// Breaks, bullets and hotspots, tabs and list markers.
#include "richdoc/rvf/SimpleKindReaders.h"

#include "base/text/Utf16.h"
#include "richdoc/model/TRVBreakItemInfo.h"
#include "richdoc/model/TRVBulletItemInfo.h"
#include "richdoc/model/TRVMarkerItemInfo.h"
#include "richdoc/model/TRVStyle.h"
#include "richdoc/model/UnitConversion.h"
#include "richdoc/rvf/ExtraProperties.h"

namespace richdoc::rvf {

namespace {

// A break's header tail is either empty, giving the defaults set below, or exactly three integers:
// colour, style ordinal and width. All its data lines are extra properties.
class BreakReader : public RVFKindReader {
 public:
  bool readHeaderTail(TCustomRVItemInfo& item, RVFHeaderTokens& tail,
                      RVFReadContext& context) const override {
    auto& line = static_cast<TRVBreakItemInfo&>(item);
    // An empty tail is not an error. The stored defaults stand in for the missing fields.
    if (tail.atEnd()) {
      // One pixel, expressed in the stream's units so insertion converts it like any length.
      line.Color = kClNone;
      line.Style = TRVBreakStyle::rvbsLine;
      line.LineWidth = convertLength(1, TRVStyleUnits::rvstuPixels, context.streamUnits());
      return true;
    }
    auto color = tail.readInteger();
    auto style = tail.readInteger();
    auto width = tail.readInteger();
    // All three fields are required. A tail holding colour and style but no width fails the whole
    // header, rather than falling back to the defaults.
    if (!color || !style || !width) return false;
    line.Color = static_cast<TColor>(*color);
    // An ordinal that gives no TRVBreakStyle value fails the header instead of being clamped.
    auto breakStyle = enumFromOrdinal<TRVBreakStyle>(*style);
    if (!breakStyle) return false;
    line.Style = *breakStyle;
    // The width is kept in the stream's units as read. This matches the default branch, which also
    // stores a stream-unit length.
    line.LineWidth = *width;
    return true;
  }

  // Every data line, whatever its index, goes to the extra-property parser. This reader never
  // fails on a line.
  bool readLine(TCustomRVItemInfo& item, std::span<const uint8_t> line, int32_t,
                RVFReadContext& context) const override {
    applyExtraPropertyLine(item, line, context);
    return true;
  }
};

// Shared by bullets and hotspots. The dynamic_cast alone decides whether the optional third
// integer, the hot index, is read.
class BulletReader : public RVFKindReader {
 public:
  bool readHeaderTail(TCustomRVItemInfo& item, RVFHeaderTokens& tail, RVFReadContext&) const override {
    auto& bullet = static_cast<TRVBulletItemInfo&>(item);
    auto listTag = tail.readInteger();
    auto index = tail.readInteger();
    if (!listTag || !index) return false;
    bullet.ImageListTag = *listTag;
    bullet.ImageIndex = *index;
    if (auto* hotspot = dynamic_cast<TRVHotspotItemInfo*>(&item)) {
      // The hot index is optional. If the tail ends it is absent, but anything else left in the
      // tail must be an integer. For example "5 2" gives HotImageIndex 2 (the plain index), and "5
      // 2 4" gives 4.
      auto hotIndex = tail.readOptionalInteger();
      if (!tail.atEnd() && !hotIndex) return false;
      hotspot->HotImageIndex = hotIndex.value_or(*index);
    }
    // The reader's view supplies no image lists (OnRVFImageListNeeded has no handler), so there is
    // no image count to check the indexes against; the item is dropped as invalid on insertion.
    bullet.HasImageList = false;
    return true;
  }

  bool readLine(TCustomRVItemInfo& item, std::span<const uint8_t> line, int32_t index,
                RVFReadContext& context) const override {
    if (index == 0) {
      item.ItemText = text::utf8ToUtf16(context.decodeString(line));
    } else {
      applyExtraPropertyLine(item, line, context);
    }
    return true;
  }
};

class TabReader : public RVFKindReader {
 public:
  bool readHeaderTail(TCustomRVItemInfo& item, RVFHeaderTokens& tail,
                      RVFReadContext& context) const override {
    auto& tab = static_cast<TRVTabItemInfo&>(item);
    // No text style given: the tab takes text style 0.
    if (tail.atEnd()) {
      tab.FTextStyleNo = 0;
      return true;
    }
    // The reference is resolved by the context. A reference it cannot read fails the header.
    auto styleNo = context.readTextStyleRef(tail);
    if (!styleNo) return false;
    tab.FTextStyleNo = *styleNo;
    return true;
  }

  bool readLine(TCustomRVItemInfo& item, std::span<const uint8_t> line, int32_t,
                RVFReadContext& context) const override {
    applyExtraPropertyLine(item, line, context);
    return true;
  }
};

// A marker names its list either by a quoted style name or by a list index, then gives three
// integers: level, start value and reset flag.
class MarkerReader : public RVFKindReader {
 public:
  bool readHeaderTail(TCustomRVItemInfo& item, RVFHeaderTokens& tail,
                      RVFReadContext& context) const override {
    auto& marker = static_cast<TRVMarkerItemInfo&>(item);
    // The name is looked up in the list styles already in the context's style sheet, and the first
    // match wins. With lists "A" and "B", the name "B" gives ListNo 1, while an unknown name
    // quietly gives 0 rather than failing.
    if (tail.startsWithQuote()) {
      std::string name = context.decodeString(asBytes(tail.readQuoted()));
      const auto& lists = context.style().ListStyles;
      marker.ListNo = 0;
      for (size_t i = 0; i < lists.size(); ++i) {
        if (lists[i].StyleName == name) {
          marker.ListNo = static_cast<int32_t>(i);
          break;
        }
      }
    } else {
      auto listNo = tail.readInteger();
      if (!listNo) return false;
      marker.ListNo = *listNo;
    }
    auto level = tail.readInteger();
    auto startFrom = tail.readInteger();
    auto reset = tail.readInteger();
    // All three trailing integers are required, whichever way the list was named.
    if (!level || !startFrom || !reset) return false;
    marker.Level = *level;
    marker.StartFrom = *startFrom;
    // Any nonzero value counts as a reset, e.g. 2 reads as true.
    marker.Reset = *reset != 0;
    return true;
  }

  bool readLine(TCustomRVItemInfo& item, std::span<const uint8_t> line, int32_t,
                RVFReadContext& context) const override {
    applyExtraPropertyLine(item, line, context);
    return true;
  }

 private:
  // The span views the string's buffer, so it is valid only while `text` lives. The caller uses it
  // within one full expression.
  static std::span<const uint8_t> asBytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
  }
};

}  // namespace

// Each reader is a stateless function-local static, built once on first use and shared by every
// load. Per-load state travels only in the context.
const RVFKindReader& breakKindReader() {
  static const BreakReader reader;
  return reader;
}

const RVFKindReader& bulletKindReader() {
  static const BulletReader reader;
  return reader;
}

const RVFKindReader& tabKindReader() {
  static const TabReader reader;
  return reader;
}

const RVFKindReader& markerKindReader() {
  static const MarkerReader reader;
  return reader;
}

}  // namespace richdoc::rvf
