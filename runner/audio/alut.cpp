/*
 * Opens and closes the one OpenAL device and context, turns WAV images or raw samples into AL
 * buffers, and plays sound effects and music on top of them. SoundHardware::Init must run before
 * samples are loaded, since Load needs the current context that alutInit sets up. Load parses the
 * image into a buffer and attaches it to four sources, which Play then uses in turn. Music takes a
 * separate path through the Mac_ calls, with its volume fade advanced by Tick. When the noAudio
 * option is set, each SoundHardware method returns without touching either path.
 */
#include "runner/audio/alut.h"

#include <cmath>
#include <cstring>

#include "runner/audio/al_device.h"
#include "runner/audio/al_mixer.h"
#include "runner/audio/audio_engine.h"
#include "runner/audio/platform_music.h"
#include "runner/platform/console.h"
#include "runner/platform/runner_options.h"

namespace {

// alutInit's context while it is in force.
struct AlutState {
    bool initialised = false;
    ALCcontext_struct* context = nullptr;
};
AlutState g_Alut;

// The music fade's steps: the game is taken to run at this rate.
constexpr int kLegacyFramesPerSecond = 60;

// Reads four bytes without a length check, so the caller must already know they lie inside the
// image.
bool TagIs(const uint8_t* bytes, const char* tag) {
    return memcmp(bytes, tag, 4) == 0;
}

// Assembles the value byte by byte, so neither host byte order nor alignment matters: 44 AC 00 00
// gives 0xAC44, or 44100. Each byte is widened to unsigned before the shift because a top byte of
// 0x80 or more would not fit a signed int.
uint32_t ReadLE32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

uint16_t ReadLE16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

// Zero means the layout is unsupported; both callers test for it before a buffer is generated.
int32_t FormatFor(int channels, int bits) {
    if (channels == 1 && bits == 8) return AL_FORMAT_MONO8;
    if (channels == 1 && bits == 16) return AL_FORMAT_MONO16;
    if (channels == 2 && bits == 8) return AL_FORMAT_STEREO8;
    if (channels == 2 && bits == 16) return AL_FORMAT_STEREO16;
    return 0;
}

// Generates one buffer and loads the samples; 0 (the buffer released) on any mixer error.
uint32_t MakeBuffer(int32_t format, const void* data, int32_t size, int32_t frequency) {
    // Reading the error clears any stale one, so the checks below report only on the calls made
    // here.
    alGetError();
    uint32_t name = 0;
    alGenBuffers(1, &name);
    if (alGetError() != AL_NO_ERROR || name == 0) return 0;
    alBufferData(name, format, data, size, frequency);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &name);
        return 0;
    }
    return name;
}

}  // namespace

// Returns 1 only when this call brought the context up; a second call while it is in force returns
// 0 and changes nothing. The two arguments must be both null or both given, and are otherwise
// unused.
int alutInit(int* argcp, char** argv) {
    if (g_Alut.initialised) return 0;
    if ((argcp == nullptr) != (argv == nullptr)) return 0;
    ALCdevice_struct* device = alcOpenDevice(nullptr);
    if (device == nullptr) return 0;
    ALCcontext_struct* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == 0) {
        alcFreeContext(context);
        alcCloseDevice(device);
        return 0;
    }
    // Recorded only after every step has succeeded, so a failed start leaves the state untouched
    // and can be tried again.
    g_Alut.context = context;
    g_Alut.initialised = true;
    return 1;
}

int alutExit() {
    if (!g_Alut.initialised) return 0;
    if (alcMakeContextCurrent(nullptr) == 0) return 0;
    ALCcontext_struct* context = g_Alut.context;
    // Fetched while the context still exists, because the device is found through it.
    ALCdevice_struct* device = alcGetContextsDevice(context);
    // The device stops mixing before the context's sources and buffers go.
    if (device != nullptr && alcGetError(device) != 0) return 0;
    alcCloseDevice(device);
    alcFreeContext(context);
    g_Alut.context = nullptr;
    g_Alut.initialised = false;
    return 1;
}

