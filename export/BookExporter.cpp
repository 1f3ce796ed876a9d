// The export walk: plan, index, then item by item.
#include "export/BookExporter.h"

#include <exception>

#include "export/ExportNames.h"
#include "export/PictureFile.h"
#include "notesdata/attach/AttachmentUnpacker.h"
#include "notesdata/cipher/ContentCipher.h"
#include "notesdata/dm/BlobByteSource.h"
#include "notesdata/dm/ItemDocument.h"
#include "richdoc/model/TRVGraphicItemInfo.h"

namespace qvexport {
namespace {

// Labels problem lines. Example: notebook "Recipes", item "Soup", noteId 2 and id 7 give "Recipes
// / Soup (item 2/7)".
std::string itemName(const PlannedNotebook& notebook, const PlannedItem& item) {
  return notebook.caption + " / " + item.caption + " (item " + std::to_string(item.noteId) + "/" +
         std::to_string(item.id) + ")";
}

// Counts what reached a file, to compare with the size the book gives.
class CountingSink : public notesdata::ByteSink {
 public:
  explicit CountingSink(notesdata::ByteSink& target) : target_(target) {}
  // Forwards each write unchanged and adds its length, so writeAttachments can compare the total
  // against the book's size.
  void write(std::span<const uint8_t> bytes) override {
    target_.write(bytes);
    written += bytes.size();
  }
  uint64_t written = 0;

