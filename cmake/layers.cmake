# Each library and test program is compiled a batch of its sources at a time:
# most of a file's compile time goes to the headers it includes (the till's
# headers, the standard library, GoogleTest) and the inline code they bring,
# which a batch reads and generates once. A source whose file-local names
# clash with another's is listed in cmake/compiled_alone.cmake (or marked
# SKIP_UNITY_BUILD_INCLUSION) and compiled alone.
# The batch files include the sources by their path below the source tree, so
# that the compiler cache (CCACHE_BASEDIR) still shares them between clones.
include(${CMAKE_CURRENT_LIST_DIR}/compiled_alone.cmake)
option(ORVEX_UNITY "Compile each target's sources in batches" ON)
set(ORVEX_UNITY_BATCH 8 CACHE STRING "Sources in each batch of a batched build")

# orvex_together_sources(OUT TARGET SOURCES...): SOURCES kept out of TARGET's
# batches, those of each ORVEX_COMPILED_TOGETHER group that are there compiled
# as one file of their own, the rest alone.
function(orvex_together_sources out target)
  set(alone ${ARGN})
  set(result "")
  set(group_number 0)
  foreach(group IN LISTS ORVEX_COMPILED_TOGETHER)
    string(REPLACE "+" ";" members "${group}")
    set(content "")
    foreach(member IN LISTS members)
      set(source "${PROJECT_SOURCE_DIR}/${member}")
      if(source IN_LIST alone)
        string(APPEND content "#include \"${member}\"\n")
        list(REMOVE_ITEM alone "${source}")
      endif()
    endforeach()
    if(content)
      set(group_file "${CMAKE_BINARY_DIR}/unity/${target}/together_${group_number}.cpp")
      file(CONFIGURE OUTPUT "${group_file}" CONTENT "${content}" @ONLY)
      list(APPEND result "${group_file}")
      math(EXPR group_number "${group_number} + 1")
    endif()
  endforeach()
  set(${out} ${result} ${alone} PARENT_SCOPE)
endfunction()

# orvex_unity_sources(OUT TARGET SOURCES...): the sources to compile for
# TARGET, in batches when ORVEX_UNITY is on.
function(orvex_unity_sources out target)
  set(sources ${ARGN})
  if(NOT ORVEX_UNITY)
    set(${out} ${sources} PARENT_SCOPE)
    return()
  endif()
  list(SORT sources)
  set(alone "")
  set(batched "")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${source}")
    get_source_file_property(skip "${source}" SKIP_UNITY_BUILD_INCLUSION)
    if(skip OR relative IN_LIST ORVEX_COMPILED_ALONE)
      list(APPEND alone "${source}")
    else()
      list(APPEND batched "${source}")
    endif()
  endforeach()
  list(LENGTH batched count)
  if(count LESS 2)
    set(${out} ${sources} PARENT_SCOPE)
    return()
  endif()
  orvex_together_sources(result ${target} ${alone})
  set(batch 0)
  set(in_batch 0)
  set(content "")
  foreach(source IN LISTS batched)
    file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${source}")
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    math(EXPR count "${count} - 1")
    if(in_batch EQUAL ORVEX_UNITY_BATCH OR count EQUAL 0)
      set(batch_file "${CMAKE_BINARY_DIR}/unity/${target}/batch_${batch}.cpp")
      # Written only when its list changes, so that nothing is rebuilt for nothing.
      file(CONFIGURE OUTPUT "${batch_file}" CONTENT "${content}" @ONLY)
      list(APPEND result "${batch_file}")
      math(EXPR batch "${batch} + 1")
      set(in_batch 0)
      set(content "")
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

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
    orvex_unity_sources(sources ${name} ${sources})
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
  orvex_unity_sources(sources ${name} ${sources})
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
