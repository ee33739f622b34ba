// The item cards as a player meets them: each card object, created in a run, carries its item's
// row of the item table, its text record and its picture, action set, background and slot; the
// comparison with the equipped weapon; the nice ring's sale and discard; and the initialisers of
// status, spell and perk cards.
#include <cmath>

#include "game/cards/cards.h"
#include "game/inventory/inventory.h"
#include "game/tables/card_objects.gen.h"
#include "runner/object/room.h"
#include "tests/game/run_room.h"

namespace {
// One item card: its object, item number, text record, picture, action set, background frame,
// slot letter, then its row of the item table (kind, price, damage, time cost, hit chance, damage
// type, hands, sound (-1 for the default), weight, illicit, book tag).
struct ItemCard {
    // object is the index handed to CreateInstance and number is what the card must hold in numer.
    // Neither can be worked out from the other: object 537 is item 2, while object 137 is item
    // 132.
    int object, number;
    // Names the text record whose fields the card must show. The table test reads field 0 as the
    // name, 2 as the description and 11 as the tags. Two rows may share a record, as items 21 and
    // 160 do with trnsl_boxcutter.
    const char* record;
    // Checked against both item_image and spell_image. It does not identify an item: the
    // painkiller and the prescription pills both have 40.
    int picture;
    // Compared with the card's asset variable, so the spelling counts, spaces and hyphens
    // included.
    const char* actions;
    int background;
    const char* slot;
    const char* kind;
    // Nonzero fight numbers do not make a row a weapon. The nice ring and the hospital pass have
    // 1, 30 and 70 and the flashlight has damage 1, yet their kind is "item".
    double price, damage, time, chance;
    // Empty for rows of kind "item". The value "firearm" also decides whether the test expects a
    // number in my_firearmdamage.
    const char* type;
    // A negative sound is turned into 26 by the test before it compares, so -1 is never expected
    // in the card itself.
    double hands, sound, weight;
    // Holds with upgrade_yakuzacard at 0, as SetUp leaves it; with that perk the revolver's flag
    // reads 0 although its row says true.
    bool illicit;
    const char* book;
};
// The rows are filled by position, so a value must keep the order of the fields above, and a new
// field has to be added at the same place in every row. A trailing field left out would become a
// null pointer or zero without a compile error. Items 79 to 83 and 110 are not listed because
// their pictures come from globals of the run; TheKeysAndTheSoftDrinkShowTheRunsPictures checks
// them.
const ItemCard kItemCards[] = {
    {536, 1, "trnsl_steakknife", 2, "equipment", 161, "A", "weapon", 2, 3, 72, 70, "sharp", 1, 45, 5, false,
     ""},  // itm_001_steakknife
    {537, 2, "trnsl_camera", 3, "equipment", 161, "B", "item", 2, 0, 0, 0, "", 1, 44, 3, false,
     ""},  // itm_002_camera
    {539, 3, "trnsl_steelpipe", 4, "usable", 172, "D", "item", 2, 0, 0, 0, "", 1, -1, 4, false,
     ""},  // itm_003_steelpipe
    {540, 4, "trnsl_nicering", 5, "equipmentusable", 161, "C", "item", 2, 1, 30, 70, "", 1, -1, 0, false,
     ""},  // itm_004_nicering
    {542, 5, "trnsl_kendohelmet", 6, "equipment", 161, "B", "item", 2, 0, 0, 0, "", 1, -1, 3, false,
     ""},  // itm_005_kendohelmet
    {543, 6, "trnsl_sewingkit", 10, "usable", 172, "D", "item", 2, 0, 0, 0, "", 1, -1, 0, false,
     ""},  // itm_006_sewingkit
    {544, 7, "trnsl_backpack", 7, "equipment", 161, "B", "item", 2, 0, 0, 0, "", 1, -1, 2, false,
     ""},  // itm_007_backpack
    {545, 8, "trnsl_winebottle", 14, "usable", 172, "A", "item", 2, 0, 0, 0, "", 1, -1, 4, false,
     ""},  // itm_008_winebottle
    {546, 9, "trnsl_cigarettes", 8, "usable", 161, "D", "item", 2, 0, 0, 0, "", 1, -1, 0, false,
     ""},  // itm_009_cigarettes
    {547, 10, "trnsl_smallcandle", 19, "equipment", 161, "A", "weapon", 2, 3, 70, 80, "magic", 1, -1, 2,
     false, ""},  // itm_010_smallcandle
    {548, 11, "trnsl_carpenterhammer", 26, "equipment", 161, "A", "weapon", 2, 4, 75, 50, "blunt", 1, -1, 5,
     false, ""},  // itm_011_carpenterhammer
    {549, 12, "trnsl_holycandle", 27, "usable", 180, "D", "item", 2, 0, 0, 0, "", 1, -1, 1, false,
     ""},  // itm_012_holycandle
    {551, 13, "trnsl_mummifiedheart", 32, "usable", 180, "D", "item", 2, 0, 0, 0, "", 1, -1, 1, false,
     ""},  // itm_013_mummifiedheart
    {552, 14, "trnsl_humansuit", 37, "equipment", 161, "B", "item", 2, 0, 0, 0, "", 1, -1, 1, true,
     ""},  // itm_014_humansuit
    {553, 15, "trnsl_librarynotes", 49, "usable", 161, "D", "item", 2, 0, 0, 0, "", 1, -1, 0, false,
     "book"},  // itm_015_librarynotes
    {555, 16, "trnsl_policerevolver", 50, "equipment", 161, "A", "weapon", 10, 3, 80, 80, "firearm", 1, 47, 3,
     true, ""},  // itm_016_msixty
    {556, 17, "trnsl_flaregun", 44, "usable", 161, "D", "item", 2, 0, 0, 0, "", 1, -1, 2, false,
     ""},  // itm_017_flaregun
    {557, 18, "trnsl_flashlight", 39, "equipment", 172, "B", "item", 2, 1, 0, 0, "", 1, -1, 3, false,
     ""},  // itm_018_flashlight
    {558, 19, "trnsl_painkiller", 40, "usable", 163, "D", "item", 2, 0, 0, 0, "", 1, -1, 1, false,
     ""},  // itm_019_painkiller
    {559, 20, "trnsl_bluegem", 36, "look and store", 180, "D", "item", 2, 0, 0, 0, "", 1, -1, 2, false,
     ""},  // itm_020_bluegem
    {560, 21, "trnsl_boxcutter", 63, "equipment", 172, "A", "weapon", 2, 6, 70, 60, "sharp", 1, -1, 1, false,
     ""},  // itm_021_boxcutter
    {561, 22, "trnsl_longpigsteak", 16, "usable", 161, "D", "item", 2, 0, 0, 0, "", 1, -1, 2, false,
     ""},  // itm_022_longpigsteak
    {565, 26, "trnsl_lumpofflesh", 186, "usable", 180, "D", "item", 2, 0, 0, 0, "", 1, -1, 2, false,
     ""},  // itm_026_lumpofflesh
    {566, 27, "trnsl_ritualmask", 28, "equipment", 161, "B", "item", 2, 0, 0, 0, "", 1, -1, 2, false,
     ""},  // itm_027_ritualmask
    {567, 28, "trnsl_grimoire", 29, "usable", 161, "D", "item", 3, 0, 0, 0, "", 1, -1, 6, false,
     "book"},  // itm_028_grimoire
    {569, 29, "trnsl_ritualdagger", 30, "equipment", 161, "A", "weapon", 3, 4, 75, 60, "magic", 1, -1, 3,
     false, ""},  // itm_029_ritualdagger
    {570, 30, "trnsl_humanskull", 31, "equipment", 180, "B", "item", 2, 0, 0, 0, "", 1, -1, 2, true,
     ""},  // itm_030_humanskull
    {571, 31, "trnsl_glasseye", 35, "usable", 172, "D", "item", 2, 0, 0, 0, "", 1, -1, 0, false,
     ""},  // itm_031_glasseye
    {573, 32, "trnsl_katana", 51, "equipment", 172, "A", "weapon", 6, 9, 105, 70, "sharp", 2, -1, 2, false,
     ""},  // itm_032_katana
    {574, 33, "trnsl_bonesaw", 52, "equipment", 180, "A", "weapon", 2, 5, 100, 70, "sharp", 1, -1, 2, false,
     ""},  // itm_033_bonesaw
    {575, 34, "trnsl_curseddoll", 21, "usable", 180, "D", "item", 2, 0, 0, 0, "", 1, -1, 0, false,
     ""},  // itm_034_curseddoll
    {576, 35, "trnsl_emptybottle", 85, "discard", 161, "A", "item", 2, 0, 0, 0, "", 1, -1, 4, false,
     ""},  // itm_035_emptybottle
    {578, 36, "trnsl_bottlesludge", 86, "discard", 172, "D", "item", 2, 0, 0, 0, "", 1, -1, 8, false,
     ""},  // itm_036_bottlesludge
    {579, 37, "trnsl_bottlemilk", 87, "usable", 172, "D", "item", 2, 0, 0, 0, "", 1, -1, 6, false,
     ""},  // itm_037_bottlemilk
    {580, 38, "trnsl_ritualrobe", 190, "equipment", 180, "C", "item", 2, 0, 0, 0, "", 1, -1, 0, false,
     ""},  // itm_038_ritualrobe
    {581, 39, "trnsl_champagne", 199, "usable", 161, "D", "item", 2, 0, 0, 0, "", 1, -1, 6, false,
     ""},  // itm_039_champagne
    {582, 40, "trnsl_foresttapes", 108, "look and store", 161, "D", "item", 2, 0, 0, 0, "", 1, -1, 2, false,
     ""},  // itm_040_foresttapes
    {583, 41, "trnsl_dustofseeing", 109, "usable", 180, "D", "item", 3, 0, 0, 0, "", 1, -1, 0, false,
     ""},  // itm_041_dustofseeing
    {584, 42, "trnsl_prescriptionpills", 40, "usable", 172, "D", "item", 2, 0, 0, 0, "", 1, -1, 0, false,
     ""},  // itm_042_prescriptionpills
    {585, 43, "trnsl_stalkersmask", 54, "equipment", 161, "B", "item", 3, 0, 0, 0, "", 1, -1, 2, false,
     ""},  // itm_043_stalkersmask
    {586, 44, "trnsl_baseballbat", 88, "equipment", 172, "A", "weapon", 2, 4, 95, 80, "blunt", 2, 103, 4,
     false, ""},  // itm_044_baseballbat
    {587, 45, "trnsl_foreigncigarettes", 117, "usable", 172, "D", "item", 3, 0, 0, 0, "", 1, -1, 0, false,
     ""},  // itm_045_foreigncigarettes
    {589, 46, "trnsl_librarybook", 126, "usable", 172, "D", "item", 2, 0, 0, 0, "", 1, -1, 7, false,
     "book"},  // itm_046_librarybook
    {590, 47, "trnsl_pancakes", 128, "usable", 172, "D", "item", 1, 0, 0, 0, "", 1, -1, 1, false,
     ""},  // itm_047_pancakes
    {591, 48, "trnsl_curiouspackage", 131, "look and store", 180, "D", "item", 3, 0, 0, 0, "", 1, -1, 3,
     false, ""},  // itm_048_curiouspackage
    {592, 49, "trnsl_armyknife", 133, "equipment", 172, "A", "weapon", 3, 5, 85, 70, "sharp", 1, -1, 2, false,
     ""},  // itm_049_armyknife
    {593, 50, "trnsl_eldritchamulet", 104, "equipment", 161, "B", "item", 3, 0, 0, 0, "", 1, -1, 2, false,
     ""},  // itm_050_eldritchamulet
    {595, 51, "trnsl_cursedcartridge", 100, "equipment", 161, "C", "item", 3, 0, 0, 0, "", 1, -1, 1, false,
     ""},  // itm_051_cursedcartridge
    {596, 52, "trnsl_cursedstatuette", 141, "look and store", 180, "D", "item", 3, 0, 0, 0, "", 1, -1, 4,
     false, ""},  // itm_052_curiousstatuette
    {597, 53, "trnsl_pocketknife", 142, "usable", 172, "D", "item", 1, 0, 0, 0, "", 1, -1, 1, false,
     ""},  // itm_053_pocketknife
    {598, 54, "trnsl_scalpel", 143, "equipment", 172, "A", "weapon", 3, 4, 80, 65, "sharp", 1, -1, 1, false,
     ""},  // itm_054_scalpel
    {599, 55, "trnsl_luckyearrings", 146, "equipment", 172, "C", "item", 3, 0, 0, 0, "", 1, -1, 0, false,
     ""},  // itm_055_luckyearrings
    {600, 56, "trnsl_corpsedust", 155, "usable", 172, "D", "item", 3, 0, 0, 0, "", 1, -1, 0, false,
     ""},  // itm_056_ghostdust
    {601, 57, "trnsl_huntingrifle", 156, "equipment", 161, "A", "weapon", 10, 5, 120, 80, "firearm", 2, -1, 3,
     true, ""},  // itm_057_huntingrifle
    {602, 58, "trnsl_happicoat", 119, "equipment", 180, "C", "item", 2, 0, 0, 0, "", 1, -1, 0, false,
     ""},  // itm_058_happicoat
    {603, 59, "trnsl_taiyaki", 157, "usable", 172, "D", "item", 1, 0, 0, 0, "", 1, -1, 1, false,
     ""},  // itm_059_taiyaki
    {605, 60, "trnsl_woodenbat", 74, "equipment", 172, "A", "weapon", 2, 4, 100, 70, "blunt", 2, 103, 4,
     false, ""},  // itm_060_woodenbat
    {606, 61, "trnsl_map", 158, "equipment", 161, "C", "item", 2, 0, 0, 0, "", 1, -1, 0, false,
     ""},  // itm_061_map
    {608, 62, "trnsl_prescription", 159, "look and store", 161, "D", "item", 0, 0, 0, 0, "", 1, -1, 0, false,
     ""},  // itm_062_prescription
    {609, 63, "trnsl_branch", 160, "equipment", 172, "A", "weapon", 1, 3, 90, 70, "blunt", 1, 46, 3, false,
     ""},  // itm_063_woodenstick
    {610, 64, "trnsl_compass", 167, "equipment", 161, "C", "item", 2, 0, 0, 0, "", 1, -1, 1, false,
     ""},  // itm_064_compass
    {611, 65, "trnsl_energydrink", 166, "usable", 163, "D", "item", 1, 0, 0, 0, "", 1, -1, 2, false,
     ""},  // itm_065_energydrink
    {612, 66, "trnsl_salt", 168, "usable", 161, "D", "item", 1, 0, 0, 0, "", 1, -1, 1, false,
     ""},  // itm_066_salt
    {613, 67, "trnsl_straightrazor", 175, "equipment", 161, "A", "weapon", 3, 4, 90, 80, "sharp", 1, -1, 1,
     false, ""},  // itm_067_straightrazor
    {614, 68, "trnsl_prayerbeads", 179, "equipment", 180, "C", "item", 2, 0, 0, 0, "", 1, -1, 2, false,
     ""},  // itm_068_prayerbeads
    {615, 69, "trnsl_brokenbottle", 181, "equipment", 172, "A", "weapon", 1, 3, 90, 70, "sharp", 1, -1, 3,
     false, ""},  // itm_069_brokenbottle
    {618, 71, "trnsl_canofacid", 191, "usable", 172, "D", "item", 2, 0, 0, 0, "", 1, -1, 5, false,
     ""},  // itm_071_canofacid
    {619, 72, "trnsl_tinykey", 192, "look and store", 180, "D", "item", 1, 0, 0, 0, "", 1, -1, 1, false,
     ""},  // itm_072_tinykey
    {620, 73, "trnsl_goblet", 193, "look and store", 180, "D", "item", 4, 0, 0, 0, "", 1, -1, 2, false,
     ""},  // itm_073_goblet
    {621, 74, "trnsl_smellymeat", 194, "look and store", 161, "D", "item", 2, 0, 0, 0, "", 1, -1, 4, false,
     ""},  // itm_074_smellymeat
    {622, 75, "trnsl_crowbar", 195, "equipment", 161, "A", "weapon", 3, 4, 95, 70, "blunt", 2, -1, 5, false,
     ""},  // itm_075_crowbar
    {623, 76, "trnsl_fireaxe", 197, "equipment", 172, "A", "weapon", 5, 6, 100, 65, "sharp", 2, -1, 5, false,
     ""},  // itm_076_fireaxe
    {625, 78, "trnsl_switchblade", 312, "equipment", 172, "A", "weapon", 2, 3, 60, 75, "sharp", 1, 45, 5,
     false, ""},  // itm_078_switchblade
    {635, 84, "trnsl_karukosamask", 213, "equipment", 180, "B", "item", 3, 0, 0, 0, "", 1, -1, 3, false,
     ""},  // itm_084_karukosamask
    {636, 85, "trnsl_ancientring", 221, "equipment", 161, "C", "item", 5, 0, 0, 0, "", 1, -1, 1, false,
     ""},  // itm_085_ancientring
    {637, 86, "trnsl_shovel", 252, "equipment", 172, "A", "weapon", 3, 6, 120, 60, "blunt", 2, -1, 5, false,
     ""},  // itm_086_shovel
    {638, 87, "trnsl_bandage", 229, "discard", 172, "D", "item", 2, 0, 0, 0, "", 1, -1, 1, false,
     ""},  // itm_087_bandage
    {639, 88, "trnsl_scissors", 230, "equipment", 172, "A", "weapon", 5, 7, 90, 70, "sharp", 1, -1, 1, false,
     ""},  // itm_088_scissors
    {640, 89, "trnsl_torch", 231, "equipment", 172, "A", "weapon", 1, 4, 95, 70, "fire", 1, -1, 4, false,
     ""},  // itm_089_torch
    {641, 90, "trnsl_crestfallenmask", 235, "equipment", 180, "C", "item", 3, 0, 0, 0, "", 1, -1, 3, false,
     ""},  // itm_090_crestfallenmask
    {643, 92, "trnsl_meatcleaver", 148, "equipment", 161, "A", "weapon", 2, 4, 90, 65, "sharp", 1, 45, 3,
     false, ""},  // itm_092_meatcleaver
    {644, 93, "trnsl_blackhair", 246, "usable", 180, "D", "item", 0, 0, 0, 0, "", 1, -1, 0, false,
     ""},  // itm_093_blackhair
    {645, 94, "trnsl_sewingkithair", 247, "usable", 172, "D", "item", 2, 0, 0, 0, "", 1, -1, 0, false,
     ""},  // itm_094_sewingkithair
    {646, 95, "trnsl_tomeofrot", 248, "usable", 180, "D", "item", 3, 0, 0, 0, "", 1, -1, 3, false,
     "book"},  // itm_095_tomeofrot
    {647, 96, "trnsl_fatalflora", 249, "usable", 180, "D", "item", 3, 0, 0, 0, "", 1, -1, 4, false,
     "book"},  // itm_096_fatalflora
    {648, 97, "trnsl_dogtreats", 254, "look and store", 180, "D", "item", 1, 0, 0, 0, "", 1, -1, 1, false,
     ""},  // itm_097_dogtreats
    {649, 98, "trnsl_gruesometotem", 255, "equipment", 180, "C", "item", 3, 0, 0, 0, "", 1, -1, 4, false,
     ""},  // itm_098_gruesometotem
    {650, 99, "trnsl_painmedication", 256, "usable", 180, "D", "item", 3, 0, 0, 0, "", 1, -1, 1, false,
     ""},  // itm_099_painmedication
    {651, 100, "trnsl_experimentaldrug", 257, "usable", 180, "D", "item", 3, 0, 0, 0, "", 1, -1, 1, false,
     ""},  // itm_100_experimentaldrug
    {655, 104, "trnsl_extraammo", 258, "usable", 180, "D", "item", 3, 0, 0, 0, "", 1, -1, 0, true,
     ""},  // itm_104_extraammo
    {656, 105, "trnsl_sportrifle", 253, "equipment", 161, "A", "weapon", 10, 3, 100, 90, "firearm", 2, 47, 4,
     true, ""},  // itm_105_sportrifle
    {658, 107, "trnsl_bottlewater", 264, "usable", 172, "D", "item", 2, 0, 0, 0, "", 1, -1, 6, false,
     ""},  // itm_107_bottlewater
    {659, 108, "trnsl_medicalkit", 265, "usable", 163, "D", "item", 4, 0, 0, 0, "", 1, -1, 1, false,
     ""},  // itm_108_medicalkit
    {660, 109, "trnsl_oldshotgun", 266, "equipment", 161, "A", "weapon", 0, 4, 85, 80, "firearm", 2, 47, 3,
     true, ""},  // itm_109_fathersshotgun
    {662, 111, "trnsl_rockring", 273, "equipment", 161, "C", "item", 2, 0, 0, 0, "", 1, -1, 1, false,
     ""},  // itm_111_rockring
    {663, 112, "trnsl_patinaring", 274, "equipment", 161, "C", "item", 2, 0, 0, 0, "", 1, -1, 1, false,
     ""},  // itm_112_patinaring
    {664, 113, "trnsl_demonmask", 282, "equipment", 180, "B", "item", 2, 0, 0, 0, "", 1, -1, 3, false,
     ""},  // itm_113_demonmask
    {665, 114, "trnsl_flamethrower", 283, "equipment", 161, "A", "weapon", 2, 6, 70, 75, "fire", 2, 39, 3,
     false, ""},  // itm_114_flamethrower
    {666, 115, "trnsl_inspiringnovel", 284, "usable", 172, "D", "item", 4, 0, 0, 0, "", 1, -1, 2, false,
     "book"},  // itm_115_inspiringnovel
    {667, 116, "trnsl_onyxmedallion", 285, "equipment-important", 172, "C", "item", 4, 0, 0, 0, "", 1, -1, 2,
     false, ""},  // itm_116_onyxmedallion
    {670, 118, "trnsl_oldcoin", 294, "usable", 172, "D", "item", 4, 0, 0, 0, "", 1, -1, 2, false,
     ""},  // itm_118_oldcoin
    {671, 119, "trnsl_brick", 313, "equipment", 172, "A", "weapon", 1, 3, 72, 70, "blunt", 1, -1, 5, false,
     ""},  // itm_119_brick
    {672, 120, "trnsl_heavydutyflashlight", 301, "equipment", 172, "A", "weapon", 3, 4, 85, 70, "blunt", 1,
     -1, 6, false, ""},  // itm_120_heavydutyflashlight
    {673, 121, "trnsl_monkeywrench", 297, "equipment", 172, "A", "weapon", 3, 5, 80, 60, "blunt", 1, -1, 7,
     false, ""},  // itm_121_monkeywrench
    {674, 122, "trnsl_bronzecrucifix", 300, "equipmentusable", 172, "B", "item", 1, 0, 0, 0, "", 1, -1, 2,
     false, ""},  // itm_122_bronzecrucifix
    {675, 124, "trnsl_handcuffs", 298, "usable", 172, "D", "item", 2, 0, 0, 0, "", 1, -1, 2, false,
     ""},  // itm_124_handcuffs
    {676, 125, "trnsl_rustysickle", 299, "equipment", 172, "A", "weapon", 3, 4, 75, 65, "sharp", 1, -1, 4,
     false, ""},  // itm_125_rustysickle
    {680, 127, "trnsl_gobletblood", 302, "usable", 172, "D", "item", 2, 0, 0, 0, "", 1, -1, 3, false,
     ""},  // itm_127_gobletblood
    {678, 128, "trnsl_bottleblood", 86, "usable", 172, "D", "item", 2, 0, 0, 0, "", 1, -1, 3, false,
     ""},  // itm_128_bottleblood
    {679, 129, "trnsl_occultdiary", 307, "usable", 180, "D", "item", 2, 0, 0, 0, "", 1, -1, 3, false,
     "book"},  // itm_129_occultdiary
    {681, 130, "trnsl_ritualmaskpumpkin", 310, "equipmentusable", 161, "B", "item", 2, 0, 0, 0, "", 1, -1, 2,
     false, ""},  // itm_130_ritualmaskpumpkin
    {682, 131, "trnsl_spiralhood", 311, "equipment", 180, "C", "item", 2, 0, 0, 0, "", 1, -1, 2, false,
     ""},  // itm_131_spiralhood
    {137, 132, "trnsl_luckybat", 321, "equipment", 172, "A", "weapon", 2, 4, 90, 65, "blunt", 2, 103, 4,
     false, ""},  // itm_132_luckybat
    {607, 133, "trnsl_hospitalpass", 327, "look and store and discard", 180, "D", "item", 0, 1, 30, 70, "", 1,
     -1, 0, false, ""},  // itm_133_hospitalpass
    {447, 134, "trnsl_semiauto", 328, "equipment", 161, "A", "weapon", 8, 3, 65, 85, "firearm", 1, 47, 3,
     true, ""},  // itm_134_semiauto
    {50, 135, "trnsl_armsling", 329, "equipment", 161, "B", "item", 2, 0, 0, 0, "", 1, -1, 2, false,
     ""},  // itm_135_armsling
    {517, 136, "trnsl_rosary", 333, "equipment", 180, "C", "item", 2, 0, 0, 0, "", 1, -1, 2, false,
     ""},  // itm_136_rosary
    {19, 137, "trnsl_chainsawnofuel", 314, "look and store and discard", 172, "D", "item", 3, 0, 0, 0, "", 1,
     -1, 2, false, ""},  // itm_137_chainsawnofuel
    {28, 138, "trnsl_fuel", 336, "usable", 172, "D", "item", 3, 0, 0, 0, "", 1, -1, 2, false,
     ""},  // itm_138_fuel
    {13, 139, "trnsl_chainsaw", 314, "equipment", 172, "D", "weapon", 5, 5, 55, 70, "sharp", 2, -1, 7, false,
     ""},  // itm_139_chainsaw
    {27, 141, "trnsl_tovriksgolonka", 355, "usable", 172, "D", "item", 2, 0, 0, 0, "", 1, -1, 3, false,
     ""},  // itm_141_tovriksgolonka
    {91, 142, "trnsl_stuffedtoy", 361, "usable", 172, "D", "item", 2, 0, 0, 0, "", 1, -1, 3, false,
     ""},  // itm_142_stuffedtoy
    {746, 143, "trnsl_fleshytoy", 362, "equipment", 172, "C", "item", 2, 0, 0, 0, "", 1, -1, 3, true,
     ""},  // itm_143_fleshytoy
    {61, 145, "trnsl_mysteryyakitori", 363, "usable", 172, "D", "item", 2, 0, 0, 0, "", 1, -1, 3, true,
     ""},  // itm_145_mysteryyakitori
    {68, 146, "trnsl_kiriesbag", 364, "look and store and discard", 172, "D", "item", 2, 0, 0, 0, "", 1, -1,
     3, true, ""},  // itm_146_kiriesbag
    {89, 147, "trnsl_aikosplush", 365, "equipment", 172, "C", "item", 2, 0, 0, 0, "", 1, -1, 3, true,
     ""},  // itm_147_aikosplush
    {817, 148, "trnsl_cigarettecase", 366, "look and store and discard", 172, "D", "item", 2, 0, 0, 0, "", 1,
     -1, 3, true, ""},  // itm_148_cigarettecase
    {17, 149, "trnsl_vanitymirror", 367, "equipment", 172, "C", "item", 2, 0, 0, 0, "", 1, -1, 3, true,
     ""},  // itm_149_vanitymirror
    {64, 150, "trnsl_filmroll", 368, "usable", 172, "D", "item", 2, 0, 0, 0, "", 1, -1, 3, true,
     ""},  // itm_150_filmroll
    {54, 151, "trnsl_anatomybook", 369, "usable", 172, "D", "item", 2, 0, 0, 0, "", 1, -1, 3, true,
     "book"},  // itm_151_anatomybook
    {43, 152, "trnsl_guitar", 370, "look and store and discard", 172, "D", "item", 2, 0, 0, 0, "", 1, -1, 3,
     true, ""},  // itm_152_guitar
    {66, 153, "trnsl_blessedshell", 371, "usable", 172, "D", "item", 2, 0, 0, 0, "", 1, -1, 3, true,
     ""},  // itm_153_blessedshell
    {45, 154, "trnsl_bible", 372, "look and store and discard", 172, "D", "item", 2, 0, 0, 0, "", 1, -1, 3,
     true, ""},  // itm_154_bible
    {198, 155, "trnsl_ayakaschalk", 373, "equipment", 172, "C", "item", 2, 0, 0, 0, "", 1, -1, 3, true,
     ""},  // itm_155_ayakaschalk
    {4, 156, "trnsl_bookstrap", 374, "equipment", 172, "C", "item", 2, 0, 0, 0, "", 1, -1, 3, true,
     ""},  // itm_156_bookstrap
    {41, 157, "trnsl_checkbook", 375, "usable", 172, "D", "item", 2, 0, 0, 0, "", 1, -1, 3, true,
     ""},  // itm_157_checkbook
    {9, 158, "trnsl_baseball", 376, "usable", 172, "D", "item", 2, 0, 0, 0, "", 1, -1, 3, true,
     ""},  // itm_158_baseball
    {897, 159, "trnsl_favoritesnacks", 377, "usable", 172, "D", "item", 2, 0, 0, 0, "", 1, -1, 3, true,
     ""},  // itm_159_favoritesnacks
    {696, 160, "trnsl_boxcutter", 66, "equipment", 172, "A", "weapon", 1, 3, 65, 60, "sharp", 1, -1, 1, false,
     ""},  // itm_160_boxcutterbroken
    {73, 162, "trnsl_taintedviolin", 381, "equipment", 180, "C", "item", 3, 0, 0, 0, "", 1, -1, 1, false,
     ""},  // itm_162_taintedviolin
    {60, 163, "trnsl_funnymask", 383, "equipment", 161, "B", "item", 2, 0, 0, 0, "", 1, -1, 2, false,
     ""},  // itm_163_funnymask
};
}  // namespace

