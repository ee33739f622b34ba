// Feeds arbitrary bytes to the header pass, the load pass and the debug-information reader.
// Each reader must accept the file or fail it with a message; nothing may read or write outside
// the buffer, which is sized exactly.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "runner/core/ref_string.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/run/chunk_dispatch.h"
#include "runner/run/debug_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > UINT32_MAX) return 0;
    auto length = static_cast<uint32_t>(size);

    auto* game = static_cast<uint8_t*>(malloc(size == 0 ? 1 : size));
    if (size != 0) memcpy(game, data, size);
    if (GetResolution(game, length)) LoadGameData(game, length);
    if (GameData_Failed() && GameData_Error()[0] == 0) abort();  // a failure must say what failed
    GameData_Unload();
    GameData_ClearError();
    free(game);

    auto* debug = static_cast<uint8_t*>(ZVAlloc(size));
    if (size != 0) memcpy(debug, data, size);
    LoadDebugInfo(debug, length);  // takes the buffer
    for (int32_t i = -1; i < 4; ++i) GetDebugInfo(i);
    Debug_ClearInfo();
    GameData_ClearError();
    return 0;
}
