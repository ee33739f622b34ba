set(ZV_GAME_FLOORS toolkit)
set(ZV_GAME_FLOOR_toolkit texts)
