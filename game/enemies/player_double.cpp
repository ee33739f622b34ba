// The player's double, the hospital mystery's closing fight (nenm_075_youquestionmark): its
// Create takes the played character's face and name, and the way the fight opens; its Destroy
// leads to the mystery's end screen, after a win or the special run.
#include "game/enemies/enemies.h"

namespace {
using namespace game_objects;

// The face shown for a portrait the table does not list, and the extra moves of the special run.
constexpr int32_t kDefaultFace = 4, kSpecialRunMoves = 3;
// The mystery's progress cell that picks the opening, and its value for the first one.
constexpr int32_t kOpeningCell = 2, kFirstOpening = 1;

// A row of the portraits: the numbers it matches (the second 0 for none), the face's frame of the
// portrait sheet, and the name's row of a text grid.
struct Portrait {
    int32_t number, alias, face, row;
    const SZVVar& grid;
};
const Portrait kPortraits[] = {
    {307, 57, 0, 32, g_VAR_LOC_cha}, {159, 311, 3, 44, g_VAR_LOC_cha}, {157, 0, 2, 40, g_VAR_LOC_cha},
    {156, 0, 1, 36, g_VAR_LOC_cha},  {152, 0, 4, 48, g_VAR_LOC_cha},   {153, 0, 5, 52, g_VAR_LOC_cha},
    {158, 0, 6, 56, g_VAR_LOC_cha},  {155, 0, 7, 60, g_VAR_LOC_cha},   {301, 0, 8, 64, g_VAR_LOC_cha},
    {151, 0, 9, 68, g_VAR_LOC_cha},  {154, 0, 4, 72, g_VAR_LOC_cha},   {245, 0, 10, 1, g_VAR_LOC_ichi},
    {150, 0, 10, 8, g_VAR_LOC_ichi}, {316, 0, 11, 1, g_VAR_LOC_san},
};

// In the first opening the damage it works from rises by 1 after newcombat_myinit has taken it
// into the attack, so its hits stay as they are.
//> var p = global.char_portrait;
//> my_face = 4;
//> if (p == <number> || p == <alias>) { my_face = <face>; enemy_name = scrScript(<row>, <grid>); }  // each row of kPortraits, a test of its own
//> story_combat = 1;
//> if (global.mystery_trigger[2] == 1) { temp_damage += 1; enemy_intro = my_card_setup[6]; }
//> else enemy_penalty[0][1] = "ALL";
//> global.mystery_end_choice = 0;
//> combat_specialmoves[1] = 3;
void PlayerDouble(ZVObjectBase* self, ZVObjectBase* other) {
    const ZVRValue p = GVAR(char_portrait);
    VAR(my_face) = kDefaultFace;
    for (const Portrait& portrait : kPortraits) {
        if (p == portrait.number || (portrait.alias != 0 && p == portrait.alias)) {
            VAR(my_face) = portrait.face;
            VAR(enemy_name) = CALL(scrScript, portrait.row, ZVGlobal(portrait.grid));
        }
    }
    VAR(story_combat) = 1;
    if (GVAR(mystery_trigger)[kOpeningCell] == kFirstOpening) {
        VAR(temp_damage) += 1;
        VAR(enemy_intro) = VAR(my_card_setup)[6];
    } else {
        VAR(enemy_penalty)[0][1] = L_ALL;
    }
    GVAR(mystery_end_choice) = 0;
    VAR(combat_specialmoves)[1] = kSpecialRunMoves;
}

const bool kOwnSteps = EnemyOwnSteps(75, nullptr, PlayerDouble);
}  // namespace

//> // nenm_075_youquestionmark: Destroy
//> if (enemy_health < 1) instance_create(0, 0, q008_hospital_END);
void vql_Object_nenm_075_youquestionmark_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FollowUpWhenBeaten(self, other, q008_hospital_END);
}
