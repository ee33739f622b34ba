// The level-up card `o_cardupgrade`: three perks on offer and the eight stats; one of each and
// "continue" pay for a level, "reroll" draws a new card for 4 doom.
#include <array>

#include "game/runscreen/runscreen.h"

namespace {
ZVLiteral L_sp_amp_sp(" & ");
ZVLiteral L_plussign_1("+1");
ZVLiteral L_first("first");
ZVLiteral L_second("second");
ZVLiteral L_third("third");
ZVLiteral L_reroll("reroll");

constexpr int32_t kBackdropSprite = 82;
constexpr int32_t kMarkerSprite = 83;
constexpr int32_t kPerkSprite = 94;
constexpr int32_t kOfferFrame = 180;
constexpr int32_t kSelectionMark = 251;
constexpr int32_t kRerollDoom = 4;
constexpr int32_t kFallbackPerkName = 33;

// The three offers: button id and top of the offer's 96-pixel band.
struct Offer {
    const ZVLiteral& id;
    int top;
};
const std::array<Offer, 3> kOffers = {{{L_first, 0}, {L_second, 96}, {L_third, 192}}};

// The eight stats: button id, box top (the box is 495..506 by 11), the label's text on the holder,
// its y, the marker's y, and the global that the attributes raise by 1 (none for stamina and reason).
struct Stat {
    const ZVLiteral& id;
    int top;
    SZVVar* label;
    int labelY, markerY;
    SZVVar* attribute;
};
const std::array<Stat, 8> kStats = {{
    {L_strength, 128, &g_VAR_ui_strength, 129, 128, &g_VAR_strength},
    {L_dexterity, 141, &g_VAR_ui_dexterity, 142, 141, &g_VAR_dexterity},
    {L_perception, 154, &g_VAR_ui_perception, 155, 154, &g_VAR_perception},
    {L_knowledge, 167, &g_VAR_ui_knowledge, 168, 167, &g_VAR_knowledge},
    {L_charisma, 180, &g_VAR_ui_charisma, 181, 180, &g_VAR_charisma},
    {L_luck, 193, &g_VAR_ui_luck, 194, 193, &g_VAR_luck},
    {L_stamina, 220, &g_VAR_ui_stamina, 221, 221, nullptr},
    {L_reason, 233, &g_VAR_ui_reason, 234, 234, nullptr},
}};
}  // namespace

namespace {
// The label text of a stat, as the holder keeps it for the language in use.
ZVRValue Label(const Stat& stat) {
    return ZVAt(game_objects::_transl, *stat.label);
}

// Destroys every instance of `object`.
void DestroyAll(ZVObjectBase* self, ZVObjectBase* other, int32_t object) {
    ZVRValue target(object);
    ZVVQL_instance_destroy(self, other, 1, &target);
}

// What the player chose: the stat, the experience, the level and the perk; then the perk leaves
// the offers of the cards to come.
void LevelUp(ZVObjectBase* self, ZVObjectBase* other) {
    //> if (chosen_stat == global.<label>) global.<stat> += 1;  // each row of kStats, in order
    for (const Stat& stat : kStats) {
        if (VAR(chosen_stat) != Label(stat)) continue;
        if (stat.attribute != nullptr) {
            ZVGlobal(*stat.attribute) += 1;
        } else if (&stat.id == &L_stamina) {
            //> if (chosen_stat == _transl.ui_stamina) event_stamina_loss(-my_value);
            CALL(event_stamina_loss, 0 - VAR(my_value));
        } else {
            //> if (chosen_stat == _transl.ui_reason) event_reason_loss(-my_value);
            CALL(event_reason_loss, 0 - VAR(my_value));
        }
    }
    GVAR(experience) -= (100 + 20 * GVAR(status_ominousletter)) - 50 * GVAR(status_ontherun);
    GVAR(level) += 1;
    ZVAt(game_objects::o_newgod, g_VAR_upgraded) = true;
    //> if (chosen_name != _transl.trnsl_upgrade[33]) {
    if (VAR(chosen_name) != ZVAt(game_objects::_transl, g_VAR_trnsl_upgrade)[kFallbackPerkName]) {
        VAR(a) =
            CALL(instance_create, ZVAt(game_objects::o_newgod, g_VAR_x) + 57, 0, game_objects::o_perk_small);
        ZVAt(VAR(a), g_VAR_spell_name) = VAR(chosen_name);
    } else {
        CALL(event_reason_loss, -2);
        CALL(event_stamina_loss, -2);
    }
    ZVRValue position = -1;
    //> for (var k = 1; k <= 3; k++) if (chosen_name == upgrade[k][2]) position = ds_list_find_index(overload.available_upgrades, upgrade[k][4]);
    for (int k = 1; k <= 3; ++k) {
        if (VAR(chosen_name) != VAR(upgrade)[k][2]) continue;
        position = FUNC(ds_list_find_index, ZVAt(game_objects::overload, g_VAR_available_upgrades),
                        VAR(upgrade)[k][4]);
    }
    FUNC(ds_list_delete, ZVAt(game_objects::overload, g_VAR_available_upgrades), position);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}

// The presses, tested in order against what is pressed now.
void Presses(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(thing_pressed) == L_reroll) {
        CALL(thing);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, game_objects::o_cardupgrade);
        //>     doom_add(4);
        CALL(doom_add, kRerollDoom);
    }
    //> if (thing_pressed == "first") { img_dark = 1; thing_pressed = ""; chosen_name = upgrade[1][2]; chosen_text = upgrade[1][3]; }
    for (int k = 1; k <= 3; ++k) {
        if (VAR(thing_pressed) != kOffers[k - 1].id) continue;
        VAR(img_dark) = k;
        VAR(thing_pressed) = L_empty;
        VAR(chosen_name) = VAR(upgrade)[k][2];
        VAR(chosen_text) = VAR(upgrade)[k][3];
    }
    //> if (thing_pressed == <id>) { thing_pressed = ""; chosen_stat = _transl.<label>; }  // each row of kStats
    for (const Stat& stat : kStats) {
        if (VAR(thing_pressed) != stat.id) continue;
        VAR(thing_pressed) = L_empty;
        VAR(chosen_stat) = Label(stat);
    }
    //> if (thing_pressed == "continue" && chosen_name != "??" && chosen_stat != "??") <the level-up>
    if (VAR(thing_pressed) == L_continue && VAR(chosen_name) != L_question2 &&
        VAR(chosen_stat) != L_question2)
        LevelUp(self, other);
}
}  // namespace

