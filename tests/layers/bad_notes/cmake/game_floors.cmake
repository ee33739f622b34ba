# The floors of the notes' small tree: `listed` stands on base, not on the floor its notes give.
set(ZV_GAME_FLOORS base toolkit)
set(ZV_GAME_FLOOR_base listed unlisted)
set(ZV_GAME_FLOOR_toolkit "")
