// The end of the old-god selection (summon_end): the chosen god becomes the run's, the investigator
// gets the start bonuses (a random investigator is drawn first), the challenge's extras and the
// backstory's grant, a custom investigator's linked events join the decks, and the run screen and
// the town take over from the selection screen.
#include "game/achievements/unlock_codes.h"
#include "game/characters/characters.h"
#include "game/runstart/runstart.h"
#include "game/tables/card_objects.gen.h"

namespace {
ZVLiteral L_custom_character_summon_end("custom character summon end");
ZVLiteral L_debug_during_summon_end_f8143371("[debug]: during summon end - global.loading = false");
ZVLiteral L_HoD_Tree_activated_c719149c("[HoD]: Tree activated!");
ZVLiteral L_linked_event_started_3a441d2f("[linked event] started");
ZVLiteral L_linked_event_added_e769d76c("[linked event] added (");
ZVLiteral L_custom_character_bonus_e4efca8b("custom character bonus is not a number: ");

// The god cards by god number, in the order the summoning tests them.
struct GodCard {
    int god;
    int32_t card;
};
constexpr GodCard kGodCards[] = {
    {10, game_objects::cardgod_3al},     {7, game_objects::cardgod_kturufu},
    {9, game_objects::cardgod_herald},   {6, game_objects::cardgod_atorasu},
    {5, game_objects::cardgod_ygothaeg}, {4, game_objects::cardgod_gozu},
    {3, game_objects::cardgod_athyola},  {2, game_objects::cardgod_ithotu},
    {1, game_objects::cardgod_zhectast}, {99, game_objects::cardgod_random},
};
constexpr int kRandomGod = 99;
constexpr int kBuiltInInvestigator = 99;
constexpr int kRandomInvestigator = 99;

// The custom record's fields: the two start bonuses (kind, value) and the five linked events
// (entry, location key).
constexpr int kBonusFields[][2] = {{30, 31}, {32, 33}};
constexpr int kLinkedFields[][2] = {{34, 35}, {36, 37}, {38, 39}, {40, 41}, {42, 43}};

// The decks a linked event's location key files it into, with their counters.
struct LinkedDeck {
    const char* key;
    SZVVar* deck;
    SZVVar* maxcard;
};
const LinkedDeck kLinkedDecks[] = {
    {"downtown", &g_VAR_downtown_deck, &g_VAR_maxcard_downtown},
    {"school", &g_VAR_school_deck, &g_VAR_maxcard_school},
    {"hospital", &g_VAR_hospital_deck, &g_VAR_maxcard_hospital},
    {"forest", &g_VAR_forest_deck, &g_VAR_maxcard_forest},
    {"village", &g_VAR_village_deck, &g_VAR_maxcard_village},
    {"seaside", &g_VAR_seaside_deck, &g_VAR_maxcard_seaside},
    {"mansion", &g_VAR_manor_deck, &g_VAR_maxcard_manor},
    {"global", &g_VAR_global_deck, &g_VAR_maxcard_global},
    {"apartment", &g_VAR_apartments_deck, &g_VAR_maxcard_apartments},
};

// The log row of LOC_cha each backstory tells of (0: none).
constexpr int kBackstoryRows[13] = {0, 0, 0, 86, 88, 0, 87, 89, 91, 0, 76, 77, 78};

// A custom bonus's value read as a number. A value that is no number grants nothing: the caller
// skips the bonus, with a console line, instead of stopping the game on a player's file.
bool BonusNumber(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& value, ZVRValue& number) {
    double parsed = 0;
    if (value.Kind() == VALUE_STRING && !tryParseDouble(ZVText(value), &parsed)) {
        ZVVQL_show_debug_message(L_custom_character_bonus_e4efca8b + FUNC(string, value));
        return false;
    }
    number = FUNC(real, value);
    return true;
}

//> if (kind == "item") newcard_item_fronname(value);
//> if (kind == "spell") newcard_spell_fromname(value);
//> if (kind == "funds") global.funds += real(value);
//> if (kind == "doom") doom_add(real(value));
//> if (kind == "bullets") global.ammo += real(value);
//> if (kind == "cigarettes") global.cigarettes += real(value);
//> if (kind == "injury") newcard_injury_fromname(value);
//> if (kind == "curse") newcard_curse_fromname(value);
//> if (kind == "status") newcard_status_fromname(value);
void CustomBonus(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& kind, const ZVRValue& value) {
    ZVRValue number;
    if (kind == ZVString("item")) CALL(newcard_item_fronname, value);
    if (kind == ZVString("spell")) CALL(newcard_spell_fromname, value);
    if (kind == ZVString("funds") && BonusNumber(self, other, value, number)) GVAR(funds) += number;
    if (kind == ZVString("doom") && BonusNumber(self, other, value, number)) CALL(doom_add, number);
    if (kind == ZVString("bullets") && BonusNumber(self, other, value, number)) GVAR(ammo) += number;
    if (kind == ZVString("cigarettes") && BonusNumber(self, other, value, number)) GVAR(cigarettes) += number;
    if (kind == ZVString("injury")) CALL(newcard_injury_fromname, value);
    if (kind == ZVString("curse")) CALL(newcard_curse_fromname, value);
    if (kind == ZVString("status")) CALL(newcard_status_fromname, value);
}

void PerkPanel(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& name) {
    VAR(vcv) =
        CALL(instance_create, ZVAt(game_objects::o_newgod, g_VAR_x) + 57, 0, game_objects::o_perk_small);
    ZVAt(VAR(vcv), g_VAR_spell_name) = name;
}

// The random investigator: drawn from the built-in roster's unlocked ones (the pool of the
// character screen's random roll); the pool is released after the draw.
//> temp_character = ds_list_create();
//> ds_list_add(temp_character, 0, 1, 2, 3, 4);
//> if (global.achiev[6, 2] == <code> || global.debug == 1) ds_list_add(temp_character, 5);
//> if (global.achiev[8, 1] == <code> || global.debug == 1) ds_list_add(temp_character, 6);
//> if (global.achiev[10, 3] == <code> || global.debug == 1) ds_list_add(temp_character, 7);
//> if (global.achiev[1, 8] == <code> || global.debug == 1) ds_list_add(temp_character, 10);
//> if (global.achiev[7, 7] == <code>) ds_list_add(temp_character, 8);
//> if (global.achiev[6, 8] == <code> || global.debug == 1) ds_list_add(temp_character, 9);
//> if (global.achiev[11, 8] == <code> && global.tebrakol[6] == <content update>) ds_list_add(temp_character, 12);
//> ds_list_shuffle(temp_character);
//> options_character(ds_list_find_value(temp_character, 0));
//> script_checkperks();
void RandomInvestigator(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(temp_character) = CharacterPool(self, other, false);
    FUNC(ds_list_shuffle, VAR(temp_character));
    ZVRValue drawn = FUNC(ds_list_find_value, VAR(temp_character), 0);
    FUNC(ds_list_destroy, VAR(temp_character));
    CALL(options_character, drawn);
    CALL(script_checkperks);
}

// The start grants of a fresh run: the trade-show kit, the investigator's own bonus and the
// challenge's extras.
void StartGrants(ZVObjectBase* self, ZVObjectBase* other) {
    using namespace card_objects;
    //> if (global.tebrakol[8] == <switch code>) { newcard_item(itm_125_rustysickle); newcard_spell_ext(spl_022_cauterize); }
    if (GVAR(tebrakol)[8] == edition_markers::kTradeShow) {
        CALL(newcard_item, itm_125_rustysickle);
        CALL(newcard_spell_ext, spl_022_cauterize);
    }
    if (GVAR(start_bonus) == 0) CALL(newcard_spell);
    //> if (global.start_bonus == 1) global.startbonus_combatspeed = 0.9; else global.startbonus_combatspeed = 1;
    GVAR(startbonus_combatspeed) = GVAR(start_bonus) == 1 ? 0.9 : 1;
    //> if (global.start_bonus == 2) { newcard_item(itm_009_cigarettes); newcard_status(stat_035_nicotinewithdrawal);
    //>     <perk panel named _transl.trnsl_upgrade[51]> }
    if (GVAR(start_bonus) == 2) {
        CALL(newcard_item, itm_009_cigarettes);
        CALL(newcard_status, stat_035_nicotinewithdrawal);
        PerkPanel(self, other, ZVAt(game_objects::_transl, g_VAR_trnsl_upgrade)[51]);
    }
    if (GVAR(start_bonus) == 3) {
        CALL(script_newally);
        CALL(newcard_status, stat_058_strengthinnumbers);
    }
    if (GVAR(start_bonus) == 4) CALL(newcard_item, itm_002_camera);
    if (GVAR(start_bonus) == 5) {
        if (GVAR(challenge) == 7) CALL(newcard_item, itm_161_mimislittleproject);
        CALL(newcard_item, itm_054_scalpel);
        CALL(newcard_status, stat_039_mimisobsession);
        GVAR(duvo_project_done) = 0;
    }
    if (GVAR(start_bonus) == 6 && GVAR(challenge) != 4) CALL(newcard_status, stat_037_mayhem);
    if (GVAR(start_bonus) == 7) {
        CALL(newcard_item, itm_109_fathersshotgun);
        GVAR(ammo) += 2;
    }
    if (GVAR(start_bonus) == 8) CALL(newcard_item, itm_116_onyxmedallion);
    //> if (global.start_bonus == 9) { if (global.challenge == 6) newcard_item(itm_144_cookbook); else newcard_item(itm_117_necronomicon); }
    if (GVAR(start_bonus) == 9)
        CALL(newcard_item, GVAR(challenge) == 6 ? itm_144_cookbook : itm_117_necronomicon);
    if (GVAR(start_bonus) == 10) {
        CALL(newcard_item, itm_122_bronzecrucifix);
        CALL(newcard_status, stat_045_ominousletter);
        GVAR(gary_faith) = 5;
    }
    if (GVAR(start_bonus) == 11) {
        CALL(newcard_item, itm_132_luckybat);
        CALL(newcard_injury, stat_002_concussion);
    }
    //> if (global.start_bonus == 12) { newcard_item(itm_110_happylemon); <perk panel named _transl.trnsl_stat_alwaysthere[0]> }
    if (GVAR(start_bonus) == 12) {
        CALL(newcard_item, itm_110_happylemon);
        PerkPanel(self, other, ZVAt(game_objects::_transl, g_VAR_trnsl_stat_alwaysthere)[0]);
    }
    if (GVAR(start_bonus) == 13) {
        CALL(newcard_status, stat_060_ontherun);
        GVAR(heiress)[0] = 0;
        GVAR(heiress)[1] = 0;
    }
    if (GVAR(challenge) == 4) GVAR(doom) -= 10;
    if (GVAR(challenge) == 3) CALL(newcard_item, itm_115_inspiringnovel);
    if (GVAR(challenge) == 2) CALL(newcard_item, itm_107_bottlewater);
    if (GVAR(challenge) == 1) {
        CALL(newcard_status, stat_056_ghastlypresence);
        CALL(newcard_spell_ext, spl_001_minddrain);
    }
}

// The backstory's grant of a fresh run; most backstories also tell of themselves in the log.
void BackstoryGrant(ZVObjectBase* self, ZVObjectBase* other) {
    using namespace card_objects;
    if (GVAR(backstory) == 1) {
        CALL(newcard_item, itm_108_medicalkit);
        CALL(newcard_status, treat_005_dischargesummary);
    }
    //> if (global.backstory == 2) {
    //>     ds_list_add(overload.global_deck, nenm_048_culthuntera, nenm_049_culthunterb); overload.maxcard_global += 2;
    //>     if (global.additional_pack[3] == 1) { ds_list_add(overload.global_deck, evt_137_hunted); overload.maxcard_global += 1; }
    //>     ds_list_shuffle(overload.global_deck);
    //>     log(scrScript(85, global.LOC_cha));
    //> }
    if (GVAR(backstory) == 2) {
        ZVRValue deck = ZVAt(game_objects::overload, g_VAR_global_deck);
        FUNC(ds_list_add, deck, nenm_048_culthuntera, nenm_049_culthunterb);
        ZVAt(game_objects::overload, g_VAR_maxcard_global) += 2;
        if (GVAR(additional_pack)[3] == 1) {
            FUNC(ds_list_add, deck, evt_137_hunted);
            ZVAt(game_objects::overload, g_VAR_maxcard_global) += 1;
        }
        FUNC(ds_list_shuffle, deck);
        CALL(log, CALL(scrScript, 85, GVAR(LOC_cha)));
    }
    //> if (global.backstory == 3) { log(scrScript(86, global.LOC_cha)); global.funds += 4; }
    //> if (global.backstory == 4) { log(scrScript(88, global.LOC_cha)); if (global.char_portrait == 316) global.experience += 66; else global.experience += 133; }
    //> if (global.backstory == 5) newcard_item(itm_118_oldcoin);
    //> if (global.backstory == 6) { log(scrScript(87, global.LOC_cha)); global.body_mod += 20; global.sanity_mod += 20; }
    //> if (global.backstory == 7) { log(scrScript(89, global.LOC_cha)); newcard_item(itm_115_inspiringnovel); }
    //> if (global.backstory == 8) log(scrScript(91, global.LOC_cha));
    //> if (global.backstory == 10) log(scrScript(76, global.LOC_cha));
    //> if (global.backstory == 11) log(scrScript(77, global.LOC_cha));
    //> if (global.backstory == 12) log(scrScript(78, global.LOC_cha));
    for (int story = 3; story <= 12; ++story)
        if (GVAR(backstory) == story && kBackstoryRows[story] != 0)
            CALL(log, CALL(scrScript, kBackstoryRows[story], GVAR(LOC_cha)));
    if (GVAR(backstory) == 3) GVAR(funds) += 4;
    if (GVAR(backstory) == 4) GVAR(experience) += GVAR(char_portrait) == 316 ? 66 : 133;
    if (GVAR(backstory) == 5) CALL(newcard_item, itm_118_oldcoin);
    if (GVAR(backstory) == 6) {
        GVAR(body_mod) += 20;
        GVAR(sanity_mod) += 20;
    }
    if (GVAR(backstory) == 7) CALL(newcard_item, itm_115_inspiringnovel);
}

// A custom investigator's linked events, each filed into the deck its location key names.
//> show_debug_message("[linked event] started");
//> for each pair (entry, key) of custom_character[global.isCharacter_custom, 34 .. 43]:
//>     if (key == "downtown") { ds_list_add(overload.downtown_deck, entry); ds_list_shuffle(overload.downtown_deck);
//>                              overload.maxcard_downtown += 1; show_debug_message("[linked event] added (" + key + ")"); }
//>     // the same for each further row of kLinkedDecks: school, hospital, forest, village, seaside,
//>     // "mansion" (manor), global, "apartment" (apartments)
void LinkedEvents(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& record) {
    ZVVQL_show_debug_message(L_linked_event_started_3a441d2f);
    for (const auto& [entryField, keyField] : kLinkedFields) {
        ZVRValue key = record[keyField];
        for (const LinkedDeck& linked : kLinkedDecks) {
            if (!(key == ZVString(linked.key))) continue;
            ZVRValue deck = ZVAt(game_objects::overload, *linked.deck);
            FUNC(ds_list_add, deck, ZVRValue(record[entryField]));
            FUNC(ds_list_shuffle, deck);
            ZVAt(game_objects::overload, *linked.maxcard) += 1;
            ZVVQL_show_debug_message(L_linked_event_added_e769d76c + key + L_rparen);
        }
    }
}
}  // namespace

