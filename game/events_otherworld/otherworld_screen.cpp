// The otherworld's screen, which the boreal expanse, the bleeding desert and the upper kingdom
// share: an introduction card before the first press, a window of their own over a waving
// backdrop, the otherworld's track in place of the mystery's while they are up and the mystery's
// back when they close, however they close. Then the three events' options, and the drifting
// classroom, which keeps the common window and switches the music itself.
#include "game/events_otherworld/events_otherworld.h"

namespace {
// The sprites: the otherworld's pictures, its window (frame 2 the backdrop, 1 the one-button
// window, 0 the three-button one), the window frames, the introduction card, the common pictures
// and their frame.
constexpr int32_t kPictures = 106, kWindow = 118, kBackdrop = 2, kOneButton = 1, kThreeButtons = 0;
constexpr int32_t kFrames = 115, kIntroCard = 109, kEventPictures = 93, kPictureFrame = 117;
// The sound stopped in developer mode, the one played as the screen closes, and the classroom's
// track (the otherworld's).
constexpr int32_t kDeveloperSound = 56, kCloseSound = 24, kClassroomTrack = 33;
// The otherworld's track as the screen opens: quieter and slower until the introduction ends.
constexpr double kIntroGain = 0.6, kIntroPitch = 0.8, kClassroomPitch = 0.9;
// The screen's phase runs six times a card's.
constexpr double kFasterPhase = 0.05;
// The introduction's line of the interface texts.
constexpr int32_t kIntroLine = 157;
// The waves of the picture and of the backdrop.
constexpr double kWaveAmplitude = 2, kPictureStep = 0.01, kBackdropStep = 0.05;

float At(const ZVRValue& value) {
    return static_cast<float>(ZVReal(value));
}

//> intro = 0;
//> if (global.debug == 1) audio_stop_sound(56);
//> audio_sound_gain(global.music_mystery, 0, 0);
//> audio_play_sound(global.music_otherworld, 1, true);
//> audio_sound_gain(global.music_otherworld, 0.6 * global.volume_ini, 0);
//> audio_sound_pitch(global.music_otherworld, 0.8);
//> sinus = 0;
//> global.location = 0;
void ScreenOpens(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(intro) = 0;
    if (GVAR(debug) == 1) FUNC(audio_stop_sound, kDeveloperSound);
    FUNC(audio_sound_gain, GVAR(music_mystery), 0, 0);
    FUNC(audio_play_sound, GVAR(music_otherworld), 1, true);
    FUNC(audio_sound_gain, GVAR(music_otherworld), kIntroGain * GVAR(volume_ini), 0);
    FUNC(audio_sound_pitch, GVAR(music_otherworld), kIntroPitch);
    VAR(sinus) = 0;
    GVAR(location) = 0;
}

//> flavor_failure[3] = "";
void SnowWasteSteps(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(flavor_failure)[3] = L_empty;
    ScreenOpens(self, other);
}
const bool kSnowWasteSteps = EventCardOwnSteps(71, SnowWasteSteps);
const bool kBleedingDesertSteps = EventCardOwnSteps(79, ScreenOpens);

// 135's third option: the bottle is looked at first for its label, the goblet first for the
// filling.
constexpr int32_t kNoVessel = 4, kGobletLabel = 5, kBottleLabel = 6, kVesselFlavor = 9;
//> if (global.item_emptybottle == 0 && global.item_goblet == 0) { event_choices = 7; event_button(3, card[4], 12, "story"); }
//> else if (global.item_emptybottle == 0) event_button(3, card[5], 12, "story");
//> else event_button(3, card[6], 12, "story");
//> flavor_success[3] = card[9];
//> <the screen opens>
//> was_filled = false;
void UpperKingdomSteps(ZVObjectBase* self, ZVObjectBase* other) {
    int32_t label = kBottleLabel;
    if (GVAR(item_emptybottle) == 0 && GVAR(item_goblet) == 0) {
        VAR(event_choices) = 7;
        label = kNoVessel;
    } else if (GVAR(item_emptybottle) == 0) {
        label = kGobletLabel;
    }
    CALL(event_button, 3, VAR(card)[label], 12, L_story);
    VAR(flavor_success)[3] = VAR(card)[kVesselFlavor];
    ScreenOpens(self, other);
    VAR(was_filled) = false;
}
const bool kUpperKingdomSteps = EventCardOwnSteps(135, UpperKingdomSteps);

//> with (o_item_small) if (spell_name == _transl.<vessel>[0] && other.was_filled == false) {
//>     other.was_filled = true; newcard_item(<filled>); instance_destroy();
//> }
void Fill(ZVObjectBase* self, ZVObjectBase* other, SZVVar& vessel, int32_t filled) {
    ZVObjectBase* const card = self;
    const ZVRValue name = ZVAt(game_objects::_transl, vessel)[0];
    WITH(game_objects::o_item_small) {
        if (VAR(spell_name) != name || ZVBool(ZVVar(card, g_VAR_was_filled))) continue;
        ZVVar(card, g_VAR_was_filled) = true;
        CALL(newcard_item, filled);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
    }
}

//> event_step(); click_load(); sinus += 0.05;
void ScreenStep(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(event_step);
    CALL(click_load);
    VAR(sinus) += kFasterPhase;
}

// The three buttons' labels and places, and the one button's.
struct Button {
    int32_t x, y, x1, x2;
};
constexpr Button kThree[] = {{90, 248, 5, 170}, {258, 248, 173, 338}, {425, 248, 341, 506}};
constexpr Button kOne = {256, 248, 5, 506};
constexpr int32_t kButtonTop = 223, kButtonBottom = 274;

void Option(ZVObjectBase* self, ZVObjectBase* other, const Button& b, int32_t i) {
    CALL(event_option, b.x, b.y, VAR(event)[i][0], b.x1, kButtonTop, b.x2, kButtonBottom, c_white, i);
}

//> if (intro > 0) {
//>     draw_wavy(259, 0, 106, event_image, 2, 0.01, -sinus / 2);
//>     draw_wavy(0, 0, 118, 2, 2, 0.05, sinus);
//>     draw_sprite(118, event_choices == 1 ? 1 : 0, 0, 0);
//>     draw_sprite_part(115, 0, 0, 0, 30, 26, 3, 3);
//>     text_init(7, 0, 0, 0); draw_text_zur(37, 11, string_hash_to_newline(event_name), 0);
//>     text_init(2, c_white, 1, 1); message_draw = string_copy(event_flavor, 0, characters);
//>     draw_text_event(147, 144, string_hash_to_newline(message_draw), 0);
//>     text_init(2, c_white, 1, 1);
//>     <the buttons through event_option>
//>     draw_script_event_location(); draw_cardpack();
//> } else {
//>     draw_sprite_ext(109, 0, xx, yy + hh, 1, 1, 0, c_black, 1);
//>     text_init(2, c_white, 1, 1);
//>     draw_text_hext(256, 144, scrScript(157, global.LOC_ui), sep, 300);
//> }
void ScreenDraw(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(intro) > 0) {
        CALL(draw_wavy, 259, 0, kPictures, VAR(event_image), kWaveAmplitude, kPictureStep,
             -ZVReal(VAR(sinus)) / 2);
        CALL(draw_wavy, 0, 0, kWindow, kBackdrop, kWaveAmplitude, kBackdropStep, VAR(sinus));
        ZVVQL_draw_sprite(self, kWindow, VAR(event_choices) == 1 ? kOneButton : kThreeButtons, 0, 0);
        ZVVQL_draw_sprite_part(self, kFrames, 0, 0, 0, 30, 26, 3, 3);
        CALL(text_init, 7, 0, 0, 0);
        CALL(draw_text_zur, 37, 11, FUNC(string_hash_to_newline, VAR(event_name)), 0, 0, 0);
        CALL(text_init, 2, c_white, 1, 1);
        VAR(message_draw) = FUNC(string_copy, VAR(event_flavor), 0, VAR(characters));
        CALL(draw_text_event, 147, 144, FUNC(string_hash_to_newline, VAR(message_draw)), 0, 0, 0);
        CALL(text_init, 2, c_white, 1, 1);
        if (VAR(event_choices) > 1) {
            for (int32_t i = 1; i <= 3; ++i) Option(self, other, kThree[i - 1], i);
        } else {
            Option(self, other, kOne, 1);
        }
        CALL(draw_script_event_location);
        CALL(draw_cardpack);
        return;
    }
    ZVVQL_draw_sprite_ext(self, kIntroCard, 0, At(VAR(xx)), At(VAR(yy) + VAR(hh)), 1, 1, 0, c_black, 1);
    CALL(text_init, 2, c_white, 1, 1);
    CALL(draw_text_hext, 256, 144, CALL(scrScript, kIntroLine, GVAR(LOC_ui)), VAR(sep), 300);
}

