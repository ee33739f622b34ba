// The encounter's Draw: the order of the combat screen's sections, the values every section reads
// (worked out once at the start of each frame), the introduction card while it stands, and the
// screen frame: background, enemy art, frame and subtitle, the second enemy's overlay and target
// marker, the style indicator and wheel face, the enemies' names, kind and statistics, and the eye
// panel.
#include "game/combat/combat.h"

namespace {
ZVLiteral L_sp_amp_sp(" & ");
ZVLiteral L_VDBN("VDBN");
ZVLiteral L_AUS("AUS");
ZVLiteral L_VNF("VNF");
ZVLiteral L_dash_3("-3");
ZVLiteral L_rbracket_sp("] ");

using namespace game_objects;
// Sprites of the screen: backgrounds, the style indicator, the wheel faces, full-screen overlays.
constexpr int32_t kBackgrounds = 104, kStyleIndicator = 241, kWheelFaces = 292, kOverlays = 187;
// The statistics panel: its column, the first enemy's health line, the pitch of its lines and the
// offset of the second enemy's block.
constexpr int32_t kPanelX = 4, kPanelTop = 29, kLinePitch = 21, kSecondBlock = 74;

bool Asian(const ZVRValue& language) {
    return language == 1 || language == 2 || language == 3 || language == 4;
}

// The screen sheet's frame, with the French or German labels that go over it.
//> draw_sprite(sprite_index, frame, 0, 0);
//> if (global.language == 5) draw_sprite(sprite_index, french, 0, 0);
//> if (global.language == 6) draw_sprite(sprite_index, german, 0, 0);
void SheetWithLabels(ZVObjectBase* self, ZVObjectBase*, int32_t frame, int32_t french, int32_t german) {
    CombatSprite(self, VAR(sprite_index), frame, 0, 0);
    if (GVAR(language) == 5) CombatSprite(self, VAR(sprite_index), french, 0, 0);
    if (GVAR(language) == 6) CombatSprite(self, VAR(sprite_index), german, 0, 0);
}

// An end-of-turn amount as shown: the table's amount times the damage multiplier. Odd enemy data
// with a text there is shown as it stands rather than stopping the screen.
//> string(enemy_penalty[row][0] * enemy_damage_multi)
ZVRValue ShownAmount(ZVObjectBase* self, ZVObjectBase* other, int32_t row) {
    ZVRValue amount = VAR(enemy_penalty)[row][0];
    if (!ZVBool(FUNC(is_real, amount))) return FUNC(string, amount);
    return FUNC(string, amount * VAR(enemy_damage_multi));
}

// A penalty target as shown: German has its own three short forms.
//> if (global.language == 6) switch (label) { "DOOM": "VDBN"; "STA": "AUS"; "REA": "VNF" }
ZVRValue PenaltyLabel(const ZVRValue& target) {
    if (!(GVAR(language) == 6)) return target;
    if (target == L_DOOM) return ZVRValue(L_VDBN);
    if (target == L_STA) return ZVRValue(L_AUS);
    if (target == L_REA) return ZVRValue(L_VNF);
    return target;
}

// A penalty line: "+" for doom and "-" for the rest, the target after the amount (before it in
// Japanese).
ZVRValue PenaltyLine(const ZVRValue& target, const ZVRValue& label, const ZVRValue& amount) {
    ZVRValue sign = target == L_DOOM ? ZVRValue(L_plussign) : ZVRValue(L_dash);
    if (GVAR(language) == 1) return label + sign + amount;
    return sign + amount + label;
}

//> both_alive = (second_enemy == true && s_enemy_health > 0);
//> ghastly = (global.status_ghastlypresence == 1);
//> no_card_popup = !instance_exists(o_cardupgrade) && !instance_exists(o_item) && !instance_exists(o_status_card);
//> has_weapon = (global.item_eq_name != "No Weapon");
//> special_attack = (combat_specialmoves[1] == 2 || combat_specialmoves[1] == 4 || (combat_specialmoves[1] == 3 && my_number != 75));
//> has_crowbar = (global.item_eq_name == _transl.trnsl_crowbar[0] || global.item_eq_name == _transl.trnsl_monkeywrench[0]);
//> has_fireaxe = (global.item_eq_name == _transl.trnsl_fireaxe[0]);
//> can_hit = !(enemy_type == "ghost" && global.item_acc_name != _transl.trnsl_bronzecrucifix[0]);
//> penalty_amount = string(enemy_penalty[0][0] * enemy_damage_multi);
//> cbt_text10 = scrScript(10, global.LOC_cbt);
//> tutorial = combat_tutorial; normal = enemy_normal;
CombatFrame FrameValues(ZVObjectBase* self, ZVObjectBase* other) {
    CombatFrame frame;
    frame.both_alive = VAR(second_enemy) == true && VAR(s_enemy_health) > 0;
    frame.ghastly = GVAR(status_ghastlypresence) == 1;
    frame.no_card_popup = !ZVVQL_instance_exists(self, other, o_cardupgrade) &&
                          !ZVVQL_instance_exists(self, other, o_item) &&
                          !ZVVQL_instance_exists(self, other, o_status_card);
    frame.has_weapon = CombatHasWeapon();
    ZVRValue special = VAR(combat_specialmoves)[1];
    frame.special_attack = special == 2 || special == 4 || (special == 3 && !(VAR(my_number) == 75));
    auto itemName = [](const SZVVar& record) { return ZVRValue(ZVAt(_transl, record)[0]); };
    frame.has_crowbar = GVAR(item_eq_name) == itemName(g_VAR_trnsl_crowbar) ||
                        GVAR(item_eq_name) == itemName(g_VAR_trnsl_monkeywrench);
    frame.has_fireaxe = GVAR(item_eq_name) == itemName(g_VAR_trnsl_fireaxe);
    frame.can_hit = CombatHasCross(self);
    frame.penalty_amount = ShownAmount(self, other, 0);
    frame.cbt_text10 = CALL(scrScript, 10, GVAR(LOC_cbt));
    frame.combat_tutorial = VAR(combat_tutorial);
    frame.enemy_normal = VAR(enemy_normal);
    return frame;
}

// Background, turn layer, enemy art, screen frame and subtitle, the second enemy's overlay and
// target marker, the style indicator, the wheel face and the tutorial's highlights.
void Frame(ZVObjectBase* self, ZVObjectBase* other, const CombatFrame& frame) {
    //> draw_wavy(0, 0, 104, my_background, 1, 0.05, sinus);
    CALL(draw_wavy, 0, 0, kBackgrounds, VAR(my_background), 1, 0.05, VAR(sinus));
    //> if (turn_active == true) draw_sprite(sprite_index, 7, 0, 0);
    //> combat_drawenemy();
    if (VAR(turn_active) == true) CombatSprite(self, VAR(sprite_index), 7, 0, 0);
    CALL(combat_drawenemy);
    //> if (subtitle != "") {
    //>     <frame 12 with labels 19 and 21>
    //>     if (global.language == 0 || global.language == 5 || global.language == 6) text_init(4, c_white, 1, 0);
    //>     else text_init(2, c_white, 1, 0);
    //>     draw_text_zur(176, 21 + global.newvalign[4], subtitle, 0);
    //> } else <frame 0 with labels 19 and 21>
    if (!(VAR(subtitle) == L_empty)) {
        SheetWithLabels(self, other, 12, 19, 21);
        bool latin = GVAR(language) == 0 || GVAR(language) == 5 || GVAR(language) == 6;
        CALL(text_init, latin ? 4 : 2, c_white, fa_center, fa_top);
        CALL(draw_text_zur, 176, 21 + GVAR(newvalign)[4], VAR(subtitle), 0);
    } else {
        SheetWithLabels(self, other, 0, 19, 21);
    }
    //> if (second_enemy == true) {
    //>     <frame 16 with labels 20 and 22>
    //>     text_init(4, c_white, 1, 0);
    //>     draw_text_zur(176, 21, subtitle, 0);
    //>     if (second_target == 0) draw_sprite(sprite_index, 17, 0, 0);
    //>     if (second_target == 1) draw_sprite(sprite_index, 18, 0, 0);
    //>     if (enemy_health < 1) second_target = 1;
    //>     if (s_enemy_health < 1) second_target = 0;
    //> }
    if (VAR(second_enemy) == true) {
        SheetWithLabels(self, other, 16, 20, 22);
        CALL(text_init, 4, c_white, fa_center, fa_top);
        CALL(draw_text_zur, 176, 21, VAR(subtitle), 0);
        if (VAR(second_target) == 0) CombatSprite(self, VAR(sprite_index), 17, 0, 0);
        if (VAR(second_target) == 1) CombatSprite(self, VAR(sprite_index), 18, 0, 0);
        if (VAR(enemy_health) < 1) VAR(second_target) = 1;
        if (VAR(s_enemy_health) < 1) VAR(second_target) = 0;
    }
    //> draw_sprite(241, style, 310, 204);
    //> draw_sprite(292, style, bxa - 2, bya - 3);
    CombatSprite(self, kStyleIndicator, VAR(style), 310, 204);
    CombatSprite(self, kWheelFaces, VAR(style), VAR(bxa) - 2, VAR(bya) - 3);
    //> if (extra_show == 1) {
    //>     if (tutorial == 1 && style == 0) draw_sprite(292, 4, bxa - 2, bya - 3);
    //>     if (tutorial == 2 && style == 1) draw_sprite(292, 5, bxa - 2, bya - 3);
    //>     if (tutorial == 2) draw_sprite(241, 4, 310, 204);
    //> }
    if (VAR(extra_show) == 1) {
        if (frame.combat_tutorial == 1 && VAR(style) == 0)
            CombatSprite(self, kWheelFaces, 4, VAR(bxa) - 2, VAR(bya) - 3);
        if (frame.combat_tutorial == 2 && VAR(style) == 1)
            CombatSprite(self, kWheelFaces, 5, VAR(bxa) - 2, VAR(bya) - 3);
        if (frame.combat_tutorial == 2) CombatSprite(self, kStyleIndicator, 4, 310, 204);
    }
}

// The enemies' names, the enemy's kind and the statistics panel: health, end-of-turn attack and
// power of each.
void Panel(ZVObjectBase* self, ZVObjectBase* other, const CombatFrame& frame) {
    //> if (global.language == 1 || global.language == 2 || global.language == 3 || global.language == 4) text_init(2, c_black, 0, 0);
    //> else text_init(4, c_black, 0, 0);
    CALL(text_init, Asian(GVAR(language)) ? 2 : 4, c_black, fa_left, fa_top);
    //> if (second_enemy != false) {
    //>     if (enemy_health > 0 && both_alive) draw_text_zur(32, 7, enemy_name + " & " + s_enemy_name, 0);
    //>     if (enemy_health > 0 && !both_alive) draw_text_zur(32, 7, enemy_name, 0);
    //>     if (enemy_health < 1 && both_alive) draw_text_zur(32, 7, s_enemy_name, 0);
    //> } else draw_text_zur(32, 7, enemy_name, 0);
    if (!(VAR(second_enemy) == false)) {
        if (VAR(enemy_health) > 0 && frame.both_alive)
            CALL(draw_text_zur, 32, 7, VAR(enemy_name) + L_sp_amp_sp + VAR(s_enemy_name), 0);
        if (VAR(enemy_health) > 0 && !frame.both_alive) CALL(draw_text_zur, 32, 7, VAR(enemy_name), 0);
        if (VAR(enemy_health) < 1 && frame.both_alive) CALL(draw_text_zur, 32, 7, VAR(s_enemy_name), 0);
    } else {
        CALL(draw_text_zur, 32, 7, VAR(enemy_name), 0);
    }
    CALL(combat_enemytype);
    //> text_init(2, c_black, 0, 0);
    //> var penalty_label_1 = <label of enemy_penalty[0][1]>, penalty_label_2 = <label of enemy_penalty[1][1]>;
    CALL(text_init, 2, c_black, fa_left, fa_top);
    ZVRValue target1 = VAR(enemy_penalty)[0][1], target2 = VAR(enemy_penalty)[1][1];
    ZVRValue penalty_label_1 = PenaltyLabel(target1), penalty_label_2 = PenaltyLabel(target2);
    //> draw_text_zur(4, 29, string(enemy_health), 0);
    //> if (target1 == "XX") draw_text_zur(4, 50, <"-3" after the label, before it in Japanese>, 0);
    //> else draw_text_zur(4, 50, <penalty line of penalty_amount>, 0);
    //> draw_text_zur(4, 71, string(enemy_power), 0);
    CALL(draw_text_zur, kPanelX, kPanelTop, FUNC(string, VAR(enemy_health)), 0);
    ZVRValue line1 = target1 == L_XX
                         ? (GVAR(language) == 1 ? penalty_label_1 + L_dash_3 : L_dash_3 + penalty_label_1)
                         : PenaltyLine(target1, penalty_label_1, frame.penalty_amount);
    CALL(draw_text_zur, kPanelX, kPanelTop + kLinePitch, line1, 0);
    CALL(draw_text_zur, kPanelX, kPanelTop + 2 * kLinePitch, FUNC(string, VAR(enemy_power)), 0);
    //> if (second_enemy == true) {
    //>     draw_text_zur(4, 103, string(s_enemy_health), 0);
    //>     if (target2 == "XX") draw_text_zur(4, 124, "-" + string(enemy_penalty[1][0]) + string(enemy_penalty[1][1]), 0);
    //>     else draw_text_zur(4, 124, <penalty line of string(enemy_penalty[1][0] * enemy_damage_multi)>, 0);
    //>     draw_text_zur(4, 145, string(s_enemy_power), 0);
    //> }
    if (VAR(second_enemy) == true) {
        int32_t top = kPanelTop + kSecondBlock;
        CALL(draw_text_zur, kPanelX, top, FUNC(string, VAR(s_enemy_health)), 0);
        ZVRValue line2 = target2 == L_XX
                             ? L_dash + FUNC(string, VAR(enemy_penalty)[1][0]) + FUNC(string, target2)
                             : PenaltyLine(target2, penalty_label_2, ShownAmount(self, other, 1));
        CALL(draw_text_zur, kPanelX, top + kLinePitch, line2, 0);
        CALL(draw_text_zur, kPanelX, top + 2 * kLinePitch, FUNC(string, VAR(s_enemy_power)), 0);
    }
}

// The eye panel: the enemy's biography, its skill and the detail text over the panel's backdrop.
void EyePanel(ZVObjectBase* self, ZVObjectBase* other) {
    //> draw_sprite(187, 15, 0, 0);
    //> var skill_bold = !(global.language == 1 || global.language == 2 || global.language == 3);
    CombatSprite(self, kOverlays, 15, 0, 0);
    bool skill_bold = !(GVAR(language) == 1 || GVAR(language) == 2 || GVAR(language) == 3);
    auto lines = [&](const ZVRValue& text) { return FUNC(string_hash_to_newline, text); };
    //> text_init(2, c_black, 0, 0);
    //> draw_text_hext(60, 26, string_hash_to_newline(my_card_setup[3]), sep, 240);
    CALL(text_init, 2, c_black, fa_left, fa_top);
    CALL(draw_text_hext, 60, 26, lines(VAR(my_card_setup)[3]), VAR(sep), 240);
    //> text_init(4, c_white, 0, 0);
    //> draw_text_hext(60, 55, string_hash_to_newline("[" + my_card_setup[2] + "] " + my_card_setup[4]), sep, 240);
    //> if (skill_bold) draw_text_hext(59, 55, string_hash_to_newline("[" + my_card_setup[2] + "] "), sep, 240);
    //> draw_text_hext(60, 85, string_hash_to_newline(my_card_setup[5]), sep, 240);
    CALL(text_init, 4, c_white, fa_left, fa_top);
    ZVRValue skill = L_lbracket + VAR(my_card_setup)[2] + L_rbracket_sp;
    CALL(draw_text_hext, 60, 55, lines(skill + VAR(my_card_setup)[4]), VAR(sep), 240);
    if (skill_bold) CALL(draw_text_hext, 59, 55, lines(skill), VAR(sep), 240);
    CALL(draw_text_hext, 60, 85, lines(VAR(my_card_setup)[5]), VAR(sep), 240);
}
}  // namespace

