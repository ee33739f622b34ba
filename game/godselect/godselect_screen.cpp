// The old-god selection screen (cardgod_godselect): its events, the game-mode page, the intro
// card and the upper part of the god page.
#include "game/achievements/achievements.h"
#include "game/godselect/godselect.h"

namespace {
ZVLiteral L_kturufu("kturufu");
ZVLiteral L_left("left");
ZVLiteral L_right("right");
ZVLiteral L_intro("intro");
ZVLiteral L_game_continue("game_continue");
ZVLiteral L_tip("tip");
constexpr int32_t o_curtain = 851;

// The first `characters` characters of a text, with "#" as line breaks (the typewriter).
//> string_hash_to_newline(string_copy(text, 0, characters))
ZVRValue Typed(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& text) {
    return FUNC(string_hash_to_newline, FUNC(string_copy, text, 0, VAR(characters)));
}

// The texts of the old-god table on the text holder.
template <typename Record>
ZVRValue Transl(const Record& array, const ZVRValue& index) {
    return ZVRValue(ZVAt(game_objects::_transl, array)[index]);
}

//> if (instance_exists(o_cursor) && o_cursor.rippler > 0) { o_cursor.rippler = 0; event_user(0); }
void CursorRipple(ZVObjectBase* self, ZVObjectBase* other) {
    if (!ZVVQL_instance_exists(self, other, game_objects::o_cursor)) return;
    if (!(ZVAt(game_objects::o_cursor, g_VAR_rippler) > 0)) return;
    ZVAt(game_objects::o_cursor, g_VAR_rippler) = 0;
    ZVVQL_event_perform(self, other, 7, 10);
}

//> draw_sprite(133, unlocked ? 17 + gamemode : 21 + gamemode, 0, 0);
//> if (unlocked) {
//>     clickable(310 - x, 224 - y, 327 - x, 241 - y, "left", buttonoffx, buttonoffy);
//>     clickable(353 - x, 224 - y, 370 - x, 241 - y, "right", buttonoffx, buttonoffy);
//> }
//> clickable(331 - x, 224 - y, 349 - x, 242 - y, "start", buttonoffx, buttonoffy);
//> if (thing_pressed == "right") { thing(); characters = 0; if (gamemode == 2) gamemode = 1; else if (gamemode == 1) gamemode = 0; else if (gamemode == 0) gamemode = 2; }
//> if (thing_pressed == "left") { thing(); characters = 0; if (gamemode == 0) gamemode = 1; else if (gamemode == 1) gamemode = 2; else if (gamemode == 2) gamemode = 0; }
//> if (thing_pressed == "start" && gamemode != 2) { thing(); io_clear(); card_intro = 0; page = 1; if (gamemode == 1) global.endless_mode = 1; }
//> if (global.paxdemo == 0 && global.random_game == 1) { card_intro = 0; characters = 0; page = 1; }
//> intro_message = _transl.oldgod_gamemode[gamemode];
//> text_init(2, c_white, 1, 0);
//> message_draw = <typed intro_message>;
//> draw_text_zur(341, 20, message_draw, 0);
//> draw_text_zur(341, 320, footer, 0);
//> if (global.challenge > 0) { card_intro = 0; characters = 0; page = 1; }
void GameModePage(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& footer) {
    bool unlocked = AchievementEarned(6, 1);
    ZVVQL_draw_sprite(self, 133, static_cast<float>(ZVReal(VAR(gamemode)) + (unlocked ? 17 : 21)), 0, 0);
    if (unlocked) {
        CALL(clickable, 310 - VAR(x), 224 - VAR(y), 327 - VAR(x), 241 - VAR(y), L_left, VAR(buttonoffx),
             VAR(buttonoffy));
        CALL(clickable, 353 - VAR(x), 224 - VAR(y), 370 - VAR(x), 241 - VAR(y), L_right, VAR(buttonoffx),
             VAR(buttonoffy));
    }
    CALL(clickable, 331 - VAR(x), 224 - VAR(y), 349 - VAR(x), 242 - VAR(y), L_start, VAR(buttonoffx),
         VAR(buttonoffy));
    if (VAR(thing_pressed) == L_right) {
        CALL(thing);
        VAR(characters) = 0;
        VAR(gamemode) = (ZVInt(VAR(gamemode)) + 2) % 3;
    }
    if (VAR(thing_pressed) == L_left) {
        CALL(thing);
        VAR(characters) = 0;
        VAR(gamemode) = (ZVInt(VAR(gamemode)) + 1) % 3;
    }
    if (VAR(thing_pressed) == L_start && VAR(gamemode) != 2) {
        CALL(thing);
        FUNC(io_clear);
        VAR(card_intro) = 0;
        VAR(page) = 1;
        if (VAR(gamemode) == 1) GVAR(endless_mode) = 1;
    }
    if (GVAR(paxdemo) == 0 && GVAR(random_game) == 1) {
        VAR(card_intro) = 0;
        VAR(characters) = 0;
        VAR(page) = 1;
    }
    VAR(intro_message) = Transl(g_VAR_oldgod_gamemode, VAR(gamemode));
    CALL(text_init, 2, c_white, fa_center, fa_top);
    VAR(message_draw) = Typed(self, other, VAR(intro_message));
    CALL(draw_text_zur, 341, 20, VAR(message_draw), 0);
    CALL(draw_text_zur, 341, 320, footer, 0);
    if (GVAR(challenge) > 0) {
        VAR(card_intro) = 0;
        VAR(characters) = 0;
        VAR(page) = 1;
    }
}

//> <cursor ripple>
//> draw_sprite_ext(sprite_index, image_index, x, y, 1, 1, 0, c_black, 1);
//> text_init(2, c_white, 1, 0);
//> intro = _transl.oldgod_select[1];
//> message_draw = <typed intro>;
//> draw_text_zur(x + 256, y + 40 + hh, message_draw, 0);
//> clickable_hidden(0, 0, 512, 288, "intro");
//> if (thing_pressed == "intro") {
//>     thing(); audio_sound_gain(6, global.volume_ini, 0);
//>     instance_create(x, y, o_curtain); card_intro = 1; characters = 0; exit;
//> }
void IntroCard(ZVObjectBase* self, ZVObjectBase* other) {
    CursorRipple(self, other);
    ZVVQL_draw_sprite_ext(self, ZVInt(ZVRValue(ZVSpriteIndex(self))),
                          static_cast<float>(ZVReal(VAR(image_index))), static_cast<float>(ZVReal(VAR(x))),
                          static_cast<float>(ZVReal(VAR(y))), 1, 1, 0, c_black, 1);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    VAR(intro) = Transl(g_VAR_oldgod_select, 1);
    VAR(message_draw) = Typed(self, other, VAR(intro));
    CALL(draw_text_zur, VAR(x) + 256, VAR(y) + 40 + VAR(hh), VAR(message_draw), 0);
    CALL(clickable_hidden, 0, 0, 512, 288, L_intro);
    if (VAR(thing_pressed) == L_intro) {
        CALL(thing);
        FUNC(audio_sound_gain, 6, GVAR(volume_ini), 0);
        CALL(instance_create, VAR(x), VAR(y), o_curtain);
        VAR(card_intro) = 1;
        VAR(characters) = 0;
    }
}

// The description above the god row: the unlocked god under the pointer, else the picked god's,
// else the hint. Rectangles (157 + 20k, 7)-(174 + 20k, 24) in the row's order of gods.
//> if (check_mousehover(157, 7, 174, 24) && <god 7 unlocked>) introtext = _transl.oldgod_introtext[7];
//> else if (check_mousehover(177, 7, 194, 24) && <god 9 unlocked>) introtext = _transl.oldgod_introtext[9];
//> else if (check_mousehover(157 + 20 * <k>, 7, 174 + 20 * <k>, 24) && <god unlocked>) introtext = _transl.oldgod_introtext[<god>];
//>     // k = 2 to 8 for the gods 5, 6, 2, 3, 4, 1, 10
//> else if (god == 0) introtext = _transl.oldgod_select[0];
//> else introtext = _transl.oldgod_introtext[god];
void HoverDescription(ZVObjectBase* self, ZVObjectBase* other) {
    constexpr int kRow[] = {7, 9, 5, 6, 2, 3, 4, 1, 10};
    for (int k = 0; k < 9; ++k) {
        if (ZVBool(CALL(check_mousehover, 157 + 20 * k, 7, 174 + 20 * k, 24)) && GodUnlocked(kRow[k])) {
            VAR(introtext) = Transl(g_VAR_oldgod_introtext, kRow[k]);
            return;
        }
    }
    if (VAR(god) == 0)
        VAR(introtext) = Transl(g_VAR_oldgod_select, 0);
    else
        VAR(introtext) = Transl(g_VAR_oldgod_introtext, VAR(god));
}

//> draw_sprite(69, s_sigil, x + 105, y + 152);
//> draw_sprite(sprite_index, 0, x, y);
//> <cursor ripple>
//> script_button(277, 7, 294, 24);
//> script_button(257, 7, 274, 24);
//> text_init(2, c_white, 1, 0);
//> message_draw = <typed intro>; nmessage_draw = <typed skill_text>;
//> if (global.trailer == 0) {
//>     draw_text_hext(x + 256, y + 40 + hh, message_draw, sep, 600);
//>     draw_text_hext(x + 256, y - 15, introtext, sep, 600);
//>     draw_text_hext(x + 256, y + 288 + hh, nmessage_draw, sep, 600);
//> }
//> <hover description>
//> clickable(383, 9, 517, 22, "game_continue", buttonoffx, buttonoffy);
//> clickable(2, 9, 128, 22, "tip", buttonoffx, buttonoffy);
//> if (thing_pressed == "game_continue" && god != 0) { summon_end(); exit; }
//> if (global.loading == true) { global.start_bonus = 99; global.backstory = 99; summon_end(); exit; }
//> <the lower part>
void GodPage(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& confirmLabel) {
    ZVVQL_draw_sprite(self, 69, static_cast<float>(ZVReal(VAR(s_sigil))),
                      static_cast<float>(ZVReal(VAR(x) + 105)), static_cast<float>(ZVReal(VAR(y) + 152)));
    ZVVQL_draw_sprite(self, ZVInt(ZVRValue(ZVSpriteIndex(self))), 0, static_cast<float>(ZVReal(VAR(x))),
                      static_cast<float>(ZVReal(VAR(y))));
    CursorRipple(self, other);
    CALL(script_button, 277, 7, 294, 24);
    CALL(script_button, 257, 7, 274, 24);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    VAR(message_draw) = Typed(self, other, VAR(intro));
    VAR(nmessage_draw) = Typed(self, other, VAR(skill_text));
    if (GVAR(trailer) == 0) {
        CALL(draw_text_hext, VAR(x) + 256, VAR(y) + 40 + VAR(hh), VAR(message_draw), VAR(sep), 600);
        CALL(draw_text_hext, VAR(x) + 256, VAR(y) - 15, VAR(introtext), VAR(sep), 600);
        CALL(draw_text_hext, VAR(x) + 256, VAR(y) + 288 + VAR(hh), VAR(nmessage_draw), VAR(sep), 600);
    }
    HoverDescription(self, other);
    CALL(clickable, 383, 9, 517, 22, L_game_continue, VAR(buttonoffx), VAR(buttonoffy));
    CALL(clickable, 2, 9, 128, 22, L_tip, VAR(buttonoffx), VAR(buttonoffy));
    if (VAR(thing_pressed) == L_game_continue && VAR(god) != 0) {
        CALL(summon_end);
        return;
    }
    if (GVAR(loading) == true) {
        GVAR(start_bonus) = 99;
        GVAR(backstory) = 99;
        CALL(summon_end);
        return;
    }
    GodPageLower(self, other, confirmLabel);
}
}  // namespace

