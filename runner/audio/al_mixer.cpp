/*
 * Implements an OpenAL-style API by keeping sources and buffers as records inside a context and
 * handing device work to the ALCdevice_struct virtuals. Callers hold integer names. A typical call
 * takes the current context's lock, turns the name into a record and changes its fields, so
 * playing or stopping is a state change on the record, not a call to the device. The expected
 * order is to create a context, make it current, generate names, attach data to a buffer, then set
 * or queue that buffer on a source and play it. Errors are recorded for the calling thread and in
 * the context.
 */
#include "runner/audio/al_mixer.h"

#include <cstring>
#include <optional>

#include "runner/audio/al_device.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/mutex.h"

// Shared by all threads. It holds the current context, which the name-based calls work on, and the
// audio timestamp that PlaySource copies into a source.
MixerState g_MixerState;
// One per thread, so alGetError reports an error raised by the calling thread and not one raised
// by another.
thread_local AlMixerThreadState t_alMixer;

namespace {

// Holds the current context's lock for a scope; `context` is null without a current context.
class ContextLock {
public:
    // The context is captured once, so the destructor unlocks the same mutex that was locked even
    // if another context is made current in between. Without a current context nothing is locked,
    // and users must test `context` or go through LookupSource or LookupBuffer, which accept null.
    ContextLock() : context(g_MixerState.currentContext) {
        if (context != nullptr) context->lock->Lock();
    }
    ~ContextLock() {
        if (context != nullptr) context->lock->Unlock();
    }
    // A copy would unlock the mutex a second time when it went out of scope.
    ContextLock(const ContextLock&) = delete;
    ContextLock& operator=(const ContextLock&) = delete;
    ALCcontext_struct* context;
};

// With no current context the error still reaches the calling thread's record, because alSetError
// accepts a null context.
void SetError(int32_t error) {
    alSetError(g_MixerState.currentContext, error);
}

// The length counts the terminating zero, so "abc" takes 4 bytes. The result belongs to the caller
// and goes back through MemoryManager::Free; it is null for null text or a failed allocation.
char* CopyText(const char* text) {
    if (text == nullptr) return nullptr;
    size_t length = strlen(text) + 1;
    auto* copy = static_cast<char*>(MemoryManager::Alloc(length, __FILE__, __LINE__, false));
    if (copy != nullptr) memcpy(copy, text, length);
    return copy;
}

bool IsAcceptedBufferFormat(int32_t format) {
    switch (format) {
        case AL_FORMAT_MONO8:
        case AL_FORMAT_MONO16:
        case AL_FORMAT_STEREO8:
        case AL_FORMAT_STEREO16:
        case AL_FORMAT_MONO_FLOAT32:
        case AL_FORMAT_STEREO_FLOAT32:
        case AL_FORMAT_MONO_DOUBLE:
        case AL_FORMAT_STEREO_DOUBLE:
            return true;
        default:
            return false;
    }
}

// Unlinks a source's whole queue (the buffers keep existing).
void ClearQueue(ALsource* source) {
    ALbuffer* buffer = source->queueHead;
    while (buffer != nullptr) {
        // Read before the links are cleared, or the walk would end after the first buffer.
        ALbuffer* next = buffer->queueNext;
        buffer->queueNext = nullptr;
        buffer->queuePrev = nullptr;
        buffer = next;
    }
    source->queueHead = nullptr;
    source->queueTail = nullptr;
    source->buffersQueued = 0;
    source->buffersProcessed = 0;
}

// A record back at the initial values of a new source, keeping its name.
void ResetSource(ALsource* source) {
    // The assignment below overwrites the whole record, including its list links and queue
    // pointers. A caller must therefore unlink the source and empty its queue first, and only the
    // name is carried across.
    int32_t name = source->name;
    *source = ALsource();
    source->name = name;
}

// Puts a source into the playing state; the caller holds the context lock. With `fromStart` the
// position goes back to zero unless the source is paused, in which case it resumes where it was.
// Without it the stored offset is kept, so an offset set before alSourcePlay takes effect.
void PlaySource(ALCcontext_struct* context, ALsource* source, bool fromStart) {
    if (fromStart && source->state != AL_PAUSED) {
        source->sampleOffset = 0;
        source->offsetFraction = 0;
    }
    source->state = AL_PLAYING;
    // Each start copies the context's mask over the source's own, so a mask given through
    // alSourceSetListenerMask lasts only until the next play and has to be set after it.
    source->listenerMask = context->listenerMask;
    source->playTimestamp = g_MixerState.audioTimestamp;
    source->freshStart = 1;
    source->firstBlockFrames = 0;
}
}  // namespace

// Gives 0 for an unknown format, which makes the frame size in LoadAndConvertData 0 and so gets
// the format refused there.
int32_t channelsFromFormat(int32_t format) {
    switch (format) {
        case AL_FORMAT_MONO8:
        case AL_FORMAT_MONO16:
        case AL_FORMAT_MONO_FLOAT32:
        case AL_FORMAT_MONO_DOUBLE:
            return 1;
        case AL_FORMAT_STEREO8:
        case AL_FORMAT_STEREO16:
        case AL_FORMAT_STEREO_FLOAT32:
        case AL_FORMAT_STEREO_DOUBLE:
            return 2;
        case AL_FORMAT_QUAD8_LOKI:
        case AL_FORMAT_QUAD16_LOKI:
        case AL_FORMAT_QUAD8:
        case AL_FORMAT_QUAD16:
        case AL_FORMAT_QUAD32:
            return 4;
        case AL_FORMAT_51CHN8:
        case AL_FORMAT_51CHN16:
        case AL_FORMAT_51CHN32:
            return 6;
        case AL_FORMAT_61CHN8:
        case AL_FORMAT_61CHN16:
        case AL_FORMAT_61CHN32:
            return 7;
        case AL_FORMAT_71CHN8:
        case AL_FORMAT_71CHN16:
        case AL_FORMAT_71CHN32:
            return 8;
        default:
            return 0;
    }
}

