// Mystery 16's map o_pax_map: six places (bus, rock, inn, school, village, forest) offered by the
// visit (mystery_timer) and the stage (mystery_trigger[0]), the clues' list and their counters
// (mystery_trigger[1..3], places in [4..6]), three inner views (bus, rock, inn) and the rain field.
// A fresh instance is made for every opening; all that lasts lives in the two globals.
#include <iterator>

#include "game/scenes_hospital/scenes_hospital.h"
#include "game/scenes_train/scenes_train.h"
#include "game/tables/card_objects.gen.h"

namespace {
ZVLiteral L_bus("bus");
ZVLiteral L_rock("rock");
ZVLiteral L_inn("inn");
// An id for a spot inside the rock view. The village on the map answers to L_village, so the two
// presses cannot be mixed up.
ZVLiteral L_vil("vil");
ZVLiteral L_uff01("\uFF01");
ZVLiteral L_mystery_timer_colon_sp("mystery timer: ");

constexpr int32_t kSheet = 247;
constexpr int32_t kStrip = 261;
constexpr int32_t kSchoolEntrance = 170;  // o_pax_school
constexpr int32_t kInvestigating = 870;
constexpr int32_t kMessage = 835;    // o_combat_message
constexpr int32_t kAssailant = 451;  // nenm_047_sweatyassailant
constexpr int32_t kGoddess = 55;     // nenm_087_fertilitygoddess
// kFinalStage is a mark that the inn writes into mystery_trigger[0], not a count meant to be
// reached. Starting from stage 2, a school visit on each of visits 3 to 9 adds 2 seven times and
// ends at 16, still below 22.
constexpr int kLastVisit = 10, kFinalStage = 22;
constexpr int kPlaces = 6;
constexpr int kClues = 3;
// Values for the global location. They are a different numbering from the clues' place codes;
// MapPresses pairs forest 5 with code 2 and village 7 with code 1.
constexpr int kForest = 5, kVillage = 7;
// A clue's place code: 0 the school, 1 the village, 2 the forest; 99 once its message was shown.
constexpr int kShown = 99;

// The places: button, mark frame of the instance's sprite, rectangle, hover text.
struct Place {
    const ZVLiteral* id;
    int mark;
    double x1, y1, x2, y2;
    int hover;
};
// These values index both allow and kPlaceRow, so the enum and the table must keep the same order.
enum { kBus, kRock, kInn, kSchool, kVillagePlace, kForestPlace };
const Place kPlaceRow[kPlaces] = {
    {&L_bus, 8, 382, 235, 399, 252, 18},    {&L_rock, 9, 374, 175, 391, 192, 19},
    {&L_inn, 10, 183, 155, 200, 171, 20},   {&L_school, 13, 161, 106, 178, 123, 21},
    {&L_village, 16, 171, 67, 188, 84, 22}, {&L_forest, 17, 53, 142, 70, 159, 23}};
// The background by visit 1 to 10.
constexpr int kBackgrounds[] = {0, 0, 1, 1, 1, 2, 2, 3, 18, 19};

ZVRValue Map(int k) {
    return ZVRValue(ZVAt(game_objects::_transl, g_VAR_trn_mystery16_map)[k]);
}

ZVRValue Trigger(int k) {
    return ZVRValue(GVAR(mystery_trigger)[k]);
}

bool IsNumber(const ZVRValue& v) {
    return v.Kind() == VALUE_NUMBER;
}

// The visit and the stage, as numbers (a restored run may hold anything: no row applies then).
double Visit() {
    const ZVRValue v = GVAR(mystery_timer);
    // With -1 no test for a particular visit matches and visit > 3 fails, but visit < 3 holds, so
    // Draw uses the short heading of the early visits.
    return IsNumber(v) ? ZVReal(v) : -1;
}

double Stage() {
    const ZVRValue v = Trigger(0);
    return IsNumber(v) ? ZVReal(v) : -1;
}

void Sheet(ZVObjectBase* self, double frame, double x = 0, double y = 0) {
    ZVVQL_draw_sprite(self, kSheet, static_cast<float>(frame), static_cast<float>(x), static_cast<float>(y));
}

// The opening rules: the places offered, the top line with the clues' list, the goal line.
void OpeningRules(ZVObjectBase* self, ZVObjectBase* other, bool opening) {
    // The rules run from general to special and later ones override earlier ones. At visit 10 the
    // rule for visits above 3 first offers five places, then the last visit's rule leaves only the
    // inn; if the stage is 22 as well, the final rule swaps the inn for the rock.
    const double visit = Visit(), stage = Stage();
    // Changes only the places listed. The others keep their state from earlier rules or from an
    // earlier run on the same instance.
    auto offer = [&](std::initializer_list<int> on, std::initializer_list<int> off) {
        for (int n : on) VAR(allow)[n] = true;
        for (int n : off) VAR(allow)[n] = false;
    };
    if (visit == 1) {
        offer({kBus}, {});
        VAR(top_show) = L_empty;
    }
    if (visit == 2) {
        offer({kRock, kInn}, {});
        VAR(top_show) = Map(0);
    }
    if (visit == 3) {
        offer({kRock, kInn, kSchool}, {});
        VAR(top_show) = Map(1);
    }
    // Only Create passes opening as true. The rerun from Step after leaving the inn passes false,
    // so it cannot hand out the notes and the message a second time.
    if (opening && visit == 4) {
        CALL(newcard_item, card_objects::itm_140_researchnotes);
        VAR(bbb) = CALL(instance_create, 0, 0, kMessage);
        ZVAt(VAR(bbb), g_VAR_my_text) = Map(17);
    }
    if (visit > 3) {
        //> for (k = 1; k <= 3; k++) { if (mystery_trigger[k + 3] == <code>) tLoc[k - 1] = <its name>;
        //>     tReas[k - 1] = mystery_trigger[k] < 1 ? "" : "#" + text[4 + k] + " (" + tLoc[k - 1] + ")"; }
        for (int k = 1; k <= kClues; ++k) {
            // With mystery_trigger[1] at 2 and mystery_trigger[4] at 1, tLoc[0] becomes Map(3) and
            // tReas[0] becomes a new line with Map(5) and Map(3) in brackets. Code 99 matches no
            // name, but the counter is then 0 and the entry is left empty.
            for (int code = 0; code < 3; ++code)
                if (Trigger(k + 3) == code) VAR(tLoc)[k - 1] = Map(2 + code);
            if (!IsNumber(Trigger(k)) || Trigger(k) < 1)
                VAR(tReas)[k - 1] = L_empty;
            else
                VAR(tReas)[k - 1] = L_hash + Map(4 + k) + L_sp_lparen + VAR(tLoc)[k - 1] + L_rparen;
        }
        offer({kRock, kInn, kSchool, kVillagePlace, kForestPlace}, {});
        VAR(top_show) = Map(8) + VAR(tReas)[0] + VAR(tReas)[1] + VAR(tReas)[2];
    }
    if (visit == kLastVisit) {
        offer({kInn}, {kRock, kSchool, kVillagePlace, kForestPlace});
        VAR(top_show) = Map(9);
    }
    if (stage == kFinalStage) {
        // The list of places to switch off matters here: the inn can set the final stage on a
        // living instance, where allow still holds true for the places offered before.
        offer({kRock}, {kInn, kSchool, kVillagePlace, kForestPlace});
        VAR(top_show) = Map(10);
    }
}

// The order of the tests decides. Visit 10 is also above 3, so the final goal has to be asked
// first, and stages 1 and 2 affect the goal only up to visit 3.
void GoalLine(ZVObjectBase* self) {
    const double visit = Visit(), stage = Stage();
    if (visit == kLastVisit || stage == kFinalStage)
        VAR(my_goal) = Map(12);
    else if (visit > 3)
        VAR(my_goal) = Map(13);
    else if (stage == 2)
        VAR(my_goal) = Map(14);
    else if (stage == 1)
        VAR(my_goal) = Map(15);
    else
        VAR(my_goal) = Map(16);
}

// The clues completed since the last opening, each told once.
void ClueMessages(ZVObjectBase* self, ZVObjectBase* other) {
    ZVRValue mark = L_bang;
    if (GVAR(language) == 1) mark = L_empty;
    if (GVAR(language) == 2 || GVAR(language) == 3) mark = L_uff01;
    for (int k = 1; k <= kClues; ++k) {
        if (Trigger(k) == 0 && !(Trigger(k + 3) == kShown)) {
            VAR(bbb) = CALL(instance_create, 0, 0, kMessage);
            ZVAt(VAR(bbb), g_VAR_my_text) = Map(11) + L_colon_sp + Map(4 + k) + mark;
            // The mark lives in the global, so later openings skip this clue. As 99 is no place
            // code, CountClues can no longer match it either.
            GVAR(mystery_trigger)[k + 3] = kShown;
        }
    }
}

// A visit to a clue's place: each open clue found there counts one visit down.
void CountClues(int place) {
    // Counters 2, 1, 3 with places 1, 1, 2 become 1, 0, 3 after a visit to the village, since
    // clues sharing a place all count down. The test for above zero stops a finished counter at 0,
    // the exact value ClueMessages looks for at the next opening.
    for (int k = 1; k <= kClues; ++k)
        if (IsNumber(Trigger(k)) && Trigger(k) > 0 && Trigger(k + 3) == place) GVAR(mystery_trigger)[k] -= 1;
}

// A value that is not a number is left as it is, matching Visit, which treats it as no visit at
// all. AddToStage does the same for the stage.
void AddToVisit(double n) {
    if (IsNumber(GVAR(mystery_timer))) GVAR(mystery_timer) += n;
}

void AddToStage(double n) {
    if (IsNumber(Trigger(0))) GVAR(mystery_trigger)[0] += n;
}

void Curtain(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(instance_create, 0, 0, game_objects::o_curtain_square);
}

bool Over(ZVObjectBase* self, ZVObjectBase* other, double x1, double y1, double x2, double y2) {
    return ZVBool(CALL(check_mousehover, x1, y1, x2, y2));
}

void MapPresses(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(thing_pressed) == L_school) {
        CALL(thing);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, kSchoolEntrance);
        // The counters change after the school entrance is created, so anything it reads while
        // being created is still the old visit and stage. The forest and the village below count
        // first and create afterwards.
        CountClues(0);
        AddToStage(2);
        AddToVisit(1);
    }
    if (VAR(thing_pressed) == L_inn) {
        CALL(thing);
        // specjal selects what Draw shows: 0 the map, 1 the bus, 2 the rock, 3 the inn. Draw tests
        // it after MapPresses, so the view appears in the same draw as the press. Opening a view
        // does not itself use up a visit.
        VAR(specjal) = 3;
        Curtain(self, other);
    }
    if (VAR(thing_pressed) == L_bus) {
        CALL(thing);
        VAR(specjal) = 1;
        Curtain(self, other);
    }
    // The forest and the village: a visit of the town's location, counting down its clues.
    struct Walk {
        const ZVLiteral* id;
        int place, location;
    };
    for (const Walk& w : {Walk{&L_forest, 2, kForest}, Walk{&L_village, 1, kVillage}}) {
        if (!(VAR(thing_pressed) == *w.id)) continue;
        CALL(thing);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        AddToVisit(1);
        CountClues(w.place);
        GVAR(location) = w.location;
        CALL(instance_create, 0, 0, kInvestigating);
    }
    if (VAR(thing_pressed) == L_rock) {
        // OpeningRules offers the rock at visit 10 only once the stage is 22. From there the press
        // leaves the map for good instead of opening the rock view.
        if (Visit() == kLastVisit || Stage() == kFinalStage) {
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            CALL(instance_create, 0, 0, kGoddess);
        } else {
            CALL(thing);
            VAR(specjal) = 2;
            Curtain(self, other);
            VAR(mini_Text) = Map(26);
        }
    }
}

