// The title menu `omenu_front`: its start values and the reset of the run-wide state on every
// entry, the timers of the title sequence, the start-of-menu checks and the per-step animation.
#include "game/achievements/unlock_codes.h"
#include "game/frontmenu/frontmenu.h"

namespace {
ZVLiteral L_switch("switch");

// The number of achievements, without and with the release.
constexpr int kAchievements = 88;
constexpr int kAchievementsRelease = 96;

// Whether achievement cell (row, column) holds its own unlock code.
bool Unlocked(int row, int column) {
    return ZVGlobal(g_VAR_achiev)[row][column] == ZVString(unlock_codes::Achievement(row, column).c_str());
}

// A number as text of at least two digits.
ZVRValue TwoDigits(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& value) {
    if (value < 10) return L_0 + FUNC(string, value);
    return FUNC(string, value);
}
}  // namespace

//> _uwp_login();
//> debug_changelog = false; creditsy = 0; current_image = [5, 0, 270];
//> curtain_show = false; curtain_image = 7; curtain_move = "down";
//> quicktrig = 0; specialwhat = [0]; fpscheck = false; t_clicked = false; options_tab = 0; endtab = 1;
//> global.ouioui = ""; global.newvalign = [4, 2, 6, 8, 1]; global.game_loaded = false;
//> global.special_value = TESTER; global.beta_testing = false; global.mechanics_reminder = true;
//> global.content_heiress = HEIRESS;
//> vert_timer = 0; purge = false;
//> omenu_version();
//> window_set_cursor(cr_none);
//> global.modding = true; global.havemods = 1; mod_preview = false; global.tgsdemo = 0;
//> global.justmods = false; global.loading = false; global.oldgodactive = 0;
//> global.goddebug_mystery = 0; global.skip_options = false; global.endings[0] = 0;
//> global.tamsk_test = true; global.line_separation = [12, 11]; global.goddebug_intro = 1;
//> global.god_debug = 0; global.console_type = "ps4"; global.paxdemo = 0; global.what_demo = 0;
//> global.debug = 0;
//> level_editor = false; testing_lines = false; testLine_id = 1; testLine_file = 0;
//> room_speed = 30; x = 0; y = 0; tab = 0; sinus = 0; xx = -160; timer = 0; imago = 15;
//> clicked = 0; tyy = 24; newmouse_y = 0; new_y = 50; pallete_max = 73; subtab = "A";
//> logo = 0; logo_timer = 120; logo_teraz = 0; logo_x = [-90]; logo_y = [-90]; logo_text = [0];
//> text_timer = 0; sek_a = 0; sek_timer = 10; temp_text = "";
//> global.achievement_track[0] = ""; global.achievement_track[1] = ""; global.achievement_track[2] = "";
//> audio_play_sound(73, 1, false); audio_sound_gain(73, global.volume_ini, 0);
//> click_init();
//> global.music_mystery = 7; global.music_combat = 8; global.music_otherworld = 33;
//> alarm[2] = 1; alarm[3] = 2; thing_pressed = ""; audio_group_load(1);
//> global.costume_chosen = 0;
//> global.achievements[0] = 0; global.achievements[1] = 88;
//> if (global.tebrakol[7] == RELEASE) global.achievements[1] = 96;
//> for (var i = 0; i < 21; i++) global.custom_character[i] = "";
//> mod_init();
//> global.god_name = ""; global.char_nazwa = ""; global.sanity = 20; global.body = 20; global.funds = 0;
//> global.strength = 2; global.dexterity = 2; global.knowledge = 2; global.charisma = 2;
//> global.perception = 2; global.luck = 2; global.difficulty = 0; global.char_portrait = 307;
//> global.backstory = 99;
//> st_login = scrScript(30, global.LOC_ui);
//> st_whatsnew = scrScript(31, global.LOC_ui);
//> st_casesolved = scrScript(32, global.LOC_ui);
//> st_percentdoom = scrScript(33, global.LOC_ui);
//> st_newstory = scrScript(2, global.LOC_ui);
//> st_newstoryjap = scrScript_ext(2, global.LOC_ui, 1);
//> st_exitjap = scrScript_ext(5, global.LOC_ui, 1);
//> st_options = scrScript(3, global.LOC_ui);
//> st_optionsjap = scrScript_ext(3, global.LOC_ui, 1);
//> st_extra = scrScript(4, global.LOC_ui);
//> st_extrajap = scrScript_ext(4, global.LOC_ui, 1);
//> st_exit = scrScript(5, global.LOC_ui);
//> st_continue = scrScript(168, global.LOC_ni);
//> st_continuejap = scrScript_ext(168, global.LOC_ni, 1);
//> st_clickcontinue = scrScript(7, global.LOC_ui);
//> st_mods = scrScript(9, global.LOC_ui);
//> st_modsjap = scrScript_ext(9, global.LOC_ui, 1);
//> switch (global.language) { case 0: case 4: global.short_ini = 0; break;
//>                            case 1: case 2: case 3: global.short_ini = 1; break; }
void vql_Object_omenu_front_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(_uwp_login);
    VAR(debug_changelog) = false;
    VAR(creditsy) = 0;
    VAR(current_image) = ZVArray({5, 0, 270});
    VAR(curtain_show) = false;
    VAR(curtain_image) = 7;
    VAR(curtain_move) = L_down;
    VAR(quicktrig) = 0;
    VAR(specialwhat) = ZVArray({0});
    VAR(fpscheck) = false;
    VAR(t_clicked) = false;
    VAR(options_tab) = 0;
    VAR(endtab) = 1;
    GVAR(ouioui) = L_empty;
    GVAR(newvalign) = ZVArray({4, 2, 6, 8, 1});
    GVAR(game_loaded) = false;
    GVAR(special_value) = edition_markers::kTesterCode;
    GVAR(beta_testing) = false;
    GVAR(mechanics_reminder) = true;
    GVAR(content_heiress) = edition_markers::kContentHeiress;
    VAR(vert_timer) = 0;
    VAR(purge) = false;
    CALL(omenu_version);
    FUNC(window_set_cursor, -1);
    GVAR(modding) = true;
    GVAR(havemods) = 1;
    VAR(mod_preview) = false;
    GVAR(tgsdemo) = 0;
    GVAR(justmods) = false;
    GVAR(loading) = false;
    GVAR(oldgodactive) = 0;
    GVAR(goddebug_mystery) = 0;
    GVAR(skip_options) = false;
    GVAR(endings)[0] = 0;
    GVAR(tamsk_test) = true;
    GVAR(line_separation) = ZVArray({12, 11});
    GVAR(goddebug_intro) = 1;
    GVAR(god_debug) = 0;
    GVAR(console_type) = L_ps4;
    GVAR(paxdemo) = 0;
    GVAR(what_demo) = 0;
    GVAR(debug) = 0;
    VAR(level_editor) = false;
    VAR(testing_lines) = false;
    VAR(testLine_id) = 1;
    VAR(testLine_file) = 0;
    VAR(room_speed) = 30;
    ZVX(self) = 0;
    ZVY(self) = 0;
    VAR(tab) = 0;
    VAR(sinus) = 0;
    VAR(xx) = -160;
    VAR(timer) = 0;
    VAR(imago) = 15;
    VAR(clicked) = 0;
    VAR(tyy) = 24;
    VAR(newmouse_y) = 0;
    VAR(new_y) = 50;
    VAR(pallete_max) = 73;
    VAR(subtab) = L_A;
    VAR(logo) = 0;
    VAR(logo_timer) = 120;
    VAR(logo_teraz) = 0;
    VAR(logo_x) = ZVArray({-90});
    VAR(logo_y) = ZVArray({-90});
    VAR(logo_text) = ZVArray({0});
    VAR(text_timer) = 0;
    VAR(sek_a) = 0;
    VAR(sek_timer) = 10;
    VAR(temp_text) = L_empty;
    GVAR(achievement_track)[0] = L_empty;
    GVAR(achievement_track)[1] = L_empty;
    GVAR(achievement_track)[2] = L_empty;
    FUNC(audio_play_sound, 73, 1, false);
    FUNC(audio_sound_gain, 73, GVAR(volume_ini), 0);
    CALL(click_init);
    GVAR(music_mystery) = 7;
    GVAR(music_combat) = 8;
    GVAR(music_otherworld) = 33;
    ZVAlarm(self, 2) = 1;
    ZVAlarm(self, 3) = 2;
    VAR(thing_pressed) = L_empty;
    FUNC(audio_group_load, 1);
    GVAR(costume_chosen) = 0;
    GVAR(achievements)[0] = 0;
    GVAR(achievements)[1] = kAchievements;
    if (GVAR(tebrakol)[7] == edition_markers::kVersionText) GVAR(achievements)[1] = kAchievementsRelease;
    for (int i = 0; i < 21; ++i) GVAR(custom_character)[i] = L_empty;
    CALL(mod_init);
    GVAR(god_name) = L_empty;
    GVAR(char_nazwa) = L_empty;
    GVAR(sanity) = 20;
    GVAR(body) = 20;
    GVAR(funds) = 0;
    GVAR(strength) = 2;
    GVAR(dexterity) = 2;
    GVAR(knowledge) = 2;
    GVAR(charisma) = 2;
    GVAR(perception) = 2;
    GVAR(luck) = 2;
    GVAR(difficulty) = 0;
    GVAR(char_portrait) = 307;
    GVAR(backstory) = 99;
    VAR(st_login) = CALL(scrScript, 30, GVAR(LOC_ui));
    VAR(st_whatsnew) = CALL(scrScript, 31, GVAR(LOC_ui));
    VAR(st_casesolved) = CALL(scrScript, 32, GVAR(LOC_ui));
    VAR(st_percentdoom) = CALL(scrScript, 33, GVAR(LOC_ui));
    VAR(st_newstory) = CALL(scrScript, 2, GVAR(LOC_ui));
    VAR(st_newstoryjap) = CALL(scrScript_ext, 2, GVAR(LOC_ui), 1);
    VAR(st_exitjap) = CALL(scrScript_ext, 5, GVAR(LOC_ui), 1);
    VAR(st_options) = CALL(scrScript, 3, GVAR(LOC_ui));
    VAR(st_optionsjap) = CALL(scrScript_ext, 3, GVAR(LOC_ui), 1);
    VAR(st_extra) = CALL(scrScript, 4, GVAR(LOC_ui));
    VAR(st_extrajap) = CALL(scrScript_ext, 4, GVAR(LOC_ui), 1);
    VAR(st_exit) = CALL(scrScript, 5, GVAR(LOC_ui));
    VAR(st_continue) = CALL(scrScript, 168, GVAR(LOC_ni));
    VAR(st_continuejap) = CALL(scrScript_ext, 168, GVAR(LOC_ni), 1);
    VAR(st_clickcontinue) = CALL(scrScript, 7, GVAR(LOC_ui));
    VAR(st_mods) = CALL(scrScript, 9, GVAR(LOC_ui));
    VAR(st_modsjap) = CALL(scrScript_ext, 9, GVAR(LOC_ui), 1);
    if (GVAR(language) == 0 || GVAR(language) == 4) {
        GVAR(short_ini) = 0;
    } else if (GVAR(language) == 1 || GVAR(language) == 2 || GVAR(language) == 3) {
        GVAR(short_ini) = 1;
    }
}