// Size of one sample of one channel. Multiplied by channelsFromFormat it gives the frame size:
// AL_FORMAT_51CHN16 is 6 channels of 2 bytes, so 12 bytes a frame. Keep the two switches in step
// when adding a format, since a 0 from either one makes the format unusable.
int32_t bytesFromFormat(int32_t format) {
    switch (format) {
        case AL_FORMAT_MONO8:
        case AL_FORMAT_STEREO8:
        case AL_FORMAT_QUAD8_LOKI:
        case AL_FORMAT_QUAD8:
        case AL_FORMAT_51CHN8:
        case AL_FORMAT_61CHN8:
        case AL_FORMAT_71CHN8:
            return 1;
        case AL_FORMAT_MONO16:
        case AL_FORMAT_STEREO16:
        case AL_FORMAT_QUAD16_LOKI:
        case AL_FORMAT_QUAD16:
        case AL_FORMAT_51CHN16:
        case AL_FORMAT_61CHN16:
        case AL_FORMAT_71CHN16:
            return 2;
        case AL_FORMAT_MONO_FLOAT32:
        case AL_FORMAT_STEREO_FLOAT32:
        case AL_FORMAT_QUAD32:
        case AL_FORMAT_51CHN32:
        case AL_FORMAT_61CHN32:
        case AL_FORMAT_71CHN32:
            return 4;
        case AL_FORMAT_MONO_DOUBLE:
        case AL_FORMAT_STEREO_DOUBLE:
            return 8;
        default:
            return 0;
    }
}

// Stores the error in two places and returns the one the context held before. A newer error
// replaces an older one that has not been read yet.
int32_t alSetError(ALCcontext_struct* context, int32_t error) {
    int32_t previous = 0;
    if (context != nullptr) previous = context->lastError.exchange(error);
    t_alMixer.ALError = error;
    return previous;
}

// Turns `count` samples, counted across channels and not in frames, into floats. The sample type
// is chosen by width alone: 1 is unsigned 8-bit, 2 is signed 16-bit, 4 is float and 8 is double.
// Any other width writes silence. Float and double input is passed on without clamping.
void ConvertData(float* out, const void* in, int bytesPerSample, int count) {
    for (int i = 0; i < count; ++i) {
        switch (bytesPerSample) {
            case 1: {
                int v = static_cast<const uint8_t*>(in)[i];
                // Unsigned 8-bit audio is centred on 128, and the two halves have different
                // lengths, so each has its own divisor: 255 gives 127/127 = 1.0, 128 gives 0.0 and
                // 0 gives -128/128 = -1.0.
                out[i] =
                    v >= 128 ? static_cast<float>(v - 128) / 127.0f : static_cast<float>(v - 128) / 128.0f;
                break;
            }
            case 2: {
                int v = static_cast<const int16_t*>(in)[i];
                // Split for the same reason as the 8-bit case: 32767 maps to exactly 1.0 and
                // -32768 to exactly -1.0, where a single divisor would miss one of the ends.
                out[i] = v >= 0 ? static_cast<float>(v) / 32767.0f : static_cast<float>(v) / 32768.0f;
                break;
            }
            case 4:
                out[i] = static_cast<const float*>(in)[i];
                break;
            case 8:
                out[i] = static_cast<float>(static_cast<const double*>(in)[i]);
                break;
            default:
                out[i] = 0.0f;
                break;
        }
    }
}

// Attaches the data to the buffer as it is; no sample is converted or copied here. The buffer
// keeps the caller's pointer, so the memory must stay valid for as long as the buffer refers to
// it. On an error the buffer is left unchanged.
int32_t LoadAndConvertData(ALbuffer* buffer, const void* data, int32_t size, int32_t frequency,
                           int32_t format) {
    int32_t frameSize = channelsFromFormat(format) * bytesFromFormat(format);
    // Only whole frames are accepted. Stereo 16-bit has 4-byte frames, so 1000 bytes give a length
    // of 250 frames, while 1002 bytes are refused. The test for 0 comes first because it also
    // protects the division.
    if (frameSize <= 0 || size % frameSize != 0) return AL_INVALID_VALUE;
    buffer->data = data;
    buffer->size = size;
    buffer->format = format;
    buffer->frequency = frequency;
    buffer->frameSize = frameSize;
    buffer->startFrame = 0;
    buffer->length = size / frameSize;
    return AL_NO_ERROR;
}

