// The window part for the document view, the attachment list and LoadContent.
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/parts/ReaderParts.h"

namespace reader {

void installContentPart(ReaderContext& context) { (void)context; }

}  // namespace reader
