// The window part for embedded objects and small controls: every document view draws OLE
// objects and Flash movies with the reader's painter (the view's context menu offers saving
// them, see ViewTools).
#include "reader/ui/controls/EmbeddedControlView.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/parts/ReaderParts.h"

namespace reader {

void installControlsPart(ReaderContext& context) {
  (void)context;
  installEmbeddedControlPainter();
}

}  // namespace reader
