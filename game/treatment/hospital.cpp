// The hospital `card_action_treatment`: the reception, the doctor (2 doom each entry; while the
// doctor page is open the injury cards offer their paid treatments; one free painkiller a run), the
// corridor with the morgue, and the upper floor.
#include "game/treatment/treatment.h"

namespace {
ZVLiteral L_doctor("doctor");
ZVLiteral L_corridor("corridor");
ZVLiteral L_painkiller("painkiller");
ZVLiteral L_skull("skull");
ZVLiteral L_reception("reception");
ZVLiteral L_elevator("elevator");
ZVLiteral L_morgue("morgue");
ZVLiteral L_patient("patient");

// The pages.
constexpr int kReception = 0, kDoctor = 1, kCorridor = 2, kUpperFloor = 3;
constexpr int32_t kHospital = 43;
constexpr int kWavyFrame = 5, kWavyCover = 9, kDoctorFrame = 1, kUpperFrame = 3;
constexpr int32_t kClosingSound = 24;
constexpr int32_t kPainkiller = 558;
constexpr double kDoctorDoom = 2;

ZVRValue T(int entry) {
    return treatment::Text(g_VAR_trnsl_add_treatment, entry);
}
ZVRValue M(int entry) {
    return treatment::Text(g_VAR_mystery08, entry);
}
// Element k of the mystery's trigger array; undefined past its end (outside a mystery the array
// holds the step alone).
ZVRValue Trigger(ZVObjectBase* self, ZVObjectBase* other, int k) {
    if (ZVReal(FUNC(array_length_1d, GVAR(mystery_trigger))) <= k) return ZVRValue();
    return GVAR(mystery_trigger)[k];
}
bool HospitalMystery(ZVObjectBase* self, ZVObjectBase* other) {
    return Trigger(self, other, 1) == L_mystery08;
}

// A full-screen picture of the hospital sprite.
void Picture(ZVObjectBase* self, double frame) {
    ZVVQL_draw_sprite_ext(self, kHospital, static_cast<float>(frame), 0, 0, 1, 1, 0, c_white, 1);
}
// The animated picture and its cover, on every page but the doctor's.
void Wavy(ZVObjectBase* self, ZVObjectBase* other) {
    //> draw_wavy(0, 0, 43, 5, 2, 0.05, sinus); draw_sprite(43, 9, 0, 0);
    CALL(draw_wavy, 0, 0, kHospital, kWavyFrame, 2, 0.05, VAR(sinus));
    ZVVQL_draw_sprite(self, kHospital, kWavyCover, 0, 0);
}
// A page's header and body, white and black, centred on x 432.
void HeaderAndBody(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& header, double headerWidth,
                   double bodyWidth) {
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 432, 5, header, VAR(sep), headerWidth);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 432, 74, FUNC(string_hash_to_newline, VAR(text)), VAR(sep), bodyWidth);
}
// A row of icon buttons (top 196, bottom 213) with their help texts; `shown` is the help of the
// first one under the pointer, drawn under the row (with its line breaks when `breaks`).
struct Icon {
    int left;
    const ZVLiteral* id;
    int help;
};
template <size_t N>
void Icons(ZVObjectBase* self, ZVObjectBase* other, const Icon (&icons)[N], bool breaks) {
    for (const Icon& icon : icons) CALL(clickable, icon.left, 196, icon.left + 17, 213, *icon.id);
    VAR(shown) = L_empty;
    for (const Icon& icon : icons) {
        if (!ZVBool(CALL(check_mousehover, icon.left, 196, icon.left + 17, 213))) continue;
        VAR(shown) = T(icon.help);
        break;
    }
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 432, 224, breaks ? FUNC(string_hash_to_newline, VAR(shown)) : ZVRValue(VAR(shown)),
         VAR(sep), 141);
}
// A page turn: a fresh card state and the event curtain; the press cleared.
void Turn(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(new_card);
    CALL(instance_create, 0, 0, game_objects::o_curtain_event);
    FUNC(io_clear);
    VAR(thing_pressed) = L_empty;
}

