# Writes the game's one list (OUT) from the lists of its subsystems (LISTS, in subsystem order):
# every variable name once, sorted without regard to case with the underscore before digits and
# letters (the built-in names of TAIL last, in their own order); the builtin records of BUILTINS
# in their fixed order; and the function table in its blocks: each script file's definition
# function and script, the rooms' and placed instances' creation code, the object events, then
# the scripts without a definition function. Beside it (SCRIPTS_OUT), the game's scripts alone, by
# which every subsystem calls every other's: each script once, in the table's order.
#
# The tables have the game's fixed sizes (below). Names the subsystems written so far do not use
# yet are reserved records: variables named zv_reserved_<n>, and function entries named
# vql_Reserved_<position> at the end of their block, which no data file refers to. So every block
# starts at its fixed position, and a subsystem that lands takes reserved places in its own blocks
# without moving the others.
#
# A subsystem's list is a header whose macro applies its arguments to its names:
#   V(variable) F(builtin) S(script file) R(room) C(room_n) E(object_Event_n) N(script)
# A script file also names a variable: the global its definition function makes.
cmake_minimum_required(VERSION 3.25)

# The game's sizes: own variable names, script files (each a pair of entries), rooms' and placed
# instances' creation code, object events, scripts without definition function; the tail and the
# builtin records come whole from their lists, and three start-up hooks end the function table.
set(size_variables 3610)
set(size_scripts 470)
set(size_rooms 5)
set(size_placed 1)
# The game data has 1,784 object events; the game as written names events that in the data belong
# to another object (still to be found and folded in), and the objects still being written add
# theirs: until then the event block has room for 2,000 and the blocks after it start 216 places
# later than the data's.
set(size_events 2000)
set(size_plain 41)

set(variables "")
set(builtins "")
set(scripts "")
set(rooms "")
set(placed "")
set(events "")
set(plain "")
foreach(list_file ${LISTS})
    file(READ ${list_file} text)
    # Comments may mention names: only the macro's body counts.
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    string(REGEX MATCHALL "[VFSRCEN]\\([A-Za-z0-9_]+\\)" items "${text}")
    foreach(item ${items})
        string(SUBSTRING "${item}" 0 1 kind)
        string(REGEX REPLACE "^.\\(([A-Za-z0-9_]+)\\)$" "\\1" name "${item}")
        if(kind STREQUAL "V")
            list(APPEND variables ${name})
        elseif(kind STREQUAL "F")
            list(APPEND builtins ${name})
        elseif(kind STREQUAL "S")
            list(APPEND scripts ${name})
            list(APPEND variables ${name})
        elseif(kind STREQUAL "R")
            list(APPEND rooms ${name})
        elseif(kind STREQUAL "C")
            list(APPEND placed ${name})
        elseif(kind STREQUAL "E")
            list(APPEND events ${name})
        elseif(kind STREQUAL "N")
            list(APPEND plain ${name})
        endif()
    endforeach()
endforeach()

file(READ ${TAIL} tail_text)
string(REGEX REPLACE "//[^\n]*" "" tail_text "${tail_text}")
string(REGEX MATCHALL "V\\([A-Za-z0-9_]+\\)" tail_items "${tail_text}")
set(tail "")
foreach(item ${tail_items})
    string(REGEX REPLACE "^V\\(([A-Za-z0-9_]+)\\)$" "\\1" name "${item}")
    list(APPEND tail ${name})
endforeach()

# The builtin records, in their fixed order; I(...) is an internal builtin framed by "@@".
file(READ ${BUILTINS} builtin_text)
string(REGEX REPLACE "//[^\n]*" "" builtin_text "${builtin_text}")
string(REGEX REPLACE "^.*#define ZV_GAME_BUILTIN_RECORDS\\(F, I\\)" "" builtin_text "${builtin_text}")
string(REGEX MATCHALL "[FI]\\([A-Za-z0-9_]+\\)" builtin_records "${builtin_text}")
set(record_names "")
foreach(item ${builtin_records})
    string(REGEX REPLACE "^F\\(([A-Za-z0-9_]+)\\)$" "\\1" name "${item}")
    list(APPEND record_names ${name})
endforeach()
list(REMOVE_DUPLICATES builtins)
foreach(name ${builtins})
    if(NOT name IN_LIST record_names)
        message(FATAL_ERROR "builtin ${name} has no record in game/tables/builtin_list.h: "
                            "call it through its fast path (ZVVQL_${name})")
    endif()
endforeach()

# The sort key: lower case, the underscore below every digit and letter; a blank parts the key
# from the name and sorts a name before its longer relatives.
list(REMOVE_DUPLICATES variables)
list(REMOVE_ITEM variables ${tail})
foreach(name ${variables})
    if(name MATCHES "^zv_reserved_")
        message(FATAL_ERROR "variable ${name}: the zv_reserved_ names are the tables' own")
    endif()
