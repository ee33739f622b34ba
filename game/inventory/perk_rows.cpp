// The perk and ally rows of the run screen's "ALLIES AND PERKS" tab (o_perk_small), one per perk or
// ally held: the row starts the card's effects three steps after it comes and ends them when it
// goes, keeps the column, follows the tab, opens the card when selected; the Necronomicon's pages
// are bound into the book instead of staying, and Kana leaves at her point of mystery 12.
#include "game/cards/cards.h"
#include "game/inventory/inventory.h"

namespace {
ZVLiteral L_ALLIES_AND_PERKS("ALLIES AND PERKS");
ZVLiteral L_NAMIE_OSAWA("NAMIE OSAWA");
ZVLiteral L_JUNKO("JUNKO");
ZVLiteral L_mystery_numer("mystery_numer");

constexpr int32_t kSlot = 18;
constexpr int32_t kNoone = -4;
constexpr int32_t kBasicTutorial = 881, kOldGodIntro = 192;
constexpr int32_t kPerkRow = 221, kNecronomicon = 669, kMysteryMap = 831;
// The companions' portraits, in the order the Destroy event clears them.
const struct {
    const SZVVar& name;
    int32_t portrait;
} kAllyPortraits[] = {{g_VAR_ally01, 8},  {g_VAR_ally02, 23}, {g_VAR_ally03, 24}, {g_VAR_ally04, 25},
                      {g_VAR_ally05, 26}, {g_VAR_ally06, 27}, {g_VAR_ally07, 28}, {g_VAR_ally08, 29},
                      {g_VAR_ally09, 32}, {g_VAR_ally10, 33}, {g_VAR_ally11, 38}, {g_VAR_ally12, 35},
                      {g_VAR_ally19, 21}, {g_VAR_ally20, 52}, {g_VAR_ally21, 46}, {g_VAR_ally22, 36},
                      {g_VAR_ally24, 30}, {g_VAR_ally25, 40}, {g_VAR_ally26, 20}, {g_VAR_ally27, 44},
                      {g_VAR_ally28, 48}, {g_VAR_ally29, 53}};
constexpr int32_t kJunkoPortrait = 5;
const char* const kStudentSuffixes[6] = {" A", " B", " C", " D", " E", " F"};
// The Necronomicon's pages: perks 42 to 46 are pages 1 to 5.
constexpr int32_t kFirstPagePerk = 42, kPages = 5, kBookSlots = 5;
constexpr int32_t kKanaMystery = 12, kKanaLeaves = 6;

bool PerkRowAt(ZVObjectBase* self, ZVObjectBase* other, int32_t dx, int32_t dy) {
    return FUNC(collision_point, VAR(x) + dx, VAR(y) + dy, kPerkRow, false, true) != kNoone;
}

}  // namespace

//> click_init();
//> x -= 22; x -= 2;
//> (the row's set-up: RowSetUp, alarm 2 at 3 and alarm 0 at 5, the "ALLIES AND PERKS" tab)
void vql_Object_o_perk_small_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    VAR(x) -= 22;
    VAR(x) -= 2;
    RowSetUp(self, other, kPerkRow, 3, 5, L_ALLIES_AND_PERKS);
}

//> if (collision_point(x + 4, y + 4, o_perk_small, false, true) != noone) { y += 18; alarm[0] = 1; }
void vql_Object_o_perk_small_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (PerkRowAt(self, other, 4, 4)) {
        VAR(y) += kSlot;
        ZVAlarm(self, 0) = 1;
    }
}

//> with (o_item) instance_destroy(id); with (o_spell) instance_destroy(id); with (o_status_card) instance_destroy(id);
//> statperk_show();
void vql_Object_o_perk_small_Alarm_1(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CloseOpenCards(self, other);
    CALL(statperk_show);
}

