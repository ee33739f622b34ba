/*
 * Brings the booted game to a fresh quick run, writes input files for it and checks the run's
 * numbers afterwards. A failed check prints its reason and aborts, which libFuzzer reports as a
 * crash on that input.
 */
#include "tests/fuzz/custom_play.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace custom_play {

namespace {
// Text is parsed by strtod: "12abc" gives 12, text with no leading number gives 0, and "nan" or
// "inf" still reach the finite check.
double NumberOf(const ZVRValue& value) {
    return value.Kind() == VALUE_STRING ? std::strtod(ZVText(value), nullptr) : Number(value);
}
}  // namespace

void Fail(const char* fuzzer, const PlayHarness& play, const char* what) {
    fprintf(stderr, "%s: %s\n%s\n", fuzzer, what, play.EndReport().c_str());
    abort();
}

bool RestartToTitle(PlayHarness& play) {
    ZVVQL_game_restart();
    // Room 2 must be left before it is awaited, or a game still on the title would pass at once;
    // each wait has its own kRestartFrames.
    return play.StepUntil([&] { return play.RoomIndex() != 2; }, kRestartFrames) >= 0 &&
           play.StepUntil([&] { return play.RoomIndex() == 2; }, kRestartFrames) >= 0 && !play.GameEnded();
}

void FreshQuickRun(const char* fuzzer, PlayHarness& play, RunPlayer& player, uint32_t seed) {
    if (!RestartToTitle(play)) Fail(fuzzer, play, "the game did not come back to its title");
    if (!player.QuickRunFromMenu(seed)) Fail(fuzzer, play, "the quick run did not reach the run screen");
}

void CheckRun(const char* fuzzer, const PlayHarness& play) {
    for (const char* global :
         {"doom", "funds", "body", "sanity", "body_max", "sanity_max", "level", "strength", "dexterity",
          "perception", "knowledge", "charisma", "experience"}) {
        if (!std::isfinite(NumberOf(play.Global(global)))) {
            fprintf(stderr, "%s: %s is not finite\n", fuzzer, global);
            abort();
        }
    }
    const double difficulty = NumberOf(play.Global("difficulty"));
    // Negated so that NaN, which fails both comparisons, is caught too.
    if (!(difficulty >= 0 && difficulty <= 4)) {
        fprintf(stderr, "%s: difficulty %f\n", fuzzer, difficulty);
        abort();
    }
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    // The temporary stream closes when the statement ends, so the bytes are flushed before the
    // game reads the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace custom_play
