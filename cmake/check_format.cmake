# Fails when a C++ source under runner/, game/, tools/, tests/ or bench/ differs from
# what clang-format makes of it.
include(${CMAKE_CURRENT_LIST_DIR}/check_root.cmake)
file(GLOB_RECURSE files ${ROOT}/runner/*.cpp ${ROOT}/runner/*.h ${ROOT}/game/*.cpp ${ROOT}/game/*.h
     ${ROOT}/tools/*.cpp ${ROOT}/tools/*.h ${ROOT}/tests/*.cpp ${ROOT}/tests/*.h
     ${ROOT}/bench/*.cpp ${ROOT}/bench/*.h)
zv_require_files(files "C++ source")
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${files} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Run clang-format -i on the files above.")
endif()
