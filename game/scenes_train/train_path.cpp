// The train path map q017_pax02_map: a fresh screen each visit shows the path state it was made
// with (mystery_trigger[0], read once into `path`) under falling rain; the place the state allows
// moves the state on, some moves leaving for an event card, the booth's scene or an investigation.
#include <iterator>

#include "game/drawing/rain.h"
#include "game/scenes_train/scenes_train.h"

namespace {
// These first eleven strings are the button ids. Buttons passes them to clickable and Moves
// compares them with thing_pressed, both through kPlaces, so an id has to be changed only here.
ZVLiteral L_train("train");
ZVLiteral L_booth("booth");
ZVLiteral L_forest1("forest1");
ZVLiteral L_village1("village1");
ZVLiteral L_forest2("forest2");
ZVLiteral L_village2("village2");
ZVLiteral L_lake("lake");
ZVLiteral L_mansion1("mansion1");
ZVLiteral L_mansion2("mansion2");
ZVLiteral L_village3("village3");
ZVLiteral L_bus("bus");
ZVLiteral L_TRAIN_COMPARTMENT("TRAIN COMPARTMENT");
ZVLiteral L_lparen_can_apos_t_go_back_rparen("(can't go back)");
ZVLiteral L_CURIOUS_BUILDING("CURIOUS BUILDING");
ZVLiteral L_With_people_getting_e7cc3936(
    "With people getting\r\nrestless, the train's\r\nconductor decides to\r\nwalk to the village and\r\nask "
    "for help...");
ZVLiteral L_Curious_passengers_watch_53be7a95(
    "Curious passengers watch\r\nyou leave the compartment\r\nand head towards\r\nthe unknown village...");
ZVLiteral L_W_What_the_hell_was_that_a2925335("\r\nW-What the hell\r\nwas that??");
ZVLiteral L_Trying_to_catch_your_a3a248fd(
    "Trying to catch your\r\nbreath, you suddenly wonder\r\nif walking straight into\r\nthe village is a "
    "good "
    "idea\r\nafter all. Maybe you can take\r\na forest path?..");
ZVLiteral L_Hiding_behind_a_tree_you_7318015d(
    "Hiding behind a tree, you\r\nspot a group of hooded figures,\r\nheading towards the train!");
ZVLiteral L_You_don_t_stand_a_chance_498da7bb(
    "You don't stand a chance\r\nalone, you must reach the road\r\nand flag down a passing\r\nvehicle!");

constexpr int32_t kSheet = 261;
constexpr int32_t kPictures = 123;
constexpr int32_t kTrainEvent = 174, kBarrelScene = 176, kPathEvent = 175;
constexpr int32_t kInvestigating = 870, kInvestigatingExt = 871;
constexpr int kForest = 5, kVillage = 7;
// Bounds both the search in State and the table kStatePlaces, so a state that State returns can
// index the table without a further check. A new state needs a row there as well as a higher
// count.
constexpr int kStates = 16;
constexpr int kMostDrops = 300;
// The rain's area, from the screen's corner.
constexpr double kRainWidth = 512, kRainHeight = 320;

// The places: button and rectangle.
struct Place {
    const ZVLiteral* id;
    double x1, y1;
};
// The values index kPlaces, so the two must keep the same order. A place inserted in one but not
// the other would shift the button and rectangle of those after it.
enum PlaceId {
    kTrain,
    kBooth,
    kForest1,
    kVillage1,
    kForest2,
    kVillage2,
    kLake,
    kMansion1,
    kMansion2,
    kVillage3,
    kBus
};
const Place kPlaces[] = {{&L_train, 408, 217},    {&L_booth, 361, 200},    {&L_forest1, 349, 150},
                         {&L_village1, 294, 209}, {&L_forest2, 287, 148},  {&L_village2, 208, 187},
                         {&L_lake, 141, 217},     {&L_mansion1, 125, 168}, {&L_mansion2, 70, 192},
                         {&L_village3, 238, 248}, {&L_bus, 29, 242}};
// Places are squares of this side measured from their top left corner: the train's runs from 408,
// 217 to 425, 234.
constexpr double kPlaceSize = 17;

// The moves, in the order they are handled: the place, the state it is pressed in, the new state,
// and for a leaving move the location set (-1 none) and the object made (-1 a staying move).
struct Move {
    PlaceId place;
    int from, to, location;
    int32_t object;
};
// The path forks at state 2. Forest1 leads through 3 and 4 to 5, where the lake gives 13 and the
// mansion 6, then 7. Village1 leads through 8 to 9, where the lake gives 14 and village2 gives 10;
// from 10 the lake gives 15 and the mansion 11, then 12. No two rows share both place and starting
// state, so a press has one meaning in each state.
const Move kMoves[] = {
    {kTrain, 0, 1, -1, kTrainEvent},
    {kBooth, 1, 2, -1, kBarrelScene},
    {kForest1, 2, 3, kForest, kInvestigating},
    {kVillage1, 2, 8, kVillage, kInvestigatingExt},
    {kForest2, 3, 4, kForest, kInvestigating},
    {kVillage2, 4, 5, kVillage, kInvestigating},
    {kLake, 5, 13, -1, -1},
    {kMansion1, 5, 6, -1, -1},
    {kMansion2, 6, 7, -1, -1},
    {kVillage3, 8, 9, kVillage, kInvestigating},
    {kLake, 9, 14, -1, -1},
    {kVillage2, 9, 10, -1, -1},
    {kLake, 10, 15, -1, -1},
    {kMansion1, 10, 11, -1, -1},
    {kMansion2, 11, 12, -1, -1},
};

// The places each state registers, in order (earlier states' places too: "can't go back").
const std::initializer_list<PlaceId> kStatePlaces[kStates] = {
    {kTrain},
    {kTrain, kBooth},
    {kTrain, kBooth, kForest1, kVillage1},
    {kTrain, kBooth, kForest1, kForest2},
    {kTrain, kBooth, kForest1, kForest2, kVillage2},
    {kTrain, kBooth, kForest1, kForest2, kVillage2, kLake, kMansion1},
    {kTrain, kBooth, kForest1, kForest2, kVillage2, kMansion1, kMansion2},
    {kTrain, kBooth, kForest1, kForest2, kVillage2, kMansion1, kMansion2, kBus},
    {kTrain, kBooth, kForest1, kVillage1, kVillage3},
    {kTrain, kBooth, kForest1, kVillage1, kVillage3, kVillage2, kLake},
    {kTrain, kBooth, kForest1, kVillage1, kVillage3, kVillage2, kMansion1, kLake},
    {kTrain, kBooth, kForest1, kVillage1, kVillage3, kVillage2, kMansion1, kMansion2},
    {kTrain, kBooth, kForest1, kVillage1, kVillage3, kVillage2, kMansion1, kMansion2, kBus},
    {kTrain, kBooth, kForest1, kForest2, kVillage2, kLake, kBus},
    {kTrain, kBooth, kForest1, kVillage1, kVillage3, kLake, kBus},
    {kTrain, kBooth, kVillage1, kVillage3, kLake, kMansion1, kBus},
};
// The state's picture: a frame of sprite 123 for states 0 to 3, frame 0 from 4 on.
constexpr int kStatePictures[] = {17, 1, 18, 19};

// The state of the screen, or -1 for a value that is no state.
int State(ZVObjectBase* self) {
    // Compares instead of converting, so a value such as 16 or 2.5 ends as -1 and is not rounded
    // to a neighbouring state. Draw then leaves out the state's pictures and Buttons registers
    // nothing.
    const ZVRValue path = VAR(path);
    for (int k = 0; k < kStates; ++k)
        if (path == k) return k;
    return -1;
}

void Sprite(ZVObjectBase* self, int32_t sprite, double frame, double x = 0, double y = 0) {
    ZVVQL_draw_sprite(self, sprite, static_cast<float>(frame), static_cast<float>(x), static_cast<float>(y));
}

// A new drop: its landing point in the rain's area and its life.
void AddDrop(ZVObjectBase* self, ZVObjectBase* other, double life) {
    // Widens the area by `edge` on each side: with an edge of 10, x would run from -10 to 522.
    // Create sets it to 0, which gives 0 to 512 across and 0 to 320 down.
    const double edge = ZVReal(VAR(edge));
    // A drop takes three consecutive entries in the order x, y, life. Create divides the list's
    // size by three to count drops, so the entries must be added together.
    FUNC(ds_list_add, VAR(rainlist), 0 - edge + ZVVQL_random(kRainWidth + 2 * edge));
    FUNC(ds_list_add, VAR(rainlist), 0 - edge + ZVVQL_random(kRainHeight + 2 * edge));
    FUNC(ds_list_add, VAR(rainlist), life);
}

void Narration(ZVObjectBase* self, int state) {
    // Both texts start from L_empty and are written on each Draw, so states from 4 on, and -1,
    // clear what an earlier state left.
    ZVRValue a = L_empty, b = L_empty;
    if (state == 0) {
        b = L_With_people_getting_e7cc3936;
    } else if (state == 1) {
        a = L_Curious_passengers_watch_53be7a95;
    } else if (state == 2) {
        a = L_W_What_the_hell_was_that_a2925335;
        b = L_Trying_to_catch_your_a3a248fd;
    } else if (state == 3) {
        a = L_Hiding_behind_a_tree_you_7318015d;
        b = L_You_don_t_stand_a_chance_498da7bb;
    }
    VAR(messagea) = a;
    VAR(messageb) = b;
}

void Moves(ZVObjectBase* self, ZVObjectBase* other) {
    for (const Move& m : kMoves) {
        // Tests `path`, the state the screen was made with, and not mystery_trigger[0]. The new
        // state written below therefore cannot set off a later row in the same pass.
        if (!(VAR(thing_pressed) == *kPlaces[m.place].id && VAR(path) == m.from)) continue;
        CALL(thing);
        GVAR(mystery_trigger)[0] = m.to;
        // A staying move ends here: the run's state has changed, but this screen lives on with its
        // old `path`.
        if (m.object < 0) continue;
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        // Location and investigation are set before the new object is made, so its set-up can
        // already read them. Village1 pressed in state 2 stores state 8, sets location 7 and
        // investigation[0] to 175, then makes object 871. With -1 the old location stays.
        if (m.location >= 0) GVAR(location) = m.location;
        if (m.object == kInvestigatingExt) GVAR(investigation)[0] = kPathEvent;
        CALL(instance_create, 0, 0, m.object);
    }
}

bool Over(ZVObjectBase* self, ZVObjectBase* other, PlaceId place) {
    const Place& p = kPlaces[place];
    // Uses the same rectangle as the place's clickable in Buttons, so the label appears exactly
    // over the button.
    return ZVBool(CALL(check_mousehover, p.x1, p.y1, p.x1 + kPlaceSize, p.y1 + kPlaceSize));
}

void Buttons(ZVObjectBase* self, ZVObjectBase* other, int state) {
    if (state < 0) return;
    // Places already passed are registered too, but pressing one changes nothing, because Moves
    // has no row for it from the current state.
    for (PlaceId place : kStatePlaces[state]) {
        const Place& p = kPlaces[place];
        CALL(clickable, p.x1, p.y1, p.x1 + kPlaceSize, p.y1 + kPlaceSize, *p.id);
    }
    // Hover labels belong to states 0 and 1 only. Later states leave before `shown` is updated or
    // drawn.
    if (state > 1) return;
    if (state == 0)
        VAR(shown) = Over(self, other, kTrain) ? ZVRValue(L_TRAIN_COMPARTMENT) : ZVRValue(L_empty);
    else if (Over(self, other, kTrain))
        VAR(shown) = L_lparen_can_apos_t_go_back_rparen;
    else if (Over(self, other, kBooth))
        VAR(shown) = L_CURIOUS_BUILDING;
    else
        VAR(shown) = L_empty;
    CALL(text_init, 4, c_black, fa_center, fa_top);
    FUNC(draw_text, 414, 267, VAR(shown));
}
}  // namespace

