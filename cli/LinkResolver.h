// Whether a link of an item document leads somewhere, judged the way the reader's jump handler
// follows it: an attachment, item or GUID jump, then the anchor in the document shown after the
// jump (the linking item's own document when nothing else was shown). Shared by `qvt links` and
// `qvt check`, which supply the book's facts through LinkFacts.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>

#include "notesdata/links/LinkKind.h"
#include "notesdata/links/ParseLink.h"

namespace qvt {

struct ItemKey {
  int32_t noteId = -1;
  int32_t itemId = -1;
  friend bool operator==(const ItemKey&, const ItemKey&) = default;
};

struct LinkFacts {
  // The item is in one of the book's notebooks (the ones the reader shows as tabs).
  std::function<bool(ItemKey)> itemExists;
  // The first item (tab order, tree order) with this GUID.
  std::function<std::optional<ItemKey>(const notesdata::TGuid&)> findGuid;
  // The anchor names of an item's document; null when they cannot be known (an encrypted item
  // without its password, or a document that failed to read).
  std::function<const std::unordered_set<std::string>*(ItemKey)> anchorsOf;
  std::function<bool(int32_t attachId)> attachmentExists;
};

struct LinkResolution {
  notesdata::LinkKind kind = notesdata::LinkKind::File;
  notesdata::TParsedLink parsed;
  std::optional<ItemKey> target;  // the item whose document is shown after the jump
  // True when the item, attachment and anchor exist; false with `problem` set when one does
  // not; nullopt for addresses and files the reader hands to the system.
  std::optional<bool> resolved;
  std::string problem;
  bool anchorMissing = false;    // the item was found, the anchor in it was not
  bool anchorUnchecked = false;  // the target's anchors could not be read
};

LinkResolution ResolveLink(const std::string& target, ItemKey from, const LinkFacts& facts);

}  // namespace qvt
