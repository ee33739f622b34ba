// What every source file of the game includes: the engine's interface, the game's shared string
// literals (game/common/literals.h), the declarations a subsystem's list makes, and the object
// indices the game's code names.
//
// Each subsystem keeps its names in one list header (game/<subsystem>/<subsystem>_list.h), a
// macro that applies its arguments to every name it uses:
//
//     #define ZV_LIST_boot(V, F, S, R, C, E, N) V(target_platform) F(room_goto_next) ...
//
//     V(target_platform)          a variable (global or instance)
//     F(room_goto_next)           a builtin the code calls by its record
//     S(game_returnmenu)          a script file: its definition function and its script
//     R(init_room1)               a room's creation code
//     C(main_room_0)              the creation code of a placed instance
//     E(oGod_console_Create_0)    an object event
//     N(ds_list_find_index_safe)  a script without a definition function
//
// and declares them in its own header with ZV_GAME_LIST_DECLARE(ZV_LIST_boot). The build merges
// the lists into the game's vars table and function table (game/tables), so a change to one
// list rebuilds that subsystem and the tables only.
//
// Scripts are declared once, for the whole game, from the merged list (game_scripts.gen.h, which
// changes only when a script comes or goes): any subsystem calls any script without including
// another subsystem's header, as scripts call one another in the script language. A subsystem's
// header declares the rest of its list, and what its folder offers in C++ to the floors above it
// (cmake/game_floors.cmake).
#pragma once

#include "game/common/literals.h"
#include "game/tables/game_scripts.gen.h"
#include "runner/interface/zorvo.h"

#define ZVG_DECLARE_V(name) extern ZV_VAR_RECORD(name) g_VAR_##name;
#define ZVG_DECLARE_F(name) extern SZVFunc g_FUNC_##name;
#define ZVG_DECLARE_S(name)                              \
    ZVRValue& vql_Script_##name(ZV_SCRIPT_PARAMS);       \
    ZVRValue& vql_GlobalScript_##name(ZV_SCRIPT_PARAMS); \
    extern SZVScript g_Script_vql_Script_##name;         \
    extern SZVVar g_VAR_##name;
#define ZVG_DECLARE_R(name) void vql_Room_##name##_Create(ZV_EVENT_PARAMS);
#define ZVG_DECLARE_C(name) void vql_RoomCC_##name##_Create(ZV_EVENT_PARAMS);
#define ZVG_DECLARE_E(name) void vql_Object_##name(ZV_EVENT_PARAMS);
#define ZVG_DECLARE_N(name)                        \
    ZVRValue& vql_Script_##name(ZV_SCRIPT_PARAMS); \
    extern SZVScript g_Script_vql_Script_##name;

// Every script of the game.
ZV_GAME_SCRIPTS(ZVG_DECLARE_S, ZVG_DECLARE_N)

// A subsystem's list: its scripts are declared above already.
#define ZVG_DECLARED(name)
#define ZV_GAME_LIST_DECLARE(LIST)                                                                \
    LIST(ZVG_DECLARE_V, ZVG_DECLARE_F, ZVG_DECLARED, ZVG_DECLARE_R, ZVG_DECLARE_C, ZVG_DECLARE_E, \
         ZVG_DECLARED)

// The start-up hooks: the last three entries of the function table.
ZVRValue& vql_GlobalScript_0(ZV_SCRIPT_PARAMS);
ZVRValue& vql_GlobalScript_1(ZV_SCRIPT_PARAMS);
ZVRValue& vql_GlobalScript_2(ZV_SCRIPT_PARAMS);

