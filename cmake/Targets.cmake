# Helpers that keep each folder's CMakeLists short: a library is every .cpp of its folder,
# a test program is every .cpp of its test folder.

# qv_library(NAME DIR [DEPS targets...])
function(qv_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE qv_options)
endfunction()

# qv_precompile(TARGET HEADERS...): a precompiled header for one target (with QV_PCH). Test
# programs of four or more sources get GoogleTest's; a Qt target calls qv_qt_pch(TARGET).
function(qv_precompile target)
  if(QV_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      # Without the timestamp in the header, ccache can cache what is compiled with it.
      target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
  endif()
endfunction()

# The Qt headers nearly every Qt source includes; whole-module headers would make a header of
# hundreds of MB that each compile (and ccache) has to read.
function(qv_qt_pch target)
  set(headers <QtCore/QObject> <QtCore/QString> <QtCore/QList> <QtCore/QTimer> <QtGui/QFont> <QtGui/QIcon>
      <QtGui/QImage> <QtGui/QPainter>)
  get_target_property(links ${target} LINK_LIBRARIES)
  if(links MATCHES "Qt6::Widgets")
    list(APPEND headers <QtWidgets/QApplication> <QtWidgets/QWidget> <QtWidgets/QMainWindow> <QtWidgets/QDialog>
         <QtWidgets/QLabel> <QtWidgets/QBoxLayout>)
  endif()
  qv_precompile(${target} ${headers})
endfunction()

# qv_test(NAME DIR [DEPS targets...]): one GoogleTest program per test folder.
function(qv_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main qv_options)
  # Building the header costs about three compiles' worth of parsing saved: only larger programs gain.
  list(LENGTH sources count)
  if(count GREATER_EQUAL 4)
    qv_precompile(${name} <gtest/gtest.h> <filesystem> <string> <vector>)
  endif()
  # NO_PRETTY_VALUES: a case is named by its suite's name generator, never by a dump of its value.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
endfunction()

# qv_fuzzer(NAME SOURCE [DEPS targets...])
function(qv_fuzzer name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} qv_options)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
