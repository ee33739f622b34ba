// What the fuzz targets of the custom content played in a run share: the booted game restarted to
// its title (its loader and the title's scans read the save area again), a quick run started from
// there as a player starts one, the run's numbers checked after an input, and the end of the
// process with the game's report when an input broke the game.
#pragma once

#include <cstdint>

#include "tests/fuzz/game_boot.h"
#include "tests/game/run_fixture.h"

namespace custom_play {

// From the restart to the title, and each way through the screens, at most.
constexpr int kRestartFrames = 240;

// Ends the process: `fuzzer` and `what` on standard error, then the game's report.
[[noreturn]] void Fail(const char* fuzzer, const PlayHarness& play, const char* what);
// The restart, back on the title; false when the game did not come back to it.
bool RestartToTitle(PlayHarness& play);
// The restart, then a quick run of `seed` from the title onto the run screen; the process ends
// when the game does not get there.
void FreshQuickRun(const char* fuzzer, PlayHarness& play, RunPlayer& player, uint32_t seed);
// Ends the process when a number a run counts (doom, funds, stamina, reason, level, the attributes,
// experience) is not finite, or the difficulty is not 0 to 4.
void CheckRun(const char* fuzzer, const PlayHarness& play);
// Writes `size` bytes at `data` to the file `path`, replacing it.
void WriteFile(const std::string& path, const uint8_t* data, size_t size);

}  // namespace custom_play
