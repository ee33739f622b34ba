// Plays a "-playback" step file into the input state and the touch gestures, step after step, as
// the runner's steps do (each held button of a device is a finger; positions, typed text, key
// codes and counts are taken as the file has them). The first byte sets how far the clock moves
// at each step (its low seven bits, in milliseconds), so that taps, drags and flicks all get their
// times, and its top bit how the rest makes the file: the bytes as they are, or one block per 12
// bytes (the mouse position, 8 bytes; a device and its held buttons; a held key; the last
// character), so that short inputs reach the fields at the end of the block. Nothing may
// overflow, read or write outside the state, or loop without end.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "runner/core/runner_state.h"
#include "runner/core/variable_registry.h"
#include "runner/data/ds_helpers.h"
#include "runner/platform/console.h"
#include "runner/platform/input_raw_file.h"
#include "runner/platform/input_state.h"
#include "runner/platform/runner_options.h"
#include "runner/platform/timing.h"
#include "runner/run/gestures.h"

namespace {

DummyConsole g_silent;
// A long file plays this many steps at most, so each input costs a bounded time.
constexpr size_t kMostSteps = 48;

const std::string& StepFile() {
    static const std::string* path = [] {
        auto* name = new std::string(std::filesystem::temp_directory_path() /
                                     ("zv_playback_fuzz_" + std::to_string(getpid())));
        atexit([] { remove(path->c_str()); });
        rel_csol = &g_silent;
        dbg_csol = &g_silent;
        Code_Variable_Init(0, 0, 0);
        Timing_UseManualClock(true, 0);
        // The gesture phase runs for the newer runtime when some object has a Gesture event.
        g_RunnerState.newRuntime = true;
        return name;
    }();
    return *path;
}

// Offsets in a step block (input_raw_file.h).
constexpr size_t kLastCharacter = 0, kKeysHeld = 4112, kButtonsHeld = 4960, kMouseX = 5138;
constexpr size_t kSparseStep = 12;

// The step file: the bytes as they are, or one block for each 12 of them.
std::vector<uint8_t> StepBytes(const uint8_t* data, size_t size, bool sparse) {
    if (!sparse) return std::vector<uint8_t>(data, data + size);
    std::vector<uint8_t> bytes;
    for (size_t at = 0; at + kSparseStep <= size; at += kSparseStep) {
        const uint8_t* step = data + at;
        std::vector<uint8_t> block(kRawInputBlockSize, 0);
        memcpy(&block[kMouseX], step, 8);
        size_t device = step[8] % 10;
        for (size_t button = 0; button < 5; ++button)
            block[kButtonsHeld + device * 5 + button] = (step[9] >> button) & 1;
        block[kButtonsHeld] |= step[9] >> 7;  // device 0's left button: the finger the mouse moves
        block[kKeysHeld + step[10]] = 1;
        block[kLastCharacter] = step[11];
        bytes.insert(bytes.end(), block.begin(), block.end());
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > kMostSteps * kRawInputBlockSize) return 0;
    const std::string& path = StepFile();
    bool sparse = (data[0] & 0x80) != 0;
    if (sparse && size - 1 > kMostSteps * kSparseStep) return 0;
    std::vector<uint8_t> bytes = StepBytes(data + 1, size - 1, sparse);
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr) abort();
    if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
    int64_t stepMicroseconds = int64_t{data[0] & 0x7F} * 1000;

    ResetGestures();
    g_GestureState.countUsesGestures = 1;
    g_InputState = InputState{};
    g_CommandLineOptions.playbackInput = true;
    g_CommandLineOptions.playbackFileName = const_cast<char*>(path.c_str());
    IO_Init();
    if (!IO_Playback_Active()) abort();
    size_t steps = bytes.size() / kRawInputBlockSize + 2;
    for (size_t step = 0; step < steps; ++step) {
        IO_Start_Step();
        HandleGestures();
        Timing_AdvanceManualClock(stepMicroseconds);
    }
    IO_Quit();
    ResetGestures();
    FreeAllDataStructures();
    g_CommandLineOptions.playbackInput = false;
    g_CommandLineOptions.playbackFileName = nullptr;
    return 0;
}
