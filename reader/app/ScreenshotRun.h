// --screenshot: once the window is shown and its start item loaded, the window is grabbed to
// a PNG, the window is closed as usual and the reader exits with 0 (1 when the file cannot be
// written). Messages that would
// block the run go to standard error instead of message boxes.
#pragma once

#include <QString>

class QWidget;

namespace reader {

void prepareScreenshotRun();
void takeScreenshotWhenShown(QWidget& window, const QString& path);

}  // namespace reader