void vql_Object_q017_pax02_map_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    VAR(messagea) = L_empty;
    VAR(messageb) = L_empty;
    VAR(alfa) = 1;
    VAR(death) = 0;
    VAR(sinus) = 0;
    VAR(hh) = 0;
    VAR(characters) = 0;
    VAR(img) = 0;
    VAR(freq) = 1;
    VAR(amp_mix) = 0;
    // The only read of the run's state; from here on the screen works from this copy.
    VAR(path) = GVAR(mystery_trigger)[0];
    VAR(shake_x) = 0;
    VAR(shake_y) = 0;
    VAR(thing_pressed) = L_empty;
    GVAR(mystery_location) = L_mystery_17;
    ZVAt(game_objects::overload, g_VAR_event_teraz) = 0;
    ZVAt(game_objects::overload, g_VAR_event_max) = 99;
    VAR(shown) = L_empty;
    VAR(rainlist) = FUNC(ds_list_create);
    VAR(winddirection) = ZVVQL_random(360);
    VAR(windspeed) = 0;
    VAR(length) = 2;
    VAR(edge) = 0;
    // The loop below fills the list with 300 drops, 900 entries, before the first Draw. AddDrop
    // needs rainlist and edge, so both are set above. The random life up to 50 keeps the first
    // drops from all being at the same age.
    VAR(max_raindrops) = kMostDrops;
    while (FUNC(ds_list_size, VAR(rainlist)) / 3 < VAR(max_raindrops)) AddDrop(self, other, ZVVQL_random(50));
}

