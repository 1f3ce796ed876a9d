// Registration of the reader's Qt Test classes into the one test program.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace readertest {

using TestFactory = std::function<std::unique_ptr<QObject>()>;
std::vector<TestFactory>& registry();

template <class Test>
struct Register {
  Register() {
    registry().push_back([] { return std::make_unique<Test>(); });
  }
};

}  // namespace readertest

#define READER_TEST(Class) static readertest::Register<Class> register##Class