// The only way out is continue, which ends this instance. The visit is raised before the next
// object is created, so the map's next opening starts from the new number.
void BusView(ZVObjectBase* self, ZVObjectBase* other) {
    Sheet(self, 7);
    CALL(text_init, 4, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 165, 194, Map(27), VAR(sep), 290);
    CALL(clickable, 300, 255, 312, 267, L_continue);
    if (VAR(thing_pressed) == L_continue) {
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        AddToVisit(1);
        CALL(thing);
        CALL(instance_create, 0, 0, kAssailant);
    }
}

void RockView(ZVObjectBase* self, ZVObjectBase* other) {
    Sheet(self, 12);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 37, 11, Map(28), 0, 2, 0);
    CALL(text_init, 4, c_white, fa_center, fa_top);
    // mini_Text stays on the instance, so a spot's text remains until another is pressed. The
    // presses are tested after this draw call, so a new text shows from the next draw on.
    CALL(draw_text_hext, 69, 110, VAR(mini_Text), VAR(sep), 113);
    CALL(text_init, 4, c_black, fa_center, fa_middle);
    CALL(clickable_text, 9, 266, 127, 278, L_continue, 0, GVAR(newvalign)[2],
         CALL(scrScript, 12, GVAR(LOC_ui)));
    CALL(clickable, 278, 85, 324, 97, L_vil);
    CALL(clickable, 339, 106, 381, 181, L_rock);
    if (VAR(thing_pressed) == L_vil) {
        CALL(thing);
        VAR(mini_Text) = Map(29);
    }
    if (VAR(thing_pressed) == L_rock) {
        CALL(thing);
        VAR(mini_Text) = Map(30);
    }
    if (VAR(thing_pressed) == L_continue) {
        // Nothing the opening rules depend on has changed in this view, so unlike the inn it
        // returns without asking for an update.
        VAR(specjal) = 0;
        Curtain(self, other);
        CALL(thing);
    }
}

