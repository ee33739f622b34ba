#include "runner/audio/platform_music.h"

#include <strings.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "runner/audio/al_mixer.h"
#include "runner/audio/alut.h"
#include "runner/audio/audio_engine.h"
#include "runner/audio/ogg_audio.h"
#include "runner/platform/console.h"
#include "runner/platform/game_paths.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/paths.h"
#include "runner/platform/regular_file.h"

PlatformMusicState g_PlatformMusic;

// One loaded track: the file's bytes (a WAV buffer reads its samples from them), the mixer buffer
// and the source that plays it.
struct MusicPlayer {
    std::vector<uint8_t> image;
    uint32_t buffer = 0;
    uint32_t source = 0;
};

namespace {

// What the log line names when no player could be made.
constexpr char kNoPlayerText[] = "(null)";

bool StartsWith(const std::vector<uint8_t>& bytes, size_t at, const char* tag) {
    size_t length = strlen(tag);
    return bytes.size() >= at + length && memcmp(bytes.data() + at, tag, length) == 0;
}

bool FileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The whole file, when it is a regular file of at most kMaxMusicFileBytes: opened without
// blocking (a named pipe in its place is refused, not waited on) and sized before it is read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* out) {
    RegularFile file(path.c_str(), static_cast<uint64_t>(kMaxMusicFileBytes));
    if (!file.IsOpen()) return false;
    out->resize(static_cast<size_t>(file.Size()));
    return file.ReadAll(out->data());
}

// A mixer buffer for the decoded track: WAV samples read in place from the image, Ogg Vorbis
// decoded whole into a block the buffer owns. 0 for anything else (MP3, MIDI, damaged data).
uint32_t DecodeTrack(const std::vector<uint8_t>& image) {
    if (image.size() > static_cast<size_t>(INT32_MAX)) return 0;
    if (StartsWith(image, 0, "RIFF") && StartsWith(image, 8, "WAVE"))
        return alutCreateBufferFromFileImage(image.data(), static_cast<int>(image.size()));
    if (!StartsWith(image, 0, "OggS")) return 0;
    cAudio_Sound sound;
    sound.m_pCompressedData = image.data();
    sound.m_compressedLength = static_cast<int32_t>(image.size());
    uint32_t buffer = g_OggAudio.DecompressOgg(&sound);
    if (buffer != 0) alBufferMarkNeedsFreed(buffer);
    return buffer;
}

void DeletePlayer(MusicPlayer* player) {
    if (player == nullptr) return;
    if (player->source != 0) {
        alSourceStop(player->source);
        alDeleteSources(1, &player->source);
    }
    if (player->buffer != 0) alDeleteBuffers(1, &player->buffer);
    delete player;
}

// A player for the file, loaded whole; null when it cannot be read, decoded or given a source.
MusicPlayer* CreatePlayer(const std::string& path) {
    auto* player = new MusicPlayer();
    if (!ReadWholeFile(path, &player->image)) {
        delete player;
        return nullptr;
    }
    player->buffer = DecodeTrack(player->image);
    if (player->buffer != 0) alGenSources(1, &player->source);
    if (player->source == 0) {
        DeletePlayer(player);
        return nullptr;
    }
    alSourcei(player->source, AL_BUFFER, static_cast<int32_t>(player->buffer));
    alSourcei(player->source, AL_LOOPING, 0);
    return player;
}

