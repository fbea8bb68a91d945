# Test and benchmark registration shared by every library.

set(VCE_TEST_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen"
    "QT_QUICK_BACKEND=software"
    "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "LC_ALL=C.UTF-8")

# vce_add_test(tst_name [SOURCES extra.cpp ...] [LIBS lib ...] [QML])
# Builds tst_name.cpp (plus SOURCES) into a Qt Test executable, registers it
# with CTest and runs it offscreen from a scratch working directory.
function(vce_add_test name)
    cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${name}.cpp ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test ${arg_LIBS})
    target_compile_definitions(${name} PRIVATE
        SRCDIR="${CMAKE_CURRENT_SOURCE_DIR}"
        BINDIR="${CMAKE_CURRENT_BINARY_DIR}")
    vce_use_test_pch(${name})
    set(workdir ${CMAKE_CURRENT_BINARY_DIR}/${name}.work)
    file(MAKE_DIRECTORY ${workdir})
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${workdir})
    # The program's data folder (copies of unsaved settings) is the test's.
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
        "${VCE_TEST_ENVIRONMENT};XDG_DATA_HOME=${workdir}/data")
endfunction()

# vce_add_quick_test(name RUNNER runner_target INPUT dir_or_file)
# Runs a Qt Quick Test runner (built with QUICK_TEST_MAIN_WITH_SETUP) over
# the tst_*.qml files of INPUT.
function(vce_add_quick_test name)
    cmake_parse_arguments(arg "" "RUNNER;INPUT" "" ${ARGN})
    add_test(NAME ${name} COMMAND ${arg_RUNNER} -input ${arg_INPUT})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
        "${VCE_TEST_ENVIRONMENT};XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}.data")
endfunction()

# vce_add_benchmark(bench_name [SOURCES ...] [LIBS ...])
# Google Benchmark executable; built with the rest, never run by CTest.
find_package(benchmark QUIET)
function(vce_add_benchmark name)
    cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
    if(NOT benchmark_FOUND)
        message(STATUS "Google Benchmark not found: ${name} is not built")
        return()
    endif()
    add_executable(${name} ${name}.cpp ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE benchmark::benchmark ${arg_LIBS})
    target_compile_definitions(${name} PRIVATE SRCDIR="${CMAKE_CURRENT_SOURCE_DIR}")
endfunction()

# vce_add_fuzzer(fuzz_name [SOURCES ...] [LIBS ...])
# libFuzzer executable over fuzz_name.cpp, built only in the fuzz
# configuration (VCE_FUZZ, clang) and never run by CTest; the target
# "fuzzers" builds them all. scripts/fuzz builds and runs them, or by hand:
#   CXX=clang++ cmake -S . -B build/fuzz -DVCE_FUZZ=ON
#   cmake --build build/fuzz --target fuzz_simplecrypt
#   build/fuzz/bin/fuzz_simplecrypt pelmora/settings/tests/data
if(VCE_FUZZ AND NOT TARGET fuzzers)
    add_custom_target(fuzzers)
endif()
function(vce_add_fuzzer name)
    cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
    if(NOT VCE_FUZZ)
        return()
    endif()
    add_executable(${name} ${name}.cpp ${arg_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${arg_LIBS})
    # fuzzmain.h: the entry points of a fuzzer over one check.
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/pelmora/presentation/tests/support)
    add_dependencies(fuzzers ${name})
endfunction()
