# Fails when engine state gets a second name or lives loose: a source under runner/ declares a
# reference to other state at namespace or class scope (`inline bool& g_fFoo = g_Options.foo;`,
# `extern int32_t& g_Bar;`), or defines a mutable variable of a scalar, pointer or array type at
# namespace scope, outside the structs that hold state by concern. The few that stand alone on
# purpose are listed in cmake/loose_globals.cmake.
#   cmake -DROOT=<tree holding runner/> -P check_state.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check_root.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/loose_globals.cmake)

# Declarations at namespace scope start a line (namespaces do not indent); a class's static
# members are indented and say "static". Statements' ends are marked @SEMI@ (CMake lists split at
# semicolons); CMake's expressions hold at most nine groups, so each test below is a small one.
set(id "[A-Za-z_][A-Za-z0-9_]*")
set(lead_some "^((static|inline|thread_local|constinit|volatile|extern)[ \t]+)+")
# A reference and the place it names (a variable, a member of one, an element), or no place.
set(alias_tail "&[ \t]*\\(?[ \t]*&?[ \t]*${id}[ \t]*\\)?(\\[[^]@]*\\])*[ \t]*(=[ \t]*[A-Za-z_:][A-Za-z0-9_:.> \t]*(\\[[^]@]*\\][A-Za-z0-9_:.> \t]*)*)?@SEMI@$")
set(scalar "(bool|char|signed char|unsigned char|short|unsigned short|int|unsigned|unsigned int|long|unsigned long|long long|unsigned long long|float|double|size_t|ptrdiff_t|u?int[0-9]+_t|u?intptr_t|char16_t|char32_t|wchar_t|std::atomic<[^@>]*>|std::atomic_[a-z_]+)[ \t]+")
set(pointer "(const[ \t]+)?(::)?${id}(::${id}|<[^@]*>)*([ \t]*const)?[ \t]*\\*+[ \t]*")
set(declarator "^${id}[ \t]*(\\[[^]@]*\\][ \t]*)*(=[^@]*|\\{[^@]*)?@SEMI@$")

file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/runner/*.cpp ${ROOT}/runner/*.h)
zv_require_files(files "source of runner/")
set(failures 0)
foreach(file ${files})
    file(READ ${ROOT}/${file} text)
    string(REPLACE ";" "@SEMI@" text "${text}")
    # Raw strings (shader sources) and block comments are not code.
    string(REGEX REPLACE "R\"\\(([^)]|\\)[^\"])*\\)\"" "\"\"" text "${text}")
    string(REGEX REPLACE "/\\*([^*]|\\*[^/])*\\*/" "" text "${text}")
    set(text "\n${text}")
    # Statements on one line, and those whose initializer goes on below their first line.
    string(REGEX MATCHALL "\n[^@\n]*@SEMI@" one_line "${text}")
    string(REGEX MATCHALL "\n[^@\n]*=[ \t]*{?[ \t]*\n[^@]*@SEMI@" more_lines "${text}")
    foreach(statement ${one_line} ${more_lines})
        string(REGEX REPLACE "^\n" "" statement "${statement}")
        string(REGEX REPLACE "[ \t]*//[^\n]*" "" statement "${statement}")
        set(member FALSE)
        if(statement MATCHES "^[ \t]+static[ \t]")
            set(member TRUE)  # a class's static member (or a function's static)
            string(STRIP "${statement}" statement)
        elseif(statement MATCHES "^[ \t#/]" OR statement MATCHES "^(return|using|typedef|friend|template|namespace|case|goto|delete)[ \t]")
            continue()
        endif()
        set(declaration "${statement}")
        set(qualifiers "")
        if(statement MATCHES "${lead_some}")
            string(REGEX REPLACE "${lead_some}" "" declaration "${statement}")
            string(REGEX MATCH "${lead_some}" qualifiers "${statement}")
        endif()
        set(shown "${statement}")
        string(REPLACE "@SEMI@" ";" shown "${shown}")
        string(REGEX REPLACE "\n[ \t]*" " " shown "${shown}")
        # A second name: a reference declared with its type.
        if(declaration MATCHES "^(const[ \t]+)?(::)?${id}(::${id}|<[^@]*>)*[ \t]*\\**[ \t]*${alias_tail}")
            message(NOTICE "${file}: a second name for state (name the struct member): ${shown}")
            math(EXPR failures "${failures} + 1")
            continue()
        endif()
        if(qualifiers MATCHES "extern" OR member)
            continue()  # defined where the check finds it again; a class's own
        endif()
        # A loose global: a scalar, pointer or array, not const, with its declarator.
        if(declaration MATCHES "^${scalar}")
            string(REGEX REPLACE "^${scalar}" "" rest "${declaration}")
        elseif(declaration MATCHES "^${pointer}")
            string(REGEX REPLACE "^${pointer}" "" rest "${declaration}")
        else()
            continue()
        endif()
        if(NOT rest MATCHES "${declarator}")
            continue()
        endif()
        string(REGEX MATCH "^${id}" name "${rest}")
        if("${file}:${name}" IN_LIST ZV_LOOSE_GLOBALS)
            continue()
        endif()
        message(NOTICE "${file}: a loose global (give it a place in its state struct): ${shown}")
        math(EXPR failures "${failures} + 1")
    endforeach()
endforeach()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} second name(s) or loose global(s) of engine state; the few "
                        "globals that stand alone on purpose are listed in cmake/loose_globals.cmake.")
endif()
