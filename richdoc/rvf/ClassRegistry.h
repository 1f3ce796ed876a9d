// The classes a document may name for its pictures and embedded controls, found by class name
// (without regard to case). "TPNGObject", the name older writers used, selects TPngImage.
#pragma once

#include <optional>
#include <string_view>

namespace richdoc::rvf {

enum class GraphicClass { kBitmap, kIcon, kMetafile, kWICImage, kJPEGImage, kPngImage, kGIFImage };
enum class ControlClass { kOleContainer, kShockwaveFlash };

std::optional<GraphicClass> findGraphicClass(std::string_view className);
std::optional<ControlClass> findControlClass(std::string_view className);

// The registered (canonical) name: "TPngImage" for kPngImage and so on.
std::string_view graphicClassName(GraphicClass graphicClass);
std::string_view controlClassName(ControlClass controlClass);

}  // namespace richdoc::rvf
