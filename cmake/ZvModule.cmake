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
