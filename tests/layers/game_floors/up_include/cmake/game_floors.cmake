# Three floors; utilities and texts share one.
set(ZV_GAME_FLOORS base toolkit parts)
set(ZV_GAME_FLOOR_base tables)
set(ZV_GAME_FLOOR_toolkit utilities texts)
set(ZV_GAME_FLOOR_parts combat)