// Walks the RIFF chunks until it reaches the samples. With a 16-byte "fmt " chunk first, the walk
// goes from offset 12 to 36, and the samples begin at 44. Returns 0 for a malformed or unsupported
// image.
uint32_t alutCreateBufferFromFileImage(const void* image, int size) {
    if (image == nullptr || size < 12) return 0;
    const auto* bytes = static_cast<const uint8_t*>(image);
    if (!TagIs(bytes, "RIFF") || !TagIs(bytes + 8, "WAVE")) return 0;
    const uint64_t end = static_cast<uint64_t>(size);
    uint64_t at = 12;
    bool haveFormat = false;
    int channels = 0, bits = 0;
    uint32_t rate = 0;
    // Each chunk's header and body must lie inside the image; the walk ends at the first "data"
    // chunk, at a failure, or at the end of the image.
    while (at + 8 <= end) {
        const uint8_t* header = bytes + at;
        uint64_t length = ReadLE32(header + 4);
        uint64_t body = at + 8;
        // Written as a subtraction because the loop condition guarantees body <= end. Passing it
        // also bounds length by the int size, so the later cast to int32_t cannot overflow.
        if (length > end - body) return 0;
        if (TagIs(header, "fmt ")) {
            if (length < 16) return 0;
            const uint8_t* format = bytes + body;
            // Format tag 1 is uncompressed PCM; other encodings are refused.
            if (ReadLE16(format) != 1) return 0;
            channels = ReadLE16(format + 2);
            rate = ReadLE32(format + 4);
            bits = ReadLE16(format + 14);
            haveFormat = true;
        } else if (TagIs(header, "data")) {
            if (!haveFormat) return 0;
            int32_t alFormat = FormatFor(channels, bits);
            if (alFormat == 0 || rate == 0 || rate > 0x7FFFFFFF) return 0;
            return MakeBuffer(alFormat, bytes + body, static_cast<int32_t>(length),
                              static_cast<int32_t>(rate));
        }
        // RIFF pads chunks to an even length without counting the pad byte: a 5-byte body at 20
        // puts the next header at 26.
        at = body + length + (length & 1);
    }
    return 0;
}

uint32_t OpenALBufferData(void* data, int size, int channels, int bits, float frequency) {
    int32_t format = FormatFor(channels, bits);
    if (format == 0) return 0;
    return MakeBuffer(format, data, size, static_cast<int32_t>(frequency));
}

void MemoryStreamInit(MemoryStream* stream, const void* data, size_t size) {
    stream->remaining = size;
    stream->cursor = static_cast<const uint8_t*>(data);
}

bool MemoryStreamAtEOF(const MemoryStream* stream) {
    return stream->remaining == 0;
}

// All or nothing: a request beyond the remaining bytes fails and leaves both the stream and the
// output unchanged.
bool MemoryStreamRead(MemoryStream* stream, void* out, size_t n) {
    if (n > stream->remaining) return false;
    if (n > 0) memcpy(out, stream->cursor, n);
    stream->cursor += n;
    stream->remaining -= n;
    return true;
}

bool MemoryStreamSkip(MemoryStream* stream, size_t n) {
    if (n > stream->remaining) return false;
    stream->cursor += n;
    stream->remaining -= n;
    return true;
}

// The bytes are copied as they lie, so the value comes out in the host's byte order.
bool MemoryStreamReadU16(MemoryStream* stream, uint16_t* out) {
    return MemoryStreamRead(stream, out, sizeof(*out));
}

bool MemoryStreamReadU32(MemoryStream* stream, uint32_t* out) {
    return MemoryStreamRead(stream, out, sizeof(*out));
}

// SoundHardware ----------------------------------------------------------------------------------

void SoundHardware::Init() {
    if (g_CommandLineOptions.noAudio) return;
    Mac_InitAudio();
    m_initialised = true;
    g_PlatformMusic.MP3_FileName = nullptr;
    int argc = 0;
    char* argv[1] = {nullptr};
    alutInit(&argc, argv);
    CheckALError();
}

void SoundHardware::Quit() {
    if (g_CommandLineOptions.noAudio || !m_initialised) return;
    // The engine shuts down first, while the context still exists.
    Audio_Quit();
    alutExit();
    Mac_QuitAudio();
    m_initialised = false;
}

void SoundHardware::PauseMusic() {
    if (!g_CommandLineOptions.noAudio) Mac_PauseMP3();
}

void SoundHardware::ResumeMusic() {
    if (!g_CommandLineOptions.noAudio) Mac_ResumeMP3();
}

SoundHardware::Sample* SoundHardware::Load(void* image, int size, int) {
    if (g_CommandLineOptions.noAudio) return nullptr;
    uint32_t buffer = alutCreateBufferFromFileImage(image, size);
    if (buffer == 0) {
        dbg_csol->Output("error on loading sfx\n");
        return nullptr;
    }
    int32_t error = alGetError();
    if (error != AL_NO_ERROR) dbg_csol->Output("AL error on load %08x(%d)\n", error, error);
    auto* sample = new Sample();
    sample->buffer = buffer;
    alGenSources(4, sample->sources);
    for (uint32_t source : sample->sources) alSourcei(source, AL_BUFFER, static_cast<int32_t>(buffer));
    return sample;
}

