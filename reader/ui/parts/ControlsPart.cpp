// The window part for embedded objects and small controls.
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/parts/ReaderParts.h"

namespace reader {

void installControlsPart(ReaderContext& context) { (void)context; }

}  // namespace reader
