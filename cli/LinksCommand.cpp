// `qvt links FILE NOTEBOOK_ID ITEM_ID`: the links of one item's document in jump-number order,
// each with what it leads to and whether that exists.
#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <set>

#include "cli/CliSupport.h"
#include "cli/CommandRegistry.h"
#include "cli/LinkResolver.h"
#include "cli/NotesBookSession.h"
#include "notesdata/dm/ItemDocument.h"
#include "notesdata/links/DocumentLinks.h"
#include "notesdata/records/ItemTree.h"

namespace {

using notesdata::TItemTreeRow;
using qvt::ItemKey;

// Loads one item's document and lists each link CollectDocumentLinks finds in it, resolving each
// with ResolveLink against a SessionFacts object. SessionFacts loads each notebook's item-tree
// rows and each item's anchor names at most once and caches them for later links; it exposes these
// lookups as a LinkFacts of lambdas that capture `this`, so it must outlive the facts. The item
// password is read only when the listed item is encrypted and is then reused to read encrypted
// targets. Output is a JSON array or one tab-separated line per link.
struct LinksOptions {
  qvt::BookOptions book;
  int32_t notebookId = 0;
  int32_t itemId = 0;
  std::string itemPasswordFile;
  bool json = false;
};

// The book's facts, looked up as the links ask for them.
class SessionFacts {
 public:
  // Notebook IDs are taken once, in tab order; only these notebooks yield rows for item and GUID
  // lookups. password_ is kept by reference, so the optional passed in must outlive this object.
  SessionFacts(qvt::NotesBookSession& session, const std::optional<qvt::SecretText>& password)
      : session_(session), password_(password) {
    for (const notesdata::TNoteRecord& note : session_.dm().GetNoteRecords()) tabs_.push_back(note.ID);
  }

  // The item's document, or none when it is not in a shown notebook or is encrypted and no
  // password was given.
  std::optional<notesdata::TItemDocument> load(ItemKey key) {
    const TItemTreeRow* row = find(key);
    // An encrypted item without a password gives none, which anchorsOf turns into unknown anchors
    // rather than missing ones.
    if (row == nullptr || (row->Encrypt && !password_)) return std::nullopt;
    return notesdata::ReadItemDocument(session_.dm(), key.noteId, key.itemId,
                                       row->Encrypt ? std::optional(password_->view()) : std::nullopt);
  }

  // Every lambda captures this, so the returned facts may be used only while this object lives.
  qvt::LinkFacts facts() {
    qvt::LinkFacts facts;
    facts.itemExists = [this](ItemKey key) { return find(key) != nullptr; };
    facts.findGuid = [this](const notesdata::TGuid& guid) { return findGuid(guid); };
    facts.anchorsOf = [this](ItemKey key) { return anchorsOf(key); };
    facts.attachmentExists = [this](int32_t aid) {
      // Attachments are not cached: each call checks the table and looks the record up again.
      return session_.dm().TableExists("Attach") && session_.dm().GetAttachRecord(aid).found();
    };
    return facts;
  }

 private:
  // A notebook that is not a tab gets an empty row list in the cache, so every item in it is
  // reported missing.
  const std::vector<TItemTreeRow>& rows(int32_t noteId) {
    auto hit = rows_.find(noteId);
    if (hit != rows_.end()) return hit->second;
    std::vector<TItemTreeRow> loaded;
    if (std::find(tabs_.begin(), tabs_.end(), noteId) != tabs_.end())
      loaded = session_.dm().GetItemTreeRows(noteId);
    // The returned reference points into the map; std::map nodes do not move when later entries
    // are added, so earlier references stay valid.
    return rows_.emplace(noteId, std::move(loaded)).first->second;
  }

  const TItemTreeRow* find(ItemKey key) {
    for (const TItemTreeRow& row : rows(key.noteId))
      if (row.ID == key.itemId) return &row;
    return nullptr;
  }

  // Tabs in order, each tree in tree order: the item the reader's GUID jump lands on.
  std::optional<ItemKey> findGuid(const notesdata::TGuid& guid) {
    // Each call builds every notebook's tree again; treeOrder yields indexes into items, and the
    // first match in tab order, then tree order, wins.
    for (int32_t noteId : tabs_) {
      const std::vector<TItemTreeRow>& items = rows(noteId);
      std::vector<notesdata::ItemLink> links;
      for (const TItemTreeRow& row : items) links.push_back(row.link());
      for (size_t node : notesdata::BuildItemTree(links).treeOrder())
        if (items[node].Guid == guid) return ItemKey{noteId, items[node].ID};
    }
    return std::nullopt;
  }