void SoundHardware::Play(Sample* sample, bool loop) {
    if (g_CommandLineOptions.noAudio || sample == nullptr) return;
    // The four sources take turns, so up to four plays of a sample can overlap; a fifth restarts
    // the source used by the first.
    uint32_t source = sample->sources[sample->rotation];
    sample->rotation = (sample->rotation + 1) % 4;
    // Volumes reach a source only here, so a later change to the sample's volume is heard from its
    // next play.
    alSourcef(source, AL_GAIN, sample->volume * m_masterVolume);
    alSourcei(source, AL_LOOPING, loop ? 1 : 0);
    alSourcePlay(source);
}

void SoundHardware::Stop(Sample* sample) {
    if (g_CommandLineOptions.noAudio || sample == nullptr) return;
    for (uint32_t source : sample->sources) alSourceStop(source);
}

void SoundHardware::Pause(Sample* sample) {
    if (g_CommandLineOptions.noAudio || sample == nullptr || !Playing(sample)) return;
    for (uint32_t source : sample->sources) alSourcePause(source);
}

void SoundHardware::Resume(Sample* sample) {
    if (g_CommandLineOptions.noAudio || sample == nullptr) return;
    for (uint32_t source : sample->sources) alSourcePlay(source);
}

bool SoundHardware::Playing(Sample* sample) {
    if (g_CommandLineOptions.noAudio || sample == nullptr) return false;
    for (uint32_t source : sample->sources) {
        int32_t state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return true;
    }
    return false;
}

void SoundHardware::SetVolume(Sample* sample, float volume, int milliseconds) {
    if (g_CommandLineOptions.noAudio) return;
    // Integer division makes a step 16 ms, so 500 ms becomes 31 steps. Durations under 16 ms
    // become one step, applied by the next Tick.
    int steps = milliseconds / (1000 / kLegacyFramesPerSecond);
    if (steps < 1) steps = 1;
    // The pointer value 1 is a marker for the music, not a sample, and must never be dereferenced.
    // Only music fades; a real sample takes its volume at once and ignores the duration.
    if (reinterpret_cast<uintptr_t>(sample) == 1) {
        m_musicFadeSteps = steps;
        m_musicFadeDelta = (volume - m_musicVolume) / static_cast<float>(steps);
    } else if (sample != nullptr) {
        sample->volume = volume;
    }
}

void SoundHardware::PlayMP3(const char* file, bool loop) {
    if (g_CommandLineOptions.noAudio) return;
    StopMusic();
    // Set after StopMusic, which clears the name.
    g_PlatformMusic.MP3_FileName = file;
    Mac_PlayMP3(file, loop);
}

void SoundHardware::PlayMIDI(const char* file, bool loop) {
    if (g_CommandLineOptions.noAudio || file == nullptr) return;
    char name[1024];
    snprintf(name, sizeof(name), "%s", file);
    size_t length = strlen(name);
    // Swaps the last three characters, so "song.mid" becomes "song.mp3"; shorter names stay as
    // they are.
    if (length >= 3) memcpy(name + length - 3, "mp3", 3);
    PlayMP3(name, loop);
}

void SoundHardware::StopMusic() {
    if (g_CommandLineOptions.noAudio) return;
    Mac_StopMP3();
    g_PlatformMusic.MP3_FileName = nullptr;
}

bool SoundHardware::PlayingMP3() {
    return !g_CommandLineOptions.noAudio && Mac_PlayingMP3();
}

void SoundHardware::Tick() {
    if (g_CommandLineOptions.noAudio) return;
    Mac_Tick();
    // Moves the fade by one step per call, so its real length depends on how often Tick runs.
    if (m_musicFadeSteps > 0) {
        --m_musicFadeSteps;
        m_musicVolume += m_musicFadeDelta;
        Mac_MP3_SetVolume(m_musicVolume);
    }
}

void CheckALError() {
    int32_t error = alGetError();
    if (error != AL_NO_ERROR) dbg_csol->Output("AL Error : %08x(%d)\n", error, error);
}

// Wraps into the range from 0 up to the period, negatives included: -30 with period 360 gives -30,
// then 330. The outer fmod brings non-negative inputs back down: 370 gives 10, then 370, then 10.
// A period of zero or less returns the value unchanged.
float fwrap(float value, float period) {
    if (period <= 0.0f) return value;
    return std::fmod(std::fmod(value, period) + period, period);
}
