// Stand-ins for the mystery screens not built yet: the own screens of the mysteries that are not
// played on the map card and the climax cards of the mysteries other than 13 and 14.
#include "game/standins/standins.h"
#include "game/tables/card_objects.gen.h"

namespace {

// The one button of a stand-in screen, and its title: the mystery's.
bool Pressed(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& id) {
    CALL(text_init, 2, c_white, fa_center, fa_middle);
    CALL(draw_text_hext, 256, 120, ZVAt(game_objects::overload, g_VAR_quest_name), VAR(sep), 400);
    CALL(clickable, 206, 240, 306, 262, id);
    if (!(VAR(thing_pressed) == id)) return false;
    CALL(thing);
    return true;
}

void Open(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(click_init);
}

// An own screen: the visit ends at once, back to the mystery's place.
void SceneDraw(ZVObjectBase* self, ZVObjectBase* other) {
    if (Pressed(self, other, L_continue)) CALL(draw_card, 0);
}

// A climax card: its one option solves the mystery with its first outcome.
void ClimaxDraw(ZVObjectBase* self, ZVObjectBase* other, int32_t solved) {
    if (!Pressed(self, other, L_option1)) return;
    GVAR(mystery_end_choice) = 0;
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    CALL(instance_create, 0, 0, solved);
}
}  // namespace

// Minimal form: the own screen of mystery 18 (q018_map): the
// mystery's title and one button, "continue", which ends the visit (draw_card(0)): the screen's
// step is over.
#define ZV_SCENE_STANDIN(screen)                           \
    void vql_Object_##screen##_Create_0(ZV_EVENT_PARAMS) { \
        ZV_EVENT();                                        \
        Open(self, other);                                 \
    }                                                      \
    void vql_Object_##screen##_Draw_0(ZV_EVENT_PARAMS) {   \
        ZV_EVENT();                                        \
        SceneDraw(self, other);                            \
    }
ZV_SCENE_STANDIN(q018_map)
#undef ZV_SCENE_STANDIN

// Minimal form: the climax cards of the mysteries other than 13 and 14: the mystery's title and
// one option, "option1", which records the first outcome and opens the mystery's solved screen
// in place of the card (no page, no fight).
#define ZV_CLIMAX_STANDIN(card, solved)                  \
    void vql_Object_##card##_Create_0(ZV_EVENT_PARAMS) { \
        ZV_EVENT();                                      \
        Open(self, other);                               \
    }                                                    \
    void vql_Object_##card##_Draw_0(ZV_EVENT_PARAMS) {   \
        ZV_EVENT();                                      \
        ClimaxDraw(self, other, card_objects::solved);   \
    }
ZV_CLIMAX_STANDIN(q001_janitor_end_normal, q001_janitor_END)
ZV_CLIMAX_STANDIN(q001_janitor_endhalloween, q001_janitor_END)
ZV_CLIMAX_STANDIN(q002_forest_end_normal, q002_forest_END)
ZV_CLIMAX_STANDIN(q003_abnormal_end_normal, q003_abnormal_END)
ZV_CLIMAX_STANDIN(q004_coma_end_normal, q004_coma_END)
ZV_CLIMAX_STANDIN(q005_household_end_normal, q005_household_END)
ZV_CLIMAX_STANDIN(q006_mid_end, q006_END)
ZV_CLIMAX_STANDIN(q009_crimson_endnormal, q009_crimson_END)
ZV_CLIMAX_STANDIN(q015_ramen_endnormal, q015_ramen_END)
ZV_CLIMAX_STANDIN(q019_botany_preboss, q019_botany_END)
ZV_CLIMAX_STANDIN(q022_teacher_end_normal, q022_teacher_END)
#undef ZV_CLIMAX_STANDIN
