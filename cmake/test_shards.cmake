# Registers a GoogleTest program with CTest as one test per suite: each suite runs in a process
# of its own (--gtest_filter=<suite>.*), its tests one after another. Starting a test program
# under the sanitizers costs about a quarter of a second, more than most tests take, so one
# process per test would spend most of the check starting processes; and running a suite's
# tests together also catches a test that leaves state behind for the next.
#
# The suites are listed when CTest starts (the program is run with --gtest_list_tests), and
# listed again only after the program is rebuilt.
#
#   zv_add_test_suites(<target> [PREFIX <prefix>] [ENVIRONMENT <VAR=value>...])
set(ZV_TEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/test_suites_list.cmake")

function(zv_add_test_suites target)
    cmake_parse_arguments(arg "" "PREFIX" "ENVIRONMENT" ${ARGN})
    string(MAKE_C_IDENTIFIER "${target}_${arg_PREFIX}" stem)
    set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${stem}_suites.cmake")
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${stem}_include.cmake")
    file(GENERATE OUTPUT "${include_file}" CONTENT
"set(zv_program [==[$<TARGET_FILE:${target}>]==])
set(zv_prefix [==[${arg_PREFIX}]==])
set(zv_environment [==[${arg_ENVIRONMENT}]==])
set(zv_list_file [==[${list_file}]==])
include([==[${ZV_TEST_SUITES_SCRIPT}]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
