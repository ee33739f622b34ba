# This small tree's own list: render is closed, core is open but for its collector's state.
set(ZV_CLOSED_TO_GAME
    render
    core/gc_state.h
)
