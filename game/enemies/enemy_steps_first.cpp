// The own Create statements of the enemies 001 to 041: the rioter's reward and picture by
// investigator, the janitor's, the dream devourer's and the crimson mystery's story fights, the
// stalker girl's grudge, the young witch's box cutter, and the special actions of the glitched
// magician and the doll nurse.
#include "game/achievements/achievements.h"
#include "game/enemies/enemies.h"

namespace {
using namespace game_objects;

// The investigator whose rioter drops a switchblade, and its pictures.
constexpr int32_t kSwitchbladePortrait = 158, kSwitchbladeImage = 312, kSwitchbladeArt = 141;
// The box cutter's picture, and the achievement that turns the young witch's cutter whole.
constexpr int32_t kBoxCutterImage = 63, kWholeCutterRow = 2, kWholeCutterColumn = 0;
// The special actions: the manhole and "BURN IT ALL DOWN", "UNPLUG", "RAMBLING".
constexpr int32_t kManholeMoves = 1, kBurnMoves = 1, kUnplugMoves = 4, kRamblingMoves = 3;

//> if (global.char_portrait == 158) {
//>     newcombat_rewardsystem("item", _transl.trnsl_switchblade[0], 312, "item", _transl.trnsl_switchblade[0], 312);
//>     newcombat_sprite(141, 141, 27, 0, 0, 30, 0, 0, 30);
//>     newcombat_specialsprite_ext(141, 141, 27, 0, 0, 30, 0, 0, 30);
//> }
void Rioter(ZVObjectBase* self, ZVObjectBase* other) {
    if (GVAR(char_portrait) != kSwitchbladePortrait) return;
    const ZVRValue switchblade = ZVAt(_transl, g_VAR_trnsl_switchblade)[0];
    CALL(newcombat_rewardsystem, L_item, switchblade, kSwitchbladeImage, L_item, switchblade,
         kSwitchbladeImage);
    CALL(newcombat_sprite, kSwitchbladeArt, kSwitchbladeArt, 27, 0, 0, 30, 0, 0, 30);
    CALL(newcombat_specialsprite_ext, kSwitchbladeArt, kSwitchbladeArt, 27, 0, 0, 30, 0, 0, 30);
}

// It sets no second enemy, so the allies' count stays in a row that its fights never read.
//> enemy_penalty[1][0] += global.allies;
void Canus(ZVObjectBase* self, ZVObjectBase*) {
    VAR(enemy_penalty)[1][0] += GVAR(allies);
}

//> global.mystery_end_choice = 0;
//> combat_specialmoves[0] = 1; combat_specialmoves[1] = 1;
//> story_combat = 1;
void JanitorBoss(ZVObjectBase* self, ZVObjectBase*) {
    GVAR(mystery_end_choice) = 0;
    VAR(combat_specialmoves)[0] = kManholeMoves;
    VAR(combat_specialmoves)[1] = kBurnMoves;
    VAR(story_combat) = 1;
}

// Before the set-up: newcombat_init resets it, and the Create stores it again at the end.
//> story_combat = 1;
void DreamDevourerFirst(ZVObjectBase* self, ZVObjectBase*) {
    VAR(story_combat) = 1;
}

//> combat_specialmoves[0] = 4;
//> <the dream enemies' count>
//> story_combat = 1;
void DreamDevourer(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(combat_specialmoves)[0] = kUnplugMoves;
    DreamEnemyMet(self, other);
    VAR(story_combat) = 1;
}

//> enemy_penalty[0][0] += global.status_stalker;
void StalkerGirl(ZVObjectBase* self, ZVObjectBase*) {
    VAR(enemy_penalty)[0][0] += GVAR(status_stalker);
}

//> if (global.achiev[2][0] == <its unlock code>) {
//>     newcombat_rewardsystem("item", _transl.trnsl_boxcutter[0], 63, "item", _transl.trnsl_boxcutter[0], 63);
//>     if (global.ally_dog > 0) global.state_boxcutter += 1;
//> }
void YoungWitch(ZVObjectBase* self, ZVObjectBase* other) {
    if (!AchievementEarned(kWholeCutterRow, kWholeCutterColumn)) return;
    const ZVRValue cutter = ZVAt(_transl, g_VAR_trnsl_boxcutter)[0];
    CALL(newcombat_rewardsystem, L_item, cutter, kBoxCutterImage, L_item, cutter, kBoxCutterImage);
    if (GVAR(ally_dog) > 0) GVAR(state_boxcutter) += 1;
}

//> global.mystery_end_choice = 1;  // the first statement of its Create
void AkaMantoFirst(ZVObjectBase*, ZVObjectBase*) {
    GVAR(mystery_end_choice) = 1;
}

//> global.mystery_end_choice = 0;  // the first statement of its Create
void TrueFormFirst(ZVObjectBase*, ZVObjectBase*) {
    GVAR(mystery_end_choice) = 0;
}

//> story_combat = 1;
void CrimsonStory(ZVObjectBase* self, ZVObjectBase*) {
    VAR(story_combat) = 1;
}

//> combat_specialmoves[0] = 3;
void Rambling(ZVObjectBase* self, ZVObjectBase*) {
    VAR(combat_specialmoves)[0] = kRamblingMoves;
}

const bool kOwnSteps[] = {
    EnemyOwnSteps(2, nullptr, Rioter),
    EnemyOwnSteps(6, nullptr, Canus),
    EnemyOwnSteps(15, nullptr, JanitorBoss),
    EnemyOwnSteps(18, DreamDevourerFirst, DreamDevourer),
    EnemyOwnSteps(19, nullptr, StalkerGirl),
    EnemyOwnSteps(20, nullptr, YoungWitch),
    EnemyOwnSteps(24, AkaMantoFirst, CrimsonStory),
    EnemyOwnSteps(27, TrueFormFirst, CrimsonStory),
    EnemyOwnSteps(31, nullptr, Rambling),
    EnemyOwnSteps(41, nullptr, Rambling),
};
}  // namespace
