// The character selection screen (cardgod_character): its Create, Alarm, Step and mouse events,
// and the frame of its Draw event, whose sections (pickers, sheet, run options, random roll,
// challenges, trade-show layout) have files of their own.
#include "game/achievements/achievements.h"
#include "game/charselect/charselect.h"

namespace {
ZVLiteral L_PAX08("PAX08");
ZVLiteral L_debug_tebrakol8_59dcbb02("[debug]: tebrakol8");
ZVLiteral L_debug_doom_71755855("[debug]: doom: ");
}  // namespace

//> if (global.paxdemo == 1) { newspaper_x = 40; newspaper_entered = 0; newspaper_black = 0; xshake = 0; }
//> char_back = ""; char_backtext = ""; paxyy = 0;
//> alarm[1] = 5;
//> click_init();
//> global.stat_vary = 0;
//> global.difficulty = 0;
//> options_difficulty();
//> if (global.diff_newspaper == true) {
//>     switch (global.temp_difficulty) {      // the step lands on the set-up screen's choice
//>         case 0: global.difficulty = 2; options_difficulty(); break;
//>         case 1: global.difficulty = 0; options_difficulty(); break;
//>         case 2: global.difficulty = 1; options_difficulty(); break;
//>         case 3: global.difficulty = 3; options_difficulty(); break;
//>         case 4: global.difficulty = 4; options_difficulty(); break;
//>     }
//> }
//> options_background(1);
//> x = 0; y = 0; progress_character = 0; challenge_diff = 0; sinus = 0; thing_pressed = "";
//> script_newcharacter();
//> pc88_image_init(0, 165, char_sprite, 195, 200, 30, 0, 139, 6);
//> if (global.paxdemo == 1) options_character(1);
//> yy = 0;
//> if (global.paxdemo == 1) global.seedword = "PAX08";
//> if (global.tebrakol[8] == <fast-start code>) {
//>     show_debug_message("[debug]: tebrakol8");
//>     global.random_game = 1; thing_pressed = ""; global.timeline = 0;
//>     options_character(13); global.stat_vary = 0; script_newcharacter();
//>     audio_stop_sound(51); audio_play_sound_ext(30, 1, 0);
//>     instance_create(0, 0, o_curtain_big);
//>     instance_destroy();
//>     instance_create(0, 0, cardgod_godselect);
//> }
//> global.cigarettes = 0;
void vql_Object_cardgod_character_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(paxdemo) == 1) {
        VAR(newspaper_x) = 40;
        VAR(newspaper_entered) = 0;
        VAR(newspaper_black) = 0;
        VAR(xshake) = 0;
    }
    VAR(char_back) = L_empty;
    VAR(char_backtext) = L_empty;
    VAR(paxyy) = 0;
    ZVAlarm(self, 1) = 5;
    CALL(click_init);
    GVAR(stat_vary) = 0;
    GVAR(difficulty) = 0;
    CALL(options_difficulty);
    if (GVAR(diff_newspaper) == true) {
        // The difficulty before the one the set-up screen picked (very hard and story stay put).
        constexpr int kBefore[] = {2, 0, 1, 3, 4};
        for (int picked = 0; picked < 5; ++picked) {
            if (GVAR(temp_difficulty) != picked) continue;
            GVAR(difficulty) = kBefore[picked];
            CALL(options_difficulty);
            break;
        }
    }
    CALL(options_background, 1);
    ZVX(self) = 0;
    ZVY(self) = 0;
    VAR(progress_character) = 0;
    VAR(challenge_diff) = 0;
    VAR(sinus) = 0;
    VAR(thing_pressed) = L_empty;
    CALL(script_newcharacter);
    CALL(pc88_image_init, 0, 165, VAR(char_sprite), 195, 200, 30, 0, 139, 6);
    if (GVAR(paxdemo) == 1) CALL(options_character, 1);
    VAR(yy) = 0;
    if (GVAR(paxdemo) == 1) GVAR(seedword) = L_PAX08;
    if (GVAR(tebrakol)[8] == edition_markers::kTradeShow) {
        ZVVQL_show_debug_message(L_debug_tebrakol8_59dcbb02);
        GVAR(random_game) = 1;
        VAR(thing_pressed) = L_empty;
        GVAR(timeline) = 0;
        CALL(options_character, 13);
        GVAR(stat_vary) = 0;
        CALL(script_newcharacter);
        FUNC(audio_stop_sound, 51);
        CALL(audio_play_sound_ext, 30, 1, 0);
        CALL(instance_create, 0, 0, game_objects::o_curtain_big);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, game_objects::cardgod_godselect);
    }
    GVAR(cigarettes) = 0;
}

