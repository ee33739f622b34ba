// The map page of a mystery's map card: the step's intro page or its map-book page, the town map
// (or a mystery's grid map, or the solution page at the last step), the side panel, the gaze
// panel, the bottom bar and the progress tip.
#include <array>

#include "game/custommysteries/custommysteries.h"
#include "game/townmap/townmap.h"

namespace {
ZVLiteral L_c_continue("c_continue");
ZVLiteral L_progress_back("progress back");
ZVLiteral L_10("10");
ZVLiteral L_lt_sp_調査_sp_gt_hash("< 調査 >#");
ZVLiteral L_ids[] = {ZVLiteral("0"), ZVLiteral("1"), ZVLiteral("2"), ZVLiteral("3"), ZVLiteral("4"),
                     ZVLiteral("5"), ZVLiteral("6"), ZVLiteral("7"), ZVLiteral(""),  ZVLiteral("9")};
ZVLiteral L_cells[4][5] = {
    {ZVLiteral(""), ZVLiteral(""), ZVLiteral(""), ZVLiteral(""), ZVLiteral("")},
    {ZVLiteral(""), ZVLiteral("1,1"), ZVLiteral("1,2"), ZVLiteral("1,3"), ZVLiteral("1,4")},
    {ZVLiteral(""), ZVLiteral("2,1"), ZVLiteral("2,2"), ZVLiteral("2,3"), ZVLiteral("2,4")},
    {ZVLiteral(""), ZVLiteral("3,1"), ZVLiteral("3,2"), ZVLiteral("3,3"), ZVLiteral("3,4")},
};

constexpr int32_t kSheet = 0;
constexpr int32_t kClosedLocation = 14;
constexpr int32_t kIntroBackdrop = 109;
constexpr int32_t kPage = 121;
constexpr int32_t kBook = 123;
constexpr int32_t kBackground = 124;
constexpr int32_t kGrids = 125;
constexpr int32_t kThreatPanel = 244;
constexpr int32_t kThreatMarker = 246;
constexpr int32_t kNotes = 291;
constexpr int32_t kGazePanel = 296;
constexpr int32_t kPlaces = 324;
constexpr int kMaxThreat = 3;

// The overlays that keep the map from taking presses.
bool MapFree(ZVObjectBase* self, ZVObjectBase* other) {
    for (int32_t overlay : {game_objects::o_cardupgrade, game_objects::o_item, game_objects::o_spell,
                            game_objects::o_status_card, game_objects::o_combat_message})
        if (ZVVQL_instance_exists(self, other, overlay)) return false;
    return true;
}
// No detail card and no level-up card.
bool NoCardOpen(ZVObjectBase* self, ZVObjectBase* other) {
    return !ZVBool(CALL(checkfor_smallcards)) &&
           !ZVVQL_instance_exists(self, other, game_objects::o_cardupgrade);
}

void Sprite(ZVObjectBase* self, int32_t sprite, const ZVRValue& frame, double x, double y) {
    ZVVQL_draw_sprite(self, sprite, static_cast<float>(ZVReal(frame)), static_cast<float>(x),
                      static_cast<float>(y));
}

void Animations(ZVObjectBase* self, bool notesFirst) {
    //> if (move < 14) draw_sprite(sprite_index, move, 0, 0);
    //> if (mapnotes < 8) draw_sprite(spr_mapnotes, mapnotes, 0, 140);
    if (notesFirst && VAR(mapnotes) < 8) Sprite(self, kNotes, VAR(mapnotes), 0, 140);
    if (VAR(move) < 14) Sprite(self, ZVInt(VAR(sprite_index)), VAR(move), 0, 0);
    if (VAR(mapnotes) < 8) Sprite(self, kNotes, VAR(mapnotes), 0, 140);
}

void ThreatGauge(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(script_button, 296, 170, 306, 239);
    //> draw_sprite(spr_threatmarker, 0, 296, 221 - 17 * global.map_threat[my_location]);
    Sprite(self, kThreatMarker, 0, 296, 221 - 17 * ZVReal(GVAR(map_threat)[VAR(my_location)]));
}

void TownMap(ZVObjectBase* self, ZVObjectBase* other, bool free) {
    const int32_t special = game_objects::overload;
    //> if (target_location == 10 && my_location == 10) draw_sprite(spr_places, overload.special_location[2], 144, 173);
    //> else draw_sprite(spr_places, my_location, 144, 173);
    if (VAR(target_location) == 10 && VAR(my_location) == 10)
        Sprite(self, kPlaces, ZVAt(special, g_VAR_special_location)[2], 144, 173);
    else
        Sprite(self, kPlaces, VAR(my_location), 144, 173);
    //> if (global.map_threat[my_location] > 3) global.map_threat[my_location] = 3;
    if (GVAR(map_threat)[VAR(my_location)] > kMaxThreat) GVAR(map_threat)[VAR(my_location)] = kMaxThreat;
    //> draw_sprite(spr_places, 13 + global.map_threat[my_location], 144, 173);
    Sprite(self, kPlaces, 13 + GVAR(map_threat)[VAR(my_location)], 144, 173);
    //> if (<the gaze rests on my_location>) draw_sprite(spr_places, 26, 144, 173);
    if (townmap::Gazed(ZVInt(GVAR(ygothaeg_gaze)), ZVInt(VAR(my_location))))
        Sprite(self, kPlaces, 26, 144, 173);
    if (VAR(target_location) == 10 || GVAR(mystery_trigger)[6] == 1) {
        //>     draw_sprite(spr_sheet, overload.special_location[1], 352, 192);
        Sprite(self, kSheet, ZVAt(special, g_VAR_special_location)[1], 352, 192);
        //>     if (!checkfor_smallcards() && !instance_exists(o_cardupgrade)) clickable(352, 192, 369, 209, "10");
        if (NoCardOpen(self, other)) CALL(clickable, 352, 192, 369, 209, L_10);
    }
    //> if (<the map is free>) {
    if (free) {
        const bool custom = !(GVAR(cusMys_active) == ZVRValue(false));
        for (size_t i = 0; i < townmap::kMapLocations.size(); ++i) {
            const int location = townmap::kMapLocations[i];
            const townmap::Cell& cell = townmap::kCells[static_cast<size_t>(location)];
            //>     clickable(<left>, <top>, <right>, <bottom>, <location id>);  // each location of kMapLocations, its cell of kCells;
            //>         // in a custom mystery a closed location shows its marker instead
            const bool closed = custom && location != 0 &&
                                GVAR(custom_mystery)[GVAR(cusMys_id)][70 + static_cast<int>(i)] != 0;
            if (closed)
                Sprite(self, kClosedLocation, 0, cell.markerX, cell.markerY);
            else
                CALL(clickable, cell.left, cell.top, cell.right, cell.bottom, L_ids[location]);
        }
        //>     <the gaze marks>
        for (int location : townmap::kMapLocations) {
            const townmap::Cell& cell = townmap::kCells[static_cast<size_t>(location)];
            if (townmap::Gazed(ZVInt(GVAR(ygothaeg_gaze)), location))
                Sprite(self, kSheet, 161, cell.markerX, cell.markerY);
        }
        //>     <the police car>
        const int police = ZVInt(GVAR(policeCar));
        if ((police >= 1 && police <= 7) || police == 9) {
            const townmap::Cell& cell = townmap::kCells[static_cast<size_t>(police)];
            Sprite(self, kSheet, 176, cell.markerX, cell.markerY);
        }
    }
    CALL(mapdraw_travel);
    CALL(mapdraw_additionalaction);
    //> <the threat gauge>
    ThreatGauge(self, other);
    //> <the arrival and the notes>
    Animations(self, false);
}

// A mystery's grid map: its cells, each a way to the mystery's solution or a step of it.
void GridMap(ZVObjectBase* self, ZVObjectBase* other, int mode) {
    struct Mode {
        int columns, crossed;
        bool guarded;
        PFUNC_ZVC_SCRIPT travel;
        int hintRow, labelRow, hintDy, korean;
    };
    const std::array<Mode, 4> modes = {{{},
                                        {4, 30, true, vql_Script_script_q02_travel, 113, 114, 1, 5},
                                        {3, 143, false, vql_Script_script_q05_travel, 115, 116, 1, 5},
                                        {3, 30, true, vql_Script_script_q19_travel, 117, 114, 0, 6}}};
    const Mode& m = modes[static_cast<size_t>(mode)];
    const double t1 = ZVReal(VAR(t1)), t2 = ZVReal(VAR(t2));
    //> var offered = !guarded || (!checkfor_smallcards() && !instance_exists(o_cardupgrade));
    const bool offered = !m.guarded || NoCardOpen(self, other);
    //> draw_sprite(spr_grids, mode, t1, t2);
    Sprite(self, kGrids, mode, t1, t2);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= m.columns; ++c) {
            const double left = t1 + 2 + 21 * (c - 1), top = t2 + 23 + 21 * (r - 1);
            //> if (global.mystery_map[r][c] == true) clickable(<the cell>, "r,c"); else draw_sprite(spr_sheet, crossed, left, top);
            if (GVAR(mystery_map)[r][c] == ZVRValue(true)) {
                if (offered) CALL(clickable, left, top, left + 17, top + 17, L_cells[r][c]);
            } else {
                Sprite(self, kSheet, m.crossed, left, top);
            }
        }
    //> script_q02_travel("<r>,<c>", <r>, <c>);  // each cell: r = 1 to 3, c = 1 to the map's columns
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= m.columns; ++c) ZVCall(self, other, m.travel, L_cells[r][c], r, c);
    //> <the threat gauge>
    ThreatGauge(self, other);
    //> text_init(2, c_black, 1, 1);
    CALL(text_init, 2, c_black, fa_center, fa_middle);
    const int f = GVAR(language) == 4 ? m.korean : 0;
    //> draw_text_hext(407, 269 + global.newvalign[1] + dy + f, scrScript(hint, global.LOC_hal), sep, 190);
    CALL(draw_text_hext, 407, 269 + GVAR(newvalign)[1] + m.hintDy + f,
         CALL(scrScript, m.hintRow, GVAR(LOC_hal)), VAR(sep), 190);
    //> draw_text_hext(223, 263 + f, scrScript(label, global.LOC_hal), sep, 157);
    CALL(draw_text_hext, 223, 263 + f, CALL(scrScript, m.labelRow, GVAR(LOC_hal)), VAR(sep), 157);
    //> <the arrival and the notes; mode 2 draws the notes first too>
    Animations(self, mode == 2);
}

