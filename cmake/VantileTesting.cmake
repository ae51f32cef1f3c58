# SPDX-License-Identifier: GPL-3.0-or-later
# vantile_add_test(NAME [QT] SOURCES file... LIBS lib... [ENVIRONMENT var=value...]
#                  [PROPERTIES name value...] [SLOW_TESTS Suite.Test... SLOW_TIMEOUT seconds]):
# a GoogleTest program whose tests ctest finds one by one, each under a time-out so that a hang (a
# stray modal box, say) fails instead of stalling the run. QT gives it a QApplication on the
# offscreen platform and a printer of QStrings for its failures. PROPERTIES go to each of its
# tests. SLOW_TESTS, which wait out a clock of the program, get SLOW_TIMEOUT in place of the usual
# time-out; the others keep it.
include(GoogleTest)
if(CMAKE_CROSSCOMPILING AND WIN32)
  # Debian packages no GoogleTest for mingw-w64: build it from its source package.
  set(INSTALL_GTEST OFF)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()

set(VANTILE_TEST_TIMEOUT 60 CACHE STRING "Seconds one test may run")

# A runtime folder of the build's own for the tests, private as the toolkit wants it, so that a
# session without one (CI, a root shell) neither shares /tmp/runtime-USER nor warns at every
# start. Tests that need a runtime folder of their own set one.
set(VANTILE_TEST_RUNTIME_DIR ${CMAKE_BINARY_DIR}/test-runtime)
file(MAKE_DIRECTORY ${VANTILE_TEST_RUNTIME_DIR})
file(CHMOD ${VANTILE_TEST_RUNTIME_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

function(vantile_add_test name)
  cmake_parse_arguments(T "QT" "SLOW_TIMEOUT" "SOURCES;LIBS;ENVIRONMENT;PROPERTIES;SLOW_TESTS"
    ${ARGN})
  if(T_QT)
    add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/qt_test_main.cpp)
    target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Widgets Qt6::Test GTest::gmock GTest::gtest)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    # Every source of a widget test sees the QString printer, so that a failed comparison of texts
    # shows the texts, however the file came to include QString.
    target_compile_options(${name}
      PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/fakes/qstring_printer.h)
    list(APPEND T_ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  else()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  endif()
  if(NOT CMAKE_CROSSCOMPILING)
    list(APPEND T_ENVIRONMENT XDG_RUNTIME_DIR=${VANTILE_TEST_RUNTIME_DIR})
  endif()
  if(CMAKE_CROSSCOMPILING)
    # Listing the tests would mean running the program under its emulator at build time: read
    # them from the sources instead.
    gtest_add_tests(TARGET ${name} SOURCES ${T_SOURCES} TEST_LIST tests)
    set_tests_properties(${tests} PROPERTIES
      TIMEOUT ${VANTILE_TEST_TIMEOUT} ENVIRONMENT "${T_ENVIRONMENT}" ${T_PROPERTIES})
    if(T_SLOW_TESTS)
      set_tests_properties(${T_SLOW_TESTS} PROPERTIES TIMEOUT ${T_SLOW_TIMEOUT})
    endif()
  else()
    # The discovered tests' properties pass through a generated script that splits a list value
    # into words, so that an ENVIRONMENT property would keep only its first entry: the tests run
    # under `cmake -E env` instead, which the script passes on whole.
    if(T_ENVIRONMENT)
      set_target_properties(${name} PROPERTIES
        CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${T_ENVIRONMENT}")
    endif()
    set(others "")
    if(T_SLOW_TESTS)
      list(JOIN T_SLOW_TESTS ":" slow)
      gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        TEST_FILTER "${slow}"
        PROPERTIES ${T_PROPERTIES} TIMEOUT ${T_SLOW_TIMEOUT})
      set(others TEST_FILTER "-${slow}")
    endif()
    gtest_discover_tests(${name}
      DISCOVERY_TIMEOUT 60
      ${others}
      PROPERTIES TIMEOUT ${VANTILE_TEST_TIMEOUT} ${T_PROPERTIES})
  endif()
endfunction()
