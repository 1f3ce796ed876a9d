// One offscreen QApplication for the whole test program.
#pragma once

#include <QApplication>

namespace readertest {

inline QApplication& app() {
  static int argc = 1;
  static char name[] = "test_reader_content";
  static char* argv[] = {name, nullptr};
  // Never destroyed: run from static destruction, QApplication's destructor would reach Qt's
  // own globals (icon and MIME caches) after they are gone. The pointer stays reachable.
  static QApplication* instance = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *instance;
}

}  // namespace readertest
