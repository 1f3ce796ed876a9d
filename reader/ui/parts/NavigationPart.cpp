// The window part for links, jumps, the navigation history and the item navigation commands.
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/parts/ReaderParts.h"

namespace reader {

void installNavigationPart(ReaderContext& context) { (void)context; }

}  // namespace reader
