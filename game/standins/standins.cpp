// Stand-ins for game subsystems not built yet.
#include "game/standins/standins.h"

#include <cstring>

#include "game/achievements/unlock_codes.h"
#include "game/cards/cards.h"
#include "game/customenemies/customenemies.h"
#include "game/inventory/inventory.h"
#include "game/save/save_layout.h"
#include "game/tables/card_objects.gen.h"

namespace {
ZVLiteral L_A_sp_dash_sp_question2("A - ??");
ZVLiteral L_B_sp_dash_sp_question2("B - ??");
ZVLiteral L_C_sp_dash_sp_question2("C - ??");

// One mystery's row of the endings' table: its first flag in the save layout's flag list and how
// many it compares, whose markers it compares them with (another row's for the velda mystery),
// and where its ending names are (a text record from an element, or rows of LOC_mys).
struct EndingRow {
    int firstFlag, flags, markerRow;
    SZVVar* names;
    int firstName, nameCount;
};
const EndingRow kEndingRows[22] = {
    {0, 5, 0, nullptr, 55, 5},
    {5, 3, 1, &g_VAR_trn_mystery02_endings, 0, 3},
    {8, 3, 2, &g_VAR_trn_mystery03_endings, 0, 2},
    {11, 3, 3, &g_VAR_trn_mystery04_endings, 0, 2},
    {14, 3, 4, &g_VAR_trn_mystery05_endings, 0, 3},
    {17, 3, 5, &g_VAR_trn_mystery06_endings, 0, 3},
    {20, 4, 6, &g_VAR_trn_mystery07_endings, 0, 4},
    {24, 3, 7, &g_VAR_trn_mystery08_endings, 0, 2},
    {27, 3, 8, &g_VAR_trn_mystery09_endings, 0, 2},
    {30, 3, 9, &g_VAR_trn_mystery10_endings, 0, 3},
    {33, 3, 10, &g_VAR_trn_mystery11_endings, 0, 3},
    {36, 3, 11, &g_VAR_trn_mystery12_endings, 0, 3},
    {39, 3, 12, &g_VAR_trn_mystery13_endings, 0, 3},
    {42, 3, 13, &g_VAR_trn_mystery14_endings, 0, 3},
    {45, 2, 14, &g_VAR_trn_mystery15_endings, 0, 3},
    {47, 3, 15, &g_VAR_trn_mystery16_endings, 0, 3},
    {50, 3, 16, nullptr, 0, 0},
    {53, 3, 17, &g_VAR_trn_mystery18_endings, 0, 3},
    {56, 4, 18, &g_VAR_trn_mystery19_endings, 0, 4},
    {60, 3, 19, &g_VAR_trn_mystery20_endings, 0, 3},
    {65, 2, 21, &g_VAR_trn_mystery21, 1, 2},
    {63, 2, 21, &g_VAR_trnsl_mystery22, 15, 2},
};
constexpr int kMysteryNameRows = 20;  // rows 20 and 21 hold "" after their two names

void MysteryEndings(ZVObjectBase* self, ZVObjectBase* other) {
    for (int m = 0; m < 22; ++m) {
        const EndingRow& row = kEndingRows[m];
        for (int k = 1; k <= 6; ++k) {
            bool reached = false;
            if (k <= row.flags) {
                const ZVRValue& flag = ZVGlobal(save_layout::kMysteryFlags[row.firstFlag + k - 1].global);
                reached =
                    flag.Kind() == VALUE_STRING &&
                    std::strcmp(ZVText(flag), unlock_codes::MysteryEnding(row.markerRow, k).c_str()) == 0;
            }
            GVAR(mystery_ending)[m][k] = reached;
        }
        if (m == 0) {
            for (int k = 1; k <= row.nameCount; ++k)
                GVAR(mystery_endname)[m][k] = CALL(scrScript, row.firstName + k - 1, GVAR(LOC_mys));
        } else if (row.names == nullptr) {
            GVAR(mystery_endname)[m][1] = L_A_sp_dash_sp_question2;
            GVAR(mystery_endname)[m][2] = L_B_sp_dash_sp_question2;
            GVAR(mystery_endname)[m][3] = L_C_sp_dash_sp_question2;
        } else {
            for (int k = 1; k <= row.nameCount; ++k)
                GVAR(mystery_endname)[m][k] = ZVAt(game_objects::_transl, *row.names)[row.firstName + k - 1];
        }
        if (m >= kMysteryNameRows) {
            GVAR(mystery_endname)[m][3] = L_empty;
            GVAR(mystery_endname)[m][4] = L_empty;
        }
    }
}
ZVLiteral L_DEAD_MAN_apos_S_FLOAT("DEAD MAN'S FLOAT");
ZVLiteral L_mystery_Fanlist("mystery_Fanlist");
}  // namespace

