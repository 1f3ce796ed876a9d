// A sound notes book, patched by the input, read through the data module the way the reader
// opens a book. The first byte picks the book (structure versions 0 to 4, or version 4 in an
// enciphered database), the second what is read (see kTasks: head, pictures, password, a
// notebook tree, a document, an item's attachments deciphered and inflated, tags); the rest are
// patches (a 24-bit offset and a byte). One small read per input keeps each run short, and the
// small books (few rows, small files) keep the patches where the structures are.
// Engine errors and the data layer's own errors are expected; anything else is a finding.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "bookbuilder/NotesBookWriter.h"
#include "dbengine/base/EABSException.h"
#include "dbengine/crypto/DatabaseCipher.h"
#include "dbengine/file/FileOpener.h"
#include "dbwriter/DatabaseBuilder.h"
#include "fuzz/support/FuzzSeeds.h"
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

// The sound image as the engine sees it after the input's patches, without copying the image
// for every run: reads come from the shared image and the patched bytes are laid over them.
class PatchedImage : public dbengine::FileAccess {
 public:
  PatchedImage(const std::vector<uint8_t>& image, const std::map<uint64_t, uint8_t>& patches)
      : image_(image), patches_(patches) {}

  dbengine::IoResult readAt(uint64_t position, void* buffer, size_t count) override {
    dbengine::IoResult result;
    if (position >= image_.size()) return result;
    result.bytes = static_cast<size_t>(std::min<uint64_t>(count, image_.size() - position));
    std::memcpy(buffer, image_.data() + position, result.bytes);
    auto* bytes = static_cast<uint8_t*>(buffer);
    for (auto it = patches_.lower_bound(position);
         it != patches_.end() && it->first < position + result.bytes; ++it)
      bytes[it->first - position] = it->second;
    return result;
  }
  dbengine::IoResult writeAt(uint64_t position, const void* buffer, size_t count) override {
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    for (size_t i = 0; i < count && position + i < image_.size(); ++i) patches_[position + i] = bytes[i];
    dbengine::IoResult result;
    result.bytes = count;
    return result;
  }
  int64_t size() override { return static_cast<int64_t>(image_.size()); }
  bool lockByte(uint64_t position) override { return locks_.insert(position).second; }
  bool unlockByte(uint64_t position) override { return locks_.erase(position) == 1; }
  bool isRegionLocked(uint64_t position, uint64_t count) override {
    auto it = locks_.lower_bound(position);
    return it != locks_.end() && *it < position + count;
  }

 private:
  const std::vector<uint8_t>& image_;
  std::map<uint64_t, uint8_t> patches_;
  std::set<uint64_t> locks_;
};

constexpr int kBooks = 6;  // versions 0 to 4, then version 4 enciphered with the password "pw"

std::vector<uint8_t> buildBook(int which) {
  NotesBook book;
  book.Version = which < 5 ? which : 4;
  book.ItemPassword = "pw";
  book.Tags = {u"a", u"b's"};
  book.Bookmarks = {{notesdata::TGuid{}, u"m", false}};
  for (int32_t n = 1; n <= 2; ++n) {
    BookNotebook note;
    note.ID = n;
    note.NoteOrder = 3 - n;
    note.Caption = u"note";
    for (int32_t i = 1; i <= 4 - n; ++i) {
      BookItem item;
      item.ID = i;
      item.ParentID = i / 2;
      item.ItemOrder = 4 - i;
      item.Caption = u"it's";
      item.Tags = {i % 2 ? u"a" : u"b's"};
      item.Encrypt = i == 3;
      item.RVFData = std::vector<uint8_t>(static_cast<size_t>(i * 20), static_cast<uint8_t>('a' + i));
      note.Items.push_back(item);
    }
    book.Notebooks.push_back(note);
  }
  for (int32_t a = 1; a <= 3; ++a) {
    BookAttachment att;
    att.AID = a, att.PID = 1, att.NID = a, att.Name = u"f";
    att.File = std::vector<uint8_t>(static_cast<size_t>(a * 300), static_cast<uint8_t>(a));
    book.Attachments.push_back(att);
  }
  book.Images = {std::vector<uint8_t>(30, 'B'), std::vector<uint8_t>(900, 'M')};

  dbwriter::DatabaseOptions options;
  options.pageSize = 4096;
  dbwriter::DatabaseBuilder db(options);
  NotesBookWriter().write(book, db);
  if (which == 5) db.setEncryption(1, "pw");
  return db.build();
}

const std::vector<uint8_t>& soundBook(int which) {
  static std::array<std::vector<uint8_t>, kBooks> images;
  auto& image = images[static_cast<size_t>(which)];
  if (image.empty()) image = buildBook(which);
  return image;
}

void readDocument(notesdata::Tdm& dm, int32_t note, int32_t item) {
  auto stream = dm.GetRVFData(note, item);
  notesdata::BlobByteSource source(*stream);
  NullSink sink;
  try {
    notesdata::DecryptContent(source, "pw", sink);
  } catch (...) {
    dm.FreeBLOBStream(std::move(stream));
    throw;
  }
  dm.FreeBLOBStream(std::move(stream));
}

