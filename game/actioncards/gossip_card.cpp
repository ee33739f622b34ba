// The school gossip spot `card_actiongossip`: four of the six students stand in a row, each with
// five buttons (their gossip, "join", "info", "story", "kidnap"), the talks carried out by the
// gossip scripts; "back" leaves, "wait" calls a new group for 2 more doom, "rooftop" climbs to the
// roof. Once the school has burned the students are gone and a fixed line types out instead.
#include "game/actioncards/actioncards.h"

#include <cmath>

namespace {
ZVLiteral L_rooftop("rooftop");
ZVLiteral L_wait("wait");
ZVLiteral L_join("join");
ZVLiteral L_info("info");
ZVLiteral L_kidnap("kidnap");

constexpr int32_t kGossip = 240, kRoof = 241;
constexpr int32_t kPortraits = 97, kSlotFrame = 31, kPanel = 33, kRain = 65;
constexpr int32_t kLeftPicture = 67, kMiddlePicture = 68, kRightPicture = 66;
constexpr int32_t kTypingSound = 41;
constexpr int kSlots = 4, kStudents = 6;
constexpr int kBurnedLine = 44;
constexpr double kJump = 4, kFall = 0.5, kTypingSpeed = 4;
constexpr double kSinusStep = 0.05, kBobStep = 0.1, kDriftStep = 0.2;
constexpr int32_t kButtonTop = 211, kButtonBottom = 228;

// One slot: its frame's and portrait's x and its buttons' x1–x2, in the order gossip, join, info,
// story, kidnap.
struct Slot {
    int32_t frame, portrait;
    int32_t buttons[5][2];
};
constexpr Slot kRow[kSlots] = {
    {1, -38, {{3, 20}, {22, 41}, {43, 62}, {64, 83}, {107, 124}}},
    {129, 91, {{131, 148}, {152, 169}, {173, 191}, {194, 212}, {235, 252}}},
    {257, 219, {{259, 276}, {280, 297}, {301, 318}, {322, 339}, {363, 380}}},
    {385, 347, {{387, 404}, {408, 425}, {429, 446}, {450, 467}, {491, 508}}},
};
// The buttons' words, in the slot's order; their hover captions are `action_text`[2..6].
const ZVLiteral* const kButtonWords[5] = {&L_gossip, &L_join, &L_info, &L_story, &L_kidnap};
constexpr int kFirstButtonCaption = 2;

ZVRValue Gossip(int entry) {
    return actioncards::Text(g_VAR_trnsl_add_gossip, entry);
}

// The button id of slot `k`: the word followed by the slot's digit.
ZVRValue ButtonId(ZVObjectBase* self, ZVObjectBase* other, const ZVLiteral& word, int k) {
    return word + FUNC(string, k);
}

ZVRValue StudentAt(ZVObjectBase* self, ZVObjectBase* other, int k) {
    return FUNC(ds_list_find_value, VAR(whoin), k);
}

bool Present(ZVObjectBase* self, ZVObjectBase* other, int k) {
    return FUNC(ds_list_find_value, ZVAt(game_objects::overload, g_VAR_student_taken),
                StudentAt(self, other, k)) == 0;
}

//> for (k = 0; k < 4; k++) {
//>     var s = ds_list_find_value(whoin, k);
//>     if (ds_list_find_value(overload.student_taken, s) == 0) {
//>         draw_sprite(31, 0, F, 209);
//>         draw_sprite(97, ds_list_find_value(overload.student_look, s), P, 79 - yy[k]);
//>         clickable(x1, 211, x2, 228, "gossip" + string(k));  // and "join", "info", "story", "kidnap"
//>     }
//> }
void StudentRow(ZVObjectBase* self, ZVObjectBase* other) {
    for (int k = 0; k < kSlots; ++k) {
        if (!Present(self, other, k)) continue;
        const Slot& slot = kRow[k];
        ZVVQL_draw_sprite(self, kSlotFrame, 0, static_cast<float>(slot.frame), 209);
        const ZVRValue look = FUNC(ds_list_find_value, ZVAt(game_objects::overload, g_VAR_student_look),
                                   StudentAt(self, other, k));
        ZVVQL_draw_sprite(self, kPortraits, static_cast<float>(ZVReal(look)),
                          static_cast<float>(slot.portrait), static_cast<float>(ZVReal(79 - VAR(yy)[k])));
        for (int b = 0; b < 5; ++b)
            CALL(clickable, slot.buttons[b][0], kButtonTop, slot.buttons[b][1], kButtonBottom,
                 ButtonId(self, other, *kButtonWords[b], k));
    }
}

//> if (check_mousehover(6, 239, 23, 256)) chosen = action_text[0][0];
//> else if (check_mousehover(6, 263, 23, 280)) chosen = action_text[1][0];
//> else if (<over a present student's button>) chosen = action_text[2 + button][0];
//> else chosen = "";
void HoverCaption(ZVObjectBase* self, ZVObjectBase* other) {
    if (ZVBool(CALL(check_mousehover, 6, 239, 23, 256))) {
        VAR(chosen) = VAR(action_text)[0][0];
        return;
    }
    if (ZVBool(CALL(check_mousehover, 6, 263, 23, 280))) {
        VAR(chosen) = VAR(action_text)[1][0];
        return;
    }
    for (int k = 0; k < kSlots; ++k) {
        for (int b = 0; b < 5; ++b) {
            const int32_t* x = kRow[k].buttons[b];
            if (ZVBool(CALL(check_mousehover, x[0], kButtonTop, x[1], kButtonBottom)) &&
                Present(self, other, k)) {
                VAR(chosen) = VAR(action_text)[kFirstButtonCaption + b][0];
                return;
            }
        }
    }
    VAR(chosen) = L_empty;
}

//> yy[k] = 4; thing_pressed = ""; length = 0;
//> if (overload.additional_quest_type == "gossip" && quest_gossip == k) {
//>     overload.additional_quest_progress += 1;
//>     my_text = global.gossip_mystery;
//> } else my_text = ds_list_find_value(overload.gossip_deck, ds_list_find_value(whoin, k));
//> my_length = string_length(my_text);
void Listen(ZVObjectBase* self, ZVObjectBase* other, int k) {
    VAR(yy)[k] = kJump;
    VAR(thing_pressed) = L_empty;
    VAR(length) = 0;
    if (ZVAt(game_objects::overload, g_VAR_additional_quest_type) == L_gossip && VAR(quest_gossip) == k) {
        ZVAt(game_objects::overload, g_VAR_additional_quest_progress) += 1;
        VAR(my_text) = GVAR(gossip_mystery);
    } else {
        VAR(my_text) = FUNC(ds_list_find_value, ZVAt(game_objects::overload, g_VAR_gossip_deck),
                            StudentAt(self, other, k));
    }
    VAR(my_length) = FUNC(string_length, VAR(my_text));
}
}  // namespace

