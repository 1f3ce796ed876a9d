// The panels asked for on the command line (--panel, --search): opened, and a search run to
// its end, before the event loop starts, so that a screenshot shows them.
#pragma once

#include <QString>

namespace reader {

class TfrmQVTReaderMain;

// `panel`: "search", "result", "tags" or empty; `searchText`: searched in the titles and
// documents of the whole book, the first hit then focused. Does nothing without a book.
void openPanelsAtStart(TfrmQVTReaderMain& window, const QString& panel, const QString& searchText);

}  // namespace reader
