// The own Create statements of the enemies 042 to 097 (the player's double has a file of its
// own): special actions, the story fights and the endings they choose, the cult hunters' seed-code
// look, the heiress's kin, the evil's counters and glitches, the gardener's moves, the encounters
// with a second enemy, the Shiokawa school's alarms and the dream salesman's count.
#include "game/enemies/enemies.h"

namespace {
ZVLiteral L_FERTILITY_attack_0_4face0fb("[FERTILITY]: attack 0: ");
ZVLiteral L_sp_slash_sp_attack_1_colon_sp(" / attack 1: ");

using namespace game_objects;

// The seed code that dresses the cult hunters as another enemy, and that look.
constexpr int32_t kHunterSeedCode = 5, kHunterBackground = 1, kHunterArt = 140;
// The special actions: "RAMBLING", the sacrifice and the special run, the gardener's, "PRIEST"
// with the special run, "ATTACK THE TEACHER".
constexpr int32_t kRamblingMoves = 3, kSacrificeMoves = 2, kGardenerMoves = 5, kPriestMoves = 3,
                  kTeacherMoves = 4;
// The doom each of the heiress's kin brings.
constexpr int32_t kKinDoom = 3;
// The gardener's support page.
constexpr int32_t kSupportStyle = 1;
// The nameless horror's priest.
constexpr int32_t kPriestHealth = 20;
// The goddess's second enemy: health, and in the trade-show demo.
constexpr int32_t kGoddessSecondHealth = 17, kDemoGoddessSecondHealth = 13;

//> combat_specialmoves[0] = 3;
void Rambling(ZVObjectBase* self, ZVObjectBase*) {
    VAR(combat_specialmoves)[0] = kRamblingMoves;
}

//> story_combat = 1;
void Story(ZVObjectBase* self, ZVObjectBase*) {
    VAR(story_combat) = 1;
}

//> if (global.seedcode == 5) { my_card = _transl.ex01; my_card_setup = _transl.ex01_setup; my_card_telegraph = _transl.ex01_telegraph; }
void HunterTexts(ZVObjectBase* self, ZVObjectBase*) {
    if (GVAR(seedcode) != kHunterSeedCode) return;
    VAR(my_card) = ZVAt(_transl, g_VAR_ex01);
    VAR(my_card_setup) = ZVAt(_transl, g_VAR_ex01_setup);
    VAR(my_card_telegraph) = ZVAt(_transl, g_VAR_ex01_telegraph);
}

//> if (global.seedcode == 5) {
//>     newcombat_background(1);
//>     newcombat_sprite(140, 140, 22, 0, 0, 30, 0, 0, 30);
//>     newcombat_specialsprite_ext(140, 140, 22, 0, 0, 30, 0, 0, 30);
//> }
void HunterLook(ZVObjectBase* self, ZVObjectBase* other) {
    if (GVAR(seedcode) != kHunterSeedCode) return;
    CALL(newcombat_background, kHunterBackground);
    CALL(newcombat_sprite, kHunterArt, kHunterArt, 22, 0, 0, 30, 0, 0, 30);
    CALL(newcombat_specialsprite_ext, kHunterArt, kHunterArt, 22, 0, 0, 30, 0, 0, 30);
}

//> global.mystery_end_choice = 1;
//> combat_specialmoves[0] = 2; combat_specialmoves[1] = 2;
//> story_combat = 1;
//> story_combat = 1;
void Ootaru(ZVObjectBase* self, ZVObjectBase*) {
    GVAR(mystery_end_choice) = 1;
    VAR(combat_specialmoves)[0] = kSacrificeMoves;
    VAR(combat_specialmoves)[1] = kSacrificeMoves;
    VAR(story_combat) = 1;
    VAR(story_combat) = 1;
}

//> log(_transl.e00_text[8]);
//> doom_add(3);
void HeiressKin(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(log, ZVAt(_transl, g_VAR_e00_text)[8]);
    CALL(doom_add, kKinDoom);
}

//> something_progressa = 0; something_progressb = 0;
void EvilCounters(ZVObjectBase* self, ZVObjectBase*) {
    VAR(something_progressa) = 0;
    VAR(something_progressb) = 0;
}

//> enemy_normal = false;
//> alarm[2] = random(300);
void Evil(ZVObjectBase* self, ZVObjectBase*) {
    VAR(enemy_normal) = false;
    ZVAlarm(self, 2) = ZVVQL_random(300);
}

// The health is the table's own, without the bonus of the mysteries solved.
//> walked = 0; braced = 0; broken = false;
//> enemy_health = dtb.db[my_number][1];
//> combat_specialmoves[0] = 5; story_combat = 1; style = 1;
//> xx31 = 0; xx32 = -1; xx3time = 21; xx3timemaks = xx3time;
void Gardener(ZVObjectBase* self, ZVObjectBase*) {
    VAR(walked) = 0;
    VAR(braced) = 0;
    VAR(broken) = false;
    VAR(enemy_health) = ZVAt(dtb, g_VAR_db)[VAR(my_number)][1];
    VAR(combat_specialmoves)[0] = kGardenerMoves;
    VAR(story_combat) = 1;
    VAR(style) = kSupportStyle;
    VAR(xx31) = 0;
    VAR(xx32) = -1;
    VAR(xx3time) = 21;
    VAR(xx3timemaks) = VAR(xx3time);
}

//> story_combat = 1;
//> global.mystery_end_choice = <choice>;
template <int32_t choice>
void StoryChoosing(ZVObjectBase* self, ZVObjectBase*) {
    VAR(story_combat) = 1;
    GVAR(mystery_end_choice) = choice;
}

//> priest_hp = 20;
//> global.mystery_end_choice = 0;
void NamelessHorrorFirst(ZVObjectBase* self, ZVObjectBase*) {
    VAR(priest_hp) = kPriestHealth;
    GVAR(mystery_end_choice) = 0;
}

//> combat_specialmoves[1] = 3;
//> story_combat = 1;
void NamelessHorror(ZVObjectBase* self, ZVObjectBase*) {
    VAR(combat_specialmoves)[1] = kPriestMoves;
    VAR(story_combat) = 1;
}

//> s_enemy_name = _transl.<setup>[6];
//> second_enemy = true;
//> s_enemy_health = health; s_enemy_power = power;
//> enemy_penalty[1][0] = amount; enemy_penalty[1][1] = "REA";
void SecondEnemy(ZVObjectBase* self, const SZVVar& setup, const ZVRValue& health, int32_t power,
                 int32_t amount) {
    VAR(s_enemy_name) = ZVAt(_transl, setup)[6];
    VAR(second_enemy) = true;
    VAR(s_enemy_health) = health;
    VAR(s_enemy_power) = power;
    VAR(enemy_penalty)[1][0] = amount;
    VAR(enemy_penalty)[1][1] = L_REA;
}

void Pachinko(ZVObjectBase* self, ZVObjectBase*) {
    SecondEnemy(self, g_VAR_e73_setup, 12, 13, 3);
}

void AnomalyAttendant(ZVObjectBase* self, ZVObjectBase*) {
    SecondEnemy(self, g_VAR_e74_setup, 9, 22, 3);
}

//> <the second enemy: health 17, or 13 in the demo>
//> if (global.mystery_trigger[1] < 1 && global.mystery_trigger[2] < 1 && global.mystery_trigger[3] < 1)
//>     global.mystery_end_choice = 0;
//> else global.mystery_end_choice = 1;
//> story_combat = 1;
//> show_debug_message("[FERTILITY]: attack 0: " + string(enemy_penalty[0][0]) + " / attack 1: " + string(enemy_penalty[1][0]));
void Goddess(ZVObjectBase* self, ZVObjectBase* other) {
    SecondEnemy(self, g_VAR_e87_setup, GVAR(paxdemo) == 1 ? kDemoGoddessSecondHealth : kGoddessSecondHealth,
                10, 1);
    if (GVAR(mystery_trigger)[1] < 1 && GVAR(mystery_trigger)[2] < 1 && GVAR(mystery_trigger)[3] < 1)
        GVAR(mystery_end_choice) = 0;
    else
        GVAR(mystery_end_choice) = 1;
    VAR(story_combat) = 1;
    ZVVQL_show_debug_message(L_FERTILITY_attack_0_4face0fb + FUNC(string, VAR(enemy_penalty)[0][0]) +
                             L_sp_slash_sp_attack_1_colon_sp + FUNC(string, VAR(enemy_penalty)[1][0]));
}

//> combat_specialmoves[1] = 4;
//> alarm[2] = random(300) + 120;
//> if (global.sidequest_completed == 0) global.mystery_end_choice = 1; else global.mystery_end_choice = 0;
//> story_combat = 1;
void ShiokawaSchool(ZVObjectBase* self, ZVObjectBase*) {
    VAR(combat_specialmoves)[1] = kTeacherMoves;
    ZVAlarm(self, 2) = ZVVQL_random(300) + 120;
    GVAR(mystery_end_choice) = GVAR(sidequest_completed) == 0 ? 1 : 0;
    VAR(story_combat) = 1;
}

//> alarm[2] = random(300) + 120;
//> story_combat = 1;
void Roommate(ZVObjectBase* self, ZVObjectBase*) {
    ZVAlarm(self, 2) = ZVVQL_random(300) + 120;
    VAR(story_combat) = 1;
}

const bool kOwnSteps[] = {
    EnemyOwnSteps(43, nullptr, Rambling),
    EnemyOwnSteps(48, HunterTexts, HunterLook),
    EnemyOwnSteps(49, HunterTexts, HunterLook),
    EnemyOwnSteps(50, nullptr, Ootaru),
    EnemyOwnSteps(51, nullptr, Rambling),
    EnemyOwnSteps(53, nullptr, HeiressKin),
    EnemyOwnSteps(54, nullptr, HeiressKin),
    EnemyOwnSteps(55, nullptr, HeiressKin),
    EnemyOwnSteps(58, nullptr, Story),
    EnemyOwnSteps(59, EvilCounters, Evil),
    EnemyOwnSteps(62, nullptr, Gardener),
    EnemyOwnSteps(63, nullptr, Story),
    EnemyOwnSteps(68, nullptr, DreamEnemyMet),
    EnemyOwnSteps(70, nullptr, StoryChoosing<1>),
    EnemyOwnSteps(71, nullptr, StoryChoosing<2>),
    EnemyOwnSteps(72, NamelessHorrorFirst, NamelessHorror),
    EnemyOwnSteps(73, nullptr, Pachinko),
    EnemyOwnSteps(74, nullptr, AnomalyAttendant),
    EnemyOwnSteps(80, nullptr, Story),
    EnemyOwnSteps(81, nullptr, Story),
    EnemyOwnSteps(82, nullptr, Story),
    EnemyOwnSteps(83, nullptr, StoryChoosing<1>),
    EnemyOwnSteps(84, nullptr, StoryChoosing<0>),
    EnemyOwnSteps(87, nullptr, Goddess),
    EnemyOwnSteps(88, nullptr, ShiokawaSchool),
    EnemyOwnSteps(89, nullptr, Story),
    EnemyOwnSteps(94, nullptr, DreamEnemyMet),
    EnemyOwnSteps(97, nullptr, Roommate),
};
}  // namespace