  const std::unordered_set<std::string>* anchorsOf(ItemKey key) {
    // A failed load is cached as nullopt too, so an unreadable document is tried only once.
    auto hit = anchors_.find({key.noteId, key.itemId});
    if (hit == anchors_.end()) {
      std::optional<notesdata::TItemDocument> doc = load(key);
      std::optional<std::unordered_set<std::string>> names;
      if (doc) names = notesdata::CollectAnchorNames(*doc->Document);
      hit = anchors_.emplace(std::make_pair(key.noteId, key.itemId), std::move(names)).first;
    }
    // Points into the cached optional; null means the anchors are unknown.
    return hit->second ? &*hit->second : nullptr;
  }

  qvt::NotesBookSession& session_;
  const std::optional<qvt::SecretText>& password_;
  std::vector<int32_t> tabs_;
  std::map<int32_t, std::vector<TItemTreeRow>> rows_;
  std::map<std::pair<int32_t, int32_t>, std::optional<std::unordered_set<std::string>>> anchors_;
};

// Turns a value that does not apply into JSON null, e.g. an attachId of -1 becomes null.
nlohmann::json orNull(bool present, const nlohmann::json& value) {
  return present ? value : nlohmann::json();
}

int runLinks(const LinksOptions& options) {
  qvt::NotesBookSession session(options.book);
  // session.item throws for an unknown notebook or item before any password is asked.
  const TItemTreeRow item = session.item(options.notebookId, options.itemId);
  std::optional<qvt::SecretText> password;
  if (item.Encrypt)
    password = session.itemPassword(options.itemPasswordFile, "item " + std::to_string(item.ID));
  SessionFacts book(session, password);
  const ItemKey self{options.notebookId, options.itemId};
  // The item is loaded through the same facts object, so its notebook's rows are already cached
  // for the link checks.
  std::optional<notesdata::TItemDocument> doc = book.load(self);
  if (!doc) throw std::runtime_error("cannot read the document of item " + std::to_string(item.ID));
  // A damaged document is still listed; only the links read before the damage appear.
  if (!doc->Complete)
    std::cerr << "qvt: warning: the document is damaged; its links end where reading stopped\n";
  const qvt::LinkFacts facts = book.facts();

  nlohmann::json out = nlohmann::json::array();
  for (const notesdata::DocumentLink& link : notesdata::CollectDocumentLinks(*doc->Document)) {
    const qvt::LinkResolution r = qvt::ResolveLink(link.Target, self, facts);
    const notesdata::TLinkParts& parts = r.parsed.Parts;
    // Only links that parsed and name no file report noteId and itemId in JSON.
    const bool internal = r.parsed.ok() && parts.File.empty();
    if (options.json) {
      out.push_back({{"jump", link.Jump},
                     {"text", link.Text},
                     {"target", link.Target},
                     {"kind", notesdata::LinkKindName(r.kind)},
                     {"noteId", orNull(internal && r.target.has_value(), r.target ? r.target->noteId : -1)},
                     {"itemId", orNull(internal && r.target.has_value(), r.target ? r.target->itemId : -1)},
                     {"anchor", orNull(!parts.Anchor.empty(), parts.Anchor)},
                     {"attachId", orNull(parts.AttachID != -1, parts.AttachID)},
                     {"resolved", orNull(r.resolved.has_value(), r.resolved.value_or(false))}});
      continue;
    }
    // "-" when resolved is unset (links handed to the system), otherwise ok or BROKEN.
    const char* state = !r.resolved ? "-" : *r.resolved ? "ok" : "BROKEN";
    std::cout << link.Jump << "\t" << notesdata::LinkKindName(r.kind) << "\t" << state << "\t" << link.Target
              << "\t" << link.Text;
    if (!r.problem.empty()) std::cout << "\t(" << r.problem << ")";
    std::cout << "\n";
  }
  // The array is printed once after all links, so a throw midway prints no partial JSON.
  if (options.json) qvt::printJson(out);
  return qvt::kExitOk;
}

qvt::RegisterCommand linksCommand(
    "links", "List the links of an item's document and whether they lead somewhere", [](CLI::App& command) {
      auto options = std::make_shared<LinksOptions>();
      command.footer(
          "Links are listed in jump-number order (the main document, then each table's cells row by row). "
          "kind is item, guid, anchor, attachment, reader-file, url or file; resolved tells whether the "
          "item, "
          "the anchor in the document shown after the jump, or the attachment exists (null for url and "
          "file). noteId and itemId name the item shown after the jump. The text form prints "
          "JUMP KIND STATE TARGET TEXT with STATE ok, BROKEN (and why) or - for addresses and files.");
      qvt::addBookOptions(command, options->book);
      command.add_option("NOTEBOOK_ID", options->notebookId, "ID of the notebook (see qvt notebooks)")
          ->required();
      command.add_option("ITEM_ID", options->itemId, "ID of the item (see qvt tree)")->required();
      qvt::addItemPasswordOption(command, options->itemPasswordFile);
      command.add_flag("--json", options->json,
                       "Print [{jump, text, target, kind, noteId, itemId, anchor, attachId, resolved}]");
      return [options] { return qvt::runReporting(options->json, [options] { return runLinks(*options); }); };
    });

}  // namespace
