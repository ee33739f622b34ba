# The engine's globals that stand alone on purpose, as "path:name" (cmake/check_state.cmake
# refuses every other mutable scalar, pointer or array at namespace scope under runner/).
set(ZV_LOOSE_GLOBALS
    # The allocator's own state: it serves every allocation, before anything else starts.
    runner/platform/bucket.cpp:g_pStackPagesBucket
    runner/platform/bucket.cpp:checkCounter
    runner/platform/bucket.cpp:g_pages
    runner/platform/bucket.cpp:g_bucketNumPages
    runner/platform/bucket.cpp:pagedata_size
    runner/platform/bucket.cpp:g_bucketsStarted
    runner/platform/bucket.cpp:g_regionNext
    runner/platform/bucket.cpp:g_regionEnd
    runner/platform/memory_manager.cpp:bucketsShouldInit
    runner/platform/memory_manager.cpp:g_bucketCheckFailed
    runner/platform/memory_manager.cpp:t_reportingFailure
    runner/platform/page_map.cpp:g_leaves
    # The job workers and the three consoles: one each per process.
    runner/platform/job_manager.cpp:g_CurrJobID
    runner/platform/job_manager.cpp:g_pJobMan
    runner/platform/console.cpp:dbg_csol
    runner/platform/console.cpp:rel_csol
    runner/platform/console.cpp:init_csol
    # The SDL back end's window, GL context and its three flags, one each per process.
    runner/platform/sdl/display_queries.cpp:g_pMainWindow
    runner/platform/sdl/gl_context.cpp:g_pGLContext
    runner/platform/sdl/sdl_dialogs.cpp:g_helperMissingReported
    runner/platform/sdl/sdl_input.cpp:g_dropNextText
    runner/platform/sdl/sdl_window.cpp:g_appliedSwapInterval
    # The interface's cache of where a variable was last found, shared by all inline reads.
    runner/interface/zv_vars.h:g_OwnCellPlace
)