bool GodUnlocked(int god) {
    switch (god) {
        case 1:
            return ZVGlobal(g_VAR_tebrakol)[6] == edition_markers::kContentUpdate && AchievementEarned(11, 6);
        case 5:
            return AchievementEarned(2, 8);
        case 7:
            return AchievementEarned(1, 0);
        case 9:
            return AchievementEarned(9, 8);
        case 10:
            return ZVGlobal(g_VAR_tebrakol)[2] == true && AchievementEarned(11, 7);
        case 2:
        case 3:
        case 4:
        case 6:
            return true;
        default:
            return false;
    }
}

//> x = 85; y = 24; buttonoffx = 86; buttonoffy = 25;
//> page = 0; if (global.loading == true) page = 1;
//> gamemode = 0; card_intro = 0; characters = 0; intro = ""; skill_text = ""; introtext = ""; god = 0;
//> s_sigil = 7; s_candle = 2; shadow = 0; freq = 0; amp_mix = 0; image_speed = 0.2; hh = 0;
//> instance_create(0, 0, o_curtain_big);
//> aa = instance_create(x, y, o_curtain_big);
//> aa.depth = -1000;
//> global.game_start = 1;
//> click_init();
//> audio_stop_all();
//> alarm[0] = 2;
//> if (global.paxdemo == 1) <the trade-show demo's start>
void vql_Object_cardgod_godselect_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(x) = 85;
    VAR(y) = 24;
    VAR(buttonoffx) = 86;
    VAR(buttonoffy) = 25;
    VAR(page) = 0;
    if (GVAR(loading) == true) VAR(page) = 1;
    VAR(gamemode) = 0;
    VAR(card_intro) = 0;
    VAR(characters) = 0;
    VAR(intro) = L_empty;
    VAR(skill_text) = L_empty;
    // The god page draws the description before its hover rule sets it: it starts as the empty
    // text, which draws nothing (a number there would stop the text wrap).
    VAR(introtext) = L_empty;
    VAR(god) = 0;
    VAR(s_sigil) = 7;
    VAR(s_candle) = 2;
    VAR(shadow) = 0;
    VAR(freq) = 0;
    VAR(amp_mix) = 0;
    ZVImageSpeed(self) = 0.2f;
    VAR(hh) = 0;
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    VAR(aa) = CALL(instance_create, VAR(x), VAR(y), game_objects::o_curtain_big);
    ZVAt(VAR(aa), g_VAR_depth) = -1000;
    GVAR(game_start) = 1;
    CALL(click_init);
    FUNC(audio_stop_all);
    ZVAlarm(self, 0) = 2;
    if (GVAR(paxdemo) == 1) GodScreenDemoStart(self, other);
}