// One block of the inn: its text, picture, title, body and buttons.
void InnBlock(ZVObjectBase* self, ZVObjectBase* other, int text, int frame, double width, bool three) {
    VAR(mini_Text) = Map(text);
    Sheet(self, frame);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 37, 10, CALL(scrScript, 375, GVAR(LOC_mys)), 0, 2, 0);
    CALL(text_init, 4, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 362, 70, VAR(mini_Text), VAR(sep), width);
    // The first talk has a single continue button at the right. The other blocks put three at the
    // lower left, and InnHelp repeats their rectangles, so the two must be changed together.
    if (!three) {
        CALL(clickable, 472, 260, 497, 285, L_continue);
        return;
    }
    CALL(clickable, 4, 267, 21, 284, L_rest);
    CALL(clickable, 27, 267, 44, 284, L_exit);
    CALL(clickable, 50, 267, 67, 284, L_continue);
}

// The help line of the inn's three buttons, the texts over rest, exit and continue.
void InnHelp(ZVObjectBase* self, ZVObjectBase* other, int rest, int exit, int go) {
    if (Over(self, other, 4, 267, 21, 284))
        VAR(my_show) = Map(rest);
    else if (Over(self, other, 27, 267, 44, 284))
        VAR(my_show) = Map(exit);
    else if (Over(self, other, 50, 267, 67, 284))
        VAR(my_show) = Map(go);
    else
        VAR(my_show) = L_empty;
    CALL(text_init, 2, c_black, fa_left, fa_top);
    CALL(draw_text_hext, 5, 228, VAR(my_show), VAR(sep), 254);
}

