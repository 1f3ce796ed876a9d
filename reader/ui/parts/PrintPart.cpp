// The window part for printing and the print preview.
#include "reader/ui/main/ContentArea.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/parts/ReaderParts.h"
#include "reader/ui/print/PrintCommands.h"
#include "richdoc/view/TRichDocView.h"

namespace reader {

void installPrintPart(ReaderContext& context) {
  new PrintCommands(context, [&context] {
    return qobject_cast<richdoc::view::TRichDocView*>(context.content.documentView());
  });
}

}  // namespace reader
