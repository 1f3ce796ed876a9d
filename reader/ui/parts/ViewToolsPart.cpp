// The window part for the view tools, copy, find, bars, fonts and the Help commands.
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/parts/ReaderParts.h"
#include "reader/ui/print/WindowTools.h"

namespace reader {

void installViewToolsPart(ReaderContext& context) { new WindowTools(context); }

}  // namespace reader
