# Fails when runner/interface/zorvo.h reaches a header closed to the game, alone or in a closed folder
# (the tree's cmake/interface_closed.cmake), naming each such header and a reached file that
# includes it.
#   cmake -DROOT=<tree holding runner/> -DCXX=<C++ compiler> [-DSTAMP=<file>] -P check_interface_closed.cmake
# With STAMP, the reached headers go to STAMP.d (the build's dependency file) and STAMP is written
# when the check passes.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check_root.cmake)
include(${ROOT}/cmake/interface_closed.cmake)

if(STAMP)
    set(depfile ${STAMP}.d)
    set(target ${STAMP})
else()
    string(RANDOM LENGTH 8 tag)
    set(depfile ${CMAKE_CURRENT_BINARY_DIR}/interface_closed_${tag}.d)
    set(target zorvo)
endif()
execute_process(COMMAND ${CXX} -std=c++20 -x c++ -MM -MT ${target} -MF ${depfile} -I${ROOT}
                        ${ROOT}/runner/interface/zorvo.h
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "runner/interface/zorvo.h does not preprocess:\n${errors}")
endif()
file(READ ${depfile} deps)
if(NOT STAMP)
    file(REMOVE ${depfile})
endif()
string(REGEX REPLACE "\\\\\n" " " deps "${deps}")
string(REGEX REPLACE "^[^:]*:" "" deps "${deps}")
string(REGEX REPLACE "[ \t\n]+" ";" deps "${deps}")

# The reached headers of the runner, relative to runner/.
set(reached "")
foreach(path ${deps})
    file(RELATIVE_PATH relative ${ROOT}/runner ${path})
    if(path AND NOT relative MATCHES "^\\.\\./")
        list(APPEND reached ${relative})
    endif()
endforeach()

set(failures 0)
foreach(header ${reached})
    string(REGEX MATCH "^[^/]+" folder "${header}")
    if(folder IN_LIST ZV_CLOSED_TO_GAME)
        set(where "in ${folder}/, which is")
    elseif(header IN_LIST ZV_CLOSED_TO_GAME)
        set(where "which is")
    else()
        continue()
    endif()
    set(by "")
    foreach(includer ${reached})
        file(STRINGS ${ROOT}/runner/${includer} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"runner/${header}\"")
        if(lines)
            set(by " (included by runner/${includer})")
            break()
        endif()
    endforeach()
    message(NOTICE "runner/interface/zorvo.h reaches runner/${header}${by}, ${where} closed to the game")
    math(EXPR failures "${failures} + 1")
endforeach()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} header(s) closed to the game reached; see cmake/interface_closed.cmake.")
endif()
if(STAMP)
    file(WRITE ${STAMP} "")
endif()