namespace {
// A context keeps its sources and its buffers alike: each on a list in the order they were made,
// and found by name through a table indexed by it (names start at 1).
template <typename Record>
Record* ByName(const std::vector<Record*>& byName, int32_t name) {
    // A uint32_t name too large for int32_t arrives here as a negative number and finds nothing.
    // Slots of deleted records hold null, so a stale name gives null too until the name is used
    // again.
    if (name <= 0 || static_cast<size_t>(name) >= byName.size()) return nullptr;
    return byName[static_cast<size_t>(name)];
}

// Grows the table just far enough: name 5 in a table of 3 slots resizes it to 6, with null in the
// slots between.
template <typename Record>
void NameRecord(std::vector<Record*>& byName, Record* record) {
    if (byName.size() <= static_cast<size_t>(record->name))
        byName.resize(static_cast<size_t>(record->name) + 1, nullptr);
    byName[static_cast<size_t>(record->name)] = record;
}

// Sets only the record's `prev`. Its `next` must already be null, or the list would run on past
// its new tail.
template <typename Record>
void LinkLast(Record*& head, Record*& tail, Record* record) {
    record->prev = tail;
    if (tail != nullptr) {
        tail->next = record;
    } else {
        head = record;
    }
    tail = record;
}

// Joins the neighbours, or moves head or tail when the record is at an end. The record's own links
// are left as they were, so the caller has to reset them before using the record again.
template <typename Record>
void Unlink(Record*& head, Record*& tail, Record* record) {
    if (record->prev != nullptr) {
        record->prev->next = record->next;
    } else {
        head = record->next;
    }
    if (record->next != nullptr) {
        record->next->prev = record->prev;
    } else {
        tail = record->prev;
    }
}
}  // namespace

ALsource* LookupSource(ALCcontext_struct* context, int32_t name) {
    return context != nullptr ? ByName(context->sourcesByName, name) : nullptr;
}

ALbuffer* LookupBuffer(ALCcontext_struct* context, int32_t name) {
    return context != nullptr ? ByName(context->buffersByName, name) : nullptr;
}

// Divides the position by the current buffer's rate: 24000 frames at 48000 Hz read as 0.5 seconds.
// A source that is neither playing nor paused reads as 0 whatever offset it has stored.
float ALsource::GetSecondsOffset() const {
    if (state != AL_PLAYING && state != AL_PAUSED) return 0.0f;
    if (currentBuffer == nullptr || currentBuffer->frequency <= 0) return 0.0f;
    return static_cast<float>(sampleOffset) / static_cast<float>(currentBuffer->frequency);
}

uint32_t ALsource::GetSampleOffset() const {
    if (state != AL_PLAYING && state != AL_PAUSED) return 0;
    return sampleOffset;
}

// Stores a position in frames; 0.5 seconds in a 44100 Hz buffer becomes 22050. The value must not
// be negative, because it is cast to unsigned; alSourcef checks that before calling. A position in
// seconds needs the buffer to be attached first.
void ALsource::SetOffset(int32_t param, float value) {
    if (param == AL_SEC_OFFSET) {
        // Without a buffer there is no rate to convert with: the offset goes back to the start.
        float frequency = currentBuffer != nullptr ? static_cast<float>(currentBuffer->frequency) : 0.0f;
        sampleOffset = static_cast<uint32_t>(value * frequency);
    } else if (param == AL_SAMPLE_OFFSET) {
        sampleOffset = static_cast<uint32_t>(value);
    }
}

// Device and context ---------------------------------------------------------------------------

int alcCloseDevice(ALCdevice_struct* device) {
    if (device == nullptr) return 1;
    device->stopPlayback();
    device->closePlayback();
    delete device;
    return 1;
}

// Ignores the attribute list and does not make the new context current. The device is only
// referred to: alcFreeContext releases the lock and the records but leaves the device to
// alcCloseDevice.
ALCcontext_struct* alcCreateContext(ALCdevice_struct* device, const int*) {
    auto* context = new ALCcontext_struct();
    context->lock = new Mutex("ALC");
    context->device = device;
    // Fills slot 0 of both tables, so that name 0 stands for no record.
    context->sourcesByName.push_back(nullptr);
    context->buffersByName.push_back(nullptr);
    return context;
}

// Null is allowed. The name-based calls then find no context and return without touching any
// record.
int alcMakeContextCurrent(ALCcontext_struct* context) {
    g_MixerState.currentContext = context;
    return 1;
}

ALCcontext_struct* alcGetCurrentContext() {
    return g_MixerState.currentContext;
}

ALCdevice_struct* alcGetContextsDevice(ALCcontext_struct* context) {
    return context != nullptr ? context->device : nullptr;
}

// Suspending is simply taking the context lock, so other threads block in the calls that use
// ContextLock until alcProcessContext releases it. Each call must be paired with one
// alcProcessContext on the same context.
void alcSuspendContext(ALCcontext_struct* context) {
    if (context != nullptr) context->lock->Lock();
}

void alcProcessContext(ALCcontext_struct* context) {
    if (context != nullptr) context->lock->Unlock();
}

void alcDestroyContext(ALCcontext_struct* context) {
    // The sources, buffers and lock stay alive with whoever still refers to them; only a full
    // tear-down (alcFreeContext) releases them.
    delete context;
}

