// Following a link on paper.
#include "cli/LinkResolver.h"

namespace qvt {
namespace {

// Resolves one link target the way the reader follows a jump: parse and classify it, check a named
// file on disk, then check an attachment, item or GUID target, and last check the anchor in
// whichever item is shown after the jump. itemName formats item keys for problem texts, and
// checkAnchor does the last step, marking an anchor as unchecked rather than broken when the shown
// item's anchors cannot be read.
std::string itemName(ItemKey key) {
  return "item " + std::to_string(key.itemId) + " of notebook " + std::to_string(key.noteId);
}

// The anchor step: an empty anchor only moves the caret, so it always works.
void checkAnchor(const std::string& anchor, ItemKey shown, const LinkFacts& facts, LinkResolution& result) {
  if (anchor.empty()) return;
  const std::unordered_set<std::string>* anchors = facts.anchorsOf(shown);
  // A null set means the anchors are unknown: resolved keeps its value and only the flag is
  // raised.
  if (anchors == nullptr) {
    result.anchorUnchecked = true;
    return;
  }
  if (anchors->count(anchor) == 0) {
    result.resolved = false;
    result.anchorMissing = true;
    result.problem = "no anchor '" + anchor + "' in " + itemName(shown);
  }
}

}  // namespace

LinkResolution ResolveLink(const std::string& target, ItemKey from, const LinkFacts& facts) {
  using notesdata::LinkKind;
  LinkResolution result;
  result.parsed = notesdata::ParseLink(target);
  result.kind = notesdata::ClassifyLink(target, result.parsed);
  const notesdata::TLinkParts& parts = result.parsed.Parts;
  if (!result.parsed.Recognised) return result;  // handed to the system: nothing to resolve
  // A recognised link with a parse error counts as broken, and the parser's error text becomes the
  // problem.
  if (!result.parsed.Error.empty()) {
    result.resolved = false;
    result.problem = result.parsed.Error;
    return result;
  }
  // A link naming a file is settled by the disk alone; its anchor is never checked.
  if (!parts.File.empty()) {
    result.resolved = notesdata::FileExistsOnDisk(parts.File);
    if (!*result.resolved) result.problem = "no file " + parts.File;
    return result;
  }
  result.resolved = true;
  // Attachment jumps and the other kinds keep the linking item as the shown one, so their anchor
  // is looked up in the linking item's own document.
  ItemKey shown = from;
  switch (result.kind) {
    case LinkKind::Attachment:
      if (!facts.attachmentExists(parts.AttachID)) {
        result.resolved = false;
        result.problem = "no attachment " + std::to_string(parts.AttachID);
        return result;
      }
      break;
    case LinkKind::Item: {
      ItemKey key{parts.NoteID, parts.ItemID};
      if (!facts.itemExists(key)) {
        result.resolved = false;
        result.problem = "no " + itemName(key);
        return result;
      }
      shown = key;
      break;
    }
    case LinkKind::Guid: {
      std::optional<ItemKey> key = facts.findGuid(parts.Guid);
      if (!key) {
        result.resolved = false;
        result.problem = "no item with GUID " + parts.Guid.toString();
        return result;
      }
      shown = *key;
      break;
    }
    default:
      break;
  }
  // Set for every link that reaches this point, including anchor-only links, where it equals
  // `from`.
  result.target = shown;
  checkAnchor(parts.Anchor, shown, facts, result);
  return result;
}

}  // namespace qvt