//> click_init(); sinus = 0;
//> doom_add(2);
//> whoin = ds_list_create(); ds_list_add(whoin, 0, 1, 2, 3, 4, 5); ds_list_shuffle(whoin);
//> thing_pressed = ""; ds_list_shuffle(overload.gossip_deck);
//> my_text = ""; chosen = "";
//> quest_gossip = irandom(5); if (global.debug == 1) log(string(quest_gossip));
//> alfa1 = 0; alfa2 = 0.2; xx = 0; yy[0..3] = 0; length = 0; length_speed = 4; my_length = 0;
//> for (i = 0; i <= 6; i++) action_text[i][0] = _transl.trnsl_add_gossip[i];
void vql_Object_card_actiongossip_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    VAR(sinus) = 0;
    CALL(doom_add, 2);
    VAR(whoin) = FUNC(ds_list_create);
    for (int s = 0; s < kStudents; ++s) FUNC(ds_list_add, VAR(whoin), s);
    FUNC(ds_list_shuffle, VAR(whoin));
    VAR(thing_pressed) = L_empty;
    FUNC(ds_list_shuffle, ZVAt(game_objects::overload, g_VAR_gossip_deck));
    VAR(my_text) = L_empty;
    VAR(chosen) = L_empty;
    VAR(quest_gossip) = ZVVQL_irandom(kStudents - 1);
    if (GVAR(debug) == 1) CALL(log, FUNC(string, VAR(quest_gossip)));
    VAR(alfa1) = 0;
    VAR(alfa2) = 0.2;
    VAR(xx) = 0;
    for (int k = 0; k < kSlots; ++k) VAR(yy)[k] = 0;
    VAR(length) = 0;
    VAR(length_speed) = kTypingSpeed;
    VAR(my_length) = 0;
    for (int i = 0; i <= 6; ++i) VAR(action_text)[i][0] = Gossip(i);
}

