# orvex_layer(NAME "DIR[;DIR...]" DEPS...)
# A static library of every .cpp in the given folders (not their sub-folders).
# A layer with no sources yet is an empty interface library, so the tree builds
# while later layers are still empty.
function(orvex_layer name dirs)
  set(sources "")
  foreach(dir IN LISTS dirs)
    file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# orvex_test(NAME DIR [SHARDS N] DEPS...): one GoogleTest program of every .cpp
# in tests/DIR, run as N CTest entries (1 unless said).
function(orvex_test name dir)
  cmake_parse_arguments(PARSE_ARGV 2 test "" "SHARDS" "")
  set(deps ${test_UNPARSED_ARGUMENTS})
  set(shards 1)
  if(test_SHARDS)
    set(shards ${test_SHARDS})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${deps} GTest::gtest GTest::gmock GTest::gtest_main)
  # One process per program, or a few shards, instead of one per test case:
  # starting a sanitized program costs more than most of its tests. Programs
  # whose tests take more than a few seconds in all get shards, so that no
  # entry holds up a busy machine's run past its time limit.
  math(EXPR last_shard "${shards} - 1")
  foreach(shard RANGE ${last_shard})
    add_test(NAME ${name}.${shard} COMMAND ${name} --gtest_brief=1)
    # intercept_tls_get_addr=0: the leak checker of Debian 12's compilers
    # keeps stale records of the Qt plugins' thread-local blocks and can
    # crash reading one at exit, depending only on how memory was laid out.
    set_tests_properties(${name}.${shard} PROPERTIES ENVIRONMENT
      "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard};ORVEX_TEST_FIXTURES=${CMAKE_CURRENT_SOURCE_DIR}/fixtures;ASAN_OPTIONS=intercept_tls_get_addr=0;${ORVEX_TEST_TEMP_ENV}")
  endforeach()
endfunction()
