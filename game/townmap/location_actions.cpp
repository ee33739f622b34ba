// The location actions of a map card: the panels of the extra actions that the town planner
// enabled where the investigator stands, their descriptions, and the hand-over to an action's
// screen.
#include <array>
#include <optional>

#include "game/townmap/townmap.h"

namespace {
ZVLiteral L_prep("prep");
ZVLiteral L_fake_shop("fake_shop");
ZVLiteral L_police("police");
ZVLiteral L_occult_shop("occult_shop");
ZVLiteral L_vending_shop("vending_shop");
ZVLiteral L_nurse("nurse");
ZVLiteral L_club("club");
ZVLiteral L_treat("treat");
ZVLiteral L_pharma("pharma");
ZVLiteral L_hardware("hardware");
ZVLiteral L_monument("monument");
ZVLiteral L_monument_fake("monument_fake");
ZVLiteral L_den("den");
ZVLiteral L_tree("tree");
ZVLiteral L_neighbor("neighbor");

constexpr int32_t kPanels = 122;
constexpr int kRow0 = 220;
constexpr int kRowHeight = 35;

// A text of an action: entry `entry` of a text array on the holder, or row `row` of a grid.
struct Text {
    SZVVar* array;
    int entry;
    SZVVar* grid;
    int row;
};
constexpr Text Holder(SZVVar& array, int entry) {
    return {&array, entry, nullptr, 0};
}
constexpr Text Grid(SZVVar& grid, int row) {
    return {nullptr, 0, &grid, row};
}
ZVRValue Read(ZVObjectBase* self, ZVObjectBase* other, const Text& text) {
    if (text.array != nullptr) return ZVAt(game_objects::_transl, *text.array)[text.entry];
    return CALL(scrScript, text.row, ZVGlobal(*text.grid));
}

// An action: where and in which slot, its button, its panel's frame, label and description, and the
// screen a press opens.
struct Action {
    int location, slot;
    const ZVLiteral& id;
    int frame;
    Text label, description;
    int32_t screen;
};
const std::array<Action, 17> kActions = {{
    {0, 0, L_rest, 9, Holder(g_VAR_transl_shops, 19), Holder(g_VAR_transl_shops, 18), 233},
    {0, 1, L_prep, 22, Grid(g_VAR_LOC_hal, 3), Grid(g_VAR_LOC_hal, 5), 74},
    {1, 0, L_shop, 10, Holder(g_VAR_transl_shops, 16), Holder(g_VAR_transl_shops, 17), 222},
    {1, 1, L_police, 13, Holder(g_VAR_trnsl_police, 1), Holder(g_VAR_trnsl_add_city, 40), 234},
    {1, 2, L_occult_shop, 2, Grid(g_VAR_LOC_add, 236), Holder(g_VAR_transl_shops, 17), 225},
    {1, 3, L_vending_shop, 20, Holder(g_VAR_transl_shops, 20), Holder(g_VAR_transl_shops, 17), 223},
    {2, 0, L_library, 8, Holder(g_VAR_trnsl_add_library, 1), Holder(g_VAR_trnsl_add_city, 41), 239},
    {2, 1, L_gossip, 7, Holder(g_VAR_trnsl_add_city, 22), Holder(g_VAR_trnsl_add_city, 42), 240},
    {2, 2, L_nurse, 17, Holder(g_VAR_trnsl_add_nurse, 2), Holder(g_VAR_trnsl_add_city, 43), 843},
    {2, 3, L_club, 19, Holder(g_VAR_trnsl_add_history, 2), Holder(g_VAR_trnsl_add_city, 44), 70},
    {3, 0, L_treat, 11, Holder(g_VAR_trnsl_add_city, 28), Holder(g_VAR_trnsl_add_city, 45), 230},
    {3, 1, L_pharma, 18, Holder(g_VAR_trnsl_add_city, 27), Holder(g_VAR_transl_shops, 17), 226},
    {4, 0, L_hardware, 14, Holder(g_VAR_trnsl_add_city, 31), Holder(g_VAR_transl_shops, 17), 229},
    {4, 1, L_monument, 6, Holder(g_VAR_trnsl_add_city, 32), Holder(g_VAR_trnsl_add_city, 46), 235},
    {4, 2, L_den, 16, Holder(g_VAR_trnsl_add_city, 33), Holder(g_VAR_transl_shops, 17), 224},
    {5, 0, L_tree, 15, Grid(g_VAR_LOC_add, 20), Holder(g_VAR_trnsl_add_city, 48), 236},
    {9, 0, L_neighbor, 3, Holder(g_VAR_trnsl_add_city, 38), Holder(g_VAR_trnsl_add_city, 49), 231},
}};
// The inert forms of the downtown shop under the dog status and of the monument before doom 21.
constexpr int kInertFrame = 5;
constexpr int kAngryFrame = 4;
constexpr int kMonumentDoom = 20;

// What a slot shows this frame: its frame, label (none for the inert forms), button (none while
// the outer entity is angry) and description (none for an angry entity above doom 20).
struct Shown {
    int frame;
    bool labelled;
    const ZVLiteral* button;
    std::optional<Text> description;
};
Shown Showing(const Action& action) {
    //> if (global.townstatus_dog == false) <the shop> else <frame 5, "fake_shop">
    if (&action.id == &L_shop && !(GVAR(townstatus_dog) == ZVRValue(false)))
        return {kInertFrame, false, &L_fake_shop, action.description};
    if (&action.id != &L_monument) return {action.frame, true, &action.id, action.description};
    //> if (global.outerentity_angry != false) <frame 4 alone>
    //> else if (global.doom > 20) <the monument> else <frame 5, "monument_fake">
    std::optional<Text> description;
    if (GVAR(doom) > kMonumentDoom && GVAR(outerentity_angry) == ZVRValue(false))
        description = action.description;
    if (GVAR(doom) < kMonumentDoom + 1) description = Holder(g_VAR_trnsl_add_city, 47);
    if (!(GVAR(outerentity_angry) == ZVRValue(false))) return {kAngryFrame, false, nullptr, description};
    if (GVAR(doom) > kMonumentDoom) return {action.frame, true, &action.id, description};
    return {kInertFrame, false, &L_monument_fake, description};
}

int RowTop(ZVObjectBase* self, const Action& action) {
    //> var yy = 220 - 35 * additional[slot];
    if (action.slot == 0 || action.location == 9) return kRow0;
    return kRow0 - kRowHeight * ZVInt(VAR(additional)[action.slot]);
}

// The hand-over to an action's screen.
void HandOver(ZVObjectBase* self, ZVObjectBase* other, int32_t screen) {
    CALL(thing);
    CALL(instance_create, 0, 0, screen);
    VAR(death) = 1;
    ZVDepth(self) += 1;
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}
}  // namespace