endforeach()
list(LENGTH variables count)
if(count GREATER size_variables)
    message(FATAL_ERROR "${count} variable names: the game has ${size_variables}")
endif()
math(EXPR reserved "${size_variables} - ${count}")
if(reserved GREATER 0)
    foreach(n RANGE 1 ${reserved})
        set(number "0000${n}")
        string(LENGTH "${number}" length)
        math(EXPR from "${length} - 4")
        string(SUBSTRING "${number}" ${from} 4 number)
        list(APPEND variables zv_reserved_${number})
    endforeach()
endif()
set(keyed "")
foreach(name ${variables})
    string(TOLOWER "${name}" key)
    string(REPLACE "_" "!" key "${key}")
    list(APPEND keyed "${key} ${name}")
endforeach()
list(SORT keyed)
set(sorted "")
foreach(entry ${keyed})
    string(REGEX REPLACE "^[^ ]* " "" name "${entry}")
    list(APPEND sorted ${name})
endforeach()

foreach(kind scripts rooms placed events plain)
    list(REMOVE_DUPLICATES ${kind})
    list(LENGTH ${kind} count)
    if(count GREATER size_${kind})
        message(FATAL_ERROR "${count} ${kind}: the game's function table has room for ${size_${kind}}")
    endif()
endforeach()

# Appends X(position) for each reserved entry of a block, from position FIRST up to (not
# including) END; the position after the block is left in next_position.
function(append_reserved first end)
    set(text "${out}")
    if(first LESS end)
        math(EXPR last "${end} - 1")
        foreach(position RANGE ${first} ${last})
            string(APPEND text " \\\n    X(${position})")
        endforeach()
    endif()
    set(out "${text}" PARENT_SCOPE)
endfunction()

set(out "// Generated by game/tables/make_game_tables.cmake from the subsystems' lists: do not edit.\n#pragma once\n\n")
string(APPEND out "#define ZV_GAME_OWN_VARIABLES(V)")
foreach(name ${sorted})
    string(APPEND out " \\\n    V(${name})")
endforeach()
string(APPEND out "\n\n#define ZV_GAME_TAIL_VARIABLES(V)")
foreach(name ${tail})
    string(APPEND out " \\\n    V(${name})")
endforeach()
string(APPEND out "\n\n#define ZV_GAME_BUILTINS(F, I)")
foreach(item ${builtin_records})
    string(APPEND out " \\\n    ${item}")
endforeach()

# The function table's blocks, each filled to its size with reserved entries.
string(APPEND out "\n\n#define ZV_GAME_CODE(G, S, R, C, E, N, X)")
set(position 0)
foreach(block scripts rooms placed events plain)
    set(letter_scripts G)
    set(letter_rooms R)
    set(letter_placed C)
    set(letter_events E)
    set(letter_plain N)
    set(width 1)
    if(block STREQUAL "scripts")
        set(width 2)
    endif()
    math(EXPR end "${position} + ${width} * ${size_${block}}")
    foreach(name ${${block}})
        if(block STREQUAL "scripts")
            string(APPEND out " \\\n    G(${name}) S(${name})")
        else()
            string(APPEND out " \\\n    ${letter_${block}}(${name})")
        endif()
        math(EXPR position "${position} + ${width}")
    endforeach()
    append_reserved(${position} ${end})
    set(position ${end})
endforeach()
string(APPEND out "\n")

# The scripts alone: what game.h declares for every source of the game. It changes only when a
# script comes or goes, so a list that names a new variable rebuilds no more than before.
set(declared "// Generated by game/tables/make_game_tables.cmake from the subsystems' lists: do not edit.\n")
string(APPEND declared "// The game's scripts, each once: S(name) a script file (its definition function, its script, its\n")
string(APPEND declared "// record and the global that names it), N(name) a script without a definition function.\n")
string(APPEND declared "#pragma once\n\n#define ZV_GAME_SCRIPTS(S, N)")
foreach(name ${scripts})
    string(APPEND declared " \\\n    S(${name})")
endforeach()
foreach(name ${plain})
    string(APPEND declared " \\\n    N(${name})")
endforeach()
string(APPEND declared "\n")

# Unchanged content leaves a file alone, so nothing that includes it rebuilds.
function(write_if_changed path text)
    if(EXISTS ${path})
        file(READ ${path} old)
        if(old STREQUAL text)
            return()
        endif()
    endif()
    file(WRITE ${path} "${text}")
endfunction()
write_if_changed(${OUT} "${out}")
write_if_changed(${SCRIPTS_OUT} "${declared}")
