// A reader window on a written one-item book whose content pane shows a document view filled
// by the test, for the print and view-tool commands.
#pragma once

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "notesdata/dm/Tdm.h"
#include "reader/app/BookController.h"
#include "reader/ui/dialogs/ReaderPrompts.h"
#include "reader/ui/main/ContentArea.h"
#include "reader/ui/main/ErrorReport.h"
#include "reader/ui/main/NotebookTabs.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/main/TfrmQVTReaderMain.h"
#include "richdoc/view/TRichDocView.h"
#include "tests/reader/ReaderBookFixture.h"
#include "tests/richdoc/viewops/ViewFixtures.h"

namespace readertest {

constexpr int32_t kBitsDisableCopy = 0x20000000;
constexpr int32_t kBitsDisablePrint = 0x10000000;

struct ViewWindow {
  // Opens a book of one notebook whose focused item is captioned `caption`; `bits` are the
  // book's restriction bits.
  ViewWindow(const QTemporaryDir& dir, int32_t bits = 0, std::u16string caption = u"Printed item")
      : prompts(nullptr), dm(&prompts), window(dm, dir.filePath("reader-under-test")) {
    reader::setErrorReporter([this](const QString& text) { messages << text; });
    NotesBook book;
    book.Bits = bits;
    BookNotebook note = notebook(1, 1, u"Notes", {item(1, 0, 1, std::move(caption))});
    note.SelectedItemID = 1;
    book.Notebooks = {note};
    // The view is in place before the book opens, as the content pane puts it there.
    view = qobject_cast<richdoc::view::TRichDocView*>(context().content.documentView());
    if (!view) {
      view = new richdoc::view::TRichDocView;
      context().content.setDocumentView(view);
    }
    context().book.OpenNotesFile(writeBook(dir, book, QStringLiteral("view-%1.qvt").arg(bits)));
    window.resize(900, 700);
  }
  ~ViewWindow() { reader::setErrorReporter({}); }

  reader::ReaderContext& context() { return window.context(); }

  // Shows the window with the document view taking the room right of the tree.
  bool show() {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    context().tabs.spMain()->setSizes({200, 700});
    QApplication::processEvents();
    return view->width() > 300;
  }

  // Replaces the shown document by `paragraphs` paragraphs "Paragraph <n> ...".
  void fill(int paragraphs, const std::u16string& extra = {}) {
    view->Clear();
    for (int n = 1; n <= paragraphs; ++n) {
      const std::string text = "Paragraph " + std::to_string(n) + " of the printed document.";
      richdoc::testing::text(view->Document(), std::u16string(text.begin(), text.end()));
    }
    if (!extra.empty()) richdoc::testing::text(view->Document(), extra);
    view->Format();
  }

  reader::ReaderPrompts prompts;
  notesdata::Tdm dm;
  reader::TfrmQVTReaderMain window;
  richdoc::view::TRichDocView* view = nullptr;
  QStringList messages;
};

// The number of pages of a PDF file written by Qt.
inline int pdfPageCount(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QString text = QString::fromLatin1(file.readAll());
  return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
}

}  // namespace readertest
