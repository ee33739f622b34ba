// The travel and investigate panel of a map card: the hover line, the investigate label, moves
// between the town's locations, investigating where the investigator stands, and the step's target
// marker; with the moves' clock and the mystery's progress.
#include <array>
#include <cmath>
#include <cstdlib>

#include "game/townmap/townmap.h"

namespace {
ZVLiteral L_に向かう("に向かう");
ZVLiteral L_の危険度("の危険度");
ZVLiteral L_sp_을_slash_를_조사한다(" 을/를 조사한다");
ZVLiteral L_cusMys_active_colon_sp("cusMys_active: ");
ZVLiteral L_investigate_sidequest_sp_plussign_1("investigate sidequest +1");
ZVLiteral L_ids[] = {ZVLiteral("0"), ZVLiteral("1"), ZVLiteral("2"), ZVLiteral("3"),
                     ZVLiteral("4"), ZVLiteral("5"), ZVLiteral("6"), ZVLiteral("7"),
                     ZVLiteral(""),  ZVLiteral("9"), ZVLiteral("10")};

constexpr int32_t kTargetMarker = 145;
constexpr int32_t kTravelAnimation = 77;
constexpr int32_t kTravelSound = 27;
constexpr int32_t kCustomTrigger = 138;
constexpr int kGazeDoom = 2;
constexpr int kCustomSteps = 9;

ZVRValue MapText(int cell) {
    return ZVAt(game_objects::_transl, g_VAR_trnsl_add_map)[cell];
}
ZVRValue SpecialName() {
    return ZVAt(game_objects::overload, g_VAR_special_location)[0];
}

// The hover line's text from the region under the pointer.
void HoverText(ZVObjectBase* self, ZVObjectBase* other) {
    for (int location : townmap::kMapLocations) {
        const townmap::Cell& cell = townmap::kCells[location];
        //> if (check_mousehover(309, 170, 328, 189)) { if (my_location == 0) shown_text = _transl.trnsl_add_map[0]; else shown_text = _transl.trnsl_add_map[1]; }
        if (!ZVBool(CALL(check_mousehover, cell.left, cell.top, cell.right, cell.bottom))) continue;
        VAR(shown_text) =
            VAR(my_location) == location ? MapText(0) : MapText(location == 9 ? 9 : location + 1);
        return;
    }
    //> else if (target_location == 10 && check_mousehover(352, 192, 369, 209)) {
    const townmap::Cell& special = townmap::kCells[10];
    if (VAR(target_location) == 10 &&
        ZVBool(CALL(check_mousehover, special.left, special.top, special.right, special.bottom))) {
        //>     if (my_location == 10) shown_text = _transl.trnsl_add_map[0];
        if (VAR(my_location) == 10) {
            VAR(shown_text) = MapText(0);
            //>     else if (global.language == 1) shown_text = string(overload.special_location[0]) + "に向かう";
        } else if (GVAR(language) == 1) {
            VAR(shown_text) = FUNC(string, SpecialName()) + L_に向かう;
            //>     else shown_text = _transl.trnsl_add_map[10] + " " + string(overload.special_location[0]);
        } else {
            VAR(shown_text) = MapText(10) + L_sp + FUNC(string, SpecialName());
        }
        return;
    }
    //> else if (check_mousehover(296, 170, 306, 239)) {
    if (ZVBool(CALL(check_mousehover, 296, 170, 306, 239))) {
        //>     if (my_location >= 0 && my_location <= 9) threat_text_up = _transl.trnsl_add_map[11 + my_location];
        if (VAR(my_location) >= 0 && VAR(my_location) <= 9) {
            VAR(threat_text_up) = MapText(11 + ZVInt(VAR(my_location)));
            //>     else if (my_location == 10) threat_text_up = string(overload.special_location[0]) + (global.language == 1 ? "の危険度" : _transl.trnsl_add_map[21]);
        } else if (VAR(my_location) == 10) {
            VAR(threat_text_up) =
                FUNC(string, SpecialName()) + (GVAR(language) == 1 ? ZVRValue(L_の危険度) : MapText(21));
        }
        //>     shown_text = threat_text_up;
        VAR(shown_text) = VAR(threat_text_up);
        return;
    }
    //> else shown_text = "";
    VAR(shown_text) = L_empty;
}

// The investigate button's label.
ZVRValue InvestigateLabel(ZVObjectBase* self, ZVObjectBase* other) {
    //> if (my_location == 0) label = _transl.trnsl_add_map[22];
    if (VAR(my_location) == 0) return MapText(22);
    //> else if (global.language == 4) label = string(locname) + " 을/를 조사한다";
    if (GVAR(language) == 4) return FUNC(string, VAR(locname)) + L_sp_을_slash_를_조사한다;
    //> else if (global.language >= 1 && global.language <= 3) label = string_hash_to_newline(_transl.trnsl_add_map[23] + string(locname));
    if (GVAR(language) >= 1 && GVAR(language) <= 3)
        return FUNC(string_hash_to_newline, MapText(23) + FUNC(string, VAR(locname)));
    //> else label = string_hash_to_newline(_transl.trnsl_add_map[23] + " " + string(locname));
    return FUNC(string_hash_to_newline, MapText(23) + L_sp + FUNC(string, VAR(locname)));
}

// Investigating where the investigator stands: the map card ends, the gaze takes its doom, the
// side quest and the mystery count, and the overlay deals the location's card.
void Investigate(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(thing);
    if (GVAR(endless_mode) == 0) {
        ZVVQL_show_debug_message(L_cusMys_active_colon_sp + FUNC(string, GVAR(cusMys_active)));
        if (ZVAt(game_objects::overload, g_VAR_additional_quest_type) == L_investigate &&
            GVAR(cusMys_active) == ZVRValue(false)) {
            if (VAR(my_location) == VAR(additonal_quest_location) &&
                VAR(additonal_quest_progress) < VAR(additional_quest_goal)) {
                ZVAt(game_objects::overload, g_VAR_additional_quest_progress) += 1;
                ZVVQL_show_debug_message(L_investigate_sidequest_sp_plussign_1);
            }
            if (ZVAt(game_objects::overload, g_VAR_additional_quest_progress) == VAR(additional_quest_goal))
                GVAR(sidequest) = 1;
        }
    }
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    //> if (global.ygothaeg_gaze > 0 && global.map_travel[quest_progress] == 0 && <the gaze rests on global.location>) {
    if (GVAR(ygothaeg_gaze) > 0 && GVAR(map_travel)[VAR(quest_progress)] == 0 &&
        townmap::Gazed(ZVInt(GVAR(ygothaeg_gaze)), ZVInt(GVAR(location)))) {
        //>     doom_add(2);
        CALL(doom_add, kGazeDoom);
        CALL(log, ZVAt(game_objects::_transl, g_VAR_oldgod_mytext)[9]);
    }
    bool opened = false;
    //> if (global.cusMys_active == true) for (var i = 0; i < 9; i++) {
    if (GVAR(cusMys_active) == ZVRValue(true)) {
        for (int i = 0; i < kCustomSteps; ++i) {
            //>     var file = global.custom_mystery[global.cusMys_id][13 + 3 * i];
            //>     if (quest_progress == i && file != "" && global.location == target_location) {
            if (!(VAR(quest_progress) == i)) continue;
            ZVRValue file = GVAR(custom_mystery)[GVAR(cusMys_id)][13 + 3 * i];
            if (file == L_empty || GVAR(location) != VAR(target_location)) continue;
            VAR(ii) = CALL(instance_create, 0, 0, game_objects::o_investigating_ext);
            ZVAt(VAR(ii), g_VAR_location) = GVAR(location);
            //>         global.investigation[0] = evt_xxx_custom_trigger;
            GVAR(investigation)[0] = kCustomTrigger;
            GVAR(triggered_event) = file;
            opened = true;
        }
    }
    if (!opened) {
        VAR(ii) = CALL(instance_create, 0, 0, game_objects::o_investigating);
        ZVAt(VAR(ii), g_VAR_location) = GVAR(location);
    }
    if (GVAR(endless_mode) == 0) CALL(mapdraw_mysteryprogress);
    if (GVAR(endless_mode) == 1 && GVAR(location) == VAR(loc_01)) GVAR(endless_progress) += 1;
}
}  // namespace

