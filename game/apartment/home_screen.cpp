// The apartment hub `card_home`'s screen: the room with its furniture, the investigator and the
// hover line, and its buttons to the apartment's screens, the town and the save; the storage and
// custom-mystery panels; the figure's slide and the blinking overlay; the developer's key.
#include <array>

#include "game/apartment/apartment.h"
#include "game/custommysteries/custommysteries.h"

namespace {
ZVLiteral L_open("open");
ZVLiteral L_curtain("curtain");
ZVLiteral L_drawer("drawer");
ZVLiteral L_charge("charge");
ZVLiteral L_peep("peep");
ZVLiteral L_tv("tv");
ZVLiteral L_clothes("clothes");
ZVLiteral L_bath("bath");
ZVLiteral L_access("access");
ZVLiteral L_saveprogress("saveprogress");
ZVLiteral L_custommystery("custommystery");
ZVLiteral L_Target_platform_colon_sp("Target platform: ");
ZVLiteral L_sp_slash_sp_Endless_colon_sp(" / Endless: ");
ZVLiteral L_slash_sp_Chosen_exists_colon_sp("/ Chosen exists: ");
ZVLiteral L_chosen_mystery("chosen_mystery");
ZVLiteral L_standing("standing");
// The custom-mystery panel's eight slot buttons.
ZVLiteral kIds[8] = {ZVLiteral("mystery01"), ZVLiteral("mystery02"), ZVLiteral("mystery03"),
                     ZVLiteral("mystery04"), ZVLiteral("mystery05"), ZVLiteral("mystery06"),
                     ZVLiteral("mystery07"), ZVLiteral("mystery08")};

constexpr int32_t kClick = 27;
constexpr int32_t kDrawerSound = 36;
constexpr int32_t kApartmentMusic = 56;
constexpr int32_t kStanding = 162;
constexpr int32_t kOverlays = 52;
constexpr int32_t kBox = 75;
constexpr int32_t kBuiltIn = 99;
constexpr int32_t kStandingField = 8;
constexpr int32_t kLibraryNotes = 553;  // itm_015_librarynotes
constexpr int32_t kBlinkSteps = 30;
constexpr int kCustomSlots = 8;

struct Button {
    ZVLiteral& id;
    int left, top, right, bottom;
};
// The room's buttons, in the order they are registered (the save and custom-mystery buttons only
// when they are offered).
const std::array<Button, 14> kButtons = {{{L_curtain, 253, 45, 262, 131},
                                          {L_drawer, 314, 135, 355, 162},
                                          {L_light, 194, 125, 210, 137},
                                          {L_charge, 185, 155, 193, 163},
                                          {L_peep, 4, 224, 21, 241},
                                          {L_mystery, 52, 224, 69, 241},
                                          {L_mystery, 6, 28, 98, 193},
                                          {L_tv, 4, 200, 21, 217},
                                          {L_clothes, 52, 200, 69, 217},
                                          {L_bath, 28, 200, 45, 217},
                                          {L_city, 28, 224, 45, 241},
                                          {L_access, 4, 248, 21, 265},
                                          {L_saveprogress, 28, 248, 45, 265},
                                          {L_custommystery, 52, 248, 69, 265}}};

ZVRValue Home(SZVVar& record, int element) {
    return ZVAt(game_objects::_transl, record)[element];
}
bool Over(ZVObjectBase* self, ZVObjectBase* other, const Button& b) {
    return ZVBool(CALL(check_mousehover, b.left, b.top, b.right, b.bottom));
}
const Button& Find(const ZVLiteral& id) {
    for (const Button& b : kButtons)
        if (&b.id == &id) return b;
    return kButtons[0];
}
void Sprite(ZVObjectBase* self, int32_t sprite, const ZVRValue& frame, float x, float y) {
    ZVVQL_draw_sprite(self, sprite, static_cast<float>(ZVReal(frame)), x, y);
}
void Open(ZVObjectBase* self, ZVObjectBase* other, int32_t screen) {
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    CALL(instance_create, 0, 0, game_objects::o_curtain_square);
    if (screen >= 0) CALL(instance_create, 0, 0, screen);
}
void Click(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(audio_play_sound_ext, kClick, 1, 0);
}

// The save and its hover lines are there on the desktop only.
bool Desktop() {
    return GVAR(target_platform) == 0;
}

// The hover line: the first row whose rectangle holds the pointer (the layer does not matter).
ZVRValue HoverLine(ZVObjectBase* self, ZVObjectBase* other, bool custom) {
    const int32_t t = game_objects::_transl;
    if (Over(self, other, Find(L_city))) return Home(g_VAR_trnsl_home, 27);
    if (Over(self, other, Find(L_peep))) return Home(g_VAR_trnsl_home, 2);
    if (Over(self, other, Find(L_light))) return Home(g_VAR_trnsl_home, 5);
    if (Over(self, other, Find(L_tv))) return Home(g_VAR_trnsl_home, 6);
    if (Over(self, other, Find(L_bath))) return Home(g_VAR_trnsl_home, 7);
    if (Over(self, other, Find(L_clothes))) return Home(g_VAR_trnsl_home, 8);
    if (Over(self, other, kButtons[6]) || Over(self, other, kButtons[5])) return Home(g_VAR_trnsl_home, 9);
    if (Over(self, other, Find(L_curtain))) return Home(g_VAR_trnsl_home, 10);
    if (custom && Over(self, other, Find(L_custommystery))) return Home(g_VAR_trnsl_home, 32);
    if (Desktop() && Over(self, other, Find(L_saveprogress))) {
        if (GVAR(status_meme) > 0) return CALL(scrScript, 514, GVAR(LOC_enm));
        if (GVAR(isCharacter_custom) != kBuiltIn) return Home(g_VAR_dec_misc, 9);
        if (GVAR(endless_mode) == 0 && GVAR(mystery_completed) == ZVRValue(false))
            return Home(g_VAR_trnsl_home, 28);
        if (GVAR(endless_mode) == 0 && GVAR(mystery_completed) == ZVRValue(true) && GVAR(challenge) != 0)
            return CALL(scrScript, 75, GVAR(LOC_home));
        if (GVAR(endless_mode) == 0 && GVAR(mystery_completed) == ZVRValue(true))
            return Home(g_VAR_trnsl_home, 29);
        if (GVAR(endless_mode) == 1) return Home(g_VAR_trnsl_home, 30);
    }
    if (Over(self, other, Find(L_access))) return ZVAt(t, g_VAR_evt_storage)[0];
    if (Over(self, other, Find(L_drawer)))
        return VAR(drawer) == L_closed ? Home(g_VAR_home, 11) : Home(g_VAR_home, 12);
    return Home(g_VAR_home, 13);
}

// To the town's save screen.
void SaveScreen(ZVObjectBase* self, ZVObjectBase* other) {
    //> thing(); instance_destroy(); instance_create(0, 0, o_curtain_square); mac_town.visible = true; mac_town.pre_save = true; instance_create(0, 0, o_curtain_square);
    CALL(thing);
    Open(self, other, -1);
    ZVAt(game_objects::mac_town, g_VAR_visible) = true;
    ZVAt(game_objects::mac_town, g_VAR_pre_save) = true;
    CALL(instance_create, 0, 0, game_objects::o_curtain_square);
}

// The room's presses, in the order they are tested.
void Actions(ZVObjectBase* self, ZVObjectBase* other) {
    const bool layer = GVAR(warstwa) == 1;
    const ZVRValue pressed = VAR(thing_pressed);
    //> if (thing_pressed == "charge" && global.warstwa == 1) { thing_pressed = ""; log(_transl.trnsl_home[31]); }
    if (pressed == L_charge && layer) {
        VAR(thing_pressed) = L_empty;
        CALL(log, Home(g_VAR_trnsl_home, 31));
    }
    //> if (thing_pressed == "custommystery" && global.warstwa == 1 && global.havemods == true) { thing_pressed = ""; alarm[0] = 1; }
    if (VAR(thing_pressed) == L_custommystery && layer && GVAR(havemods) == ZVRValue(true)) {
        VAR(thing_pressed) = L_empty;
        ZVAlarm(self, 0) = 1;
    }
    //> if (thing_pressed == "drawer" && global.warstwa == 1) {
    if (VAR(thing_pressed) == L_drawer && layer) {
        VAR(thing_pressed) = L_empty;
        //>     if (drawer == "closed") { drawer = "open"; if (global.drawer_item == 1) { global.drawer_item = 0; newcard_item(itm_015_librarynotes); } if (global.drawer_item == 2) { global.drawer_item = 0; newcard_item(itm_035_emptybottle); } }
        if (VAR(drawer) == L_closed) {
            VAR(drawer) = L_open;
            if (GVAR(drawer_item) == 1) {
                GVAR(drawer_item) = 0;
                CALL(newcard_item, kLibraryNotes);
            }
            if (GVAR(drawer_item) == 2) {
                GVAR(drawer_item) = 0;
                CALL(newcard_item, game_objects::itm_035_emptybottle);
            }
        } else {
            VAR(drawer) = L_closed;
        }
        //>     audio_play_sound_ext(36, 1, 0); }
        CALL(audio_play_sound_ext, kDrawerSound, 1, 0);
    }
    //> if (thing_pressed == "mystery" && global.warstwa == 1) { thing_pressed = ""; mouse_clear(1); audio_play_sound_ext(27, 1, 0); instance_destroy(); instance_create(0, 0, o_curtain_square); instance_create(0, 0, card_mysteryboard); }
    if (VAR(thing_pressed) == L_mystery && layer) {
        VAR(thing_pressed) = L_empty;
        FUNC(mouse_clear, 1);
        Click(self, other);
        Open(self, other, game_objects::card_mysteryboard);
    }
    //> if (thing_pressed == "bath" && global.warstwa == 1) {
    if (VAR(thing_pressed) == L_bath && layer) {
        VAR(thing_pressed) = L_empty;
        //>     if (global.house[0] == 0) { audio_sound_gain(56, 0.8 * global.volume_ini, 0); instance_destroy(); instance_create(0, 0, o_curtain_square); audio_play_sound_ext(27, 1, 0); instance_create(0, 0, card_housebath); }
        if (GVAR(house)[0] == 0) {
            FUNC(audio_sound_gain, kApartmentMusic, 0.8 * GVAR(volume_ini), 0);
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            CALL(instance_create, 0, 0, game_objects::o_curtain_square);
            Click(self, other);
            CALL(instance_create, 0, 0, game_objects::card_housebath);
            //>     else log(_transl.home[14]); }
        } else {
            CALL(log, Home(g_VAR_home, 14));
        }
    }
    //> if (thing_pressed == "saveprogress" && global.endless_mode == 0 && global.mystery_completed == true && global.isCharacter_custom == 99 && global.challenge == 0 && global.status_meme == 0) <the save screen>
    if (VAR(thing_pressed) == L_saveprogress && GVAR(endless_mode) == 0 &&
        GVAR(mystery_completed) == ZVRValue(true) && GVAR(isCharacter_custom) == kBuiltIn &&
        GVAR(challenge) == 0 && GVAR(status_meme) == 0)
        SaveScreen(self, other);
    //> if (thing_pressed == "saveprogress" && global.debug == 1 && global.status_meme == 0) <the save screen>
    if (VAR(thing_pressed) == L_saveprogress && GVAR(debug) == 1 && GVAR(status_meme) == 0)
        SaveScreen(self, other);
    //> if (thing_pressed == "access") { thing(); tab = 1; audio_sound_gain(56, 0.6 * global.volume_ini, 0); instance_create(0, 0, o_curtain_square); audio_play_sound_ext(27, 1, 0); }
    if (VAR(thing_pressed) == L_access) {
        CALL(thing);
        VAR(tab) = 1;
        FUNC(audio_sound_gain, kApartmentMusic, 0.6 * GVAR(volume_ini), 0);
        CALL(instance_create, 0, 0, game_objects::o_curtain_square);
        Click(self, other);
    }
    //> if (thing_pressed == "peep" && global.warstwa == 1) { thing_pressed = ""; audio_play_sound_ext(27, 1, 0); instance_destroy(); instance_create(0, 0, card_peephole); audio_sound_pitch(56, 0.6); audio_sound_gain(56, 0.5 * global.volume_ini, 0); }
    if (VAR(thing_pressed) == L_peep && layer) {
        VAR(thing_pressed) = L_empty;
        Click(self, other);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, game_objects::card_peephole);
        FUNC(audio_sound_pitch, kApartmentMusic, 0.6);
        FUNC(audio_sound_gain, kApartmentMusic, 0.5 * GVAR(volume_ini), 0);
    }
    //> if (thing_pressed == "city" && global.warstwa == 1) { thing(); instance_destroy(); mac_town.visible = true; }
    if (VAR(thing_pressed) == L_city && layer) {
        CALL(thing);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        ZVAt(game_objects::mac_town, g_VAR_visible) = true;
    }
    //> if (thing_pressed == "tv" && global.warstwa == 1) { thing(); audio_play_sound_ext(27, 1, 0); instance_destroy(); instance_create(0, 0, o_curtain_square); instance_create(0, 0, card_rumors); }
    if (VAR(thing_pressed) == L_tv && layer) {
        CALL(thing);
        Click(self, other);
        Open(self, other, game_objects::card_rumors);
    }
    //> if (thing_pressed == "clothes" && global.warstwa == 1) { thing(); audio_play_sound_ext(27, 1, 0); instance_destroy(); instance_create(0, 0, o_curtain_square); instance_create(0, 0, card_clothes); }
    if (VAR(thing_pressed) == L_clothes && layer) {
        CALL(thing);
        Click(self, other);
        Open(self, other, game_objects::card_clothes);
    }
    //> if (thing_pressed == "light" && global.warstwa == 1) { thing(); audio_play_sound_ext(27, 1, 0); log(_transl.home[15]); }
    if (VAR(thing_pressed) == L_light && layer) {
        CALL(thing);
        Click(self, other);
        CALL(log, Home(g_VAR_home, 15));
    }
}

