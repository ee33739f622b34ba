// The combat action title cards that a room may place: act_001_adrenalinerush draws the backdrop,
// then the action's picture and the card frame, both fading in from black with `alfa`;
// act_002_sneakattack draws the backdrop alone. Each keeps its title in `spell_name`, undrawn.
#include "game/devmenus/devmenus.h"

namespace {
ZVLiteral L_ADRENALINE_RUSH("ADRENALINE RUSH");
ZVLiteral L_SNEAK_ATTACK("SNEAK ATTACK");
ZVLiteral L_spell_image("spell_image");
ZVLiteral L_xx("xx");
ZVLiteral L_yy("yy");
ZVLiteral L_alfa("alfa");

constexpr int kBackdropSprite = 72, kCardArtSprite = 94, kCardFrameSprite = 179, kCardFrame = 4;

// Nothing in the game sets the card's picture, offset or fade: a card that whoever placed it left
// without them shows the first picture at its anchor, in full colour.
constexpr double kUnsetPicture = 0, kUnsetOffset = 0, kUnsetFade = 1;

ZVRValue Placed(ZVObjectBase* self, ZVObjectBase* other, const ZVLiteral& name, const SZVVar& variable,
                double unset) {
    if (!ZVBool(FUNC(variable_instance_exists, VAR(id), name))) return ZVRValue(unset);
    return ZVVar(self, variable);
}
}  // namespace

//> spell_name = "ADRENALINE RUSH";
void vql_Object_act_001_adrenalinerush_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(spell_name) = L_ADRENALINE_RUSH;
}

//> draw_sprite(72, 0, 0, 0);
//> draw_sprite_ext(94, spell_image, x + 16 + xx, y + 36 + yy, 1, 1, 0, merge_color(0, 16777215, alfa), 1);
//> draw_sprite_ext(179, 4, x + xx, y + yy, 1, 1, 0, merge_color(0, 16777215, alfa), 1);
void vql_Object_act_001_adrenalinerush_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite(self, kBackdropSprite, 0, 0, 0);
    ZVRValue picture = Placed(self, other, L_spell_image, g_VAR_spell_image, kUnsetPicture);
    ZVRValue dx = Placed(self, other, L_xx, g_VAR_xx, kUnsetOffset);
    ZVRValue dy = Placed(self, other, L_yy, g_VAR_yy, kUnsetOffset);
    ZVRValue fade = Placed(self, other, L_alfa, g_VAR_alfa, kUnsetFade);
    ZVRValue c = FUNC(merge_color, 0, c_white, fade);
    ZVVQL_draw_sprite_ext(self, kCardArtSprite, static_cast<float>(ZVReal(picture)),
                          static_cast<float>(ZVReal(VAR(x) + 16 + dx)),
                          static_cast<float>(ZVReal(VAR(y) + 36 + dy)), 1, 1, 0, ZVInt(c), 1);
    c = FUNC(merge_color, 0, c_white, fade);
    ZVVQL_draw_sprite_ext(self, kCardFrameSprite, kCardFrame, static_cast<float>(ZVReal(VAR(x) + dx)),
                          static_cast<float>(ZVReal(VAR(y) + dy)), 1, 1, 0, ZVInt(c), 1);
}

//> spell_name = "SNEAK ATTACK";
void vql_Object_act_002_sneakattack_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(spell_name) = L_SNEAK_ATTACK;
}

//> draw_sprite(72, 0, 0, 0);
void vql_Object_act_002_sneakattack_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite(self, kBackdropSprite, 0, 0, 0);
}
