// The window part for the view tools, copy, find, bars, fonts and the Help commands.
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/parts/ReaderParts.h"

namespace reader {

void installViewToolsPart(ReaderContext& context) { (void)context; }

}  // namespace reader
