// The town planner `o_cityplanning`: the districts' action cards the run's town offers, kept between
// runs ("save", "load"), drawn at random ("rando") or accepted ("continue"); then the mailbox.
#include <array>

#include "game/achievements/unlock_codes.h"
#include "game/locationscreens/locationscreens.h"

namespace {
ZVLiteral L_load("load");
ZVLiteral L_rando("rando");

constexpr int32_t kOneCardBackstory = 10;
constexpr int32_t kNoNeighbourBackstory = 3;
constexpr int32_t kOneDistrictChallenge = 5;

// The planner's seventeen cards: district row, slot, code.
struct Card {
    int row, column;
    ZVLiteral code;
};
std::array<Card, 17> kCards = {{
    {0, 0, ZVLiteral("Rst")},
    {0, 1, ZVLiteral("Prp")},
    {1, 0, ZVLiteral("Shp")},
    {1, 1, ZVLiteral("Vnd")},
    {1, 2, ZVLiteral("Occ")},
    {1, 3, ZVLiteral("Pol")},
    {2, 0, ZVLiteral("Lib")},
    {2, 1, ZVLiteral("Sch")},
    {2, 2, ZVLiteral("Nur")},
    {2, 3, ZVLiteral("His")},
    {3, 0, ZVLiteral("Hos")},
    {3, 1, ZVLiteral("Pha")},
    {4, 0, ZVLiteral("Hrd")},
    {4, 1, ZVLiteral("Mnt")},
    {4, 2, ZVLiteral("Ill")},
    {5, 0, ZVLiteral("Wth")},
    {9, 0, ZVLiteral("Kan")},
}};

// The achievement cells whose markers unlock cards.
bool Earned(int row, int column) {
    return GVAR(achiev)[row][column] == ZVString(unlock_codes::Achievement(row, column).c_str());
}
void Earn(int row, int column) {
    GVAR(achiev)[row][column] = ZVString(unlock_codes::Achievement(row, column).c_str());
}

auto Action(int row, int column) {
    return GVAR(townaction)[row][column];
}
bool Set(int row, int column) {
    return Action(row, column) == 1;
}

// Ends the planner: the mailbox opens, and the chosen cards' codes join the run's record.
void EndPlanning(ZVObjectBase* self, ZVObjectBase* other, int selected) {
    CALL(instance_create, 0, 0, game_objects::card_mailbox);
    //> global.townaction_selected = 1;
    GVAR(townaction_selected) = selected;
    //> if (global.townaction[<row>][<column>] == 1) global.townaction_quene += <code>;  // each row of kCards, in order
    for (const Card& card : kCards)
        if (Set(card.row, card.column)) GVAR(townaction_quene) = GVAR(townaction_quene) + card.code;
}

// One district's random cards: the first of the shuffled columns, and outside one-card mode the
// second when there is one.
void RandomDistrict(ZVObjectBase* self, ZVObjectBase* other, int row,
                    std::initializer_list<std::pair<int, bool>> columns, bool oneCard, int clear) {
    for (int column = 0; column < clear; ++column) Action(row, column) = 0;
    //> var list = ds_list_create();
    //> if (<available>) ds_list_add(list, <column>);  // each column the district offers, in order
    //> ds_list_shuffle(list);
    ZVRValue list = FUNC(ds_list_create);
    for (const auto& [column, available] : columns)
        if (available) FUNC(ds_list_add, list, column);
    FUNC(ds_list_shuffle, list);
    //> global.townaction[row][ds_list_find_value(list, 0)] = 1;
    Action(row, ZVInt(FUNC(ds_list_find_value, list, 0))) = 1;
    //> if (!one_card && ds_list_size(list) > 1) global.townaction[row][ds_list_find_value(list, 1)] = 1;
    if (!oneCard && FUNC(ds_list_size, list) > 1) Action(row, ZVInt(FUNC(ds_list_find_value, list, 1))) = 1;
    FUNC(ds_list_destroy, list);
}
}  // namespace

