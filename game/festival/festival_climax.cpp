// The festival's climax: the captured card q010_endcaptured (into the factory), the first
// ending's typed page q010_endinga and the second ending's card q010_endingb, both of which open
// the solved screen q010_END; and the recruitment of a school student (sq010_ally, mystery_mini).
#include "game/climax/climax.h"
#include "game/festival/festival.h"
#include "game/tables/card_objects.gen.h"

namespace {
// Each screen is built in its Create event and moves on from its Draw, where the pressed button's
// id is read from `thing_pressed`. The captured card leads to the factory, while both endings lead
// to `q010_END` and leave `mystery_end_choice` and `sidequest` set to tell them apart: 0 and 1 for
// the typed page, 1 and 0 for the card. The recruitment script stands apart from these screens. It
// works on the student lists held by the `overload` object, so a student taken once is refused
// later.
ZVLiteral L_screen("screen");

using festival::Festival;

constexpr int32_t kCapturedPicture = 15, kEndingBPicture = 16, kCardFrame = 5;
constexpr int32_t kEndingAPicture = 16;
constexpr int32_t kEndingSound = 53, kTypingSound = 41, kFactorySound = 38;
constexpr int32_t kStudents = 6;
constexpr int32_t kStudentWord = 196;  // row of LOC_cha: the word before a student's letter

// The ending's sting: sound 53 at pitch 0.9 and the music volume.
void EndingSting(ZVObjectBase* self, ZVObjectBase* other) {
    // Pitch and gain are addressed to the sound's own index, not to a handle from the play call,
    // so they follow the start directly.
    FUNC(audio_play_sound, kEndingSound, 1, false);
    FUNC(audio_sound_pitch, kEndingSound, 0.9);
    FUNC(audio_sound_gain, kEndingSound, GVAR(volume_ini), 0);
}

// The climax cards' Step: the picture's ripple settles over 50 steps.
void RippleEasing(ZVObjectBase* self) {
    // The ending card starts at `freq` 0.5 and `amp_mix` 0, so the one falls to about 0 while the
    // other climbs to about 0.5. The test is for more than 0, not for equality, so rounding in the
    // repeated 0.01 cannot make it run on.
    if (VAR(freq) > 0) {
        VAR(freq) -= 0.01;
        VAR(amp_mix) += 0.01;
    }
}
}  // namespace

void vql_Object_q010_endcaptured_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FUNC(audio_sound_gain, GVAR(music_mystery), 0.5 * GVAR(volume_ini), 0);
    CALL(endcard_init, L_dedez);
    VAR(quest_image)[0] = kCapturedPicture;
    VAR(quest_back)[0] = kCardFrame;
    VAR(quest_name)[0] = Festival(76);
    VAR(quest_flavor)[0] = Festival(74);
    VAR(quest_button)[0][1] = Festival(75);
    VAR(quest_button)[0][2] = L_empty;
    // The two items are recognised by their displayed names, element 0 of their text records. The
    // last condition skips the unlock when the achievement's slot is already filled.
    if (GVAR(item_acc_name) == ZVAt(game_objects::_transl, g_VAR_trnsl_karukosamask)[0] &&
        GVAR(item_sml_name) == ZVAt(game_objects::_transl, g_VAR_trnsl_ritualrobe)[0] &&
        GVAR(achiev)[1][5] == L_empty)
        CALL(achievement_unlock, 1, 5);
}

void vql_Object_q010_endcaptured_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    RippleEasing(self);
}

void vql_Object_q010_endcaptured_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(endcard_draw);
    // Page 0 is the one filled in Create, and its second button is empty, so option 1 is the way
    // out. Destroying the instance does not end this function: the lines after it still run.
    if (VAR(teraz) == 0 && VAR(thing_pressed) == L_option1) {
        CALL(thing);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, card_objects::q010_factory);
        CALL(audio_play_sound_ext, kFactorySound, 1, false);
        CALL(new_card);
    }
}

void vql_Object_q010_endinga_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    VAR(thing_pressed) = L_empty;
    GVAR(mystery_end_choice) = 0;
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    CALL(instance_create, 0, 0, game_objects::o_curtain);
    // Both tracks are silenced here so that the sting plays alone; the other ending keeps the
    // mystery's music at half volume.
    FUNC(audio_sound_gain, GVAR(music_mystery), 0 * GVAR(volume_ini), 0);
    FUNC(audio_sound_gain, GVAR(music_combat), 0 * GVAR(volume_ini), 0);
    EndingSting(self, other);
    ZVAlarm(self, 0) = 1;
    VAR(characters) = 0;
    VAR(quest_flavor) = Festival(73);
    GVAR(sidequest) = 1;
    // The full length is the typing's end mark: the Step counts towards it and the Draw compares
    // with it to decide what a press does.
    VAR(length) = FUNC(string_length, VAR(quest_flavor));
    VAR(hh) = 0;
}

void vql_Object_q010_endinga_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(xx) = 0;
    VAR(yy) = 0;
}