// The tests share one pattern: set the globals a card depends on, create the card with Open, read
// its variables by name, and end it with Close. Open does not clean up after itself, so a test
// that leaves out Close keeps the card standing in the room while its later checks run.
class ItemCardsTest : public RunRoomTest {
protected:
    void SetUp() override {
        RunRoomTest::SetUp();
        // This perk clears the illicit flag of a card, so it has to be off for the rows that
        // expect illicit to be true. The comparison test turns it on for its last card.
        play.SetGlobal("upgrade_yakuzacard", ZVRValue(0));
        // No weapon equipped: every number compares with 0.
        for (const char* eq : {"item_eq_damage", "item_eq_time", "item_eq_basechance"})
            play.SetGlobal(eq, ZVRValue(0));
    }
    // A card of `object` as the game opens one, checked and destroyed by the caller.
    CInstance* Open(int object) { return CreateInstance(play, 16, 16, object); }
    // Goes through the runner's builtin, which takes its arguments as an array, hence the count of
    // 1 and the address of the id. The global object stands in for both self and other, so the id
    // alone says what is destroyed. It is not limited to item cards: the blue gem test also passes
    // it an event and the pharmacy. The pointer must not be read afterwards.
    void Close(CInstance* card) {
        ZVRValue id(card->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
    // Booleans can be read this way too, as the illicit checks do, so a test that cares whether a
    // variable is a boolean or a number has to ask for its Kind() as well.
    double Num(CInstance* card, const char* name) const { return Number(play.Var(card, name)); }
    std::string Txt(CInstance* card, const char* name) const { return Text(play.Var(card, name)); }
};

// Handles the cards one at a time: open, compare every column of the row, close. The expected
// texts are fetched from the records while the test runs, so a change of wording in the data needs
// no change here, but a change of field order does.
TEST_F(ItemCardsTest, EveryItemCardCarriesItsRowItsRecordAndItsLook) {
    for (const ItemCard& c : kItemCards) {
        // The checks in the loop carry no message of their own; this trace adds the item and
        // object number to any that fails.
        SCOPED_TRACE(testing::Message() << "item " << c.number << " (object " << c.object << ")");
        CInstance* card = Open(c.object);
        // An assertion that ends the test, since every line after it reads through the pointer.
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(Num(card, "numer"), c.number);
        // The broken box cutter shows its own name over the intact one's record.
        EXPECT_EQ(Txt(card, "item_name"), Record(c.number == 160 ? "trnsl_boxcutterbroken" : c.record, 0));
        // For item 160 the two names differ: item_name comes from trnsl_boxcutterbroken, while
        // spell_name stays with trnsl_boxcutter, the record in its row.
        EXPECT_EQ(Txt(card, "spell_name"), Record(c.record, 0));
        // The steel pipe's own set-up has no inspect text and keeps its record's second description.
        const bool pipe = c.number == 3;
        EXPECT_EQ(Txt(card, "opis"), pipe ? "" : Record(c.record, 2));
        EXPECT_EQ(Txt(card, "item_tags"), Record(c.record, 11));
        // For an ordinary card this is the same text as opis, both from field 2. The pipe has
        // field 2 at index 0 of spell_description and field 3 at index 1, so index 1 is compared
        // with field 3 there.
        EXPECT_EQ(Text(play.Var(card, "spell_description")[1]), Record(c.record, pipe ? 3 : 2));
        EXPECT_EQ(Num(card, "item_image"), c.picture);
        EXPECT_EQ(Num(card, "spell_image"), c.picture);
        EXPECT_EQ(Txt(card, "asset"), c.actions);
        EXPECT_EQ(Num(card, "item_background"), c.background);
        EXPECT_EQ(Txt(card, "item_equip_type"), c.slot);
        EXPECT_EQ(Txt(card, "card_set"), "dedez");
        EXPECT_EQ(Txt(card, "typ"), "I");
        // card_look holds a number for this item and a word for the others, so it needs a
        // different reader in each branch.
        if (c.number == 39)  // the champagne's own face
            EXPECT_EQ(Num(card, "card_look"), 15);
        else
            EXPECT_EQ(Txt(card, "card_look"), "standard");
        EXPECT_EQ(Num(card, "depth"), -5);
        EXPECT_EQ(Txt(card, "what"), c.kind);
        EXPECT_EQ(Num(card, "price"), c.price);
        EXPECT_EQ(Num(card, "my_damage"), c.damage);
        EXPECT_EQ(Num(card, "my_speed"), c.time);
        EXPECT_EQ(Num(card, "my_chance"), c.chance);
        EXPECT_EQ(Txt(card, "type"), c.type);
        EXPECT_EQ(Txt(card, "weapon_type"), c.type);
        EXPECT_EQ(Num(card, "hands"), c.hands);
        // The steel pipe's -1 becomes 26 here, while the steak knife's 45 is compared as it
        // stands.
        EXPECT_EQ(Num(card, "item_sound"), c.sound < 0 ? 26 : c.sound);
        EXPECT_EQ(Num(card, "item_weight"), c.weight);
        // The type is checked apart from the value, because a plain 1 or 0 would also pass the
        // numeric comparison on the next line.
        EXPECT_EQ(play.Var(card, "illicit").Kind(), VALUE_BOOL);
        EXPECT_EQ(Num(card, "illicit"), c.illicit);
        EXPECT_EQ(Txt(card, "is_book"), c.book);
        EXPECT_EQ(Num(card, "prickable"), 0);
        EXPECT_EQ(Num(card, "description_sanity"), 0);
        // Compares two truths, so it fails both when a firearm lacks the number and when another
        // card has one. The revolver must hold a number; the katana must not.
        EXPECT_EQ(play.Var(card, "my_firearmdamage").Kind() == VALUE_NUMBER,
                  std::string(c.type) == "firearm");
        Close(card);
    }
    // No o_item instance may be left once every card has been closed.
    EXPECT_EQ(ZVVQL_instance_number(g_GlobalObjects.global, g_GlobalObjects.global, game_objects::o_item), 0);
}

// The steel pipe, granted and opened from its row as a player opens it, sets itself up with the
// older routines: card type 6 (its face frame), sound 26, both description texts, no inspect
// button and the five labels; beside them its row's fields, so the strip sells it for half its price.
TEST_F(ItemCardsTest, TheSteelPipeSetsItselfUp) {
    const int kSteelPipe = 539;
    // Starting from 0 makes the sale's payment the whole of the final amount.
    play.SetGlobal("funds", ZVRValue(0));
    CInstance* screen = play.Find(game_objects::o_newgod);
    // Another tab is showing at the start, and the test does not select the items tab itself; the
    // row looked for below has to appear from the grant and the two steps that follow.
    play.SetVar(screen, "tab", ZVString("SPELLS"));
    const std::string name = Record("trnsl_steelpipe", 0);
    RunScript(vql_Script_newcard_item, screen, {ZVRValue(kSteelPipe)});
    play.Step(2);
    ASSERT_EQ(play.Instances(game_objects::o_item_small).size(), 1u);
    EXPECT_EQ(Text(play.Var(play.Find(game_objects::o_item_small), "spell_name")), name);
    // The newest message is the popup text, a space, the name and an exclamation mark, so nothing
    // else may be logged after the grant.
    EXPECT_EQ(LogMessages(play).back(), Record("popup_newcard", 0) + " " + name + "!");

    // The button goes down and comes up with a step after each, so the game has one step in which
    // it sees the press and one in which it sees the release. Without the step in between there
    // would be no step with the button held.
    auto press = [&](int32_t x, int32_t y) {
        play.PressMouseInRoom(1, x, y);
        play.Step();
        play.ReleaseMouse(1);
        play.Step();
    };
    // The point (553, 6) lies on the first row of the list. It works because the pipe is the one
    // row there, which the size check above has made sure of.
    press(513 + 40, 6);
    CInstance* pipe = play.Find(kSteelPipe);
    ASSERT_NE(pipe, nullptr) << "the row's card is open";
    EXPECT_EQ(Num(pipe, "card_type"), 6);
    EXPECT_EQ(Num(pipe, "item_sound"), 26);
    EXPECT_EQ(Num(pipe, "item_background"), 172);
    EXPECT_EQ(Num(pipe, "item_image"), 4);
    EXPECT_EQ(Txt(pipe, "item_name"), name);
    EXPECT_EQ(Txt(pipe, "spell_flavor"), Record("trnsl_steelpipe", 1));
    EXPECT_EQ(Txt(pipe, "item_flavor"), Record("trnsl_steelpipe", 1));
    // The card's index runs two behind the record's: description 0 is field 2 and description 1 is
    // field 3.
    EXPECT_EQ(Text(play.Var(pipe, "spell_description")[0]), Record("trnsl_steelpipe", 2));
    EXPECT_EQ(Text(play.Var(pipe, "spell_description")[1]), Record("trnsl_steelpipe", 3));
    EXPECT_EQ(Txt(pipe, "item_flavor2"), Record("trnsl_steelpipe", 10));
    EXPECT_EQ(Txt(pipe, "opis"), "");
    // These labels are separate from the row's kind: atr1 reads "WEAPON" while what reads "item",
    // so one cannot be used to work out the other.
    const std::pair<const char*, const char*> labels[] = {
        {"typ", "I"},       {"deck", "QUELLMOOR - BASE GAME"}, {"atr1", "WEAPON"},  {"atr2", "BLUNT"},
        {"atr3", "COMMON"}, {"item_equip_type", "D"},          {"asset", "usable"}, {"card_look", "standard"},
        {"what", "item"}};
    for (const auto& [field, text] : labels) EXPECT_EQ(Txt(pipe, field), text) << field;
    EXPECT_EQ(Num(pipe, "price"), 2);
    play.Step(12);  // the card fades in and draws its strip
    // The pointer was taken before twelve steps ran, so it is checked to be still alive before its
    // variables are read.
    ASSERT_TRUE(play.Holds(pipe));
    // The second element of an entry of action tells whether that button is offered; entry 2 is
    // inspect and entry 0 is use.
    EXPECT_EQ(Number(play.Var(pipe, "action")[2][1]), 0) << "no inspect button";
    EXPECT_EQ(Number(play.Var(pipe, "action")[0][1]), 1) << "the use button";

    // The offsets count from (16, 16), the position Open also gives its cards. "Use" is pressed at
    // (26, 186) and "sell" at (76, 210), so moving the card or its strip means changing these
    // numbers.
    press(16 + 10, 16 + 170);  // "use": acknowledged, nothing else
    ASSERT_TRUE(play.Holds(pipe));
    // The funds are read here so that the 1 found after the sale cannot have come from the use
    // button.
    EXPECT_EQ(Number(play.Global("funds")), 0);
    press(16 + 60, 16 + 194);  // "sell": half of the price 2
    EXPECT_EQ(Number(play.Global("funds")), 1);
    EXPECT_TRUE(play.Instances(kSteelPipe).empty());
    EXPECT_TRUE(play.Instances(game_objects::o_item_small).empty());
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The nice ring, opened from its row: "sell" pays half its price and takes the card and its row
// away; "discard" takes them away for nothing and counts as a step of an item side quest. (In a
// fight its strip offers no discard.)
TEST_F(ItemCardsTest, TheNiceRingsSaleAndDiscard) {
    const int32_t kNiceRing = card_objects::itm_004_nicering;
    CInstance* screen = play.Find(game_objects::o_newgod);
    CInstance* run = play.Find(game_objects::overload);
    // Its row opened as a player opens it: the run screen's items tab, its first row.
    auto open = [&]() -> CInstance* {
        // Every call grants a new ring, because the sale and the discard each take the row away.
        // The lambda reports failure by returning null, as googletest's ASSERT macros need a
        // function that returns void; the caller asserts on the result.
        RunScript(vql_Script_newcard_item, screen, {ZVRValue(kNiceRing)});
        // Chosen after the grant, so that the items list is showing when the rows are counted and
        // pressed.
        play.SetVar(screen, "tab", ZVString("ITEMS"));
        play.Step(2);
        // Exactly one row is required because the press below goes to a fixed place. With a row
        // left over from an earlier round it could open the wrong card.
        if (play.Instances(game_objects::o_item_small).size() != 1) return nullptr;
        PressAt(513 + 40, 6);  // the tab's first row
        // The card need not stand at once after the press, so this waits until it can be found and
        // gives up with null if it does not come.
        if (!WaitFor([&] { return play.Find(kNiceRing) != nullptr; }, "the ring's card")) return nullptr;
        play.Step(12);  // the card fades in and draws its strip
        // Looked up again after the twelve steps instead of being kept from before them.
        return play.Find(kNiceRing);
    };
    play.SetGlobal("funds", ZVRValue(10));
    CInstance* ring = open();
    ASSERT_NE(ring, nullptr);
    // Read before the sale, since the card is gone once "sell" has been pressed.
    const double price = Num(ring, "price");
    ASSERT_TRUE(PressButton("sell"));
    // Half the price, rounded down: the table's price of 2 gives 10 + 1 = 11, and a price of 3
    // would also pay 1.
    EXPECT_EQ(Number(play.Global("funds")), 10 + std::floor(price / 2));
    EXPECT_TRUE(play.Instances(kNiceRing).empty());
    EXPECT_TRUE(play.Instances(game_objects::o_item_small).empty());

    // The side quest is set up after the sale, so the one step counted at the end belongs to the
    // discard.
    play.SetVar(run, "additional_quest_type", ZVString("item"));
    play.SetVar(run, "additional_quest_progress", ZVRValue(0));
    ring = open();
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(PressButton("discard"));
    // Still the amount reached by the sale, 11 for a price of 2; the discard has added nothing.
    EXPECT_EQ(Number(play.Global("funds")), 10 + std::floor(price / 2)) << "no money";
    EXPECT_TRUE(play.Instances(kNiceRing).empty());
    EXPECT_TRUE(play.Instances(game_objects::o_item_small).empty());
    EXPECT_EQ(Number(play.Var(run, "additional_quest_progress")), 1) << "a step of the item side quest";

    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The lighthouse keys and the soft drink take their pictures from the run.
TEST_F(ItemCardsTest, TheKeysAndTheSoftDrinkShowTheRunsPictures) {
    // Five different numbers, so that a key taking another key's picture would fail. The first
    // belongs to lighthousekeya and the fifth to lighthousekeye.
    play.SetGlobal("mystery_key",
                   ZVArray({ZVRValue(201), ZVRValue(202), ZVRValue(203), ZVRValue(204), ZVRValue(205)}));
    // Both globals are set before any card is opened, because the pictures are checked straight
    // after creation, with no step in between.
    play.SetGlobal("happylemon", ZVRValue(77));
    const struct {
        int object, number;
        const char* record;
        double picture;
    } cases[] = {{626, 79, "trnsl_lighthousekeya", 201}, {627, 80, "trnsl_lighthousekeyb", 202},
                 {631, 81, "trnsl_lighthousekeyc", 203}, {632, 82, "trnsl_lighthousekeyd", 204},
                 {634, 83, "trnsl_lighthousekeye", 205}, {661, 110, "trnsl_softdrink", 77}};
    for (const auto& c : cases) {
        CInstance* card = Open(c.object);
        ASSERT_NE(card, nullptr) << c.object;
        EXPECT_EQ(Num(card, "numer"), c.number);
        EXPECT_EQ(Num(card, "item_image"), c.picture);
        EXPECT_EQ(Txt(card, "item_name"), Record(c.record, 0));
        // The soft drink, item 110, costs 2; the five keys cost 12.
        EXPECT_EQ(Num(card, "price"), c.number == 110 ? 2 : 12);
        Close(card);
    }
}

// The card's numbers against the equipped weapon: better, equal and worse, with the time cost's
// signs the other way; and the perk that makes nothing illicit.
TEST_F(ItemCardsTest, ACardComparesItselfWithTheEquippedWeapon) {
    struct Case {
        double damage, time, chance;  // the equipped weapon's
        const char* damageResult;
        const char* speedResult;
        const char* chanceResult;
    };
    // The steak knife: damage 3, time 72, chance 70.
    const Case cases[] = {
        {3, 72, 70, "", "", ""}, {2, 80, 60, " (+)", " (+)", " (+)"}, {4, 60, 80, " (-)", " (-)", " (-)"}};
    // In the second case damage 3 beats 2 and chance 70 beats 60, and time 72 also earns a plus
    // against 80 because a lower cost is better. The third case turns all three round: 3 against
    // 4, 72 against 60 and 70 against 80 give minus signs. Equal numbers give an empty text, not a
    // zero or a sign.
    for (const Case& c : cases) {
        // The equipped weapon's numbers have to be in place before the card is opened, since the
        // results are read without a step in between. That is also why each case opens a card of
        // its own.
        play.SetGlobal("item_eq_damage", ZVRValue(c.damage));
        play.SetGlobal("item_eq_time", ZVRValue(c.time));
        play.SetGlobal("item_eq_basechance", ZVRValue(c.chance));
        CInstance* card = Open(536);
        EXPECT_EQ(Txt(card, "damage_result"), c.damageResult) << c.damage;
        EXPECT_EQ(Txt(card, "speed_result"), c.speedResult) << c.time;
        EXPECT_EQ(Txt(card, "chance_result"), c.chanceResult) << c.chance;
        Close(card);
    }
    // The revolver is used because its row is illicit: a 0 here must come from the perk. The next
    // test starts with the perk off again, through SetUp.
    play.SetGlobal("upgrade_yakuzacard", ZVRValue(1));
    CInstance* revolver = Open(555);
    EXPECT_EQ(Num(revolver, "illicit"), 0) << "the perk makes no item illicit";
    Close(revolver);
}

// The blue gem read where the old god's lights came down (the event standing at the place its
// ending names) and the prescription read at the pharmacy show their record's other flavour; the
// prescription becomes usable there. Anywhere else they are plain cards.
TEST_F(ItemCardsTest, TheBlueGemAndThePrescriptionReadWhereTheyAreFound) {
    // Objects of items 20 and 42's sister card, item 62, in the table above; there both have the
    // action set "look and store".
    constexpr int kBlueGem = 559, kPrescription = 608;
    constexpr int32_t kPharmacy = 226;
    // The common flavour breaks its lines at "#"; the other is shown as the record holds it.
    auto lines = [](std::string text) {
        // One character is replaced by two, so the search goes on two places later, just past the
        // inserted pair. In "a#b" the mark is at 1, the text becomes "a\r\nb" and the search
        // resumes at 3. Two marks in a row are both replaced, as the second has moved to 3 by
        // then.
        for (size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + 2))
            text.replace(at, 1, "\r\n");
        return text;
    };
    const std::string plainGem = lines(Record("trnsl_bluegem", 1)), foundGem = Record("trnsl_bluegem", 4);
    // If the two flavours were the same text, the comparisons below would pass whichever one the
    // card showed.
    ASSERT_NE(plainGem, foundGem);
    struct Case {
        // The value of ending_ufo. It goes with a place: 1 with the seaside, 2 with the school, 3
        // with the forest; 0 and 4 go with none of the places tried.
        double ufo;
        const char* place;  // the standing event's location; null: no event
        bool found;
    };
    // Three matching pairs, three pairs with a place that belongs to another value, two values
    // tried at places that do not answer to them, and a matching value with no event at all.
    // Together they show that neither the value nor the event is enough alone.
    const Case cases[] = {{1, "seaside", true},  {2, "school", true},  {3, "forest", true},
                          {1, "school", false},  {2, "forest", false}, {3, "seaside", false},
                          {0, "seaside", false}, {4, "forest", false}, {1, nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ufo << " " << (c.place ? c.place : "no event"));
        play.SetGlobal("ending_ufo", ZVRValue(c.ufo));
        // Stays null in the case without an event, which the clean-up at the end of the loop has
        // to allow for.
        CInstance* event = nullptr;
        if (c.place != nullptr) {
            // An event standing as a deal leaves it (its own Create is not what is read here).
            event = g_RunnerState.runRoom->AddInstance(0, 0, 0, game_objects::o_event);
            ASSERT_NE(event, nullptr);
            // Set by hand because the event's own Create has not filled it in, and set before the
            // gem is opened, since the gem's flavour is read with no step in between.
            play.SetVar(event, "event_location", ZVString(c.place));
        }
        CInstance* gem = Open(kBlueGem);
        ASSERT_NE(gem, nullptr);
        EXPECT_EQ(Txt(gem, "item_flavor"), c.found ? foundGem : plainGem);
        // Finding the right place changes the gem's flavour but not its buttons, unlike the
        // prescription below.
        EXPECT_EQ(Txt(gem, "asset"), "look and store");
        Close(gem);
        // The event has to go before the next case, or a place from this one would still be
        // standing when the next gem is opened.
        if (event != nullptr) Close(event);
        play.Step();
    }

    const std::string plainScript = lines(Record("trnsl_prescription", 1)),
                      pharmacyScript = Record("trnsl_prescription", 4);
    ASSERT_NE(plainScript, pharmacyScript);
    // The plain reading comes first, before any pharmacy has been added to the room.
    for (bool atPharmacy : {false, true}) {
        // The pharmacy's presence in the room is what counts; no variable is set on it.
        CInstance* shop = atPharmacy ? g_RunnerState.runRoom->AddInstance(0, 0, 0, kPharmacy) : nullptr;
        CInstance* prescription = Open(kPrescription);
        ASSERT_NE(prescription, nullptr);
        EXPECT_EQ(Txt(prescription, "item_flavor"), atPharmacy ? pharmacyScript : plainScript) << atPharmacy;
        EXPECT_EQ(Txt(prescription, "asset"), atPharmacy ? "usable" : "look and store") << atPharmacy;
        Close(prescription);
        if (shop != nullptr) Close(shop);
        play.Step();
    }
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The art word picks the background, any other value is the frame itself; the status, spell and
// perk initialisers give their cards the common variables.
TEST_F(ItemCardsTest, TheInitialisersOfArtStatusesSpellsAndPerks) {
    // One steak knife card serves the whole test, and each script writes over what the last one
    // left. It starts with background 161 and picture 2, which differ from the values expected
    // below, so a script that did nothing would be noticed.
    CInstance* card = Open(536);
    const struct {
        ZVRValue style;
        double background;
    } styles[] = {{ZVString("seaside"), 182}, {ZVString("hospital"), 163}, {ZVRValue(190), 190}};
    // The words are looked up, "seaside" giving 182 and "hospital" 163, while the number 190 comes
    // back unchanged.
    for (const auto& s : styles) {
        RunScript(vql_Script_smallcard_art_init, card, {s.style});
        EXPECT_EQ(Num(card, "item_background"), s.background);
    }

    // The arguments are the number, the name, the picture, the action set and the card set. The
    // single name goes into both spell_name and item_name, and opis, which held the knife's
    // description, is emptied.
    RunScript(vql_Script_smallcard_status_init, card,
              {ZVRValue(49), ZVString("Mind Wipe"), ZVRValue(7), ZVString("curse"), ZVString("dedez")});
    EXPECT_EQ(Num(card, "numer"), 49);
    EXPECT_EQ(Txt(card, "spell_name"), "Mind Wipe");
    EXPECT_EQ(Txt(card, "item_name"), "Mind Wipe");
    EXPECT_EQ(Txt(card, "opis"), "");
    EXPECT_EQ(Txt(card, "asset"), "curse");
    EXPECT_EQ(Num(card, "item_image"), 7);
    EXPECT_EQ(Num(card, "sprite_index"), 179);

    // Two fields are enough here: 0 is read as the name and 1 as the flavour.
    ZVRValue record = ZVArray({ZVString("Ghostly Spear"), ZVString("flavour")});
    // The script gets no card type, so the card's variable ends up undefined and does not keep an
    // earlier value.
    RunScript(vql_Script_script_item_init, card,
              {record, ZVString("spell"), ZVRValue(33), ZVRValue(9), ZVString("dedez")});
    EXPECT_EQ(Txt(card, "spell_name"), "Ghostly Spear");
    EXPECT_EQ(Txt(card, "spell_flavor"), "flavour");
    EXPECT_EQ(Num(card, "numer"), 33);
    EXPECT_EQ(play.Var(card, "card_type").Kind(), VALUE_UNDEFINED) << "a missing argument stores undefined";

    // card_type was undefined just before, so the 6 has to come from this call. The word
    // "hospital" gives 163 as it does for the small card's art.
    RunScript(vql_Script_card_art, card, {ZVString("upgrade"), ZVString("hospital"), ZVRValue(12)});
    EXPECT_EQ(Num(card, "card_type"), 6);
    EXPECT_EQ(Num(card, "spell_background"), 163);
    EXPECT_EQ(Num(card, "spell_image"), 12);
    // The 6 is left over from the upgrade call above. This check depends on that order: run before
    // it, the card type would still be undefined.
    RunScript(vql_Script_card_art, card, {ZVString("perk"), ZVString("occult_light"), ZVRValue(4)});
    EXPECT_EQ(Num(card, "card_type"), 6) << "only an upgrade sets the frame";
    EXPECT_EQ(Num(card, "spell_background"), 189);
    EXPECT_EQ(Num(card, "item_image"), 4);
    Close(card);
}

// The set-up scripts of the cards made outside the item table: the general initialisers, the
// slot, the texts, the background and sound, the labels.
TEST_F(ItemCardsTest, TheCardSetUpScripts) {
    // A bare o_item with no row of the item table behind it, so the values checked below come from
    // the scripts called on it. It is kept through the whole test, and the calls build on one
    // another.
    CInstance* perk = CreateInstance(play, 16, 16, game_objects::o_item);
    ZVRValue upgrades = play.Var(play.Find(game_objects::_transl), "trnsl_upgrade");
    // The record goes in whole, followed by the action set, the number, the picture, the card set
    // and the card type.
    RunScript(vql_Script_small_card_upgrade_init, perk,
              {upgrades, ZVString("upgrade"), ZVRValue(12), ZVRValue(33), ZVString("dedez"), ZVRValue(0)});
    EXPECT_EQ(Txt(perk, "asset"), "upgrade");
    EXPECT_EQ(Num(perk, "spell_image"), 33);
    EXPECT_EQ(Num(perk, "item_image"), 33);
    EXPECT_EQ(Num(perk, "sprite_index"), 179);
    EXPECT_EQ(Num(perk, "depth"), -5);
    EXPECT_EQ(Txt(perk, "card_set"), "dedez");
    for (const char* still : {"alfa", "xx", "yy", "fire_image", "button_pressed", "fade", "sinus"})
        EXPECT_EQ(Num(perk, still), 0) << still;
    // Has to come before the item initialiser below, which does write names and a flavour. The
    // check rejects a string alone, so an undefined or numeric value passes.
    for (const char* untouched : {"item_name", "spell_name", "spell_flavor", "prickable"})
        EXPECT_NE(play.Var(perk, untouched).Kind(), VALUE_STRING) << untouched;

    // A string in place of a record becomes the name itself and leaves the flavour empty. The last
    // argument, 6, ends up in card_type.
    RunScript(vql_Script_small_card_item_init, perk,
              {ZVString("STEEL PIPE"), ZVString("usable"), ZVRValue(3), ZVRValue(4), ZVString("dedez"),
               ZVRValue(6)});
    EXPECT_EQ(Txt(perk, "spell_name"), "STEEL PIPE") << "a plain name stands for the whole record";
    EXPECT_EQ(Txt(perk, "spell_flavor"), "");
    EXPECT_EQ(Num(perk, "card_type"), 6);
    ZVRValue record = play.Var(play.Find(game_objects::_transl), "trnsl_cassettea");
    // With a real record the name is taken from field 0 and the flavour from field 1, replacing
    // the plain name and the empty flavour of the call before.
    RunScript(vql_Script_small_card_item_init, perk,
              {record, ZVString("cassette"), ZVRValue(24), ZVRValue(0), ZVString("dedez"), ZVRValue(0)});
    EXPECT_EQ(Txt(perk, "item_name"), Record("trnsl_cassettea", 0));
    EXPECT_EQ(Txt(perk, "spell_flavor"), Record("trnsl_cassettea", 1));

    // The first word is the slot. The second, "heavy", leaves item_notweight at 0.
    RunScript(vql_Script_small_card_item_init_ext, perk, {ZVString("C"), ZVString("heavy")});
    EXPECT_EQ(Txt(perk, "item_equip_type"), "C");
    EXPECT_EQ(Num(perk, "item_notweight"), 0);
    // The background follows the same rule as the art initialiser, a word being looked up and a
    // number taken as it is: "hospital" gives 163 and 201 below stays 201. The second argument is
    // the sound.
    RunScript(vql_Script_small_card_background, perk, {ZVString("hospital"), ZVRValue(26)});
    EXPECT_EQ(Num(perk, "item_background"), 163);
    EXPECT_EQ(Num(perk, "item_sound"), 26);
    RunScript(vql_Script_small_card_background, perk, {ZVRValue(201), ZVRValue(44)});
    EXPECT_EQ(Num(perk, "item_background"), 201);
    // Fills index 1 of the description from field 3 and item_flavor2 from field 10, as on the
    // opened steel pipe. The second argument goes to description_sanity, where true reads as 1.
    RunScript(vql_Script_small_card_itemdescription, perk,
              {play.Var(play.Find(game_objects::_transl), "trnsl_steelpipe"), ZVRValue(true)});
    EXPECT_EQ(Text(play.Var(perk, "spell_description")[1]), Record("trnsl_steelpipe", 3));
    EXPECT_EQ(Txt(perk, "item_flavor2"), Record("trnsl_steelpipe", 10));
    EXPECT_EQ(Num(perk, "description_sanity"), 1);
    // Given a value first, so that the empty text found afterwards shows the label script clearing
    // it.
    play.SetVar(perk, "thing_pressed", ZVString("x"));
    // The arguments go, in order, to typ, deck, atr1, atr2 and atr3; they are the labels the steel
    // pipe gives itself.
    RunScript(vql_Script_small_card_atr, perk,
              {ZVString("I"), ZVString("QUELLMOOR - BASE GAME"), ZVString("WEAPON"), ZVString("BLUNT"),
               ZVString("COMMON")});
    EXPECT_EQ(Txt(perk, "atr2"), "BLUNT");
    EXPECT_EQ(Txt(perk, "deck"), "QUELLMOOR - BASE GAME");
    EXPECT_EQ(Txt(perk, "thing_pressed"), "");
    Close(perk);
}