void BackToMap(ZVObjectBase* self) {
    VAR(specjal) = 0;
    // Step picks this up, clears it and reruns the rules and the goal. As they are read only then,
    // callers may change the visit or stage after calling this.
    VAR(update) = 1;
}

void InnView(ZVObjectBase* self, ZVObjectBase* other) {
    const auto pressed = [&](const ZVLiteral& id) { return VAR(thing_pressed) == id; };
    if (Stage() == 0) {
        InnBlock(self, other, 31, 14, 254, false);
        if (pressed(L_continue)) {
            CALL(thing);
            GVAR(mystery_trigger)[0] = 1;
        }
    }
    // Stages 1 and 2: their rest and exit only log.
    for (int stage : {1, 2}) {
        // Stage() is read afresh on each pass. Moving from 0 to 1 above, or from 1 to 2 in the
        // first pass, therefore draws the following block once in the same draw.
        if (!(Stage() == stage)) continue;
        InnBlock(self, other, stage == 1 ? 32 : 38, 15, stage == 1 ? 254 : 274, true);
        if (pressed(L_continue)) {
            CALL(thing);
            BackToMap(self);
            if (stage == 1) {
                // Leaving at visit 2 and stage 1 gives visit 3 and stage 2: the rules then add the
                // school to the places, and the goal becomes Map(14).
                AddToVisit(1);
                AddToStage(1);
            }
        }
        InnHelp(self, other, 33, 34, 35);
        if (pressed(L_rest)) {
            Curtain(self, other);
            CALL(thing);
            CALL(log, Map(36));
        }
        if (pressed(L_exit)) {
            Curtain(self, other);
            CALL(thing);
            CALL(log, Map(37));
        }
    }
    // Exit is the button that moves the story on here. It sets the final stage, so the rerun rules
    // withdraw the inn and offer the rock; continue and rest leave visit and stage alone.
    if (Visit() == kLastVisit) {
        InnBlock(self, other, 39, 15, 274, true);
        if (pressed(L_continue)) CALL(thing);
        InnHelp(self, other, 40, 34, 40);
        if (pressed(L_rest)) CALL(thing);
        if (pressed(L_exit)) {
            Curtain(self, other);
            CALL(thing);
            GVAR(mystery_trigger)[0] = kFinalStage;
            BackToMap(self);
        }
    }
    // The last visit is excluded because the stage can be above 2 there as well, and both blocks
    // would be drawn over each other.
    if (!(Visit() == kLastVisit) && Stage() > 2) {
        InnBlock(self, other, 41, 15, 274, true);
        if (pressed(L_continue)) {
            CALL(thing);
            BackToMap(self);
        }
        InnHelp(self, other, 33, 34, 35);
        if (pressed(L_rest)) {
            Curtain(self, other);
            CALL(thing);
            CALL(event_reason_loss, -2);
            CALL(event_stamina_loss, -2);
            CALL(log, Map(42));
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            // Resting uses up a visit without a call to CountClues, so no clue gets closer to
            // completion by it.
            AddToVisit(1);
            CALL(draw_card, 0);
        }
        if (pressed(L_exit)) {
            Curtain(self, other);
            CALL(thing);
            bool complete = false;
            // One finished clue is enough: counters 3, 0, 2 count as complete. Otherwise exit only
            // logs a line and the inn stays open, since specjal keeps its value.
            for (int k = 1; k <= kClues; ++k) complete = complete || (IsNumber(Trigger(k)) && Trigger(k) < 1);
            if (complete) {
                GVAR(mystery_trigger)[0] = kFinalStage;
                BackToMap(self);
            } else {
                CALL(log, Map(37));
            }
        }
    }
}
}  // namespace

