// The registered graphic and control classes.
#include "richdoc/rvf/ClassRegistry.h"

#include <array>

#include "richdoc/props/PropertyName.h"

namespace richdoc::rvf {

namespace {

// An entry's index is its GraphicClass ordinal, so the order must stay that of the enum; lookup
// and naming both rely on it.
constexpr std::array<std::string_view, 7> kGraphicNames = {
    "TBitmap", "TIcon", "TMetafile", "TWICImage", "TJPEGImage", "TPngImage", "TGIFImage"};
constexpr std::array<std::string_view, 2> kControlNames = {"TOleContainer", "TMyShockwaveFlash"};
// This name is checked before the table, so it maps to kPngImage, and graphicClassName then
// answers "TPngImage".
constexpr std::string_view kLegacyPngName = "TPNGObject";

}  // namespace

std::optional<GraphicClass> findGraphicClass(std::string_view className) {
  if (props::sameName(className, kLegacyPngName)) return GraphicClass::kPngImage;
  for (size_t i = 0; i < kGraphicNames.size(); ++i) {
    if (props::sameName(className, kGraphicNames[i])) return static_cast<GraphicClass>(i);
  }
  return std::nullopt;
}

// A case-insensitive linear scan; any name not in the table gives nullopt.
std::optional<ControlClass> findControlClass(std::string_view className) {
  for (size_t i = 0; i < kControlNames.size(); ++i) {
    if (props::sameName(className, kControlNames[i])) return static_cast<ControlClass>(i);
  }
  return std::nullopt;
}

// The argument must be a declared enumerator, since the value indexes the array directly.
std::string_view graphicClassName(GraphicClass graphicClass) {
  return kGraphicNames[static_cast<size_t>(graphicClass)];
}

std::string_view controlClassName(ControlClass controlClass) {
  return kControlNames[static_cast<size_t>(controlClass)];
}

}  // namespace richdoc::rvf
