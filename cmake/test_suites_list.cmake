# Run by CTest at start (see test_suites.cmake): adds one test per suite of zv_program, from a
# list made once per build of the program.
if(NOT EXISTS "${zv_program}")
    # Not built: one test that fails and says so.
    get_filename_component(zv_name "${zv_program}" NAME)
    add_test("${zv_prefix}${zv_name}_NOT_BUILT" "${zv_program}")
    return()
endif()

if(NOT EXISTS "${zv_list_file}" OR "${zv_program}" IS_NEWER_THAN "${zv_list_file}")
    execute_process(COMMAND "${zv_program}" --gtest_list_tests
                    OUTPUT_VARIABLE zv_listing ERROR_VARIABLE zv_errors RESULT_VARIABLE zv_result
                    TIMEOUT 120)
    if(NOT zv_result EQUAL 0)
        message(FATAL_ERROR "listing the tests of ${zv_program} failed (${zv_result}):\n${zv_errors}")
    endif()
    # Suite lines start in the first column and end with a dot, a type or value parameter
    # comment after it ("Suite.  # TypeParam = ..."); test lines are indented.
    string(REPLACE ";" "" zv_listing "${zv_listing}")
    string(REPLACE "\n" ";" zv_lines "${zv_listing}")
    set(zv_tests "")
    foreach(zv_line IN LISTS zv_lines)
        if(zv_line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
            set(zv_suite "${CMAKE_MATCH_1}")
            string(APPEND zv_tests
                "add_test([==[${zv_prefix}${zv_suite}]==] [==[${zv_program}]==] [==[--gtest_filter=${zv_suite}.*]==])\n")
            if(NOT zv_environment STREQUAL "")
                string(APPEND zv_tests
                    "set_tests_properties([==[${zv_prefix}${zv_suite}]==] PROPERTIES ENVIRONMENT [==[${zv_environment}]==])\n")
            endif()
        endif()
    endforeach()
    file(WRITE "${zv_list_file}" "${zv_tests}")
endif()
include("${zv_list_file}")