void Reception(ZVObjectBase* self, ZVObjectBase* other) {
    //> draw_sprite(43, start_image, 0, 0); <the animated picture>
    ZVVQL_draw_sprite(self, kHospital, static_cast<float>(ZVReal(VAR(start_image))), 0, 0);
    Wavy(self, other);
    //> text_init(7, c_black, fa_left, fa_top); draw_text_zur(37, 11, T1, 0);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 37, 11, T(1), 0);
    //> top_text = global.townstatus_plague == 1 ? T3 : T2;
    if (GVAR(townstatus_plague) == 0) VAR(top_text) = T(2);
    if (GVAR(townstatus_plague) == 1) VAR(top_text) = T(3);
    HeaderAndBody(self, other, VAR(top_text), 147, 148);
    //> if (!dark) { <"doctor" and "corridor" with their help> }
    if (VAR(dark) == ZVRValue(false)) {
        static constexpr Icon kIcons[] = {{402, &L_doctor, 4}, {424, &L_corridor, 5}};
        Icons(self, other, kIcons, true);
    }
    //> if (thing_pressed == "doctor") { doom_add(2); new_card(); instance_create(0, 0, o_curtain_event);
    //>     o_newgod.tab = "STATUS"; o_newgod.curtain_image = 0; io_clear(); thing_pressed = ""; location = 1; }
    if (VAR(thing_pressed) == L_doctor) {
        CALL(doom_add, kDoctorDoom);
        CALL(new_card);
        CALL(instance_create, 0, 0, game_objects::o_curtain_event);
        ZVAt(game_objects::o_newgod, g_VAR_tab) = L_STATUS;
        ZVAt(game_objects::o_newgod, g_VAR_curtain_image) = 0;
        FUNC(io_clear);
        VAR(thing_pressed) = L_empty;
        VAR(location) = kDoctor;
    }
    //> if (thing_pressed == "corridor") { io_clear(); thing_pressed = ""; location = 2; text = T7;
    //>     new_card(); thing(); instance_create(0, 0, o_curtain_event); }
    if (VAR(thing_pressed) == L_corridor) {
        FUNC(io_clear);
        VAR(thing_pressed) = L_empty;
        VAR(location) = kCorridor;
        VAR(text) = T(7);
        CALL(new_card);
        CALL(thing);
        CALL(instance_create, 0, 0, game_objects::o_curtain_event);
    }
}

void Doctor(ZVObjectBase* self, ZVObjectBase* other) {
    Picture(self, kDoctorFrame);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_hext, 37, 11, T(8), VAR(sep), 250);
    CALL(text_init, 7, c_black, fa_center, fa_middle);
    CALL(draw_text_hext, 423, 248, T(11), VAR(sep), 145);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 432, 5, T(9), VAR(sep), 145);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 432, 74, T(10), VAR(sep), 145);
    CALL(text_init, 4, c_black, fa_center, fa_bottom);
    CALL(draw_text_hext, 432, 219, T(12), VAR(sep), 145);
    //> if (!instance_exists(o_status_card)) { clickable(341, 223, 505, 270, "exit");
    //>     clickable(320, 166, 354, 188, "painkiller"); clickable(144, 49, 184, 87, "skull"); }
    if (!ZVVQL_instance_exists(self, other, game_objects::o_status_card)) {
        CALL(clickable, 341, 223, 505, 270, L_exit);
        CALL(clickable, 320, 166, 354, 188, L_painkiller);
        CALL(clickable, 144, 49, 184, 87, L_skull);
    }
    //> if (thing_pressed == "exit") { thing_pressed = ""; draw_card(0); }
    if (VAR(thing_pressed) == L_exit) {
        VAR(thing_pressed) = L_empty;
        CALL(draw_card, 0);
    }
    //> if (thing_pressed == "painkiller") { thing_pressed = "";
    //>     if (global.additional_action[0][0] == 0) { log(T13); newcard_item(558); global.additional_action[0][0] = 1; } else log(T14); }
    if (VAR(thing_pressed) == L_painkiller) {
        VAR(thing_pressed) = L_empty;
        if (GVAR(additional_action)[0][0] == 0) {
            CALL(log, T(13));
            CALL(newcard_item, kPainkiller);
            GVAR(additional_action)[0][0] = 1;
        } else {
            CALL(log, T(14));
        }
    }
    //> if (thing_pressed == "skull") { thing_pressed = ""; log(T15); }
    if (VAR(thing_pressed) == L_skull) {
        VAR(thing_pressed) = L_empty;
        CALL(log, T(15));
    }
}

void Corridor(ZVObjectBase* self, ZVObjectBase* other) {
    Picture(self, ZVReal(VAR(second_image)));
    Wavy(self, other);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 37, 11, FUNC(string_hash_to_newline, T(16)), 0);
    HeaderAndBody(self, other, T(17), 140, 142);
    static constexpr Icon kIcons[] = {{402, &L_reception, 18}, {424, &L_elevator, 19}, {446, &L_morgue, 20}};
    Icons(self, other, kIcons, false);
    //> if (thing_pressed == "reception") { <page turn>; location = 0; }
    if (VAR(thing_pressed) == L_reception) {
        Turn(self, other);
        VAR(location) = kReception;
    }
    //> if (thing_pressed == "elevator") { <page turn>; location = 3; text = T21; }
    if (VAR(thing_pressed) == L_elevator) {
        Turn(self, other);
        VAR(location) = kUpperFloor;
        VAR(text) = T(21);
    }
    //> if (thing_pressed == "morgue") { <page turn>; text = T22; }
    if (VAR(thing_pressed) == L_morgue) {
        Turn(self, other);
        VAR(text) = T(22);
    }
}