void vql_Object_o_cardupgrade_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    //> with (o_combat_message) instance_destroy();
    DestroyAll(self, other, game_objects::o_combat_message);
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    FUNC(ds_list_shuffle, ZVAt(game_objects::overload, g_VAR_available_upgrades));
    CALL(script_upgrade_init, 0, 1);
    CALL(script_upgrade_init, 1, 2);
    CALL(script_upgrade_init, 2, 3);
    ZVAt(game_objects::o_newgod, g_VAR_upgraded) = false;
    VAR(sinus) = 0;
    VAR(img_dark) = 0;
    VAR(thing_pressed) = L_empty;
    VAR(chosen_text) = L_empty;
    VAR(chosen_name) = L_question2;
    VAR(chosen_stat) = L_question2;
    //> switch (global.difficulty) { case 0: my_value = 5; break; case 1: my_value = 4; break;
    //>     case 2: my_value = 3; break; case 3: my_value = 2; break; case 4: my_value = 6; break; }
    if (GVAR(difficulty) == 0) VAR(my_value) = 5;
    if (GVAR(difficulty) == 1) VAR(my_value) = 4;
    if (GVAR(difficulty) == 2) VAR(my_value) = 3;
    if (GVAR(difficulty) == 3) VAR(my_value) = 2;
    if (GVAR(difficulty) == 4) VAR(my_value) = 6;
    //> with (o_combat_message) instance_destroy();
    DestroyAll(self, other, game_objects::o_combat_message);
    //> with (o_item) instance_destroy();
    DestroyAll(self, other, game_objects::o_item);
    //> with (o_treatment) instance_destroy();
    DestroyAll(self, other, game_objects::o_treatment);
    //> with (o_spell) instance_destroy();
    DestroyAll(self, other, game_objects::o_spell);
    //> with (o_status_card) instance_destroy();
    DestroyAll(self, other, game_objects::o_status_card);
}

void vql_Object_o_cardupgrade_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    VAR(sinus) += 0.05;
}