void vql_Object_q017_pax02_map_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(event_step);
    CALL(click_load);
    if (VAR(shake_x) > 0) VAR(shake_x) -= 0.5;
    if (VAR(shake_y) > 0) VAR(shake_y) -= 0.5;
    // Advances the phase that Draw passes to draw_wavy; without it the wave would stand still.
    VAR(sinus) += 0.05;
}

// The developer key Control shows the path's start on the open screen (the run keeps its state).
void vql_Object_q017_pax02_map_KeyPress_17(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    // Only the copy goes back to 0, but a move made afterwards does write the run's state:
    // pressing the train then stores 1.
    if (GVAR(debug) == 1) VAR(path) = 0;
}

void vql_Object_q017_pax02_map_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    // Taken once, so the pictures, texts and buttons of one frame agree on the state.
    const int state = State(self);
    Sprite(self, kSheet, 0);
    CALL(draw_wavy, 0, 0, kSheet, 1, 1, 0.05, VAR(sinus));
    // Rain goes over the waving background but under layer 18, the state's pictures and the texts,
    // which are drawn later.
    drawing::RainOver(self, other, kRainHeight);
    Sprite(self, kSheet, 18);
    Narration(self, state);
    if (state >= 0) {
        // Frames 2 to 17 of the sheet belong to states 0 to 15, which is why the fixed layers use
        // 0, 1 and 18.
        Sprite(self, kSheet, state + 2);
        Sprite(self, kPictures,
               state < static_cast<int>(std::size(kStatePictures)) ? kStatePictures[state] : 0);
    }
    CALL(text_init, 2, c_black, fa_center, fa_top);
    FUNC(draw_text, 200, 28 + VAR(hh), VAR(messagea));
    FUNC(draw_text, 400, 11 + VAR(hh), VAR(messageb));
    // Handles thing_pressed before this frame's buttons are registered. After a leaving move the
    // rest of this Draw still runs, using the state read at the top.
    Moves(self, other);
    Buttons(self, other, state);
    if (GVAR(debug) == 1) {
        const ZVRValue t = FUNC(string, VAR(path)) + L_sp_slash + FUNC(string, VAR(path));
        CALL(text_init, 4, c_black, fa_left, fa_top);
        // Four black copies, each one pixel off, make an outline; the white copy must come last to
        // lie on top.
        FUNC(draw_text, 1, 0, t);
        FUNC(draw_text, -1, 0, t);
        FUNC(draw_text, 0, 1, t);
        FUNC(draw_text, 0, -1, t);
        CALL(text_init, 4, c_white, fa_left, fa_top);
        FUNC(draw_text, 0, 0, t);
    }
    // Drawn last at y 288 to cover what reaches below the picture, since the rain's area goes down
    // to 320.
    Sprite(self, kSheet, 0, 0, 288);
}
