// The action wheel: the icons the situation lays over the style's wheel face, the click squares
// of its cells, the special column of special enemies, the timeline, the desperate struggle's
// offer and the retarget button of two-enemy fights.
#include "game/combat/combat.h"

namespace {
using namespace game_objects;

ZVLiteral L_wheelup("wheelup");
ZVLiteral L_wheelupleft("wheelupleft");
ZVLiteral L_wheelupright("wheelupright");
ZVLiteral L_wheelleft("wheelleft");
ZVLiteral L_wheelright("wheelright");
ZVLiteral L_wheeldown("wheeldown");
ZVLiteral L_wheeldownleft("wheeldownleft");
ZVLiteral L_wheeldownright("wheeldownright");
ZVLiteral L_wheelupleftleft("wheelupleftleft");
ZVLiteral L_wheelleftleft("wheelleftleft");
ZVLiteral L_retarget("retarget");
ZVLiteral L_q18family_member("q18family_member");
ZVLiteral L_x("x");
ZVLiteral L_倍("倍");

// The action icon sheet and its frames named by what they show; the blank cell.
constexpr int32_t kIcons = 25, kBlankCell = 253;
constexpr int32_t kLocked = 5, kEmpty = 12;
// Cells lie this far apart.
constexpr int32_t kPitch = 21;
// The special-move modes and enemies with layouts of their own.
constexpr int32_t kEscortMode = 5, kRamblingMode = 3, kGlitchedPriest = 75, kMinivanBackground = 30;

// The icon of cell (c, r).
//> draw_sprite(25, frame, bxa + 21 * c, bya + 21 * r);
void Icon(ZVObjectBase* self, ZVObjectBase*, int32_t c, int32_t r, const ZVRValue& frame) {
    CombatSprite(self, kIcons, frame, VAR(bxa) + kPitch * c, VAR(bya) + kPitch * r);
}

// The click square of cell (c, r).
//> clickable(bxa + 21 * c, bya + 21 * r, bxb + 21 * c, byb + 21 * r, id);
void Square(ZVObjectBase* self, ZVObjectBase* other, int32_t c, int32_t r, const ZVLiteral& id) {
    CALL(clickable, VAR(bxa) + kPitch * c, VAR(bya) + kPitch * r, VAR(bxb) + kPitch * c,
         VAR(byb) + kPitch * r, id);
}

struct Cell {
    int32_t c, r;
};
// The nine wheel cells in the order the lock mark covers them.
constexpr Cell kLockOrder[] = {{0, 0}, {2, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};

// The icons the situation lays over the wheel face while planning.
void Overlays(ZVObjectBase* self, ZVObjectBase* other, const CombatFrame& frame) {
    //> if (global.spelleffect_teeth == true && style == 0) <(2,2): 6>;
    if (GVAR(spelleffect_teeth) == true && VAR(style) == 0) Icon(self, other, 2, 2, 6);
    //> if (global.item_acc_name == _transl.trnsl_camera[0] && style == 1) <(0,0): 0>;
    if (GVAR(item_acc_name) == ZVAt(_transl, g_VAR_trnsl_camera)[0] && VAR(style) == 1)
        Icon(self, other, 0, 0, 0);
    //> if (normal == false && style == 0) <the progress wheel>;
    if (frame.enemy_normal == false && VAR(style) == 0) {
        ZVRValue a = VAR(something_progressa), b = VAR(something_progressb);
        Icon(self, other, 0, 0, 9);
        Icon(self, other, 1, 0, a + b > 3 ? 19 : kEmpty);
        Icon(self, other, 2, 0, 10);
        Icon(self, other, 0, 1, a > 0 ? 13 : kEmpty);
        Icon(self, other, 1, 1, 11);
        Icon(self, other, 2, 1, b > 0 ? 14 : kEmpty);
        Icon(self, other, 0, 2, a > 1 ? 15 : kEmpty);
        Icon(self, other, 1, 2, kEmpty);
        Icon(self, other, 2, 2, b > 1 ? 18 : kEmpty);
    }
    //> if (normal == true && !can_hit) {
    //>     if (style == 0) <frame 5 on the nine cells>;
    //>     if (style == 3) { <(0,1): 16>; <(0,2): 17>; }
    //> }
    if (frame.enemy_normal == true && !frame.can_hit) {
        if (VAR(style) == 0)
            for (const Cell& cell : kLockOrder) Icon(self, other, cell.c, cell.r, kLocked);
        if (VAR(style) == 3) {
            Icon(self, other, 0, 1, 16);
            Icon(self, other, 0, 2, 17);
        }
    }
    //> if (combat_specialmoves[0] == 5 && style == 1) <the escort's wheel>;
    if (VAR(combat_specialmoves)[0] == kEscortMode && VAR(style) == 1) {
        Icon(self, other, 0, 0, 21);
        Icon(self, other, 1, 0, 20);
        for (const Cell& cell : {Cell{2, 0}, Cell{0, 1}, Cell{1, 1}, Cell{2, 1}})
            Icon(self, other, cell.c, cell.r, kEmpty);
        if (GVAR(sidequest) == 0)
            CombatSprite(self, kBlankCell, 0, VAR(bxa), VAR(bya) + 2 * kPitch);
        else
            Icon(self, other, 0, 2, 22);
        Icon(self, other, 1, 2, 23);
        Icon(self, other, 2, 2, kEmpty);
    }
}

// The icons and squares of the special column, row by row.
void SpecialColumn(ZVObjectBase* self, ZVObjectBase* other, const CombatFrame& frame) {
    ZVRValue moveA = VAR(combat_specialmoves)[0], moveB = VAR(combat_specialmoves)[1];
    bool gardener = VAR(enemy_name) == ZVAt(_transl, g_VAR_e62_setup)[0];
    bool offensive = VAR(style) == 0, defensive = VAR(style) == 2;
    //> a: if (style == 0 && has_fireaxe && enemy_name == _transl.e62_setup[0] && my_background != 30) <(-1,0): 23>
    if (offensive && frame.has_fireaxe && gardener && !(VAR(my_background) == kMinivanBackground)) {
        Icon(self, other, -1, 0, 23);
        Square(self, other, -1, 0, L_wheelupleftleft);
    }
    //> b: if (style == 0 && enemy_name == _transl.e62_setup[0] && my_background == 30 && broken == false) <(-1,1): 24>
    if (offensive && gardener && VAR(my_background) == kMinivanBackground && VAR(broken) == false) {
        Icon(self, other, -1, 1, 24);
        Square(self, other, -1, 1, L_wheelleftleft);
    }
    //> c: if (style == 2 && combat_specialmoves[1] == 1) <(-1,0): 2>
    if (defensive && moveB == 1) {
        Icon(self, other, -1, 0, 2);
        Square(self, other, -1, 0, L_wheelupleftleft);
    }
    //> d: if (style == 2 && combat_specialmoves[0] == 1) <(-1,1): 1>
    if (defensive && moveA == 1) {
        Icon(self, other, -1, 1, 1);
        Square(self, other, -1, 1, L_wheelleftleft);
    }
    //> e: if (style == 0 && combat_specialmoves[1] == 2) { <(-1,0): 3>; <(-1,1): 7>; }
    if (offensive && moveB == 2) {
        Icon(self, other, -1, 0, 3);
        Square(self, other, -1, 0, L_wheelupleftleft);
        Icon(self, other, -1, 1, 7);
        Square(self, other, -1, 1, L_wheelleftleft);
    }
    //> f: if (style == 0 && combat_specialmoves[1] == 4) <(-1,0): 3>
    if (offensive && moveB == 4) {
        Icon(self, other, -1, 0, 3);
        Square(self, other, -1, 0, L_wheelupleftleft);
    }
    //> g: if (style == 0 && combat_specialmoves[1] == 3) { if (my_number != 75) <(-1,0): 4>; <(-1,1): 7>; }
    if (offensive && moveB == 3) {
        if (!(VAR(my_number) == kGlitchedPriest)) {
            Icon(self, other, -1, 0, 4);
            Square(self, other, -1, 0, L_wheelupleftleft);
        }
        Icon(self, other, -1, 1, 7);
        Square(self, other, -1, 1, L_wheelleftleft);
    }
    //> h: if (style == 0 && combat_specialmoves[0] == 4) <(-1,0): 8>
    if (offensive && moveA == 4) {
        Icon(self, other, -1, 0, 8);
        Square(self, other, -1, 0, L_wheelupleftleft);
    }
    //> i: if (style == 0 && enemy_name == _transl.e58_setup[0] && (global.q18family_member[1][1] || global.q18family_member[2][1])) <(-1,0): 3>
    // The guests' table is mystery 18's, made when it starts: in any other fight with that name
    // (a custom enemy may carry it) there are no guests to offer.
    if (offensive && VAR(enemy_name) == ZVAt(_transl, g_VAR_e58_setup)[0] &&
        ZVBool(FUNC(variable_global_exists, L_q18family_member)) &&
        (ZVBool(GVAR(q18family_member)[1][1]) || ZVBool(GVAR(q18family_member)[2][1]))) {
        Icon(self, other, -1, 0, 3);
        Square(self, other, -1, 0, L_wheelupleftleft);
    }
    //> j: if (style == 0 && my_card == _transl.e87) {
    //>     if (global.mystery_trigger[1] < 1) <(-1,0): 20>;
    //>     if (global.mystery_trigger[2] < 1) <(-1,1): 29>;
    //>     if (global.mystery_trigger[3] < 1) <(-1,2): 21>;
    //> }
    if (offensive && VAR(my_card) == ZVAt(_transl, g_VAR_e87)) {
        if (GVAR(mystery_trigger)[1] < 1) Icon(self, other, -1, 0, 20);
        if (GVAR(mystery_trigger)[2] < 1) Icon(self, other, -1, 1, 29);
        if (GVAR(mystery_trigger)[3] < 1) Icon(self, other, -1, 2, 21);
    }
}

// The squares and icons that only exist while the wheel can be pressed.
void Pressable(ZVObjectBase* self, ZVObjectBase* other, const CombatFrame& frame) {
    //> if (global.allies > 0 && style == 0 && normal == true) { <(0,2): 30>; if (!can_hit) <(0,2): 5>; }
    if (GVAR(allies) > 0 && VAR(style) == 0 && frame.enemy_normal == true) {
        Icon(self, other, 0, 2, 30);
        if (!frame.can_hit) Icon(self, other, 0, 2, kLocked);
    }
    //> <the eight squares: up, upper left, upper right, left, right, down, lower left, lower right>
    Square(self, other, 1, 0, L_wheelup);
    Square(self, other, 0, 0, L_wheelupleft);
    Square(self, other, 2, 0, L_wheelupright);
    Square(self, other, 0, 1, L_wheelleft);
    Square(self, other, 2, 1, L_wheelright);
    Square(self, other, 1, 2, L_wheeldown);
    Square(self, other, 0, 2, L_wheeldownleft);
    Square(self, other, 2, 2, L_wheeldownright);
    SpecialColumn(self, other, frame);
    //> if (style == 0 && special_attack) <frame 5 on (0,0), (1,0), (2,0)>;
    if (VAR(style) == 0 && frame.special_attack)
        for (int32_t c = 0; c <= 2; ++c) Icon(self, other, c, 0, kLocked);
    //> if (style == 1 && custom == true) <(2,0): 5>;
    if (VAR(style) == 1 && VAR(custom) == true) Icon(self, other, 2, 0, kLocked);
    //> if (style == 3 && combat_specialmoves[0] == 3) { <(-1,0): 4>; clickable(<(-1,0)>, "wheelupleftleft"); }
    if (VAR(style) == 3 && VAR(combat_specialmoves)[0] == kRamblingMode) {
        Icon(self, other, -1, 0, 4);
        Square(self, other, -1, 0, L_wheelupleftleft);
    }
}
}  // namespace

void CombatWheel(ZVObjectBase* self, ZVObjectBase* other, CombatFrame& frame) {
    if (VAR(turn_active) == false) {
        Overlays(self, other, frame);
        if (frame.no_card_popup) Pressable(self, other, frame);
    }
    CALL(newcombat_slots);
    //> if (global.body < 4 || global.sanity < 4) desperate_check = (desp_done == false);
    if (GVAR(body) < 4 || GVAR(sanity) < 4) VAR(desperate_check) = VAR(desp_done) == false;
    if (!(VAR(turn_active) == false)) return;
    //> if (second_enemy == true) clickable(377, 255, 408, 272, "retarget");
    //> if (thing_pressed == "retarget") {
    //>     thing();
    //>     if (second_target == 0) { if (both_alive) second_target = 1; }
    //>     else if (enemy_health > 0) second_target = 0;
    //> }
    //> multiply = (global.language == 1) ? "倍" : "x";
    if (VAR(second_enemy) == true) CALL(clickable, 377, 255, 408, 272, L_retarget);
    if (VAR(thing_pressed) == L_retarget) {
        CALL(thing);
        if (VAR(second_target) == 0) {
            if (frame.both_alive) VAR(second_target) = 1;
        } else if (VAR(enemy_health) > 0) {
            VAR(second_target) = 0;
        }
    }
    frame.multiply = GVAR(language) == 1 ? ZVRValue(L_倍) : ZVRValue(L_x);
}