void alcFreeContext(ALCcontext_struct* context) {
    if (context == nullptr) return;
    // Cleared before anything is deleted, so that later calls find no current context instead of a
    // deleted one.
    if (g_MixerState.currentContext == context) g_MixerState.currentContext = nullptr;
    for (ALbuffer* buffer = context->bufferHead; buffer != nullptr;) {
        ALbuffer* next = buffer->next;
        // Sample data is freed only where alBufferMarkNeedsFreed handed it over; otherwise it
        // still belongs to whoever supplied it.
        if ((buffer->flags & kBufferNeedsFreed) != 0) MemoryManager::Free(const_cast<void*>(buffer->data));
        MemoryManager::Free(buffer->debugName);
        delete buffer;
        buffer = next;
    }
    // Goes through allSources and not the live list, because deleted sources wait on the free list
    // and would be missed. The lock goes after the records, and nothing may hold it or wait for it
    // by then.
    for (ALsource* source : context->allSources) delete source;
    delete context->lock;
    delete context;
}

// Reading does not clear the device's error, unlike alGetError.
int32_t alcGetError(ALCdevice_struct* device) {
    return device != nullptr ? device->lastError : 0;
}

// Answers only the number of captured samples waiting. A null device, a null `out` or a size below
// 1 leaves `out` unwritten, with no error set.
void alcGetIntegerv(ALCdevice_struct* device, int32_t param, int32_t size, int32_t* out) {
    if (param == ALC_CAPTURE_SAMPLES) {
        if (out != nullptr && size > 0 && device != nullptr) *out = device->getRecordingDataLen();
        return;
    }
    dbg_csol->Output("ZVOpenAl alcGetIntegerv currently does not support parameter %d\n", param);
}

const char* alcGetString(ALCdevice_struct* device, int32_t param) {
    if (param == ALC_DEVICE_SPECIFIER) return device != nullptr ? "ZVOpenAL Device" : nullptr;
    if (param == ALC_CAPTURE_DEVICE_SPECIFIER) {
        // The capture devices' names, each ended by a zero byte and the list by an empty name.
        if (device == nullptr) return "default\0";
        dbg_csol->Output("ZVOpenAl alcGetString currently does not support getting the name of a device\n");
        return nullptr;
    }
    return nullptr;
}

// The rate, format and buffer size arguments are ignored; the device comes from GetCaptureDevice,
// chosen by name alone.
ALCdevice_struct* alcCaptureOpenDevice(const char* name, uint32_t, int32_t, int32_t) {
    return ALCdevice_capture_sdl::GetCaptureDevice(name);
}

// Unlike alcCloseDevice this does not delete the device, which is obtained from GetCaptureDevice
// and not created by the caller. Recording stops before the device is closed.
int alcCaptureCloseDevice(ALCdevice_struct* device) {
    if (device == nullptr) return 1;
    device->stopRecording();
    device->closeRecording();
    return 1;
}

void alcCaptureStart(ALCdevice_struct* device) {
    if (device != nullptr) device->startRecording();
}

void alcCaptureStop(ALCdevice_struct* device) {
    if (device != nullptr) device->stopRecording();
}

void alcCaptureSamples(ALCdevice_struct* device, void* buffer, int32_t frames) {
    if (device != nullptr) device->getRecordingData(buffer, frames);
}

// Acts on the whole device. The sources keep their states and offsets, so a source still reads as
// playing while the device is paused.
void alcPauseCurrentDevice() {
    if (g_MixerState.currentContext != nullptr && g_MixerState.currentContext->device != nullptr)
        g_MixerState.currentContext->device->pausePlayback();
}

void alcResumeCurrentDevice() {
    if (g_MixerState.currentContext != nullptr && g_MixerState.currentContext->device != nullptr)
        g_MixerState.currentContext->device->resumePlayback();
}

// Sources take this mask when they are started, so a change reaches a playing source only when it
// is played again.
void alcSetListenerMask(unsigned int mask) {
    ContextLock lock;
    if (lock.context != nullptr) lock.context->listenerMask = mask;
}

// Nothing needs setting up or tearing down here: the mixer state is a global, and contexts come
// from alcCreateContext and go with alcFreeContext.
void alc_init() {}
void alc_deinit() {}
void ALCInit() {}

// Reading clears the calling thread's error, so a second call gives AL_NO_ERROR. The copy in the
// context stays.
int32_t alGetError() {
    int32_t error = t_alMixer.ALError;
    t_alMixer.ALError = AL_NO_ERROR;
    return error;
}

// Listener ---------------------------------------------------------------------------------------

void alListenerf(int32_t param, float value) {
    ContextLock lock;
    if (lock.context == nullptr) return;
    if (param != AL_GAIN) {
        SetError(AL_INVALID_ENUM);
    } else if (value < 0.0f) {
        // Only negative gains are refused; there is no upper limit, so a gain above 1 is stored as
        // given.
        SetError(AL_INVALID_VALUE);
    } else {
        lock.context->listenerGain = value;
    }
}

void alListener3f(int32_t param, float x, float y, float z) {
    ContextLock lock;
    ALCcontext_struct* context = lock.context;
    if (context == nullptr) return;
    float* target = param == AL_POSITION   ? context->listenerPosition
                    : param == AL_VELOCITY ? context->listenerVelocity
                                           : nullptr;
    if (target == nullptr) {
        SetError(AL_INVALID_ENUM);
        return;
    }
    target[0] = x;
    target[1] = y;
    target[2] = z;
}

