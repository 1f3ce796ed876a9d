// Item documents from the manifest's content form: paragraphs of styled runs, headings, links,
// anchors, tabs, lists, lines, tables and pictures, written as an RVF stream.
//
//   "content": [BLOCK, ...]
//   BLOCK: "plain paragraph" | {"p": [RUN...], "align": "left|center|right|justify"}
//        | {"heading": "text" or [RUN...], "level": 1..3}
//        | {"list": ["item" or [RUN...], ...], "numbered": false}
//        | {"line": true} (horizontal line) | {"anchor": "name"} (before the next item)
//        | {"picture": "file.png"} (shown at its natural size)
//        | {"table": [[CELL, ...], ...], "merge": [{"row", "col", "rows", "cols"}]}
//        | {"object": "data.bin", ...} | {"flash": "movie.swf", ...} (see EmbeddedObjects.h)
//   RUN:   "text" | {"text", "bold", "italic", "underline", "strikeOut", "color", "size" (points),
//                    "font", "link" (the target: "#anchor", "qvb://N/I", "qvt://...", a web
//                    address or a file)}
//        | {"tab": true} | {"lineBreak": true} | {"anchor": "name"} | {"picture": "file"}
//   CELL:  "text" | [RUN...] | {"content": [BLOCK...]}
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace bookbuilder {

// The RVF stream of `content`; a ManifestError names the culprit below `where` (a JSON pointer).
// Picture files are taken relative to `baseFolder`.
std::vector<uint8_t> BuildDocumentContent(const nlohmann::json& content, const std::string& where,
                                          const std::filesystem::path& baseFolder);

}  // namespace bookbuilder
