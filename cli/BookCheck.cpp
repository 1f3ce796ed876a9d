// Walking a whole book for damage: trees first (they say which items exist), then documents
// notebook by notebook through a private query, then attachments, then the links gathered on
// the way, resolved against what the walk saw.
#include "cli/BookCheck.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "cli/LinkResolver.h"
#include "dbengine/sql/TABSQuery.h"
#include "notesdata/attach/AttachmentUnpacker.h"
#include "notesdata/cipher/ContentCipher.h"
#include "notesdata/dm/BlobByteSource.h"
#include "notesdata/dm/ItemDocument.h"
#include "notesdata/links/DocumentLinks.h"
#include "notesdata/records/ItemTree.h"
#include "notesdata/records/NotesError.h"
#include "richdoc/model/TRVGraphicItemInfo.h"
#include "richdoc/model/TRVRootData.h"

namespace qvt {
namespace {

using Key = std::pair<int32_t, int32_t>;  // notebook, item

std::vector<uint8_t> readAll(dbengine::TABSCompressedBLOBStream& stream) {
  constexpr size_t kChunk = 64 * 1024;
  std::vector<uint8_t> bytes;
  for (;;) {
    const size_t used = bytes.size();
    bytes.resize(used + kChunk);
    const size_t read = stream.Read(bytes.data() + used, kChunk);
    bytes.resize(used + read);
    if (read == 0) return bytes;
  }
}

// Counts inflated bytes without keeping them.
class CountingSink : public notesdata::ByteSink {
 public:
  void write(std::span<const uint8_t> bytes) override { count += bytes.size(); }
  uint64_t count = 0;
};

std::string guidKey(const notesdata::TGuid& guid) {
  auto bytes = guid.toBytes();
  return std::string(bytes.begin(), bytes.end());
}

struct PendingLink {
  ItemKey from;
  int32_t jump;
  std::string target;
};

class Walk {
 public:
  Walk(notesdata::Tdm& dm, std::optional<std::string_view> password, CheckReport& report)
      : dm_(dm), password_(password), report_(report) {}

  void run() {
    for (const notesdata::TNoteRecord& note : dm_.GetNoteRecords()) tabs_.push_back(note.ID);
    report_.notebooks = static_cast<int64_t>(tabs_.size());
    for (int32_t noteId : tabs_) guarded(noteId, -1, "notebook", [&] { checkTree(noteId); });
    for (int32_t noteId : tabs_) guarded(noteId, -1, "notebook", [&] { checkDocuments(noteId); });
    if (dm_.TableExists("Attach")) guarded(-1, -1, "attachment", [&] { checkAttachments(); });
    resolveLinks();
    sortProblems();
  }

 private:
  void problem(int32_t noteId, int32_t itemId, std::string what, std::string detail) {
    report_.problems.push_back({noteId, itemId, std::move(what), std::move(detail)});
  }
  void skip(int32_t noteId, int32_t itemId, std::string what, std::string detail) {
    report_.skipped.push_back({noteId, itemId, std::move(what), std::move(detail)});
  }

  // Damage the engine reports stops only the part being read.
  template <typename Body>
  void guarded(int32_t noteId, int32_t itemId, const char* what, Body body) {
    try {
      body();
    } catch (const std::exception& e) {
      problem(noteId, itemId, what, e.what());
    }
  }

  void checkTree(int32_t noteId) {
    const std::vector<notesdata::TItemTreeRow> rows = dm_.GetItemTreeRows(noteId);
    std::vector<notesdata::ItemLink> links;
    std::unordered_map<int32_t, size_t> firstRow;
    for (size_t i = 0; i < rows.size(); ++i) {
      links.push_back(rows[i].link());
      if (!firstRow.emplace(rows[i].ID, i).second)
        problem(noteId, rows[i].ID, "tree",
                "item ID " + std::to_string(rows[i].ID) + " appears more than once");
      else
        encrypted_[{noteId, rows[i].ID}] = rows[i].Encrypt;
    }
    report_.items += static_cast<int64_t>(rows.size());
    const notesdata::ItemForest forest = notesdata::BuildItemTree(links);
    for (size_t node : forest.roots) {
      const notesdata::TItemTreeRow& row = rows[node];
      if (row.ParentID == 0) continue;
      const std::string parent = std::to_string(row.ParentID);
      if (row.ParentID == row.ID)
        problem(noteId, row.ID, "tree", "the item is its own parent");
      else if (firstRow.count(row.ParentID) == 0)
        problem(noteId, row.ID, "tree", "orphan: parent item " + parent + " does not exist");
      else
        problem(noteId, row.ID, "tree",
                "cycle: parent item " + parent + " lies inside the item's own subtree");
    }
    // The GUID jump lands on the first item in tab order, then tree order.
    for (size_t node : forest.treeOrder()) {
      if (!rows[node].Guid.isNull()) guids_.emplace(guidKey(rows[node].Guid), ItemKey{noteId, rows[node].ID});
    }
  }

