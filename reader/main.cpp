// quillvault-reader: process start. The data module comes first, then the main window, then
// the event loop. An exception that escapes an event handler is reported and the loop goes on.
#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <string_view>

#include "notesdata/dm/Tdm.h"
#include "reader/app/CommandLine.h"
#include "reader/app/ScreenshotRun.h"
#include "reader/ui/dialogs/ReaderPrompts.h"
#include "reader/ui/main/ErrorReport.h"
#include "reader/ui/main/TfrmQVTReaderMain.h"
#include "reader/ui/panels/PanelsAtStart.h"

namespace {

class ReaderApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    bool handled = false;
    if (!reader::guarded([&] { handled = QApplication::notify(receiver, event); })) return true;
    return handled;
  }
};

// The reader's own program file (where a carried book sits).
QString ownProgramFile() {
  const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  return self.isEmpty() ? QCoreApplication::applicationFilePath() : self;
}

}  // namespace

int main(int argc, char* argv[]) {
  // --help answers before the application needs a display.
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
      std::fputs(qPrintable(reader::readerUsage()), stdout);
      return 0;
    }
  }
  ReaderApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillvault Reader"));
  QApplication::setDesktopFileName(QStringLiteral("quillvault-reader"));

  QStringList args = QApplication::arguments();
  args.removeFirst();
  const reader::ReaderArguments arguments = reader::parseReaderArguments(args);
  if (arguments.help) {
    std::fputs(qPrintable(reader::readerUsage()), stdout);
    return 0;
  }
  if (!arguments.error.isEmpty()) {
    std::fprintf(stderr, "quillvault-reader: %s\n%s", qPrintable(arguments.error),
                 qPrintable(reader::readerUsage()));
    return 2;
  }

  reader::ReaderPrompts prompts(nullptr);
  notesdata::Tdm dm(&prompts);
  reader::TfrmQVTReaderMain window(dm, ownProgramFile());
  prompts.setParentWidget(&window);
  if (!arguments.screenshotPath.isEmpty()) reader::prepareScreenshotRun();
  window.FormCreate(arguments);
  window.show();
  if (!arguments.panel.isEmpty() || !arguments.searchText.isEmpty())
    reader::openPanelsAtStart(window, arguments.panel, arguments.searchText);
  if (!arguments.screenshotPath.isEmpty()) reader::takeScreenshotWhenShown(window, arguments.screenshotPath);
  return app.exec();
}
