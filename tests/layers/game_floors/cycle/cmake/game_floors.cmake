# One floor of four folders.
set(ZV_GAME_FLOORS toolkit)
set(ZV_GAME_FLOOR_toolkit achievements texts drawing pointer)