  void checkDocuments(int32_t noteId) {
    dbengine::TABSQuery query(dm_.ABSDatabase);
    query.SQL = "select * from Table" + std::to_string(noteId);
    query.Open();
    const dbengine::TABSQueryField* encrypt = query.FindField("Encrypt");
    const dbengine::TABSQueryField& id = query.FieldByName("ID");
    const dbengine::TABSQueryField& data = query.FieldByName("RVFData");
    std::unordered_set<int32_t> seen;
    for (query.First(); !query.Eof(); query.Next()) {
      const int32_t itemId = id.AsInteger();
      if (!seen.insert(itemId).second) continue;  // a duplicate ID: the reader never shows it
      if (encrypt != nullptr && encrypt->AsBoolean() && !password_) {
        skip(noteId, itemId, "document", "encrypted; give --item-password-file to check it");
        continue;
      }
      guarded(noteId, itemId, "document", [&] {
        std::vector<uint8_t> bytes = readAll(*query.CreateBlobStream(data));
        if (encrypt != nullptr && encrypt->AsBoolean())
          notesdata::DecryptBlocks(bytes, notesdata::MakeContentKey(*password_, dm_.Salt()));
        checkDocument({noteId, itemId}, bytes);
      });
    }
  }

  void checkDocument(ItemKey key, const std::vector<uint8_t>& bytes) {
    ++report_.documents;
    if (bytes.empty()) {  // no document: the reader shows an empty view
      anchors_[{key.noteId, key.itemId}];
      return;
    }
    const notesdata::TItemDocument doc = notesdata::LoadItemDocument(bytes);
    const richdoc::TRVRootData& root = *doc.Document;
    if (!doc.Complete) problem(key.noteId, key.itemId, "document", "damaged: reading stopped before the end");
    if (doc.Warnings.has(richdoc::TRVFWarning::rvfwUnknownPicFmt))
      problem(key.noteId, key.itemId, "picture", "a picture of an unknown format was left out");
    int32_t picture = 0;
    root.forEachItem([&](const richdoc::TCustomRVItemInfo& item) {
      const auto* graphic = dynamic_cast<const richdoc::TRVGraphicItemInfo*>(&item);
      if (graphic == nullptr) return;
      ++picture;
      ++report_.pictures;
      if (graphic->Image && graphic->Image->Invalid)
        problem(key.noteId, key.itemId, "picture", "picture " + std::to_string(picture) + " does not decode");
    });
    for (notesdata::DocumentLink& link : notesdata::CollectDocumentLinks(root))
      links_.push_back({key, link.Jump, std::move(link.Target)});
    anchors_[{key.noteId, key.itemId}] = notesdata::CollectAnchorNames(root);
  }

  void checkAttachments() {
    dbengine::TABSQuery query(dm_.ABSDatabase);
    query.SQL = "select AID, PID, NID, S, Flag, Data from Attach";
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
      const int32_t aid = query.Fields(0).AsInteger();
      const int32_t noteId = query.Fields(1).AsInteger();
      const int32_t itemId = query.Fields(2).AsInteger();
      attachments_.insert(aid);
      if ((query.Fields(4).AsInteger() & notesdata::kAttachFlagLink) != 0) continue;  // kept outside
      const bool ownerShown = std::find(tabs_.begin(), tabs_.end(), noteId) != tabs_.end();
      auto owner = encrypted_.find({noteId, itemId});
      if (ownerShown && owner == encrypted_.end()) {
        problem(noteId, itemId, "attachment", "attachment " + std::to_string(aid) + " belongs to no item");
        continue;
      }
      const bool encrypted = owner != encrypted_.end() ? owner->second : dm_.AttachIsEncrypt(aid);
      if (encrypted && !password_) {
        skip(noteId, itemId, "attachment", "attachment " + std::to_string(aid) + " of an encrypted item");
        continue;
      }
      guarded(noteId, itemId, "attachment",
              [&] { checkAttachment(query, aid, noteId, itemId, query.Fields(3).AsLargeInt(), encrypted); });
    }
  }

