// Embedded controls from the manifest's content form: OLE objects and Flash movies.
//
//   {"object": "data.bin", "class": "Package", "userType": "Package", "picture": "look.bmp",
//    "icon": false, "width": 121, "height": 121}
//      an OLE object whose native data is the file's bytes ("\1Ole10Native"), described by a
//      CompObj stream, with the .bmp picture as its cached presentation (drawn as an icon with
//      "icon": true); the size defaults to the picture's, else 121 x 121 pixels
//   {"flash": "movie.swf", "width": 320, "height": 240}   a movie embedded in the document
//   {"flash": "", "url": "http://...", ...}               a movie played from an address
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "richdoc/model/TCustomRVItemInfo.h"

namespace bookbuilder {

// The control item for `node`; a ManifestError names the culprit below `where`.
std::unique_ptr<richdoc::TCustomRVItemInfo> BuildEmbeddedObject(const nlohmann::json& node,
                                                                const std::string& where,
                                                                const std::filesystem::path& baseFolder);

}  // namespace bookbuilder