void SolutionPage(ZVObjectBase* self, ZVObjectBase* other) {
    //> draw_sprite(spr_places, 8, 144, 173);
    Sprite(self, kPlaces, 8, 144, 173);
    CALL(text_init, 2, c_black, fa_center, fa_middle);
    //> var label = (global.language == 1) ? "< 調査 >#" + string(quest_solution_place)
    //>                                    : scrScript(169, global.LOC_chl) + "#" + string(quest_solution_place);
    ZVRValue label = GVAR(language) == 1 ? L_lt_sp_調査_sp_gt_hash + FUNC(string, VAR(quest_solution_place))
                                         : CALL(scrScript, 169, GVAR(LOC_chl)) + L_hash +
                                               FUNC(string, VAR(quest_solution_place));
    CALL(draw_text_zur, 223, 258 + GVAR(newvalign)[0], FUNC(string_hash_to_newline, label), 1, 0, 0);
    //> if (!checkfor_smallcards() && !instance_exists(o_cardupgrade)) clickable(141, 242, 306, 277, "end");
    if (NoCardOpen(self, other)) CALL(clickable, 141, 242, 306, 277, L_end);
    if (VAR(thing_pressed) == L_end) {
        CALL(thing);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, ZVAt(game_objects::overload, g_VAR_quest_solution_card));
    }
    //> <the arrival and the notes>
    Animations(self, false);
}

