# Shared compile settings and the helpers every module's CMakeLists.txt uses.
add_library(bulwark_options INTERFACE)
target_compile_options(bulwark_options INTERFACE -Wall -Wextra)
target_include_directories(bulwark_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(bulwark_options INTERFACE BULWARK_BUNDLE_KEY=${BULWARK_BUNDLE_KEY})
# The checkout's path, for tools, tests and benchmarks that read content/ in place. Kept out of
# bulwark_options so the game's objects do not depend on where the tree lives (ccache hits across clones).
add_library(bulwark_source_dir INTERFACE)
target_compile_definitions(bulwark_source_dir INTERFACE BULWARK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
if(BULWARK_SANITIZE)
  target_compile_options(bulwark_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  target_link_options(bulwark_options INTERFACE -fsanitize=address,undefined)
endif()

if(BULWARK_TSAN)
  target_compile_options(bulwark_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(bulwark_options INTERFACE -fsanitize=thread)
endif()

# bulwark_library(NAME <target> SOURCES ... [DEPS ...])
function(bulwark_library)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_library(${A_NAME} STATIC ${A_SOURCES})
  target_link_libraries(${A_NAME} PUBLIC bulwark_options ${A_DEPS})
endfunction()

# bulwark_test(NAME <exe> SOURCES ... [DEPS ...] [LABELS ...])
# One executable per test folder; each GoogleTest case becomes a CTest test.
function(bulwark_test)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT BULWARK_TESTS)
    return()
  endif()
  add_executable(${A_NAME} ${A_SOURCES})
  target_link_libraries(${A_NAME} PRIVATE bulwark_options bulwark_test_support ${A_DEPS} GTest::gtest
                        GTest::gmock)
  set(props ENVIRONMENT "BULWARK_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(A_LABELS)
    list(APPEND props LABELS "${A_LABELS}")
  endif()
  gtest_discover_tests(${A_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

# bulwark_bench(NAME <exe> SOURCES ... [DEPS ...]): a Google Benchmark binary; built, never run by CTest.
function(bulwark_bench)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS" ${ARGN})
  if(NOT BULWARK_BENCH)
    return()
  endif()
  add_executable(${A_NAME} ${A_SOURCES})
  target_link_libraries(${A_NAME} PRIVATE bulwark_options bulwark_source_dir ${A_DEPS} benchmark::benchmark
                        benchmark::benchmark_main)
endfunction()
