// Combat: the encounter (parent_newcombat) and its set-up, the turn's queue and timeline, the
// resolution of the queued actions, the enemy's blow and the end of a turn.
#pragma once

#include "game/combat/combat_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_combat)

// The hit sound, which also confirms most actions, and the miss sound.
constexpr int32_t kHitSound = 27, kMissSound = 41;

// The rules the combat's scripts share, each with the encounter as self.
void CombatEmptySlots(ZVObjectBase* self);
void CombatEmptyBar(ZVObjectBase* self);
void CombatFlee(ZVObjectBase* self);
void CombatActionMultipliers(ZVObjectBase* self);
bool CombatWitnessCurse();
bool CombatHasCross(ZVObjectBase* self);
bool CombatHasWeapon();
bool CombatHasTool();
bool CombatSecondTargeted(ZVObjectBase* self);
ZVRValue CombatTargetName(ZVObjectBase* self, bool second);
void CombatHurtTarget(ZVObjectBase* self, bool second, const ZVRValue& damage);
bool CombatHitRoll(ZVObjectBase* self, const ZVRValue& chance);
void CombatMiss(ZVObjectBase* self, ZVObjectBase* other);
bool CombatWeaponEffective(ZVObjectBase* self);
void CombatHitLine(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& strike, const ZVRValue& fragment,
                   const ZVRValue& name, const ZVRValue& figure);

// The bodies of combat_action's strikes.
void CombatWeaponAttack(ZVObjectBase* self, ZVObjectBase* other, bool strong);
void CombatKick(ZVObjectBase* self, ZVObjectBase* other);
void CombatTeeth(ZVObjectBase* self, ZVObjectBase* other);
void CombatFire(ZVObjectBase* self, ZVObjectBase* other);
void CombatPrepare(ZVObjectBase* self, ZVObjectBase* other);
void CombatDesperate(ZVObjectBase* self, ZVObjectBase* other);
void CombatSkill(ZVObjectBase* self, ZVObjectBase* other);
void CombatImprovise(ZVObjectBase* self, ZVObjectBase* other);
void CombatBrace(ZVObjectBase* self, ZVObjectBase* other);
void CombatDodge(ZVObjectBase* self, ZVObjectBase* other);
void CombatFlash(ZVObjectBase* self, ZVObjectBase* other);
void CombatEscape(ZVObjectBase* self, ZVObjectBase* other);
void CombatSpecialRun(ZVObjectBase* self, ZVObjectBase* other);
void CombatSeverKick(ZVObjectBase* self, ZVObjectBase* other);
void CombatSever(ZVObjectBase* self, ZVObjectBase* other);
void CombatOffering(ZVObjectBase* self, ZVObjectBase* other);
void CombatPray(ZVObjectBase* self, ZVObjectBase* other);
void CombatMeditate(ZVObjectBase* self, ZVObjectBase* other);
void CombatBow(ZVObjectBase* self, ZVObjectBase* other);
void CombatClap(ZVObjectBase* self, ZVObjectBase* other);
void CombatRambling(ZVObjectBase* self, ZVObjectBase* other);
void CombatPriest(ZVObjectBase* self, ZVObjectBase* other);
void CombatAllyAttack(ZVObjectBase* self, ZVObjectBase* other);
void CombatDistract(ZVObjectBase* self, ZVObjectBase* other);
void CombatBargainGive(ZVObjectBase* self, ZVObjectBase* other, PFUNC_ZVC_SCRIPT loss, const SZVVar& counter);
void CombatBargainDeeper(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& value, const SZVVar& counter,
                         int32_t refusal);
void CombatBargainAll(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& value);
void CombatBargainEnd(ZVObjectBase* self, ZVObjectBase* other);
void CombatProtectShiro(ZVObjectBase* self, ZVObjectBase* other);
void CombatLeadShiro(ZVObjectBase* self, ZVObjectBase* other);
void CombatShiroWhat(ZVObjectBase* self, ZVObjectBase* other);
void CombatChopOut(ZVObjectBase* self);
void CombatChopToMinivan(ZVObjectBase* self, ZVObjectBase* other);
void CombatMinivan(ZVObjectBase* self, ZVObjectBase* other);
void CombatSacrifice(ZVObjectBase* self, ZVObjectBase* other);
void CombatKillGuest(ZVObjectBase* self, ZVObjectBase* other);
void CombatManholeBare(ZVObjectBase* self, ZVObjectBase* other);
void CombatManholeTool(ZVObjectBase* self, ZVObjectBase* other);
void CombatBurnItAllDown(ZVObjectBase* self, ZVObjectBase* other);
void CombatTeacher(ZVObjectBase* self, ZVObjectBase* other);
void CombatUnplug(ZVObjectBase* self, ZVObjectBase* other);
void CombatGlitch(ZVObjectBase* self, ZVObjectBase* other);
void CombatEye(ZVObjectBase* self, ZVObjectBase* other);
