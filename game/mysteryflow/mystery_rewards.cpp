// The end of a mystery (endmystery_init), the first thing every solved screen's Create runs: what
// belonged to the mystery is cleared, the rewards and penalties of the run's difficulty,
// investigator, cards and old god are paid, the investigator rests, and the solved screen is left
// the lines of its reward summary and the experience to grant.
#include <array>

#include "game/mysteryflow/mysteryflow.h"
#include "game/tables/card_objects.gen.h"

namespace {
ZVLiteral L_Mystery_completed_Player_d3871354("Mystery completed! Player rested: ");
ZVLiteral L_rbracket_colon_sp("]: ");
ZVLiteral L_dash_2("-2");
ZVLiteral L_rbracket_colon_sp_dash_2_sp("]: -2 ");
ZVLiteral L_sp_plussign(" +");

constexpr int32_t kClickDelay = 60;
constexpr int32_t kHeiressBonus = 13;
constexpr int32_t kSolvedMusic = 31;
constexpr int32_t kSolvedJingle = 24;
constexpr int32_t kStoppedSound = 53;
constexpr int32_t kAvoidingBackstory = 7;
constexpr int32_t kBlessedBackstory = 2;
constexpr int32_t kFaithPortrait = 154;
constexpr int32_t kTollGod = 10;
constexpr int32_t kJapanese = 1;
constexpr int32_t kLumpOfFlesh = 565;   // itm_026_lumpofflesh
constexpr int32_t kLongPigSteak = 561;  // itm_022_longpigsteak

// The five mystery documents (their name records), which leave storage and the inventory.
const std::array<SZVVar*, 5> kDocuments = {&g_VAR_trnsl_vigilpamphlet, &g_VAR_trnsl_friendsdiary,
                                           &g_VAR_trnsl_architectsjournalfebruary82,
                                           &g_VAR_trnsl_shiokawaheraldjune71, &g_VAR_trnsl_burntnotes};
// The six temporary conditions (record, element), which end.
struct Condition {
    SZVVar* record;
    int element;
};
const std::array<Condition, 6> kConditions = {{{&g_VAR_trnsl_treatment, 1},
                                               {&g_VAR_trnsl_hangover, 0},
                                               {&g_VAR_trnsl_treatment, 3},
                                               {&g_VAR_trnsl_stat_drenched, 0},
                                               {&g_VAR_trnsl_concussion, 0},
                                               {&g_VAR_trnsl_stat_ringingears, 0}}};
// The difficulty's name row of LOC_ui and its doom change, difficulties 0 to 4.
struct Difficulty {
    int row, doom;
};
constexpr std::array<Difficulty, 5> kDifficulties = {{{143, -4}, {144, -3}, {145, -2}, {146, 0}, {147, -5}}};
// The stats whose temporary bonuses end, in order.
struct Stat {
    SZVVar* stat;
    SZVVar* bonus;
};
const std::array<Stat, 5> kStats = {{{&g_VAR_strength, &g_VAR_bonus_strength},
                                     {&g_VAR_dexterity, &g_VAR_bonus_dexterity},
                                     {&g_VAR_perception, &g_VAR_bonus_perception},
                                     {&g_VAR_knowledge, &g_VAR_bonus_knowledge},
                                     {&g_VAR_charisma, &g_VAR_bonus_charisma}}};

ZVRValue Text(SZVVar& record, int element) {
    return ZVAt(game_objects::_transl, record)[element];
}
bool Held(SZVVar& card) {
    return ZVGlobal(card) > 0;
}
// A summary line: the text (after "#" when it starts a line) while the card is held, else "".
ZVRValue Line(SZVVar& card, const ZVRValue& text, bool newLine) {
    if (!Held(card)) return L_empty;
    return newLine ? ZVRValue(L_hash + text) : text;
}
// Strength in numbers costs while fewer than three allies are with the investigator.
bool OutNumbered() {
    return Held(g_VAR_status_strengthinnumbers) && GVAR(allies) < 3;
}

// The old god 10's toll: the sum of the terms the five drawn cells name (99, not drawn, adds
// nothing), read after the rewards above.
ZVRValue Toll(ZVObjectBase* self, ZVObjectBase* other) {
    ZVRValue total = 0;
    for (int cell = 0; cell < 5; ++cell) {
        const ZVRValue term = GVAR(zal_active)[cell];
        if (term == 0) total = total + GVAR(allies) * 2;
        if (term == 1) total = total + GVAR(funds) * 2;
        if (term == 2) total = total + GVAR(items) * 2;
        if (term == 3) total = total + GVAR(number_of_spells) * 2;
        if (term == 4) total = total + FUNC(floor, GVAR(experience) / 10);
        if (term == 5) total = total + GVAR(active_injuries);
        if (term == 6) total = total + GVAR(active_curses);
    }
    return total;
}
}  // namespace

