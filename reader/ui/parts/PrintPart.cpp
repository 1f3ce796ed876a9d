// The window part for printing and the print preview.
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/parts/ReaderParts.h"

namespace reader {

void installPrintPart(ReaderContext& context) { (void)context; }

}  // namespace reader
