// What a link leads to, as `qvt links`, `qvt check` and the reader's jump handler see it.
//   item        a notebook and item ID pair (qvb://N/I or qvt://PN/NI)
//   guid        an item by its GUID
//   anchor      only an anchor (or nothing at all) in the shown document
//   attachment  an attachment by its ID
//   reader-file another reader program file or notes book file on disk (opened in a new reader)
//   url         an address with a scheme other than file:
//   file        a local path or a file: URL, or a qvt:// link naming some other file
#pragma once

#include <string_view>

#include "notesdata/links/ParseLink.h"

namespace notesdata {

enum class LinkKind { Item, Guid, Anchor, Attachment, ReaderFile, Url, File };

// The name used in JSON ("item", "guid", "anchor", "attachment", "reader-file", "url", "file").
std::string_view LinkKindName(LinkKind kind);

// Follows the reader's order of preference: File, then attachment, item, GUID, anchor. A
// malformed link is classed by the segment that held the fault.
LinkKind ClassifyLink(std::string_view link, const TParsedLink& parsed);

// ".exe" (a reader program file carrying its book) or ".qvt" (a notes book file), any case.
bool IsReaderFileName(std::string_view path);

// The scheme of a URL in lower case ("http", "mailto", "file"), or empty when the text has none.
// A single letter before ":" is a drive letter, not a scheme.
std::string UrlScheme(std::string_view text);

}  // namespace notesdata
