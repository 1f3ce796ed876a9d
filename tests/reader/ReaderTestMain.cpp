// Runs every registered Qt Test class of the reader in one program; non-zero when any fails.
// READER_TEST_CLASS=PanelsTest runs only that class (its functions can then be named as usual).
#include <QApplication>
#include <QTest>

#include "tests/reader/ReaderTestRegistry.h"

namespace readertest {

std::vector<TestFactory>& registry() {
  static std::vector<TestFactory> factories;
  return factories;
}

}  // namespace readertest

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QByteArray only = qgetenv("READER_TEST_CLASS");
  int failures = 0;
  for (const auto& factory : readertest::registry()) {
    std::unique_ptr<QObject> test = factory();
    if (!only.isEmpty() && only != test->metaObject()->className()) continue;
    failures += QTest::qExec(test.get(), argc, argv) != 0 ? 1 : 0;
  }
  return failures == 0 ? 0 : 1;
}
