// The engine's software mixer, with an entry-point set modelled on OpenAL 1.1: the same names and
// enum values for parameters, states, formats, distance models and errors, plus a few extensions
// of its own (marked below). One context is current at a time; every al* entry point acts on it
// and takes its lock. Sources and buffers are named by positive integers; buffers reference the
// caller's sample memory without copying it, and own it only after alBufferMarkNeedsFreed.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

class Mutex;
struct ALCdevice_struct;

// Parameters, states and formats (OpenAL values).
enum : int32_t {
    AL_NONE = 0,
    AL_SOURCE_RELATIVE = 0x202,
    AL_CONE_INNER_ANGLE = 0x1001,
    AL_CONE_OUTER_ANGLE = 0x1002,
    AL_PITCH = 0x1003,
    AL_POSITION = 0x1004,
    AL_DIRECTION = 0x1005,
    AL_VELOCITY = 0x1006,
    AL_LOOPING = 0x1007,
    AL_BUFFER = 0x1009,
    AL_GAIN = 0x100A,
    AL_MIN_GAIN = 0x100D,
    AL_MAX_GAIN = 0x100E,
    AL_ORIENTATION = 0x100F,
    AL_SOURCE_STATE = 0x1010,
    AL_INITIAL = 0x1011,
    AL_PLAYING = 0x1012,
    AL_PAUSED = 0x1013,
    AL_STOPPED = 0x1014,
    AL_BUFFERS_QUEUED = 0x1015,
    AL_BUFFERS_PROCESSED = 0x1016,
    AL_REFERENCE_DISTANCE = 0x1020,
    AL_ROLLOFF_FACTOR = 0x1021,
    AL_CONE_OUTER_GAIN = 0x1022,
    AL_MAX_DISTANCE = 0x1023,
    AL_SEC_OFFSET = 0x1024,
    AL_SAMPLE_OFFSET = 0x1025,
    AL_BYTE_OFFSET = 0x1026,
    AL_SOURCE_TYPE = 0x1027,
    AL_UNDETERMINED = 0x1030,
    AL_FORMAT_MONO8 = 0x1100,
    AL_FORMAT_MONO16 = 0x1101,
    AL_FORMAT_STEREO8 = 0x1102,
    AL_FORMAT_STEREO16 = 0x1103,
    AL_FREQUENCY = 0x2001,
    AL_BITS = 0x2002,
    AL_CHANNELS = 0x2003,
    AL_SIZE = 0x2004,
    AL_FORMAT_QUAD8_LOKI = 0x10004,
    AL_FORMAT_QUAD16_LOKI = 0x10005,
    AL_FORMAT_MONO_FLOAT32 = 0x10010,
    AL_FORMAT_STEREO_FLOAT32 = 0x10011,
    AL_FORMAT_MONO_DOUBLE = 0x10012,
    AL_FORMAT_STEREO_DOUBLE = 0x10013,
    AL_FORMAT_QUAD8 = 0x1204,
    AL_FORMAT_QUAD16 = 0x1205,
    AL_FORMAT_QUAD32 = 0x1206,
    AL_FORMAT_51CHN8 = 0x120A,
    AL_FORMAT_51CHN16 = 0x120B,
    AL_FORMAT_51CHN32 = 0x120C,
    AL_FORMAT_61CHN8 = 0x120D,
    AL_FORMAT_61CHN16 = 0x120E,
    AL_FORMAT_61CHN32 = 0x120F,
    AL_FORMAT_71CHN8 = 0x1210,
    AL_FORMAT_71CHN16 = 0x1211,
    AL_FORMAT_71CHN32 = 0x1212,
    AL_DOPPLER_SCALE = 0xC000,  // this mixer's per-source Doppler scale, 0 to 1
    AL_DISTANCE_MODEL = 0xD000,
    AL_INVERSE_DISTANCE = 0xD001,
    AL_INVERSE_DISTANCE_CLAMPED = 0xD002,
    AL_LINEAR_DISTANCE = 0xD003,
    AL_LINEAR_DISTANCE_CLAMPED = 0xD004,
    AL_EXPONENT_DISTANCE = 0xD005,
    AL_EXPONENT_DISTANCE_CLAMPED = 0xD006,
    AL_INVERSE_DISTANCE_CLAMPED_FADE = 0xD007,   // this mixer's own: fades to silence at the maximum
    AL_EXPONENT_DISTANCE_CLAMPED_FADE = 0xD008,  // this mixer's own: fades to silence at the maximum
    AL_NON_POSITIONAL = 0xE000,                  // this mixer's own: equal gain everywhere, no Doppler
    AL_NO_ERROR = 0,
    AL_INVALID_NAME = 0xA001,
    AL_INVALID_ENUM = 0xA002,
    AL_INVALID_VALUE = 0xA003,
    ALC_DEVICE_SPECIFIER = 0x1005,
    ALC_CAPTURE_DEVICE_SPECIFIER = 0x310,
    ALC_CAPTURE_SAMPLES = 0x312,
};

