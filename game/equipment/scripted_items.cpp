// Opening an item's card from code: the card object made at (16, 16), and (scripted_item_ext) the
// three selection markers set once its Create has run.
#include "game/equipment/equipment.h"

namespace {
constexpr double kCardX = 16, kCardY = 16;
}  // namespace

//> function scripted_item(object) { instance_create(16, 16, object); }
ZVRValue& vql_Script_scripted_item(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    CALL(instance_create, kCardX, kCardY, arg[0]);
    return result;
}

//> function scripted_item_ext(object, taken, taken_acc, taken_sml) {
//>     instance_create(16, 16, object);
//>     global.item_taken = taken; global.item_taken_acc = taken_acc; global.item_taken_sml = taken_sml;
//> }
ZVRValue& vql_Script_scripted_item_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = ZVRValue();
    CALL(instance_create, kCardX, kCardY, arg[0]);
    GVAR(item_taken) = arg[1];
    GVAR(item_taken_acc) = arg[2];
    GVAR(item_taken_sml) = arg[3];
    return result;
}

//> image_speed = 0.8;
//> xx = irandom(10) - irandom(20);
//> yy = irandom(10) - irandom(10);
//> depth = -100;
void vql_Object_oeff_combatslash_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVImageSpeed(self) = 0.8;
    double first = ZVVQL_irandom(10);
    VAR(xx) = first - ZVVQL_irandom(20);
    first = ZVVQL_irandom(10);
    VAR(yy) = first - ZVVQL_irandom(10);
    ZVDepth(self) = -100;
}

//> instance_destroy();
void vql_Object_oeff_combatslash_Other_7(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}

//> draw_sprite(sprite_index, image_index, xx, yy);
void vql_Object_oeff_combatslash_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite(self, ZVInt(ZVRValue(ZVSpriteIndex(self))),
                      static_cast<float>(ZVReal(ZVRValue(ZVImageIndex(self)))),
                      static_cast<float>(ZVReal(VAR(xx))), static_cast<float>(ZVReal(VAR(yy))));
}
