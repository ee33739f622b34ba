# The engine's floors. Each folder under runner/ is one static library (zv_<folder>) that links
# only the floors it names here and, through them, the floors below those. The same table drives
# the include check (cmake/check_layers.cmake), so a source that includes a higher floor fails
# the build's tests, and the layer link programs (tests/CMakeLists.txt), so a call into a higher
# floor fails the link.
#
#   platform -> gamedata -> core -> data -> {net, audio, render -> sprite -> draw -> sequence}
#            -> object -> {physics, vm -> debugger} -> builtins -> run
#
# physics stands on object: a world moves instances and raises their events; the room and
# instance code reach it through runner/object/physics_hooks.h.
#
# platform/sdl is the platform's SDL back end and platform/null its back end without a window, input
# or sound; no floor above uses either: a program installs one (the runner's main installs SDL's,
# the tests the null one), and the floors reach it through the platform's tables. rollback, the rollback multiplayer library, knows
# nothing of the engine: it stands on the platform floor alone, and the run floor uses it. vm is the
# bytecode interpreter with the debugger's snapshots, debugger the remote debugger's service.
get_filename_component(ZV_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(ZV_FLOORS platform platform/sdl platform/null rollback gamedata core data net audio render sprite draw
              sequence object physics vm debugger builtins run)
set(ZV_USES_platform "")
set(ZV_USES_platform/sdl platform)
set(ZV_USES_platform/null platform)
set(ZV_USES_rollback platform)
set(ZV_USES_gamedata platform)
set(ZV_USES_core gamedata)
set(ZV_USES_data core)
set(ZV_USES_net data)
set(ZV_USES_audio data)
set(ZV_USES_render data)
set(ZV_USES_sprite render)
set(ZV_USES_draw sprite)
set(ZV_USES_sequence draw audio)
set(ZV_USES_object sequence net)
set(ZV_USES_physics object)
set(ZV_USES_vm object)
set(ZV_USES_debugger vm)
set(ZV_USES_builtins physics debugger)
set(ZV_USES_run builtins rollback)
# interface/ is what game code sees: it may name anything the runner offers it.
set(ZV_USES_interface run)

# The library of a floor: zv_core, zv_platform_sdl, ...
function(zv_floor_target floor out)
    string(REPLACE "/" "_" name "zv_${floor}")
    set(${out} ${name} PARENT_SCOPE)
endfunction()

# zv_area(): the library of the calling folder, from its *.cpp files, linking the floors below.
function(zv_area)
    file(RELATIVE_PATH floor ${ZV_ROOT}/runner ${CMAKE_CURRENT_SOURCE_DIR})
    zv_floor_target(${floor} target)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${ZV_ROOT})
    # The standard headers most of the engine's files include, parsed once per floor: most of an
    # engine file's compile time is parsing headers. Each file still names what it uses. Not in
    # optimised builds: there GCC 12 reports false overflows in std::string's inlined copies when
    # these headers come precompiled, and those builds are not the ones rebuilt all day.
    if(NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
        target_precompile_headers(${target} PRIVATE <algorithm> <cmath> <cstddef> <cstdint> <cstdio>
                                  <cstdlib> <cstring> <string> <vector>)
    endif()
    foreach(lower ${ZV_USES_${floor}})
        zv_floor_target(${lower} lower_target)
        target_link_libraries(${target} PUBLIC ${lower_target})
    endforeach()
    set_property(GLOBAL APPEND PROPERTY ZV_AREAS ${target})
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/test_shards.cmake)

# In the sanitizer build, the calling folder's test or benchmark programs compile their own code
# at -O0 without the sanitizers: the engine and game libraries they link keep both (and every
# heap block, theirs included, still comes with the address sanitizer's guard zones). Most of a
# test file's compile time is spent instrumenting and optimising the code the test macros expand
# to; this cuts it by 40%.
function(zv_unsanitized_program_code)
    if(NOT ZV_SANITIZE)
        return()
    endif()
    add_compile_options(-O0 -fno-sanitize=all)
    # Without the undefined-behaviour checks GCC 12 sees through std::string's operator+ on
    # temporaries and wrongly reports bounds and overflows inside it, as it does -Wrestrict (see
    # the top-level list).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        add_compile_options(-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
    endif()
endfunction()

# Game code that a test program carries (a part of the game written against the interface) is
# compiled as the game is: with the sanitizers in the sanitizer build, so the interface's inline
# code is checked where game code uses it, and without a single warning.
function(zv_game_code_in_tests)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${ZV_SANITIZER_OPTIONS};-Werror"
                                                   SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# Test and benchmark programs are compiled several source files to a unit: the files share
# most of their headers and the inline code those expand to, which a unit then compiles once
# (CMake's unity build; names private to one test file must therefore differ from those of the
# others in its program). 0 compiles each file alone.
set(ZV_SOURCES_PER_UNIT 8 CACHE STRING "Test and benchmark sources compiled together (0: one by one)")
function(zv_batch_sources target)
    if(ZV_SOURCES_PER_UNIT GREATER 0)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
                                                   UNITY_BUILD_BATCH_SIZE ${ZV_SOURCES_PER_UNIT})
    endif()
endfunction()

# One GoogleTest executable per tested area, registered with CTest in shards. The programs run on
# the null platform with no SDL video driver set: the tests that draw pick SDL's offscreen driver
# themselves (tests/support/headless_gl.h), and an SDL audio device is SDL's dummy one.
function(zv_test name)
    add_executable(${name} ${ARGN})
    zv_batch_sources(${name})
    target_link_libraries(${name} PRIVATE zv_test_support runner_engine GTest::gtest GTest::gmock)
    zv_add_test_shards(${name} ENVIRONMENT SDL_AUDIODRIVER=dummy
                       LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/gl_driver_leaks.txt)
endfunction()