// Minimal form: a companion's effects at the start or the end of a status row
// (status_changes_allies("start" or "end")): none are applied.
ZVRValue& vql_Script_status_changes_allies(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    return result;
}

// Minimal form: an ally's talk bubble from its card (generic_talk, generic_talk_combat): no bubble
// is shown.
ZVRValue& vql_Script_generic_talk(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}
ZVRValue& vql_Script_generic_talk_combat(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}

// Minimal form: the start-of-menu recount of the achievements and galleries
// (achievement_init): nothing is recounted; `achievements`[0] keeps the value the menu gave it.
// Only the mystery endings' table is made: `mystery_ending`[m][k] is true while ending k of
// mystery m + 1 holds its marker in the saved ending flags (anything else, "yes" or junk from the
// save file included, is false; cells up to 6), and `mystery_endname`[m][k] the ending's name.
ZVRValue& vql_Script_achievement_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    MysteryEndings(self, other);
    return result;
}

// Minimal form: the scan for custom mysteries (mod_lookformystery): finds none: the ten slots of
// `custom_mysteries` are "", `mystery_Fanlist` a new empty list and `ile_mysteries` 1.
ZVRValue& vql_Script_mod_lookformystery(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    for (int slot = 0; slot < 10; ++slot) GVAR(custom_mysteries)[slot] = L_empty;
    // The last scan's list goes, so that rescans on every entry of the title menu keep no lists.
    if (ZVBool(FUNC(variable_global_exists, L_mystery_Fanlist))) FUNC(ds_list_destroy, GVAR(mystery_Fanlist));
    GVAR(mystery_Fanlist) = FUNC(ds_list_create);
    GVAR(ile_mysteries) = 1;
    return result;
}

// Minimal form: the title menu's tab pages (option_tab_achievements, option_tab_eventedit): each
// page draws nothing and closes at once (`tab` 0).
ZVRValue& vql_Script_option_tab_achievements(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(tab) = 0;
    return result;
}
ZVRValue& vql_Script_option_tab_eventedit(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(tab) = 0;
    return result;
}

// Minimal form: the trade-show demo menu of the title menu (paxdemo_omenufront): draws and
// registers nothing.
ZVRValue& vql_Script_paxdemo_omenufront(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}

// Minimal form: a treatment result card's own Create (the children of o_treatment): only its name,
// `spell_name`, which the status row that holds it takes; its face, options and effects are not
// built.
void vql_Object_o_treatment_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(spell_name) = StatusCardTitle(self, other, self);
}

// Minimal form: the trade-show demo's investigator panel (paxdemo_characterselect) on the
// character screen; it draws nothing and picks no investigator.
ZVRValue& vql_Script_paxdemo_characterselect(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}

// Minimal form: the trade-show demo's start from the old-god screen (paxdemo_godselect): in the
// demo (`paxdemo` 1) the hook runs, the selection music stops, the old god is 4, the calling screen
// and the spirals and curtains go and the town shows; its music and logo are not started.
ZVRValue& vql_Script_paxdemo_godselect(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (GVAR(paxdemo) != 1) return result;
    CALL(script_menugod);
    FUNC(audio_stop_sound, 6);
    FUNC(audio_stop_sound, 5);
    GVAR(chosen_god) = 4;
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    for (int32_t object : {game_objects::o_spiral_black, game_objects::perm_curtain})
        WITH(object) ZVVQL_instance_destroy(self, other, 0, nullptr);
    ZVAt(game_objects::mac_town, g_VAR_visible) = true;
    return result;
}

