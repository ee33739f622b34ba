// Feeds arbitrary bytes to the header pass, the load pass, the debug-information reader, the WAV
// reader and the Ogg decoder (whole and measured, as preparation and streams read them), to
// the reader of the global variables' saved form (a game-state save is a file the user can edit)
// and to the reader of the saved cameras; and to the search for the page images whose decodes
// start before the load. Each reader must accept the bytes or fail them with a
// message; nothing may read or write outside the buffer, which is sized exactly.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "runner/audio/al_device.h"
#include "runner/audio/al_mixer.h"
#include "runner/audio/alut.h"
#include "runner/audio/audio_engine.h"
#include "runner/audio/ogg_audio.h"
#include "runner/audio/platform_music.h"
#include "runner/core/errors.h"
#include "runner/core/global_objects.h"
#include "runner/core/global_variables.h"
#include "runner/core/object_base.h"
#include "runner/core/ref_string.h"
#include "runner/data/buffer.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/render/camera_manager.h"
#include "runner/render/image_decode.h"
#include "runner/render/texture_load_manager.h"
#include "runner/run/chunk_dispatch.h"
#include "runner/run/debug_info.h"

// The saved form of the globals of a game with as many globals as the bytes' first word claims
// (up to 64, so that the values are read), into a global struct of its own.
static void LoadSavedGlobals(const uint8_t* data, size_t size) {
    static ZVObjectBase* s_global = ZVObjectBase::Alloc(64, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    int32_t count = 0;
    if (size >= 4) memcpy(&count, data, 4);
    ZVObjectBase* savedGlobal = g_GlobalObjects.global;
    int32_t savedCount = g_GlobalVariables.globalVariables;
    bool savedSuppress = g_Errors.suppressErrors;
    g_GlobalObjects.global = s_global;
    g_GlobalVariables.globalVariables = count >= 0 && count <= 64 ? count : 0;
    g_Errors.suppressErrors = true;  // a count the game does not have is reported, not thrown
    Variable_Global_Init();
    Buffer_Standard buffer(static_cast<int32_t>(size), eBuffer_Format_Fixed, 1);
    if (size != 0) memcpy(buffer.m_pData, data, size);
    Variable_Global_DeSerialise(&buffer);
    Variable_Global_Free();
    g_Errors.suppressErrors = savedSuppress;
    g_GlobalVariables.globalVariables = savedCount;
    g_GlobalObjects.global = savedGlobal;
}

// The camera block of a game-state save: read into the camera manager, which keeps its cameras
// when the block is refused.
static void LoadSavedCameras(const uint8_t* data, size_t size) {
    Buffer_Standard buffer(static_cast<int32_t>(size), eBuffer_Format_Fixed, 1);
    if (size != 0) memcpy(buffer.m_pData, data, size);
    g_CM.DeSerialize(&buffer);
    g_CM.Clean();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > UINT32_MAX) return 0;
    auto length = static_cast<uint32_t>(size);

    auto* game = static_cast<uint8_t*>(malloc(size == 0 ? 1 : size));
    if (size != 0) memcpy(game, data, size);
    // The page images found before the load (their decodes start as soon as the file is read).
    for (const GameFileImage& image : GameFilePageImages(game, length)) {
        if (image.offset > length || image.size > length - image.offset ||
            !ImageSizeAllowed(image.width, image.height))
            abort();
    }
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

    if (size <= INT32_MAX) LoadSavedGlobals(data, size);
    if (size <= INT32_MAX) LoadSavedCameras(data, size);

    // A mixer context on a device that never mixes, made once.
    static ALCdevice_struct device;
    static ALCcontext_struct* context = [] {
        ALCcontext_struct* made = alcCreateContext(&device, nullptr);
        alcMakeContextCurrent(made);
        return made;
    }();
    (void)context;
    if (size <= INT32_MAX) {
        uint32_t buffer = alutCreateBufferFromFileImage(data, static_cast<int>(size));
        if (buffer != 0) alDeleteBuffers(1, &buffer);
        Mac_FreeWAV(Mac_InitWAV(data, static_cast<int32_t>(size)));
        cAudio_Sound sound;
        sound.m_bCompressed = true;
        sound.m_pCompressedData = data;
        sound.m_compressedLength = static_cast<int32_t>(size);
        GetStreamInfo(&sound);
        if (size > 0) {
            buffer = g_OggAudio.DecompressOgg(&sound);
            if (buffer != 0) {
                alBufferMarkNeedsFreed(buffer);
                alDeleteBuffers(1, &buffer);
            }
        }
        alGetError();
    }
    return 0;
}
