// The enemies' common Creates, from a row of the roster table (the cells: enemies.h): the set-up
// sequence and the older one, with the enemies' own statements registered by enemy number.
#include "game/enemies/enemies.h"

namespace {
using namespace game_objects;

// The enemy numbers own statements can be registered for.
constexpr int32_t kEnemyNumbers = 98;

struct OwnSteps {
    EnemySteps before = nullptr, after = nullptr;
};
// Zero-initialised before any file's registration runs.
OwnSteps g_ownSteps[kEnemyNumbers];

const OwnSteps& StepsOf(const ZVRValue& number) {
    static const OwnSteps kNone;
    const int32_t n = ZVInt(number);
    return n >= 0 && n < kEnemyNumbers ? g_ownSteps[n] : kNone;
}

//> my_number = number;
//> my_card = _transl.<card>; my_card_setup = _transl.<setup>; my_card_telegraph = _transl.<telegraph>;
void Texts(ZVObjectBase* self, const ZVRValue& number, const SZVVar& card, const SZVVar& setup,
           const SZVVar& telegraph) {
    VAR(my_number) = number;
    VAR(my_card) = ZVAt(_transl, card);
    VAR(my_card_setup) = ZVAt(_transl, setup);
    VAR(my_card_telegraph) = ZVAt(_transl, telegraph);
}
}  // namespace

ZVRValue TextCell::Value(const ZVRValue& element) const {
    if (m_record != nullptr) return ZVAt(_transl, *m_record)[element];
    return m_text != nullptr ? *m_text : ZVRValue(L_empty);
}

bool EnemyOwnSteps(int32_t number, EnemySteps before, EnemySteps after) {
    if (number < 0 || number >= kEnemyNumbers) return false;
    g_ownSteps[number] = OwnSteps{before, after};
    return true;
}

//> <the texts>
//> <the enemy's own statements before the set-up>
//> newcombat_myinit(run, special, status, kind);
//> newcombat_init();
//> newcombat_init_skills();
//> subtitle = <subtitle>;  // none for an enemy without the store
//> newcombat_rewardsystem(reward, reward_name, reward_image, bonus, bonus_name, bonus_image);
//> wave[<k>] = true;  // each layer k the row draws wavy
//> newcombat_background(background);
//> newcombat_sprite(a0, b0, t0, a1, b1, t1, a2, b2, t2);
//> newcombat_specialsprite_ext(sa0, sb0, st0, sa1, sb1, st1, sa2, sb2, st2);  // newcombat_specialsprite(sa0, sb0, st0) for the older picture
//> newcombat_move(move_a, move_b, move_t);
//> newcombat_move_layer2(layer2_a, layer2_b, layer2_t);
//> <the enemy's own statements after the set-up>
void EnemyCreate(ZVObjectBase* self, ZVObjectBase* other, const EnemyRow& row) {
    const OwnSteps& own = StepsOf(row.number);
    Texts(self, row.number, row.card, row.setup, row.telegraph);
    if (own.before != nullptr) own.before(self, other);
    CALL(newcombat_myinit, row.run, row.special, row.status, row.kind);
    CALL(newcombat_init);
    CALL(newcombat_init_skills);
    if (!row.subtitle.None()) VAR(subtitle) = row.subtitle.Value(row.element);
    CALL(newcombat_rewardsystem, row.reward, row.rewardName.Value(0), row.rewardImage, row.bonus,
         row.bonusName.Value(0), row.bonusImage);
    if (ZVBool(row.wave1)) VAR(wave)[1] = true;
    if (ZVBool(row.wave2)) VAR(wave)[2] = true;
    if (ZVBool(row.wave3)) VAR(wave)[3] = true;
    CALL(newcombat_background, row.background);
    CALL(newcombat_sprite, row.a0, row.b0, row.t0, row.a1, row.b1, row.t1, row.a2, row.b2, row.t2);
    if (ZVBool(row.older))
        CALL(newcombat_specialsprite, row.sa0, row.sb0, row.st0);
    else
        CALL(newcombat_specialsprite_ext, row.sa0, row.sb0, row.st0, row.sa1, row.sb1, row.st1, row.sa2,
             row.sb2, row.st2);
    CALL(newcombat_move, row.moveA, row.moveB, row.moveT);
    CALL(newcombat_move_layer2, row.layer2A, row.layer2B, row.layer2T);
    if (own.after != nullptr) own.after(self, other);
}

//> <the texts>
//> newcombat_escape(run);
//> newcombat_special(special);
//> enemy_cardview_ini(codex);
//> newcombat_enemyinit();
//> newcombat_init();
//> newcombat_hits_ext();
//> newcombat_skill_ext();
//> newcombat_status(status, kind);
//> newcombat_reward_ext(reward, reward_name, reward_image);
//> newcombat_init_skills();  // the rows that call it
//> wave[1] = true;  // the row that draws layer 0 wavy
//> newcombat_background(background);
//> newcombat_sprite(a0, b0, t0, a1, b1, t1, a2, b2, t2);
//> newcombat_specialsprite_ext(sa0, sb0, st0, sa1, sb1, st1, sa2, sb2, st2);
//> newcombat_move(move_a, move_b, move_t);
//> newcombat_move_layer2(layer2_a, layer2_b, layer2_t);
void OlderEnemyCreate(ZVObjectBase* self, ZVObjectBase* other, const OlderEnemyRow& row) {
    Texts(self, row.number, row.card, row.setup, row.telegraph);
    CALL(newcombat_escape, row.run);
    CALL(newcombat_special, row.special);
    CALL(enemy_cardview_ini, row.codex);
    CALL(newcombat_enemyinit);
    CALL(newcombat_init);
    CALL(newcombat_hits_ext);
    CALL(newcombat_skill_ext);
    CALL(newcombat_status, row.status, row.kind);
    CALL(newcombat_reward_ext, row.reward, row.rewardName, row.rewardImage);
    if (ZVBool(row.skills)) CALL(newcombat_init_skills);
    if (ZVBool(row.wave1)) VAR(wave)[1] = true;
    CALL(newcombat_background, row.background);
    CALL(newcombat_sprite, row.a0, row.b0, row.t0, row.a1, row.b1, row.t1, row.a2, row.b2, row.t2);
    CALL(newcombat_specialsprite_ext, row.sa0, row.sb0, row.st0, row.sa1, row.sb1, row.st1, row.sa2, row.sb2,
         row.st2);
    CALL(newcombat_move, row.moveA, row.moveB, row.moveT);
    CALL(newcombat_move_layer2, row.layer2A, row.layer2B, row.layer2T);
}

//> if (enemy_health < 1) instance_create(0, 0, <follow-up>);
void FollowUpWhenBeaten(ZVObjectBase* self, ZVObjectBase* other, int32_t followUp) {
    if (VAR(enemy_health) < 1) CALL(instance_create, 0, 0, followUp);
}

//> global.kturufu_unlock += 1;
//> if (global.kturufu_unlock == 3 && global.achiev[1][0] == "") achievement_unlock(1, 0);
void DreamEnemyMet(ZVObjectBase* self, ZVObjectBase* other) {
    GVAR(kturufu_unlock) += 1;
    if (GVAR(kturufu_unlock) == 3 && GVAR(achiev)[1][0] == L_empty) CALL(achievement_unlock, 1, 0);
}

//> alarm[2] = random(150) + 60;
//> create_glitch(5 + choose(0, 1, 2));
void GlitchBurst(ZVObjectBase* self, ZVObjectBase* other) {
    ZVAlarm(self, 2) = ZVVQL_random(150) + 60;
    CALL(create_glitch, 5 + ZVChoose(0, 1, 2));
}
