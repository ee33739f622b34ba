// Stand-ins for what the platform sources use of other areas, so the stress build links the
// platform layer alone. Each answers as the engine does before a game is loaded.
#include <cstdint>

#include "runner/net/debug_output.h"
#include "runner/object/object_exists.h"
#include "runner/object/object_names.h"
#include "runner/platform/bucket.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/texture_from_file.h"
#include "runner/run/frame_counter.h"
#include "runner/run/game_paths.h"
#include "runner/run/run_globals.h"

int32_t Current_Object = -1;
int32_t g_GlobalGameFrame = 0;
char* g_pGameName = nullptr;
char* g_pWorkingDirectory = nullptr;
bool g_bSendDebuggerOutput = false;

bool Object_Exists(int) {
    return false;
}
const char* Object_Name(int) {
    return "<undefined>";
}
void Debug_BufferOutput(const char*) {}
void Debug_QueryHeapMem(int64_t* inUse, int64_t* freePool, int64_t* peak) {
    *freePool = bucketFreeSize();
    *inUse = 0;
    *peak = MemoryManager::m_Peak;
}
Texture* Graphics_CreateTextureFromFile(const unsigned char*, uint32_t, ImageInfo*, int, bool) {
    return nullptr;
}