void SidePanel(ZVObjectBase* self, ZVObjectBase* other) {
    //> if (check_mousehover(296, 170, 306, 239) && global.mechanics_threat == true) {
    if (ZVBool(CALL(check_mousehover, 296, 170, 306, 239)) && GVAR(mechanics_threat) == ZVRValue(true)) {
        //>     draw_sprite(spr_threatpanel, 0, 393, 105);
        Sprite(self, kThreatPanel, 0, 393, 105);
        if (VAR(my_location) == 0) {
            VAR(threat_level) = L_empty;
            VAR(threat_text_down) = CALL(scrScript, 102, GVAR(LOC_ui));
            //>     else { var t = min(global.map_threat[my_location], 3); threat_level = scrScript(170 + 2 * t, global.LOC_chl);
            //>            threat_text_down = scrScript(171 + 2 * t, global.LOC_chl); }
        } else {
            int threat = ZVInt(GVAR(map_threat)[VAR(my_location)]);
            if (threat > 2) threat = 3;
            VAR(threat_level) = CALL(scrScript, 170 + 2 * threat, GVAR(LOC_chl));
            VAR(threat_text_down) = CALL(scrScript, 171 + 2 * threat, GVAR(LOC_chl));
        }
        CALL(text_init, 4, c_black, fa_center, fa_top);
        CALL(draw_text_hext, 452, 107, FUNC(string, VAR(threat_level)), VAR(sep), 112);
        ZVVQL_draw_set_colour(c_white);
        //>     draw_text_hext(452, 120, string(threat_text_down), sep, 112);
        CALL(draw_text_hext, 452, 120, FUNC(string, VAR(threat_text_down)), VAR(sep), 112);
        return;
    }
    //> else if (global.cusMys_active == false) {
    if (!(GVAR(cusMys_active) == ZVRValue(false))) return;
    //>     if (global.language == 1) text_init(2, c_white, 1, 0); else text_init(4, c_white, 1, 0);
    CALL(text_init, GVAR(language) == 1 ? 2 : 4, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 449, 107, FUNC(string_hash_to_newline, FUNC(string, VAR(additional_quest_name))),
         VAR(sep), 108);
    ZVVQL_draw_set_colour(c_black);
    CALL(draw_text_hext, 449, 133, FUNC(string_hash_to_newline, FUNC(string, VAR(additional_quest_flavor))),
         VAR(sep), 108);
    ZVVQL_draw_set_halign(fa_left);
    if (GVAR(sidequest_completed) == 0)
        CALL(draw_text_hext, 397, 219,
             FUNC(string, VAR(additonal_quest_progress)) + L_sp_slash_sp +
                 FUNC(string, VAR(additional_quest_goal)),
             VAR(sep), 108);
    //>     else if (global.sidequest_completed == 1) draw_sprite(sprite_index, 4, 0, 0);
    else if (GVAR(sidequest_completed) == 1)
        Sprite(self, ZVInt(VAR(sprite_index)), 4, 0, 0);
}
}  // namespace