// Minimal form: the next ally of the queue (script_newally): the queue moves on past its next
// entry (`ally_queue` rises by 1 when the run's ally list has an entry there); no ally card is
// made.
ZVRValue& vql_Script_script_newally(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVRValue entry =
        FUNC(ds_list_find_value, ZVAt(game_objects::overload, g_VAR_random_allies), GVAR(ally_queue));
    if (!ZVBool(FUNC(is_undefined, entry))) GVAR(ally_queue) += 1;
    return result;
}

// Minimal form: a dog for the investigator (newcard_ally_dog): one of the three dogs, the first of
// their objects' list once shuffled, joins as the dog's panel (o_perk_small beside the run screen,
// named by element 0 of the dog's text record); no line is logged and the dog's effects do not
// start.
namespace {
struct Dog {
    int32_t object;
    SZVVar& texts;
};
const Dog kDogs[] = {{game_objects::fol_005_dog, g_VAR_ally05},
                     {game_objects::fol_009_campdog, g_VAR_ally09},
                     {game_objects::fol_012_attackdog, g_VAR_ally12}};
constexpr int32_t kPanelOffset = 57;
}  // namespace
ZVRValue& vql_Script_newcard_ally_dog(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVRValue dogs = FUNC(ds_list_create);
    for (const Dog& dog : kDogs) FUNC(ds_list_add, dogs, dog.object);
    FUNC(ds_list_shuffle, dogs);
    const ZVRValue chosen = FUNC(ds_list_find_value, dogs, 0);
    FUNC(ds_list_destroy, dogs);
    for (const Dog& dog : kDogs) {
        if (chosen != dog.object) continue;
        ZVRValue panel = CALL(instance_create, ZVAt(game_objects::o_newgod, g_VAR_x) + kPanelOffset, 0,
                              game_objects::o_perk_small);
        ZVAt(panel, g_VAR_spell_name) = ZVAt(game_objects::_transl, dog.texts)[0];
    }
    return result;
}

// Minimal form: the Creates of the item cards with a card of their own (the necronomicon, the
// cookbook, Duvo's little project): each names itself (`spell_name` and
// `item_name`) from its text record; none has a screen of its own.
namespace {
void NamedItemCard(ZVObjectBase* self, const SZVVar& record, int element) {
    VAR(spell_name) = ZVRValue(ZVAt(game_objects::_transl, record)[element]);
    VAR(item_name) = VAR(spell_name);
}
}  // namespace
void vql_Object_itm_117_necronomicon_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    NamedItemCard(self, g_VAR_trnsl_necronomicon, 0);
}
void vql_Object_itm_144_cookbook_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    NamedItemCard(self, g_VAR_trnsl_cookbook, 0);
}
void vql_Object_itm_161_mimislittleproject_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    NamedItemCard(self, g_VAR_trnsl_december, 1);
}

// Minimal form: the saved run's restore (playthrough_load): only the old god and the backstory
// come back from `continue_data`.
ZVRValue& vql_Script_playthrough_load(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    GVAR(chosen_god) = GVAR(continue_data)[4][1];
    GVAR(backstory) = GVAR(continue_data)[8][11];
    return result;
}

// Minimal form: a cassette's listening during an event (cassette_test): no cassette is listened to
// while events are met.
ZVRValue& vql_Script_cassette_test(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}

// Minimal form: the mods tab's enemy preview set-up (customenemy_init(file)): the preview is marked
// custom and active with background 0, and the file of the custom folder is read into the custom
// enemy record with its pictures; the preview's combat state is not set up.
ZVRValue& vql_Script_customenemy_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    VAR(active) = 1;
    VAR(custom) = true;
    VAR(my_background) = 0;
    ReadCustomEnemyFile(self, other, VAR(working_directory) + GVAR(mod_folder) + ZVString("\\"), arg[0],
                        CustomEnemyReader::kPreview);
    return result;
}
