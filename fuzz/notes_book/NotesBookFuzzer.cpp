// A sound notes book, patched by the input (pairs of a 24-bit offset and a byte), read
// through the data module the way the reader opens a book: version, head record, notebooks,
// every tree, tags, attachments with their data deciphered and inflated, documents.
// Engine errors and the data layer's own errors are expected; anything else is a finding.
#include <cstdint>
#include <cstring>
#include <vector>

#include "bookbuilder/NotesBookWriter.h"
#include "dbengine/base/EABSException.h"
#include "dbengine/file/FileOpener.h"
#include "notesdata/attach/AttachmentUnpacker.h"
#include "notesdata/cipher/ContentCipher.h"
#include "notesdata/dm/BlobByteSource.h"
#include "notesdata/dm/Tdm.h"
#include "notesdata/records/ItemTree.h"
#include "notesdata/records/NotesError.h"

namespace {

using namespace bookbuilder;

class NullSink : public notesdata::ByteSink {
 public:
  void write(std::span<const uint8_t>) override {}
};

const std::vector<uint8_t>& soundBook() {
  static const std::vector<uint8_t> image = [] {
    NotesBook book;
    book.ItemPassword = "pw";
    book.Tags = {u"a", u"b's"};
    book.Bookmarks = {{notesdata::TGuid{}, u"m", false}};
    for (int32_t n = 1; n <= 2; ++n) {
      BookNotebook note;
      note.ID = n;
      note.NoteOrder = 3 - n;
      note.Caption = u"note";
      for (int32_t i = 1; i <= 6; ++i) {
        BookItem item;
        item.ID = i;
        item.ParentID = i / 2;
        item.ItemOrder = 7 - i;
        item.Caption = u"it's";
        item.Tags = {i % 2 ? u"a" : u"b's"};
        item.Encrypt = i == 3;
        item.RVFData = std::vector<uint8_t>(static_cast<size_t>(i * 40), static_cast<uint8_t>('a' + i));
        note.Items.push_back(item);
      }
      book.Notebooks.push_back(note);
    }
    for (int32_t a = 1; a <= 3; ++a) {
      BookAttachment att;
      att.AID = a, att.PID = 1, att.NID = a, att.Name = u"f";
      att.File = std::vector<uint8_t>(static_cast<size_t>(a * 3000), static_cast<uint8_t>(a));
      book.Attachments.push_back(att);
    }
    book.Images = {std::vector<uint8_t>(300, 'B'), std::vector<uint8_t>(9000, 'M')};
    return NotesBookWriter().build(book);
  }();
  return image;
}

void readBook(notesdata::Tdm& dm) {
  if (dm.GetTableStructVer() > 4) return;
  dm.GetHeadRecord();
  dm.GetImageTablePictures();
  dm.GetHeadTags();
  auto tags = dm.GetTagAndBookmarkList();
  dm.GetTagCount(tags);
  if (!tags.empty()) dm.GetItemsWithTags(tags);
  for (const auto& note : dm.GetNoteRecords(false, false)) {
    auto rows = dm.GetItemTreeRows(note.ID);
    std::vector<notesdata::ItemLink> links;
    for (const auto& row : rows) links.push_back(row.link());
    auto forest = notesdata::BuildItemTree(links);
    if (forest.treeOrder().size() != rows.size()) __builtin_trap();
    for (const auto& row : rows) {
      int32_t image = 0;
      dm.GetCaptionByGuid(row.Guid, image);
      auto stream = dm.GetRVFData(note.ID, row.ID);
      notesdata::BlobByteSource source(*stream);
      NullSink sink;
      try {
        notesdata::DecryptContent(source, "pw", sink);
      } catch (...) {
        dm.FreeBLOBStream(std::move(stream));
        throw;
      }
      dm.FreeBLOBStream(std::move(stream));
      if (dm.TableExists("Attach") && dm.GetAttachCount(note.ID, row.ID) > 0) {
        for (const auto& att : dm.GetAttachRecords(note.ID, row.ID)) {
          bool encrypted = dm.AttachIsEncrypt(att.AID);
          auto data = dm.GetAttachData(att.AID);
          notesdata::BlobByteSource packed(*data);
          try {
            notesdata::VectorSink plain;
            notesdata::DecryptContent(packed, encrypted ? "pw" : "", plain);
            notesdata::MemorySource inflated(plain.bytes());
            notesdata::InflateAttachment(inflated, sink);
          } catch (const notesdata::ENotesError&) {
          } catch (...) {
            dm.FreeBLOBStream(std::move(data));
            throw;
          }
          dm.FreeBLOBStream(std::move(data));
        }
      }
    }
  }
  dm.PassIsRight("pw");
  dm.GetItemPassHint();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> image = soundBook();
  for (size_t i = 0; i + 4 <= size; i += 4) {
    size_t offset = (size_t{data[i]} | size_t{data[i + 1]} << 8 | size_t{data[i + 2]} << 16) % image.size();
    image[offset] = data[i + 3];
  }
  dbengine::MemoryFileOpener opener;
  opener.addBytes("book.qvt", std::move(image));
  dbengine::EngineHooks hooks;
  hooks.opener = &opener;
  hooks.sleep = [](std::chrono::milliseconds) {};
  hooks.reopenTries = 0;
  hooks.availableMemory = 64 << 20;
  notesdata::Tdm dm(nullptr, hooks);
  dm.ABSDatabase.DatabaseFileName = "book.qvt";
  try {
    dm.ABSDatabase.Open();
    readBook(dm);
  } catch (const dbengine::EABSException&) {
  }
  return 0;
}
