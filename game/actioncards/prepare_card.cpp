// The preparation `card_action_prepare` (the map's "prep"): the investigator takes up a keepsake
// before the end. The first preparation of a run costs 5 doom and hands out the keepsake when the
// card is left; every later one costs 2 doom and gives 1 fund.
#include <array>

#include "game/actioncards/actioncards.h"

namespace {
ZVLiteral L_dot_sp(". ");
ZVLiteral L_hash_そうして_u3001_ようやく_sp_hash("#そうして、ようやく #");
ZVLiteral L_hash_を手に取った_u3002("#を手に取った。");

constexpr int32_t kTownMusic = 56;
constexpr int32_t kPrepareMusic = 67;
constexpr int kFirstDoom = 5, kLaterDoom = 2;

// The keepsake's text array by the investigator's portrait, first match first.
struct Keepsake {
    int portrait;
    // The table holds the address of the variable, so what it contains is read when a name is
    // looked up, not when the table is built.
    SZVVar* texts;
};
// The portraits are all different, so the order of rows does not affect the result; 159 and 311
// share one keepsake. Keep the array size equal to the number of rows: a size too large adds a
// zero-filled row with portrait 0 and a null texts pointer.
const std::array<Keepsake, 14> kKeepsakes = {{{307, &g_VAR_trnsl_kiriesbag},
                                              {156, &g_VAR_trnsl_aikosplush},
                                              {157, &g_VAR_trnsl_cigarettecase},
                                              {159, &g_VAR_trnsl_vanitymirror},
                                              {311, &g_VAR_trnsl_vanitymirror},
                                              {152, &g_VAR_trnsl_filmroll},
                                              {153, &g_VAR_trnsl_anatomybook},
                                              {158, &g_VAR_trnsl_guitar},
                                              {155, &g_VAR_trnsl_blessedshell},
                                              {154, &g_VAR_trnsl_bible},
                                              {301, &g_VAR_trnsl_ayakaschalk},
                                              {151, &g_VAR_trnsl_bookstrap},
                                              {316, &g_VAR_trnsl_checkbook},
                                              {245, &g_VAR_trnsl_baseball}}};

ZVRValue Hal(ZVObjectBase* self, ZVObjectBase* other, int row) {
    return CALL(scrScript, row, GVAR(LOC_hal));
}

//> switch (global.char_portrait) {
//>     case <portrait>: tWha = _transl.<texts>[0]; break;  // each row of kKeepsakes
//>     default: tWha = choose(_transl.trnsl_energydrink[0], _transl.trnsl_woodenbat[0], _transl.trnsl_bandage[0]); }
ZVRValue KeepsakeName() {
    for (const Keepsake& row : kKeepsakes)
        if (GVAR(char_portrait) == row.portrait) return actioncards::Text(*row.texts, 0);
    // A portrait without a row gets one of three common items at random. Each call may pick
    // another one, so callers must keep the result instead of asking again.
    return ZVChoose(actioncards::Text(g_VAR_trnsl_energydrink, 0),
                    actioncards::Text(g_VAR_trnsl_woodenbat, 0), actioncards::Text(g_VAR_trnsl_bandage, 0));
}
}  // namespace

//> (card_action_prepare: Create)
void vql_Object_card_action_prepare_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(event_location) = L_home;
    VAR(location) = L_home;
    CALL(new_card);
    VAR(death) = 0;
    VAR(thing_pressed) = L_empty;
    VAR(tWha) = L_empty;
    // Stored once per card, so the name in the description is the same one that Draw hands out on
    // leaving.
    VAR(tWha) = KeepsakeName();
    VAR(body_roll) = Hal(self, other, 76);
    if (GVAR(prepared) == 0) {
        // Language 1 needs the name in the middle of its own sentence, so it is built from
        // literals. The other languages join row 77, the name and row 78.
        if (GVAR(language) == 1)
            VAR(sanity_roll) = L_hash_そうして_u3001_ようやく_sp_hash + VAR(tWha) + L_hash_を手に取った_u3002;
        else
            VAR(sanity_roll) = Hal(self, other, 77) + L_sp + VAR(tWha) + L_dot_sp + Hal(self, other, 78);
    }
    if (GVAR(prepared) == 1) VAR(sanity_roll) = Hal(self, other, 79);
    // prepared is still 0 during the whole first visit, since Draw sets it only on leaving. Three
    // preparations in a run thus cost 5 + 2 + 2 = 9 doom and give 2 funds.
    if (GVAR(prepared) == 0) {
        CALL(doom_add, kFirstDoom);
    } else {
        CALL(doom_add, kLaterDoom);
        GVAR(funds) += 1;
    }
    // The two running tracks are turned down to 0, not stopped, so they play on silently and Draw
    // only has to raise their gain again. The 0 at the end makes the change immediate.
    FUNC(audio_sound_gain, kTownMusic, 0, 0);
    FUNC(audio_sound_gain, GVAR(music_mystery), 0, 0);
    // The last argument loops the track, so it plays until Draw stops it on exit. The pitch of 0.9
    // set below makes it slightly lower and slower.
    FUNC(audio_play_sound, kPrepareMusic, 1, true);
    FUNC(audio_sound_gain, kPrepareMusic, GVAR(volume_ini), 0);
    FUNC(audio_sound_pitch, kPrepareMusic, 0.9);
}

//> (card_action_prepare: Alarm 0)
void vql_Object_card_action_prepare_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    actioncards::StopJitter(self);
}

//> (card_action_prepare: Step)
void vql_Object_card_action_prepare_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    actioncards::FrameStep(self, other, 0.01, true);
}

//> (card_action_prepare: Draw)
void vql_Object_card_action_prepare_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite_ext(self, 37, 2, 0, 0, 1, 1, 0, c_white, 1);
    ZVVQL_draw_sprite_ext(self, 35, 3, 353, 0, 1, 1, 0, c_white, 1);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    FUNC(draw_text, 37, 11, Hal(self, other, 1));
    CALL(text_init, 7, c_black, fa_center, fa_middle);
    FUNC(draw_text, 423, 250, CALL(scrScript, 12, GVAR(LOC_ui)));
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 432, 7, Hal(self, other, 2), VAR(sep), 140);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 432, 43, FUNC(string, VAR(body_roll)) + L_hash2 + FUNC(string, VAR(sanity_roll)),
         VAR(sep), 140);
    CALL(clickable, 341, 223, 505, 270, L_exit);
    if (VAR(thing_pressed) == L_exit) {
        // Undoes the muting done in Create. Another way out of this card would have to do the
        // same, or the town would stay silent and the preparation track would go on looping.
        FUNC(audio_sound_gain, GVAR(music_mystery), GVAR(volume_ini), 0);
        FUNC(audio_sound_gain, kTownMusic, GVAR(volume_ini), 0);
        FUNC(audio_stop_sound, kPrepareMusic);
        // The item must be given before the flag is set in the next line. In the reverse order the
        // test would fail on the first visit too, and no keepsake would be handed out.
        if (GVAR(prepared) == 0) CALL(newcard_item_fronname, VAR(tWha));
        GVAR(prepared) = 1;
        VAR(thing_pressed) = L_empty;
        CALL(draw_card, 0);
    }
}
