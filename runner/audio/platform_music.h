// The platform's own sound services beneath the older sound interface (SoundHardware): one music
// player that plays one file at a time, and voice pools for sounds held in memory. Both play
// through the engine's mixer: the music player decodes what the engine's readers take (WAV, Ogg
// Vorbis) into one mixer buffer played by one source; a voice pool is eight sources sharing one
// buffer over the caller's WAV bytes. MP3 and MIDI have no decoder here: the music player logs
// "MP3 error - " and has no player, a MIDI voice pool is refused.
//
//     Mac_PlayMP3("Music.MP3", true);   // music.mp3 in the game folder, looped
//     Mac_MP3_SetVolume(0.5f);          // volume x master volume
//     MacWAVHandle* pool = Mac_InitWAV(bytes, length);   // the bytes stay the caller's
//     Mac_Play(pool, false);            // the eight voices in turn
//
// Main thread only; the mixer plays the sources on its own.
#pragma once

#include <cstdint>

class IniFile;
struct MusicPlayer;

constexpr int32_t kMacWAVVoices = 8;
// A music file larger than this is not loaded.
constexpr int64_t kMaxMusicFileBytes = 256LL * 1024 * 1024;

struct PlatformMusicState {
    MusicPlayer* player = nullptr;  // g_MP3Player: the loaded track, or none
    char* fileName = nullptr;       // g_MP3FileName: the loaded track's full path (a copy), or none
    float volume = 1.0f;            // g_MP3Volume
    float masterVolume = 1.0f;      // g_MasterVolume
    int32_t tempCounter = 0;        // the counter of temporary file names, shared by every pool
    // The file of the music the older sound interface last asked for; null when none.
    const char* MP3_FileName = nullptr;
};
extern PlatformMusicState g_PlatformMusic;

// A voice pool: the next voice to use (0 to 7), the pool's volume, its eight mixer sources and the
// buffer they share.
struct MacWAVHandle {
    int32_t nextVoice = 0;
    float volume = 1.0f;
    uint32_t voices[kMacWAVVoices] = {};
    uint32_t buffer = 0;
};

// Releases the music player and forgets its path (start-up of the older sound interface).
void Mac_InitAudio();
// The shut-down, close, per-step and options hooks: nothing to do on this platform.
void Mac_QuitAudio();
void Mac_CloseAudio();
void Mac_Tick();
void OpenAL_Setup(IniFile* options);

// Loads (unless it is the loaded track) and plays the lower-cased file from the game's resources
// (the game folder), else from beside the game data file; a track already loaded restarts from
// its beginning.
void Mac_PlayMP3(const char* file, bool loop);
// The music volume; a player gets volume x master volume.
void Mac_MP3_SetVolume(float volume);
// Stop keeps the player and its path; resume goes on with a paused track only.
void Mac_StopMP3();
void Mac_PauseMP3();
void Mac_ResumeMP3();
bool Mac_PlayingMP3();
// The master factor for volumes set afterwards (not clamped).
void Mac_SetMasterVolume(float volume);

// A pool over a WAV image in memory (not copied: the caller keeps the bytes alive); null when the
// data is not a WAV image the mixer takes, or is MIDI.
MacWAVHandle* Mac_InitWAV(const void* data, int32_t length);
// The next voice, restarted from the beginning with the pool's volume x master volume.
void Mac_Play(MacWAVHandle* handle, bool loop);
// Stops every voice; the next voice becomes 0.
void Mac_Stop(MacWAVHandle* handle);
// Volume limited to at most 1.0 (no lower limit), applied to the playing voices; next voice 0.
void Mac_WAV_SetVolume(MacWAVHandle* handle, float volume);
bool Mac_Playing(MacWAVHandle* handle);
// Deletes the pool's voices and buffer and the handle (null does nothing).
void Mac_FreeWAV(MacWAVHandle* handle);

// The music player's source in the mixer (0 without a player), for tests.
uint32_t Mac_MusicSource();
// Releases the player and forgets its path (the player's own end, and tests).
void Mac_ReleaseMusic();