void Room(ZVObjectBase* self, ZVObjectBase* other) {
    //> var custom = global.havemods == 1 && !is_undefined(global.custom_mysteries[0]);
    const bool custom = GVAR(havemods) == 1 && !ZVBool(FUNC(is_undefined, GVAR(custom_mysteries)[0]));
    const int32_t own = ZVInt(ZVSpriteIndex(self));
    //> draw_sprite(sprite_index, global.target_platform == 0 ? 0 : 4, 0, 0);
    if (GVAR(target_platform) == 0) ZVVQL_draw_sprite(self, own, 0, 0, 0);
    if (GVAR(target_platform) == 1) ZVVQL_draw_sprite(self, own, 4, 0, 0);
    //> text_init(2, c_white, fa_center, fa_top); draw_text_hext(292, 198, _transl.home[3], 13, 425); text_init(2, c_black, fa_center, fa_top); draw_text_hext(292, 214, _transl.home[4], 13, 425);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 292, 198, FUNC(string_hash_to_newline, Home(g_VAR_home, 3)), 13, 425);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 292, 214, FUNC(string_hash_to_newline, Home(g_VAR_home, 4)), 13, 425);
    //> draw_sprite(spr_wall, global.house_wall, 224, 6); shouse_window(); if (curtain == "closed") draw_sprite(sprite_index, 2, 0, 0);
    Sprite(self, 49, GVAR(house_wall), 224, 6);
    CALL(shouse_window);
    if (VAR(curtain) == L_closed) ZVVQL_draw_sprite(self, own, 2, 0, 0);
    //> draw_sprite(spr_secondpaint, global.house_secondpaint, 143, 1); draw_sprite(spr_painting, global.house_painting, 354, 0);
    Sprite(self, 55, GVAR(house_secondpaint), 143, 1);
    Sprite(self, 47, GVAR(house_painting), 354, 0);
    //> if (global.house_statue == 0) draw_sprite(spr_table, global.house_table, 139, 94); else draw_sprite(spr_table, 4, 139, 94);
    if (GVAR(house_statue) == 0)
        Sprite(self, 48, GVAR(house_table), 139, 94);
    else
        ZVVQL_draw_sprite(self, 48, 4, 139, 94);
    //> draw_sprite(spr_hifi, global.house_hifi, 339, 81); draw_sprite(spr_wardrobe, global.house_wardrobe, 225, 0); if (drawer == "closed") draw_sprite(sprite_index, 1, 0, 0);
    Sprite(self, 53, GVAR(house_hifi), 339, 81);
    Sprite(self, 56, GVAR(house_wardrobe), 225, 0);
    if (VAR(drawer) == L_closed) ZVVQL_draw_sprite(self, own, 1, 0, 0);
    CALL(script_button, 4, 200, 21, 217);
    CALL(script_button, 28, 200, 45, 217);
    //> if (global.warstwa == 1) { clickable(<left>, <top>, <right>, <bottom>, <id>); gamepad_anchor("triangle", 50, 108, 79, 173, 0); }  // each row of kButtons (the save button on the desktop; the custom one with the custom flag, else draw_sprite_ext(spr_box, 0, 52, 248, 17, 17, 0, c_white, 1))
    if (GVAR(warstwa) == 1) {
        for (const Button& b : kButtons) {
            if (&b.id == &L_saveprogress && !Desktop()) continue;
            if (&b.id == &L_custommystery && !custom) {
                ZVVQL_draw_sprite_ext(self, kBox, 0, 52, 248, 17, 17, 0, c_white, 1);
                continue;
            }
            CALL(clickable, b.left, b.top, b.right, b.bottom, b.id);
        }
        CALL(gamepad_anchor, L_triangle, 50, 108, 79, 173, 0);
    }
    //> if (global.isCharacter_custom == 99) draw_sprite(spr_standing, standing, 414 + xx, 193); else draw_sprite(global.custom_character[global.isCharacter_custom][8], 0, 414 + xx, 193);
    const float figureX = static_cast<float>(ZVReal(414 + VAR(xx)));
    if (GVAR(isCharacter_custom) == kBuiltIn) {
        // An investigator the standing table has no frame for stands in frame 0.
        const ZVRValue standing = ZVBool(FUNC(variable_instance_exists, VAR(id), L_standing))
                                      ? ZVRValue(VAR(standing))
                                      : ZVRValue(0);
        ZVVQL_draw_sprite(self, kStanding, static_cast<float>(ZVReal(standing)), figureX, 193);
    } else {
        ZVVQL_draw_sprite(self, ZVInt(GVAR(custom_character)[GVAR(isCharacter_custom)][kStandingField]), 0,
                          figureX, 193);
    }
    //> <the hover line into telltale>
    VAR(telltale) = HoverLine(self, other, custom);
    //> <the presses>
    Actions(self, other);
    CALL(text_init, 4, c_black, fa_center, fa_top);
    CALL(draw_text_zur, 291, 266, FUNC(string_hash_to_newline, VAR(telltale)), 0);
    //> if (show_extra == true) draw_sprite(spr_overlays, 3, 0, 0);
    if (VAR(show_extra) == ZVRValue(true)) ZVVQL_draw_sprite(self, kOverlays, 3, 0, 0);
}

