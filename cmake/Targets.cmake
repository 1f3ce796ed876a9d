# Helpers that keep each folder's CMakeLists short: a library is every .cpp of its folder(s),
# a test program is every .cpp of its test folder.
#
# Layering. Every library's headers are reachable only through an include root of its own in
# the build tree, build/include/<target>/, holding one symlink per source folder, named after
# that folder: build/include/qv_dbengine_base/dbengine/base -> <source>/dbengine/base. That
# root is the library's only PUBLIC include path, and linking a library hands its root on.
# So "dbengine/base/ByteReader.h" keeps its spelling everywhere, resolves in every layer that
# links qv_dbengine_base, and fails to compile in any layer that does not (a wrong-way
# include such as "notesdata/..." inside dbengine/ is "No such file or directory").
#
# A new library declares its layer by the folder it lives in and the libraries it links:
#   qv_library(qv_richdoc_view ${CMAKE_CURRENT_SOURCE_DIR} DEPS qv_richdoc Qt6::Widgets)
# Its headers are then "richdoc/view/...", and it may include exactly richdoc's headers (and
# what richdoc links) besides its own. A library made of several folders lists them:
#   qv_library(qv_notesdata ${CMAKE_CURRENT_SOURCE_DIR} FOLDERS records dm DEPS ...)
# An executable at the top of the stack (qvt, the reader window) gets its own root the same
# way with qv_include_root(<target> PRIVATE <folder>...).

# qv_include_root(TARGET SCOPE FOLDER...): gives TARGET an include root that holds exactly
# FOLDER... (absolute, inside the source tree), spelled as their paths from the source root.
function(qv_include_root target scope)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  foreach(folder ${ARGN})
    file(RELATIVE_PATH spelled ${PROJECT_SOURCE_DIR} ${folder})
    if(spelled MATCHES "^\\.\\." OR spelled STREQUAL "")
      message(FATAL_ERROR "qv_include_root(${target}): ${folder} is not a folder below the source root")
    endif()
    get_filename_component(parent ${root}/${spelled} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${folder} ${root}/${spelled} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# qv_library(NAME DIR [FOLDERS sub...] [DEPS targets...]): a static library of DIR's .cpp
# files (or of DIR/sub/*.cpp for each listed FOLDERS entry), exporting only its own headers.
function(qv_library name dir)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPS" ${ARGN})
  set(folders ${dir})
  if(ARG_FOLDERS)
    list(TRANSFORM ARG_FOLDERS PREPEND ${dir}/ OUTPUT_VARIABLE folders)
  endif()
  set(sources)
  foreach(folder ${folders})
    if(NOT IS_DIRECTORY ${folder})
      message(FATAL_ERROR "qv_library(${name}): folder ${folder} does not exist")
    endif()
    file(GLOB folder_sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  add_library(${name} STATIC ${sources})
  qv_include_root(${name} PUBLIC ${folders})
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

# qv_test(NAME DIR [DEPS targets...]): one GoogleTest program per test folder. Tests sit above
# every layer and may also include test helpers by their path from the source root.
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