void vql_Object_omenu_front_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVAlarm(self, 1) = 5;
    VAR(clicked) = 1;
    VAR(timer) = 1;
}

//> if (!audio_is_playing(51)) {
//>     var music = audio_play_sound(51, 1, true);
//>     audio_sound_gain(51, global.volume_ini, 0);
//>     audio_sound_pitch(music, 0.9);
//> }
void vql_Object_omenu_front_Alarm_1(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!ZVBool(FUNC(audio_is_playing, 51))) {
        ZVRValue music = FUNC(audio_play_sound, 51, 1, true);
        FUNC(audio_sound_gain, 51, GVAR(volume_ini), 0);
        FUNC(audio_sound_pitch, music, 0.9);
    }
}

//> achievement_init();
//> screen_check();
//> if (global.temp_minute < 10) global.temp_min = "0" + string(global.temp_minute);
//> else global.temp_min = string(global.temp_minute);
//> if (global.temp_second < 10) global.temp_sec = "0" + string(global.temp_second);
//> else global.temp_sec = string(global.temp_second);
//> global.temp_time = global.temp_min + ":" + global.temp_sec;
//> global.mys_solved = global.save_mys_01 + global.save_mys_02 + global.save_mys_03
//>                     + global.save_mys_04 + global.save_mys_05;
//> global.additional_pack[0] = true;
//> global.additional_pack[1] = true;
//> global.additional_pack[6] = global.achiev[11][1] == <its code>;
//> global.additional_pack[2] = global.achiev[6][3] == <its code>;
//> global.additional_pack[3] = global.achiev[6][4] == <its code>;
//> global.additional_pack[4] = global.achiev[7][6] == <its code>;
//> global.additional_pack[5] = global.achiev[6][7] == <its code>;
//> if (global.achiev[1][2] == <its code>) global.townaction[4][1] = 1;
void vql_Object_omenu_front_Alarm_2(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(achievement_init);
    CALL(screen_check);
    GVAR(temp_min) = TwoDigits(self, other, GVAR(temp_minute));
    GVAR(temp_sec) = TwoDigits(self, other, GVAR(temp_second));
    GVAR(temp_time) = GVAR(temp_min) + L_colon + GVAR(temp_sec);
    GVAR(mys_solved) =
        GVAR(save_mys_01) + GVAR(save_mys_02) + GVAR(save_mys_03) + GVAR(save_mys_04) + GVAR(save_mys_05);
    GVAR(additional_pack)[0] = true;
    GVAR(additional_pack)[1] = true;
    GVAR(additional_pack)[6] = Unlocked(11, 1);
    GVAR(additional_pack)[2] = Unlocked(6, 3);
    GVAR(additional_pack)[3] = Unlocked(6, 4);
    GVAR(additional_pack)[4] = Unlocked(7, 6);
    GVAR(additional_pack)[5] = Unlocked(6, 7);
    if (Unlocked(1, 2)) GVAR(townaction)[4][1] = 1;
}

