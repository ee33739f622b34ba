// The enemy on the combat card: its picture (up to three animated layers of the enemy art sheet
// with the strong-attack pose, a custom enemy's single image, or the portrait that enemy 75
// wears), and the icon of its kind in the card's corner.
#include "game/combat/combat.h"

namespace {
using namespace game_objects;

ZVLiteral L_athyola("athyola");
ZVLiteral L_undead("undead");
ZVLiteral L_circle("circle");

constexpr int32_t kEnemyArt = 105, kPortraits = 302, kIcons = 0;
// The part of the investigator's portrait that enemy 75 shows, and how far right of its layer.
constexpr int32_t kFaceWidth = 233, kFaceHeight = 184, kFaceOffset = 247;
// The wave over a layer: one pixel at most, the phase moving on 0.05 a pixel row.
constexpr double kWaveAmplitude = 1, kWaveStep = 0.05;

// A kind's icon frame on the icon sheet.
struct KindIcon {
    const ZVLiteral& kind;
    int32_t frame;
};
const KindIcon kKindIcons[] = {
    {L_human, 6},    {L_monster, 9}, {L_eldritch, 7}, {L_ghost, 8},   {L_vampire, 36},
    {L_athyola, 35}, {L_undead, 11}, {L_plant, 152},  {L_circle, 59},
};
// The icon of a kind the table does not know: the eldritch one.
constexpr int32_t kOtherKindIcon = 7;

// A layer of the enemy art sheet: plain at (x, y), or waving at (x, 0) from the phase given.
//> if (wave[n] == false) draw_sprite(105, frame, x, y);
//> else draw_wavy(x, 0, 105, frame, 1, 0.05, phase);
void Layer(ZVObjectBase* self, ZVObjectBase* other, int32_t n, const ZVRValue& frame, const ZVRValue& x,
           const ZVRValue& y, const ZVRValue& phase) {
    if (VAR(wave)[n] == false)
        CombatSprite(self, kEnemyArt, frame, x, y);
    else
        CALL(draw_wavy, x, 0, kEnemyArt, frame, kWaveAmplitude, kWaveStep, phase);
}
}  // namespace

//> function combat_drawenemy() {
//>     if (custom == true) {
//>         if (wave[1] == false) {
//>             if (enemy_strongattack == 1) draw_sprite(custom_art, 0, xx1now, 0);
//>             if (enemy_strongattack == 0) draw_sprite(custom_art, 0, xx1now, flyy[1]);
//>         }
//>     } else if (my_card != _transl.e75) {
//>         if (enemy_strongattack == 1) <layer 1: enemy_specialsprite[0][3] at (xx1now, 0), phase -sinus>;
//>         if (enemy_strongattack == 0 && enemy_health > 0) <layer 1: enemy_sprite[0][3] at (xx1now, flyy[1]), phase -sinus>;
//>         if (second_enemy == false || (second_enemy == true && s_enemy_health > 0))
//>             <layer 2: enemy_sprite[1][3] at (xx2now, flyy[2]), phase -sinus + 0.2>;
//>         <layer 3: enemy_sprite[2][3] at (xx3now, flyy[3]), phase -sinus + 0.4>;
//>     } else draw_sprite_part(302, my_face, 0, 0, 233, 184, xx1now + 247, 0);
//> }
ZVRValue& vql_Script_combat_drawenemy(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (VAR(custom) == true) {
        if (VAR(wave)[1] == false) {
            if (VAR(enemy_strongattack) == 1) CombatSprite(self, VAR(custom_art), 0, VAR(xx1now), 0);
            if (VAR(enemy_strongattack) == 0)
                CombatSprite(self, VAR(custom_art), 0, VAR(xx1now), VAR(flyy)[1]);
        }
    } else if (!(VAR(my_card) == ZVAt(_transl, g_VAR_e75))) {
        ZVRValue phase = 0 - VAR(sinus);
        if (VAR(enemy_strongattack) == 1)
            Layer(self, other, 1, VAR(enemy_specialsprite)[0][3], VAR(xx1now), 0, phase);
        if (VAR(enemy_strongattack) == 0 && VAR(enemy_health) > 0)
            Layer(self, other, 1, VAR(enemy_sprite)[0][3], VAR(xx1now), VAR(flyy)[1], phase);
        if (VAR(second_enemy) == false || (VAR(second_enemy) == true && VAR(s_enemy_health) > 0))
            Layer(self, other, 2, VAR(enemy_sprite)[1][3], VAR(xx2now), VAR(flyy)[2], phase + 0.2);
        Layer(self, other, 3, VAR(enemy_sprite)[2][3], VAR(xx3now), VAR(flyy)[3], phase + 0.4);
    } else {
        ZVVQL_draw_sprite_part(self, kPortraits, ZVInt(VAR(my_face)), 0, 0, kFaceWidth, kFaceHeight,
                               static_cast<float>(ZVReal(VAR(xx1now) + kFaceOffset)), 0);
    }
    return result;
}

//> function combat_enemytype() {
//>     switch (enemy_type) {
//>         case <kind>: type_icon = <frame>; break;  // each row of kKindIcons
//>         default: type_icon = 7;
//>     }
//>     draw_sprite(0, type_icon, 3, 4);
//> }
ZVRValue& vql_Script_combat_enemytype(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(type_icon) = kOtherKindIcon;
    for (const KindIcon& icon : kKindIcons)
        if (VAR(enemy_type) == icon.kind) {
            VAR(type_icon) = icon.frame;
            break;
        }
    CombatSprite(self, kIcons, VAR(type_icon), 3, 4);
    return result;
}