void vql_Object_o_cardupgrade_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> draw_wavy(171, 0, spr_levelup_back, 0, 1, 0.05, sinus);
    CALL(draw_wavy, 171, 0, kBackdropSprite, 0, 1, 0.05, VAR(sinus));
    CALL(text_init, 2, c_black, fa_left, fa_top);
    //> for (var k = 1; k <= 3; k++) {
    for (int k = 1; k <= 3; ++k) {
        int top = kOffers[k - 1].top;
        //>     draw_sprite(spr_perks, 180, 0, top);
        ZVVQL_draw_sprite(self, kPerkSprite, kOfferFrame, 0, static_cast<float>(top));
        //>     draw_sprite(spr_perks, upgrade[k][1], 0, top);
        ZVVQL_draw_sprite(self, kPerkSprite, static_cast<float>(ZVReal(VAR(upgrade)[k][1])), 0,
                          static_cast<float>(top));
        CALL(draw_text_zur, 4, top + 83, FUNC(string, VAR(upgrade)[k][2]), 1);
        //>     if (img_dark == k) draw_sprite(spr_perks, 251, 0, top);
        if (VAR(img_dark) == k)
            ZVVQL_draw_sprite(self, kPerkSprite, kSelectionMark, 0, static_cast<float>(top));
    }
    ZVVQL_draw_sprite(self, ZVInt(VAR(sprite_index)), 0, 0, 0);
    //> for (var k = 1; k <= 3; k++) draw_text_zur(4, top + 83, string(upgrade[k][2]), 1);
    for (int k = 1; k <= 3; ++k)
        CALL(draw_text_zur, 4, kOffers[k - 1].top + 83, FUNC(string, VAR(upgrade)[k][2]), 1);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_zur, 82, 0, CALL(scrScript, 108, GVAR(LOC_hal)));
    CALL(draw_text_zur, 81, 0, CALL(scrScript, 108, GVAR(LOC_hal)));
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 342, 61,
         CALL(scrScript, 109, GVAR(LOC_hal)) + L_sp + FUNC(string, VAR(chosen_name)) + L_sp_amp_sp +
             FUNC(string, VAR(chosen_stat)) + L_rbracket,
         VAR(sep), 328);
    //> clickable(0, 0, 169, 95, "first"); clickable(0, 96, 169, 191, "second"); clickable(0, 192, 169, 287, "third");
    for (const Offer& offer : kOffers) CALL(clickable, 0, offer.top, 169, offer.top + 95, offer.id);
    CALL(clickable, 180, 130, 345, 154, L_reroll);
    //> clickable(495, <top>, 506, <top> + 11, <id>);  // each of the six attributes, the first rows of kStats
    for (size_t i = 0; i < 6; ++i) CALL(clickable, 495, kStats[i].top, 506, kStats[i].top + 11, kStats[i].id);
    CALL(text_init, 4, c_black, fa_right, fa_top);
    //> draw_text_hext(493, <label y>, _transl.<label>, sep, 200);  // each row of kStats
    for (const Stat& stat : kStats) CALL(draw_text_hext, 493, stat.labelY, Label(stat), VAR(sep), 200);
    //> var marker_y = -100;
    //> if (chosen_stat == _transl.<label>) marker_y = <top>;  // each row of kStats, as else-ifs
    int markerY = -100;
    for (const Stat& stat : kStats) {
        if (VAR(chosen_stat) != Label(stat)) continue;
        markerY = stat.markerY;
        break;
    }
    //> draw_sprite(spr_marker, 0, 495, marker_y);
    ZVVQL_draw_sprite(self, kMarkerSprite, 0, 495, static_cast<float>(markerY));
    //> clickable(495, 220, 506, 231, "stamina"); clickable(495, 233, 506, 244, "reason");
    for (size_t i = 6; i < kStats.size(); ++i)
        CALL(clickable, 495, kStats[i].top, 506, kStats[i].top + 11, kStats[i].id);
    CALL(clickable, 354, 258, 505, 281, L_continue);
    CALL(text_init, 4, c_black, fa_right, fa_top);
    CALL(draw_text_zur, 509, 116, L_plussign_1);
    CALL(draw_text_zur, 508, 116, L_plussign_1);
    CALL(draw_text_zur, 509, 208, L_plussign + FUNC(string, VAR(my_value)));
    CALL(draw_text_zur, 508, 208, L_plussign + FUNC(string, VAR(my_value)));
    //> <the presses>
    Presses(self, other);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_zur, 262, 166 + GVAR(newvalign)[1], FUNC(string_hash_to_newline, VAR(chosen_name)));
    if (GVAR(language) == 1) {
        CALL(text_init, 4, c_black, fa_left, fa_top);
        CALL(draw_text_hext, 187, 194, VAR(chosen_text), VAR(sep), 150);
    } else {
        CALL(text_init, 4, c_black, fa_center, fa_top);
        CALL(draw_text_hext, 262, 194, VAR(chosen_text), VAR(sep), 150);
    }
    CALL(text_init, 4, c_white, fa_center, fa_middle);
    if (VAR(chosen_name) != L_question2 && VAR(chosen_stat) != L_question2) {
        CALL(draw_text_zur, 430, 268 + GVAR(newvalign)[2], CALL(scrScript, 12, GVAR(LOC_ui)));
    } else {
        CALL(draw_text_zur, 430, 268 + GVAR(newvalign)[2], CALL(scrScript, 110, GVAR(LOC_hal)), 1);
    }
    CALL(text_init, 2, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 188, 132, CALL(scrScript, 111, GVAR(LOC_hal)));
    CALL(text_init, 4, c_black, fa_right, fa_top);
    CALL(draw_text_zur, 338, 142, CALL(scrScript, 112, GVAR(LOC_hal)));
}
