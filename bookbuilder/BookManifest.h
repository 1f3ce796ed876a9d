// The book builder's input: a JSON manifest describing a notes book, read into a NotesBook.
// Relative file names in it are taken from the manifest's folder.
//
//   {
//     "version": 4,                    structure version (0..4; default 4)
//     "activeNotebook": 3,             ID of the notebook opened first (default -1)
//     "description": "...",            HeadTable.FileProp
//     "disableCopy": false, "disablePrint": false, "bits": 0,   HeadTable.Bits (flags OR'ed in)
//     "tags": ["..."], "bookmarks": [{"item": "{GUID}", "name": "..."}],
//     "itemPassword": "..." or "itemPasswordFile": "path" (its first line), "passwordHint": "...",
//     "images": ["pictures/a.bmp"],    ImageTable rows (picture indexes 21, 22, ...)
//     "notebooks": [NOTEBOOK], "templates": NOTEBOOK, "recycleBin": NOTEBOOK
//   }
//   NOTEBOOK: {"id", "caption", "image", "treeVisible", "treeWidth", "selectedItem",
//              "treeColor", "editorColor", "color", "hidden", "guid", "created", "items": [ITEM]}
//             ids default to the position + 1, NoteOrder is the position.
//   ITEM:     {"id", "caption", "image", "selectedImage", "textColor", "backColor",
//              "fontStyle" or "bold"/"italic"/"underline"/"strikeOut", "document": DOC,
//              "tags": [...], "readOnly", "encrypt", "guid", "created", "modified",
//              "attachments": [ATTACHMENT], "children": [ITEM]}
//             ids default to a running number, ItemOrder is the position in tree order, and
//             the GUID defaults to one derived from the notebook and item IDs.
//   DOC:      {"content": [BLOCK, ...]} (see DocumentContent.h) | {"text": ["paragraph", ...]} | {"rvfFile":
//   "doc.rvf"} | {"rvf": "raw stream text"} ATTACHMENT: {"name", "file" (path) or "content" (inline text) or
//   "link" (target path),
//              "comment", "path" (where the file was taken from), "created", "modified"}
//   COLOR:    a number 0x00BBGGRR, "#RRGGBB" or "none";  DATE: "YYYY-MM-DD[THH:MM[:SS]]"
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "bookbuilder/NotesBook.h"

namespace bookbuilder {

// A manifest that cannot be read; the message starts with the JSON pointer of the culprit.
class ManifestError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

NotesBook ReadManifest(const std::string& jsonText, const std::filesystem::path& baseFolder);
NotesBook ReadManifestFile(const std::filesystem::path& manifest);

// Days since 1899-12-30 with the time of day as the fraction, from "YYYY-MM-DD[THH:MM[:SS]]".
double ParseManifestDate(const std::string& text);

}  // namespace bookbuilder
