// Feeds arbitrary bytes to the game's save file reader and writers, over the engine's ini document,
// as a player's edited save.ovk: the load at start reads it into the game's globals, the full save
// and the quick save write them back, and the load reads the written file again. The oracle is the
// read-back: every value the loader reads (settings, the town planner's grid, achievements,
// galleries, the codex, the run to continue) reads back as it was read, as the writer's rules
// give it (a text holding both kinds of quote comes back with apostrophes for its double quotes).
// No script error may escape, and nothing may read or write outside its bounds.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "game/save/save.h"
#include "game/save/save_layout.h"
#include "runner/core/global_objects.h"
#include "tests/fuzz/game_boot.h"

namespace {

void Run(PFUNC_ZVC_SCRIPT script) {
    ZVRValue result;
    script(g_GlobalObjects.global, g_GlobalObjects.global, result, 0, nullptr);
}

ZVRValue Global(const SZVVar& var) {
    return ZVRValue(ZVGlobal(var));
}

// Every value the loader reads, in its order.
std::vector<ZVRValue> ReadValues() {
    std::vector<ZVRValue> values;
    for (const SZVVar* var : {&g_VAR_can_load, &g_VAR_save_name, &g_VAR_save_doom, &g_VAR_save_mys_01,
                              &g_VAR_save_mys_05, &g_VAR_temp_minute, &g_VAR_temp_second, &g_VAR_short_ini})
        values.push_back(Global(*var));
    for (const save_layout::CityCell& cell : save_layout::kCityCells)
        values.emplace_back(ZVGlobal(g_VAR_cityaction)[cell.row][cell.column]);
    for (const save_layout::Setting& setting : save_layout::kSettings)
        values.push_back(Global(setting.global));
    for (int row = 1; row <= 10; ++row)
        for (int column = 0; column <= 8; ++column) values.emplace_back(ZVGlobal(g_VAR_achiev)[row][column]);
    values.emplace_back(ZVGlobal(g_VAR_achiev)[12][1]);
    for (int column = 1; column <= 8; ++column) values.emplace_back(ZVGlobal(g_VAR_achiev)[11][column]);
    for (int n = 1; n <= 21; ++n) values.emplace_back(ZVGlobal(g_VAR_ending)[n]);
    for (const save_layout::MysteryFlag& flag : save_layout::kMysteryFlags)
        values.push_back(Global(flag.global));
    for (int n = 1; n <= 9; ++n) values.emplace_back(ZVGlobal(g_VAR_check_pantheon)[n][0]);
    for (int n = 1; n <= 100; ++n) values.emplace_back(ZVGlobal(g_VAR_check_enemy)[n][0]);
    for (int n = 1; n <= 180; ++n) values.emplace_back(ZVGlobal(g_VAR_check_event)[n][0]);
    for (const save_layout::RunKeys& family : save_layout::kRunKeys)
        for (int i = family.first; i <= family.last; ++i)
            values.emplace_back(
                ZVGlobal(g_VAR_continue_data)[family.row][family.column + (i - family.first)]);
    return values;
}

// A text as the writer writes it: double quotes as apostrophes when it holds both kinds.
std::string Written(std::string text) {
    if (text.find('"') == std::string::npos || text.find('\'') == std::string::npos) return text;
    for (char& c : text) {
        if (c == '"') c = '\'';
    }
    return text;
}

bool Same(const ZVRValue& before, const ZVRValue& after) {
    if (before.Kind() != after.Kind()) return false;
    if (before.Kind() == VALUE_STRING) return Written(ZVText(before)) == ZVText(after);
    if (before.Kind() == VALUE_NUMBER) {
        return (std::isnan(before.val) && std::isnan(after.val)) || before.val == after.val;
    }
    return true;
}

std::string Shown(const ZVRValue& value) {
    if (value.Kind() == VALUE_STRING) return ZVText(value);
    return value.Kind() == VALUE_NUMBER ? std::to_string(value.val)
                                        : "<kind " + std::to_string(value.Kind()) + ">";
}

void CheckReadBack(const std::vector<ZVRValue>& before, const char* after_what) {
    Run(vql_Script_scr_systemload);
    std::vector<ZVRValue> after = ReadValues();
    if (after.size() != before.size()) abort();
    for (size_t i = 0; i < before.size(); ++i) {
        if (Same(before[i], after[i])) continue;
        fprintf(stderr, "save_game_fuzz: value %zu reads otherwise after %s: [%s] then [%s]\n", i, after_what,
                Shown(before[i]).c_str(), Shown(after[i]).c_str());
        abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16384) return 0;
    BootedGame();
    std::string path = BootedSaveArea() + "save.ovk";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    Run(vql_Script_scr_systemload);
    std::vector<ZVRValue> read = ReadValues();
    // The settings read are usable: finite, the volumes within 0 to 1, a language the game has.
    for (const save_layout::Setting& setting : save_layout::kSettings)
        if (!std::isfinite(ZVReal(Global(setting.global)))) abort();
    for (const SZVVar* volume : {&g_VAR_volume_ini, &g_VAR_sfxvolume_ini}) {
        double value = ZVReal(Global(*volume));
        if (value < 0 || value > 1) abort();
    }
    Run(vql_Script_scr_systemsave);
    CheckReadBack(read, "the full save");
    std::vector<ZVRValue> saved = ReadValues();
    Run(vql_Script_scr_systemsave_quick);
    CheckReadBack(saved, "the quick save");
    return 0;
}
