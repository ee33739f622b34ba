// The mysteries' solved screens, whose Step and Draw are q010_END's: their Create (from their rows
// of solved_screens.tsv), their own Alarm 0, the ends of the two trade-show mysteries' screens and
// the coma mystery's second removal of the map card.
#include <cstring>

#include "game/achievements/unlock_codes.h"
#include "game/climax/climax.h"
#include "game/climax/solved_screens.gen.h"
#include "game/save/save_layout.h"
#include "game/tables/card_objects.gen.h"

namespace {
ZVLiteral L_page("page");
ZVLiteral L_pages("pages");
ZVLiteral L_end_still_there_bang("end still there!");

constexpr int32_t kComaMusic = 53;
constexpr int32_t kNailsPicture = 34;
constexpr int32_t kTradeShowDeath = 8;
constexpr int32_t kTradeShowJingle = 97;

// What the outcome rows of the member being created read: its text source, and whether a row has
// matched the outcome reached yet (a row that also serves other outcomes comes after the others).
struct Member {
    const SZVVar* texts = nullptr;
    bool rows = false;
    bool matched = false;
};
Member g_member;

ZVRValue Text(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& cell) {
    if (cell.Kind() != VALUE_NUMBER) return cell;
    if (g_member.rows) return CALL(scrScript, cell, ZVGlobal(*g_member.texts));
    return ZVAt(game_objects::_transl, *g_member.texts)[ZVInt(cell)];
}

// The ending flag named by its save key.
const SZVVar* Flag(const ZVRValue& name) {
    for (const save_layout::MysteryFlag& flag : save_layout::kMysteryFlags)
        if (std::strcmp(flag.key, ZVText(name)) == 0) return &flag.global;
    return nullptr;
}

// The member being created.
int32_t g_creating = -1;
bool Member(int32_t object) {
    return g_creating == object;
}

// The trade-show edition ends the run when its two special mysteries' screens close.
void TradeShowEnd(ZVObjectBase* self, ZVObjectBase* other) {
    //> if (global.tebrakol[8] == <the trade-show marker>) {
    if (!(GVAR(tebrakol)[8] == edition_markers::kTradeShow)) return;
    //>     global.death_screen = 8; o_newgod.endscreen = true; audio_stop_all();
    GVAR(death_screen) = kTradeShowDeath;
    ZVAt(game_objects::o_newgod, g_VAR_endscreen) = true;
    FUNC(audio_stop_all);
    //>     audio_play_sound_ext(97, 1, 0); audio_sound_gain(97, 0.5, 0); audio_sound_pitch(97, 0.9);
    CALL(audio_play_sound_ext, kTradeShowJingle, 1, 0);
    FUNC(audio_sound_gain, kTradeShowJingle, 0.5, 0);
    FUNC(audio_sound_pitch, kTradeShowJingle, 0.9);
}
}  // namespace

