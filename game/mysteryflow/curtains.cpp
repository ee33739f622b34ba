// The curtain pair over a change of screen (curtain_combo), and the standing curtain perm_curtain,
// which covers the screen until another screen sets it moving.
#include "game/mysteryflow/mysteryflow.h"

namespace {}  // namespace

//> function curtain_combo() {
//>     instance_create(0, 0, o_curtain);
//>     instance_create(0, 0, o_curtain_big);
//> }
ZVRValue& vql_Script_curtain_combo(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    CALL(instance_create, 0, 0, game_objects::o_curtain);
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    return result;
}

void vql_Object_perm_curtain_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVImageSpeed(self) = 0;
}

void vql_Object_perm_curtain_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FUNC(draw_sprite_tiled_ext, ZVSpriteIndex(self), ZVImageIndex(self), ZVX(self), ZVY(self), 1, 1, c_white,
         1);
}

void vql_Object_perm_curtain_Other_7(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}
