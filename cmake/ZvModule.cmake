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
  # The recovery files of the calculations the tests run go to a state
  # folder of the build, never to the user's own.
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES TIMEOUT 300 ENVIRONMENT "XDG_STATE_HOME=${PROJECT_BINARY_DIR}/tests-zustand")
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