//> (nothing)
void vql_Object_omenu_front_Alarm_3(ZV_EVENT_PARAMS) {
    ZV_EVENT();
}

//> (nothing)
void vql_Object_omenu_front_Alarm_4(ZV_EVENT_PARAMS) {
    ZV_EVENT();
}

void vql_Object_omenu_front_Alarm_5(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_game_restart();
}

//> (an asynchronous platform-service event: nothing)
void vql_Object_omenu_front_Other_69(ZV_EVENT_PARAMS) {
    ZV_EVENT();
}

//> quicktrig += 1;
//> current_image[1] += 1;
//> if (current_image[1] > current_image[2]) curtain_show = true; else curtain_show = false;
//> if (curtain_show) {
//>     if (curtain_move == "down") {
//>         curtain_image -= 0.5;
//>         if (curtain_image < 0.5) {
//>             switch (current_image[0]) {
//>                 case 5: current_image[0] = 31; break;   case 31: current_image[0] = 37; break;
//>                 case 37: current_image[0] = 38; break;  case 38: current_image[0] = 40; break;
//>                 case 40: current_image[0] = 42; break;  case 42: current_image[0] = 43; break;
//>                 case 43: current_image[0] = 44; break;  case 44: current_image[0] = 48; break;
//>                 case 48: current_image[0] = 49; break;  default: current_image[0] = 5; break;
//>             }
//>             curtain_move = "up";
//>         }
//>     }
//>     if (curtain_move == "up") {
//>         curtain_image += 0.5;
//>         if (curtain_image > 6.5) {
//>             curtain_show = false; current_image[1] = 0; curtain_image = 7; curtain_move = "down";
//>         }
//>     }
//> }
//> vert_timer += 0.33;
//> if (global.target_platform == 1) logged_in = obj_Xbox_Controller.xbox_login; else logged_in = true;
//> click_load();
//> if (os_type == os_switch) global.console_type = "switch";
//> if (os_type == os_ps4) global.console_type = "ps4";
//> if (timer == 1) {
//>     if (imago > 4) imago -= 0.5; else imago = 4;
//>     if (xx < 0) xx += 2;
//> }
//> sinus += 0.05;
//> if (global.modding) {
//>     var pasted = "";
//>     if (keyboard_check(vk_control) && keyboard_check(ord("V")) && clipboard_has_text())
//>         pasted = clipboard_get_text();
//>     if (pasted != "" && (keyboard_check_pressed(ord("V")) || keyboard_check_pressed(vk_control)))
//>         inputText = string_insert(pasted, inputText, cursorPos);
//>     if (keyboard_check_pressed(vk_backspace) && cursorPos > 1) {
//>         inputText = string_delete(inputText, cursorPos - 1, 1);
//>         cursorPos -= 1;
//>     }
//>     if (keyboard_string != "") {
//>         inputText = string_insert(keyboard_string, inputText, cursorPos);
//>         cursorPos += string_length(keyboard_string);
//>         keyboard_string = "";
//>     }
//>     if (keyboard_check_pressed(vk_left) && cursorPos > 1) cursorPos -= 1;
//>     if (keyboard_check_pressed(vk_right)) cursorPos += 1;
//>     if (mod_preview == 2 && custom) {
//>         custom_fanevent[999][17] -= 1;
//>         if (custom_fanevent[999][17] == 0) {
//>             if (custom_art != my_art01) custom_art = my_art01; else custom_art = my_art02;
//>             custom_fanevent[999][17] = freq_saved;
//>         }
//>     }
//> }
void vql_Object_omenu_front_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(quicktrig) += 1;
    VAR(current_image)[1] += 1;
    VAR(curtain_show) = VAR(current_image)[1] > VAR(current_image)[2];
    if (VAR(curtain_show)) {
        if (VAR(curtain_move) == L_down) {
            VAR(curtain_image) -= 0.5;
            if (VAR(curtain_image) < 0.5) {
                // The slide show's pictures: frames of the menu sheet, in order, then back to 5.
                static constexpr int kSlides[] = {5, 31, 37, 38, 40, 42, 43, 44, 48, 49};
                ZVRValue next = 5;
                for (size_t i = 0; i + 1 < std::size(kSlides); ++i)
                    if (VAR(current_image)[0] == kSlides[i]) next = kSlides[i + 1];
                VAR(current_image)[0] = next;
                VAR(curtain_move) = L_up;
            }
        }
        if (VAR(curtain_move) == L_up) {
            VAR(curtain_image) += 0.5;
            if (VAR(curtain_image) > 6.5) {
                VAR(curtain_show) = false;
                VAR(current_image)[1] = 0;
                VAR(curtain_image) = 7;
                VAR(curtain_move) = L_down;
            }
        }
    }
    VAR(vert_timer) += 0.33;
    if (GVAR(target_platform) == 1) {
        VAR(logged_in) = ZVAt(game_objects::obj_Xbox_Controller, g_VAR_xbox_login);
    } else {
        VAR(logged_in) = true;
    }
    CALL(click_load);
    if (VAR(os_type) == 21) GVAR(console_type) = L_switch;
    if (VAR(os_type) == 14) GVAR(console_type) = L_ps4;
    if (VAR(timer) == 1) {
        if (VAR(imago) > 4) {
            VAR(imago) -= 0.5;
        } else {
            VAR(imago) = 4;
        }
        if (VAR(xx) < 0) VAR(xx) += 2;
    }
    VAR(sinus) += 0.05;
    if (GVAR(modding)) {
        ZVRValue pasted = L_empty;
        if (ZVVQL_keyboard_check(17) && ZVVQL_keyboard_check(86) && ZVBool(FUNC(clipboard_has_text)))
            pasted = FUNC(clipboard_get_text);
        if (pasted != L_empty &&
            (ZVBool(FUNC(keyboard_check_pressed, 86)) || ZVBool(FUNC(keyboard_check_pressed, 17))))
            VAR(inputText) = FUNC(string_insert, pasted, VAR(inputText), VAR(cursorPos));
        if (ZVBool(FUNC(keyboard_check_pressed, 8)) && VAR(cursorPos) > 1) {
            VAR(inputText) = FUNC(string_delete, VAR(inputText), VAR(cursorPos) - 1, 1);
            VAR(cursorPos) -= 1;
        }
        if (VAR(keyboard_string) != L_empty) {
            VAR(inputText) = FUNC(string_insert, VAR(keyboard_string), VAR(inputText), VAR(cursorPos));
            VAR(cursorPos) += FUNC(string_length, VAR(keyboard_string));
            VAR(keyboard_string) = L_empty;
        }
        if (ZVBool(FUNC(keyboard_check_pressed, 37)) && VAR(cursorPos) > 1) VAR(cursorPos) -= 1;
        if (ZVBool(FUNC(keyboard_check_pressed, 39))) VAR(cursorPos) += 1;
        if (VAR(mod_preview) == 2 && VAR(custom)) {
            VAR(custom_fanevent)[999][17] -= 1;
            if (VAR(custom_fanevent)[999][17] == 0) {
                if (VAR(custom_art) != VAR(my_art01)) {
                    VAR(custom_art) = VAR(my_art01);
                } else {
                    VAR(custom_art) = VAR(my_art02);
                }
                VAR(custom_fanevent)[999][17] = VAR(freq_saved);
            }
        }
    }
}