ZVRValue& vql_Script_mapdraw_additionalaction(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    //>     var L = my_location;
    const int location = ZVInt(VAR(my_location));
    if (!(location >= 0 && location <= 5) && location != 9) return result;
    //>     if (L == 9 && global.townaction[9][0] != 1) exit;
    if (location == 9 && GVAR(townaction)[9][0] != 1) return result;
    //>     if (L <= 5) mapdraw_sort();
    if (location != 9) CALL(mapdraw_sort);
    CALL(text_init, 4, c_white, fa_center, fa_top);
    //>     <each enabled slot's panel, label and button>
    for (const Action& action : kActions) {
        if (action.location != location || GVAR(townaction)[location][action.slot] != 1) continue;
        const Shown shown = Showing(action);
        const int top = RowTop(self, action);
        //>     draw_sprite(spr_actions, frame, 5, yy);
        ZVVQL_draw_sprite(self, kPanels, static_cast<float>(shown.frame), 5, static_cast<float>(top));
        //>     draw_text(71, yy + 2, label);
        if (shown.labelled) FUNC(draw_text, 71, top + 2, Read(self, other, action.label));
        //>     if (!checkfor_smallcards()) clickable_ext(5, yy, 136, yy + 32, id, 1);
        if (shown.button != nullptr && !ZVBool(CALL(checkfor_smallcards)))
            CALL(clickable_ext, 5, top, 136, top + 32, *shown.button, 1);
    }
    CALL(text_init, 4, c_black, fa_center, fa_middle);
    //>     if (check_mousehover(5, 220, 136, 252)) <the row 0 slot's description>
    //>     if (check_mousehover(5, 185, 136, 217)) <every row 1 slot's description>
    const bool lower = ZVBool(CALL(check_mousehover, 5, kRow0, 136, kRow0 + 32));
    const bool upper = location != 9 && ZVBool(CALL(check_mousehover, 5, kRow0 - kRowHeight, 136, kRow0 - 3));
    for (const Action& action : kActions) {
        if (action.location != location || GVAR(townaction)[location][action.slot] != 1) continue;
        const bool inRow1 = RowTop(self, action) != kRow0;
        if (!(inRow1 ? upper : lower)) continue;
        const Shown shown = Showing(action);
        if (!shown.description) continue;
        CALL(draw_text_hext, 407, 267 + VAR(hh) + GVAR(newvalign)[0], Read(self, other, *shown.description),
             VAR(sep), 192);
    }
    //>     if (thing_pressed == <id>) <hand over to its card>;  // each row of kActions of the location
    for (const Action& action : kActions) {
        if (action.location != location || VAR(thing_pressed) != action.id) continue;
        HandOver(self, other, action.screen);
        break;
    }
    //> }
    return result;
}

ZVRValue& vql_Script_mapdraw_sort(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    //>     var T = global.townaction[my_location];
    auto on = [&](int slot) { return GVAR(townaction)[VAR(my_location)][slot] == 1; };
    //>     additional[1] = (T[1] == 1 && T[0] == 1);
    VAR(additional)[1] = on(1) && on(0) ? 1 : 0;
    //>     additional[2] = (T[2] == 1 && (T[0] == 1 || T[1] == 1));
    VAR(additional)[2] = on(2) && (on(0) || on(1)) ? 1 : 0;
    //>     additional[3] = (T[3] == 1 && (T[0] == 1 || T[1] == 1 || T[2] == 1));
    VAR(additional)[3] = on(3) && (on(0) || on(1) || on(2)) ? 1 : 0;
    //> }
    return result;
}
