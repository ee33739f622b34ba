# Run by CTest at start (see test_shards.cmake): adds the shards of zv_program, from a count of its
# tests made once per build of the program.
if(NOT EXISTS "${zv_program}")
    # Not built: one test that fails and says so.
    add_test("${zv_name}_NOT_BUILT" "${zv_program}")
    return()
endif()

if(NOT EXISTS "${zv_list_file}" OR "${zv_program}" IS_NEWER_THAN "${zv_list_file}")
    execute_process(COMMAND "${zv_program}" --gtest_list_tests
                    OUTPUT_VARIABLE zv_listing ERROR_VARIABLE zv_errors RESULT_VARIABLE zv_result
                    TIMEOUT 120)
    if(NOT zv_result EQUAL 0)
        message(FATAL_ERROR "listing the tests of ${zv_program} failed (${zv_result}):\n${zv_errors}")
    endif()
    # Test lines are indented; suite lines are not.
    string(REGEX MATCHALL "\n  [^ \n]+" zv_test_lines "\n${zv_listing}")
    list(LENGTH zv_test_lines zv_count)
    math(EXPR zv_shards "(${zv_count} + ${zv_tests_per_shard} - 1) / ${zv_tests_per_shard}")
    if(zv_shards LESS 1)
        set(zv_shards 1)
    endif()
    set(zv_tests "")
    math(EXPR zv_last "${zv_shards} - 1")
    foreach(zv_index RANGE ${zv_last})
        math(EXPR zv_number "${zv_index} + 1")
        set(zv_test "${zv_name}[${zv_number}/${zv_shards}]")
        string(APPEND zv_tests "add_test([==[${zv_test}]==] [==[${zv_program}]==])\n"
            "set_tests_properties([==[${zv_test}]==] PROPERTIES ENVIRONMENT "
            "[==[GTEST_TOTAL_SHARDS=${zv_shards};GTEST_SHARD_INDEX=${zv_index};${zv_environment}]==])\n")
    endforeach()
    file(WRITE "${zv_list_file}" "${zv_tests}")
endif()
include("${zv_list_file}")
