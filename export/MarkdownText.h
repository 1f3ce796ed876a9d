// Markdown (CommonMark + GFM) for runs of a document: escaping, emphasis from text styles
// (bold, italic, strike-out, code-like fonts; other styles are dropped), links, pictures and
// anchors (as empty HTML anchors, which CommonMark passes through).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "export/DocumentBlocks.h"
#include "export/PageWriter.h"

namespace qvexport {

// Text escaped so that it reads literally anywhere inside a line.
std::string MarkdownEscape(std::string_view text);

struct InlineOptions {
  bool suppressBold = false;  // headings: bold is implied
  bool inTableCell = false;   // GFM cells: "|" escaped, line breaks as <br>
};

// The runs as one Markdown line sequence; line breaks become hard breaks ("\" + newline)
// followed by `continuationIndent`.
std::string MarkdownInline(const std::vector<Run>& runs, const PageContext& context,
                           const InlineOptions& options, const std::string& continuationIndent = {});

// A double-quoted YAML scalar.
std::string YamlString(std::string_view text);

}  // namespace qvexport
