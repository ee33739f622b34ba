# What every check of a tree run as `cmake -DROOT=<tree> -P <check>` starts with: ROOT made an
# absolute path (a relative one is taken from the working folder) of a folder that exists, and
# zv_require_files(<list> <what>), which stops the check when a list of files it was to read is
# empty. A check that reads nothing proves nothing, so a wrong or empty tree fails instead of
# passing.
if(NOT DEFINED ROOT OR ROOT STREQUAL "")
    message(FATAL_ERROR "no tree given: cmake -DROOT=<tree> -P ${CMAKE_SCRIPT_MODE_FILE}")
endif()
file(REAL_PATH "${ROOT}" ROOT BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
if(NOT IS_DIRECTORY "${ROOT}")
    message(FATAL_ERROR "the tree ${ROOT} is no folder")
endif()

macro(zv_require_files list what)
    if(NOT ${list})
        message(FATAL_ERROR "no ${what} under ${ROOT}: the check read nothing")
    endif()
endmacro()
