# Each engine area is an object library; runner_engine collects them into one static
# library, so areas may call each other without link-order concerns.
function(zv_area name)
    add_library(${name} OBJECT ${ARGN})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    set_property(GLOBAL APPEND PROPERTY ZV_AREAS ${name})
endfunction()

# One GoogleTest executable per tested area, its cases registered with CTest.
function(zv_test name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE zv_test_support runner_engine GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
