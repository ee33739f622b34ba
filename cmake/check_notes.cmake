# Keeps docs/architecture.md true and short: fails when one of its lines is longer than 200
# characters, when a path it names in backticks (runner/..., game/..., tools/..., tests/...,
# bench/..., cmake/..., data/..., docs/...) does not exist in the tree, or when a folder under
# game/ has no mention in it (every subsystem's folder has its line).
# Paths with a placeholder (<subsystem>, *, {h,cpp}) and generated files (*.gen.*) are not checked.
#   cmake -DROOT=<tree holding docs/architecture.md> -P check_notes.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check_root.cmake)

set(notes ${ROOT}/docs/architecture.md)
if(NOT EXISTS ${notes})
    message(FATAL_ERROR "${notes} is missing")
endif()
set(kMostCharacters 200)
set(failures 0)

file(STRINGS ${notes} lines ENCODING UTF-8)
file(READ ${notes} text)

# Line lengths in characters: UTF-8 continuation bytes (0x80-0xBF) do not count.
string(ASCII 128 first_continuation)
string(ASCII 191 last_continuation)
set(number 0)
foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(LENGTH "${line}" bytes)
    if(bytes GREATER kMostCharacters)
        string(REGEX REPLACE "[${first_continuation}-${last_continuation}]" "" characters "${line}")
        string(LENGTH "${characters}" length)
        if(length GREATER kMostCharacters)
            message("docs/architecture.md:${number}: ${length} characters, more than ${kMostCharacters}")
            math(EXPR failures "${failures} + 1")
        endif()
    endif()
endforeach()

# Paths in backticks.
string(REGEX MATCHALL "`(runner|game|tools|tests|bench|cmake|data|docs)/[^`]*`" named "${text}")
list(REMOVE_DUPLICATES named)
foreach(path IN LISTS named)
    string(REGEX REPLACE "^`|`$" "" path "${path}")
    if(path MATCHES "[<>*{} ]" OR path MATCHES "\\.gen\\.")
        continue()
    endif()
    string(REGEX REPLACE "/$" "" path "${path}")
    if(NOT EXISTS ${ROOT}/${path})
        message("docs/architecture.md names ${path}, which does not exist")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()

# Every folder of the game has its mention.
file(GLOB entries RELATIVE ${ROOT}/game ${ROOT}/game/*)
zv_require_files(entries "folder of game/")
foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${ROOT}/game/${entry})
        string(FIND "${text}" "`${entry}`" at)
        if(at EQUAL -1)
            message("docs/architecture.md does not mention the game folder `${entry}`")
            math(EXPR failures "${failures} + 1")
        endif()
    endif()
endforeach()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} fault(s) in docs/architecture.md")
endif()
