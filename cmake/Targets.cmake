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

# qv_precompile(TARGET HEADERS...): a precompiled header for one target (with QV_PCH). Every test
# program gets GoogleTest's; a Qt target calls qv_qt_pch(TARGET) for the Qt modules it links.
function(qv_precompile target)
  if(QV_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      # Without the timestamp in the header, ccache can cache what is compiled with it.
      target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
  endif()
endfunction()

function(qv_qt_pch target)
  set(headers <QtCore/QtCore> <QtGui/QtGui>)
  get_target_property(links ${target} LINK_LIBRARIES)
  if(links MATCHES "Qt6::Widgets")
    list(APPEND headers <QtWidgets/QtWidgets>)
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
  qv_precompile(${name} <gtest/gtest.h> <gmock/gmock.h> <filesystem> <string> <vector>)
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