//> if (intro == 0) {
//>     io_clear(); intro = 1;
//>     instance_create(0, 0, o_curtain_event); instance_create(0, 0, tentacle_up);
//>     instance_create(0, 0, o_curtain); instance_create(0, 0, o_curtain_big);
//>     audio_sound_gain(global.music_otherworld, global.volume_ini, 0);
//>     audio_sound_pitch(global.music_otherworld, 1);
//>     exit;
//> }
//> event_canpress(); if (canpress == true) {
//>     event_choice();
//>     if (event_choices == 1 && button_pressed == 1) { audio_sound_gain(global.music_mystery, global.volume_ini, 0); event_generic(); }
//>     if (event_choices > 1) <the event's option>
//> }
// Answers whether an option's press is due.
bool ScreenPress(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(intro) == 0) {
        FUNC(io_clear);
        VAR(intro) = 1;
        for (int32_t object : {game_objects::o_curtain_event, game_objects::tentacle_up,
                               game_objects::o_curtain, game_objects::o_curtain_big})
            CALL(instance_create, 0, 0, object);
        FUNC(audio_sound_gain, GVAR(music_otherworld), GVAR(volume_ini), 0);
        FUNC(audio_sound_pitch, GVAR(music_otherworld), 1);
        return false;
    }
    if (!EventPress(self, other)) return false;
    if (ContinuePressed(self)) {
        FUNC(audio_sound_gain, GVAR(music_mystery), GVAR(volume_ini), 0);
        CALL(event_generic);
        return false;
    }
    return VAR(event_choices) > 1;
}