void readAttachments(notesdata::Tdm& dm, int32_t note, int32_t item) {
  if (!dm.TableExists("Attach") || dm.GetAttachCount(note, item) == 0) return;
  NullSink sink;
  for (const auto& att : dm.GetAttachRecords(note, item)) {
    bool encrypted = dm.AttachIsEncrypt(att.AID);
    auto data = dm.GetAttachData(att.AID);
    notesdata::BlobByteSource packed(*data);
    try {
      if (encrypted) {
        notesdata::VectorSink plain;
        notesdata::DecryptContent(packed, "pw", plain);
        notesdata::MemorySource deciphered(plain.bytes());
        notesdata::InflateAttachment(deciphered, sink);
      } else {
        notesdata::InflateAttachment(packed, sink);
      }
    } catch (const notesdata::ENotesError&) {
    } catch (...) {
      dm.FreeBLOBStream(std::move(data));
      throw;
    }
    dm.FreeBLOBStream(std::move(data));
  }
}

// The notebook list and one notebook's tree, with the caption of its last item found by GUID
// the way links find items (GUIDs came with version 3).
void readTree(notesdata::Tdm& dm, int32_t noteId) {
  for (const auto& note : dm.GetNoteRecords(false, false)) {
    if (note.ID != noteId) continue;
    auto rows = dm.GetItemTreeRows(note.ID);
    std::vector<notesdata::ItemLink> links;
    for (const auto& row : rows) links.push_back(row.link());
    auto forest = notesdata::BuildItemTree(links);
    if (forest.treeOrder().size() != rows.size()) __builtin_trap();
    int32_t image = 0;
    if (!rows.empty() && dm.GetTableStructVer() >= 3) dm.GetCaptionByGuid(rows.back().Guid, image);
  }
}

struct Task {
  const char* name;
  void (*read)(notesdata::Tdm&);
};

// What one input reads: each task is one thing the reader asks of the data module, so a run
// opens only the tables that thing needs (every query opens its table again).
// The book's items are (notebook, item) (1, 1), (1, 2), (1, 3: enciphered) and (2, 1), (2, 2).
constexpr Task kTasks[] = {
    {"head", [](notesdata::Tdm& dm) { dm.GetHeadRecord(); }},
    {"pictures", [](notesdata::Tdm& dm) { dm.GetImageTablePictures(); }},
    // The stored password digest and hint: checking a password (PassIsRight) adds a thousand
    // rounds of MD5 that read nothing more from the book.
    {"password", [](notesdata::Tdm& dm) { dm.notePass(), dm.GetItemPassHint(); }},
    {"tree1", [](notesdata::Tdm& dm) { readTree(dm, 1); }},
    {"tree2", [](notesdata::Tdm& dm) { readTree(dm, 2); }},
    {"document1-1", [](notesdata::Tdm& dm) { readDocument(dm, 1, 1); }},
    {"document1-2", [](notesdata::Tdm& dm) { readDocument(dm, 1, 2); }},
    {"document1-3", [](notesdata::Tdm& dm) { readDocument(dm, 1, 3); }},
    {"document2-1", [](notesdata::Tdm& dm) { readDocument(dm, 2, 1); }},
    {"document2-2", [](notesdata::Tdm& dm) { readDocument(dm, 2, 2); }},
    {"attachments1-1", [](notesdata::Tdm& dm) { readAttachments(dm, 1, 1); }},
    {"attachments1-2", [](notesdata::Tdm& dm) { readAttachments(dm, 1, 2); }},
    {"attachments1-3", [](notesdata::Tdm& dm) { readAttachments(dm, 1, 3); }},
    {"attachments2-1", [](notesdata::Tdm& dm) { readAttachments(dm, 2, 1); }},
    {"tags", [](notesdata::Tdm& dm) { dm.GetHeadTags(); }},
    {"tag-counts", [](notesdata::Tdm& dm) { dm.GetTagCount(dm.GetTagAndBookmarkList()); }},
    {"tagged-items",
     [](notesdata::Tdm& dm) {
       auto tags = dm.GetTagAndBookmarkList();
       if (!tags.empty()) dm.GetItemsWithTags(tags);
     }},
};
constexpr size_t kTaskCount = std::size(kTasks);

}  // namespace

QV_FUZZ_SEEDS(([] {
  qvfuzz::Seeds seeds;
  for (int book = 0; book < kBooks; ++book) {
    for (size_t task = 0; task < kTaskCount; ++task) {
      seeds.add("book" + std::to_string(book) + "-" + kTasks[task].name,
                {static_cast<uint8_t>(book), static_cast<uint8_t>(task)}, {});
    }
  }
  return seeds;
}))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int which = data[0] % kBooks;
  const Task& task = kTasks[data[1] % kTaskCount];
  const std::vector<uint8_t>& image = soundBook(which);
  std::map<uint64_t, uint8_t> patches;
  for (size_t i = 2; i + 4 <= size; i += 4) {
    size_t offset = (size_t{data[i]} | size_t{data[i + 1]} << 8 | size_t{data[i + 2]} << 16) % image.size();
    patches[offset] = data[i + 3];
  }
  dbengine::MemoryFileOpener opener;
  opener.add("book.qvt",
             [&](dbengine::TABSAccessMode) { return std::make_unique<PatchedImage>(image, patches); });
  dbengine::EngineHooks hooks;
  hooks.opener = &opener;
  hooks.sleep = [](std::chrono::milliseconds) {};
  hooks.reopenTries = 0;
  // A cache of 16 pages, less than a book: pages are evicted and read again.
  hooks.availableMemory = 1 << 20;
  notesdata::Tdm dm(nullptr, hooks);
  dm.ABSDatabase.DatabaseFileName = "book.qvt";
  if (which == 5) dm.ABSDatabase.Password = "pw";
  try {
    dm.ABSDatabase.Open();
    if (dm.GetTableStructVer() <= 4) task.read(dm);
  } catch (const dbengine::EABSException&) {
  }
  return 0;
}
