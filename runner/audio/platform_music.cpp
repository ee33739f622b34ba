#include "runner/audio/platform_music.h"

#include "runner/platform/console.h"

const char* g_MP3_FileName = nullptr;

void Mac_InitAudio() {}
void Mac_QuitAudio() {}

void Mac_PlayMP3(const char* file, bool) {
    dbg_csol->Output("music player not available: %s\n", file != nullptr ? file : "");
    g_MP3_FileName = nullptr;
}

void Mac_MP3_SetVolume(float) {}
void Mac_PauseMP3() {}
void Mac_ResumeMP3() {}
void Mac_StopMP3() {}

bool Mac_PlayingMP3() {
    return false;
}

void Mac_Tick() {}