void alListenerfv(int32_t param, const float* values) {
    ContextLock lock;
    ALCcontext_struct* context = lock.context;
    if (context == nullptr || values == nullptr) return;
    switch (param) {
        case AL_POSITION:
        case AL_VELOCITY:
            // The called function takes the context lock again while this one holds it, so the
            // context's mutex has to allow repeated locking by one thread. The gain case below
            // depends on the same.
            alListener3f(param, values[0], values[1], values[2]);
            break;
        case AL_GAIN:
            alListenerf(param, values[0]);
            break;
        case AL_ORIENTATION:
            // Orientation takes six floats, the "at" vector first and the "up" vector after it, so
            // `values` must have room for all six.
            for (int i = 0; i < 3; ++i) {
                context->listenerAt[i] = values[i];
                context->listenerUp[i] = values[3 + i];
            }
            break;
        default:
            SetError(AL_INVALID_ENUM);
            break;
    }
}

void alDistanceModel(int32_t model) {
    ContextLock lock;
    if (lock.context == nullptr) return;
    if (model == 0 || (model >= AL_INVERSE_DISTANCE && model <= AL_EXPONENT_DISTANCE_CLAMPED_FADE)) {
        lock.context->distanceModel = model;
    } else {
        SetError(AL_INVALID_VALUE);
    }
}

// Sources ------------------------------------------------------------------------------------------

void alGenSources(int32_t n, uint32_t* names) {
    ContextLock lock;
    ALCcontext_struct* context = lock.context;
    if (context == nullptr || names == nullptr) return;
    for (int32_t i = 0; i < n; ++i) {
        ALsource* source = context->freeSources;
        if (source != nullptr) {
            // A deleted record comes back as a new source under its old name (it was stopped and
            // emptied when it was deleted).
            context->freeSources = source->next;
            // The free list is linked through `next`, which the reset overwrites, so the record
            // has to be taken off that list first.
            ResetSource(source);
        } else {
            source = new ALsource();
            source->name = context->nextSourceName++;
            // Records stay here after alDeleteSources, which lets alcFreeContext find both live
            // and deleted ones.
            context->allSources.push_back(source);
        }
        source->live = true;
        // LinkLast does not touch `next`, and this record becomes the tail, so it must end the
        // list here.
        source->next = nullptr;
        LinkLast(context->sourceHead, context->sourceTail, source);
        NameRecord(context->sourcesByName, source);
        names[i] = static_cast<uint32_t>(source->name);
    }
}

void alDeleteSources(int32_t n, const uint32_t* names) {
    ContextLock lock;
    ALCcontext_struct* context = lock.context;
    if (context == nullptr || names == nullptr) return;
    for (int32_t i = 0; i < n; ++i) {
        ALsource* source = LookupSource(context, static_cast<int32_t>(names[i]));
        // Unknown names are skipped without an error. A name given twice is also handled here,
        // because its table slot is null by the second time.
        if (source == nullptr) continue;
        Unlink(context->sourceHead, context->sourceTail, source);
        // A deleted source is stopped and lets go of its buffers, so that nothing plays from it
        // and nothing of it refers to a buffer deleted later.
        ClearQueue(source);
        // Has to follow ClearQueue: the reset drops the queue head, and the queued buffers would
        // keep links to each other that nothing could reach any more.
        ResetSource(source);
        source->state = AL_STOPPED;
        context->sourcesByName[static_cast<size_t>(source->name)] = nullptr;
        // The record goes to the front of the free list, so the name deleted last is the first to
        // be given out again. A caller that keeps a deleted name may later reach a different
        // source with it.
        source->next = context->freeSources;
        source->prev = nullptr;
        context->freeSources = source;
    }
}

void alSourcePlay(uint32_t name) {
    ContextLock lock;
    ALsource* source = LookupSource(lock.context, static_cast<int32_t>(name));
    if (source != nullptr) PlaySource(lock.context, source, false);
}

// Differs from alSourcePlay in that sources that are not paused start again from the beginning.
// All of them are started under one hold of the lock, so they share it as a group.
void alSourcePlayv(int32_t n, const uint32_t* names) {
    ContextLock lock;
    if (lock.context == nullptr || names == nullptr) return;
    for (int32_t i = 0; i < n; ++i) {
        ALsource* source = LookupSource(lock.context, static_cast<int32_t>(names[i]));
        if (source != nullptr) PlaySource(lock.context, source, true);
    }
}

void alSourcePause(uint32_t name) {
    ContextLock lock;
    ALsource* source = LookupSource(lock.context, static_cast<int32_t>(name));
    if (source != nullptr) source->state = AL_PAUSED;
}

void alSourceStop(uint32_t name) {
    ContextLock lock;
    ALsource* source = LookupSource(lock.context, static_cast<int32_t>(name));
    if (source == nullptr) return;
    source->state = AL_STOPPED;
    // Marks the whole queue as processed, which lets alSourceUnqueueBuffers take every buffer back
    // from a stopped source.
    source->buffersProcessed = source->buffersQueued;
}

void alSourceSetListenerMask(unsigned int name, unsigned int mask) {
    ContextLock lock;
    ALsource* source = LookupSource(lock.context, static_cast<int32_t>(name));
    if (source != nullptr) source->listenerMask = mask;
}