void vql_Object_q010_endinga_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    // Two characters a step, so an odd length is overshot by one: 7 is reached as 2, 4, 6, 8. The
    // Draw therefore tests for less than the length, not for equality.
    if (VAR(characters) < VAR(length)) {
        VAR(characters) += 2;
        FUNC(audio_play_sound, kTypingSound, 1, false);
    }
}

// A press on the page itself does nothing: the whole-screen button acts in the Draw.
void vql_Object_q010_endinga_Mouse_4(ZV_EVENT_PARAMS) {
    ZV_EVENT();
}

void vql_Object_q010_endinga_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite_ext(self, ZVInt(VAR(sprite_index)), kEndingAPicture, 0, 0, 1, 1, 0, c_white, 1);
    CALL(text_init, 4, c_white, fa_center, fa_middle);
    VAR(message_draw) = FUNC(string_copy, VAR(quest_flavor), 0, VAR(characters));
    CALL(draw_text_hext, 370, 144 + VAR(hh), VAR(message_draw), VAR(sep), 190);
    CALL(clickable_hidden, 0, 0, 512, 288, L_screen);
    if (!(VAR(thing_pressed) == L_screen)) return;
    // A press during the typing only completes the text, and a further press leaves. With 60 of
    // 200 characters shown, the first press sets 200 and the next one opens the solved screen.
    if (VAR(characters) < VAR(length)) {
        VAR(characters) = VAR(length);
    } else {
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, game_objects::q010_END);
    }
    CALL(thing);
}

void vql_Object_q010_endingb_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue label = CALL(scrScript, 12, GVAR(LOC_ui));
    GVAR(sidequest) = 0;
    GVAR(mystery_end_choice) = 1;
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    CALL(instance_create, 0, 0, game_objects::o_curtain);
    FUNC(audio_sound_gain, GVAR(music_combat), 0 * GVAR(volume_ini), 0);
    EndingSting(self, other);
    FUNC(audio_sound_gain, GVAR(music_mystery), 0.5 * GVAR(volume_ini), 0);
    VAR(card_pack) = L_dedez;
    VAR(quest_name)[0] = Festival(28);
    VAR(quest_flavor)[0] = Festival(29);
    VAR(quest_back)[0] = kCardFrame;
    VAR(quest_image)[0] = kEndingBPicture;
    VAR(quest_button)[0][1] = label;
    VAR(quest_button)[0][2] = L_empty;
    VAR(teraz) = 0;
    VAR(freq) = 0.5;
    VAR(amp_mix) = 0;
    CALL(new_card);
    VAR(hh) = 0;
}

void vql_Object_q010_endingb_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    RippleEasing(self);
}

void vql_Object_q010_endingb_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    climax::OwnPageDraw(self, other);
    if (VAR(teraz) == 0 && VAR(thing_pressed) == L_option1) {
        CALL(thing);
        FUNC(io_clear);
        CALL(instance_create, 0, 0, game_objects::q010_END);
        CALL(new_card);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        // A positive amount takes stamina; the festival map's rest passes a negated one to give
        // it. This ending thus costs 2, charged after the solved screen has been created.
        CALL(event_stamina_loss, 2);
    }
    CALL(draw_cardpack_end);
}

//> function sq010_ally() {
ZVRValue& vql_Script_sq010_ally(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    const ZVRValue joins = Festival(82), refused = Festival(83);
    const ZVRValue k = VAR(chosen);
    const ZVRValue taken = ZVAt(game_objects::overload, g_VAR_student_taken);
    //> if (k is 0 to 5 && ds_list_find_value(overload.student_taken, k) == 0) {
    bool student = false;
    // Just the whole numbers 0 to 5 pass. Any other choice is refused before the list is read,
    // which also keeps the index into `letters` within its six entries.
    for (int32_t n = 0; n < kStudents; ++n) student = student || k == n;
    if (!student || !(FUNC(ds_list_find_value, taken, k) == 0)) {
        CALL(log, refused);
        return result;
    }
    CALL(log, joins);
    VAR(a) =
        CALL(instance_create, ZVAt(game_objects::o_newgod, g_VAR_x) + 57, 0, game_objects::o_status_small);
    const ZVLiteral* letters[] = {&L_sp_A, &L_sp_B, &L_sp_C, &L_sp_D, &L_sp_E, &L_sp_F};
    ZVAt(ZVRValue(VAR(a)), g_VAR_spell_name) =
        CALL(scrScript, kStudentWord, GVAR(LOC_cha)) + *letters[ZVInt(k)];
    // The mark makes a second call with the same student end in the refusal above.
    FUNC(ds_list_set, taken, k, 1);
    // The count is raised first because it is also the new ally's index: with 2 allies, the
    // student goes into `ally[3]`. The value stored is the student's look less 20, so 35 becomes
    // 15.
    GVAR(allies) += 1;
    GVAR(ally)
    [GVAR(allies)] = FUNC(ds_list_find_value, ZVAt(game_objects::overload, g_VAR_student_look), k) - 20;
    //> }
    return result;
}

//> function mystery_mini() { sq010_ally(); }
ZVRValue& vql_Script_mystery_mini(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    CALL(sq010_ally);
    return result;
}
