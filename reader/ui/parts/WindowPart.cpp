// The window's own commands: File Open and Close, Exit, the tree panel and the attachment pane
// choice.
#include <QApplication>
#include <QFileDialog>

#include "reader/app/BookController.h"
#include "reader/ui/main/ErrorReport.h"
#include "reader/ui/main/ReaderActions.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/main/TfrmQVTReaderMain.h"
#include "reader/ui/main/TreeController.h"
#include "reader/ui/main/WindowState.h"
#include "reader/ui/parts/ReaderParts.h"

namespace reader {

void installWindowPart(ReaderContext& context) {
  ReaderActions& actions = context.actions;
  // The dialog offers .qvt files and a catch-all filter; an empty name means it was cancelled and
  // no book is opened.
  actions.bind(actions.ActionFileOpen, [&context] {
    const QString file = QFileDialog::getOpenFileName(
        &context.window, QObject::tr("Open"), QString(),
        QObject::tr("Quillvault Files (*.qvt)") + ";;" + QObject::tr("All files (*)"));
    if (!file.isEmpty()) guarded([&] { context.book.OpenNotesFile(file); });
  });
  // Closing runs through guarded like opening; Exit closes the main window just as its own close
  // button would.
  actions.bind(actions.ActionFileClose, [&context] { guarded([&] { context.book.CloseNotesFile(); }); });
  actions.bind(actions.FileExit, [&context] { context.window.close(); });
  actions.bind(actions.ViewTreePanel, [&context] { context.trees->ViewTreePanelClick(); });
  // Both attachment pane choices set the one flag in the window state: true shows the pane
  // automatically, false keeps it hidden.
  actions.bind(actions.AttachAutoShow, [&context] { context.state.setAttachAuto(true); });
  actions.bind(actions.AttachKeepHidden, [&context] { context.state.setAttachAuto(false); });
}

}  // namespace reader