//> click_load(); sinus += 0.05;
//> for (k = 0; k < 4; k++) if (yy[k] > 0) yy[k] -= 0.5;
//> if (length < my_length) { length += length_speed; audio_play_sound_ext(41, 1, 0); }
//> alfa1 += 0.1; alfa2 += 0.1; xx += 0.2;
void vql_Object_card_actiongossip_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    VAR(sinus) += kSinusStep;
    for (int k = 0; k < kSlots; ++k)
        if (VAR(yy)[k] > 0) VAR(yy)[k] -= kFall;
    if (VAR(length) < VAR(my_length)) {
        VAR(length) += VAR(length_speed);
        CALL(audio_play_sound_ext, kTypingSound, 1, 0);
    }
    VAR(alfa1) += kBobStep;
    VAR(alfa2) += kBobStep;
    VAR(xx) += kDriftStep;
}

//> script_weather_draw(1);
//> draw_wavy(0, 0, sprite_index, global.town_burned, 1, 0.05, sinus);
//> draw_sprite(sprite_index, 2, 0, 0);
//> if (mac_town.weather == 1) { draw_sprite(65, mac_town.step, 0, 10); draw_sprite(65, mac_town.step, 0, 138); }
//> if (global.town_burned == 0) {
//>     draw_sprite(97, 67, -10 + xx, 79 + sin(alfa2)); draw_sprite(97, 68, 191, 79); draw_sprite(97, 66, 442 - xx, 79 + sin(alfa1));
//> }
//> draw_sprite(33, 1, 0, 206);
//> clickable(6, 239, 23, 256, "back"); clickable(6, 263, 23, 280, "wait");
//> if (global.town_burned == 0) { <the student row>; <the hover caption>; }
//> text_init(2, c_black, fa_center, fa_middle);
//> clickable_text(336, 4, 504, 26, "rooftop", 0, global.newvalign[0] + (language 1 to 4 ? 4 : 3), scrScript(124, global.LOC_dec));
//> if (thing_pressed == "rooftop") { thing(); instance_destroy(); instance_create(0, 0, card_action_rooftop); }
//> if (thing_pressed == "wait") { io_clear(); global.location = 2; instance_destroy(); instance_create(0, 0, o_curtain); instance_create(0, 0, o_curtain_big); instance_create(0, 0, card_actiongossip); }
//> if (thing_pressed == "back") { thing(); draw_card(0); instance_destroy(); }
//> if (thing_pressed == "gossip" + string(k)) <listen to slot k>;  // k = 0 to 3
//> if (thing_pressed == "join" + string(k)) gossip_recruit(k);  // and "info", "story", "kidnap"
//> if (global.town_burned == 1) { my_text = _transl.trnsl_add_gossip[44]; my_length = string_length(my_text); }
//> message_draw = string_copy(my_text, 0, length);
//> text_init(4, c_black, fa_center, fa_middle); draw_text_hext(271, 253 + global.newvalign[2] + 1, message_draw, sep, 460);
//> text_init(2, c_black, fa_center, fa_top); draw_text_zur(271, 277 - global.newvalign[4] + 1, string_hash_to_newline(chosen), 0, -1, 0);
void vql_Object_card_actiongossip_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(script_weather_draw, 1);
    const int32_t picture = ZVInt(ZVRValue(ZVSpriteIndex(self)));
    CALL(draw_wavy, 0, 0, picture, GVAR(town_burned), 1, 0.05, VAR(sinus));
    ZVVQL_draw_sprite(self, picture, 2, 0, 0);
    if (ZVAt(game_objects::mac_town, g_VAR_weather) == 1) {
        const float step = static_cast<float>(ZVReal(ZVAt(game_objects::mac_town, g_VAR_step)));
        ZVVQL_draw_sprite(self, kRain, step, 0, 10);
        ZVVQL_draw_sprite(self, kRain, step, 0, 138);
    }
    const bool burned = GVAR(town_burned) != 0;
    if (!burned) {
        const float drift = static_cast<float>(ZVReal(VAR(xx)));
        ZVVQL_draw_sprite(self, kPortraits, kLeftPicture, -10 + drift,
                          79 + static_cast<float>(std::sin(ZVReal(VAR(alfa2)))));
        ZVVQL_draw_sprite(self, kPortraits, kMiddlePicture, 191, 79);
        ZVVQL_draw_sprite(self, kPortraits, kRightPicture, 442 - drift,
                          79 + static_cast<float>(std::sin(ZVReal(VAR(alfa1)))));
    }
    ZVVQL_draw_sprite(self, kPanel, 1, 0, 206);
    CALL(clickable, 6, 239, 23, 256, L_back);
    CALL(clickable, 6, 263, 23, 280, L_wait);
    if (!burned) {
        StudentRow(self, other);
        HoverCaption(self, other);
    }
    CALL(text_init, 2, c_black, fa_center, fa_middle);
    const double language = ZVReal(GVAR(language));
    const int lower = language >= 1 && language <= 4 ? 4 : 3;
    CALL(clickable_text, 336, 4, 504, 26, L_rooftop, 0, GVAR(newvalign)[0] + lower,
         CALL(scrScript, 124, GVAR(LOC_dec)));

    if (VAR(thing_pressed) == L_rooftop) {
        CALL(thing);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, kRoof);
    }
    if (VAR(thing_pressed) == L_wait) {
        FUNC(io_clear);
        GVAR(location) = 2;
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, game_objects::o_curtain);
        CALL(instance_create, 0, 0, game_objects::o_curtain_big);
        CALL(instance_create, 0, 0, kGossip);
    }
    if (VAR(thing_pressed) == L_back) {
        CALL(thing);
        CALL(draw_card, 0);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
    }
    for (int k = 0; k < kSlots; ++k)
        if (VAR(thing_pressed) == ButtonId(self, other, L_gossip, k)) Listen(self, other, k);
    for (int k = 0; k < kSlots; ++k)
        if (VAR(thing_pressed) == ButtonId(self, other, L_join, k)) CALL(gossip_recruit, k);
    for (int k = 0; k < kSlots; ++k)
        if (VAR(thing_pressed) == ButtonId(self, other, L_info, k)) CALL(gossip_info, k);
    for (int k = 0; k < kSlots; ++k)
        if (VAR(thing_pressed) == ButtonId(self, other, L_story, k)) CALL(gossip_story, k);
    for (int k = 0; k < kSlots; ++k)
        if (VAR(thing_pressed) == ButtonId(self, other, L_kidnap, k)) CALL(gossip_force, k);

    if (GVAR(town_burned) == 1) {
        VAR(my_text) = Gossip(kBurnedLine);
        VAR(my_length) = FUNC(string_length, VAR(my_text));
    }
    VAR(message_draw) = FUNC(string_copy, VAR(my_text), 0, VAR(length));
    CALL(text_init, 4, c_black, fa_center, fa_middle);
    CALL(draw_text_hext, 271, 253 + GVAR(newvalign)[2] + 1, VAR(message_draw), VAR(sep), 460);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_zur, 271, 277 - GVAR(newvalign)[4] + 1, FUNC(string_hash_to_newline, VAR(chosen)), 0, -1,
         0);
}
