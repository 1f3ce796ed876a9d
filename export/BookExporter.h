// BookExporter: a whole book (or one notebook) into an export folder, item by item: the plan
// first (names and links), then the index and shared files, then for each item its pictures,
// attachments and page. One document is held at a time, so memory does not grow with the book.
//
// Failures of single items (a damaged document, an attachment that does not unpack, a picture
// that cannot be converted, a file that cannot be written) are collected as problems and the
// export goes on; the export folder then keeps its incomplete marker.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dbengine/sql/TABSQuery.h"
#include "export/ExportOutput.h"
#include "export/PageWriter.h"
#include "notesdata/dm/Tdm.h"

namespace qvexport {

struct ExportSettings {
  int32_t notebook = -1;  // -1: every notebook
  std::string title;      // the book's name for the index page
  // The checked item password (UTF-8) for encrypted items; none: they get a locked page.
  std::optional<std::string_view> itemPassword;
  // Called before each item with (items done, items in all, caption).
  std::function<void(size_t, size_t, const std::string&)> progress;
};

struct ExportSummary {
  size_t notebooks = 0;
  size_t items = 0;
  size_t pictures = 0;
  size_t attachments = 0;  // packed attachments written
  size_t linkAttachments = 0;
  size_t locked = 0;
  size_t brokenLinks = 0;
  std::vector<std::string> problems;

  bool complete() const { return problems.empty(); }
};

class BookExporter {
 public:
  BookExporter(notesdata::Tdm& dm, const PageWriter& writer, ExportOutput& output)
      : dm_(dm), writer_(writer), output_(output) {}

  // Runs the export. Engine errors while reading the plan propagate (nothing but the marker
  // is written then); later failures become problems. Ends with the marker removed or listing
  // the problems.
  ExportSummary run(const ExportSettings& settings);

 private:
  void exportItem(const ExportPlan& plan, const LinkResolver& links, const PlannedNotebook& notebook,
                  const PlannedItem& item, const ExportSettings& settings, ExportSummary& summary,
                  dbengine::TABSQuery* row);
  // The document of the current row of `row` (columns ID, RVFData), deciphered when a
  // password is given.
  std::vector<uint8_t> readDocumentStream(const dbengine::TABSQuery& row,
                                          std::optional<std::string_view> password);
  void writeAttachments(const PlannedNotebook& notebook, const PlannedItem& item,
                        const ExportSettings& settings, ExportSummary& summary, bool& folderMade);

  notesdata::Tdm& dm_;
  const PageWriter& writer_;
  ExportOutput& output_;
};

}  // namespace qvexport