//> status_changes("start");
//> status_changes_upgrade("start");
//> status_changes_allies("start");
//> if (spell_name == "NAMIE OSAWA") global.charisma += 1;
//> if (spell_name == "ROT") global.status_rot += 1;
//> for (var page = 1; page <= 5; page++) {
//>     if (spell_name == _transl.trnsl_upgrade[41 + page]) {
//>         for (var i = 0; i < 5; i++) if (global.necronomicon[i] == 0) { global.necronomicon[i] = page; break; }
//>         instance_destroy();
//>         with (itm_117_necronomicon) instance_destroy(id);
//>         log(scrScript(162, global.LOC_cha));
//>     }
//> }
void vql_Object_o_perk_small_Alarm_2(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(status_changes, L_start);
    CALL(status_changes_upgrade, L_start);
    CALL(status_changes_allies, L_start);
    if (VAR(spell_name) == L_NAMIE_OSAWA) GVAR(charisma) += 1;
    if (VAR(spell_name) == L_ROT) GVAR(status_rot) += 1;
    for (int32_t page = 1; page <= kPages; ++page) {
        if (VAR(spell_name) == ZVAt(game_objects::_transl, g_VAR_trnsl_upgrade)[kFirstPagePerk - 1 + page]) {
            for (int32_t i = 0; i < kBookSlots; ++i) {
                if (GVAR(necronomicon)[i] == 0) {
                    GVAR(necronomicon)[i] = page;
                    break;
                }
            }
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            WITH(kNecronomicon) {
                ZVRValue target = VAR(id);
                ZVVQL_instance_destroy(self, other, 1, &target);
            }
            CALL(log, CALL(scrScript, 162, GVAR(LOC_cha)));
        }
    }
}

//> shut = instance_exists(obj_basictutorial) || instance_exists(cardgod_intro);
//> click_load();
//> if (y > 8 && collision_point(x + 4, y - 10, o_perk_small, false, true) == noone) y -= 18;
//> visible = (o_newgod.tab == "ALLIES AND PERKS");
//> (the nicotine rules: NicotineRules)
// Kana can be held before the run's first mystery has set its number (a restored run): the test of
// the mystery asks first whether there is one.
//> if (spell_name == _transl.ally24[0] && variable_global_exists("mystery_numer") && global.mystery_numer == 12 && instance_exists(o_card_map) && o_card_map.quest_progress == 6) {
//>     instance_destroy();
//>     global.ally_kana = 0;
//> }
void vql_Object_o_perk_small_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(shut) = ZVVQL_instance_exists(self, other, kBasicTutorial) ||
                ZVVQL_instance_exists(self, other, kOldGodIntro);
    CALL(click_load);
    if (VAR(y) > 8 && !PerkRowAt(self, other, 4, -10)) VAR(y) -= kSlot;
    VAR(visible) = ZVAt(game_objects::o_newgod, g_VAR_tab) == L_ALLIES_AND_PERKS;
    NicotineRules(self, other);
    if (VAR(spell_name) == ZVAt(game_objects::_transl, g_VAR_ally24)[0] &&
        ZVBool(FUNC(variable_global_exists, L_mystery_numer)) && GVAR(mystery_numer) == kKanaMystery &&
        ZVVQL_instance_exists(self, other, kMysteryMap) &&
        ZVAt(kMysteryMap, g_VAR_quest_progress) == kKanaLeaves) {
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        GVAR(ally_kana) = 0;
    }
}

//> status_changes("end");
//> status_changes_upgrade("end");
//> status_changes_allies("end");
//> status_removechibi(_transl.<ally>[0], <portrait>);  // each row of kAllyPortraits, in order
//> if (spell_name == "JUNKO") status_removechibi("JUNKO", 5);
//> for (var k = 0; k < 6; k++)
//>     if (spell_name == scrScript(196, global.LOC_cha) + <" A" .. " F">)
//>         status_removechibi(spell_name, ds_list_find_value(overload.student_look, k) - 20);
void vql_Object_o_perk_small_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(status_changes, L_end);
    CALL(status_changes_upgrade, L_end);
    CALL(status_changes_allies, L_end);
    for (const auto& ally : kAllyPortraits) {
        CALL(status_removechibi, ZVAt(game_objects::_transl, ally.name)[0], ally.portrait);
    }
    if (VAR(spell_name) == L_JUNKO) CALL(status_removechibi, L_JUNKO, kJunkoPortrait);
    for (int32_t k = 0; k < 6; ++k) {
        if (VAR(spell_name) == CALL(scrScript, 196, GVAR(LOC_cha)) + ZVString(kStudentSuffixes[k])) {
            ZVRValue look = FUNC(ds_list_find_value, ZVAt(game_objects::overload, g_VAR_student_look), k);
            CALL(status_removechibi, VAR(spell_name), look - 20);
        }
    }
}

void vql_Object_o_perk_small_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
}
