// The Markdown format: CommonMark with GFM tables. Each page opens with front matter (title,
// notebook, GUID, dates, tags); headings come from paragraphs whose style is bold and larger
// than the body text (or that carry an outline level); tables with merged cells are written as
// HTML tables inside the Markdown; index.md holds the notebooks and their trees.
#pragma once

#include "export/PageWriter.h"

namespace qvexport {

class MarkdownWriter : public PageWriter {
 public:
  std::string extension() const override { return ".md"; }
  std::string indexPage(const ExportPlan& plan, const std::string& bookTitle) const override;
  std::string itemPage(const PageContext& context) const override;
};

// The heading level (1-6) of each top-level paragraph block of `blocks`, 0 for ordinary ones.
std::vector<int> HeadingLevels(const std::vector<Block>& blocks, const richdoc::TRVStyle& style);

}  // namespace qvexport
