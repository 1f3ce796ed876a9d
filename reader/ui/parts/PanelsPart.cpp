// The window part for the search, result and tags panels.
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/parts/ReaderParts.h"

namespace reader {

void installPanelsPart(ReaderContext& context) { (void)context; }

}  // namespace reader
