// The export walk: plan, index, then item by item.
#include "export/BookExporter.h"

#include <exception>

#include "export/ExportNames.h"
#include "export/PictureFile.h"
#include "notesdata/attach/AttachmentUnpacker.h"
#include "notesdata/dm/ItemDocument.h"
#include "richdoc/model/TRVGraphicItemInfo.h"

namespace qvexport {
namespace {

std::string itemName(const PlannedNotebook& notebook, const PlannedItem& item) {
  return notebook.caption + " / " + item.caption + " (item " + std::to_string(item.noteId) + "/" +
         std::to_string(item.id) + ")";
}

// Counts what reached a file, to compare with the size the book gives.
class CountingSink : public notesdata::ByteSink {
 public:
  explicit CountingSink(notesdata::ByteSink& target) : target_(target) {}
  void write(std::span<const uint8_t> bytes) override {
    target_.write(bytes);
    written += bytes.size();
  }
  uint64_t written = 0;

 private:
  notesdata::ByteSink& target_;
};

}  // namespace

ExportSummary BookExporter::run(const ExportSettings& settings) {
  std::vector<std::string> reserved{kIncompleteMarker, "index" + writer_.extension()};
  for (const auto& [name, content] : writer_.sharedFiles()) reserved.push_back(name);
  const ExportPlan plan = ExportPlan::read(dm_, settings.notebook, reserved);
  const LinkResolver links(plan, writer_.extension(), settings.itemPassword.has_value());

  ExportSummary summary;
  for (const auto& [name, content] : writer_.sharedFiles()) output_.writeFile("", name, content);
  output_.writeFile("", "index" + writer_.extension(), writer_.indexPage(plan, settings.title));

  const size_t total = plan.itemCount();
  for (const PlannedNotebook& notebook : plan.notebooks) {
    try {
      output_.makeFolder(notebook.folder);
    } catch (const std::exception& e) {
      summary.problems.push_back("notebook " + notebook.caption + ": " + e.what());
      continue;
    }
    ++summary.notebooks;
    for (const PlannedItem& item : notebook.items) {
      if (settings.progress) settings.progress(summary.items + summary.locked, total, item.caption);
      try {
        exportItem(plan, links, notebook, item, settings, summary);
      } catch (const std::exception& e) {
        summary.problems.push_back(itemName(notebook, item) + ": " + e.what());
      }
    }
  }
  std::string problems;
  for (const std::string& problem : summary.problems) problems += "- " + problem + "\n";
  output_.finish(summary.complete(), problems);
  return summary;
}

void BookExporter::exportItem(const ExportPlan& plan, const LinkResolver& links,
                              const PlannedNotebook& notebook, const PlannedItem& item,
                              const ExportSettings& settings, ExportSummary& summary) {
  PageContext context{plan, links, notebook, item, nullptr, nullptr, {}, 0};
  const std::string pageName = item.stem + writer_.extension();
  if (item.encrypted && !settings.itemPassword) {
    ++summary.locked;
    output_.writeFile(notebook.folder, pageName, writer_.itemPage(context));
    return;
  }

  const notesdata::TItemDocument loaded = notesdata::ReadItemDocument(
      dm_, item.noteId, item.id, item.encrypted ? settings.itemPassword : std::nullopt);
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
  auto makeFolder = [&] {
    if (!folderMade) output_.makeFolder(folder);
    folderMade = true;
  };
  writeAttachments(notebook, item, settings, summary, folderMade);

  NameAllocator fileNames;
  for (const PlannedAttachment& attachment : item.attachments)
    if (!attachment.fileName.empty()) fileNames.reserve(attachment.fileName);
  int pictureNumber = 0;
  document.forEachItem([&](const richdoc::TCustomRVItemInfo& docItem) {
    if (docItem.StyleNo != richdoc::kind::kPicture && docItem.StyleNo != richdoc::kind::kHotPicture) return;
    const auto* graphic = static_cast<const richdoc::TRVGraphicItemInfo&>(docItem).Image.get();
    if (graphic == nullptr || context.pictures.contains(graphic)) return;
    const PictureFile file = MakePictureFile(*graphic);
    PicturePlace& place = context.pictures[graphic];
    place.displayable = file.displayable;
    if (!file.ok) {
      summary.problems.push_back(itemName(notebook, item) + ": picture " + std::to_string(pictureNumber + 1) +
                                 " cannot be read or converted");
      ++pictureNumber;
      return;
    }
    const std::string name = fileNames.allocate("picture-" + std::to_string(++pictureNumber), file.extension);
    makeFolder();
    output_.writeFile(folder, name, {reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()});
    place.href = UrlPathEscape(item.filesFolder()) + "/" + UrlPathEscape(name);
    ++summary.pictures;
  });

  output_.writeFile(notebook.folder, pageName, writer_.itemPage(context));
  summary.brokenLinks += static_cast<size_t>(context.brokenLinks);
  ++summary.items;
}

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
