// The two small objects of the screen look besides the run-state object's layers: `underload`,
// which paints a solid backdrop, and `object191`, which stops the runner drawing the application
// surface by itself. No game code creates them; they act where a room places them.
#include "game/runstate/runstate.h"

namespace {}  // namespace

void vql_Object_underload_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite_ext(self, 75, 0, 0, 0, 700, 400, 0, c_white, 1);
}

void vql_Object_object191_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FUNC(application_surface_draw_enable, false);
    VAR(x) -= 32;
    VAR(y) -= 32;
}

void vql_Object_object191_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
}

void vql_Object_object191_Draw_77(ZV_EVENT_PARAMS) {
    ZV_EVENT();
}
