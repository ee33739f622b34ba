// The hospital `card_action_treatment`: the reception, the doctor (2 doom each entry; while the
// doctor page is open the injury cards offer their paid treatments; one free painkiller a run), the
// corridor with the morgue, and the upper floor. While the hospital mystery runs: the ward
// reception with its nurse, the hospital pass up to the upper floor, the corridor that turns into
// a draw from the hospital deck, the dark hospital of step 6 and the patient room, whose
// "continue" takes the mystery one step on.
#include "game/actioncards/actioncards.h"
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
ZVLiteral L_ward_reception("ward_reception");
ZVLiteral L_skip("skip");

// The pages.
constexpr int kReception = 0, kDoctor = 1, kCorridor = 2, kUpperFloor = 3, kPatientRoom = 5;
constexpr int32_t kHospital = 43, kIcons = 44, kPatientPictures = 197;
constexpr int kWavyFrame = 5, kWavyCover = 9, kDoctorFrame = 1, kUpperFrame = 3;
// The hospital mystery's reception frames: the dark hall, the nurse, the chance overlay, the plague.
constexpr int kDarkFrame = 6, kNurseFrame = 7, kChanceFrame = 8, kPlagueFrame = 10;
constexpr int kWardIcon = 0, kPassIcon = 1;
// The mystery's location codes and the step whose hospital is dark.
constexpr int kDowntown = 1, kHospitalPlace = 3, kDarkStep = 6;
constexpr double kDarkVolume = 0.2;
constexpr int32_t kEnemy = 853;  // nenm_075_youquestionmark
constexpr int32_t kGlitchSound = 83, kSceneSound = 40;
constexpr int kGlitches = 20;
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
bool OverIcon(ZVObjectBase* self, ZVObjectBase* other, int left) {
    return ZVBool(CALL(check_mousehover, left, 196, left + 17, 213));
}
// The help under the row, `shown`, with its line breaks when `breaks`.
void DrawHelp(ZVObjectBase* self, ZVObjectBase* other, bool breaks) {
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 432, 224, breaks ? FUNC(string_hash_to_newline, VAR(shown)) : ZVRValue(VAR(shown)),
         VAR(sep), 141);
}
// The buttons of a row and the help of the first one under the pointer; `more` gives the help of
// pictures further along the row when none of the buttons is under it.
template <size_t N>
void Icons(ZVObjectBase* self, ZVObjectBase* other, const Icon (&icons)[N], bool breaks,
           ZVRValue (*more)(ZVObjectBase*, ZVObjectBase*) = nullptr) {
    for (const Icon& icon : icons) CALL(clickable, icon.left, 196, icon.left + 17, 213, *icon.id);
    VAR(shown) = L_empty;
    bool found = false;
    for (const Icon& icon : icons) {
        if (!OverIcon(self, other, icon.left)) continue;
        VAR(shown) = T(icon.help);
        found = true;
        break;
    }
    if (!found && more != nullptr) VAR(shown) = more(self, other);
    DrawHelp(self, other, breaks);
}
// A page turn: a fresh card state and the event curtain; the press cleared.
void Turn(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(new_card);
    CALL(instance_create, 0, 0, game_objects::o_curtain_event);
    FUNC(io_clear);
    VAR(thing_pressed) = L_empty;
}

// A closing towards `place`: the card goes and the investigation of that location follows.
//> instance_destroy(); global.location = <place>; overload.event_teraz += 1; instance_create(0, 0, o_investigating);
void CloseTowards(ZVObjectBase* self, ZVObjectBase* other, int place) {
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    GVAR(location) = place;
    ZVAt(game_objects::overload, g_VAR_event_teraz) += 1;
    CALL(instance_create, 0, 0, game_objects::o_investigating);
}

//> with (o_item_small) if (spell_name == _transl.trnsl_curiouspackage[0]) instance_destroy();
void RemovePackages(ZVObjectBase* self, ZVObjectBase* other) {
    const ZVRValue package = treatment::Text(g_VAR_trnsl_curiouspackage, 0);
    ZVRValue rows(game_objects::o_item_small);
    WITH(rows) {
        if (VAR(spell_name) == package) ZVVQL_instance_destroy(self, other, 0, nullptr);
    }
}

// The help of the ward reception's two icons, after the reception's buttons.
//> else if (check_mousehover(486, 196, 503, 213)) shown = M32;
//> else if (check_mousehover(446, 196, 463, 213) && global.item_hospitalpass == 1) shown = M30;
ZVRValue WardHelp(ZVObjectBase* self, ZVObjectBase* other) {
    if (OverIcon(self, other, 486)) return M(32);
    if (OverIcon(self, other, 446) && GVAR(item_hospitalpass) == 1) return M(30);
    return L_empty;
}

