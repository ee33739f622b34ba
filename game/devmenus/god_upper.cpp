// god_upper, which the rooms place: it draws nothing of its own and switches the palette shader
// on with the player's palette when it is created and in each frame's draw, so that what is drawn
// after it in the room goes through the palette.
#include "game/devmenus/devmenus.h"

void vql_Object_god_upper_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(palette_basic);
}

void vql_Object_god_upper_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(palette_basic);
}
