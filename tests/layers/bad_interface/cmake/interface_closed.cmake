# This small tree's own list: render is closed, core is open.
set(ZV_CLOSED_TO_GAME
    render
)
