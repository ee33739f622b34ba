// A spell's effect (cast_spell): the broken jaw refuses every cast; otherwise one branch per spell
// checks whether it can take effect, applies it, charges its price, logs the outcome, grants the
// occult-signs experience, uses up one-shot spells; the open spell card closes on every path.
#include "game/achievements/unlock_codes.h"

#include <cmath>

#include "game/equipment/equipment.h"
#include "game/spells/spells.h"

namespace {
ZVLiteral L_sp_lparen_EXP_plussign(" (EXP+");
ZVLiteral L_nastyinjury("nastyinjury");

// These object indices stand for whichever instances exist when they are used: one passed to ZVAt
// addresses the combat directly, and one passed to an existence test asks whether such an instance
// is there at all.
constexpr int32_t kCombat = 397, kEvent = 101, kSpellCard = 214;
constexpr int32_t kWhiteCurtain = 850, kBloodSplat = 859;
constexpr int32_t kOtherworldDeck = 30;
// The text row whose opening characters serve as the unit after the bonus in the log line for
// languages other than Japanese.
constexpr int32_t kExpTextRow = 37;
constexpr int32_t kJapanese = 1;
constexpr int32_t kMemoryExtract = 23;
// Besides naming its branch, this number is the upper bound of the range test in cast_spell, so a
// branch with a higher number is not reached until that test is widened.
constexpr int32_t kTimeWarp = 101;

// What every branch is made of; `record` is the spell's own text record.
struct Cast {
    ZVObjectBase* self;
    ZVObjectBase* other;
    // The bonus and its log text are built once, before the branch runs, so the number the player
    // reads is the number Exp adds.
    ZVRValue bonus;
    ZVRValue expLine;
    // Whether a combat existed when the cast began. Mind drain and ghostly spear use this stored
    // answer; the other combat spells ask again through Enemy().
    bool inCombat;