void vql_Object_o_pax_map_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(specjal) = 0;
    // The rain starts off and alarm 1 copies rain_trigger two steps later, so a change to that
    // global within those steps still counts.
    ZVAlarm(self, 1) = 2;
    VAR(rain) = false;
    for (int n = 0; n < kPlaces; ++n) VAR(allow)[n] = false;
    VAR(thing_pressed) = L_empty;
    VAR(sinus) = 0;
    VAR(rainlist) = FUNC(ds_list_create);
    VAR(winddirection) = ZVVQL_random(360);
    VAR(windspeed) = 0;
    VAR(length) = 2;
    VAR(edge) = 0;
    const double visit = Visit();
    // Gives 200 drops at visit 1, 400 at visit 2, 550 at visit 3 and 900 at visit 10.
    VAR(max_raindrops) = visit == 1 ? 200 : visit == 2 ? 400 : 400 + 50 * visit;
    VAR(update) = 0;
    const double edge = ZVReal(VAR(edge));
    // A drop is three entries in a row, x, y and a random value up to 50, hence the division by 3.
    // At visit 1 the loop ends at 600 entries. The three adds must stay together and in order.
    while (FUNC(ds_list_size, VAR(rainlist)) / 3 < VAR(max_raindrops)) {
        FUNC(ds_list_add, VAR(rainlist), 0 - edge + ZVVQL_random(512 + 2 * edge));
        FUNC(ds_list_add, VAR(rainlist), 0 - edge + ZVVQL_random(288 + 2 * edge));
        FUNC(ds_list_add, VAR(rainlist), ZVVQL_random(50));
    }
    // Emptied first because the rules fill it only when one applies; Draw leaves out the top panel
    // while it is empty.
    VAR(top_show) = L_empty;
    OpeningRules(self, other, true);
    ClueMessages(self, other);
    GoalLine(self);
    ZVVQL_show_debug_message(L_mystery_timer_colon_sp + FUNC(string, GVAR(mystery_timer)));
}

