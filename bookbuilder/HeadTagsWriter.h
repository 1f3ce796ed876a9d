// The stored form of HeadTable.Tags: tag lines, then "`{GUID}name" bookmark lines, joined with
// CR LF and escaped as a whole.
#pragma once

#include <string>
#include <vector>

#include "notesdata/records/QVBookmark.h"

namespace bookbuilder {

std::u16string FormatHeadTags(const std::vector<std::u16string>& tags,
                              const std::vector<notesdata::TQVBookmark>& bookmarks);

}  // namespace bookbuilder