void alSourceQueueBuffers(uint32_t name, int32_t n, const uint32_t* names) {
    ContextLock lock;
    ALsource* source = LookupSource(lock.context, static_cast<int32_t>(name));
    if (source == nullptr || names == nullptr) return;
    for (int32_t i = 0; i < n; ++i) {
        if (names[i] == 0) continue;
        ALbuffer* buffer = LookupBuffer(lock.context, static_cast<int32_t>(names[i]));
        if (buffer == nullptr) continue;
        // The queue links live in the buffer itself, so a buffer can be in one queue, and only
        // once, at a time. It must be unqueued before it is queued again.
        buffer->queueNext = nullptr;
        buffer->queuePrev = source->queueTail;
        if (source->queueTail != nullptr) {
            source->queueTail->queueNext = buffer;
        } else {
            source->queueHead = buffer;
        }
        source->queueTail = buffer;
        ++source->buffersQueued;
    }
    // Gives the source a buffer to play when it has none. One that is already current stays, and
    // the new buffers wait behind it.
    if (source->currentBuffer == nullptr) source->currentBuffer = source->queueHead;
}

void alSourceUnqueueBuffers(uint32_t name, int32_t n, uint32_t* names) {
    ContextLock lock;
    ALsource* source = LookupSource(lock.context, static_cast<int32_t>(name));
    if (source == nullptr) return;
    // All or nothing: with 3 buffers queued and 2 processed, asking for 3 sets an error and
    // removes none, while asking for 2 leaves 1 queued and 0 processed.
    if (source->buffersProcessed < n) {
        SetError(AL_INVALID_VALUE);
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        ALbuffer* buffer = source->queueHead;
        if (buffer == nullptr) break;
        if (names != nullptr) names[i] = static_cast<uint32_t>(buffer->name);
        source->queueHead = buffer->queueNext;
        if (source->queueHead != nullptr) {
            source->queueHead->queuePrev = nullptr;
        } else {
            source->queueTail = nullptr;
        }
        buffer->queueNext = nullptr;
        buffer->queuePrev = nullptr;
        // The buffer now belongs to the caller again and may be refilled or deleted, so the source
        // must not go on pointing to it.
        if (source->currentBuffer == buffer) source->currentBuffer = nullptr;
        --source->buffersQueued;
        --source->buffersProcessed;
    }
}

void alSourcei(uint32_t name, int32_t param, int32_t value) {
    ContextLock lock;
    ALsource* source = LookupSource(lock.context, static_cast<int32_t>(name));
    if (source == nullptr) return;
    switch (param) {
        case AL_SOURCE_RELATIVE:
        case AL_LOOPING:
            if (value != 0 && value != 1) {
                SetError(AL_INVALID_VALUE);
            } else if (param == AL_LOOPING) {
                source->looping = static_cast<uint8_t>(value);
            } else {
                source->sourceRelative = static_cast<uint8_t>(value);
            }
            break;
        case AL_BUFFER: {
            // The buffer can be changed only on a source that has not been played or has been
            // stopped; a playing or paused one keeps its buffer and the call sets an error.
            if (source->state != AL_INITIAL && source->state != AL_STOPPED) {
                SetError(AL_INVALID_VALUE);
                break;
            }
            // Name 0 and unknown names both give null here, which detaches the current buffer.
            // Neither sets an error.
            ALbuffer* buffer = LookupBuffer(lock.context, value);
            if (buffer != nullptr) {
                source->currentBuffer = buffer;
                source->sampleOffset = static_cast<uint32_t>(buffer->startFrame);
            } else {
                source->currentBuffer = nullptr;
                source->buffersProcessed = 0;
                source->sampleOffset = 0;
            }
            source->reportedNoMixer = false;
            break;
        }
        case AL_DISTANCE_MODEL:
            source->distanceModel = value;
            break;
        case AL_NON_POSITIONAL:
            source->nonPositional = value != 0 ? 1 : 0;
            break;
        default:
            SetError(AL_INVALID_ENUM);
            break;
    }
}

namespace {
constexpr float kLargestFloat = 3.4028235e38f;

// A float source parameter: the field it sets, the largest value it takes (the least is 0) and
// whether it also reads as an integer.
struct SourceFloatParam {
    // alSourcef and both getters use this table, so a new row makes a parameter settable and
    // readable at once. `field` is a pointer to member, applied to the source being handled.
    int32_t param;
    float ALsource::*field;
    float high;
    bool readsAsInteger;
};

constexpr SourceFloatParam kSourceFloatParams[] = {
    {AL_CONE_INNER_ANGLE, &ALsource::coneInnerAngle, 360.0f, true},
    {AL_CONE_OUTER_ANGLE, &ALsource::coneOuterAngle, 360.0f, true},
    {AL_PITCH, &ALsource::pitch, kLargestFloat, false},
    {AL_GAIN, &ALsource::gain, kLargestFloat, false},
    {AL_MIN_GAIN, &ALsource::minGain, 1.0f, false},
    {AL_MAX_GAIN, &ALsource::maxGain, 1.0f, false},
    {AL_REFERENCE_DISTANCE, &ALsource::referenceDistance, kLargestFloat, true},
    {AL_ROLLOFF_FACTOR, &ALsource::rolloffFactor, kLargestFloat, true},
    {AL_CONE_OUTER_GAIN, &ALsource::coneOuterGain, 1.0f, false},
    {AL_MAX_DISTANCE, &ALsource::maxDistance, kLargestFloat, true},
    {AL_DOPPLER_SCALE, &ALsource::dopplerScale, 1.0f, true},
};

const SourceFloatParam* FindSourceFloatParam(int32_t param) {
    for (const SourceFloatParam& entry : kSourceFloatParams) {
        if (entry.param == param) return &entry;
    }
    return nullptr;
}
}  // namespace

