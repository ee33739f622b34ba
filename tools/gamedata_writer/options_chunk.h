// Encoder of the options chunk "OPTN", in the current layout (a negative marker, the layout
// version, 64 flag bits, the numeric options and the constants) or the older one (36 words,
// then the constants).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/gamedata_writer/game_data_writer.h"

namespace gamedata {

// Flag bits of the current layout.
enum OptionFlag : int {
    kOptionFullScreen = 0,
    kOptionInterpolate = 1,
    kOptionNewAudio = 2,
    kOptionNoBorder = 3,
    kOptionShowCursor = 4,
    kOptionSizeable = 5,
    kOptionStayOnTop = 6,
    kOptionNoButtons = 8,
    kOptionScreenKey = 9,
    kOptionHelpKey = 10,
    kOptionQuitKey = 11,
    kOptionSaveKey = 12,
    kOptionScreenshotKey = 13,
    kOptionCloseEscape = 14,
    kOptionFreeze = 15,
    kOptionShowProgress = 16,
    kOptionLoadTransparent = 17,
    kOptionScaleProgress = 18,
    kOptionWriteErrors = 20,
    kOptionAbortErrors = 21,
    kOptionVariableErrors = 22,
    kOptionCreationEventOrder = 23,
    kOptionFrontTouch = 24,
    kOptionRearTouch = 25,
    kOptionCollisionCompatibility = 27,
    kOptionSandboxOff = 28,
    kOptionCopyOnWrite = 29,
};

using OptionConstants = std::vector<std::pair<std::string, std::string>>;  // name, value text

struct GameOptions {
    int32_t marker = -1;  // negative: the current layout
    int32_t layoutVersion = 2;
    uint64_t flags = 0;
    int32_t scale = 100;
    uint32_t windowColour = 0xFFFFFF;
    int32_t vertexSync = 0;
    int32_t priority = 0;
    Ref loadImage;  // none by default
    int32_t loadAlpha = 0;
    OptionConstants constants;

    GameOptions& Set(OptionFlag bit) {
        flags |= uint64_t{1} << bit;
        return *this;
    }
};

void WriteOptn(GameDataWriter& writer, const GameOptions& options);
// The older layout: words 0 to 34 as given (word 0 must be 0 or more), then the constants.
void WriteOlderOptn(GameDataWriter& writer, const std::array<int32_t, 35>& words,
                    const OptionConstants& constants);

}  // namespace gamedata
