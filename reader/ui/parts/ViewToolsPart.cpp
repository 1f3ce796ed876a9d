// The window part for the view tools, copy, find, bars, fonts and the Help commands.
#include "reader/ui/main/ContentArea.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/parts/ReaderParts.h"
#include "reader/ui/print/FindCommands.h"
#include "reader/ui/print/ViewTools.h"
#include "reader/ui/print/WindowTools.h"
#include "richdoc/view/TRichDocView.h"

namespace reader {

void installViewToolsPart(ReaderContext& context) {
  new WindowTools(context);
  auto shownView = [&context] {
    return qobject_cast<richdoc::view::TRichDocView*>(context.content.documentView());
  };
  new ViewTools(context, shownView);
  new FindCommands(context, shownView);
}

}  // namespace reader
