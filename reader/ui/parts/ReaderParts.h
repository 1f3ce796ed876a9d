// The parts of the window. Each part is installed once, when the window is built, and wires
// itself to the shared pieces in ReaderContext: it creates its widgets and controllers
// (parented to the window), binds its commands, sets the document hooks it provides and
// connects to the book's open and close signals. The main window calls them in this order.
#pragma once

namespace reader {

struct ReaderContext;

// File Open/Close, Exit, the tree panel command and the attachment pane choice (Parts of the
// window itself).
void installWindowPart(ReaderContext& context);
// The document view, the attachment list and the item loading (content pane).
void installContentPart(ReaderContext& context);
// Links, jumps, navigation history and item navigation commands.
void installNavigationPart(ReaderContext& context);
// Printing and print preview.
void installPrintPart(ReaderContext& context);
// Auto scroll, hand tool, find, copy, select all, bars, fonts, About and Visit Website.
void installViewToolsPart(ReaderContext& context);
// Embedded objects and small controls inside documents.
void installControlsPart(ReaderContext& context);
// The search, result and tags panels.
void installPanelsPart(ReaderContext& context);

}  // namespace reader
