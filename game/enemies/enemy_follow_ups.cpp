// The Destroy events of the enemies that lead a story on: most create their mystery's next screen
// only when beaten (an encounter left with the health up creates nothing; a flight sets the health
// to 0 and so leads on, as the special run's ending choices expect); a few create theirs
// whatever the outcome, some after clearing the input so that the press that ended the fight does
// not reach the next screen; the gardener's and the nameless horror's choose it.
#include "game/enemies/enemies.h"
#include "game/tables/card_objects.gen.h"

namespace {
using namespace game_objects;

// The ending the nameless horror's priest leads to, and the gardener's special moves.
constexpr int32_t kPriestEnding = 2, kGardenerMoves = 5;
// The background the gardener's way out through the car leaves.
constexpr int32_t kCarBackground = 30;
// The ending choices of the gardener's fight.
constexpr int32_t kNeverAsked = 3, kThroughTheCar = 0, kAsked = 1;
}  // namespace

//> // nenm_009_scissorwoman: Destroy
//> if (enemy_health < 1) instance_create(0, 0, q007_goodending);
void vql_Object_nenm_009_scissorwoman_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FollowUpWhenBeaten(self, other, q007_goodending);
}

//> // nenm_015_janitorboss: Destroy
void vql_Object_nenm_015_janitorboss_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(instance_create, 0, 0, q001_janitor_endnormal);
}

//> // nenm_018_dreamdevourer: Destroy
//> if (enemy_health < 1) instance_create(0, 0, q004_coma_END);
void vql_Object_nenm_018_dreamdevourer_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FollowUpWhenBeaten(self, other, q004_coma_END);
}

//> // nenm_024_akamanto: Destroy
//> if (enemy_health < 1) instance_create(0, 0, q009_crimson_END);
void vql_Object_nenm_024_akamanto_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FollowUpWhenBeaten(self, other, q009_crimson_END);
}

//> // nenm_027_akamantotrueform: Destroy
//> if (enemy_health < 1) instance_create(0, 0, q009_crimson_END);
void vql_Object_nenm_027_akamantotrueform_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FollowUpWhenBeaten(self, other, q009_crimson_END);
}

//> // nenm_029_scissorwomanhalf: Destroy
//> if (enemy_health < 1) instance_create(0, 0, o_quest_007_end);
void vql_Object_nenm_029_scissorwomanhalf_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FollowUpWhenBeaten(self, other, o_quest_007_end);
}

//> // nenm_044_scissorwomanburn: Destroy
//> if (enemy_health < 1) instance_create(0, 0, o_quest_007_end);
void vql_Object_nenm_044_scissorwomanburn_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FollowUpWhenBeaten(self, other, o_quest_007_end);
}

//> // nenm_050_ootarutheinnercoil: Destroy
//> if (enemy_health < 1) instance_create(0, 0, q005_household_endnormal);
void vql_Object_nenm_050_ootarutheinnercoil_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FollowUpWhenBeaten(self, other, q005_household_endnormal);
}

//> // nenm_058_horribleoldman: Destroy
void vql_Object_nenm_058_horribleoldman_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(instance_create, 0, 0, q018_ending);
}

//> // nenm_062_shirothegardener: Destroy
void vql_Object_nenm_062_shirothegardener_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(enemy_run) == 0) {
        if (VAR(combat_specialmoves)[0] == kGardenerMoves)
            GVAR(mystery_end_choice) = kNeverAsked;
        else if (VAR(my_background) == kCarBackground)
            GVAR(mystery_end_choice) = kThroughTheCar;
        else
            GVAR(mystery_end_choice) = kAsked;
    }
    FollowUpWhenBeaten(self, other, q019_botany_END);
}

//> // nenm_063_together: Destroy
void vql_Object_nenm_063_together_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(instance_create, 0, 0, q020_bulletin_END);
}

//> // nenm_070_centcrawler: Destroy
void vql_Object_nenm_070_centcrawler_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FUNC(io_clear);
    CALL(instance_create, 0, 0, q003_abnormal_END);
}

//> // nenm_071_thessepingapostle: Destroy
void vql_Object_nenm_071_thessepingapostle_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FUNC(io_clear);
    CALL(instance_create, 0, 0, q006_END);
}

//> // nenm_072_namelesshorror: Destroy
void vql_Object_nenm_072_namelesshorror_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FUNC(io_clear);
    if (GVAR(mystery_end_choice) == kPriestEnding)
        CALL(instance_create, 0, 0, q010_END);
    else
        CALL(instance_create, 0, 0, q010_endinga);
}

//> // nenm_080_ichirosan: Destroy
//> if (enemy_health < 1) instance_create(0, 0, q011_painting_END);
void vql_Object_nenm_080_ichirosan_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FollowUpWhenBeaten(self, other, q011_painting_END);
}

//> // nenm_081_painting: Destroy
//> if (enemy_health < 1) instance_create(0, 0, q011_painting_END);
void vql_Object_nenm_081_painting_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FollowUpWhenBeaten(self, other, q011_painting_END);
}

//> // nenm_082_meathorror: Destroy
//> if (enemy_health < 1) instance_create(0, 0, q013_seaside_END);
void vql_Object_nenm_082_meathorror_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FollowUpWhenBeaten(self, other, q013_seaside_END);
}

//> // nenm_083_kabukikiller: Destroy
//> if (enemy_health < 1) instance_create(0, 0, q014_nails_END);
void vql_Object_nenm_083_kabukikiller_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FollowUpWhenBeaten(self, other, q014_nails_END);
}

//> // nenm_084_unfinishedchild: Destroy
//> if (enemy_health < 1) instance_create(0, 0, q014_nails_END);
void vql_Object_nenm_084_unfinishedchild_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FollowUpWhenBeaten(self, other, q014_nails_END);
}

//> // nenm_087_fertilitygoddess: Destroy
//> if (enemy_health < 1) instance_create(0, 0, q016_pax_END);
void vql_Object_nenm_087_fertilitygoddess_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FollowUpWhenBeaten(self, other, q016_pax_END);
}

//> // nenm_088_shiokawaschool: Destroy
//> if (enemy_health < 1) instance_create(0, 0, q022_teacher_END);
void vql_Object_nenm_088_shiokawaschool_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FollowUpWhenBeaten(self, other, q022_teacher_END);
}

//> // nenm_089_gorystudent: Destroy
void vql_Object_nenm_089_gorystudent_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(instance_create, 0, 0, card_objects::nenm_088_shiokawaschool);
}

//> // nenm_097_roomate: Destroy
//> if (enemy_health < 1) instance_create(0, 0, q021_velda_END);
void vql_Object_nenm_097_roomate_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FollowUpWhenBeaten(self, other, q021_velda_END);
}
