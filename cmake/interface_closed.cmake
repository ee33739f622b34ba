# The engine folders and single headers closed to the game: runner/interface/zorvo.h, all that game
# code sees, may reach no header under these folders and none of these headers
# (cmake/check_interface_closed.cmake refuses one, and the game's build runs it first). core/ is
# open for the values, variables and calls the interface is made of; its collector, registries,
# run state and bytecode machine are not. One entry a line, so that lists edited on two branches
# merge as a union.
set(ZV_CLOSED_TO_GAME
    builtins
    render
    sprite
    draw
    data
    run
    object
    platform
    core/builtin_registry.h
    core/code_entry.h
    core/garbage_collector.h
    core/gc_context.h
    core/gc_diagnostics.h
    core/gc_generations.h
    core/gc_mark_queue.h
    core/gc_object_container.h
    core/gc_state.h
    core/gc_thread.h
    core/profiler.h
    core/run_globals.h
    core/runner_state.h
    core/script_chunks.h
    core/variable_registry.h
    core/vm_buffer.h
    core/vm_exec.h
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
