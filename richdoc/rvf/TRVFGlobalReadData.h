// What every nested read of one load shares: style mappings, the stream's units, warnings and
// the nesting depth. Owned by the outermost load; nested readers hold a reference.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "richdoc/model/StyleEnums.h"
#include "richdoc/model/TRVRootData.h"
#include "richdoc/model/TRVStyle.h"
#include "richdoc/rvf/RVFOptions.h"

namespace richdoc::rvf {

struct TRVFGlobalReadData {
  TRVFGlobalReadData(TRVRootData& rootDocument, TRVStyle& styleSheet, const RVFReadSettings& readSettings)
      : root(rootDocument), style(styleSheet), settings(readSettings) {}

  TRVRootData& root;
  TRVStyle& style;
  const RVFReadSettings& settings;
  // Stream index to style-sheet index; only insertions that merge styles create them, so a load
  // never has one.
  std::optional<std::vector<int32_t>> RVFTextStylesMapping;
  std::optional<std::vector<int32_t>> RVFParaStylesMapping;
  std::optional<std::vector<int32_t>> RVFListStylesMapping;
  TRVStyleUnits Units = TRVStyleUnits::rvstuPixels;
  TRVFWarnings warnings;
  int depth = 0;
};

}  // namespace richdoc::rvf
