// One item's document, read the one way every part of the program reads it: the window's view,
// the export, the link and text commands. Nobody else opens RVFData and loads it by hand.
//
// Contract:
//   - ReadItemStream fetches the item's RVFData BLOB through the data module (GetRVFData, handed
//     back with FreeBLOBStream before returning, also on failure), deciphered with `password`
//     when one is given. The password must already be checked (Tdm::PassIsRight): a wrong one
//     cannot be told from the right one by the cipher and gives garbage.
//   - ReadItemDocument loads that stream into a fresh model with the reader's initial style
//     sheet. Engine errors (a missing notebook table, damaged pages or BLOBs) propagate as
//     EABSException; an item that is not there reads as an empty stream, as GetRVFData gives it
//     (look the item up first). A damaged document never throws: the model keeps what was read
//     and `Complete` is false.
//   - kTextOnly skips what the text does not need (pictures are not decoded); the model's plain
//     text (richdoc::documentPlainText) is the same as with kFull.
// The returned model owns its style sheet; both live as long as the TItemDocument. Main thread
// only (it uses the data module's shared query).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "notesdata/dm/Tdm.h"
#include "richdoc/model/TRVRootData.h"
#include "richdoc/model/TRVStyle.h"
#include "richdoc/rvf/RVFOptions.h"

namespace notesdata {

enum class DocumentLoad { kFull, kTextOnly };

struct TItemDocument {
  std::unique_ptr<richdoc::TRVStyle> Style;
  std::unique_ptr<richdoc::TRVRootData> Document;  // never null; its style sheet is *Style
  bool Complete = false;                           // false: damaged, Document ends where reading stopped
  richdoc::TRVFWarnings Warnings;
};

// The whole value of a BLOB stream of the data module, deciphered with `password` when given;
// the stream is handed back with FreeBLOBStream (also on failure). The size the BLOB claims
// never sizes a buffer: it is read piece by piece.
std::vector<uint8_t> ReadBlobValue(Tdm& dm, BlobStream stream, std::optional<std::string_view> password);

std::vector<uint8_t> ReadItemStream(Tdm& dm, int32_t ANoteID, int32_t AItemID,
                                    std::optional<std::string_view> password = std::nullopt);

// Loads stored document bytes already in memory.
TItemDocument LoadItemDocument(std::span<const uint8_t> stream, DocumentLoad mode = DocumentLoad::kFull);

TItemDocument ReadItemDocument(Tdm& dm, int32_t ANoteID, int32_t AItemID,
                               std::optional<std::string_view> password = std::nullopt,
                               DocumentLoad mode = DocumentLoad::kFull);

}  // namespace notesdata
