# Helpers shared by every module's CMakeLists.txt.
#
# zv_library(<target> [SOURCES ...] [GLOB] [DEPS ...])
#   A static library from the module folder. With GLOB every src/*.cpp of the
#   module is taken, so several classes can be added without touching the
#   build file. The module folder itself is the public include root
#   (#include "platform/text/codepage.h" style, rooted at the source tree).
#
# zv_tests(<target> [DEPS ...] [SOURCES ...])
#   One GoogleTest program per module from tests/*.cpp (or the listed
#   sources); registered with CTest. The macro ZV_FIXTURES points at the
#   module's tests/fixtures folder. Each test of the folder carries the
#   module folder as its CTest label.
#
# Every test runs in folders of its own (cmake/testumgebung: a home, the
# XDG folders, a temporary and a working folder, removed when it ends), and
# the watch over the build tree (cmake/baumwache) notes the tree before the
# first test and fails when a test changed it. A test beside zv_tests is
# added with zv_test, which gives it both.
set(ZV_TESTUMGEBUNG ${CMAKE_CURRENT_LIST_DIR}/testumgebung)
set(ZV_BAUMWACHE ${CMAKE_CURRENT_LIST_DIR}/baumwache)
#
# zv_testkoepfe()
#   Called once at the top, before the modules: the precompiled headers the
#   test programs share (see zv_testziel).
#
# zv_testziel(<target> MODELL|FENSTER)
#   How a test program is compiled (zv_tests calls it; a test program made
#   otherwise may call it too): -O1 with line tables (-g1) instead of the
#   build's optimisation and full debug information, and the precompiled
#   header of its kind.

function(zv_library target)
  cmake_parse_arguments(ZV "GLOB" "" "SOURCES;DEPS" ${ARGN})
  set(srcs ${ZV_SOURCES})
  if(ZV_GLOB)
    file(GLOB globbed CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
    list(APPEND srcs ${globbed})
  endif()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ZV_DEPS)
    target_link_libraries(${target} PUBLIC ${ZV_DEPS})
  endif()
endfunction()

function(zv_tests target)
  if(NOT ZV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ZV "" "" "SOURCES;DEPS" ${ARGN})
  set(srcs ${ZV_SOURCES})
  if(NOT srcs)
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  endif()
  if(NOT srcs)
    return()  # a module whose tests are not written yet
  endif()
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE ${ZV_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  if("Qt6::Test" IN_LIST ZV_DEPS OR "kwxlib_ui_testbasis" IN_LIST ZV_DEPS)
    zv_testziel(${target} FENSTER)
  else()
    zv_testziel(${target} MODELL)
  endif()
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE
    ZV_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures"
    ZV_SOURCE_ROOT="${PROJECT_SOURCE_DIR}"
    ZV_BINARY_ROOT="${PROJECT_BINARY_DIR}")
  # The module's folder is the label of every test of its folder, also of
  # those added beside zv_tests: `ctest -L physics` runs calc/physics and
  # the folders below it (-L takes a regular expression).
  file(RELATIVE_PATH module ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(DIRECTORY APPEND PROPERTY LABELS ${module})
  # The test program runs in folders of its own, also when it only lists
  # its tests.
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${ZV_TESTUMGEBUNG})
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED zv_baumwache)
endfunction()

# Most of a test file's compile time went to reading GoogleTest, Qt and the
# standard library anew, and to writing their full debug information. The
# headers are read once for every test program of a kind: zv_testkopf_modell
# holds GoogleTest and the standard library, zv_testkopf_fenster adds the Qt
# widgets, QtTest and the test base. GCC takes a precompiled header only
# where every macro it was made with is defined alike, so the two holders
# carry no definitions of their own, and QtTest's folder macros (they serve
# only QtTest's own main and QFINDTESTDATA; the suite's tests run under
# GoogleTest and find their files through ZV_FIXTURES) are left out: with
# them each test folder would need a header of its own.
set(ZV_TESTKOPF_STD <filesystem> <fstream> <functional> <map> <memory> <optional> <sstream> <string> <vector>)