//> function script_menugod() { }
ZVRValue& vql_Script_script_menugod(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}

// A continued run keeps what the restore of the saved run gave it: the custom investigator's
// start bonuses are not granted again, and the restored `gary_faith` stays.
// The magician raises the village enemy deck's bound with the deck, so that the deal reaches it.
ZVRValue& vql_Script_summon_end(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    CALL(thing);
    if (GVAR(paxdemo) == 0) {
        CALL(script_menugod);
        //> if (god == <god>) { instance_create(0, 0, <card>); global.chosen_god = <god>; global.god_name = _transl.oldgod_extra[<god>]; }
        //>     // each row of kGodCards: 10, 7 (newcard_status(stat_061_wasitalladream) after the card), 9, 6,
        //>     // 5 (global.free_ygothaeg_kana = 0; global.free_ygothaeg_police = 0; global.free_ygothaeg_tree = 0), 4, 3, 2, 1
        //> if (god == 99) { instance_create(0, 0, cardgod_random); global.chosen_god = 99; }
        for (const auto& [god, card] : kGodCards) {
            if (!(VAR(god) == god)) continue;
            CALL(instance_create, 0, 0, card);
            if (god == 7) CALL(newcard_status, card_objects::stat_061_wasitalladream);
            if (god == 5) {
                GVAR(free_ygothaeg_kana) = 0;
                GVAR(free_ygothaeg_police) = 0;
                GVAR(free_ygothaeg_tree) = 0;
            }
            GVAR(chosen_god) = god;
            if (god != kRandomGod)
                GVAR(god_name) = ZVRValue(ZVAt(game_objects::_transl, g_VAR_oldgod_extra)[god]);
        }
        //> if (global.chosen_god != 3) ds_list_add(overload.village_deck_enemies, nenm_017_magician);
        //> if (global.chosen_god == 1) global.zhectast_gaze = 0;
        //> ds_list_shuffle(overload.village_deck_enemies);
        ZVRValue village = ZVAt(game_objects::overload, g_VAR_village_deck_enemies);
        if (GVAR(chosen_god) != 3) {
            FUNC(ds_list_add, village, card_objects::nenm_017_magician);
            ZVAt(game_objects::overload, g_VAR_maxcard_village_enemies) += 1;
        }
        if (GVAR(chosen_god) == 1) GVAR(zhectast_gaze) = 0;
        FUNC(ds_list_shuffle, village);
        //> if (global.isCharacter_custom != 99) {
        //>     show_debug_message("custom character summon end");
        //>     <the bonus of fields 30 and 31, then of fields 32 and 33>
        //> }
        if (GVAR(isCharacter_custom) != kBuiltInInvestigator && GVAR(loading) == false) {
            ZVVQL_show_debug_message(L_custom_character_summon_end);
            ZVRValue record = GVAR(custom_character)[GVAR(isCharacter_custom)];
            for (const auto& [kindField, valueField] : kBonusFields)
                CustomBonus(self, other, record[kindField], record[valueField]);
        }
        ZVAt(game_objects::o_newgod, g_VAR_god) = VAR(god);
        WITH(game_objects::cardgod_godselect) ZVVQL_instance_destroy(self, other, 0, nullptr);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        WITH(game_objects::o_spiral_black) VAR(depth) = -4;
        WITH(game_objects::perm_curtain) VAR(depth) = -4;
        FUNC(audio_stop_sound, 5);
        FUNC(audio_sound_gain, 6, GVAR(volume_ini) * 0.5, 0);
        //> mac_town.visible = true;
        //> global.oldgodactive = 1;
        //> global.gary_faith = 0;
        ZVAt(game_objects::mac_town, g_VAR_visible) = true;
        GVAR(oldgodactive) = 1;
        if (GVAR(loading) == false) GVAR(gary_faith) = 0;
        if (GVAR(loading) == false) {
            ZVVQL_show_debug_message(L_debug_during_summon_end_f8143371);
            //> if (global.start_bonus == 99) <random investigator>
            if (GVAR(start_bonus) == kRandomInvestigator) RandomInvestigator(self, other);
            StartGrants(self, other);
        }
        //> if (global.loading == false) {
        //>     <backstory grant>
        //>     if (global.difficulty == 3) { global.witch_tree = 1; show_debug_message("[HoD]: Tree activated!"); }
        //>     o_newgod.alarm[10] = 31;
        //> }
        if (GVAR(loading) == false) {
            BackstoryGrant(self, other);
            if (GVAR(difficulty) == 3) {
                GVAR(witch_tree) = 1;
                ZVVQL_show_debug_message(L_HoD_Tree_activated_c719149c);
            }
            WITH(game_objects::o_newgod) ZVAlarm(self, 10) = 31;
        }
    }
    if (GVAR(achievements)[0] >= 4 && GVAR(debug) == 0) GVAR(general_tutorial)[0] = false;
    CALL(paxdemo_godselect);
    //> if (global.isCharacter_custom != 99) <linked events>
    if (GVAR(isCharacter_custom) != kBuiltInInvestigator)
        LinkedEvents(self, other, GVAR(custom_character)[GVAR(isCharacter_custom)]);
    return result;
}