void vql_Object_cardgod_godselect_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FUNC(audio_play_sound, 6, 1, true);
    FUNC(audio_play_sound, 5, 1, true);
    FUNC(audio_sound_gain, 6, 0.5 * GVAR(volume_ini), 0);
    FUNC(audio_sound_gain, 5, 0, 0);
}

void vql_Object_cardgod_godselect_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    if (VAR(freq) > 0) {
        VAR(freq) -= 0.01;
        VAR(amp_mix) += 0.01;
    }
    VAR(characters) += 2;
    VAR(shadow) = ZVChoose(-0.5, 0, 0, 0.5);
}

void vql_Object_cardgod_godselect_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
}

void vql_Object_cardgod_godselect_KeyPress_71(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(debug) == 1) VAR(thing_pressed) = L_kturufu;
}

//> var confirm = scrScript(12, global.LOC_ui);
//> var footer = scrScript(124, global.LOC_chl);
//> draw_sprite_ext(75, 0, 0, 0, 683, 336, 0, c_white, 1);
//> if (page == 0) <the game-mode page>
//> if (page == 1) {
//>     <the start paths>
//>     if (card_intro == 0) <the intro card> else <the god page>
//> }
void vql_Object_cardgod_godselect_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVRValue confirm = CALL(scrScript, 12, GVAR(LOC_ui));
    ZVRValue footer = CALL(scrScript, 124, GVAR(LOC_chl));
    ZVVQL_draw_sprite_ext(self, 75, 0, 0, 0, 683, 336, 0, c_white, 1);
    if (VAR(page) == 0) GameModePage(self, other, footer);
    if (VAR(page) == 1) {
        if (GodScreenStartPaths(self, other)) return;
        if (VAR(card_intro) == 0)
            IntroCard(self, other);
        else
            GodPage(self, other, confirm);
    }
}
