# vantile_add_test(NAME SOURCES file... LIBS lib...): a GoogleTest program whose tests ctest finds
# one by one, each under a time-out so that a hang fails instead of stalling the run.
include(GoogleTest)
find_package(GTest REQUIRED)

set(VANTILE_TEST_TIMEOUT 60 CACHE STRING "Seconds one test may run")

function(vantile_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${VANTILE_TEST_TIMEOUT} ENVIRONMENT "${T_ENVIRONMENT}")
endfunction()