namespace climax {

void SolvedScreenCreate(ZVObjectBase* self, ZVObjectBase* other, double member, double frame,
                        const SZVVar& texts, bool rows) {
    g_creating = static_cast<int32_t>(member);
    //> (q016_pax_END) if (global.paxdemo == 1) global.chosen_mystery = 1;
    if (Member(card_objects::q016_pax_END) && GVAR(paxdemo) == 1) GVAR(chosen_mystery) = 1;
    //> (q004_coma_END) with (o_card_map) instance_destroy(); alarm[2] = 1; if (global.debug == 1 && instance_exists(q004_coma_end_normal)) show_debug_message("end still there!");
    if (Member(card_objects::q004_coma_END)) {
        WITH(game_objects::o_card_map) ZVVQL_instance_destroy(self, other, 0, nullptr);
        ZVAlarm(self, 2) = 1;
        if (GVAR(debug) == 1 && ZVVQL_instance_exists(self, other, card_objects::q004_coma_end_normal))
            ZVVQL_show_debug_message(L_end_still_there_bang);
    }
    //> (q006_END) flavormax[0] = 0; flavormax[1] = 0;
    if (Member(card_objects::q006_END)) {
        VAR(flavormax)[0] = 0;
        VAR(flavormax)[1] = 0;
    }
    //> thing_pressed = "";  (all but q004_coma_END)
    if (!Member(card_objects::q004_coma_END)) VAR(thing_pressed) = L_empty;
    //> endmystery_init("dedez", <frame>); teraz = 0;
    CALL(endmystery_init, L_dedez, frame);
    VAR(teraz) = 0;
    //> (q014_nails_END) quest_image = 34;
    if (Member(card_objects::q014_nails_END)) VAR(quest_image) = kNailsPicture;
    //> <the pages of every outcome, then what the outcome reached gives>
    g_member = {&texts, rows, false};
    SolvedScreenOutcomes(self, other, ZVRValue(member));
    //> (q004_coma_END) audio_sound_gain(53, 0 * global.volume_ini, 0);
    if (Member(card_objects::q004_coma_END)) FUNC(audio_sound_gain, kComaMusic, 0 * GVAR(volume_ini), 0);
    //> (q018_vigil_END) with (o_item_small) if (spell_name == _transl.trnsl_vigilpamphlet[0]) instance_destroy();
    if (Member(card_objects::q018_vigil_END)) {
        const ZVRValue pamphlet = ZVAt(game_objects::_transl, g_VAR_trnsl_vigilpamphlet)[0];
        WITH(game_objects::o_item_small) {
            if (VAR(spell_name) == pamphlet) ZVVQL_instance_destroy(self, other, 0, nullptr);
        }
    }
    //> (q021_velda_END) overload.special_location[1] = 0;
    if (Member(card_objects::q021_velda_END)) ZVAt(game_objects::overload, g_VAR_special_location)[1] = 0;
}

void SolvedScreenOutcome(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& member,
                         const SolvedScreenOutcomeRow& row) {
    if (member != row.object) return;
    //> flavormax[c] = <last>; flavor[c][<p>] = <page p>;  // p = 0 to <last>
    if (row.last >= 0) {
        const int32_t outcome = static_cast<int32_t>(row.c);
        VAR(flavormax)[outcome] = row.last;
        const ZVRValue* pages[] = {&row.page0, &row.page1, &row.page2, &row.page3};
        for (int p = 0; p <= static_cast<int>(row.last); ++p)
            VAR(flavor)[outcome][p] = Text(self, other, *pages[p]);
    }
    //> if (global.mystery_end_choice == c) {
    const bool reached = GVAR(mystery_end_choice) == row.c || (row.otherwise && !g_member.matched);
    if (!reached || g_member.matched) return;
    g_member.matched = true;
    //>     additional_flavor = <the paragraph>;
    if (row.paragraph.Kind() == VALUE_NUMBER) VAR(additional_flavor) = Text(self, other, row.paragraph);
    //>     if (global.<flag> == "") global.<flag> = "yes";
    if (const SZVVar* ending = Flag(row.flag); ending != nullptr && ZVGlobal(*ending) == L_empty)
        ZVGlobal(*ending) = L_yes;
    //>     quest_image = <frame>;
    if (row.frame >= 0) VAR(quest_image) = row.frame;
    //>     global.map_threat[<location>] += 1;
    if (row.threat > 0) GVAR(map_threat)[static_cast<int32_t>(row.threat)] += 1;
    //>     newcard_item(<item>); newcard_ally_ext(<ally>);
    if (row.card == L_item) CALL(newcard_item, row.cardObject);
    if (row.card == L_ally) CALL(newcard_ally_ext, row.cardObject);
    //>     doom_add(<doom>);
    if (row.doom != 0) CALL(doom_add, row.doom);
    //>     if (global.achiev[row][column] == "") achievement_unlock(row, column);
    if (row.achievementRow >= 0 &&
        GVAR(achiev)[static_cast<int32_t>(row.achievementRow)][static_cast<int32_t>(row.achievementColumn)] ==
            L_empty)
        CALL(achievement_unlock, row.achievementRow, row.achievementColumn);
}

void SolvedScreenAlarm(ZVObjectBase* self, [[maybe_unused]] ZVObjectBase* other, const ZVRValue& kind) {
    //> teraz = 0;   or   flavormax[0] = 0;
    if (kind == L_page) VAR(teraz) = 0;
    if (kind == L_pages) VAR(flavormax)[0] = 0;
}

}  // namespace climax

//> (q016_pax_END: Destroy) <the trade-show end>
void vql_Object_q016_pax_END_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    TradeShowEnd(self, other);
}

//> (q021_velda_END: Destroy) <the trade-show end>
void vql_Object_q021_velda_END_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    TradeShowEnd(self, other);
}

//> (q004_coma_END: Alarm 2) with (o_card_map) instance_destroy();
void vql_Object_q004_coma_END_Alarm_2(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    WITH(game_objects::o_card_map) ZVVQL_instance_destroy(self, other, 0, nullptr);
}