  void checkAttachment(dbengine::TABSQuery& query, int32_t aid, int32_t noteId, int32_t itemId, int64_t size,
                       bool encrypted) {
    const std::string name = "attachment " + std::to_string(aid);
    CountingSink sink;
    auto stream = query.CreateBlobStream(query.Fields(5));
    try {
      if (encrypted) {
        std::vector<uint8_t> bytes = readAll(*stream);
        notesdata::DecryptBlocks(bytes, notesdata::MakeContentKey(*password_, dm_.Salt()));
        notesdata::MemorySource source(bytes);
        notesdata::InflateAttachment(source, sink);
      } else {
        notesdata::BlobByteSource source(*stream);
        notesdata::InflateAttachment(source, sink);
      }
    } catch (const notesdata::ENotesError& e) {
      problem(noteId, itemId, "attachment", name + " does not unpack: " + e.what());
      return;
    }
    ++report_.attachments;
    if (static_cast<int64_t>(sink.count) != size)
      problem(
          noteId, itemId, "attachment",
          name + " unpacks to " + std::to_string(sink.count) + " bytes instead of " + std::to_string(size));
  }

  void resolveLinks() {
    LinkFacts facts;
    facts.itemExists = [&](ItemKey key) { return encrypted_.count({key.noteId, key.itemId}) > 0; };
    facts.findGuid = [&](const notesdata::TGuid& guid) -> std::optional<ItemKey> {
      auto hit = guids_.find(guidKey(guid));
      if (hit == guids_.end()) return std::nullopt;
      return hit->second;
    };
    facts.anchorsOf = [&](ItemKey key) -> const std::unordered_set<std::string>* {
      auto hit = anchors_.find({key.noteId, key.itemId});
      return hit == anchors_.end() ? nullptr : &hit->second;
    };
    facts.attachmentExists = [&](int32_t aid) { return attachments_.count(aid) > 0; };
    for (const PendingLink& link : links_) {
      ++report_.links;
      const LinkResolution r = ResolveLink(link.target, link.from, facts);
      // Addresses, files and other reader files lie outside the book.
      if (r.resolved.value_or(true) || r.kind == notesdata::LinkKind::ReaderFile ||
          r.kind == notesdata::LinkKind::File)
        continue;
      problem(link.from.noteId, link.from.itemId, r.anchorMissing ? "anchor" : "link",
              "link " + std::to_string(link.jump) + " (" + link.target + "): " + r.problem);
    }
  }

  // Notebooks in tab order, items by ID; the order of discovery within one item.
  void sortProblems() {
    auto rank = [&](const CheckProblem& p) {
      auto at = std::find(tabs_.begin(), tabs_.end(), p.noteId);
      return std::make_pair(p.noteId == -1 ? -1 : static_cast<int64_t>(at - tabs_.begin()), p.itemId);
    };
    for (auto* list : {&report_.problems, &report_.skipped})
      std::stable_sort(list->begin(), list->end(),
                       [&](const CheckProblem& a, const CheckProblem& b) { return rank(a) < rank(b); });
  }

  notesdata::Tdm& dm_;
  std::optional<std::string_view> password_;
  CheckReport& report_;
  std::vector<int32_t> tabs_;
  std::map<Key, bool> encrypted_;  // every item of the shown notebooks, with its Encrypt
  std::unordered_map<std::string, ItemKey> guids_;
  std::map<Key, std::unordered_set<std::string>> anchors_;
  std::unordered_set<int32_t> attachments_;
  std::vector<PendingLink> links_;
};

}  // namespace

CheckReport BookCheck::run() {
  CheckReport report;
  Walk(dm_, password_, report).run();
  return report;
}

}  // namespace qvt
