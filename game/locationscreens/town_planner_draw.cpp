// The town planner's screen: the header with its four commands, the nine district tabs, the
// selected district's cards with their markers and locks, and the opening curtain.
#include <array>
#include <optional>

#include "game/locationscreens/locationscreens.h"

namespace {
ZVLiteral L_rando("rando");
ZVLiteral L_load("load");
ZVLiteral L_slots[] = {ZVLiteral("downtown01"), ZVLiteral("downtown02"), ZVLiteral("downtown03"),
                       ZVLiteral("downtown04")};

constexpr int32_t kPlanner = 280;
constexpr int32_t kMarks = 297;
constexpr int32_t kBar = 75;
constexpr int32_t kCurtain = 74;

// A district tab: its id, row, label cell of `trnsl_add_city`, label point, button, bar point and
// the planner frames of its panel's overlay (-1 for none).
struct Tab {
    ZVLiteral id;
    int row, label, labelX, labelY;
    int left, top, right, bottom;
    int barX, barY;
    int overlay, overlay2;
};
std::array<Tab, 9> kTabs = {{
    {ZVLiteral("bHom"), 0, 7, 67, 292, 23, 290, 112, 307, 23, 291, 2, 10},
    {ZVLiteral("bDwn"), 1, 8, 179, 292, 135, 290, 224, 307, 135, 291, -1, -1},
    {ZVLiteral("bSch"), 2, 9, 291, 292, 247, 290, 336, 307, 247, 291, 3, -1},
    {ZVLiteral("bHos"), 3, 10, 403, 292, 359, 290, 448, 307, 359, 291, 4, -1},
    {ZVLiteral("bSea"), 4, 11, 515, 292, 471, 290, 560, 307, 471, 291, 6, -1},
    {ZVLiteral("bFor"), 5, 12, 627, 292, 583, 291, 666, 307, 583, 291, 5, -1},
    {ZVLiteral("bMan"), 6, 13, 67, 316, 23, 314, 112, 331, 23, 315, 7, -1},
    {ZVLiteral("bVil"), 7, 14, 179, 316, 135, 314, 224, 331, 135, 315, 7, -1},
    {ZVLiteral("bApt"), 9, 15, 291, 316, 247, 314, 336, 331, 247, 315, 8, -1},
}};

// A text of a card: entry `entry` of a holder array, or row `row` of `LOC_hal`.
struct Text {
    SZVVar* array;
    int entry;
};
constexpr Text Cell(int entry) {
    return {&g_VAR_trnsl_add_city, entry};
}
constexpr Text Of(SZVVar& array, int entry) {
    return {&array, entry};
}
constexpr Text Row(int row) {
    return {nullptr, row};
}
ZVRValue Read(ZVObjectBase* self, ZVObjectBase* other, const Text& text) {
    if (text.array == nullptr) return CALL(scrScript, text.entry, GVAR(LOC_hal));
    return ZVAt(game_objects::_transl, *text.array)[text.entry];
}

// Which unlock a card needs.
enum class Needs { Nothing, Occ, Nur, His, Mnt, Ill, Kan, Forest };
struct Card {
    int row, slot;
    Text name, description;
    int width;
    bool frenchTighter;
    Needs needs;
};
std::array<Card, 17> kCards = {{
    {0, 0, Of(g_VAR_transl_shops, 19), Cell(16), 125, false, Needs::Nothing},
    {0, 1, Row(3), Row(4), 125, false, Needs::Nothing},
    {1, 0, Of(g_VAR_transl_shops, 16), Cell(18), 125, false, Needs::Nothing},
    {1, 1, Of(g_VAR_trnsl_police, 1), Cell(21), 125, false, Needs::Nothing},
    {1, 2, Cell(17), Cell(20), 125, false, Needs::Occ},
    {1, 3, Of(g_VAR_transl_shops, 20), Cell(19), 125, false, Needs::Nothing},
    {2, 0, Of(g_VAR_trnsl_add_library, 1), Cell(23), 128, true, Needs::Nothing},
    {2, 1, Cell(22), Cell(24), 128, false, Needs::Nothing},
    {2, 2, Of(g_VAR_trnsl_add_nurse, 2), Cell(25), 128, false, Needs::Nur},
    {2, 3, Of(g_VAR_trnsl_add_history, 2), Cell(26), 128, true, Needs::His},
    {3, 0, Cell(28), Cell(29), 125, false, Needs::Nothing},
    {3, 1, Cell(27), Cell(30), 125, false, Needs::Nothing},
    {4, 0, Cell(31), Cell(34), 125, false, Needs::Nothing},
    {4, 1, Cell(32), Cell(35), 125, false, Needs::Mnt},
    {4, 2, Cell(33), Cell(36), 125, false, Needs::Ill},
    {5, 0, Of(g_VAR_trnsl_tree, 4), Cell(37), 128, true, Needs::Forest},
    {9, 0, Cell(38), Cell(39), 125, false, Needs::Kan},
}};

bool Open(const locationscreens::Unlocks& u, Needs needs) {
    switch (needs) {
        case Needs::Occ:
        case Needs::Forest:
            return u.occ;
        case Needs::Nur:
            return u.nur;
        case Needs::His:
            return u.his;
        case Needs::Mnt:
            return u.mnt;
        case Needs::Ill:
            return u.ill;
        case Needs::Kan:
            return u.kan;
        case Needs::Nothing:
            break;
    }
    return true;
}

void Sprite(ZVObjectBase* self, int32_t sprite, int frame, double x, double y) {
    ZVVQL_draw_sprite(self, sprite, static_cast<float>(frame), static_cast<float>(x), static_cast<float>(y));
}

// A card of the shown district: its name and marker or its lock, its description and button.
void DrawCard(ZVObjectBase* self, ZVObjectBase* other, const Card& card, const locationscreens::Unlocks& u) {
    const int left = 5 + 133 * card.slot;
    const bool open = Open(u, card.needs);
    //> if (<unlocked>) { text_init(2, c_black, 1, 0); draw_text(69, 204, name); if (global.townaction[my_tab][0] == 1) draw_sprite(spr_marks, 0, 4, 161); }
    //> else draw_sprite(spr_marks, 1, 4, 161);
    if (open) {
        CALL(text_init, 2, c_black, fa_center, fa_top);
        FUNC(draw_text, left + 64, 204, Read(self, other, card.name));
        if (GVAR(townaction)[card.row][card.slot] == 1) Sprite(self, kMarks, 0, left - 1, 161);
    } else {
        Sprite(self, kMarks, 1, left - 1, 161);
    }
    //> text_init(4, c_white, 1, 0); draw_text_hext(69, 221, description, sep, 125); clickable(5, 162, 134, 201, "downtown01");
    const bool described = card.needs == Needs::Forest ? u.wth : open;
    if (described) {
        CALL(text_init, 4, c_white, fa_center, fa_top);
        const int tighter = card.frenchTighter && GVAR(language) == 5 ? 1 : 0;
        CALL(draw_text_hext, left + 64, 221, Read(self, other, card.description), VAR(sep) - tighter,
             card.width);
    }
    if (open) CALL(clickable, left, 162, left + 129, 201, L_slots[card.slot]);
    // The forest card takes presses even while it shows its lock.
    if (card.needs == Needs::Forest) CALL(clickable, left, 162, left + 129, 201, L_slots[card.slot]);
}
}  // namespace