//> draw_sprite(43, start_image, 0, 0);
//> if (chance_img == 1) draw_sprite(43, 8, 0, 0);
//> draw_sprite(44, 0, 484, 194);
//> if (global.item_hospitalpass > 0) { draw_sprite(44, 1, 444, 194); clickable(446, 196, 463, 213, "skip"); }
//> clickable(486, 196, 503, 213, "ward_reception");
//> if (global.townstatus_plague == 1 && !nurse_show) draw_sprite(43, 10, 0, 0);
//> if (nurse_show) draw_sprite(43, 7, 0, 0);
void WardReception(ZVObjectBase* self, ZVObjectBase* other) {
    ZVVQL_draw_sprite(self, kHospital, static_cast<float>(ZVReal(VAR(start_image))), 0, 0);
    if (VAR(chance_img) == 1) ZVVQL_draw_sprite(self, kHospital, kChanceFrame, 0, 0);
    ZVVQL_draw_sprite(self, kIcons, kWardIcon, 484, 194);
    if (GVAR(item_hospitalpass) > 0) {
        ZVVQL_draw_sprite(self, kIcons, kPassIcon, 444, 194);
        CALL(clickable, 446, 196, 463, 213, L_skip);
    }
    CALL(clickable, 486, 196, 503, 213, L_ward_reception);
    if (GVAR(townstatus_plague) == 1 && VAR(nurse_show) == ZVRValue(false))
        ZVVQL_draw_sprite(self, kHospital, kPlagueFrame, 0, 0);
    if (VAR(nurse_show) == ZVRValue(true)) ZVVQL_draw_sprite(self, kHospital, kNurseFrame, 0, 0);
}

//> draw_sprite(43, 6, 0, 0);
//> clickable(486, 196, 503, 213, "ward_reception");
//> if (global.townstatus_plague == 1) shonn = check_mousehover(486, 196, 503, 213) ? "???" : "";
//> text_init(2, c_black, fa_center, fa_top); draw_text_hext(432, 224, string_hash_to_newline(shonn), sep, 141);
//> if (thing_pressed == "ward_reception") { new_card(); instance_create(0, 0, o_curtain_event); thing(); location = 5; }
void DarkReception(ZVObjectBase* self, ZVObjectBase* other) {
    ZVVQL_draw_sprite(self, kHospital, kDarkFrame, 0, 0);
    CALL(clickable, 486, 196, 503, 213, L_ward_reception);
    if (GVAR(townstatus_plague) == 1) VAR(shonn) = OverIcon(self, other, 486) ? L_question3 : L_empty;
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 432, 224, FUNC(string_hash_to_newline, VAR(shonn)), VAR(sep), 141);
    if (VAR(thing_pressed) == L_ward_reception) {
        CALL(new_card);
        CALL(instance_create, 0, 0, game_objects::o_curtain_event);
        CALL(thing);
        VAR(location) = kPatientRoom;
    }
}