// Object indices of the game data that the code names.
namespace game_objects {
constexpr int32_t q016_pax_END = 11;
constexpr int32_t fol_026_aikosfriend = 15;
constexpr int32_t q014_nails_END = 34;
constexpr int32_t q022_teacher_END = 47;
constexpr int32_t itm_161_mimislittleproject = 76;
constexpr int32_t ending_fertiliy = 78;
constexpr int32_t o_card = 92;
constexpr int32_t stat_057_catscuriosity = 93;
constexpr int32_t q001_janitor_endnormal = 100;
constexpr int32_t o_event = 101;
constexpr int32_t q010_END = 102;
constexpr int32_t q003_abnormal_END = 111;
constexpr int32_t cardgod_3al = 113;
constexpr int32_t q004_coma_END = 115;
constexpr int32_t q005_household_endnormal = 119;
constexpr int32_t q006_END = 125;
constexpr int32_t o_quest_007_end = 127;
constexpr int32_t q007_map = 128;
constexpr int32_t q007_goodending = 130;
constexpr int32_t q008_map = 135;
constexpr int32_t evt_xxx_custom_trigger = 138;
constexpr int32_t q009_crimson_END = 141;
constexpr int32_t q010_map = 143;
constexpr int32_t q010_endinga = 147;
constexpr int32_t q011_map = 154;
constexpr int32_t o_eyecard_worm = 156;
constexpr int32_t card_eyescene = 157;
constexpr int32_t o_eyecard_blood = 158;
constexpr int32_t o_pax_map = 169;
constexpr int32_t q017_pax02_map = 172;
constexpr int32_t q018_map = 178;
constexpr int32_t q018_ending = 179;
constexpr int32_t q019_botany_END = 183;
constexpr int32_t q020_bulletin_END = 187;
constexpr int32_t omenu_front = 189;
constexpr int32_t o_loading = 191;
constexpr int32_t cardgod_intro = 192;
constexpr int32_t cardgod_gameintro = 193;
constexpr int32_t cardgod_character = 194;
constexpr int32_t cardgod_godselect = 195;
constexpr int32_t o_newgod = 196;
constexpr int32_t mac_town = 197;
constexpr int32_t o_lighthouse = 199;
constexpr int32_t o_cityplanning = 201;
constexpr int32_t card_mailbox = 203;
constexpr int32_t card_home = 204;
constexpr int32_t card_peephole = 205;
constexpr int32_t card_mysteryboard = 206;
constexpr int32_t card_rumors = 207;
constexpr int32_t card_housebath = 208;
constexpr int32_t card_clothes = 209;
constexpr int32_t _transl = 210;
constexpr int32_t o_log = 211;
constexpr int32_t o_item = 212;
constexpr int32_t q008_hospital_END = 213;
constexpr int32_t o_spell = 214;
constexpr int32_t o_status_card = 215;
constexpr int32_t o_treatment = 216;
constexpr int32_t o_item_small = 218;
constexpr int32_t o_spell_small = 219;
constexpr int32_t o_status_small = 220;
constexpr int32_t o_perk_small = 221;
constexpr int32_t card_action_treatment = 230;
constexpr int32_t card_lighthouseending = 238;
constexpr int32_t evt_xxx_custom = 396;
constexpr int32_t parent_newcombat = 397;
constexpr int32_t q013_seaside_END = 441;
constexpr int32_t nenm_xxx_custom = 477;
constexpr int32_t o_cardupgrade = 478;
constexpr int32_t ending_doom = 479;
constexpr int32_t ending_reason = 481;
constexpr int32_t ending_stamina = 483;
constexpr int32_t ending_scissorwoman = 491;
constexpr int32_t ending_otherworld = 492;
constexpr int32_t ending_oetaru = 493;
constexpr int32_t ending_dog = 495;
constexpr int32_t cardgod_atorasu = 497;
constexpr int32_t cardgod_random = 498;
constexpr int32_t cardgod_athyola = 500;
constexpr int32_t cardgod_ygothaeg = 502;
constexpr int32_t cardgod_zhectast = 503;
constexpr int32_t cardgod_ithotu = 504;
constexpr int32_t cardgod_gozu = 505;
constexpr int32_t o_curtain_menu = 506;
constexpr int32_t fol_003_iwa = 511;
constexpr int32_t fol_005_dog = 513;
constexpr int32_t fol_009_campdog = 518;
constexpr int32_t fol_012_attackdog = 521;
constexpr int32_t cardgod_kturufu = 554;
constexpr int32_t q021_velda_END = 572;
constexpr int32_t itm_035_emptybottle = 576;
constexpr int32_t cardgod_herald = 594;
constexpr int32_t itm_063_woodenstick = 609;
constexpr int32_t itm_069_brokenbottle = 615;
constexpr int32_t q011_painting_END = 617;
constexpr int32_t itm_114_flamethrower = 665;
constexpr int32_t itm_119_brick = 671;
constexpr int32_t stat_002_concussion = 717;
constexpr int32_t stat_022_burn = 741;
constexpr int32_t nenm_xxx_custom_ext = 731;
constexpr int32_t o_velda_map = 742;
constexpr int32_t stat_041_ringingears = 763;
constexpr int32_t upg_033_genericboost = 829;
constexpr int32_t o_card_map = 831;
constexpr int32_t o_card_map_endless = 833;
constexpr int32_t o_combatmessage_big = 834;
constexpr int32_t o_combat_message = 835;
constexpr int32_t o_popup = 836;
constexpr int32_t o_popup_up = 837;
constexpr int32_t o_popup_gen = 838;
constexpr int32_t o_curtain_big = 845;
constexpr int32_t o_curtain_square = 846;
constexpr int32_t o_curtain_event = 847;
constexpr int32_t o_curtain_small = 849;
constexpr int32_t o_curtain_white = 850;
constexpr int32_t o_curtain = 851;
constexpr int32_t perm_curtain = 852;
constexpr int32_t o_spiral_black = 854;
constexpr int32_t tentacle_up = 855;
constexpr int32_t o_splatter = 856;
constexpr int32_t oeff_combatslash = 857;
constexpr int32_t o_mark = 858;
constexpr int32_t o_effect_bloodsplat = 859;
constexpr int32_t god_upper = 860;
constexpr int32_t object191 = 861;
constexpr int32_t o_creep = 862;
constexpr int32_t o_degradableimage = 864;
constexpr int32_t cardgod_tgsmenu = 865;
constexpr int32_t iintro = 867;
constexpr int32_t overload = 869;
constexpr int32_t o_investigating = 870;
constexpr int32_t o_investigating_ext = 871;
constexpr int32_t o_click = 872;
constexpr int32_t o_glitch = 873;
constexpr int32_t underload = 874;
constexpr int32_t o_cursor = 876;
constexpr int32_t obj_cursortrail = 877;
constexpr int32_t dtb = 878;
constexpr int32_t obj_clickable = 879;
constexpr int32_t obj_gamepadachorlerper = 880;
constexpr int32_t obj_basictutorial = 881;
constexpr int32_t obj_Xbox_Controller = 882;
constexpr int32_t obj_Xbox_load = 883;
constexpr int32_t obj_Xbox_Clearcheevo = 888;
constexpr int32_t oGod_elder = 885;
constexpr int32_t oGod_console = 886;
constexpr int32_t o_conel = 890;
constexpr int32_t o_coner = 891;
constexpr int32_t o_coned = 892;
constexpr int32_t o_coneu = 893;
constexpr int32_t o_quest_xxx_ending = 894;
}  // namespace game_objects

// The built-in variable os_type's value on this platform.
constexpr int32_t kGameOsType = 1;
