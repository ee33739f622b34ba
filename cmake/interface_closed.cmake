# The engine folders closed to the game: runner/interface/zorvo.h, all that game code sees, may reach
# no header under these (cmake/check_interface_closed.cmake refuses one, and the game's build runs
# it first). One folder a line, so that lists edited on two branches merge as a union.
set(ZV_CLOSED_TO_GAME
    builtins
    render
    sprite
    draw
    data
    run
    object
    platform
)

# zv_interface_closed_check(<target> <root>): a target whose build lists the headers
# <root>/runner/interface/zorvo.h reaches (as the compiler finds them) and fails on one under a
# closed folder. It runs again when any header it reached changes.
function(zv_interface_closed_check target root)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.checked)
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DCXX=${CMAKE_CXX_COMPILER} -DSTAMP=${stamp}
                -P ${ZV_ROOT}/cmake/check_interface_closed.cmake
        DEPENDS ${root}/runner/interface/zorvo.h ${ZV_ROOT}/cmake/interface_closed.cmake
                ${ZV_ROOT}/cmake/check_interface_closed.cmake
        DEPFILE ${stamp}.d
        COMMENT "Checking what ${root}/runner/interface/zorvo.h reaches"
        VERBATIM)
    add_custom_target(${target} DEPENDS ${stamp})
endfunction()