void Reception(ZVObjectBase* self, ZVObjectBase* other) {
    //> if (global.mystery_trigger[1] == "mystery08") { if (dark) <the dark reception> else <the ward reception> }
    //> else draw_sprite(43, start_image, 0, 0);
    const bool mystery = HospitalMystery(self, other);
    if (mystery && VAR(dark) == ZVRValue(true))
        DarkReception(self, other);
    else if (mystery)
        WardReception(self, other);
    else
        ZVVQL_draw_sprite(self, kHospital, static_cast<float>(ZVReal(VAR(start_image))), 0, 0);
    //> if (thing_pressed == "ward_reception") { nurse_show = true; io_clear(); thing_pressed = ""; new_card();
    //>     instance_create(0, 0, o_curtain_event); text = M31; }
    if (VAR(thing_pressed) == L_ward_reception) {
        VAR(nurse_show) = true;
        FUNC(io_clear);
        VAR(thing_pressed) = L_empty;
        CALL(new_card);
        CALL(instance_create, 0, 0, game_objects::o_curtain_event);
        VAR(text) = M(31);
    }
    //> <the animated picture>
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
        static constexpr Icon kButtons[] = {{402, &L_doctor, 4}, {424, &L_corridor, 5}};
        Icons(self, other, kButtons, true, mystery ? WardHelp : nullptr);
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
    //> if (thing_pressed == "corridor") { io_clear(); thing_pressed = "";
    //>     if (global.mystery_trigger[1] == "mystery08") { global.mystery_trigger[3] = true; draw_card(3); instance_destroy(); }
    //>     else { location = 2; text = T7; }
    //>     new_card(); thing(); instance_create(0, 0, o_curtain_event); }
    if (VAR(thing_pressed) == L_corridor) {
        FUNC(io_clear);
        VAR(thing_pressed) = L_empty;
        if (mystery) {
            GVAR(mystery_trigger)[3] = true;
            CALL(draw_card, kHospitalPlace);
            ZVVQL_instance_destroy(self, other, 0, nullptr);
        } else {
            VAR(location) = kCorridor;
            VAR(text) = T(7);
        }
        CALL(new_card);
        CALL(thing);
        CALL(instance_create, 0, 0, game_objects::o_curtain_event);
    }
    //> if (thing_pressed == "skip") { thing(); location = 3; text = M33; new_card(); thing(); instance_create(0, 0, o_curtain_event); }
    if (VAR(thing_pressed) == L_skip) {
        CALL(thing);
        VAR(location) = kUpperFloor;
        VAR(text) = M(33);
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
    //> if (thing_pressed == "patient") { <page turn>; if (global.mystery_trigger[1] == "mystery08") location = 5; else text = T26; }
    if (VAR(thing_pressed) == L_patient) {
        Turn(self, other);
        if (HospitalMystery(self, other))
            VAR(location) = kPatientRoom;
        else
            VAR(text) = T(26);
    }
}

// The patient room's picture by the mystery's step `s` and the packages held.
//> if (s < 2) f = 0; else if (s == 2) f = 1; else if (s == 3 && p > 0 && small_trigger <= 1) f = 2;
//> else if (s == 3 && p == 0) f = 3; else if (s == 4 && !friend_beg) f = mystery_trigger[2] == 1 ? 5 : 3;
//> else if (s == 4) f = 6; else if (s == 5) f = 3; else if (s == 6) f = 4; else f = 2;
int PatientPicture(ZVObjectBase* self, const ZVRValue& s, bool handedOver) {
    const bool seen = VAR(friend_beg) == ZVRValue(true);
    if (s < 2) return 0;
    if (s == 2) return 1;
    if (s == 3 && handedOver) return 2;
    if (s == 3 && GVAR(item_curiouspackage) == 0) return 3;
    if (s == 4 && !seen && GVAR(mystery_trigger)[2] == 1) return 5;
    if (s == 4 && !seen && GVAR(mystery_trigger)[2] == 0) return 3;
    if (s == 4 && seen) return 6;
    if (s == 5) return 3;
    if (s == 6) return 4;
    return 2;
}

// The patient room's text at step `s` with the step table's write of that step.
void PatientText(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& s, bool handedOver) {
    ZVRValue shown;
    bool plain = false;  // drawn in the title font without line breaks
    if (s == 1) {
        shown = M(1);
        ZVAt(game_objects::overload, g_VAR_mystery_array)[2] = 1;
    } else if (s == 2) {
        shown = M(2);
        ZVAt(game_objects::overload, g_VAR_mystery_array)[3] = kHospitalPlace;
    } else if (s == 3) {
        //> if (small_trigger == 0) { global.mystery_trigger[2] = 1; small_trigger = 1; <the package cards go> }
        if (handedOver && VAR(small_trigger) == 0) {
            GVAR(mystery_trigger)[2] = 1;
            VAR(small_trigger) = 1;
            RemovePackages(self, other);
        }
        shown = handedOver ? M(3) : M(4);
        ZVAt(game_objects::overload, g_VAR_mystery_array)[4] = 9;
    } else if (s == 4 || s == 5 || s == 6) {
        if (s == 4) {
            plain = VAR(friend_beg) == ZVRValue(true);
            shown = plain ? M(34) : M(7);
        }
        if (s == 5) shown = M(8);
        if (s == 6) {
            if (GVAR(mystery_trigger)[2] == 1) shown = M(9);
            if (GVAR(mystery_trigger)[2] == 0) shown = M(10);
        }
        ZVAt(game_objects::overload, g_VAR_mystery_array)[3] = kHospitalPlace;
    } else {
        return;
    }
    CALL(text_init, plain ? 7 : 2, c_black, fa_left, fa_top);
    CALL(draw_text_hext, 7, 7, plain ? shown : FUNC(string_hash_to_newline, shown), VAR(sep), 390);
}

//> s = global.mystery_trigger[0]; draw_sprite_ext(197, <the picture>, 0, 0, 1, 1, 0, c_white, 1);
//> <the text of the step>
//> text_init(4, c_black, fa_center, fa_middle);
//> clickable_text(friend_beg ? 7 : 368, 263, friend_beg ? 142 : 505, 280, "continue", 0, global.newvalign[2], scrScript(12, global.LOC_ui));
//> if (thing_pressed == "continue") { thing(); global.mystery_trigger[0] += 1; s = global.mystery_trigger[0];
//>     if (s == 2) <closing towards 3>; if (s == 3) <closing towards 1>;
//>     if (s == 4) { instance_destroy(); global.location = 3; <the package cards go>; overload.event_teraz += 1; instance_create(0, 0, o_investigating); }
//>     if (s == 5 && !friend_beg) { create_glitch(20); friend_beg = true; global.mystery_trigger[0] -= 1;
//>         instance_create(0, 0, o_curtain_white); audio_play_sound_ext(83, 1, 0); audio_play_sound_ext(40, 1, 0); }
//>     else if (s == 5) <closing towards 1>;
//>     if (s == 6) <closing towards 3>; if (s == 7) { instance_destroy(); instance_create(0, 0, nenm_075_youquestionmark); }
//>     global.mystery_timer += 1; }
void PatientRoom(ZVObjectBase* self, ZVObjectBase* other) {
    const ZVRValue step = GVAR(mystery_trigger)[0];
    // Once this card has taken the package, the hand-over stays on screen until "continue", though
    // the package's card is gone.
    const bool handedOver =
        VAR(small_trigger) == 1 || (GVAR(item_curiouspackage) > 0 && VAR(small_trigger) == 0);
    ZVVQL_draw_sprite_ext(self, kPatientPictures, static_cast<float>(PatientPicture(self, step, handedOver)),
                          0, 0, 1, 1, 0, c_white, 1);
    PatientText(self, other, step, handedOver);
    const bool seen = VAR(friend_beg) == ZVRValue(true);
    CALL(text_init, 4, c_black, fa_center, fa_middle);
    CALL(clickable_text, seen ? 7 : 368, 263, seen ? 142 : 505, 280, L_continue, 0, GVAR(newvalign)[2],
         CALL(scrScript, 12, GVAR(LOC_ui)));
    if (VAR(thing_pressed) != L_continue) return;
    CALL(thing);
    GVAR(mystery_trigger)[0] += 1;
    const ZVRValue s = GVAR(mystery_trigger)[0];
    if (s == 2) CloseTowards(self, other, kHospitalPlace);
    if (s == 3) CloseTowards(self, other, kDowntown);
    if (s == 4) {
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        GVAR(location) = kHospitalPlace;
        RemovePackages(self, other);
        ZVAt(game_objects::overload, g_VAR_event_teraz) += 1;
        CALL(instance_create, 0, 0, game_objects::o_investigating);
    }
    if (s == 5 && !seen) {
        CALL(create_glitch, kGlitches);
        VAR(friend_beg) = true;
        GVAR(mystery_trigger)[0] -= 1;
        CALL(instance_create, 0, 0, game_objects::o_curtain_white);
        CALL(audio_play_sound_ext, kGlitchSound, 1, 0);
        CALL(audio_play_sound_ext, kSceneSound, 1, 0);
    } else if (s == 5) {
        CloseTowards(self, other, kDowntown);
    }
    if (s == 6) CloseTowards(self, other, kHospitalPlace);
    if (s == 7) {
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, kEnemy);
    }
    GVAR(mystery_timer) += 1;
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
    //> if (global.mystery_trigger[1] == "mystery08" && global.mystery_trigger[0] == 6) {
    //>     text = M28; dark = true; audio_sound_gain(global.music_mystery, 0.2 * global.volume_ini, 0); }
    if (HospitalMystery(self, other) && Trigger(self, other, 0) == kDarkStep) {
        VAR(text) = M(28);
        VAR(dark) = true;
        FUNC(audio_sound_gain, GVAR(music_mystery), kDarkVolume * GVAR(volume_ini), 0);
    }
}

//> (card_action_treatment: Alarm 0)
//> xx = 0; yy = 0;
void vql_Object_card_action_treatment_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    actioncards::StopJitter(self);
}

//> (card_action_treatment: Step)
void vql_Object_card_action_treatment_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    actioncards::FrameStep(self, other, 0.05, false);
}

//> (card_action_treatment: Draw)
//> if (location == 0) <reception>; if (location == 1) <doctor>; if (location == 2) <corridor>; if (location == 3) <upper floor>;
//> if (location == 5) <the patient room>;
void vql_Object_card_action_treatment_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(location) == kReception) Reception(self, other);
    if (VAR(location) == kDoctor) Doctor(self, other);
    if (VAR(location) == kCorridor) Corridor(self, other);
    if (VAR(location) == kUpperFloor) UpperFloor(self, other);
    if (VAR(location) == kPatientRoom) PatientRoom(self, other);
}

//> (card_action_treatment: Destroy)
//> audio_play_sound_ext(24, 1, 0); audio_sound_gain(global.music_mystery, global.volume_ini, 0);
void vql_Object_card_action_treatment_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(audio_play_sound_ext, kClosingSound, 1, 0);
    FUNC(audio_sound_gain, GVAR(music_mystery), GVAR(volume_ini), 0);
}