void vql_Object_o_cityplanning_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> <the unlock flags and the one-card mode>
    const locationscreens::Unlocks u = locationscreens::Unlocked();
    ZVRValue title = ZVAt(game_objects::_transl, g_VAR_trnsl_add_city)[0];
    //> draw_sprite(spr_planner, 1, 0, 0);
    Sprite(self, kPlanner, 1, 0, 0);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    //> draw_text_hext(335, 84, _transl.trnsl_add_city[0], sep, 500);
    CALL(draw_text_hext, 335, 84, title, VAR(sep), 500);
    //> draw_text_hext(336, 84, _transl.trnsl_add_city[0] + "#" + _transl.trnsl_add_city[one_card ? 2 : 1], sep, 500);
    CALL(draw_text_hext, 336, 84,
         title + L_hash + ZVAt(game_objects::_transl, g_VAR_trnsl_add_city)[u.oneCard ? 2 : 1], VAR(sep),
         500);
    CALL(text_init, 4, c_black, fa_center, fa_middle);
    CALL(clickable, 76, 134, 219, 157, L_rando);
    CALL(draw_text_hext, 147, 143 + GVAR(newvalign)[3] - 1,
         ZVAt(game_objects::_transl, g_VAR_trnsl_add_city)[3], VAR(sep), 139);
    CALL(clickable_text, 221, 135, 300, 151, L_save, 0, GVAR(newvalign)[2],
         ZVAt(game_objects::_transl, g_VAR_trnsl_add_city)[4]);
    CALL(clickable_text, 302, 135, 381, 151, L_load, 0, GVAR(newvalign)[2],
         ZVAt(game_objects::_transl, g_VAR_trnsl_add_city)[5]);
    ZVVQL_draw_set_colour(c_white);
    CALL(clickable_text, 445, 135, 596, 152, L_continue, 1, GVAR(newvalign)[2],
         ZVAt(game_objects::_transl, g_VAR_trnsl_add_city)[6]);
    //> <the commands>
    locationscreens::Commands(self, other, u);
    CALL(text_init, 4, c_black, fa_center, fa_top);
    //> draw_text(<label x>, <label y> + global.newvalign[4], _transl.trnsl_add_city[<label>]);  // each row of kTabs
    for (const Tab& tab : kTabs)
        FUNC(draw_text, tab.labelX, tab.labelY + GVAR(newvalign)[4],
             ZVAt(game_objects::_transl, g_VAR_trnsl_add_city)[tab.label]);
    //> if (my_tab == <row>) { <the overlay, the cards, the bar and the white label> }  // each row of kTabs
    for (const Tab& tab : kTabs) {
        if (VAR(my_tab) != tab.row) continue;
        if (tab.overlay >= 0) Sprite(self, kPlanner, tab.overlay, 0, 0);
        if (tab.overlay2 >= 0) Sprite(self, kPlanner, tab.overlay2, 0, 0);
        for (const Card& card : kCards)
            if (card.row == tab.row) DrawCard(self, other, card, u);
        ZVVQL_draw_sprite_ext(self, kBar, 0, static_cast<float>(tab.barX), static_cast<float>(tab.barY), 89,
                              15, 0, c_white, 1);
        CALL(text_init, 4, c_white, fa_center, fa_top);
        FUNC(draw_text, tab.labelX, tab.labelY + GVAR(newvalign)[4],
             ZVAt(game_objects::_transl, g_VAR_trnsl_add_city)[tab.label]);
    }
    //> clickable(<left>, <top>, <right>, <bottom>, <id>);  // each row of kTabs
    for (const Tab& tab : kTabs) CALL(clickable, tab.left, tab.top, tab.right, tab.bottom, tab.id);
    //> if (thing_pressed == <id>) { thing(); my_tab = <row>; }  // each row of kTabs
    for (const Tab& tab : kTabs) {
        if (VAR(thing_pressed) != tab.id) continue;
        CALL(thing);
        VAR(my_tab) = tab.row;
    }
    //> if (thing_pressed == <slot id>) script_mapactions(my_tab, <slot>);  // slot = 0 to 3 of L_slots
    for (int slot = 0; slot < 4; ++slot)
        if (VAR(thing_pressed) == L_slots[slot]) CALL(script_mapactions, VAR(my_tab), slot);
    //> if (yy < 400) {
    //>     draw_sprite(spr_curtain, 0, 0, yy - 32); draw_sprite(spr_curtain, 0, 512, yy - 32);
    //>     draw_sprite(spr_curtain, 0, 0, yy + 100); draw_sprite(spr_curtain, 0, 512, yy + 100);
    //>     draw_sprite(spr_planner, 9, 0, 0);
    //> }
    if (VAR(yy) < 400) {
        const double yy = ZVReal(VAR(yy));
        for (auto [x, y] : {std::pair{0.0, yy - 32}, std::pair{512.0, yy - 32}, std::pair{0.0, yy + 100},
                            std::pair{512.0, yy + 100}})
            Sprite(self, kCurtain, 0, x, y);
        Sprite(self, kPlanner, 9, 0, 0);
    }
}