void vql_Object_o_pax_map_Alarm_1(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(rain) = GVAR(rain_trigger);
}

void vql_Object_o_pax_map_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(sinus) += 0.05;
    if (VAR(update) == 1) {
        VAR(update) = 0;
        OpeningRules(self, other, false);
        GoalLine(self);
    }
}

void vql_Object_o_pax_map_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const double visit = Visit();
    // Guards the array index: the visit must be a whole number from 1 to 10. Visit 9 reads index 8
    // and gets frame 18; -1 or 2.5 draws no background.
    if (visit >= 1 && visit <= kLastVisit && visit == static_cast<int>(visit))
        Sheet(self, kBackgrounds[static_cast<int>(visit) - 1]);
    CALL(draw_wavy, 0, 0, kSheet, 4, 1, 0.05, VAR(sinus));
    if (VAR(rain) == 1) CALL(scrRain);
    if (VAR(specjal) == 0) {
        Sheet(self, 6);
        CALL(text_init, 7, c_black, fa_left, fa_top);
        FUNC(draw_text, 37, 11, Map(25));
    }
    if (!(VAR(top_show) == L_empty)) {
        Sheet(self, 11);
        CALL(text_init, 4, c_white, fa_center, fa_top);
        CALL(draw_text_hext, 406, 8, VAR(top_show), VAR(sep), 196);
    }
    if (VAR(specjal) == 0) {
        for (int n = 0; n < kPlaces; ++n) {
            if (!(VAR(allow)[n] == 1)) continue;
            const Place& p = kPlaceRow[n];
            ZVVQL_draw_sprite(self, ZVInt(VAR(sprite_index)), static_cast<float>(p.mark), 0, 0);
            CALL(clickable, p.x1, p.y1, p.x2, p.y2, *p.id);
        }
    }
    // The goal is the default text, and the first offered place under the pointer replaces it.
    // This also runs while an inner view is open.
    VAR(shown) = visit < 3 ? ZVRValue(Map(24) + VAR(my_goal)) : ZVRValue(Map(25) + L_hash + VAR(my_goal));
    for (int n = 0; n < kPlaces; ++n) {
        const Place& p = kPlaceRow[n];
        if (Over(self, other, p.x1, p.y1, p.x2, p.y2) && VAR(allow)[n] == 1) {
            VAR(shown) = Map(p.hover);
            break;
        }
    }
    MapPresses(self, other);
    CALL(text_init, 4, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 145, 251, FUNC(string_hash_to_newline, VAR(shown)), VAR(sep), 270);
    // The views come after the map's texts and so lie over them. Leaving one sets specjal to 0,
    // never to another view, so at most one is drawn.
    if (VAR(specjal) == 1) BusView(self, other);
    if (VAR(specjal) == 2) RockView(self, other);
    if (VAR(specjal) == 3) InnView(self, other);
    ZVVQL_draw_sprite(self, kStrip, 0, 0, 288);
}