// Output gains of one source per output slot (nine channel identities at most), then its pitch
// factor (the Doppler shift).
struct SMixingParams {
    float gains[9];
    float pitch;
};

struct ALbuffer {
    ALbuffer* next = nullptr;  // the context's buffer list
    ALbuffer* prev = nullptr;
    ALbuffer* queueNext = nullptr;  // one source's queue
    ALbuffer* queuePrev = nullptr;
    const void* data = nullptr;  // the caller's samples, not copied
    int32_t size = 0;
    int32_t format = 0;
    int32_t frequency = 0;
    int32_t frameSize = 0;
    int32_t startFrame = 0;  // where an attached source starts, and where looping returns
    int32_t length = 0;      // frames
    int32_t lockCount = 0;
    uint32_t flags = 0;  // kBufferNeedsFreed: the buffer owns its data
    int32_t name = 0;
    char* debugName = nullptr;
};
constexpr uint32_t kBufferNeedsFreed = 1;

struct ALsource {
    ALsource* next = nullptr;
    ALsource* prev = nullptr;
    ALbuffer* queueHead = nullptr;
    ALbuffer* queueTail = nullptr;
    int32_t buffersQueued = 0;
    int32_t buffersProcessed = 0;
    uint32_t listenerMask = 1;
    int32_t name = 0;
    int32_t state = AL_INITIAL;
    uint8_t freshStart = 0;
    uint8_t nonPositional = 0;
    SMixingParams params{};  // the gains of the previous block, to ramp from
    int64_t playTimestamp = 0;
    int32_t firstBlockFrames = 0;  // frames mixed in a delayed first block; 0 otherwise
    float pitch = 1.0f;
    float appliedGain = 1.0f;
    float gain = 1.0f;
    float coneOuterGain = 0.0f;
    float minGain = 0.0f;
    float maxGain = 1.0f;
    float coneInnerAngle = 360.0f;
    float coneOuterAngle = 360.0f;
    float referenceDistance = 1.0f;
    float maxDistance = 3.4028235e38f;
    float rolloffFactor = 1.0f;
    float position[3] = {0, 0, 0};
    float velocity[3] = {0, 0, 0};
    float direction[3] = {0, 0, 0};
    uint8_t sourceRelative = 0;
    uint8_t looping = 0;
    int32_t distanceModel = AL_INVERSE_DISTANCE_CLAMPED;
    uint32_t sampleOffset = 0;    // frames into the current buffer
    uint32_t offsetFraction = 0;  // 14 fraction bits
    float dopplerScale = 1.0f;
    ALbuffer* currentBuffer = nullptr;
    int32_t sourceType = AL_UNDETERMINED;
    float lastDopplerShift = 0.0f;
    bool live = false;             // in the context's source list (not on the free list)
    bool reportedNoMixer = false;  // the missing-reader line was written for this source

    // The AL_SEC_OFFSET and AL_SAMPLE_OFFSET reads and writes.
    float GetSecondsOffset() const;
    uint32_t GetSampleOffset() const;
    void SetOffset(int32_t param, float value);
    // Gains and pitch factor of the coming block (Part on mixing).
    void calcSourceParams(struct ALCcontext_struct* context, ALCdevice_struct* device, float gain,
                          SMixingParams* out, bool pan);
    void calcNonAttnSourceParams(struct ALCcontext_struct* context, ALCdevice_struct* device);
};

struct ALCcontext_struct {
    std::atomic<int32_t> lastError{0};  // the last error of any thread
    int32_t distanceModel = 0;
    float listenerPosition[3] = {0, 0, 0};
    float listenerVelocity[3] = {0, 0, 0};
    float listenerUp[3] = {0, 1, 0};
    float listenerAt[3] = {0, 0, -1};
    float listenerGain = 1.0f;
    float dopplerFactor = 1.0f;
    float dopplerVelocity = 1.0f;
    float speedOfSound = 343.3f;
    uint32_t listenerMask = 1;
    Mutex* lock = nullptr;  // "ALC"
    ALsource* sourceHead = nullptr;
    ALsource* sourceTail = nullptr;
    int32_t nextSourceName = 1;
    ALsource* freeSources = nullptr;
    ALbuffer* bufferHead = nullptr;
    ALbuffer* bufferTail = nullptr;
    int32_t nextBufferName = 1;
    ALCdevice_struct* device = nullptr;
    // Look-up by name (index = name); a deleted source or buffer leaves null.
    std::vector<ALsource*> sourcesByName;
    std::vector<ALbuffer*> buffersByName;
    std::vector<ALsource*> allSources;  // every record made, for the context's destruction
};

// The mixer's shared state: the current context (plain: set once at start-up) and the two
// clocks: the audio engine stamps play requests with audioTimestamp (engine microseconds, set on
// the main thread once per tick, read by whichever thread starts a source, a stream's decode
// thread included) and every mixed block ends by setting mixerTimestamp (on the output thread).
// The clocks are atomic.
struct MixerState {
    ALCcontext_struct* currentContext = nullptr;
    std::atomic<int64_t> audioTimestamp{0};
    std::atomic<int64_t> mixerTimestamp{0};

