// The use button of an item card (script_item_use): one entry per usable item, each a short fixed
// run of effects (stamina, reason, money, stats, doom, new cards, damage to the enemy, a cassette),
// its log lines, and what becomes of the card: used up (its row destroyed) or kept, closed or left
// open for the next press.
#include "game/equipment/equipment.h"

#include <cmath>

#include "game/tables/card_objects.gen.h"

namespace {
ZVLiteral L_You_need_a_working_CASSETTE_PLAYER_dot("You need a working CASSETTE PLAYER.");
ZVLiteral L_curse_mutation("curse_mutation");

// Stands for parent_newcombat in two ways: as the object tested for a running fight, and as the
// target through which Enemy reads and writes the fight's variables. Those reads and writes belong
// after an existence test, as in InCombat or the entries that test for the fight themselves.
constexpr int32_t kCombat = 397;
constexpr int32_t kItemRow = 218;  // o_item_small
constexpr int32_t kBloodSplat = 859, kWhiteCurtain = 850, kCombatMessage = 835, kAcidEnding = 496;
constexpr int32_t kNoticeSound = 25, kPlainSound = 26, kFleshSound = 38, kFlareSound = 39, kShellSound = 47;
constexpr int32_t kTouchedPortrait = 157;  // the investigator who gets extra cigarettes
constexpr int32_t kArrestedEnemyRecord = 57;

// _transl.<record>[k]
ZVRValue Tr(const SZVVar& record, int32_t k) {
    // Gives one line of a text record by index. The index is not checked here, so k has to be a
    // line the record really has.
    return ZVAt(game_objects::_transl, record)[k];
}

// The building blocks every entry is made of.
struct Use {
    // The names self and other matter, because the VAR and CALL macros pick them up from the scope
    // they are used in. The struct keeps the card's own pair, so its helpers still act for the
    // card when called inside a WITH loop, where self is the row being visited.
    ZVObjectBase* self;
    ZVObjectBase* other;