void StoragePanel(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(scriptstorage_basic);
    //> if (thing_pressed == "back") { thing(); tab = 0; audio_sound_gain(56, 1 * global.volume_ini, 0); instance_create(0, 0, o_curtain_square); }
    if (VAR(thing_pressed) == L_back) {
        CALL(thing);
        VAR(tab) = 0;
        FUNC(audio_sound_gain, kApartmentMusic, 1 * GVAR(volume_ini), 0);
        CALL(instance_create, 0, 0, game_objects::o_curtain_square);
    }
}

void CustomPanel(ZVObjectBase* self, ZVObjectBase* other) {
    //> draw_sprite(spr_overlays, 5, 0, 0); text_init(7, c_white, fa_left, fa_top); draw_text_hext(8, 5, _transl.trnsl_home[32], sep, 500);
    ZVVQL_draw_sprite(self, kOverlays, 5, 0, 0);
    CALL(text_init, 7, c_white, fa_left, fa_top);
    CALL(draw_text_hext, 8, 5, Home(g_VAR_trnsl_home, 32), VAR(sep), 500);
    CALL(clickable, 479, 259, 504, 283, L_back);
    if (VAR(thing_pressed) == L_back) {
        CALL(thing);
        VAR(tab) = 0;
    }
    CALL(text_init, 2, c_white, fa_left, fa_top);
    //> if (global.custom_mysteries[0] != "") has_mystery = true; else { draw_sprite(spr_overlays, 6, 0, 0); draw_text_hext(9, 33, _transl.trnsl_home[34], sep, 288); }
    if (GVAR(custom_mysteries)[0] != L_empty) {
        VAR(has_mystery) = true;
    } else {
        ZVVQL_draw_sprite(self, kOverlays, 6, 0, 0);
        CALL(draw_text_hext, 9, 33, Home(g_VAR_trnsl_home, 34), VAR(sep), 288);
    }
    //> if (has_mystery == true) {
    if (VAR(has_mystery) != ZVRValue(true)) return;
    //>     for (var i = 0; i < 8; i++) if (global.custom_mysteries[i] != "") mod_mysteryhome(0, i, "mystery0" + string(i + 1), i);
    for (int i = 0; i < kCustomSlots; ++i)
        if (GVAR(custom_mysteries)[i] != L_empty) CALL(mod_mysteryhome, 0, i, kIds[i], i);
    CALL(text_init, 4, c_white, fa_left, fa_top);
    //>     for (var i = 0; i < 8; i++) mod_mysteryhome(1, i, "mystery0" + string(i + 1), i);
    for (int i = 0; i < kCustomSlots; ++i) CALL(mod_mysteryhome, 1, i, kIds[i], i);
}
}  // namespace