void UpperFloor(ZVObjectBase* self, ZVObjectBase* other) {
    //> global.mystery_trigger[3] = false;
    GVAR(mystery_trigger)[3] = false;
    Picture(self, kUpperFrame);
    Wavy(self, other);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 37, 11, T(23), 0);
    HeaderAndBody(self, other, T(24), 140, 142);
    static constexpr Icon kIcons[] = {{411, &L_elevator, 19}, {433, &L_patient, 25}};
    Icons(self, other, kIcons, true);
    //> if (thing_pressed == "elevator") { <page turn>; location = 2; text = T7; }
    if (VAR(thing_pressed) == L_elevator) {
        Turn(self, other);
        VAR(location) = kCorridor;
        VAR(text) = T(7);
    }
    //> if (thing_pressed == "patient") { <page turn>; text = T26; }
    if (VAR(thing_pressed) == L_patient) {
        Turn(self, other);
        VAR(text) = T(26);
    }
}
}  // namespace

//> (card_action_treatment: Create)
void vql_Object_card_action_treatment_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> location = 0; event_location = ""; nurse_show = false; hh = 0; new_card(); death = 0; mov = 0; friend_beg = false;
    VAR(location) = kReception;
    VAR(event_location) = L_empty;
    VAR(nurse_show) = false;
    VAR(hh) = 0;
    CALL(new_card);
    VAR(death) = 0;
    VAR(mov) = 0;
    VAR(friend_beg) = false;
    //> instance_create(0, 0, o_curtain_big); small_trigger = 0; dark = false; shonn = "???"; thing_pressed = ""; click_init();
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    VAR(small_trigger) = 0;
    VAR(dark) = false;
    VAR(shonn) = L_question3;
    VAR(thing_pressed) = L_empty;
    CALL(click_init);
    //> chance_img = choose(0, 0, 1);
    VAR(chance_img) = ZVChoose(0, 0, 1);
    //> text = T0; if (global.mystery_trigger[1] == "mystery08") text = M27; if (global.mystery_trigger[3] == true) text = M29;
    VAR(text) = HospitalMystery(self, other) ? M(27) : T(0);
    if (Trigger(self, other, 3) == ZVRValue(true)) VAR(text) = M(29);
    //> start_image = choose(0, 0, 0, 8); second_image = choose(11, 2); global.mystery_trigger[3] = false;
    VAR(start_image) = ZVChoose(0, 0, 0, 8);
    VAR(second_image) = ZVChoose(11, 2);
    GVAR(mystery_trigger)[3] = false;
}

//> (card_action_treatment: Alarm 0)
//> xx = 0; yy = 0;
void vql_Object_card_action_treatment_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(xx) = 0;
    VAR(yy) = 0;
}

//> (card_action_treatment: Step)
void vql_Object_card_action_treatment_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    treatment::CardStep(self, other, 0.05);
}

//> (card_action_treatment: Draw)
//> if (location == 0) <reception>; if (location == 1) <doctor>; if (location == 2) <corridor>; if (location == 3) <upper floor>;
void vql_Object_card_action_treatment_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(location) == kReception) Reception(self, other);
    if (VAR(location) == kDoctor) Doctor(self, other);
    if (VAR(location) == kCorridor) Corridor(self, other);
    if (VAR(location) == kUpperFloor) UpperFloor(self, other);
}

//> (card_action_treatment: Destroy)
//> audio_play_sound_ext(24, 1, 0); audio_sound_gain(global.music_mystery, global.volume_ini, 0);
void vql_Object_card_action_treatment_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(audio_play_sound_ext, kClosingSound, 1, 0);
    FUNC(audio_sound_gain, GVAR(music_mystery), GVAR(volume_ini), 0);
}

namespace treatment {
//> if (alfa < 1 && death == 0) alfa += 0.02; if (death == 1) alfa -= 0.05;
//> if (alfa < 0.1 && death == 1) instance_destroy(); sinus += <step>; click_load();
void CardStep(ZVObjectBase* self, ZVObjectBase* other, double sinusStep) {
    if (VAR(alfa) < 1 && VAR(death) == 0) VAR(alfa) += 0.02;
    if (VAR(death) == 1) VAR(alfa) -= 0.05;
    if (VAR(alfa) < 0.1 && VAR(death) == 1) ZVVQL_instance_destroy(self, other, 0, nullptr);
    VAR(sinus) += sinusStep;
    CALL(click_load);
}
}  // namespace treatment
