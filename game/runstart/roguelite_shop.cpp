// The shops' stock of the run (roguelite_shop): the eight item decks of the shops, the history
// club and the occult pool, with the items earlier runs' achievements unlock.
#include "game/decks/decks.h"
#include "game/runstart/runstart.h"
#include "game/tables/card_objects.gen.h"

namespace {
using namespace card_objects;
constexpr bool kSwitch = kUnlockablesSwitch;
// The eldritch amulet of the occult shop joins by the cell that lets the tome of rot into the
// occult pool, the gate that stands in its place there.
constexpr int kAmuletRow = 3, kAmuletColumn = 2;
}  // namespace

//> function roguelite_shop() {
//>     var unlockables = global.additional_pack[0];
//>     <deck> = ds_list_create();
//>     ds_list_add(<deck>, <item>);  // each item of the deck that no unlock gates, in order
//>     if (global.achiev[<row>][<column>] == <its unlock code> && unlockables == true) ds_list_add(<deck>, <item>);  // each gated item in its place
//>     ds_list_shuffle(<deck>);
//>         // each GatedDeck below: justoccult_deck, dogshop_deck, dogvillageshop_deck (not shuffled),
//>         // vendingshop_deck, hardwareshop_deck, pharmacyshop_deck, magicshop_deck, hideout_deck
//> }
ZVRValue& vql_Script_roguelite_shop(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    bool unlockables = GVAR(additional_pack)[0] == ZVRValue(true);
    // clang-format off
    GatedDeck(self, other, g_VAR_justoccult_deck,
              {{itm_027_ritualmask}, {itm_030_humanskull}, {itm_034_curseddoll}, {itm_038_ritualrobe},
               {itm_052_curiousstatuette}, {itm_056_ghostdust}, {itm_093_blackhair}, {itm_111_rockring},
               {itm_112_patinaring}, {itm_113_demonmask}, {itm_098_gruesometotem, 7, 1, kSwitch},
               {itm_031_glasseye, 1, 4, kSwitch}, {itm_095_tomeofrot, 3, 2, kSwitch}, {itm_129_occultdiary}},
              unlockables);
    GatedDeck(self, other, g_VAR_dogshop_deck,
              {{itm_001_steakknife}, {itm_002_camera}, {itm_006_sewingkit}, {itm_007_backpack}, {itm_009_cigarettes},
               {itm_018_flashlight}, {itm_064_compass}, {itm_065_energydrink}, {itm_066_salt},
               {itm_045_foreigncigarettes, 1, 1, kSwitch}, {itm_097_dogtreats, 1, 6, kSwitch},
               {itm_061_map, 2, 1, kSwitch}},
              unlockables);
    GatedDeck(self, other, g_VAR_dogvillageshop_deck,
              {{itm_037_bottlemilk}, {itm_058_happicoat}, {itm_059_taiyaki}, {itm_068_prayerbeads},
               {itm_012_holycandle}, {itm_055_luckyearrings}, {itm_130_ritualmaskpumpkin},
               {itm_061_map, 2, 1, kSwitch}, {itm_047_pancakes, 3, 6, kSwitch}},
              unlockables, false);
    GatedDeck(self, other, g_VAR_vendingshop_deck,
              {{itm_009_cigarettes}, {itm_110_happylemon}, {itm_065_energydrink}, {itm_107_bottlewater}},
              unlockables);
    GatedDeck(self, other, g_VAR_hardwareshop_deck,
              {{itm_071_canofacid}, {itm_011_carpenterhammer}, {itm_075_crowbar}, {itm_086_shovel},
               {itm_018_flashlight}, {itm_053_pocketknife, 2, 4, kSwitch},
               {itm_120_heavydutyflashlight, 1, 7, kSwitch}, {itm_121_monkeywrench, 3, 7, kSwitch},
               {itm_138_fuel, 5, 2, kSwitch}, {itm_017_flaregun, 1, 3, kSwitch}},
              unlockables);
    GatedDeck(self, other, g_VAR_pharmacyshop_deck,
              {{itm_019_painkiller}, {itm_042_prescriptionpills}, {itm_087_bandage}, {itm_054_scalpel},
               {itm_035_emptybottle}, {itm_006_sewingkit}, {itm_100_experimentaldrug, 6, 6, kSwitch},
               {itm_099_painmedication, 6, 5, kSwitch}, {itm_033_bonesaw, 5, 4, kSwitch},
               {itm_135_armsling, 9, 7, kSwitch}},
              unlockables);
    GatedDeck(self, other, g_VAR_magicshop_deck,
              {{itm_038_ritualrobe}, {itm_012_holycandle}, {itm_013_mummifiedheart}, {itm_026_lumpofflesh},
               {itm_027_ritualmask}, {itm_029_ritualdagger}, {itm_034_curseddoll}, {itm_163_funnymask},
               {itm_098_gruesometotem, 7, 1, kSwitch}, {itm_031_glasseye, 1, 4, kSwitch},
               {itm_050_eldritchamulet, kAmuletRow, kAmuletColumn, kSwitch}, {itm_051_cursedcartridge, 4, 3, kSwitch},
               {itm_010_smallcandle, 9, 1, kSwitch}, {itm_162_taintedviolin, 5, 0, kSwitch}},
              unlockables);
    GatedDeck(self, other, g_VAR_hideout_deck,
              {{itm_087_bandage}, {itm_092_meatcleaver}, {itm_071_canofacid}, {itm_008_winebottle},
               {itm_009_cigarettes}, {itm_039_champagne}, {itm_104_extraammo, 2, 2, kSwitch},
               {itm_057_huntingrifle, 9, 4, kSwitch}, {itm_049_armyknife, 4, 1, kSwitch},
               {itm_051_cursedcartridge, 4, 3, kSwitch}},
              unlockables);
    // clang-format on
    return result;
}