namespace locationscreens {
Unlocks Unlocked() {
    Unlocks u;
    const bool debugging = GVAR(debug) == 1;
    u.occ = Earned(8, 4);
    u.wth = Earned(8, 6) || debugging;
    u.nur = Earned(8, 7) || debugging;
    u.his = Earned(8, 8) || debugging;
    u.mnt = Earned(1, 2);
    u.ill = Earned(8, 5);
    u.kan = GVAR(backstory) != kNoNeighbourBackstory;
    u.oneCard = GVAR(backstory) == kOneCardBackstory;
    return u;
}

void Commands(ZVObjectBase* self, ZVObjectBase* other, const Unlocks& u) {
    if (VAR(thing_pressed) == L_save) {
        CALL(thing);
        CALL(instance_create, 0, 0, game_objects::o_curtain_white);
        //>     global.cityaction[<row>][<column> + 1] = global.townaction[<row>][<column>];  // each row of kCards
        //>     global.cityaction[3][3] = 0;
        for (const Card& card : kCards)
            GVAR(cityaction)[card.row][card.column + 1] = Action(card.row, card.column);
        GVAR(cityaction)[3][3] = 0;
    }
    if (VAR(thing_pressed) == L_load) {
        CALL(thing);
        CALL(instance_create, 0, 0, game_objects::o_curtain_white);
        //>     <clear every card but "Prp", "Nur" and "His">
        for (const Card& card : kCards) {
            const bool kept = (card.row == 0 && card.column == 1) || (card.row == 2 && card.column >= 2);
            if (!kept) Action(card.row, card.column) = 0;
        }
        //>     <restore each saved card whose condition holds, in order>
        auto saved = [&](int row, int column) { return GVAR(cityaction)[row][column + 1] == 1; };
        auto restore = [&](int row, int column, bool condition) {
            if (saved(row, column) && condition) Action(row, column) = 1;
        };
        const bool one = u.oneCard;
        restore(0, 0, true);
        restore(0, 1, !one || !Set(0, 0));
        restore(1, 0, true);
        restore(1, 1, !one || !Set(1, 0));
        restore(1, 2, (!one || (!Set(1, 0) && !Set(1, 1))) && u.occ);
        restore(1, 3, !one || (!Set(1, 0) && !Set(1, 1) && !Set(1, 2)));
        restore(2, 0, true);
        restore(2, 1, !one || !Set(2, 0));
        const int schoolTwo = Set(2, 0) + Set(2, 1);
        restore(2, 2, (one ? schoolTwo == 0 : schoolTwo < 2) && u.nur);
        const int schoolThree = Set(2, 0) + Set(2, 1) + Set(2, 2);
        restore(2, 3, (one ? schoolThree == 0 : schoolThree < 2) && u.his);
        restore(3, 0, true);
        restore(3, 1, !one || !Set(3, 0));
        restore(4, 0, true);
        restore(4, 1, (!one || !Set(4, 0)) && u.mnt);
        const int seaside = Set(4, 0) + Set(4, 1);
        restore(4, 2, (one ? seaside == 0 : seaside < 2) && u.ill);
        //>     global.cityaction[5][1] = 1; global.townaction[5][0] = 1; global.cityaction[9][1] = 1; global.townaction[9][0] = 1;
        GVAR(cityaction)[5][1] = 1;
        Action(5, 0) = 1;
        GVAR(cityaction)[9][1] = 1;
        Action(9, 0) = 1;
    }
    //> if (thing_pressed == "continue") { instance_destroy(); thing(); <end the planning, selected 1> }
    if (VAR(thing_pressed) == L_continue) {
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(thing);
        EndPlanning(self, other, 1);
    }
    if (VAR(thing_pressed) == L_rando) {
        CALL(thing);
        //>     global.townaction[0][0] = 1; if (!one_card) global.townaction[0][1] = 1;
        Action(0, 0) = 1;
        if (!u.oneCard) Action(0, 1) = 1;
        //>     <downtown: 0, 1, 3 and "Occ" when unlocked>
        RandomDistrict(self, other, 1, {{0, true}, {1, true}, {3, true}, {2, u.occ}}, u.oneCard, 4);
        //>     global.townaction[3][0] = 1;
        Action(3, 0) = 1;
        //>     <the seaside: 0, "Mnt" and "Ill" when unlocked>
        RandomDistrict(self, other, 4, {{0, true}, {1, u.mnt}, {2, u.ill}}, u.oneCard, 4);
        //>     <the school: 0, 1, "Nur" and "His" when unlocked>
        RandomDistrict(self, other, 2, {{0, true}, {1, true}, {2, u.nur}, {3, u.his}}, u.oneCard, 4);
        //>     if (wth_unlocked) global.townaction[5][0] = 1; if (kan_unlocked) global.townaction[9][0] = 1;
        if (u.wth) Action(5, 0) = 1;
        if (u.kan) Action(9, 0) = 1;
        //>     instance_destroy(); <end the planning, selected 2>
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        EndPlanning(self, other, 2);
    }
}
}  // namespace locationscreens

void vql_Object_o_cityplanning_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    VAR(thing_pressed) = L_empty;
    VAR(sinus) = 0;
    VAR(yy) = 0;
    ZVDepth(self) = -999;
    VAR(base_xx) = 3;
    VAR(base_yy) = -42;
    if (GVAR(game_loaded) == ZVRValue(true)) {
        VAR(my_tab) = 1;
        VAR(thing_pressed) = L_continue;
        return;
    }
    //> if (global.debug == 1) <write the markers of achiev[8][4], [8][6], [1][2] and [8][5]>
    if (GVAR(debug) == 1)
        for (auto [row, column] : {std::pair{8, 4}, std::pair{8, 6}, std::pair{1, 2}, std::pair{8, 5}})
            Earn(row, column);
    VAR(my_tab) = 1;
    //> if (<"Mnt" unlocked>) global.townaction[4][1] = 1;
    if (Earned(1, 2)) Action(4, 1) = 1;
    //> if (<"Wth" earned>) global.townaction[5][0] = 1;
    if (Earned(8, 6)) Action(5, 0) = 1;
    //> global.townaction[3][1] = 1; global.townaction[9][0] = (global.backstory != 3); global.townaction[0][1] = 1;
    Action(3, 1) = 1;
    Action(9, 0) = GVAR(backstory) != kNoNeighbourBackstory ? 1 : 0;
    Action(0, 1) = 1;
    //> if (global.backstory == 10) { <the first card of every district, and no other> }
    if (GVAR(backstory) == kOneCardBackstory) {
        for (int row : {0, 1, 2, 3, 4, 5, 9}) Action(row, 0) = 1;
        for (auto [row, column] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{1, 2}, std::pair{1, 3},
                                   std::pair{2, 1}, std::pair{3, 1}, std::pair{4, 1}, std::pair{4, 2}})
            Action(row, column) = 0;
    }
    //> if (global.challenge == 5) { <rest alone>; thing_pressed = "continue"; }
    if (GVAR(challenge) == kOneDistrictChallenge) {
        for (const Card& card : kCards) {
            if (card.row == 2 && card.column >= 2) continue;
            Action(card.row, card.column) = card.row == 0 && card.column == 0 ? 1 : 0;
        }
        VAR(thing_pressed) = L_continue;
    }
}

void vql_Object_o_cityplanning_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    VAR(sinus) += 0.05;
    if (VAR(yy) < 401) VAR(yy) += 10;
}

void vql_Object_o_cityplanning_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
}
