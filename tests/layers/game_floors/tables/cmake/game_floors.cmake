# The statement tables' frame is on the toolkit floor.
set(ZV_GAME_FLOORS base toolkit parts)
set(ZV_GAME_FLOOR_base common)
set(ZV_GAME_FLOOR_toolkit texts)
set(ZV_GAME_FLOOR_parts combat)
set(ZV_GAME_TABLE_FRAME game/texts/table_frame.h)