void vql_Object_cardgod_character_Alarm_1(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(debug) == 1) ZVVQL_show_debug_message(L_debug_doom_71755855 + FUNC(string, GVAR(doom)));
}

void vql_Object_cardgod_character_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(sinus) += 0.1;
    if (VAR(yy) > -200) {
        if (GVAR(paxdemo) == 0)
            VAR(yy) -= 8;
        else
            VAR(yy) -= 12;
    }
    if (GVAR(paxdemo) == 1) VAR(paxyy) += 12;
    CALL(click_load);
}

void vql_Object_cardgod_character_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
}

//> var tester = (global.beta_testing == true && global.special_value == <tester code>) || global.debug == 1;
//> var t<row> = scrScript(<row>, global.LOC_ui);  // row = 76, 103, 105 to 109, 111 to 120
//> var challenge_title = scrScript(105, global.LOC_ui);
//> if (keyboard_check_pressed(ord("Q"))) { audio_stop_all(); audio_play_sound(40, 1, false); room_goto(0); }
//> var unlock_char<n> = global.achiev[<row>, <column>] == <code> || global.debug == 1;
//>     // n = 06 to 11 and 14 by the cells (6, 2), (8, 1), (10, 3), (6, 8), (7, 7), (1, 8), (6, 7)
//> var unlock_char<n> = global.tebrakol[6] == <content update> && global.achiev[<row>, <column>] == <code>;
//>     // n = 12 and 13 by the cells (11, 2) and (11, 8)
//> if (global.challenge == 0) {
//>     if (global.paxdemo == 1) <trade-show layout>
//>     else {
//>         if (global.paxdemo == 0) { <pickers> <character sheet> }
//>         else if (global.paxdemo == 2) paxdemo_characterselect();
//>         <run options> <random roll and start>
//>     }
//> }
//> if (global.challenge == 99) <challenge page>
void vql_Object_cardgod_character_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CharacterPageFrame frame;
    frame.tester = (GVAR(beta_testing) == true && GVAR(special_value) == edition_markers::kTesterCode) ||
                   GVAR(debug) == 1;
    for (int row : {76, 103, 105, 106, 107, 108, 109, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120})
        frame.ui[row] = CALL(scrScript, row, GVAR(LOC_ui));
    frame.challengeTitle = CALL(scrScript, 105, GVAR(LOC_ui));
    if (ZVBool(FUNC(keyboard_check_pressed, 81))) {
        FUNC(audio_stop_all);
        FUNC(audio_play_sound, 40, 1, false);
        FUNC(room_goto, 0);
    }
    // The investigators' unlocks: their achievement cells, or the developer switch; 12 and 13
    // come only with the content update, whatever the switch says.
    bool dbg = GVAR(debug) == 1;
    bool update = GVAR(tebrakol)[6] == edition_markers::kContentUpdate;
    bool* open = frame.characterOpen;
    open[6] = AchievementEarned(6, 2) || dbg;
    open[7] = AchievementEarned(8, 1) || dbg;
    open[8] = AchievementEarned(10, 3) || dbg;
    open[9] = AchievementEarned(6, 8) || dbg;
    open[10] = AchievementEarned(7, 7) || dbg;
    open[11] = AchievementEarned(1, 8) || dbg;
    open[12] = update && AchievementEarned(11, 2);
    open[13] = update && AchievementEarned(11, 8);
    open[14] = AchievementEarned(6, 7) || dbg;
    if (GVAR(challenge) == 0) {
        if (GVAR(paxdemo) == 1) {
            TradeShowLayout(self, other, frame);
        } else {
            if (GVAR(paxdemo) == 0) {
                CharacterPickers(self, other, frame);
                CharacterSheet(self, other, frame);
            } else if (GVAR(paxdemo) == 2) {
                CALL(paxdemo_characterselect);
            }
            RunOptionButtons(self, other, frame);
            RandomRollAndStart(self, other, frame);
        }
    }
    if (GVAR(challenge) == 99) ChallengePage(self, other, frame);
}