void alSourcef(uint32_t name, int32_t param, float value) {
    ContextLock lock;
    ALsource* source = LookupSource(lock.context, static_cast<int32_t>(name));
    if (source == nullptr) return;
    const SourceFloatParam* entry = FindSourceFloatParam(param);
    bool isOffset = param == AL_SEC_OFFSET || param == AL_SAMPLE_OFFSET || param == AL_BYTE_OFFSET;
    if (entry == nullptr && !isOffset) {
        SetError(AL_INVALID_ENUM);
        return;
    }
    float high = entry != nullptr ? entry->high : kLargestFloat;
    // Written as a negated range test so that NaN, which fails every comparison, is refused as
    // well.
    if (!(value >= 0.0f && value <= high)) {
        SetError(AL_INVALID_VALUE);
        return;
    }
    if (param == AL_SEC_OFFSET || param == AL_SAMPLE_OFFSET) {
        source->SetOffset(param, value);
    } else if (param == AL_PITCH) {
        // A pitch of 0 is accepted but stored as 0.001, so the field never becomes 0 through this
        // call.
        source->pitch = value < 0.001f ? 0.001f : value;
    } else if (entry != nullptr) {
        source->*entry->field = value;
    }
}

void alSource3f(uint32_t name, int32_t param, float x, float y, float z) {
    ContextLock lock;
    ALsource* source = LookupSource(lock.context, static_cast<int32_t>(name));
    if (source == nullptr) return;
    float* target = param == AL_POSITION    ? source->position
                    : param == AL_DIRECTION ? source->direction
                    : param == AL_VELOCITY  ? source->velocity
                                            : nullptr;
    if (target == nullptr) {
        SetError(AL_INVALID_ENUM);
        return;
    }
    target[0] = x;
    target[1] = y;
    target[2] = z;
}

namespace {
// The value of a source parameter as a float; false for a parameter it does not answer.
bool ReadSourceParam(const ALsource* source, int32_t param, bool asInteger, double* out) {
    if (const SourceFloatParam* entry = FindSourceFloatParam(param)) {
        // Gain, minimum and maximum gain, outer cone gain and pitch are not offered as integers.
        // The refusal reaches the caller as AL_INVALID_ENUM.
        if (asInteger && !entry->readsAsInteger) return false;
        // The gain reads back as the mixer last applied it, not as set.
        *out = param == AL_GAIN ? source->appliedGain : source->*entry->field;
        return true;
    }
    // A double holds each int32_t, uint32_t and float value exactly, so one result type serves
    // both getters without loss.
    double value = 0;
    switch (param) {
        case AL_SEC_OFFSET:
            *out = source->GetSecondsOffset();
            return true;
        case AL_SAMPLE_OFFSET:
            *out = source->GetSampleOffset();
            return true;
        case AL_BYTE_OFFSET:
            *out = 0;
            return true;
        case AL_SOURCE_RELATIVE:
            value = source->sourceRelative;
            break;
        case AL_LOOPING:
            value = source->looping;
            break;
        case AL_BUFFER:
            // Tells only whether a buffer is attached, as 1 or 0; it is not the buffer's name.
            value = source->currentBuffer != nullptr ? 1 : 0;
            break;
        case AL_SOURCE_STATE:
            value = source->state;
            break;
        case AL_BUFFERS_QUEUED:
            value = source->buffersQueued;
            break;
        case AL_BUFFERS_PROCESSED:
            value = source->buffersProcessed;
            break;
        case AL_SOURCE_TYPE:
            value = source->sourceType;
            break;
        case AL_DISTANCE_MODEL:
            value = source->distanceModel;
            break;
        default:
            return false;
    }
    // The rest read only as integers.
    if (!asInteger) return false;
    *out = value;
    return true;
}

// Float fields read as integers are truncated toward zero; the largest float saturates.
int32_t TruncateToInt(double value) {
    // Converting a double outside the int32_t range is undefined, so both ends are caught before
    // the cast. A field holding the largest float reads as 2147483647, while 2.9 gives 2 and -2.9
    // gives -2.
    if (value >= 2147483647.0) return 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type.
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(value);
}

// Reads a source parameter for alGetSourcei/alGetSourcef, setting the error where it cannot.
std::optional<double> GetSourceParam(uint32_t name, int32_t param, bool asInteger, bool haveOut) {
    ContextLock lock;
    // Without a context the getters fail with no error set. With one, the checks run in a fixed
    // order: output pointer, source name, parameter.
    if (lock.context == nullptr) return std::nullopt;
    if (!haveOut) {
        SetError(AL_INVALID_VALUE);
        return std::nullopt;
    }
    ALsource* source = LookupSource(lock.context, static_cast<int32_t>(name));
    if (source == nullptr) {
        SetError(AL_INVALID_NAME);
        return std::nullopt;
    }
    double value = 0;
    if (!ReadSourceParam(source, param, asInteger, &value)) {
        SetError(AL_INVALID_ENUM);
        return std::nullopt;
    }
    return value;
}
}  // namespace