//> audio_stop_sound(global.music_otherworld);
//> audio_play_sound_ext(24, 1, 0);
//> audio_sound_gain(global.music_mystery, global.volume_ini, 0);
//> audio_sound_gain(global.music_combat, 0, 0);
void ScreenCloses(ZVObjectBase* self, ZVObjectBase* other) {
    FUNC(audio_stop_sound, GVAR(music_otherworld));
    CALL(audio_play_sound_ext, kCloseSound, 1, 0);
    FUNC(audio_sound_gain, GVAR(music_mystery), GVAR(volume_ini), 0);
    FUNC(audio_sound_gain, GVAR(music_combat), 0, 0);
}
}  // namespace

// BOREAL EXPANSE: the frostbite on every option; much experience for strength and reason, or an
// injury more; the ancient ring for perception, or doom; or stamina for doom back.
void vql_Object_evt_071_snowwaste_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!ScreenPress(self, other)) return;
    for (int32_t i = 1; i <= 2; ++i) {
        if (VAR(button_pressed) != i) continue;
        CALL(event_test, i);
        CALL(newcard_injury, card_objects::stat_011_frostbite);
        const bool passed = VAR(passed) == ZVRValue(true);
        if (passed)
            CALL(event_success, i, L_resolve);
        else
            CALL(event_failure, i, L_resolve);
        if (i == 1 && passed) {
            GVAR(experience) += 30;
            CALL(event_reason_loss_ext, 3);
        }
        if (i == 1 && !passed) CALL(newcard_random, L_injury);
        if (i == 2 && passed) CALL(newcard_item, card_objects::itm_085_ancientring);
        if (i == 2 && !passed) CALL(event_doom, 5);
        return;
    }
    if (VAR(button_pressed) == 3) {
        CALL(event_success, 3, L_resolve);
        CALL(newcard_injury, card_objects::stat_011_frostbite);
        CALL(event_stamina_loss_ext, 5);
        CALL(event_doom, -5);
    }
}

// BLEEDING DESERT: a katana for perception, or stamina; knowledge for strength, or an injury;
// money for luck, or reason.
void vql_Object_evt_079_bleedingdesert_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!ScreenPress(self, other)) return;
    if (VAR(button_pressed) == 1) {
        if (TestedOption(self, other, 1, L_resolve))
            CALL(newcard_item, card_objects::itm_032_katana);
        else
            CALL(event_stamina_loss_ext, 3);
    }
    if (VAR(button_pressed) == 2) {
        if (TestedOption(self, other, 2, L_resolve))
            GVAR(knowledge) += 1;
        else
            CALL(newcard_random, L_injury);
    }
    if (VAR(button_pressed) == 3) {
        if (TestedOption(self, other, 3, L_resolve))
            GVAR(funds) += 3;
        else
            CALL(event_reason_loss_ext, 3);
    }
}