    // In most spell records entry 3 is the success line and entry 4 the line for a cast without
    // effect. Rituals use entry 4 as the text of the active ritual instead, so check the record
    // before reusing an index.
    ZVRValue Tr(const SZVVar& record, int32_t k) const { return ZVAt(game_objects::_transl, record)[k]; }
    void Say(const ZVRValue& text) const { CALL(log, text); }
    //> log(_transl.<record>[k]);
    void Line(const SZVVar& record, int32_t k) const { Say(Tr(record, k)); }
    //> log(_transl.trnsl_spellgeneric[k]);
    void Generic(int32_t k) const { Line(g_VAR_trnsl_spellgeneric, k); }
    void Click() const { CALL(thing); }
    void Reset() const { CALL(new_card); }
    void AfterCast(int32_t sound) const { CALL(casting_spell, sound); }
    void Sound(int32_t sound) const { CALL(audio_play_sound_ext, sound, 1, 0); }
    // Costs and gains of reason go through different scripts: ReasonCost(2) calls sanity_cost(2),
    // while ReasonGain(2) calls event_reason_loss(-2). Swapping one for the other with a changed
    // sign is therefore not a neutral edit.
    void ReasonCost(double n) const { CALL(sanity_cost, n); }
    //> event_stamina_loss(-n);   (stamina +n; a positive n is a loss)
    void StaminaGain(const ZVRValue& n) const { CALL(event_stamina_loss, -ZVReal(n)); }
    void ReasonGain(const ZVRValue& n) const { CALL(event_reason_loss, -ZVReal(n)); }
    void Doom(const ZVRValue& n) const { CALL(doom_add, n); }
    //> if (global.free_spell > 0) global.free_spell -= 1; else <charge>;
    bool Waived() const {
        // Asking has a side effect: with free_spell at 2 the call leaves 1 and returns true, and
        // at 0 it changes nothing and returns false. Call it once per cast, after every check that
        // can refuse, or a free cast is lost on a spell that did nothing. It covers just the
        // charge the branch puts behind it; other costs in the same branch still apply.
        if (GVAR(free_spell) > 0) {
            GVAR(free_spell) -= 1;
            return true;
        }
        return false;
    }
    //> with (global.item_taken) instance_destroy();
    void Spent() const { DestroyMarked(self, other, GVAR(item_taken)); }
    //> if (global.upgrade_occultsigns > 0) { global.experience += bonus; log(line); }
    void Exp() const {
        // Without the upgrade the prepared bonus is dropped unlogged. Branches call this on their
        // success paths, so a refused cast earns nothing.
        if (GVAR(upgrade_occultsigns) > 0) {
            GVAR(experience) += bonus;
            Say(expLine);
        }
    }
    //> if (!instance_exists(parent_newcombat)) { log(_transl.combat_moveenemy[0]); new_card(); exit; }
    bool Enemy(bool present) const {
        // The checks from here to Kind share one contract: true means carry on, false means the
        // refusal is already logged and the card reset, so the caller has nothing left to do but
        // break.
        if (present) return true;
        Line(g_VAR_combat_moveenemy, 0);
        Reset();
        return false;
    }
    bool Enemy() const { return Enemy(ZVVQL_instance_exists(self, other, kCombat)); }
    //> if (parent_newcombat.enemy_health < 1) { log(_transl.trnsl_spellgeneric[0]); new_card(); exit; }
    bool Alive() const {
        // Reads the combat's health, so Enemy must have passed first; the callers rely on ||
        // stopping at the first failed check. Health of exactly 1 still counts as alive, 0 or a
        // negative value does not.
        if (!(Health() < 1)) return true;
        Generic(0);
        Reset();
        return false;
    }
    //> if (parent_newcombat.enemy_type != <kind>) { log(_transl.trnsl_spellgeneric[k]); new_card(); exit; }
    bool Kind(const ZVRValue& kind, bool wanted, int32_t refusal) const {
        // With `wanted` true the enemy has to be of this kind, with false it may be anything else:
        // Kind(L_human, true, 3) admits humans alone, Kind(L_eldritch, false, 1) turns away the
        // eldritch. The last argument picks the generic line logged on refusal.
        if ((ZVAt(kCombat, g_VAR_enemy_type) == kind) == wanted) return true;
        Generic(refusal);
        Reset();
        return false;
    }
    static ZVRValue Health() { return ZVAt(kCombat, g_VAR_enemy_health); }
    //> parent_newcombat.enemy_health = parent_newcombat.enemy_health - n;   (read from the first, written to all)
    static void Hurt(const ZVRValue& n) { ZVAt(kCombat, g_VAR_enemy_health) = Health() - n; }
    // Leaves exactly 0, whereas Hurt does not stop there: 3 health less 5 gives -2. Alive treats
    // both as dead. Neither ends the combat itself.
    static void Kill() { ZVAt(kCombat, g_VAR_enemy_health) = 0; }
    //> ritual: spell_script_ritual(); global.<flag> = 1; global.ritual_active = _transl.<record>[4];
    void Ritual(const SZVVar* flag, const SZVVar& record) const {
        // The script runs before the two globals are written, so the flag and the ritual text set
        // here are what remains afterwards. A null flag is for a ritual that has no global of its
        // own.
        CALL(spell_script_ritual);
        if (flag != nullptr) ZVGlobal(*flag) = 1;
        GVAR(ritual_active) = Tr(record, 4);
    }
    //> stat = choose("strength", "dexterity", "perception", "charisma", "knowledge");
    //> if (stat == "<word>") global.<word> += 1;   (each of the five)
    void StatGain(const SZVVar& pick) const {
        // The picked word is kept in an instance variable named by the caller, then matched
        // against the table below. The five words differ, so one call raises a single stat by 1.
        ZVVar(self, pick) = ZVChoose(L_strength, L_dexterity, L_perception, L_charisma, L_knowledge);
        const struct {
            const ZVRValue& word;
            const SZVVar& stat;
        } stats[] = {{L_strength, g_VAR_strength},
                     {L_dexterity, g_VAR_dexterity},
                     {L_perception, g_VAR_perception},
                     {L_charisma, g_VAR_charisma},
                     {L_knowledge, g_VAR_knowledge}};
        for (const auto& s : stats)
            if (ZVVar(self, pick) == s.word) ZVGlobal(s.stat) += 1;
    }
};

// Multiply wound's damage falls with the caster's stamina.
double WoundDamage(const ZVRValue& body) {
    // The limits are exclusive: a body of 5 gives 5 damage, 6 to 10 gives 4, 11 to 15 gives 3, and
    // 16 or more gives 2.
    if (body < 6) return 5;
    if (body < 11) return 4;
    if (body < 16) return 3;
    return 2;
}

// Runs the branch for one spell number. A break leaves only the switch, so refused and successful
// casts alike return to cast_spell, which closes the card. Within a branch the checks come first,
// because nothing applied or charged later is ever taken back.
void CastEntry(const Cast& c, int32_t spell) {
    ZVObjectBase* self = c.self;
    ZVObjectBase* other = c.other;
    switch (spell) {
        case 1:  // spl_001_minddrain
            // Order matters here: Alive reads from the combat that Enemy has just confirmed.
            if (!c.Enemy(c.inCombat) || !c.Alive()) break;
            c.Click();
            CALL(instance_create, 0, 0, kWhiteCurtain);
            c.Line(g_VAR_trnsl_minddrain, 3);
            c.AfterCast(39);
            Cast::Hurt(5);
            c.ReasonGain(2);
            GVAR(sanity_mod) -= 1;
            c.Exp();
            break;
        case 2:  // spl_002_regeneration
            c.Click();
            c.Line(g_VAR_trnsl_regeneration, 3);
            c.StaminaGain(4);
            c.ReasonCost(2);
            c.AfterCast(28);
            c.Exp();
            break;
        case 3:  // spl_003_skinpeel
            if (!c.Enemy() || !c.Alive()) break;
            c.Line(g_VAR_trnsl_skinpeel, 3);
            c.Click();
            Cast::Hurt(6);
            c.ReasonCost(3);
            c.AfterCast(25);
            c.Reset();
            c.Exp();
            break;
        case 4:  // spl_004_multiplywound
            if (!c.Enemy() || !c.Alive()) break;
            c.Line(g_VAR_trnsl_multiplywound, 3);
            c.Click();
            // The damage is worked out before the stamina charge on the next line, so the cast's
            // own price cannot push it into a stronger band.
            Cast::Hurt(WoundDamage(GVAR(body)));
            if (!c.Waived()) c.StaminaGain(-2);
            c.Sound(25);
            c.Reset();
            c.Exp();
            break;
        case 5:  // spl_005_ritualofknopha
            c.Click();
            c.ReasonCost(2);
            c.Ritual(&g_VAR_ritual_knpha, g_VAR_trnsl_ritualofknopha);
            c.Sound(25);
            c.Reset();
            c.Exp();
            break;
        case 6:  // spl_006_invisibility
            c.Click();
            c.Reset();
            c.Reset();
            // The flag makes a second cast free of effect: while shadows is 1 the player pays no
            // reason, gains no experience and just sees entry 4.
            if (GVAR(shadows) != 1) {
                c.Line(g_VAR_trnsl_invisibility, 3);
                GVAR(shadows) = 1;
                c.ReasonCost(4);
                c.Exp();
            } else {
                c.Line(g_VAR_trnsl_invisibility, 4);
            }
            break;
        case 7:  // spl_007_abolish
            if (!c.Enemy() || !c.Kind(L_eldritch, true, 4) || !c.Alive()) break;
            // The penalty has to be above 1, so abolish can bring 2 down to 1 but not 1 down to 0.
            // Binding agony tests against 0 and can take that last point.
            if (ZVAt(kCombat, g_VAR_enemy_penalty)[0][0] > 1) {
                c.Line(g_VAR_trnsl_abolish, 3);
                // ZVVar needs an instance rather than an object index, so ZVFind looks the combat
                // up first. That is possible because Enemy has already established that one
                // exists.
                ZVVar(ZVFind(kCombat), g_VAR_enemy_penalty)[0][0] -= 1;
                if (!c.Waived()) c.StaminaGain(-3);
                c.Exp();
            } else {
                c.Line(g_VAR_trnsl_abolish, 4);
            }
            break;
        case 8:  // spl_008_absorb
            if (!c.Enemy() || !c.Alive()) break;
            c.Line(g_VAR_trnsl_absorb, 3);
            c.Click();
            Cast::Hurt(3);
            c.StaminaGain(2);
            c.ReasonCost(4);
            c.Sound(25);
            c.Reset();
            c.Exp();
            break;
        case 9:  // spl_009_thirdeye
            c.Sound(39);
            // The flag keeps the two stat gains from being repeated. The sound above plays either
            // way, but reason is charged and experience granted only on the first cast.
            if (GVAR(spell_thirdeye) == 0) {
                GVAR(spell_thirdeye) = 1;
                GVAR(perception) += 1;
                GVAR(knowledge) += 1;
                c.ReasonCost(3);
                c.Line(g_VAR_trnsl_thirdeye, 3);
                c.Exp();
            } else {
                c.Line(g_VAR_trnsl_thirdeye, 4);
            }
            break;
        case 10:  // spl_010_flameofithotu
            if (!c.Enemy() || !c.Alive()) break;
            c.Line(g_VAR_trnsl_ithotuflame, 3);
            c.Click();
            Cast::Hurt(8);
            c.StaminaGain(-1);
            c.ReasonCost(1);
            c.Doom(2);
            c.AfterCast(28);
            c.Reset();
            c.Exp();
            break;
        case 11:  // spl_011_sealofsavvesh
            c.Sound(39);
            // This gain has no flag to guard it as the third eye has; what limits it is Spent
            // below, which removes the instance marked by item_taken.
            GVAR(strength) += 1;
            c.Line(g_VAR_trnsl_sealofsavvesh, 3);
            c.ReasonCost(4);
            c.Spent();
            c.Exp();
            break;
        case 12:  // spl_012_sealofbramel: both seals log the first seal's line
            c.Sound(39);
            GVAR(knowledge) += 1;
            c.Line(g_VAR_trnsl_sealofsavvesh, 3);
            c.ReasonCost(4);
            c.Spent();
            c.Exp();
            break;
        case 13:  // spl_013_threadoffate
            // Kind is asked before Alive, so a dead enemy of the wrong kind is refused for its
            // kind, not for being dead.
            if (!c.Enemy() || !c.Kind(L_human, true, 3) || !c.Alive()) break;
            c.Line(g_VAR_trnsl_threadoffate, 3);
            c.AfterCast(39);
            Cast::Kill();
            c.ReasonCost(4);
            c.Spent();
            c.Exp();
            break;
        case 14:  // spl_014_ancestralstrength
            c.ReasonCost(4);
            c.Line(g_VAR_trnsl_ancestralstrength, 3);
            // Entry 3 of this record was logged just above; the same record's entry 4 now becomes
            // the active ritual's text.
            c.Ritual(&g_VAR_ritual_combat_bonus, g_VAR_trnsl_ancestralstrength);
            c.Sound(25);
            c.Reset();
            c.Exp();
            break;
        case 15:  // spl_015_enthrallment
            c.ReasonCost(4);
            c.Line(g_VAR_trnsl_enthrallment, 3);
            CALL(script_newally);
            c.Sound(25);
            c.Reset();
            c.Spent();
            c.Exp();
            break;
        case 16:  // spl_016_awaken
            c.Doom(10);
            // The two picks are independent, so both can land on the same stat: strength twice
            // means strength +2.
            c.StatGain(g_VAR_stat1);
            c.StatGain(g_VAR_stat2);
            c.Sound(25);
            c.Line(g_VAR_trnsl_awaken, 3);
            c.Reset();
            c.Exp();
            break;
        case 17:  // spl_017_bindingagony
            if (!c.Enemy() || !c.Alive()) break;
            c.Click();
            // Just the reduction depends on this test. At 0 the penalty stays put, yet the spell
            // still logs its line, costs 3 reason and grants experience.
            if (ZVAt(kCombat, g_VAR_enemy_penalty)[0][0] > 0)
                ZVVar(ZVFind(kCombat), g_VAR_enemy_penalty)[0][0] -= 1;
            c.Line(g_VAR_trnsl_bindingagony, 3);
            c.ReasonCost(3);
            c.Sound(25);
            c.Reset();
            c.Exp();
            break;
        case 18:  // spl_018_witnesscurse
            c.ReasonCost(2);
            // No flag is passed, so this ritual shows only through ritual_active and whatever
            // spell_script_ritual sets.
            c.Ritual(nullptr, g_VAR_trnsl_witnesscurse);
            c.Sound(25);
            c.Reset();
            c.Exp();
            break;
        case 19:  // spl_019_shadowshroud
            GVAR(spell_shroud) = 1;
            c.ReasonCost(3);
            c.Sound(25);
            c.Reset();
            c.Line(g_VAR_trnsl_shadowshroud, 3);
            c.Exp();
            break;
        case 20:  // spl_020_mend
            c.ReasonGain(1);
            // A negative gain is a loss: this ends up as event_stamina_loss(2), the price for the
            // reason regained above.
            c.StaminaGain(-2);
            c.Line(g_VAR_trnsl_mend, 3);
            c.ReasonCost(0);
            c.Sound(25);
            c.Reset();
            c.Exp();
            break;
        case 21:  // spl_021_void
            // There are three outcomes: with no event a generic refusal is logged; with an event
            // whose location equals L_empty nothing is logged or charged; otherwise the event is
            // replaced. The sound and the card reset follow in each case.
            if (!ZVVQL_instance_exists(self, other, kEvent)) {
                c.Generic(2);
            } else if (ZVAt(kEvent, g_VAR_event_location) != L_empty) {
                ZVRValue events = kEvent;
                // The events go before the new card is drawn, so the destruction cannot catch what
                // draw_card brings in.
                ZVVQL_instance_destroy(self, other, 1, &events);
                CALL(draw_card, kOtherworldDeck);
                c.Spent();
                c.ReasonCost(3);
                c.Exp();
            }
            c.Sound(25);
            c.Reset();
            break;
        case 22:  // spl_022_cauterize
            c.AfterCast(39);
            c.StaminaGain(2);
            c.Line(g_VAR_trnsl_cauterize, 3);
            c.Click();
            c.Exp();
            c.Spent();
            break;
        case 23:  // spl_023_memoryextract
            // Requiring at least 10 whole points keeps the subtraction from going below 0. The
            // requirement holds even when a free spell waives the payment. With 10 points, the
            // occult-signs upgrade and a bonus of 2, experience goes 10, 0, 2.
            if (GVAR(experience) > 9) {
                c.ReasonGain(2);
                if (!c.Waived()) GVAR(experience) -= 10;
                c.AfterCast(25);
                c.Reset();
                c.Line(g_VAR_trnsl_memoryextract, 3);
                c.Exp();
            } else {
                c.Line(g_VAR_trnsl_memoryextract, 4);
            }
            break;
        case 24:  // spl_024_ashencontract
            // Here Alive comes before Kind, so a dead eldritch enemy is reported as dead. The
            // false argument excludes the eldritch and admits every other type.
            if (!c.Enemy() || !c.Alive() || !c.Kind(L_eldritch, false, 1)) break;
            c.Click();
            c.Doom(7);
            Cast::Kill();
            c.Line(g_VAR_trnsl_ashencontract, 3);
            c.AfterCast(25);
            c.Reset();
            c.Spent();
            c.Exp();
            break;
        case 25:  // spl_025_midasutoch
            c.Click();
            // Entries 3 and 4 are two equally likely success lines here; entry 4 does not mean a
            // failed cast as it does in several other records.
            c.Say(c.Tr(g_VAR_trnsl_midasutouch, ZVInt(ZVChoose(3, 4))));
            GVAR(funds) += 1;
            CALL(instance_create, 0, 0, kBloodSplat);
            if (!c.Waived()) c.StaminaGain(-2);
            c.AfterCast(28);
            c.Exp();
            break;
        case 26:  // spl_026_fleshregrowth
            c.StaminaGain(3);
            c.Line(g_VAR_trnsl_fleshregrowth, 3);
            GVAR(body_mod) -= 2;
            c.AfterCast(25);
            c.Reset();
            c.Exp();
            break;
        case 27:  // spl_027_expelevil
            // The free spell covers the stamina loss alone; the doom reduction and the loss of the
            // one-shot item happen regardless.
            if (!c.Waived()) c.StaminaGain(-2);
            c.Line(g_VAR_trnsl_expelevil, 3);
            c.Doom(-6);
            c.AfterCast(25);
            c.Reset();
            c.Spent();
            c.Exp();
            break;
        case 28:  // spl_028_growteeth
            c.Click();
            // Once the flag is set, further casts log entry 4 without cost or experience. The
            // stamina loss is charged without asking Waived, so this spell does not use up a free
            // cast.
            if (GVAR(spelleffect_teeth) == false) {
                CALL(instance_create, 0, 0, kBloodSplat);
                c.StaminaGain(-2);
                c.AfterCast(28);
                c.Exp();
                c.Line(g_VAR_trnsl_growteeth, 3);
                GVAR(spelleffect_teeth) = true;
            } else {
                c.Line(g_VAR_trnsl_growteeth, 4);
            }
            break;
        case 29:  // spl_029_brainworms
            c.Click();
            c.Doom(-2);
            if (!c.Waived()) c.StaminaGain(-2);
            c.Spent();
            c.Sound(25);
            c.Reset();
            c.Exp();
            break;
        case 30:  // spl_030_protectivecarvings
            // A mismatch ends the branch silently, before any charge, free cast or ritual change;
            // the spell card still closes afterwards.
            if (GVAR(tebrakol)[4] != edition_markers::kStatusesSpells) break;
            c.Click();
            c.Line(g_VAR_trnsl_protectivecarvings, 3);
            if (!c.Waived()) c.StaminaGain(-4);
            c.AfterCast(28);
            c.Ritual(&g_VAR_ritual_protectivecarvings, g_VAR_trnsl_protectivecarvings);
            c.Exp();
            break;
        case 31:  // spl_031_unearthlysuture
            c.Click();
            // What a free spell saves here is doom, not stamina as in most branches that ask.
            if (!c.Waived()) c.Doom(4);
            c.AfterCast(28);
            GVAR(free_heal) += 1;
            c.Exp();
            break;
        case 32:  // spl_032_bookofgore
            c.Click();
            CALL(newcard_random, L_nastyinjury);
            c.ReasonGain(3);
            c.StaminaGain(3);
            c.AfterCast(28);
            c.Exp();
            break;
        case 33:  // spl_033_ghostlyspear
            if (!c.Enemy(c.inCombat) || !c.Alive()) break;
            c.Click();
            CALL(instance_create, 0, 0, kWhiteCurtain);
            c.Line(g_VAR_trnsl_ghostlyspear, 3);
            c.AfterCast(39);
            Cast::Hurt(6);
            GVAR(body_mod) -= 1;
            c.Exp();
            break;
        case 34:  // spl_034_bloodchirograph
            c.Click();
            GVAR(free_curse) += 1;
            c.Doom(4);
            c.AfterCast(28);
            c.Exp();
            break;
        case 35:  // spl_035_holyglyphs
            c.Sound(39);
            // The reduction grows with the item count: with items at 7 this calls doom_add(-7).
            // The count is read before Spent runs.
            c.Doom(-ZVReal(GVAR(items)));
            c.ReasonCost(2);
            c.Spent();
            c.Exp();
            break;
        case kTimeWarp:  // spl_h02_timewarp
            // Enemy() is not used because this spell has its own refusal text in entry 4 of its
            // record.
            if (!ZVVQL_instance_exists(self, other, kCombat)) {
                c.Line(g_VAR_trnsl_holiday_timewarp, 4);
                c.Reset();
                break;
            }
            // An enemy with no power left ends the cast without a message, doom or experience.
            if (!(ZVAt(kCombat, g_VAR_enemy_power) > 0)) break;
            c.Click();
            c.Line(g_VAR_trnsl_holiday_timewarp, 3);
            c.AfterCast(39);
            // The next line stops the result at 0: a power of 8 becomes 3, while 3 becomes -2 and
            // is then raised to 0.
            ZVAt(kCombat, g_VAR_enemy_power) = ZVAt(kCombat, g_VAR_enemy_power) - 5;
            if (ZVAt(kCombat, g_VAR_enemy_power) < 0) ZVAt(kCombat, g_VAR_enemy_power) = 0;
            c.AfterCast(39);
            c.Doom(2);
            c.Exp();
            break;
        // Whole numbers from 36 to 100 pass the range test in cast_spell and land here, where they
        // have no effect.
        default:
            break;
    }
}
}  // namespace

