// A sound notes book, patched by the input, read through the data module the way the reader
// opens a book. The first byte picks the book (structure versions 0 to 4, or version 4 in an
// enciphered database), the second the part read (head and password; notebooks and trees;
// documents; attachments with their data deciphered and inflated; tags); the rest are patches (a
// 24-bit offset and a byte). One part per input keeps each run short, and the small books
// (few rows, small files) keep the patches where the structures are.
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
constexpr int kParts = 5;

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

void readHead(notesdata::Tdm& dm) {
  dm.GetHeadRecord();
  dm.GetImageTablePictures();
  dm.PassIsRight("pw");
  dm.GetItemPassHint();
}

void readTags(notesdata::Tdm& dm) {
  dm.GetHeadTags();
  auto tags = dm.GetTagAndBookmarkList();
  dm.GetTagCount(tags);
  if (!tags.empty()) dm.GetItemsWithTags(tags);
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

void readBook(notesdata::Tdm& dm, int part) {
  if (dm.GetTableStructVer() > 4) return;
  if (part == 0) return readHead(dm);
  if (part == 4) return readTags(dm);
  for (const auto& note : dm.GetNoteRecords(false, false)) {
    auto rows = dm.GetItemTreeRows(note.ID);
    for (const auto& row : rows) {
      if (part == 1) {
        int32_t image = 0;
        if (dm.GetTableStructVer() >= 3) dm.GetCaptionByGuid(row.Guid, image);  // GUIDs came with 3
      } else if (part == 2) {
        readDocument(dm, note.ID, row.ID);
      } else {
        readAttachments(dm, note.ID, row.ID);
      }
    }
    if (part != 1) continue;
    std::vector<notesdata::ItemLink> links;
    for (const auto& row : rows) links.push_back(row.link());
    auto forest = notesdata::BuildItemTree(links);
    if (forest.treeOrder().size() != rows.size()) __builtin_trap();
  }
}

}  // namespace

QV_FUZZ_SEEDS(([] {
  qvfuzz::Seeds seeds;
  for (int book = 0; book < kBooks; ++book) {
    for (int part = 0; part < kParts; ++part) {
      seeds.add("book" + std::to_string(book) + "-part" + std::to_string(part),
                {static_cast<uint8_t>(book), static_cast<uint8_t>(part)}, {});
    }
  }
  return seeds;
}))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int which = data[0] % kBooks;
  const int part = data[1] % kParts;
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
  hooks.availableMemory = 64 << 20;
  notesdata::Tdm dm(nullptr, hooks);
  dm.ABSDatabase.DatabaseFileName = "book.qvt";
  if (which == 5) dm.ABSDatabase.Password = "pw";
  try {
    dm.ABSDatabase.Open();
    readBook(dm, part);
  } catch (const dbengine::EABSException&) {
  }
  return 0;
}