// UPPER KINGDOM: stamina for reason, or reason for stamina; with a goblet or a bottle, a vessel of
// blood.
void vql_Object_evt_135_upperkingdom_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!ScreenPress(self, other)) return;
    if (VAR(button_pressed) == 1) {
        CALL(event_success, 1, L_resolve);
        CALL(event_reason_loss_ext, 3);
        CALL(event_stamina_loss_ext, -3);
    }
    if (VAR(button_pressed) == 2) {
        CALL(event_success, 2, L_resolve);
        CALL(event_reason_loss_ext, -3);
        CALL(event_stamina_loss_ext, 3);
    }
    if (VAR(button_pressed) == 3 && VAR(event_choices) == 3) {
        if (GVAR(item_goblet) != 0 && !ZVBool(VAR(was_filled)))
            Fill(self, other, g_VAR_trnsl_goblet, card_objects::itm_127_gobletblood);
        else if (GVAR(item_emptybottle) != 0 && !ZVBool(VAR(was_filled)))
            Fill(self, other, g_VAR_trnsl_emptybottle, card_objects::itm_128_bottleblood);
        CALL(event_success, 3, L_resolve);
    }
}

// The three events' Step, Draw and Destroy: the otherworld's screen.
void vql_Object_evt_071_snowwaste_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ScreenStep(self, other);
}
void vql_Object_evt_071_snowwaste_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ScreenDraw(self, other);
}
void vql_Object_evt_071_snowwaste_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ScreenCloses(self, other);
}
void vql_Object_evt_079_bleedingdesert_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ScreenStep(self, other);
}
void vql_Object_evt_079_bleedingdesert_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ScreenDraw(self, other);
}
void vql_Object_evt_079_bleedingdesert_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ScreenCloses(self, other);
}
void vql_Object_evt_135_upperkingdom_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ScreenStep(self, other);
}
void vql_Object_evt_135_upperkingdom_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ScreenDraw(self, other);
}
void vql_Object_evt_135_upperkingdom_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ScreenCloses(self, other);
}

namespace {
//> audio_sound_gain(global.music_mystery, 0, 0);
//> audio_play_sound(33, 1, true); audio_sound_gain(33, global.volume_ini, 0); audio_sound_pitch(33, 0.9);
//> instance_create(0, 0, tentacle_up);
void ClassroomSteps(ZVObjectBase* self, ZVObjectBase* other) {
    FUNC(audio_sound_gain, GVAR(music_mystery), 0, 0);
    FUNC(audio_play_sound, kClassroomTrack, 1, true);
    FUNC(audio_sound_gain, kClassroomTrack, GVAR(volume_ini), 0);
    FUNC(audio_sound_pitch, kClassroomTrack, kClassroomPitch);
    CALL(instance_create, 0, 0, game_objects::tentacle_up);
}
const bool kClassroomSteps = EventCardOwnSteps(103, ClassroomSteps);
// A failed test gives twice a passed one's experience, with the cursed signs.
constexpr int32_t kClassroomPassed = 10, kClassroomFailed = 20;
constexpr int32_t kClassroomDesk = 149, kClassroomWave = 33, kClassroomFrame = 34;
}  // namespace

// DRIFTING CLASSROOM: experience for dexterity or strength, more with the cursed signs when the
// test fails. Its continue press brings the mystery's track back and stops its own.
void vql_Object_evt_103_driftingclassroom_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other)) return;
    if (ContinuePressed(self)) {
        FUNC(audio_sound_gain, GVAR(music_mystery), GVAR(volume_ini), 0);
        FUNC(audio_stop_sound, kClassroomTrack);
        CALL(event_generic);
    }
    for (int32_t i = 1; i <= 2; ++i) {
        if (!OptionPressed(self, i)) continue;
        CALL(event_test, i);
        if (VAR(passed) == ZVRValue(true)) {
            GVAR(experience) += kClassroomPassed;
            CALL(event_success, i, L_resolve);
        } else {
            GVAR(experience) += kClassroomFailed;
            CALL(newcard_injury, card_objects::stat_020_cursedsigns);
            CALL(event_failure, i, L_resolve);
        }
        break;
    }
}

//> draw_sprite(93, 149, 16, 53);
//> pc88_image_draw(0);
//> draw_sprite(117, 0, 0, 0);
//> draw_wavy(xx, yy, 115, 33, 2, 0.05, sinus);
//> draw_sprite(115, 34, xx, yy);
//> event_draw_basic();
void vql_Object_evt_103_driftingclassroom_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite(self, kEventPictures, kClassroomDesk, 16, 53);
    CALL(pc88_image_draw, 0);
    ZVVQL_draw_sprite(self, kPictureFrame, 0, 0, 0);
    CALL(draw_wavy, VAR(xx), VAR(yy), kFrames, kClassroomWave, kWaveAmplitude, kBackdropStep, VAR(sinus));
    ZVVQL_draw_sprite(self, kFrames, kClassroomFrame, At(VAR(xx)), At(VAR(yy)));
    CALL(event_draw_basic);
}
