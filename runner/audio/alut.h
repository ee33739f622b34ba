// Between the audio engine and the mixer: opening and closing the mixer's device and context, the
// WAV reader that turns a file image held in memory into a mixer buffer, a bounded byte-image
// stream, and the older sound interface `SoundHardware` that starts the platform audio.
#pragma once

#include <cstddef>
#include <cstdint>

// Opens the default device, creates a context on it and makes it current; 1 on success. Fails
// while already initialised, or when exactly one of the two pointers is null.
int alutInit(int* argcp, char** argv);
// Undoes alutInit; 1 on success.
int alutExit();

// A WAV image (RIFF/WAVE, integer PCM, 8 or 16 bits, 1 or 2 channels) as a new mixer buffer that
// points into the image; 0 when the image is refused. Nothing is read outside the image.
uint32_t alutCreateBufferFromFileImage(const void* image, int size);
// A new buffer over raw samples; 0 for an unsupported layout or a mixer error.
uint32_t OpenALBufferData(void* data, int size, int channels, int bits, float frequency);

struct MemoryStream {
    uint64_t remaining = 0;
    const uint8_t* cursor = nullptr;
};
void MemoryStreamInit(MemoryStream* stream, const void* data, size_t size);
bool MemoryStreamAtEOF(const MemoryStream* stream);
bool MemoryStreamRead(MemoryStream* stream, void* out, size_t n);
bool MemoryStreamSkip(MemoryStream* stream, size_t n);
bool MemoryStreamReadU16(MemoryStream* stream, uint16_t* out);
bool MemoryStreamReadU32(MemoryStream* stream, uint32_t* out);

// The older sound interface: starts the platform audio and the mixer (Init), forwards music pause
// and resume, and keeps the older per-sample operations over WAV images.
class SoundHardware {
public:
    // A WAV sample of the older interface: one buffer and four sources played in rotation.
    struct Sample {
        uint32_t buffer = 0;
        uint32_t sources[4] = {};
        int rotation = 0;
        float volume = 1.0f;
    };

    SoundHardware() = default;
    ~SoundHardware() = default;

    void Init();
    void Quit();
    void PauseMusic();
    void ResumeMusic();
    Sample* Load(void* image, int size, int);
    void Play(Sample* sample, bool loop);
    void Stop(Sample* sample);
    void Pause(Sample* sample);
    void Resume(Sample* sample);
    bool Playing(Sample* sample);
    void SetMasterVolume(float volume) { m_masterVolume = volume; }
    void SetVolume(Sample* sample, float volume, int milliseconds);
    void PlayMP3(const char* file, bool loop);
    void PlayMIDI(const char* file, bool loop);
    void StopMusic();
    bool PlayingMP3();
    void Tick();
    void* FindDataChunk(void*, int) { return nullptr; }
    int FindSampleStart(void*) { return 8; }
    int GetDataChunkSize(void*) { return 0; }

    float m_masterVolume = 1.0f;
    bool m_initialised = false;

private:
    // A music fade of SetVolume: steps left and the change per step.
    int m_musicFadeSteps = 0;
    float m_musicVolume = 1.0f;
    float m_musicFadeDelta = 0.0f;
};

// Writes a pending mixer error as "AL Error : %08x(%d)\n".
void CheckALError();

// The value wrapped into [0, period): the value itself when the period is 0 or less.
float fwrap(float value, float period);