    MixerState() = default;
    MixerState(const MixerState& other) { *this = other; }
    MixerState& operator=(const MixerState& other) {
        currentContext = other.currentContext;
        audioTimestamp = other.audioTimestamp.load();
        mixerTimestamp = other.mixerTimestamp.load();
        return *this;
    }
};
extern MixerState g_MixerState;
struct AlMixerThreadState {
    // The last error of the calling thread, which alGetError reads and clears: the main thread and a
    // stream's decode thread each see their own calls' errors, never clear each other's.
    int32_t ALError = AL_NO_ERROR;
};
extern thread_local AlMixerThreadState t_alMixer;

// Channels and bytes per sample of a format; 0 and 0 for unknown formats.
int32_t channelsFromFormat(int32_t format);
int32_t bytesFromFormat(int32_t format);
// Stores the error in the context and the global; the previous context value.
int32_t alSetError(ALCcontext_struct* context, int32_t error);
// Samples to float (8-bit unsigned, 16-bit signed, float, double).
void ConvertData(float* out, const void* in, int bytesPerSample, int count);
// The frame-size check and the stores of alBufferData on a given record; 0 or AL_INVALID_VALUE.
int32_t LoadAndConvertData(ALbuffer* buffer, const void* data, int32_t size, int32_t frequency,
                           int32_t format);

// Lookup helpers for the mixing code and tests; the caller holds the context lock.
ALsource* LookupSource(ALCcontext_struct* context, int32_t name);
ALbuffer* LookupBuffer(ALCcontext_struct* context, int32_t name);

// Device and context.
ALCdevice_struct* alcOpenDevice(const char* name);
int alcCloseDevice(ALCdevice_struct* device);
ALCcontext_struct* alcCreateContext(ALCdevice_struct* device, const int* attributes);
int alcMakeContextCurrent(ALCcontext_struct* context);
ALCcontext_struct* alcGetCurrentContext();
ALCdevice_struct* alcGetContextsDevice(ALCcontext_struct* context);
void alcSuspendContext(ALCcontext_struct* context);
void alcProcessContext(ALCcontext_struct* context);
void alcDestroyContext(ALCcontext_struct* context);
int32_t alcGetError(ALCdevice_struct* device);
void alcGetIntegerv(ALCdevice_struct* device, int32_t param, int32_t size, int32_t* out);
const char* alcGetString(ALCdevice_struct* device, int32_t param);
ALCdevice_struct* alcCaptureOpenDevice(const char* name, uint32_t frequency, int32_t format, int32_t size);
int alcCaptureCloseDevice(ALCdevice_struct* device);
void alcCaptureStart(ALCdevice_struct* device);
void alcCaptureStop(ALCdevice_struct* device);
void alcCaptureSamples(ALCdevice_struct* device, void* buffer, int32_t frames);
void alcPauseCurrentDevice();                // ext
void alcResumeCurrentDevice();               // ext
void alcSetListenerMask(unsigned int mask);  // ext
void alc_init();
void alc_deinit();
void ALCInit();
// Frees a context made by alcCreateContext together with its lock, sources and buffers (a full
// tear-down; alcDestroyContext frees only the record).
void alcFreeContext(ALCcontext_struct* context);

int32_t alGetError();

// Listener.
void alListenerf(int32_t param, float value);
void alListener3f(int32_t param, float x, float y, float z);
void alListenerfv(int32_t param, const float* values);
void alDistanceModel(int32_t model);

// Sources.
void alGenSources(int32_t n, uint32_t* names);
void alDeleteSources(int32_t n, const uint32_t* names);
void alSourcePlay(uint32_t name);
void alSourcePlayv(int32_t n, const uint32_t* names);
void alSourcePause(uint32_t name);
void alSourceStop(uint32_t name);
void alSourceSetListenerMask(unsigned int name, unsigned int mask);  // ext
void alSourceQueueBuffers(uint32_t name, int32_t n, const uint32_t* names);
void alSourceUnqueueBuffers(uint32_t name, int32_t n, uint32_t* names);
void alSourcei(uint32_t name, int32_t param, int32_t value);
void alSourcef(uint32_t name, int32_t param, float value);
void alSource3f(uint32_t name, int32_t param, float x, float y, float z);
void alGetSourcei(uint32_t name, int32_t param, int32_t* out);
void alGetSourcef(uint32_t name, int32_t param, float* out);

// Buffers.
void alGenBuffers(int32_t n, uint32_t* names);
void alDeleteBuffers(int32_t n, const uint32_t* names);
void alBufferData(uint32_t name, int32_t format, const void* data, int32_t size, int32_t frequency);
void alBufferMarkNeedsFreed(unsigned int name);               // ext
void alBufferDebugName(unsigned int name, const char* text);  // ext
void alGetBufferi(uint32_t name, int32_t param, int32_t* out);
int alIsBuffer(uint32_t name);
