// Combat: the encounter (parent_newcombat) and its set-up, the turn's queue and timeline, the
// resolution of the queued actions, the enemy's blow and the end of a turn.
#pragma once

#include "game/combat/combat_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_combat)

// The hit sound, which also confirms most actions, and the miss sound.
constexpr int32_t kHitSound = 27, kMissSound = 41;

// What every section of the combat screen's Draw reads, worked out once at the start of the frame.
struct CombatFrame {
    bool both_alive = false;     // a second enemy still standing
    bool ghastly = false;        // the ghastly presence in effect
    bool no_card_popup = false;  // no level-up screen, item card or status card open: buttons work
    bool has_weapon = false;
    bool special_attack = false;  // the enemy's special layout offers a special attack
    bool has_crowbar = false;     // the crowbar or the monkey wrench equipped
    bool has_fireaxe = false;
    bool can_hit = false;     // false against a ghost without the bronze crucifix
    ZVRValue penalty_amount;  // the first enemy's end-of-turn amount as shown
    ZVRValue cbt_text10;
    ZVRValue combat_tutorial, enemy_normal;  // as they stood when the frame began
    ZVRValue multiply;                       // the sign the style tooltips put after a time factor
};

// The script's draw_sprite and draw_sprite_ext; a sprite the game data does not have (an odd
// custom enemy's art) draws nothing.
void CombatSprite(ZVObjectBase* self, const ZVRValue& sprite, const ZVRValue& frame, const ZVRValue& x,
                  const ZVRValue& y);
void CombatSpriteExt(ZVObjectBase* self, const ZVRValue& sprite, const ZVRValue& frame, const ZVRValue& x,
                     const ZVRValue& y, const ZVRValue& xscale, const ZVRValue& yscale, const ZVRValue& angle,
                     const ZVRValue& colour, const ZVRValue& alpha);

// The sections of the combat screen's Draw after its frame and panel, in their order.
void CombatLaunchAndClear(ZVObjectBase* self, ZVObjectBase* other, const CombatFrame& frame);
void CombatEyeExit(ZVObjectBase* self, ZVObjectBase* other);
void CombatSequenceButtons(ZVObjectBase* self, ZVObjectBase* other, const CombatFrame& frame);
void CombatWheel(ZVObjectBase* self, ZVObjectBase* other, CombatFrame& frame);
void CombatTooltips(ZVObjectBase* self, ZVObjectBase* other, const CombatFrame& frame);
void CombatActionClicks(ZVObjectBase* self, ZVObjectBase* other, const CombatFrame& frame);
void CombatTurnDisplay(ZVObjectBase* self, ZVObjectBase* other);
void CombatResultScreen(ZVObjectBase* self, ZVObjectBase* other, const CombatFrame& frame);
void CombatTutorialPointer(ZVObjectBase* self, ZVObjectBase* other);
void CombatAuthorCredit(ZVObjectBase* self, ZVObjectBase* other);
// The time the queue takes against the turn's budget, at the right end of the timeline.
void CombatTimeCounter(ZVObjectBase* self, ZVObjectBase* other);

// The rules the combat's scripts share, each with the encounter as self.
// One step of an art layer's sway: its countdown, and at 0 the other of its two offsets.
void CombatSway(ZVObjectBase* self, const SZVVar& time, const SZVVar& period, const SZVVar& now,
                const SZVVar& first, const SZVVar& second);
// One step of the two blinking counters, `phase` every 15 steps and `extra_show` every 30 ticks.
void CombatBlink(ZVObjectBase* self);
// The fight won, once: the victory line `line` gives and the experience unless the player fled,
// the combat music lowered, the victory sound, `won` = 1.
void CombatVictory(ZVObjectBase* self, ZVObjectBase* other, ZVRValue (*line)(ZVObjectBase*, ZVObjectBase*));
// One step of the victory banner's fade, the art's frame timers, the screen's counters and the
// timeline's cursor while a turn plays.
void CombatStepCounters(ZVObjectBase* self, ZVObjectBase* other);
void CombatEmptySlots(ZVObjectBase* self);
void CombatEmptyBar(ZVObjectBase* self);
void CombatFlee(ZVObjectBase* self);
void CombatActionMultipliers(ZVObjectBase* self);
// The state every combat screen opens with, a fight's and the mods tab's enemy preview alike: the
// encounter's counters and flags, the tutorial's and the turn's marks, the two curtains, the fades
// and the choices shown, none taken.
void CombatOpening(ZVObjectBase* self, ZVObjectBase* other);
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
