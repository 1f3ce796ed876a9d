// The screenshot run.
#include "reader/app/ScreenshotRun.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "reader/ui/main/ErrorReport.h"

namespace reader {

void prepareScreenshotRun() {
  setErrorReporter(
      [](const QString& message) { std::fprintf(stderr, "quillvault-reader: %s\n", qPrintable(message)); });
}

void takeScreenshotWhenShown(QWidget& window, const QString& path) {
  // The start item is loaded synchronously before the window is shown; the short delay lets
  // the first layout and paint settle.
  QTimer::singleShot(300, &window, [&window, path] {
    const QPixmap picture = window.grab();
    const bool saved = picture.save(path, "PNG");
    if (!saved) std::fprintf(stderr, "quillvault-reader: cannot write %s\n", qPrintable(path));
    // Closing runs the normal close sequence (the settings are written).
    window.close();
    QApplication::exit(saved ? 0 : 1);
  });
}

}  // namespace reader