function(zv_testkoepfe)
  if(NOT ZV_BUILD_TESTS)
    return()
  endif()
  set(quelle ${PROJECT_BINARY_DIR}/zv_testkopf.cpp)
  if(NOT EXISTS ${quelle})
    file(WRITE ${quelle} "int main() { return 0; }\n")
  endif()
  add_executable(zv_testkopf_modell EXCLUDE_FROM_ALL ${quelle})
  target_link_libraries(zv_testkopf_modell PRIVATE GTest::gtest)
  zv_testschalter(zv_testkopf_modell)
  target_precompile_headers(zv_testkopf_modell PRIVATE <gtest/gtest.h> ${ZV_TESTKOPF_STD})

  find_package(Qt6 QUIET COMPONENTS Widgets Test)
  if(NOT TARGET Qt6::Test OR NOT TARGET Qt6::Widgets)
    return()
  endif()
  # Found here, the target serves every module below; their own
  # find_package finds it defined and leaves it so.
  get_target_property(defs Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
  list(FILTER defs EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
  set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${defs}")
  add_executable(zv_testkopf_fenster EXCLUDE_FROM_ALL ${quelle})
  target_link_libraries(zv_testkopf_fenster PRIVATE GTest::gtest Qt6::Widgets Qt6::Test)
  target_include_directories(zv_testkopf_fenster PRIVATE ${PROJECT_SOURCE_DIR})
  zv_testschalter(zv_testkopf_fenster)
  target_precompile_headers(zv_testkopf_fenster PRIVATE <gtest/gtest.h> ${ZV_TESTKOPF_STD}
    <QApplication> <QCheckBox> <QComboBox> <QLabel> <QLineEdit> <QListWidget> <QPushButton> <QTest>
    <QTimer> <QTreeWidget> ${PROJECT_SOURCE_DIR}/kwxlib/ui/testbasis/layout.h)
endfunction()

# What a test program and the holder of its header share: -O1 and line
# tables (-g1), the code model, and ccache's leave to cache it.
# A test's code runs once per test and is not what is shipped: at -O1 it
# compiles in two thirds of the time -O2 takes; the libraries under test
# keep the build's own optimisation. Line tables name file and line in a
# backtrace and a debugger's stack; the programs and libraries keep their
# full debug information, which the symbol package carries.
# One code model, whichever libraries the program links: Qt asks for -fPIC,
# and a header made for -fPIE would not be taken there.
# ccache caches a compile that uses a precompiled header when it may take
# the macros and times the header holds as they are; it hashes the
# header's binary, which a warm cache gives back unchanged.
# GCC (12) takes the copies inside std::string's operator+ for writes out
# of bounds where that code comes from a precompiled header (its
# <bits/char_traits.h>, never the test's own code); a test's real faults of
# that kind are the sanitizer run's to find.
function(zv_testschalter target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1> $<$<CONFIG:RelWithDebInfo>:-g1> -fPIC
    $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds> $<$<CXX_COMPILER_ID:GNU>:-Wno-stringop-overflow>)
  if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "env;CCACHE_SLOPPINESS=pch_defines,time_macros;${CMAKE_CXX_COMPILER_LAUNCHER}")
  endif()
endfunction()

function(zv_testziel target art)
  zv_testschalter(${target})
  if(art STREQUAL "FENSTER" AND TARGET zv_testkopf_fenster)
    target_precompile_headers(${target} REUSE_FROM zv_testkopf_fenster)
  elseif(TARGET zv_testkopf_modell)
    target_precompile_headers(${target} REUSE_FROM zv_testkopf_modell)
  endif()
endfunction()

# zv_test(NAME <name> COMMAND <program or target> [ARGUMENT ...])
#   A test beside zv_tests: its command runs in folders of its own and
#   under the watch over the build tree, as every GoogleTest program does.
function(zv_test)
  cmake_parse_arguments(ZV "" "NAME" "COMMAND" ${ARGN})
  list(POP_FRONT ZV_COMMAND programm)
  if(TARGET ${programm})
    set(programm $<TARGET_FILE:${programm}>)
  endif()
  add_test(NAME ${ZV_NAME} COMMAND ${ZV_TESTUMGEBUNG} ${programm} ${ZV_COMMAND})
  set_tests_properties(${ZV_NAME} PROPERTIES FIXTURES_REQUIRED zv_baumwache)
endfunction()

# zv_baumwache()
#   The watch's two tests: the note of the build tree before the first test
#   that requires it, the comparison after the last.
function(zv_baumwache)
  if(NOT ZV_BUILD_TESTS)
    return()
  endif()
  add_test(NAME BuildBaumVorDenTests COMMAND ${ZV_BAUMWACHE} vorher ${PROJECT_BINARY_DIR})
  add_test(NAME BuildBaumNachDenTests COMMAND ${ZV_BAUMWACHE} nachher ${PROJECT_BINARY_DIR})
  set_tests_properties(BuildBaumVorDenTests PROPERTIES FIXTURES_SETUP zv_baumwache LABELS testbasis TIMEOUT 300)
  set_tests_properties(BuildBaumNachDenTests PROPERTIES FIXTURES_CLEANUP zv_baumwache LABELS testbasis TIMEOUT 300)
endfunction()

# zv_benchmark(<target> SOURCES ... DEPS ...)
#   A Google Benchmark program (built only with ZV_BUILD_BENCH).
function(zv_benchmark target)
  if(NOT ZV_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(ZV "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ZV_SOURCES})
  target_link_libraries(${target} PRIVATE ${ZV_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# zv_shipped_data(<target>)
#   Puts the shipped data beside a program of the build tree, where the
#   program looks first: the report forms (copied) and the default database
#   (a link to the tables built from data/db). An installation puts the same
#   under <prefix>/share/zorvane.
function(zv_shipped_data target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/data/forms $<TARGET_FILE_DIR:${target}>
    COMMAND ${CMAKE_COMMAND} -E create_symlink ${PROJECT_BINARY_DIR}/data/db $<TARGET_FILE_DIR:${target}>/db
    VERBATIM)
  if(TARGET zv_default_db)
    add_dependencies(${target} zv_default_db)
  endif()
endfunction()

# zv_beside(<target> <sibling>...)
#   Links each sibling program or library (a target of the build, also one
#   defined in a later folder) into the folder of <target> after it is
#   built. An installed program finds its siblings beside itself (or in the
#   suite's private library folder) and never through a path of the machine
#   it was built on; in the build tree, where every target has a folder of
#   its own, these links put them beside it.
function(zv_beside target)
  foreach(sibling IN LISTS ARGN)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:${sibling}>
              $<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_NAME:${sibling}>
      VERBATIM)
    add_dependencies(${target} ${sibling})
  endforeach()
endfunction()
