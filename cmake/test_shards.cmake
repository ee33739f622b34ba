# Registers a GoogleTest program with CTest as a few shards (GoogleTest's GTEST_TOTAL_SHARDS and
# GTEST_SHARD_INDEX), each a process that runs its share of the program's tests one after another.
# Starting a test program under the sanitizers costs about a quarter of a second, more than most
# tests take, so one process per test would spend most of the check starting processes; and tests
# that run together also catch a test that leaves state behind for the next.
#
# The tests are counted when CTest starts (the program is run with --gtest_list_tests), and
# counted again only after the program is rebuilt. A failing test is named in the shard's output;
# run it alone with the program's --gtest_filter.
#
#   zv_add_test_shards(<target> [PREFIX <prefix>] [ENVIRONMENT <VAR=value>...])
#
# A program whose tests are slow (they start processes, stress the collector, fill large
# structures) takes fewer per shard through its ZV_TESTS_PER_SHARD property, so that no shard
# runs long on a machine loaded by other builds.
set(ZV_TEST_SHARDS_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/test_shards_list.cmake")
# Tests per shard: enough that starting the process is a small part of the shard's time, few
# enough that the shards of the largest programs spread over the processors.
set(ZV_TESTS_PER_SHARD 60)

function(zv_add_test_shards target)
    cmake_parse_arguments(arg "" "PREFIX" "ENVIRONMENT" ${ARGN})
    string(MAKE_C_IDENTIFIER "${target}_${arg_PREFIX}" stem)
    # The list is made again when the program or its shard size changes.
    set(list_stem "${CMAKE_CURRENT_BINARY_DIR}/${stem}_shards_of_")
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${stem}_include.cmake")
    file(GENERATE OUTPUT "${include_file}" CONTENT
"set(zv_program [==[$<TARGET_FILE:${target}>]==])
set(zv_name [==[${arg_PREFIX}${target}]==])
set(zv_environment [==[${arg_ENVIRONMENT}]==])
set(zv_tests_per_shard $<IF:$<BOOL:$<TARGET_PROPERTY:${target},ZV_TESTS_PER_SHARD>>,$<TARGET_PROPERTY:${target},ZV_TESTS_PER_SHARD>,${ZV_TESTS_PER_SHARD}>)
set(zv_list_file \"${list_stem}\${zv_tests_per_shard}.cmake\")
include([==[${ZV_TEST_SHARDS_SCRIPT}]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