//> function cast_spell(spell) {
//>     thing();
//>     if (global.status_brokenjaw != 0) { new_card(); log(_transl.trnsl_stat_brokenjaw[4]); with (o_spell) instance_destroy(); exit; }
//>     var bonus = (argument0 == 23) ? choose(1, 2, 3) : choose(4, 5, 6, 7);
//>     var line = (global.language == 1) ? _transl.trnsl_spellgeneric[5] + " (EXP+" + string(bonus) + ")"
//>              : _transl.trnsl_spellgeneric[5] + " (+" + string(bonus) + " " + string_copy(scrScript(37, LOC_ui), 0, 3) + ")";
//>     var incombat = instance_exists(parent_newcombat);
//>     if (argument0 == <number>) { <the branch> }   // each branch of CastEntry, 1 to 35 and 101
//>     with (o_spell) instance_destroy();
//> }
ZVRValue& vql_Script_cast_spell(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    ZVRValue spellCards = kSpellCard;
    CALL(thing);
    // Any nonzero value refuses, and it does so before the bonus is rolled or a price is charged.
    // This path returns early, so it has to destroy the spell card itself.
    if (GVAR(status_brokenjaw) != 0) {
        CALL(new_card);
        CALL(log, ZVAt(game_objects::_transl, g_VAR_trnsl_stat_brokenjaw)[4]);
        ZVVQL_instance_destroy(self, other, 1, &spellCards);
        return result;
    }
    // A value that is not a number skips the branches altogether, but the card is still closed at
    // the end.
    const bool number = IsNumberValue(arg[0]);
    // Memory extract gets the smaller roll because experience is its price: even the best roll of
    // 3 cannot repay the 10 points. The roll is made before the branch is chosen, so it also
    // happens for casts that are then refused.
    ZVRValue bonus = number && arg[0] == kMemoryExtract ? ZVChoose(1, 2, 3) : ZVChoose(4, 5, 6, 7);
    ZVRValue head = ZVAt(game_objects::_transl, g_VAR_trnsl_spellgeneric)[5];
    // With a bonus of 5 the Japanese text ends in " (EXP+5)"; other languages put the number first
    // and then the short unit cut from the text row.
    ZVRValue line =
        GVAR(language) == kJapanese
            ? ZVRValue(head + L_sp_lparen_EXP_plussign + FUNC(string, bonus) + L_rparen)
            : ZVRValue(head + L_sp_lparen_plussign + FUNC(string, bonus) + L_sp +
                       FUNC(string_copy, CALL(scrScript, kExpTextRow, GVAR(LOC_ui)), 0, 3) + L_rparen);
    // The values are matched to the fields by position, so reordering the members of Cast means
    // reordering them here too.
    Cast cast{self, other, bonus, line, ZVVQL_instance_exists(self, other, kCombat)};
    if (number) {
        double spell = ZVReal(arg[0]);
        // The floor test keeps fractions out: without it 4.5 would be cut to 4 by the cast and set
        // off multiply wound. The range test also ensures that the value fits the integer type.
        if (spell == std::floor(spell) && spell >= 1 && spell <= kTimeWarp)
            CastEntry(cast, static_cast<int32_t>(spell));
    }
    ZVVQL_instance_destroy(self, other, 1, &spellCards);
    return result;
}
