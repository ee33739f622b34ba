// The mystery board's scripts: a slot's mystery number turned into its name and ending count
// (mysteryboard_init, mysteryboard_endingseen), a mystery started from a slot (mysteryboard_new),
// and the investigator's backdrop on the board and the town page (mysteryboard_backs).
#include <array>

#include "game/mysteryflow/mysteryflow.h"

namespace {
constexpr int32_t kBackdrops = 166;
constexpr int32_t kBuiltIn = 99;
constexpr int32_t kFreeCell = 999;
constexpr int32_t kCustomBackdropField = 7;
constexpr int32_t kCountCell = 99;
constexpr int kShownEndings = 4;

// The board's slot variables, slots 1 to 5.
const std::array<SZVVar*, 5> kSlots = {&g_VAR_mystery_one, &g_VAR_mystery_two, &g_VAR_mystery_thr,
                                       &g_VAR_mystery_fou, &g_VAR_mystery_fiv};

// The backdrop's frame of sprite 166 by the investigator's portrait; any other portrait gets 1.
struct Backdrop {
    int portrait, frame;
};
constexpr std::array<Backdrop, 15> kBackdropFrames = {{{159, 2},
                                                       {311, 2},
                                                       {307, 3},
                                                       {158, 4},
                                                       {157, 5},
                                                       {156, 6},
                                                       {152, 7},
                                                       {153, 8},
                                                       {155, 9},
                                                       {301, 10},
                                                       {151, 11},
                                                       {154, 12},
                                                       {245, 13},
                                                       {150, 14},
                                                       {316, 15}}};
constexpr int kOtherBackdrop = 1;
}  // namespace

namespace mysteryflow {

const std::array<Mystery, 22> kMysteries = {{
    {&g_VAR_trn_mystery01_name, 5, 97},  {&g_VAR_trn_mystery02_name, 3, 104},
    {&g_VAR_trn_mystery03_name, 2, 108}, {&g_VAR_trn_mystery04_name, 2, 112},
    {&g_VAR_trn_mystery05_name, 3, 116}, {&g_VAR_trn_mystery06_name, 3, 121},
    {&g_VAR_trn_mystery07_name, 4, 126}, {&g_VAR_trn_mystery08_name, 2, 132},
    {&g_VAR_trn_mystery09_name, 2, 136}, {&g_VAR_trn_mystery10_name, 3, 142},
    {&g_VAR_trn_mystery11_name, 3, 151}, {&g_VAR_trn_mystery12_name, 3, 155},
    {&g_VAR_trn_mystery13_name, 1, 162}, {&g_VAR_trn_mystery14_name, 2, 164},
    {&g_VAR_trn_mystery15_name, 2, 165}, {&g_VAR_trn_mystery16_name, 3, 168},
    {&g_VAR_trn_mystery17_name, 2, 171}, {&g_VAR_trn_mystery18_name, 3, 177},
    {&g_VAR_trn_mystery19_name, 4, 181}, {&g_VAR_trn_mystery20_name, 3, 184},
    {&g_VAR_trn_mystery21_name, 2, 188}, {&g_VAR_trnsl_mystery22, 2, 428},
}};

int MysteryNumber(const RValue& value) {
    // A restored run's list holds the numbers as the texts the file keeps ("14"); a text compares
    // as the number it reads as, and a text that reads as none ("junk") matches no mystery.
    if (value.Kind() != VALUE_NUMBER && value.Kind() != VALUE_STRING) return -1;
    for (int number = 0; number < static_cast<int>(kMysteries.size()); ++number)
        if (static_cast<const ZVRValue&>(value) == number) return number;
    return -1;
}

ZVRValue MysteryName(int number) {
    return ZVAt(game_objects::_transl, *kMysteries[static_cast<size_t>(number)].name)[0];
}

}  // namespace mysteryflow

//> function mysteryboard_init(number, slot) {
ZVRValue& vql_Script_mysteryboard_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    //>     switch (slot) { case <k>: <slot k>; break; default: exit; }  // k = 1 to 5 of kSlots (mystery_one to mystery_fiv)
    int slot = 0;
    for (int s = 1; s <= 5; ++s)
        if (arg[1] == s) slot = s;
    if (slot == 0) return result;
    SZVVar& variable = *kSlots[static_cast<size_t>(slot - 1)];
    //>     if (mystery_one == 0) { mystery_one = _transl.trn_mystery01_name[0]; mysteryboard_endingseen(1, 5); }
    //>     if (<slot> == <n>) { <slot> = _transl.<name record of n>[0]; mysteryboard_endingseen(slot, <endings of n>); }  // n = 0 to 21 of mysteryflow::kMysteries
    for (int number = 0; number < static_cast<int>(mysteryflow::kMysteries.size()); ++number) {
        if (ZVVar(self, variable) == number) {
            ZVVar(self, variable) = mysteryflow::MysteryName(number);
            CALL(mysteryboard_endingseen, slot, mysteryflow::kMysteries[static_cast<size_t>(number)].endings);
        }
    }
    //> }
    return result;
}

//> function mysteryboard_endingseen(slot, endings) {
//>     ending[slot][99] = endings;
//>     if (endings > <i>) ending[slot][<i>] = true;  // i = 0 to 3
//> }
ZVRValue& vql_Script_mysteryboard_endingseen(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    const int32_t slot = ZVInt(arg[0]);
    VAR(ending)[slot][kCountCell] = arg[1];
    for (int i = 0; i < kShownEndings; ++i)
        if (arg[1] > i) VAR(ending)[slot][i] = true;
    return result;
}

//> function mysteryboard_new(controller, name, slot) {
ZVRValue& vql_Script_mysteryboard_new(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    CALL(instance_create, 0, 0, arg[0]);
    CALL(thing);
    GVAR(chosen_mystery) = arg[2];
    CALL(curtain_combo);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    //>     if (global.lighthouse_mystery[<cell>] == 999) { global.lighthouse_mystery[<cell>] = name; <stop> }  // cell = 1 to 5, the first that holds 999
    for (int cell = 1; cell <= 5; ++cell) {
        if (GVAR(lighthouse_mystery)[cell] == kFreeCell) {
            GVAR(lighthouse_mystery)[cell] = arg[1];
            break;
        }
    }
    //> }
    return result;
}

ZVRValue& vql_Script_mysteryboard_backs(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    const float x = static_cast<float>(ZVReal(VAR(xx)));
    const float y = static_cast<float>(ZVReal(ZVY(self)));
    //>     if (global.isCharacter_custom != 99) draw_sprite(global.custom_character[global.isCharacter_custom][7], 0, xx, y);
    if (GVAR(isCharacter_custom) != kBuiltIn) {
        const ZVRValue sprite = GVAR(custom_character)[GVAR(isCharacter_custom)][kCustomBackdropField];
        ZVVQL_draw_sprite(self, ZVInt(sprite), 0, x, y);
        return result;
    }
    //>     else switch (global.char_portrait) { case <portrait>: draw_sprite(spr_backdrops, <frame>, xx, y); break; default: draw_sprite(spr_backdrops, 1, xx, y); }  // each row of kBackdropFrames
    int frame = kOtherBackdrop;
    for (const Backdrop& b : kBackdropFrames)
        if (GVAR(char_portrait) == b.portrait) frame = b.frame;
    ZVVQL_draw_sprite(self, kBackdrops, static_cast<float>(frame), x, y);
    //> }
    return result;
}

//> function mysteryboard() { }
ZVRValue& vql_Script_mysteryboard(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}