//> function mapdraw() {}
ZVRValue& vql_Script_mapdraw(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}

ZVRValue& vql_Script_mapdraw_screenmapa(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    const int32_t run = game_objects::overload;
    //>     var free = <none of the five overlays exists>;
    const bool free = MapFree(self, other);
    const bool last = VAR(quest_progress) == VAR(quest_progress_max) - 1;
    //>     if (overload.intro_visible[quest_progress][0] == true && intro == 0) {
    if (ZVAt(run, g_VAR_intro_visible)[VAR(quest_progress)][0] == ZVRValue(true) && VAR(intro) == 0) {
        //>         draw_sprite_ext(spr_introback, 0, 0, 0, 1, 1, 0, c_black, 1);
        ZVVQL_draw_sprite_ext(self, kIntroBackdrop, 0, 0, 0, 1, 1, 0, c_black, 1);
        CALL(text_init, 2, c_white, fa_center, fa_middle);
        //>         draw_text_hext(256, 144, string_hash_to_newline(overload.intro_visible[quest_progress][1]), sep, 460);
        CALL(draw_text_hext, 256, 144,
             FUNC(string_hash_to_newline, ZVAt(run, g_VAR_intro_visible)[VAR(quest_progress)][1]), VAR(sep),
             460);
        if (free) CALL(clickable_hidden, 0, 0, 512, 288, L_c_continue);
        if (VAR(thing_pressed) == L_c_continue) {
            CALL(thing);
            CALL(instance_create, 0, 0, game_objects::o_curtain_white);
            VAR(intro) = 1;
            VAR(sinus) = 0;
            VAR(move) = 5;
            VAR(mapnotes) = 0;
        }
    } else {
        CALL(script_map_timelocation);
        CALL(gamepad_anchor, L_triangle, 223.5, 259, 142, 226, 0);
        //>         <the book page>
        if (!(GVAR(cusMys_active) == ZVRValue(false))) {
            ZVRValue record = GVAR(custom_mystery)[GVAR(cusMys_id)];
            // A picture the mystery names but did not load (missing, damaged, refused, over the
            // budget) is drawn as the one it would replace.
            //> draw_wavy(0, 0, (record[41] != "") ? record[42] : spr_background, 0, 0, 0.05, sinus);
            const bool ownBackground = record[41] != L_empty && CustomSpriteLoaded(self, other, record[42]);
            CALL(draw_wavy, 0, 0, ownBackground ? ZVRValue(record[42]) : ZVRValue(kBackground), 0, 0, 0.05,
                 VAR(sinus));
            //> if (!last) draw_sprite(record[69] != "" ? record[70] : sprite_index, record[69] != "" ? 0 : 20, 0, 0);
            //> else draw_sprite(sprite_index, 21, 0, 0);
            if (!last && record[69] != L_empty && CustomSpriteLoaded(self, other, record[70]))
                Sprite(self, ZVInt(record[70]), 0, 0, 0);
            else
                Sprite(self, ZVInt(VAR(sprite_index)), last ? 21 : 20, 0, 0);
            CALL(text_init, 2, c_black, fa_left, fa_top);
            //> draw_text_hext(208, 14, overload.quest_flavora[quest_progress], sep, 290);
            CALL(draw_text_hext, 208, 14, ZVAt(run, g_VAR_quest_flavora)[VAR(quest_progress)], VAR(sep), 290);
        } else {
            //> draw_wavy(0, 0, spr_background, s_back, 0, 0.05, sinus);
            CALL(draw_wavy, 0, 0, kBackground, VAR(s_back), 0, 0.05, VAR(sinus));
            //> if (last) draw_wavy(0, 0, spr_background, 5, 0, 0.05, sinus);
            if (last) CALL(draw_wavy, 0, 0, kBackground, 5, 0, 0.05, VAR(sinus));
            //> draw_sprite(spr_book, s_book, 0, 0);
            Sprite(self, kBook, VAR(s_book), 0, 0);
            //> if (!last) draw_sprite(spr_page, [0, 3, 18, 3][global.map_travel[quest_progress]], 0, 0); else draw_sprite(sprite_index, 1, 0, 0);
            if (!last) {
                const std::array<int, 4> pages = {0, 3, 18, 3};
                const int mode = ZVInt(GVAR(map_travel)[VAR(quest_progress)]);
                Sprite(self, kPage, mode >= 0 && mode <= 3 ? pages[static_cast<size_t>(mode)] : 0, 0, 0);
            } else {
                Sprite(self, ZVInt(VAR(sprite_index)), 1, 0, 0);
            }
            CALL(text_init, 2, c_black, fa_center, fa_top);
            //> draw_sprite(overload.quest_progress_image, quest_progress, 4, 10);
            Sprite(self, ZVInt(ZVAt(run, g_VAR_quest_progress_image)), VAR(quest_progress), 4, 10);
            //> draw_text_mapbook(200, 28, string_hash_to_newline(string(overload.quest_flavora[quest_progress])), 1);
            CALL(draw_text_mapbook, 200, 28,
                 FUNC(string_hash_to_newline,
                      FUNC(string, ZVAt(run, g_VAR_quest_flavora)[VAR(quest_progress)])),
                 1);
            //> draw_text_mapbook(400, 11, string_hash_to_newline(string(overload.quest_flavorb[quest_progress])), 1);
            CALL(draw_text_mapbook, 400, 11,
                 FUNC(string_hash_to_newline,
                      FUNC(string, ZVAt(run, g_VAR_quest_flavorb)[VAR(quest_progress)])),
                 1);
        }
        //>         if (!last) { switch (global.map_travel[quest_progress]) { case 0: <town map>; case 1..3: <grid map> } }
        //>         else <the solution page>
        if (!last) {
            const ZVRValue mode = GVAR(map_travel)[VAR(quest_progress)];
            if (mode == 0) TownMap(self, other, free);
            if (mode == 1 || mode == 2 || mode == 3) GridMap(self, other, ZVInt(mode));
        } else {
            SolutionPage(self, other);
        }
        //>         <the side panel>
        SidePanel(self, other);
        //>         if (global.ygothaeg_gaze > 0 && global.map_travel[quest_progress] == 0
        //>             && !check_mousehover(393, 105, 503, 248) && !check_mousehover(296, 170, 306, 239)) {
        if (GVAR(ygothaeg_gaze) > 0 && GVAR(map_travel)[VAR(quest_progress)] == 0 &&
            !ZVBool(CALL(check_mousehover, 393, 105, 503, 248)) &&
            !ZVBool(CALL(check_mousehover, 296, 170, 306, 239))) {
            CALL(text_init, 4, c_white, fa_center, fa_top);
            //>             draw_sprite(spr_gazepanel, 0, 392, 104);
            Sprite(self, kGazePanel, 0, 392, 104);
            CALL(draw_text_hext, 447, 134,
                 ZVAt(game_objects::_transl, g_VAR_oldgod_mytext)[GVAR(ygothaeg_gaze) - 1], VAR(sep), 104);
        }
    }
    CALL(text_init, 4, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 68, 255, CALL(scrScript, 4, GVAR(LOC_add)), VAR(sep), 300);
    if (free) CALL(clickable, 5, 254, 132, 266, L_storage);
    if (VAR(thing_pressed) == L_storage && GVAR(warstwa) == 1) {
        CALL(thing);
        VAR(page) = 1;
        //>         audio_sound_gain(snd_town, 0, 0); audio_sound_gain(global.music_mystery, 0, 0);
        FUNC(audio_sound_gain, 56, 0, 0);
        FUNC(audio_sound_gain, GVAR(music_mystery), 0, 0);
        CALL(audio_play_sound_ext, 60, 1, 0);
        FUNC(audio_play_sound, 67, 1, 1);
        FUNC(audio_sound_gain, 67, GVAR(volume_ini), 0);
    }
    if (VAR(info_progress) == ZVRValue(true)) {
        //>         draw_sprite(spr_page, 19, 0, 0);
        Sprite(self, kPage, 19, 0, 0);
        CALL(text_init, 4, c_white, fa_left, fa_top);
        CALL(draw_text_hext, 146, 118,
             CALL(scrScript, GVAR(mystery_trigger)[1] == L_mystery08 ? 178 : 179, GVAR(LOC_chl)), VAR(sep),
             238);
        //>         if (!checkfor_smallcards() && !instance_exists(o_cardupgrade)) clickable(372, 148, 387, 163, "progress back");
        if (NoCardOpen(self, other)) CALL(clickable, 372, 148, 387, 163, L_progress_back);
        if (VAR(thing_pressed) == L_progress_back) {
            CALL(thing);
            VAR(info_progress) = false;
            GVAR(mystery_tip) = false;
            CALL(instance_create, 0, 0, game_objects::o_curtain_white);
        }
    }
    //> }
    return result;
}
