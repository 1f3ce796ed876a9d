// Trimming a style sheet to the styles a document uses, renumbering every reference.
#pragma once

namespace richdoc {

class TCustomRVData;
class TRVStyle;

// Deletes the styles of the chosen tables that are neither standard nor used by an item of
// `document` (cells and notes included) nor reachable from a kept style, then renumbers style
// references in `style` and in every item. Called after each load with all three true.
void DeleteUnusedStyles(TCustomRVData& document, TRVStyle& style, bool textStyles, bool paraStyles,
                        bool listStyles);

}  // namespace richdoc
