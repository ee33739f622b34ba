// The platform's music player and audio start-up, as the older sound interface calls them.
//
// Minimal form until the platform's legacy sound layer is built: there is no music player, so
// playing music writes one console line naming the file and nothing plays; the other calls do
// nothing and the player never reports playing.
#pragma once

// The file of the music last asked for; null when none.
extern const char* g_MP3_FileName;

void Mac_InitAudio();
void Mac_QuitAudio();
void Mac_PlayMP3(const char* file, bool loop);
void Mac_MP3_SetVolume(float volume);
void Mac_PauseMP3();
void Mac_ResumeMP3();
void Mac_StopMP3();
bool Mac_PlayingMP3();
void Mac_Tick();