//> function endmystery_init(card_style, image) {
ZVRValue& vql_Script_endmystery_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    const int32_t run = game_objects::overload;
    //>     custom = false; thing_pressed = ""; event_location = ""; can_i_click = 60;
    VAR(custom) = false;
    VAR(thing_pressed) = L_empty;
    VAR(event_location) = L_empty;
    VAR(can_i_click) = kClickDelay;
    GVAR(duvo_project_done) = 0;
    GVAR(mystery_completed) = true;
    //>     if (global.start_bonus == 13 && global.heiress[1] == 0) global.heiress[0] -= 5;
    if (GVAR(start_bonus) == kHeiressBonus && GVAR(heiress)[1] == 0) GVAR(heiress)[0] -= 5;
    ZVVQL_show_debug_message(L_Mystery_completed_Player_d3871354 + FUNC(string, GVAR(mystery_rested)));
    //>     script_storage_delete(_transl.<document>[0]);  // each of kDocuments
    for (SZVVar* document : kDocuments) CALL(script_storage_delete, Text(*document, 0));
    //>     with (o_item_small) { if (spell_name == _transl.<document>[0]) instance_destroy(id); }  // each of kDocuments
    WITH(game_objects::o_item_small) {
        for (SZVVar* document : kDocuments) {
            if (VAR(spell_name) == Text(*document, 0)) {
                ZVVQL_instance_destroy(self, other, 0, nullptr);
            }
        }
    }
    //>     with (o_status_small) { if (spell_name == _transl.<record>[<element>]) instance_destroy(id); }  // each of kConditions
    WITH(game_objects::o_status_small) {
        for (const Condition& condition : kConditions) {
            if (VAR(spell_name) == Text(*condition.record, condition.element)) {
                ZVVQL_instance_destroy(self, other, 0, nullptr);
            }
        }
    }
    GVAR(mystery_damage) = 0;
    GVAR(spell_shroud) = 0;
    VAR(card_pack) = arg[0];
    VAR(quest_image) = arg[1];
    FUNC(audio_sound_gain, GVAR(music_mystery), 0 * GVAR(volume_ini), 0);
    FUNC(audio_sound_gain, GVAR(music_combat), 0 * GVAR(volume_ini), 0);
    //>     audio_stop_sound(53); audio_play_sound_ext(24, 1, 0); audio_play_sound(31, 1, 0); audio_sound_gain(31, 1 * global.volume_ini, 0);
    FUNC(audio_stop_sound, kStoppedSound);
    CALL(audio_play_sound_ext, kSolvedJingle, 1, 0);
    FUNC(audio_play_sound, kSolvedMusic, 1, 0);
    FUNC(audio_sound_gain, kSolvedMusic, 1 * GVAR(volume_ini), 0);
    if (GVAR(shadows) == 1) GVAR(shadows) = 0;
    if (GVAR(upgrade_deduction) == 0) VAR(temp_exp) = 30;
    if (GVAR(upgrade_deduction) > 0) VAR(temp_exp) = 50;
    //>     switch (global.difficulty) { case <level>: diff = scrScript(<row>, global.LOC_ui); doom_add(<doom>); break; default: diff = ""; }  // each level of kDifficulties (no doom_add for level 3)
    VAR(diff) = L_empty;
    for (int level = 0; level < static_cast<int>(kDifficulties.size()); ++level) {
        if (GVAR(difficulty) != level) continue;
        const Difficulty& d = kDifficulties[static_cast<size_t>(level)];
        VAR(diff) = CALL(scrScript, d.row, GVAR(LOC_ui));
        if (d.doom != 0) CALL(doom_add, d.doom);
    }
    //>     if (global.backstory == 7) {
    if (GVAR(backstory) == kAvoidingBackstory) {
        //>         var avoided = 0; if (instance_exists(q002_forest_END)) avoided = 2; else if (instance_exists(q004_coma_END)) avoided = 1;
        int avoided = 0;
        if (ZVVQL_instance_exists(self, other, card_objects::q002_forest_END))
            avoided = 2;
        else if (ZVVQL_instance_exists(self, other, card_objects::q004_coma_END))
            avoided = 1;
        if (GVAR(mystery_end_choice) != avoided) {
            CALL(log, CALL(scrScript, 163, GVAR(LOC_cha)));
            CALL(doom_add, 6);
        }
    }
    //>     if (global.status_survivorsguilt > 0) { doom_add(2); temp_survivorsguilt = "#" + _transl.trnsl_survivorsguilt[3]; } else temp_survivorsguilt = "";
    if (Held(g_VAR_status_survivorsguilt)) CALL(doom_add, 2);
    VAR(temp_survivorsguilt) = Line(g_VAR_status_survivorsguilt, Text(g_VAR_trnsl_survivorsguilt, 3), true);
    //>     if (global.status_insomnia > 0) { event_reason_loss(2); temp_insomnia = "#" + _transl.trnsl_insomnia[3]; } else temp_insomnia = "";
    if (Held(g_VAR_status_insomnia)) CALL(event_reason_loss, 2);
    VAR(temp_insomnia) = Line(g_VAR_status_insomnia, Text(g_VAR_trnsl_insomnia, 3), true);
    //>     if (global.backstory == 2) { log(scrScript(164, global.LOC_cha)); doom_add(-1); }
    if (GVAR(backstory) == kBlessedBackstory) {
        CALL(log, CALL(scrScript, 164, GVAR(LOC_cha)));
        CALL(doom_add, -1);
    }
    //>     temp_ammostash = <perk> ? _transl.trnsl_upgrade_extra[36] : ""; temp_hauntingdreams = "#" + [56]; temp_freshmeat = "#" + [57]; temp_daddysgirl = [37];
    VAR(temp_ammostash) = Line(g_VAR_upgrade_ammostash, Text(g_VAR_trnsl_upgrade_extra, 36), false);
    VAR(temp_hauntingdreams) = Line(g_VAR_upgrade_hauntingdreams, Text(g_VAR_trnsl_upgrade_extra, 56), true);
    VAR(temp_freshmeat) = Line(g_VAR_upgrade_freshmeat, Text(g_VAR_trnsl_upgrade_extra, 57), true);
    VAR(temp_daddysgirl) = Line(g_VAR_upgrade_daddysgirl, Text(g_VAR_trnsl_upgrade_extra, 37), false);
    //>     if (global.upgrade_contract > 0) global.funds += 2;
    if (Held(g_VAR_upgrade_contract)) GVAR(funds) += 2;
    //>     temp_ghostconnection = "#" + [3]; vavuvo_contract = [13]; hole = _transl.trnsl_holes[3];
    VAR(temp_ghostconnection) = Line(g_VAR_upgrade_ghostconnection, Text(g_VAR_trnsl_upgrade_extra, 3), true);
    VAR(vavuvo_contract) = Line(g_VAR_upgrade_contract, Text(g_VAR_trnsl_upgrade_extra, 13), false);
    VAR(hole) = Line(g_VAR_status_holes, Text(g_VAR_trnsl_holes, 3), false);
    VAR(aa_side) = GVAR(sidequest) == 1 ? CALL(scrScript, 148, GVAR(LOC_ui)) : ZVRValue(L_empty);
    VAR(aa_rested) = GVAR(mystery_rested) == 0 ? CALL(scrScript, 149, GVAR(LOC_ui)) : ZVRValue(L_empty);
    //>     aa_effi = <perk> ? scrScript(82, global.LOC_hal) : ""; aa_eimi = <ally> ? _transl.ally27[4] : ""; aa_hiroyuki = ally28[4]; aa_reiko = ally29[4];
    VAR(aa_effi) = Held(g_VAR_upgrade_doomeffigy) ? CALL(scrScript, 82, GVAR(LOC_hal)) : ZVRValue(L_empty);
    VAR(aa_eimi) = Line(g_VAR_ally_eimi, Text(g_VAR_ally27, 4), false);
    VAR(aa_hiroyuki) = Line(g_VAR_ally_hiroyuki, Text(g_VAR_ally28, 4), false);
    VAR(aa_reiko) = Line(g_VAR_ally_reiko, Text(g_VAR_ally29, 4), false);
    //>     if (global.status_strengthinnumbers > 0 && global.allies < 3) {
    if (OutNumbered()) {
        //>         if (global.language == 1) aa_vavuvoeffect = "#[" + _transl.trnsl_stat_strengthinnumbers[0] + "]: " + scrScript(152, global.LOC_ui) + "-2";
        const ZVRValue name = Text(g_VAR_trnsl_stat_strengthinnumbers, 0);
        const ZVRValue word = CALL(scrScript, 152, GVAR(LOC_ui));
        if (GVAR(language) == kJapanese)
            VAR(aa_vavuvoeffect) = L_hash_lbracket + name + L_rbracket_colon_sp + word + L_dash_2;
        //>         else aa_vavuvoeffect = "#[" + _transl.trnsl_stat_strengthinnumbers[0] + "]: -2 " + scrScript(152, global.LOC_ui);
        else
            VAR(aa_vavuvoeffect) = L_hash_lbracket + name + L_rbracket_colon_sp_dash_2_sp + word;
    } else {
        VAR(aa_vavuvoeffect) = L_empty;
    }
    VAR(aa_time) = CALL(scrScript, 150, GVAR(LOC_ui));
    //>     if (global.upgrade_freshmeat > 0) newcard_item(choose(itm_026_lumpofflesh, itm_022_longpigsteak));
    if (Held(g_VAR_upgrade_freshmeat)) CALL(newcard_item, ZVChoose(kLumpOfFlesh, kLongPigSteak));
    //>     if (global.upgrade_hauntingdreams > 0) event_reason_loss(-1);
    if (Held(g_VAR_upgrade_hauntingdreams)) CALL(event_reason_loss, -1);
    //>     if (global.char_portrait == 154) {
    if (GVAR(char_portrait) == kFaithPortrait) {
        if (GVAR(gary_faith) < -5)
            GVAR(experience) -= 10;
        else if (GVAR(gary_faith) < 0)
            GVAR(experience) -= 5;
        else if (GVAR(gary_faith) > 5)
            GVAR(experience) += 20;
        else if (GVAR(gary_faith) > 0)
            GVAR(experience) += 10;
        if (GVAR(gary_faith) > 5) {
            CALL(event_reason_loss, -1);
            CALL(event_stamina_loss, -1);
        }
        GVAR(gary_faith) += 3;
    }
    CALL(new_card);
    VAR(hh) = 0;
    VAR(death) = 0;
    VAR(additional_flavor) = L_empty;
    //>     if (global.upgrade_myweirdcollection == 1) { ds_list_shuffle(overload.justoccult_deck); newcard_item(ds_list_find_value(overload.justoccult_deck, 0)); log(_transl.trnsl_upgrade_extra[48]); }
    if (GVAR(upgrade_myweirdcollection) == 1) {
        FUNC(ds_list_shuffle, ZVAt(run, g_VAR_justoccult_deck));
        CALL(newcard_item, FUNC(ds_list_find_value, ZVAt(run, g_VAR_justoccult_deck), 0));
        CALL(log, Text(g_VAR_trnsl_upgrade_extra, 48));
    }
    //>     if (global.upgrade_ammostash > 0) global.ammo += 1;
    if (Held(g_VAR_upgrade_ammostash)) GVAR(ammo) += 1;
    //>     if (global.upgrade_daddysgirl > 0) event_stamina_loss(-2);
    if (Held(g_VAR_upgrade_daddysgirl)) CALL(event_stamina_loss, -2);
    //>     if (global.ally_eimi > 0) event_reason_loss(-1); if (global.ally_hiroyuki > 0) event_stamina_loss(-1); if (global.ally_reiko > 0) global.funds += 1;
    if (Held(g_VAR_ally_eimi)) CALL(event_reason_loss, -1);
    if (Held(g_VAR_ally_hiroyuki)) CALL(event_stamina_loss, -1);
    if (Held(g_VAR_ally_reiko)) GVAR(funds) += 1;
    //>     if (global.item_necronomicon > 0) doom_add(-10);
    if (Held(g_VAR_item_necronomicon)) CALL(doom_add, -10);
    //>     if (global.upgrade_doomeffigy > 0) doom_add(-floor(global.active_curses / 2));
    if (Held(g_VAR_upgrade_doomeffigy)) CALL(doom_add, 0 - FUNC(floor, GVAR(active_curses) / 2));
    //>     if (global.upgrade_ghostconnection > 0) newcard_spell();
    if (Held(g_VAR_upgrade_ghostconnection)) CALL(newcard_spell);
    if (GVAR(spell_thirdeye) == 1) {
        GVAR(perception) -= 1;
        GVAR(knowledge) -= 1;
    }
    if (GVAR(bonus_knowledge) == 1) {
        GVAR(bonus_knowledge) = 0;
        GVAR(knowledge) -= 1;
    }
    //>     if (global.status_holes > 0) event_stamina_loss(2);
    if (Held(g_VAR_status_holes)) CALL(event_stamina_loss, 2);
    //>     if (global.status_wasitalladream > 0) doom_add(-2);
    if (Held(g_VAR_status_wasitalladream)) CALL(doom_add, -2);
    if (GVAR(mystery_rested) == 0) {
        CALL(event_reason_loss, -1);
        CALL(event_stamina_loss, -1);
    }
    if (GVAR(spelleffect_teeth) == ZVRValue(true)) GVAR(spelleffect_teeth) = false;
    //>     if (global.status_strengthinnumbers > 0 && global.allies < 3) event_reason_loss(2);
    if (OutNumbered()) CALL(event_reason_loss, 2);
    GVAR(spell_thirdeye) = 0;
    GVAR(time_day) += 1;
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    CALL(instance_create, 0, 0, game_objects::o_curtain);
    //>     global.<stat> -= global.<bonus>; global.<bonus> = 0;  // each of kStats in order
    for (const Stat& s : kStats) {
        ZVGlobal(*s.stat) -= ZVGlobal(*s.bonus);
        ZVGlobal(*s.bonus) = 0;
    }
    GVAR(mystery_ended) = GVAR(chosen_mystery);
    GVAR(house)[0] = 0;
    //>     for (var i = 0; i < 9; i++) global.map_travel[i] = 0;
    for (int i = 0; i < 9; ++i) GVAR(map_travel)[i] = 0;
    //>     if (global.chosen_god == 10) {
    if (GVAR(chosen_god) == kTollGod) {
        //>         var total = <the toll>; doom_add(total);
        const ZVRValue total = Toll(self, other);
        CALL(doom_add, total);
        //>         if (global.language == 1) log(scrScript(93, global.LOC_ichi) + " (" + scrScript(94, global.LOC_ichi) + " +" + string(total) + global.ouioui + "%)");
        const ZVRValue head = CALL(scrScript, 93, GVAR(LOC_ichi));
        const ZVRValue word = CALL(scrScript, 94, GVAR(LOC_ichi));
        if (GVAR(language) == kJapanese)
            CALL(log, head + L_sp_lparen + word + L_sp_plussign + FUNC(string, total) + GVAR(ouioui) +
                          L_percent_rparen);
        //>         else log(scrScript(93, global.LOC_ichi) + " (+" + string(total) + global.ouioui + "% " + scrScript(94, global.LOC_ichi) + ")");
        else
            CALL(log, head + L_sp_lparen_plussign + FUNC(string, total) + GVAR(ouioui) + L_percent_sp + word +
                          L_rparen);
    }
    //> }
    return result;
}
