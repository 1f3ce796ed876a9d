// One offscreen QApplication for the whole test program.
#pragma once

#include <QApplication>
#include <memory>

namespace readertest {

inline QApplication& app() {
  static int argc = 1;
  static char name[] = "test_reader_content";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> instance = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *instance;
}

}  // namespace readertest
