// The HTML of a document's blocks: paragraphs with one class per text and paragraph style
// (or, for HTML inside Markdown, plain <b>, <i>, <s> and <code>), real lists, tables with their
// spans, borders and colours, <hr> for lines, anchors as ids and links rewritten.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "export/DocumentBlocks.h"
#include "export/PageWriter.h"

namespace qvexport {

class HtmlBody {
 public:
  enum class Styling { kClasses, kPlainTags };
  HtmlBody(const PageContext& context, Styling styling) : context_(context), styling_(styling) {}

  std::string render(const std::vector<Block>& blocks);
  // A table on its own (Markdown uses it for tables with spans).
  std::string renderTable(const richdoc::TRVTableItemInfo& table);

  // The styles the rendered HTML refers to, for the page's style sheet.
  const std::set<int32_t>& usedTextStyles() const { return usedText_; }
  const std::set<int32_t>& usedParaStyles() const { return usedPara_; }

 private:
  void renderBlocks(const std::vector<Block>& blocks, std::string& out, int depth);
  void paragraph(const Block& block, const char* tag, std::string& out);
  void runs(const std::vector<Run>& runs, std::string& out);
  void runContent(const Run& run, std::string& out);
  void anchors(const std::vector<std::string>& names, std::string& out);
  void table(const richdoc::TRVTableItemInfo& table, std::string& out, int depth);
  std::string paraClass(int32_t paraNo);

  const PageContext& context_;
  Styling styling_;
  std::set<int32_t> usedText_;
  std::set<int32_t> usedPara_;
  std::set<std::string> ids_;  // ids given on this page, each only once
};

// The CSS rules for the given text styles (".tN") and paragraph styles (".pN") of `style`.
std::string StyleSheetCss(const richdoc::TRVStyle& style, const std::set<int32_t>& textStyles,
                          const std::set<int32_t>& paraStyles);

// Whether a font is a typewriter (code-like) font.
bool IsCodeFont(std::string_view fontName);

}  // namespace qvexport
