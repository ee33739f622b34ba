// The enemies (`nenm_NNN_<name>`, children of parent_newcombat): each one's Create is a row of
// the roster table (enemy_roster.tsv), made through one of the two frames below with the row's
// cells; an enemy's own set-up statements (registered with EnemyOwnSteps) and its own Destroy,
// Step, Alarm and key events are written by hand beside it.
//
// A row's cells, in the table's column order (EnemyCreate):
//   number          the enemy number: `my_number`, its row of the enemy table `db`
//   card, setup, telegraph   its three text records on the text holder (eNN, eNN_setup,
//                   eNN_telegraph), copied whole into my_card, my_card_setup, my_card_telegraph
//   run, special, status, kind   newcombat_myinit's four arguments: whether the fight can be
//                   fled, whether the enemy announces strong attacks, the status card a strong
//                   attack deals (its object index, or "") and "injury" when it deals it
//   subtitle, element   the subtitle: element `element` of a record of the text holder, a text,
//                   or false when the Create makes no subtitle store
//   reward, reward_name, reward_image, bonus, bonus_name, bonus_image   newcombat_rewardsystem's
//                   six arguments; a name is element 0 of an item's text record, or a text
//   wave1, wave2, wave3   the art layers drawn wavy
//   background      newcombat_background's frame
//   a0 b0 t0 a1 b1 t1 a2 b2 t2   newcombat_sprite's three layers (frames a and b, steps each)
//   older           true: the picture of a strong attack is set by the older newcombat_specialsprite
//                   from sa0, sb0, st0 alone
//   sa0 ... st2     newcombat_specialsprite_ext's nine values
//   move_a move_b move_t, layer2_a layer2_b layer2_t   newcombat_move's and newcombat_move_layer2's
// OlderEnemyCreate's cells: number, card, setup, telegraph, run and special (numbers), the codex
// row (enemy_cardview_ini), status and kind (newcombat_status), reward, reward_name,
// reward_image (newcombat_reward_ext), skills (whether newcombat_init_skills runs), wave1, then
// background, sprites, special sprites and moves as above.
#pragma once

#include "game/enemies/enemies_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_enemies)

// A text cell of a row: a text, element `element` of a record of the text holder, or none
// (false).
class TextCell {
public:
    TextCell(const ZVLiteral& text) : m_text(&text.Value()) {}
    TextCell(const SZVVar& record) : m_record(&record) {}
    TextCell(bool) {}
    bool None() const { return m_text == nullptr && m_record == nullptr; }
    ZVRValue Value(const ZVRValue& element) const;

private:
    const ZVRValue* m_text = nullptr;
    const SZVVar* m_record = nullptr;
};

// A row of the set-up sequence's table, one field per column.
struct EnemyRow {
    const ZVRValue& number;
    const SZVVar &card, &setup, &telegraph;
    const ZVRValue &run, &special, &status, &kind;
    const TextCell& subtitle;
    const ZVRValue &element, &reward;
    const TextCell& rewardName;
    const ZVRValue &rewardImage, &bonus;
    const TextCell& bonusName;
    const ZVRValue &bonusImage, &wave1, &wave2, &wave3, &background;
    const ZVRValue &a0, &b0, &t0, &a1, &b1, &t1, &a2, &b2, &t2, &older;
    const ZVRValue &sa0, &sb0, &st0, &sa1, &sb1, &st1, &sa2, &sb2, &st2;
    const ZVRValue &moveA, &moveB, &moveT, &layer2A, &layer2B, &layer2T;
};
void EnemyCreate(ZVObjectBase* self, ZVObjectBase* other, const EnemyRow& row);

// A row of the older set-up's table, one field per column.
struct OlderEnemyRow {
    const ZVRValue& number;
    const SZVVar &card, &setup, &telegraph;
    const ZVRValue &run, &special, &codex, &status, &kind, &reward, &rewardName, &rewardImage, &skills,
        &wave1;
    const ZVRValue &background, &a0, &b0, &t0, &a1, &b1, &t1, &a2, &b2, &t2;
    const ZVRValue &sa0, &sb0, &st0, &sa1, &sb1, &st1, &sa2, &sb2, &st2;
    const ZVRValue &moveA, &moveB, &moveT, &layer2A, &layer2B, &layer2T;
};
void OlderEnemyCreate(ZVObjectBase* self, ZVObjectBase* other, const OlderEnemyRow& row);

// An enemy's own statements of its Create (EnemyCreate's rows), by its enemy number: `before`
// runs once the texts are taken, before newcombat_myinit; `after` once the set-up calls have run.
// A statement that the Create makes between two set-up calls runs after them all, since no later
// set-up call reads or writes what it sets (a set-up call that the Create makes again under a
// condition writes over the row's). Either may be null. Answers true, so that an enemy's file
// registers its steps as it starts: `const bool kOwnSteps = EnemyOwnSteps(24, Before, After);`.
using EnemySteps = void (*)(ZVObjectBase* self, ZVObjectBase* other);
bool EnemyOwnSteps(int32_t number, EnemySteps before, EnemySteps after);

// Destroy of an enemy that leads on when beaten: creates `follow_up` at (0, 0) while its health
// is below 1 (fractions and negatives included). A flight empties the health, so a fled fight
// leads on too: a story fight's special run is one of its mystery's endings.
void FollowUpWhenBeaten(ZVObjectBase* self, ZVObjectBase* other, int32_t followUp);
// The three dream enemies' count: one more met this run; the third unlocks achievement (1, 0)
// while its cell is empty.
void DreamEnemyMet(ZVObjectBase* self, ZVObjectBase* other);
// A glitch burst's repeating alarm 2: the next burst after 60 to 209 steps, then 5, 6 or 7
// glitches of one kind.
void GlitchBurst(ZVObjectBase* self, ZVObjectBase* other);