void CombatSprite(ZVObjectBase* self, const ZVRValue& sprite, const ZVRValue& frame, const ZVRValue& x,
                  const ZVRValue& y) {
    if (!ZVBool(ZVCall(self, self, g_FUNC_sprite_exists, sprite))) return;
    ZVVQL_draw_sprite(self, ZVInt(sprite), static_cast<float>(ZVReal(frame)), static_cast<float>(ZVReal(x)),
                      static_cast<float>(ZVReal(y)));
}

void CombatSpriteExt(ZVObjectBase* self, const ZVRValue& sprite, const ZVRValue& frame, const ZVRValue& x,
                     const ZVRValue& y, const ZVRValue& xscale, const ZVRValue& yscale, const ZVRValue& angle,
                     const ZVRValue& colour, const ZVRValue& alpha) {
    if (!ZVBool(ZVCall(self, self, g_FUNC_sprite_exists, sprite))) return;
    auto f = [](const ZVRValue& v) { return static_cast<float>(ZVReal(v)); };
    ZVVQL_draw_sprite_ext(self, ZVInt(sprite), f(frame), f(x), f(y), f(xscale), f(yscale), f(angle),
                          ZVInt(colour), f(alpha));
}

//> // parent_newcombat: Draw
//> if (active != 1) exit;
//> <the frame's values>
//> if (enemy_health < 0) enemy_health = 0;
//> if (s_enemy_health < 0) s_enemy_health = 0;
//> if (intro == 0) combat_intro();
//> else if (enemy_health + s_enemy_health > 0) {
//>     <frame>; <names and panel>; <launch, clear, styles and labels>;
//>     if (eye_display == true) { <eye panel>; <eye exit>; }
//>     <save and load, the presses>; <wheel and timeline>;
//>     if (turn_active == false) { <tooltips>; <action clicks>; }
//>     <tutorial and turn display>;
//> }
//> if (enemy_health + s_enemy_health < 1) <result screen>;
//> <the tutorial's pointer>; <author credit>;
void vql_Object_parent_newcombat_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!(VAR(active) == 1)) return;
    CombatFrame frame = FrameValues(self, other);
    if (VAR(enemy_health) < 0) VAR(enemy_health) = 0;
    if (VAR(s_enemy_health) < 0) VAR(s_enemy_health) = 0;
    if (VAR(intro) == 0) {
        CALL(combat_intro);
        return;
    }
    if (VAR(enemy_health) + VAR(s_enemy_health) > 0) {
        Frame(self, other, frame);
        Panel(self, other, frame);
        CombatLaunchAndClear(self, other, frame);
        if (VAR(eye_display) == true) {
            EyePanel(self, other);
            CombatEyeExit(self, other);
        }
        CombatSequenceButtons(self, other, frame);
        CombatWheel(self, other, frame);
        if (VAR(turn_active) == false) {
            CombatTooltips(self, other, frame);
            CombatActionClicks(self, other, frame);
        }
        CombatTurnDisplay(self, other);
    }
    if (VAR(enemy_health) + VAR(s_enemy_health) < 1) CombatResultScreen(self, other, frame);
    CombatTutorialPointer(self, other);
    CombatAuthorCredit(self, other);
}