    //> log(_transl.<record>[k]);
    void Say(const SZVVar& record, int32_t k) const { CALL(log, Tr(record, k)); }
    // For text that is already looked up or built, such as a scrScript result or the wrong-target
    // line handed to TypedTarget.
    void Say(const ZVRValue& text) const { CALL(log, text); }
    //> with (global.item_taken) instance_destroy();
    void UseUp() const { DestroyMarked(self, other, GVAR(item_taken)); }
    //> if (spell_name == global.<slot name>) { with (global.<hidden>) { global.items += 1; instance_destroy(); } <slot-clear>(); }
    //> else with (<marker>) instance_destroy();
    void SlotUse(const SZVVar& slotName, const SZVVar& hidden, const SZVVar& marker,
                 PFUNC_ZVC_SCRIPT clear) const {
        // Decides by name whether the item is the one in the slot. On a match the slot's hidden
        // row goes and the slot is cleared; otherwise only the row named by the marker goes and
        // the slot stays as it was.
        if (VAR(spell_name) == ZVGlobal(slotName)) {
            // DestroyMarked copes with a stale id by itself; this test is for the counter, so that
            // items rises by 1 only when a hidden row is really there to be destroyed.
            if (IsLiveInstance(self, other, ZVGlobal(hidden))) {
                GVAR(items) += 1;
                DestroyMarked(self, other, ZVGlobal(hidden));
            }
            // Runs even when the hidden row was already gone, so the slot does not go on holding
            // an item that has been used.
            ZVCall(self, other, clear);
        } else {
            DestroyMarked(self, other, ZVGlobal(marker));
        }
    }
    // When the card is not the one in the slot, this destroys the row named by item_taken, the
    // same marker UseUp goes by.
    void SmallSlotUse() const {
        SlotUse(g_VAR_item_sml_name, g_VAR_item_hidden_sml, g_VAR_item_taken, vql_Script_item_script_sml);
    }
    void AccessoryUse() const {
        SlotUse(g_VAR_item_acc_name, g_VAR_item_hidden_acc, g_VAR_item_taken_acc, vql_Script_item_script_acc);
    }
    //> instance_destroy();   (the open card; the entry's later steps still read it)
    void Close() const { ZVVQL_instance_destroy(self, other, 0, nullptr); }
    //> new_card();
    void Stay() const { CALL(new_card); }
    //> audio_play_sound_ext(item_sound, 1, 0);
    void CardSound() const { CALL(audio_play_sound_ext, VAR(item_sound), 1, 0); }
    void Sound(int32_t sound) const { CALL(audio_play_sound_ext, sound, 1, 0); }
    void Blood() const { CALL(instance_create, 0, 0, kBloodSplat); }
    void Flash() const { CALL(instance_create, 0, 0, kWhiteCurtain); }
    // The amount is passed on with its sign: Stamina(-3) calls event_stamina_loss(-3), while
    // Stamina(3) is the opposite change. Reason and Doom hand their amounts on in the same way, so
    // check the sign when adding an entry.
    void Stamina(const ZVRValue& n) const { CALL(event_stamina_loss, n); }
    void Reason(const ZVRValue& n) const { CALL(event_reason_loss, n); }
    void Doom(const ZVRValue& n) const { CALL(doom_add, n); }
    //> if (!instance_exists(parent_newcombat)) { log(_transl.combat_moveenemy[0]); new_card(); exit; }
    bool InCombat() const {
        // On false the refusal line is logged and new_card() has been called, so the caller only
        // has to break. Call it before the first use of Enemy and before any effect, so that a
        // refused press costs nothing.
        if (ZVVQL_instance_exists(self, other, kCombat)) return true;
        Say(g_VAR_combat_moveenemy, 0);
        Stay();
        return false;
    }
    // The enemy's variable (parent_newcombat.<name>).
    static auto Enemy(const SZVVar& name) { return ZVAt(kCombat, name); }
    //> if (!<combat-only>) exit;
    //> if (parent_newcombat.enemy_type != <target>) { <wrong>; new_card(); exit; }
    //> if (parent_newcombat.enemy_health < 1) { log(_transl.combat_enemydead[0]); new_card(); exit; }
    bool TypedTarget(const ZVRValue& target, const ZVRValue& wrong) const {
        // The order of the tests counts. The fight must exist before its variables are read, and
        // the type is tested before the health, so a beaten enemy of another type gives the
        // wrong-target line. The caller's wrong text is looked up before this runs, even when it
        // is not shown.
        if (!InCombat()) return false;
        if (Enemy(g_VAR_enemy_type) != target) {
            Say(wrong);
            Stay();
            return false;
        }
        // Keeps the item from being spent on an enemy that is already beaten. After a true result
        // the health is at least 1.
        if (Enemy(g_VAR_enemy_health) < 1) {
            Say(g_VAR_combat_enemydead, 0);
            Stay();
            return false;
        }
        return true;
    }
    //> if (global.status_nicotinerush == 0 && global.status_nicotinewithdrawal == 0) newcard_status(stat_034_nicotinerush);
    void NicotineRush() const {
        // Both statuses have to be 0: a further cigarette during the rush or during the withdrawal
        // adds no second status card.
        if (GVAR(status_nicotinerush) == 0 && GVAR(status_nicotinewithdrawal) == 0)
            CALL(newcard_status, card_objects::stat_034_nicotinerush);
    }
    //> thing();
    //> if (global.item_casssetteplayer == 0) { new_card(); log("You need a working CASSETTE PLAYER."); }
    //> else {
    //>     global.playing_cassette[0] = item_image; global.playing_cassette[1] = 0;
    //>     global.playing_cassette[2] = ds_list_find_value(overload.deck_cassettelength, <i>);
    //>     global.playing_cassette[3] = ds_list_find_value(overload.deck_cassettebonus, <i>);
    //>     <use up>; instance_destroy(); audio_play_sound_ext(item_sound, 1, 0);
    //> }
    void Cassette(int32_t i) const {
        // The index picks the same position in the length list and the bonus list, so both lists
        // must keep the order of the cassettes: 0, 1 and 2 for items 24, 25 and 77.
        CALL(thing);
        // Without a player nothing is written to playing_cassette, and the cassette's row is kept
        // for a later try.
        if (GVAR(item_casssetteplayer) == 0) {
            Stay();
            Say(L_You_need_a_working_CASSETTE_PLAYER_dot);
            return;
        }
        GVAR(playing_cassette)[0] = VAR(item_image);
        GVAR(playing_cassette)[1] = 0;
        GVAR(playing_cassette)
        [2] = FUNC(ds_list_find_value, ZVAt(game_objects::overload, g_VAR_deck_cassettelength), i);
        GVAR(playing_cassette)
        [3] = FUNC(ds_list_find_value, ZVAt(game_objects::overload, g_VAR_deck_cassettebonus), i);
        UseUp();
        Close();
        CardSound();
    }
    //> bbb = instance_create(0, 0, o_combat_message); bbb.my_text = _transl.trnsl_blessedshell[5];
    void ShellMessage() const {
        // The text is set after instance_create returns, by which time the new object's Create
        // event has run, so this text replaces whatever was set there. The baseball entry uses the
        // same message outside a fight.
        VAR(bbb) = CALL(instance_create, 0, 0, kCombatMessage);
        ZVAt(VAR(bbb), g_VAR_my_text) = Tr(g_VAR_trnsl_blessedshell, 5);
    }
    //> <the item's cigarettes>: log(_transl.trnsl_cigarettes[6]); log(_transl.trnsl_cigarettes[5]);
    //> global.cigarettes += <base> + choose(-1, 0, 1); if (global.char_portrait == 157) global.cigarettes += <extra>;
    void Cigarettes(double base, double extra) const {
        Say(g_VAR_trnsl_cigarettes, 6);
        Say(g_VAR_trnsl_cigarettes, 5);
        // With base 12 and extra 1 the gain is 11, 12 or 13, and 12, 13 or 14 for portrait 157.
        // With base 14 and extra 2 it is 13 to 15, or 15 to 17 for that portrait.
        GVAR(cigarettes) += base + ZVChoose(-1, 0, 1);
        if (GVAR(char_portrait) == kTouchedPortrait) GVAR(cigarettes) += extra;
    }
};

// Runs the effects of one item, given a whole number that the script has already checked. The
// steps run strictly in the order written, and whether an item can be used again depends on its
// entry: without UseUp, SlotUse or small_card_discard its row stays.
void UseEntry(const Use& u, int32_t item) {
    // Local copies for the macros used directly in the entries. Inside a WITH block self means the
    // visited row instead, while calls through u still act for the card.
    ZVObjectBase* self = u.self;
    ZVObjectBase* other = u.other;
    switch (item) {
        case 4:  // itm_004_nicering
            GVAR(funds) += 2;
            u.Say(g_VAR_trnsl_nicering, 4);
            u.SmallSlotUse();
            u.Close();
            break;
        case 6:  // itm_006_sewingkit
            GVAR(status_stiches) += 1;
            u.Say(g_VAR_trnsl_sewingkit, 4);
            u.Blood();
            u.Stamina(-3);
            GVAR(charisma) -= 1;
            u.Sound(kFleshSound);
            u.UseUp();
            u.Close();
            break;
        case 8:  // itm_008_winebottle
            u.Reason(-3);
            u.Say(g_VAR_trnsl_winebottle, 4);
            CALL(newcard_status, card_objects::stat_001_hangover);
            CALL(newcard_item, card_objects::itm_035_emptybottle);
            u.UseUp();
            u.Close();
            break;
        case 9:  // itm_009_cigarettes
            u.Reason(-1);
            u.Cigarettes(12, 1);
            u.NicotineRush();
            u.UseUp();
            u.Close();
            break;
        case 12:  // itm_012_holycandle
            u.UseUp();
            u.Say(g_VAR_trnsl_holycandle, 5);
            u.Reason(-2);
            u.Sound(kNoticeSound);
            u.Stay();
            u.Close();
            break;
        case 13:  // itm_013_mummifiedheart
            if (!u.InCombat()) break;
            if (Use::Enemy(g_VAR_enemy_type) == L_vampire) {
                // Setting the health to 0 is enough to win: a combat step such as GlitchedTurn
                // starts the victory once the health is below 1 and won is still 0. With another
                // enemy type the card closes but the heart is kept.
                Use::Enemy(g_VAR_enemy_health) = 0;
                u.Say(g_VAR_trnsl_mummifiedheart, 5);
                u.UseUp();
                u.Close();
            } else {
                u.Close();
                u.Say(g_VAR_trnsl_mummifiedheart, 4);
            }
            break;
        case 15: {  // itm_015_librarynotes
            CALL(newcard_spell);
            ZVRValue k = ZVChoose(1, 2);
            u.Reason(k);
            if (k == 1) u.Say(g_VAR_trnsl_librarynotes, 4);
            if (k == 2) u.Say(g_VAR_trnsl_librarynotes, 6);
            // A 1 comes up once among five equal choices, so the notes are used up in one use out
            // of five on average and can otherwise be read again.
            if (ZVChoose(0, 0, 0, 0, 1) == 1) {
                u.Say(g_VAR_trnsl_librarynotes, 5);
                u.UseUp();
            }
            u.Close();
            break;
        }
        case 17:  // itm_017_flaregun
            if (!u.InCombat()) break;
            // The shot takes 2 from any enemy and 6 more from a plant or an eldritch one, 8 in
            // all. The type holds one value, so the two bonuses cannot add up.
            Use::Enemy(g_VAR_enemy_health) -= 2;
            u.Say(CALL(scrScript, 143, GVAR(LOC_small)));
            if (Use::Enemy(g_VAR_enemy_type) == L_plant) {
                Use::Enemy(g_VAR_enemy_health) -= 6;
                u.Say(CALL(scrScript, 144, GVAR(LOC_small)));
            }
            if (Use::Enemy(g_VAR_enemy_type) == L_eldritch) {
                Use::Enemy(g_VAR_enemy_health) -= 6;
                u.Say(CALL(scrScript, 144, GVAR(LOC_small)));
            }
            u.Flash();
            FUNC(audio_play_sound, kFlareSound, 1, 0);
            u.Close();
            u.UseUp();
            break;
        case 19:  // itm_019_painkiller
            u.Stamina(-2);
            u.Sound(kFleshSound);
            u.UseUp();
            u.Close();
            break;
        case 22:  // itm_022_longpigsteak
            u.Say(g_VAR_trnsl_longpigsteak, 4);
            u.Blood();
            // The hunger card is dealt only while the status is 0, so eating again does not stack
            // a second one.
            if (GVAR(status_hunger) == 0) CALL(newcard_curse, card_objects::stat_006_hunger);
            u.Stamina(-2);
            u.UseUp();
            u.Close();
            u.CardSound();
            break;
        case 24:  // itm_024_cassettea
            u.Cassette(0);
            break;
        case 25:  // itm_025_cassetteb
            u.Cassette(1);
            break;
        case 26:  // itm_026_lumpofflesh
            u.Say(g_VAR_trnsl_lumpofflesh, 4);
            u.Say(g_VAR_trnsl_lumpofflesh, 5);
            u.Blood();
            CALL(newcard_random, L_curse_mutation);
            u.Stamina(-5);
            u.UseUp();
            u.Close();
            u.CardSound();
            break;
        case 28:  // itm_028_grimoire
            // Paid on each press, whichever effect is drawn. The entry has neither UseUp nor
            // Close, so the book and its card stay for another press at the same price.
            u.Reason(2);
            VAR(effect) = ZVChoose(1, 2, 3, 4);
            if (VAR(effect) == 1) {
                u.Say(g_VAR_trnsl_grimoire, 3);
                GVAR(experience) += 15;
            }
            if (VAR(effect) == 2) {
                u.Say(g_VAR_trnsl_grimoire, 4);
                CALL(newcard_spell);
            }
            if (VAR(effect) == 3) {
                u.Say(g_VAR_trnsl_grimoire, 5);
                CALL(newcard_random, L_curse);
            }
            if (VAR(effect) == 4) {
                u.Say(g_VAR_trnsl_grimoire, 6);
                u.Doom(-4);
            }
            u.CardSound();
            break;
        case 31:  // itm_031_glasseye
            u.Say(g_VAR_trnsl_glasseye, 4);
            u.Say(g_VAR_trnsl_glasseye, 5);
            u.Say(g_VAR_trnsl_glasseye, 6);
            u.Blood();
            // The status is set rather than counted, while perception is added to: a second glass
            // eye would leave the status at 1 and still raise perception again.
            GVAR(status_glasseye) = 1;
            GVAR(perception) += 1;
            u.Stamina(3);
            u.Reason(1);
            u.UseUp();
            u.Close();
            u.CardSound();
            break;
        case 34:  // itm_034_curseddoll
            if (!u.InCombat()) break;
            // Takes 4, 5 or 6 from the enemy for a stamina amount of 1 or 2, drawn separately. The
            // doll is not used up, so it can be used again in the same fight.
            Use::Enemy(g_VAR_enemy_health) -= ZVChoose(4, 5, 6);
            u.Stamina(ZVChoose(1, 2));
            u.Say(g_VAR_trnsl_curseddoll, 4);
            u.Close();
            u.CardSound();
            break;
        case 37:   // itm_037_bottlemilk
        case 107:  // itm_107_bottlewater: the milk's own words
            u.Stamina(-1);
            u.Say(g_VAR_trnsl_bottlemilk, 4);
            CALL(newcard_item, card_objects::itm_035_emptybottle);
            u.UseUp();
            u.Close();
            u.CardSound();
            break;
        case 39:  // itm_039_champagne
            // The reason change grows with the allies: three allies give Reason(-3), and none give
            // a change of 0. ZVReal makes the value a plain number so that it can be negated.
            u.Reason(-ZVReal(GVAR(allies)));
            u.CardSound();
            CALL(newcard_item, card_objects::itm_035_emptybottle);
            u.UseUp();
            u.Close();
            break;
        case 41:  // itm_041_dustofseeing
            if (!u.InCombat()) break;
            Use::Enemy(g_VAR_enemy_power) = 0;
            u.Say(g_VAR_trnsl_dustofseeing, 4);
            u.UseUp();
            u.Close();
            u.CardSound();
            break;
        case 42:  // itm_042_prescriptionpills
            u.Reason(-2);
            u.Say(g_VAR_trnsl_prescriptionpills, 4);
            u.CardSound();
            // Like items 46 and 65, this entry ends with small_card_discard and has no UseUp or
            // Close of its own.
            CALL(small_card_discard);
            break;
        case 45:  // itm_045_foreigncigarettes
            u.Reason(-2);
            u.Cigarettes(14, 2);
            u.NicotineRush();
            u.UseUp();
            u.Close();
            break;
        case 46:  // itm_046_librarybook
            GVAR(experience) += 10;
            u.Sound(kPlainSound);
            CALL(small_card_discard);
            break;
        case 47:  // itm_047_pancakes
            u.Stamina(-2);
            u.Doom(-2);
            u.Sound(kPlainSound);
            u.UseUp();
            u.Close();
            break;
        case 53:  // itm_053_pocketknife
            if (!u.InCombat()) break;
            if (ZVBool(Use::Enemy(g_VAR_can_run))) {
                // Ends the fight without a prize: both reward fields are emptied along with
                // setting the two healths to 0, so that a second enemy does not fight on. The
                // runner, turn and slot values below are those GlitchedTurn writes for a beaten
                // enemy, which stop a turn already under way.
                Use::Enemy(g_VAR_enemy_run) = 1;
                Use::Enemy(g_VAR_enemy_reward) = L_empty;
                Use::Enemy(g_VAR_enemy_reward_type) = L_empty;
                Use::Enemy(g_VAR_enemy_health) = 0;
                Use::Enemy(g_VAR_s_enemy_health) = 0;
                Use::Enemy(g_VAR_runner) = 310;
                Use::Enemy(g_VAR_turn_active) = false;
                Use::Enemy(g_VAR_slot_max) = 200;
                Use::Enemy(g_VAR_slot_taken) = 0;
                u.Say(g_VAR_trnsl_pocketknife, 4);
                GVAR(doom) -= 4;
                u.UseUp();
                u.Close();
                u.CardSound();
            } else {
                // An enemy that cannot be run from leaves the fight unchanged, and the knife is
                // kept.
                u.Say(g_VAR_trnsl_pocketknife, 5);
                u.Close();
                u.CardSound();
            }
            break;
        case 56:  // itm_056_ghostdust
            u.Say(g_VAR_trnsl_corpsedust, 4);
            u.Say(g_VAR_trnsl_corpsedust, 5);
            u.Blood();
            GVAR(luck) -= 2;
            GVAR(experience) += 20;
            u.Sound(kFleshSound);
            u.UseUp();
            u.Close();
            u.CardSound();
            break;
        case 59:  // itm_059_taiyaki
            u.Reason(-1);
            u.UseUp();
            u.Close();
            u.CardSound();
            break;
        case 62:  // itm_062_prescription
            // The price is 4, so with whole amounts the test passes at 4, leaving 0, and fails at
            // 3. On failure the prescription is kept, though the card closes either way.
            if (GVAR(funds) > 3) {
                u.Say(g_VAR_trnsl_prescription, 5);
                u.Say(g_VAR_trnsl_prescription, 6);
                GVAR(status_prescriptionrioter) = 1;
                GVAR(funds) -= 4;
                u.UseUp();
            } else {
                u.Say(g_VAR_trnsl_prescription, 7);
            }
            u.Close();
            break;
        case 65:  // itm_065_energydrink
            GVAR(dexterity) += 1;
            GVAR(bonus_dexterity) += 1;
            CALL(small_card_discard);
            break;
        case 66:  // itm_066_salt
            // A wrong target is answered with a line of the holy candle's record, not the salt's
            // own.
            if (!u.TypedTarget(L_ghost, Tr(g_VAR_trnsl_holycandle, 4))) break;
            u.Say(g_VAR_trnsl_salt, 4);
            u.UseUp();
            u.Close();
            // The health is not held at 0: an enemy with 5 goes to -3. That still counts as
            // beaten, since the tests ask for less than 1.
            Use::Enemy(g_VAR_enemy_health) -= 8;
            u.Sound(kNoticeSound);
            u.Stay();
            break;
        case 71:  // itm_071_canofacid
            if (!u.TypedTarget(L_eldritch, Tr(g_VAR_trnsl_canofacid, 4))) break;
            u.Say(g_VAR_trnsl_canofacid, 5);
            u.UseUp();
            u.Close();
            u.Flash();
            Use::Enemy(g_VAR_enemy_health) -= 7;
            u.Sound(kNoticeSound);
            u.Stay();
            break;
        case 77:  // itm_077_cassettec
            u.Cassette(2);
            break;
        case 93: {  // itm_093_blackhair
            CALL(thing);
            if (GVAR(item_sewingkit) == 0) u.Say(g_VAR_trnsl_blackhair, 5);
            // Read before the loop, since the rows are compared with this one name. The count
            // tested above only chooses the log line; whether a kit is consumed depends on finding
            // a row with the name.
            ZVRValue kit = Tr(g_VAR_trnsl_sewingkit, 0);
            WITH(kItemRow) {
                if (VAR(spell_name) != kit) continue;
                // Here self is the sewing kit's row, so the kit is destroyed and not the open
                // card. The hair's own row goes through u.UseUp just below.
                ZVVQL_instance_destroy(self, other, 0, nullptr);
                u.Say(g_VAR_trnsl_blackhair, 4);
                u.UseUp();
                CALL(newcard_item, card_objects::itm_094_sewingkithair);
                // Leaves the loop after the first match, so one head of hair uses one kit even if
                // several are carried. The sound and the closing after the loop happen with or
                // without a kit.
                break;
            }
            u.Sound(kFleshSound);
            u.Close();
            break;
        }
        case 94:  // itm_094_sewingkithair
            GVAR(status_stiches) += 1;
            u.Say(g_VAR_trnsl_sewingkithair, 4);
            u.Blood();
            u.Stamina(-3);
            u.Reason(-3);
            u.Sound(kFleshSound);
            u.UseUp();
            u.Close();
            break;
        case 95:  // itm_095_tomeofrot
            if (!u.TypedTarget(L_human, CALL(scrScript, 552, GVAR(LOC_small)))) break;
            u.Say(g_VAR_trnsl_tomeofrot, 4);
            u.UseUp();
            u.Close();
            Use::Enemy(g_VAR_enemy_health) -= 8;
            u.Sound(kNoticeSound);
            u.Blood();
            u.Say(g_VAR_trnsl_tomeofrot, 5);
            // The price of this book is a fixed injury; the otherwise similar item 96 draws a
            // random one instead.
            CALL(newcard_injury, card_objects::stat_028_mangledhand);
            u.Stay();
            break;
        case 96:  // itm_096_fatalflora: it shows the tome of rot's lines
            if (!u.TypedTarget(L_plant, CALL(scrScript, 553, GVAR(LOC_small)))) break;
            u.Say(g_VAR_trnsl_tomeofrot, 4);
            u.UseUp();
            u.Close();
            Use::Enemy(g_VAR_enemy_health) -= 8;
            u.Sound(kNoticeSound);
            u.Blood();
            u.Say(g_VAR_trnsl_tomeofrot, 5);
            CALL(newcard_random, L_injury);
            u.Stay();
            break;
        case 99:  // itm_099_painmedication
            u.Stamina(-4);
            GVAR(item_painmedication) += 2;
            u.UseUp();
            u.Close();
            break;
        case 100:  // itm_100_experimentaldrug
            u.Reason(-4);
            GVAR(item_experimentaldrug) += 2;
            u.UseUp();
            u.Close();
            break;
        case 104:  // itm_104_extraammo
            GVAR(ammo) += 3;
            u.UseUp();
            u.Close();
            break;
        case 108:  // itm_108_medicalkit
            u.Say(g_VAR_trnsl_medicalkit, 4);
            CALL(newcard_item, card_objects::itm_087_bandage);
            CALL(newcard_item, card_objects::itm_087_bandage);
            u.UseUp();
            u.Close();
            break;
        case 110:  // itm_110_happylemon
            u.Reason(-2);
            u.Say(g_VAR_trnsl_bottlemilk, 4);
            u.UseUp();
            u.Close();
            u.CardSound();
            break;
        case 115:  // itm_115_inspiringnovel
            GVAR(mystery_damage) += 2;
            u.UseUp();
            u.Close();
            u.CardSound();
            break;
        case 118:  // itm_118_oldcoin
            GVAR(free_curse) += 1;
            u.Say(g_VAR_trnsl_oldcoin, 4);
            u.Flash();
            u.UseUp();
            u.Close();
            u.CardSound();
            break;
        case 122:  // itm_122_bronzecrucifix
            GVAR(gary_faith) -= 7;
            // Clears the accessory slot if the crucifix is worn and otherwise destroys its loose
            // row, so no UseUp is needed.
            u.AccessoryUse();
            u.Close();
            u.CardSound();
            u.Say(g_VAR_trnsl_bronzecrucifix, 4);
            break;
        case 124:  // itm_124_handcuffs
            if (!u.InCombat()) break;
            if (Use::Enemy(g_VAR_enemy_type) == L_human) {
                // Only a weakened human can be cuffed: 12 health is low enough, 13 is not. In the
                // other cases the cuffs are kept and only the card closes.
                if (Use::Enemy(g_VAR_enemy_health) < 13) {
                    Use::Enemy(g_VAR_enemy_health) = 0;
                    u.Say(CALL(scrScript, 135, GVAR(LOC_spl)));
                    // The enemy is recognised by its displayed name, compared with the first text
                    // of its record. The second test skips the unlock when the achievement's cell
                    // is already filled.
                    if (Use::Enemy(g_VAR_enemy_name) == Tr(g_VAR_e57_setup, 0) &&
                        GVAR(achiev)[7][0] == L_empty)
                        CALL(achievement_unlock, 7, 0);
                    u.UseUp();
                    u.Close();
                } else {
                    u.Say(CALL(scrScript, 136, GVAR(LOC_spl)));
                    u.Close();
                }
            } else {
                u.Close();
                u.Say(CALL(scrScript, 137, GVAR(LOC_spl)));
            }
            break;
        case 127:  // itm_127_gobletblood
            u.Say(g_VAR_trnsl_gobletblood, 4);
            u.Say(g_VAR_trnsl_gobletblood, 5);
            u.Blood();
            u.Stamina(-6);
            u.Reason(-6);
            u.UseUp();
            u.Close();
            if (GVAR(achiev)[1][8] == L_empty) CALL(achievement_unlock, 1, 8);
            break;
        case 128:  // itm_128_bottleblood
            u.Close();
            CALL(instance_create, 0, 0, kAcidEnding);
            break;
        case 129:  // itm_129_occultdiary
            u.Say(g_VAR_trnsl_occultdiary, 4);
            u.Doom(-3);
            u.UseUp();
            u.Close();
            break;
        case 130:  // itm_130_ritualmaskpumpkin
            u.AccessoryUse();
            u.Close();
            u.CardSound();
            u.Stamina(-2);
            u.Say(g_VAR_trnsl_ritualmaskpumpkin, 5);
            break;
        case 138:  // itm_138_fuel
            if (GVAR(item_chainsawnofuel) > 0) {
                ZVRValue empty = Tr(g_VAR_trnsl_chainsawnofuel, 0);
                WITH(kItemRow) {
                    // There is no break here, unlike the kit search of item 93: each row with the
                    // empty chainsaw's name is destroyed, and one fuelled chainsaw is dealt after
                    // the loop.
                    if (VAR(spell_name) == empty) ZVVQL_instance_destroy(self, other, 0, nullptr);
                }
                CALL(newcard_item, card_objects::itm_139_chainsaw);
                u.Say(g_VAR_trnsl_fuel, 4);
                u.UseUp();
                u.Close();
            } else {
                u.Say(g_VAR_trnsl_fuel, 5);
                u.Close();
            }
            break;
        case 141:  // itm_141_tovriksgolonka
            u.Doom(2);
            // Raised before the stamina call, which therefore already runs with the higher
            // maxstamina_mod.
            GVAR(maxstamina_mod) += 1;
            u.Stamina(-1);
            u.Flash();
            u.UseUp();
            u.Close();
            u.CardSound();
            break;
        case 142:  // itm_142_stuffedtoy
            GVAR(free_curse) += 1;
            u.Say(g_VAR_trnsl_stuffedtoy, 4);
            u.Flash();
            u.UseUp();
            u.Close();
            u.CardSound();
            break;
        case 145:  // itm_145_mysteryyakitori
            u.Stamina(1);
            u.Reason(-4);
            u.Flash();
            u.UseUp();
            u.Close();
            u.CardSound();
            break;
        case 150:  // itm_150_filmroll
            // Each use trades 1 of the funds for 10 experience, and the roll is kept, so 3 funds
            // can become 30 experience over three uses. With no funds only the log line differs.
            if (GVAR(funds) > 0) {
                GVAR(funds) -= 1;
                GVAR(experience) += 10;
                u.Say(g_VAR_trnsl_filmroll, 4);
            } else {
                u.Say(g_VAR_trnsl_filmroll, 5);
            }
            u.Close();
            u.CardSound();
            break;
        case 151:  // itm_151_anatomybook
            u.Stamina(2);
            GVAR(experience) += 8;
            u.Say(g_VAR_trnsl_anatomybook, 4);
            u.Blood();
            u.Close();
            u.CardSound();
            break;
        case 153:  // itm_153_blessedshell
            // Tests for the fight directly instead of through InCombat, because a press outside it
            // shows a message object and still closes the card. The shell is used up only in the
            // fight.
            if (ZVVQL_instance_exists(self, other, kCombat)) {
                u.Say(g_VAR_trnsl_blessedshell, 4);
                GVAR(ammo) += 1;
                u.Doom(5);
                Use::Enemy(g_VAR_combatmod_blessedshell) += 10;
                u.UseUp();
                u.Sound(kShellSound);
            } else {
                u.ShellMessage();
            }
            u.Close();
            u.CardSound();
            break;
        case 157:  // itm_157_checkbook
            // The checkbook is not used up, so each use adds 5 to the funds again and passes 3 to
            // doom_add again.
            GVAR(funds) += 5;
            u.Doom(3);
            u.Say(g_VAR_trnsl_checkbook, 4);
            u.Close();
            u.CardSound();
            break;
        case 158:  // itm_158_baseball
            if (ZVVQL_instance_exists(self, other, kCombat)) {
                u.Say(g_VAR_trnsl_baseball, 4);
                // Sets the enemy's power to 0 and leaves its health alone, as item 41 does.
                Use::Enemy(g_VAR_enemy_power) = 0;
                u.UseUp();
            } else {
                u.ShellMessage();
            }
            u.Close();
            u.CardSound();
            break;
        case 159:  // itm_159_favoritesnacks
            u.Reason(-3);
            u.Stamina(-3);
            u.Say(g_VAR_trnsl_favoritesnacks, 4);
            u.UseUp();
            u.Close();
            u.CardSound();
            break;
        // A number without an entry of its own changes nothing here.
        default:
            break;
    }
}
}  // namespace

//> function script_item_use(item) {
//>     thing();
//>     if (argument0 == <number>) { <the entry> }   // each entry of UseEntry, in increasing order
//> }
ZVRValue& vql_Script_script_item_use(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    // Runs before the argument is looked at, so it happens even when the value is then refused.
    CALL(thing);
    if (!IsNumberValue(arg[0])) return result;
    double item = ZVReal(arg[0]);
    // Only whole numbers reach the switch: 4.5 would otherwise be cut to 4 by the cast and use the
    // ring. The bounds keep the cast within what int32_t can hold, and a NaN fails the first
    // comparison.
    if (item != std::floor(item) || item < 1 || item > 200) return result;
    UseEntry(Use{self, other}, static_cast<int32_t>(item));
    return result;
}