bool SourcePlaying(uint32_t source) {
    int32_t state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// Stopped and started again from the first sample.
void Restart(uint32_t source) {
    alSourceStop(source);
    alSourcef(source, AL_SAMPLE_OFFSET, 0.0f);
    alSourcePlay(source);
}

char* CopyText(const std::string& text) {
    auto* copy = static_cast<char*>(MemoryManager::Alloc(text.size() + 1, __FILE__, __LINE__, false));
    memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

void ForgetFileName() {
    MemoryManager::Free(g_PlatformMusic.fileName);
    g_PlatformMusic.fileName = nullptr;
}

// The game's resources: the folder of the game data file, without its trailing "/".
std::string ResourcesFolder() {
    std::string folder = sysGetFilePrePend();
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder;
}

// The folder of the game data file.
std::string GameFileFolder() {
    if (g_GamePaths.gameName == nullptr) return CurrentFolder();
    std::string game = g_GamePaths.gameName;
    size_t separator = game.rfind('/');
    return separator == std::string::npos ? CurrentFolder() : game.substr(0, separator + 1);
}

// The track's path in the resources, else beside the game file; the name stays inside the
// folder ("..", an absolute name and a link leading out give nothing).
std::string TrackPath(const std::string& name) {
    std::string path;
    std::string inside;
    for (const std::string& folder : {ResourcesFolder(), GameFileFolder()}) {
        std::string root = folder.empty() || folder[0] != '/' ? CurrentFolder() + folder : folder;
        if (!ResolveInsideFolder(root, name.c_str(), path) || !LeadsInside(path, root)) continue;
        if (FileExists(path)) return path;
        inside = path;
    }
    return inside;
}

}  // namespace

void Mac_InitAudio() {
    // A player of an earlier start is released with its path, so that the same track loads again.
    // The older interface starts the platform audio before the mixer: the mixer still current is
    // the one the player's source and buffer belong to, or there is none and they went with it.
    Mac_ReleaseMusic();
}

void Mac_QuitAudio() {}
void Mac_CloseAudio() {}
void Mac_Tick() {}
void OpenAL_Setup(IniFile*) {}

void Mac_PlayMP3(const char* file, bool loop) {
    std::string name = file != nullptr ? file : "";
    for (char& c : name) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    std::string path = TrackPath(name);
    if (path.empty() || g_PlatformMusic.fileName == nullptr ||
        strcasecmp(path.c_str(), g_PlatformMusic.fileName) != 0) {
        Mac_ReleaseMusic();
        g_PlatformMusic.player = CreatePlayer(path);
        g_PlatformMusic.fileName = CopyText(path);
        if (g_PlatformMusic.player == nullptr) dbg_csol->Output("MP3 error - %s\n", kNoPlayerText);
    }
    if (g_PlatformMusic.player == nullptr) {
        dbg_csol->Output("MP3 error - %s\n", kNoPlayerText);
        ForgetFileName();
        return;
    }
    alSourcef(g_PlatformMusic.player->source, AL_GAIN, g_PlatformMusic.volume);
    Restart(g_PlatformMusic.player->source);
    alSourcei(g_PlatformMusic.player->source, AL_LOOPING, loop ? 1 : 0);
}

void Mac_MP3_SetVolume(float volume) {
    g_PlatformMusic.volume = volume;
    if (g_PlatformMusic.player != nullptr)
        alSourcef(g_PlatformMusic.player->source, AL_GAIN, volume * g_PlatformMusic.masterVolume);
}

void Mac_StopMP3() {
    if (g_PlatformMusic.player != nullptr) alSourceStop(g_PlatformMusic.player->source);
}

void Mac_PauseMP3() {
    if (g_PlatformMusic.player != nullptr) alSourcePause(g_PlatformMusic.player->source);
}

void Mac_ResumeMP3() {
    if (g_PlatformMusic.player == nullptr) return;
    // Only a paused track goes on: a track the game stopped stays stopped.
    int32_t state = 0;
    alGetSourcei(g_PlatformMusic.player->source, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) alSourcePlay(g_PlatformMusic.player->source);
}

bool Mac_PlayingMP3() {
    return g_PlatformMusic.player != nullptr && SourcePlaying(g_PlatformMusic.player->source);
}

void Mac_SetMasterVolume(float volume) {
    g_PlatformMusic.masterVolume = volume;
}

MacWAVHandle* Mac_InitWAV(const void* data, int32_t length) {
    if (data == nullptr || length <= 0) return nullptr;
    if (length >= 4 && memcmp(data, "MThd", 4) == 0) {
        // No MIDI synthesiser here: the voices cannot be made (and no temporary file is written).
        dbg_csol->Output("Mac_InitWAV() - MIDI data cannot be played\n");
        return nullptr;
    }
    auto* handle = new MacWAVHandle();
    handle->buffer = alutCreateBufferFromFileImage(data, length);
    if (handle->buffer != 0) alGenSources(kMacWAVVoices, handle->voices);
    for (uint32_t voice : handle->voices) {
        if (voice == 0) {
            Mac_FreeWAV(handle);
            return nullptr;
        }
    }
    for (uint32_t voice : handle->voices) {
        alSourcei(voice, AL_BUFFER, static_cast<int32_t>(handle->buffer));
        alSourcei(voice, AL_LOOPING, 0);
    }
    return handle;
}

void Mac_Play(MacWAVHandle* handle, bool loop) {
    if (handle == nullptr) return;
    uint32_t voice = handle->voices[handle->nextVoice];
    alSourcei(voice, AL_LOOPING, loop ? 1 : 0);
    handle->nextVoice = (handle->nextVoice + 1) % kMacWAVVoices;
    if (voice == 0) {
        dbg_csol->Output("Mac_Play() - something went wrong - debugger time!\n");
        return;
    }
    alSourcef(voice, AL_GAIN, handle->volume * g_PlatformMusic.masterVolume);
    Restart(voice);
}

void Mac_Stop(MacWAVHandle* handle) {
    if (handle == nullptr) return;
    for (uint32_t voice : handle->voices) alSourceStop(voice);
    handle->nextVoice = 0;
}

void Mac_WAV_SetVolume(MacWAVHandle* handle, float volume) {
    if (handle == nullptr) return;
    if (volume > 1.0f) volume = 1.0f;
    handle->volume = volume;
    for (uint32_t voice : handle->voices)
        if (SourcePlaying(voice)) alSourcef(voice, AL_GAIN, volume * g_PlatformMusic.masterVolume);
    handle->nextVoice = 0;
}

bool Mac_Playing(MacWAVHandle* handle) {
    if (handle == nullptr) return false;
    for (uint32_t voice : handle->voices)
        if (SourcePlaying(voice)) return true;
    return false;
}

void Mac_FreeWAV(MacWAVHandle* handle) {
    if (handle == nullptr) return;
    for (uint32_t voice : handle->voices) {
        if (voice == 0) continue;
        alSourceStop(voice);
        alDeleteSources(1, &voice);
    }
    if (handle->buffer != 0) alDeleteBuffers(1, &handle->buffer);
    delete handle;
}

uint32_t Mac_MusicSource() {
    return g_PlatformMusic.player != nullptr ? g_PlatformMusic.player->source : 0;
}

void Mac_ReleaseMusic() {
    DeletePlayer(g_PlatformMusic.player);
    g_PlatformMusic.player = nullptr;
    ForgetFileName();
}