//> (card_home: Draw) if (tab == 0) <the room>; if (tab == 1) <the storage>; if (tab == 2) <the custom mysteries>
void vql_Object_card_home_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(tab) == 0) Room(self, other);
    if (VAR(tab) == 1) StoragePanel(self, other);
    if (VAR(tab) == 2) CustomPanel(self, other);
}

//> (card_home: Step) if (xx > 0) xx -= 1; timer_extra -= 1; if (timer_extra == 0) { timer_extra = 30; show_extra = !show_extra; } click_load();
void vql_Object_card_home_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(xx) > 0) VAR(xx) -= 1;
    VAR(timer_extra) -= 1;
    if (VAR(timer_extra) == 0) {
        VAR(timer_extra) = kBlinkSteps;
        VAR(show_extra) = !(VAR(show_extra) == ZVRValue(true));
    }
    CALL(click_load);
}

//> (card_home: Alarm 0) tab = 2;
void vql_Object_card_home_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(tab) = 2;
}

//> (card_home: the Alt key)
//> if (global.debug == 1) { show_debug_message(string(global.ile_mysteries)); global.mystery_completed = true;
//>     show_debug_message("Target platform: " + string(global.target_platform) + " / Endless: " + string(global.endless_mode) + "/ Chosen exists: " + string(variable_global_exists("chosen_mystery"))); }
void vql_Object_card_home_KeyPress_18(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(debug) != 1) return;
    ZVVQL_show_debug_message(FUNC(string, GVAR(ile_mysteries)));
    GVAR(mystery_completed) = true;
    ZVVQL_show_debug_message(L_Target_platform_colon_sp + FUNC(string, GVAR(target_platform)) +
                             L_sp_slash_sp_Endless_colon_sp + FUNC(string, GVAR(endless_mode)) +
                             L_slash_sp_Chosen_exists_colon_sp +
                             FUNC(string, FUNC(variable_global_exists, L_chosen_mystery)));
}
