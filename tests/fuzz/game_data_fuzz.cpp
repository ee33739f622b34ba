// Feeds arbitrary bytes to the header pass, the load pass, the debug-information reader, the WAV
// reader and the Ogg decoder (whole and measured, as preparation and streams read them).
// Each reader must accept the file or fail it with a message; nothing may read or write outside
// the buffer, which is sized exactly.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "runner/audio/al_device.h"
#include "runner/audio/al_mixer.h"
#include "runner/audio/alut.h"
#include "runner/audio/audio_engine.h"
#include "runner/audio/ogg_audio.h"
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
