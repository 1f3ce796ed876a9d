// The plain text of an RVF stream: the one way the full-text search, `qvt text` and every
// other text consumer turn a stored document into text.
//
// The stream is loaded in text-only mode (pictures are not decoded, RVFReadSettings::TextOnly)
// with the reader's initial style sheet; the text is the documentPlainText() of the document that
// load gives, built while reading without keeping the items, so positions in the text are the
// linear positions of the same document loaded for display. Never throws (except std::bad_alloc); a damaged
// stream gives the text read up to the damage with `ok` false. Safe to call from several threads at once.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "richdoc/rvf/RVFOptions.h"

namespace richdoc::rvf {

struct RVFText {
  std::u16string text;  // documentPlainText() of the loaded document
  bool ok = false;      // false: the stream was damaged and `text` ends where reading stopped
};

// `settings.TextOnly` is forced on; the other settings are used as given.
RVFText ReadRVFText(std::span<const uint8_t> stream, RVFReadSettings settings = {});

}  // namespace richdoc::rvf