namespace townmap {
bool Gazed(int gaze, int location) {
    //> the gaze table: 1: 1, 5, 6; 2: 2, 7, 9; 3: 3, 5, 7; 4: 1, 3, 6; 5: 2, 4, 9; 6: 2, 5; 7: 3, 6
    static const std::array<std::array<int, 3>, 8> kGaze = {
        {{-1, -1, -1}, {1, 5, 6}, {2, 7, 9}, {3, 5, 7}, {1, 3, 6}, {2, 4, 9}, {2, 5, -1}, {3, 6, -1}}};
    if (gaze < 1 || gaze > 7) return false;
    for (int gazed : kGaze[static_cast<size_t>(gaze)])
        if (gazed == location) return true;
    return false;
}
}  // namespace townmap

ZVRValue& vql_Script_mapdraw_travel(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    CALL(text_init, 2, c_black, fa_center, fa_middle);
    //>     <the hover text>
    HoverText(self, other);
    CALL(draw_text_hext, 407, 266 + VAR(hh) + 5, FUNC(string_hash_to_newline, VAR(shown_text)), VAR(sep),
         156);
    //>     draw_text_hext(223, 260 + hh + 3, <the investigate label>, sep, 156);
    CALL(draw_text_hext, 223, 260 + VAR(hh) + 3, InvestigateLabel(self, other), VAR(sep), 156);
    //>     mapdraw_movetravel("<location>", <location>);  // each location of kMapLocations: 0 to 9
    for (int location : townmap::kMapLocations) CALL(mapdraw_movetravel, L_ids[location], location);
    //>     if (target_location == 10 || global.mystery_trigger[6] == 1) mapdraw_movetravel("10", 10);
    if (VAR(target_location) == 10 || GVAR(mystery_trigger)[6] == 1) CALL(mapdraw_movetravel, L_ids[10], 10);
    //>     if (!checkfor_smallcards()) clickable(141, 241, 306, 277, "investigate");
    if (!ZVBool(CALL(checkfor_smallcards))) CALL(clickable, 141, 241, 306, 277, L_investigate);
    //>     if (thing_pressed == "investigate" && global.warstwa == 1 && my_location > 0 && !instance_exists(o_curtain_big)) <investigate>
    if (VAR(thing_pressed) == L_investigate && GVAR(warstwa) == 1 && VAR(my_location) > 0 &&
        !ZVVQL_instance_exists(self, other, game_objects::o_curtain_big))
        Investigate(self, other);
    //>     draw_sprite(spr_target, 0, <the target's marker point>);
    for (int location : townmap::kMapLocations) {
        if (location == 0 || VAR(target_location) != location) continue;
        const townmap::Cell& cell = townmap::kCells[location];
        ZVVQL_draw_sprite(self, kTargetMarker, 0, static_cast<float>(cell.markerX),
                          static_cast<float>(cell.markerY));
    }
    //>     if (target_location == 10 || global.mystery_trigger[6] == 1) draw_sprite(spr_target, 0, 346, 185);
    if (VAR(target_location) == 10 || GVAR(mystery_trigger)[6] == 1)
        ZVVQL_draw_sprite(self, kTargetMarker, 0, 346, 185);
    //> }
    return result;
}