 private:
  notesdata::ByteSink& target_;
};

}  // namespace

// The stream comes from column 1 of the row, which is RVFData in run's query. A row without a
// stream gives an empty vector. With a password, the whole source is decrypted with the database
// salt. Otherwise it is copied in 64 KiB pieces.
std::vector<uint8_t> BookExporter::readDocumentStream(const dbengine::TABSQuery& row,
                                                      std::optional<std::string_view> password) {
  const auto stream = row.CreateBlobStream(row.Fields(1));
  notesdata::VectorSink sink;
  if (!stream) return {};
  notesdata::BlobByteSource source(*stream);
  if (password) {
    notesdata::DecryptContent(source, *password, sink, dm_.Salt());
    return sink.take();
  }
  // Piece by piece: the size a BLOB claims does not size a buffer.
  std::vector<uint8_t> chunk(64 * 1024);
  while (size_t got = source.read(chunk)) sink.write({chunk.data(), got});
  return sink.take();
}

ExportSummary BookExporter::run(const ExportSettings& settings) {
  // Reserving these names keeps planned page and folder names from clashing with the incomplete
  // marker, the index page or any shared file.
  std::vector<std::string> reserved{kIncompleteMarker, "index" + writer_.extension()};
  for (const auto& [name, content] : writer_.sharedFiles()) reserved.push_back(name);
  const ExportPlan plan = ExportPlan::read(dm_, settings.notebook, reserved);
  const LinkResolver links(plan, writer_.extension(), settings.itemPassword.has_value());

  ExportSummary summary;
  // Shared files and the index page are written before any item, so they exist even when items
  // fail.
  for (const auto& [name, content] : writer_.sharedFiles()) output_.writeFile("", name, content);
  output_.writeFile("", "index" + writer_.extension(), writer_.indexPage(plan, settings.title));

  const size_t total = plan.itemCount();
  for (const PlannedNotebook& notebook : plan.notebooks) {
    try {
      // If the folder cannot be made, the problem is recorded and the whole notebook is skipped.
      // Its items then get no pages and do not count as notebooks.
      output_.makeFolder(notebook.folder);
    } catch (const std::exception& e) {
      summary.problems.push_back("notebook " + notebook.caption + ": " + e.what());
      continue;
    }
    ++summary.notebooks;
    // One pass over the notebook's rows, in the table's order: reading each document by its ID
    // would scan the table once per item. Pages may be written in any order, their names and
    // links are all planned.
    std::vector<bool> done(notebook.items.size(), false);
    auto exportRow = [&](const PlannedItem& item, dbengine::TABSQuery* row) {
      // The pointer difference requires item to be an element of notebook.items. The done flags
      // stop a second export when two rows match the same item and in the fallback pass.
      const size_t index = static_cast<size_t>(&item - notebook.items.data());
      if (done[index]) return;
      done[index] = true;
      // Progress counts exported and locked items only, so a failed item does not advance it.
      if (settings.progress) settings.progress(summary.items + summary.locked, total, item.caption);
      try {
        exportItem(plan, links, notebook, item, settings, summary, row);
      } catch (const std::exception& e) {
        summary.problems.push_back(itemName(notebook, item) + ": " + e.what());
      }
    };
    try {
      dbengine::TABSQuery rows(dm_.ABSDatabase);
      rows.SQL = "select ID, RVFData from Table" + std::to_string(notebook.id);
      rows.Open();
      for (rows.First(); !rows.Eof(); rows.Next()) {
        // Rows whose ID is not in the plan are skipped.
        const PlannedItem* item = plan.findItem(notebook.id, rows.Fields(0).AsInteger());
        if (item != nullptr) exportRow(*item, &rows);
      }
    } catch (const std::exception& e) {
      summary.problems.push_back("notebook " + notebook.caption + ": " + e.what());
    }
    // Items whose rows were not reached (an engine error) still get a page saying so.
    for (const PlannedItem& item : notebook.items) exportRow(item, nullptr);
  }
  std::string problems;
  for (const std::string& problem : summary.problems) problems += "- " + problem + "\n";
  // The collected problems are joined into one "- " line each and handed over with the
  // completeness flag.
  output_.finish(summary.complete(), problems);
  return summary;
}

void BookExporter::exportItem(const ExportPlan& plan, const LinkResolver& links,
                              const PlannedNotebook& notebook, const PlannedItem& item,
                              const ExportSettings& settings, ExportSummary& summary,
                              dbengine::TABSQuery* row) {
  // The locked case writes the page before any document is loaded, so context.document stays null
  // for it.
  PageContext context{plan, links, notebook, item, nullptr, nullptr, {}, 0};
  const std::string pageName = item.stem + writer_.extension();
  if (item.encrypted && !settings.itemPassword) {
    ++summary.locked;
    output_.writeFile(notebook.folder, pageName, writer_.itemPage(context));
    return;
  }

  if (row == nullptr) throw std::runtime_error("the item's row could not be read");
  const notesdata::TItemDocument loaded = notesdata::LoadItemDocument(
      readDocumentStream(*row, item.encrypted ? settings.itemPassword : std::nullopt));
  // An incomplete document is still exported. The problem line only records that the page is
  // partial.
  if (!loaded.Complete) {
    summary.problems.push_back(itemName(notebook, item) +
                               ": the document is damaged; the page holds the part that could be read");
  }
  const richdoc::TRVRootData& document = *loaded.Document;
  context.document = &document;
  context.style = loaded.Style.get();

  // The item's files folder holds its attachments and pictures; picture names avoid theirs.
  bool folderMade = false;
  const std::string folder = notebook.folder + "/" + item.filesFolder();
  // The files folder is made at most once per item. The same flag is shared with writeAttachments,
  // which may create the folder first.
  auto makeFolder = [&] {
    if (!folderMade) output_.makeFolder(folder);
    folderMade = true;
  };
  writeAttachments(notebook, item, settings, summary, folderMade);

  // Reserving the attachment names first makes allocate choose picture names that cannot overwrite
  // an attachment.
  NameAllocator fileNames;
  for (const PlannedAttachment& attachment : item.attachments)
    if (!attachment.fileName.empty()) fileNames.reserve(attachment.fileName);
  int pictureNumber = 0;
  document.forEachItem([&](const richdoc::TCustomRVItemInfo& docItem) {
    if (docItem.StyleNo != richdoc::kind::kPicture && docItem.StyleNo != richdoc::kind::kHotPicture) return;
    const auto* graphic = static_cast<const richdoc::TRVGraphicItemInfo&>(docItem).Image.get();
    // Pictures are keyed by image pointer, so an image used several times is written once and its
    // later uses share one place.
    if (graphic == nullptr || context.pictures.contains(graphic)) return;
    const PictureFile file = MakePictureFile(*graphic);
    PicturePlace& place = context.pictures[graphic];
    place.displayable = file.displayable;
    // A failed picture still takes its number, so the pictures after it keep numbers that match
    // their order in the document. Its place gets no href.
    if (!file.ok) {
      summary.problems.push_back(itemName(notebook, item) + ": picture " + std::to_string(pictureNumber + 1) +
                                 " cannot be read or converted");
      ++pictureNumber;
      return;
    }
    const std::string name = fileNames.allocate("picture-" + std::to_string(++pictureNumber), file.extension);
    makeFolder();
    output_.writeFile(folder, name, {reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()});
    // The href is relative to the item page, which sits in the notebook folder beside the files
    // folder.
    place.href = UrlPathEscape(item.filesFolder()) + "/" + UrlPathEscape(name);
    ++summary.pictures;
  });

  output_.writeFile(notebook.folder, pageName, writer_.itemPage(context));
  summary.brokenLinks += static_cast<size_t>(context.brokenLinks);
  ++summary.items;
}

// Link attachments are only counted. Every other attachment is read (decrypted for encrypted
// items), inflated into its file and committed. A failure is recorded per attachment, and the loop
// continues with the next one.
void BookExporter::writeAttachments(const PlannedNotebook& notebook, const PlannedItem& item,
                                    const ExportSettings& settings, ExportSummary& summary,
                                    bool& folderMade) {
  const std::string folder = notebook.folder + "/" + item.filesFolder();
  for (const PlannedAttachment& attachment : item.attachments) {
    if (attachment.record.isLink()) {
      ++summary.linkAttachments;
      continue;
    }
    const std::string what = itemName(notebook, item) + ": attachment " + attachment.fileName;
    try {
      if (!folderMade) output_.makeFolder(folder);
      folderMade = true;
      const std::vector<uint8_t> packed =
          notesdata::ReadBlobValue(dm_, dm_.GetAttachData(attachment.record.AID),
                                   item.encrypted ? settings.itemPassword : std::nullopt);
      notesdata::MemorySource source(packed);
      auto file = output_.createFile(folder, attachment.fileName);
      CountingSink counted(*file);
      notesdata::InflateAttachment(source, counted);
      file->commit();
      // A size mismatch is recorded, but the file stays written and is still counted.
      if (counted.written != static_cast<uint64_t>(attachment.record.S)) {
        summary.problems.push_back(what + ": unpacked to " + std::to_string(counted.written) +
                                   " bytes, but the book gives its size as " +
                                   std::to_string(attachment.record.S));
      }
      ++summary.attachments;
    } catch (const std::exception& e) {
      summary.problems.push_back(what + ": " + e.what());
    }
  }
}

}  // namespace qvexport