void alGetSourcei(uint32_t name, int32_t param, int32_t* out) {
    // The optional is tested for presence, not for its value, so a result of 0 is still written.
    // On failure `out` keeps what it held, so callers should set it beforehand.
    if (std::optional<double> value = GetSourceParam(name, param, true, out != nullptr))
        *out = TruncateToInt(*value);
}

void alGetSourcef(uint32_t name, int32_t param, float* out) {
    if (std::optional<double> value = GetSourceParam(name, param, false, out != nullptr))
        *out = static_cast<float>(*value);
}

// Buffers ------------------------------------------------------------------------------------------

void alGenBuffers(int32_t n, uint32_t* names) {
    ContextLock lock;
    ALCcontext_struct* context = lock.context;
    if (context == nullptr || names == nullptr) return;
    for (int32_t i = 0; i < n; ++i) {
        auto* buffer = new ALbuffer();
        // Buffer names count upwards and are not given out again, unlike source names, so a
        // deleted buffer's name stays unknown for the life of the context.
        buffer->name = context->nextBufferName++;
        LinkLast(context->bufferHead, context->bufferTail, buffer);
        NameRecord(context->buffersByName, buffer);
        names[i] = static_cast<uint32_t>(buffer->name);
    }
}

void alDeleteBuffers(int32_t n, const uint32_t* names) {
    ContextLock lock;
    ALCcontext_struct* context = lock.context;
    if (context == nullptr || names == nullptr) return;
    for (int32_t i = 0; i < n; ++i) {
        ALbuffer* buffer = LookupBuffer(context, static_cast<int32_t>(names[i]));
        // A locked buffer is passed over without an error and keeps its name, so the caller has to
        // delete it again once its lock count is back to 0.
        if (buffer == nullptr || buffer->lockCount != 0) continue;
        Unlink(context->bufferHead, context->bufferTail, buffer);
        context->buffersByName[static_cast<size_t>(buffer->name)] = nullptr;
        if ((buffer->flags & kBufferNeedsFreed) != 0) MemoryManager::Free(const_cast<void*>(buffer->data));
        MemoryManager::Free(buffer->debugName);
        delete buffer;
    }
}

void alBufferData(uint32_t name, int32_t format, const void* data, int32_t size, int32_t frequency) {
    ContextLock lock;
    ALbuffer* buffer = LookupBuffer(lock.context, static_cast<int32_t>(name));
    // Also the path taken without a current context: the lookup gives null, and the calling thread
    // sees AL_INVALID_NAME.
    if (buffer == nullptr) {
        SetError(AL_INVALID_NAME);
        return;
    }
    // Data cannot be replaced while the buffer is locked. LoadAndConvertData would let a size of 0
    // through, so empty data is refused here.
    if (size <= 0 || buffer->lockCount != 0) {
        SetError(AL_INVALID_VALUE);
        return;
    }
    if (!IsAcceptedBufferFormat(format)) {
        SetError(AL_INVALID_ENUM);
        return;
    }
    int32_t error = LoadAndConvertData(buffer, data, size, frequency, format);
    if (error != AL_NO_ERROR) SetError(error);
}

// Hands the sample data over to the buffer, to be freed with MemoryManager::Free on deletion. Mark
// only data that came from MemoryManager and that nobody else will free.
void alBufferMarkNeedsFreed(unsigned int name) {
    ContextLock lock;
    ALbuffer* buffer = LookupBuffer(lock.context, static_cast<int32_t>(name));
    if (buffer != nullptr) buffer->flags |= kBufferNeedsFreed;
}

void alBufferDebugName(unsigned int name, const char* text) {
    ContextLock lock;
    ALbuffer* buffer = LookupBuffer(lock.context, static_cast<int32_t>(name));
    if (buffer == nullptr) return;
    // The buffer owns its copy of the text, so the old copy goes before the new one is stored.
    // Passing null text just removes the name.
    MemoryManager::Free(buffer->debugName);
    buffer->debugName = CopyText(text);
}

// Format details are worked out from the stored format: AL_FORMAT_STEREO16 reads as 2 channels and
// 2 * 8 = 16 bits. The size is in bytes, not frames. On an error `out` is left as it was.
void alGetBufferi(uint32_t name, int32_t param, int32_t* out) {
    ContextLock lock;
    if (lock.context == nullptr) return;
    if (out == nullptr) {
        SetError(AL_INVALID_VALUE);
        return;
    }
    ALbuffer* buffer = LookupBuffer(lock.context, static_cast<int32_t>(name));
    if (buffer == nullptr) {
        SetError(AL_INVALID_NAME);
        return;
    }
    switch (param) {
        case AL_FREQUENCY:
            *out = buffer->frequency;
            break;
        case AL_BITS:
            *out = bytesFromFormat(buffer->format) * 8;
            break;
        case AL_CHANNELS:
            *out = channelsFromFormat(buffer->format);
            break;
        case AL_SIZE:
            *out = buffer->size;
            break;
        default:
            SetError(AL_INVALID_ENUM);
            break;
    }
}

// Gives 0 for name 0, for a deleted buffer and when there is no current context. None of these
// sets an error.
int alIsBuffer(uint32_t name) {
    ContextLock lock;
    return LookupBuffer(lock.context, static_cast<int32_t>(name)) != nullptr ? 1 : 0;
}