//> function mapdraw_movetravel(id, location) {
ZVRValue& vql_Script_mapdraw_movetravel(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    //>     if (thing_pressed == id && global.warstwa == 1) {
    if (!(VAR(thing_pressed) == arg[0] && GVAR(warstwa) == 1)) return result;
    CALL(thing);
    VAR(tt) = CALL(instance_create, 144, 173, game_objects::o_curtain_small);
    //>         tt.sprite_index = spr_travel;
    ZVAt(VAR(tt), g_VAR_sprite_index) = kTravelAnimation;
    //>         hour += abs(location - my_location);
    VAR(hour) += std::abs(ZVReal(arg[1] - VAR(my_location)));
    VAR(my_location) = arg[1];
    //>         global.location = my_location;
    GVAR(location) = VAR(my_location);
    //>         audio_play_sound_ext(snd_travel, 1, 0);
    CALL(audio_play_sound_ext, kTravelSound, 1, 0);
    //>     }
    //> }
    return result;
}

ZVRValue& vql_Script_mapdraw_mysteryprogress(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    //>     if (my_location == 10) overload.event_teraz += 1;
    //>     else if (quest_progress == 0 && my_location == loc_01) overload.event_teraz += 1;
    //>     else if (quest_progress == <k - 1> && my_location == loc_<k>) overload.event_teraz += 1;  // k = 02 to 11
    const std::array<SZVVar*, 11> steps = {&g_VAR_loc_01, &g_VAR_loc_02, &g_VAR_loc_03, &g_VAR_loc_04,
                                           &g_VAR_loc_05, &g_VAR_loc_06, &g_VAR_loc_07, &g_VAR_loc_08,
                                           &g_VAR_loc_09, &g_VAR_loc_10, &g_VAR_loc_11};
    bool advances = VAR(my_location) == 10;
    for (size_t k = 0; k < steps.size() && !advances; ++k)
        advances = VAR(quest_progress) == static_cast<int>(k) && VAR(my_location) == ZVVar(self, *steps[k]);
    if (advances) ZVAt(game_objects::overload, g_VAR_event_teraz) += 1;
    //> }
    return result;
}
