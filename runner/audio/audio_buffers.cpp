/*
 * Turns script buffers into playable sounds and queues, registers streams, and hands captured
 * sound back to scripts as events. Sounds live in three tables of the audio engine, and an id is
 * the table slot plus that table's base, so the id range tells the kinds apart. A queued piece is
 * itself a buffer sound: it is created, queued on the source of the queue's voice, and freed with
 * an event once the mixer has finished with it. The two polls have to keep running, or finished
 * pieces and captured samples pile up. Recording devices are numbered by the last enumeration, so
 * a script must enumerate before it opens one.
 */
#include "runner/audio/audio_buffers.h"

#include <cstring>

#include "runner/audio/al_device.h"
#include "runner/audio/al_mixer.h"
#include "runner/audio/audio_engine.h"
#include "runner/audio/audio_services.h"
#include "runner/core/errors.h"
#include "runner/data/buffer.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/runner_options.h"

// Device numbers index `devices` and change with each enumeration; recorder ids are slots of
// `recorders`, where a null entry is free for reuse.
AudioRecordingState g_AudioRecording;

namespace {

// The two sample types accepted from scripts; the creating functions refuse other values, so
// QueueFormat has just these two to tell apart.
constexpr int32_t kBufferU8 = 1;
constexpr int32_t kBufferS16 = 4;
constexpr int32_t kQueueEvent = 74;
constexpr int32_t kRecordingEvent = 73;
// Used to open the capture device and also reported to scripts as the sample rate, so both stay in
// step.
constexpr int32_t kCaptureRate = 16000;
constexpr size_t kBufferSoundGrowth = 16;

bool Selected() {
    return !g_CommandLineOptions.noAudio && g_AudioChunks.useNewAudio;
}

// The lowest empty slot of a table, growing it by `growth` when none is empty.
size_t FreeSlot(SoundTable& table, size_t growth) {
    // Taking the lowest slot means an id is handed out again soon after its sound is freed.
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i] == nullptr) return i;
    }
    // The old size is the first of the new empty slots: a full table of 16 grown by 16 returns
    // slot 16 and leaves 17 to 31 null.
    size_t slot = table.size();
    table.resize(table.size() + growth);
    return slot;
}

// The copy includes the terminator and comes from MemoryManager, so it has to be released there
// too. The text must not be null.
char* CopyText(const char* text) {
    size_t length = strlen(text) + 1;
    auto* copy = static_cast<char*>(MemoryManager::Alloc(length, __FILE__, __LINE__, false));
    memcpy(copy, text, length);
    return copy;
}

// Relies on the OpenAL numbering MONO8, MONO16, STEREO8, STEREO16 from 0x1100 to 0x1103. The
// script's channel code 1 means stereo and 0 and 2 are mono, so 8-bit with code 1 gives 0x1101 + 2
// - 1 = 0x1102.
int32_t QueueFormat(int32_t type, int32_t channels) {
    return AL_FORMAT_MONO16 + (channels == 1 ? 2 : 0) - (type == kBufferU8 ? 1 : 0);
}

}  // namespace

// Checks the arguments, reserves a slot, then makes a mixer buffer over the script buffer's own
// bytes. Returns the new id, or -1 with the slot emptied again.
int32_t Audio_CreateBufferSound(int32_t buffer, int32_t type, int32_t rate, int32_t offset, int32_t length,
                                int32_t channels) {
    if (type != kBufferU8 && type != kBufferS16) {
        ZVError("audio_create_buffer_sound: unsupported format (use buffer_u8,buffer_s16)");
        return -1;
    }
    IBuffer* script = Audio_GetIBuffer(buffer);
    if (script == nullptr) {
        dbg_csol->Output("audio_create_buffer_sound: Invalid buffer id: %d\n", buffer);
        return -1;
    }
    // The sound keeps a pointer into the script buffer, which would not survive the storage being
    // moved by growth.
    if (script->m_Type == eBuffer_Format_Grow) {
        dbg_csol->Output("audio_create_buffer_sound: unsupported buffer type (buffer_grow)\n");
        return -1;
    }
    if (script->m_UsedSize == 0) {
        dbg_csol->Output("audio_create_buffer_sound: not queueing data, buffer %d is empty\n", buffer);
        return -1;
    }
    // Brings the rate into 8000 to 48000 instead of refusing it.
    if (rate < 8001) rate = 8000;
    if (rate > 48000) rate = 48000;
    // The unsigned cast turns a negative code into a huge number, so one comparison refuses both
    // ends.
    if (static_cast<uint32_t>(channels) > 2) {
        ZVError("audio_create_buffer_sound: channels should be audio_mono, audio_stereo, or audio_3d");
        return -1;
    }
    if (offset < 0) offset = 0;
    const int64_t used = script->m_UsedSize;
    // Length 0 means the rest of the buffer: with 1000 bytes used and offset 200 it becomes 800.
    // An offset of 1200 gives -200, which the next check refuses.
    if (length == 0) length = static_cast<int32_t>(used - offset);
    // The sum is taken in 64 bits, so a large offset plus a large length cannot wrap round and
    // pass.
    if (length < 0 || static_cast<int64_t>(offset) + length > used) {
        dbg_csol->Output(
            "audio_create_buffer_sound: not enough data in buffer to create sound with offset %d length %d",
            offset, length);
        return -1;
    }
    size_t slot = FreeSlot(g_AudioEngine.bufferSounds, kBufferSoundGrowth);
    g_AudioEngine.bufferSounds[slot] = std::make_unique<cAudio_Sound>();
    cAudio_Sound* sound = g_AudioEngine.bufferSounds[slot].get();
    // Drops an error left by earlier calls, which checkAL would otherwise blame on the buffer
    // creation below.
    alGetError();
    uint32_t name = 0;
    alGenBuffers(1, &name);
    if (checkAL("Audio_CreateBufferSound(1)") != AL_NO_ERROR) {
        g_AudioEngine.bufferSounds[slot].reset();
        return -1;
    }
    alBufferData(name, QueueFormat(type, channels), script->m_pData + offset, length, rate);
    if (checkAL("Audio_CreateBufferSound(2)") != AL_NO_ERROR) {
        // The mixer buffer already exists at this point, so it has to be deleted along with the
        // slot.
        alDeleteBuffers(1, &name);
        g_AudioEngine.bufferSounds[slot].reset();
        dbg_csol->Output(
            "audio_create_buffer_sound: can't create buffer from this data - please check the parameters");
        return -1;
    }
    const int32_t bytesPerSample = type == kBufferU8 ? 1 : 2;
    const int32_t channelCount = channels == 1 ? 2 : 1;
    sound->m_alBuffer = static_cast<int32_t>(name);
    sound->m_bufferIndex = buffer;
    sound->m_channels = channelCount;
    // The inner division is in whole frames: 32000 bytes of 16-bit stereo are 32000 / 4 = 8000
    // frames, which at 8000 Hz last 1 second.
    sound->m_length = static_cast<float>(length / (bytesPerSample * channelCount)) / static_cast<float>(rate);
    // Marks the script buffer as in use by this sound; Audio_FreeBufferSound takes the reference
    // back.
    ++script->m_RefCount;
    return static_cast<int32_t>(slot) + kBufferSoundBase;
}

// Returns 0 for an id outside the buffer sound range or an empty slot, and 1 once freed. Queue
// pieces pass through here as well when they finish.
int32_t Audio_FreeBufferSound(int32_t id) {
    int32_t slot = id - kBufferSoundBase;
    if (id < kBufferSoundBase || id >= kQueueSoundBase ||
        static_cast<size_t>(slot) >= g_AudioEngine.bufferSounds.size() ||
        g_AudioEngine.bufferSounds[static_cast<size_t>(slot)] == nullptr)
        return 0;
    // Voices refer to the sound by id, so they are stopped while the sound still exists.
    for (auto& voice : g_AudioEngine.voices) {
        if (voice->mSoundIndex == id) Audio_StopSoundNoise(voice.get(), true);
    }
    cAudio_Sound* sound = g_AudioEngine.bufferSounds[static_cast<size_t>(slot)].get();
    // The script buffer is looked up by index again, and a lookup that finds nothing just skips
    // the reference count.
    if (IBuffer* script = Audio_GetIBuffer(sound->m_bufferIndex)) {
        if (script->m_RefCount <= 0) {
            dbg_csol->Output("Decrementing buffer ref count to less than zero\n");
        }
        --script->m_RefCount;
    }
    g_AudioEngine.bufferSounds[static_cast<size_t>(slot)].reset();
    return 1;
}

// Records the format and nothing more: the queue has no voice and no mixer buffer until
// Audio_QueueBufferSound adds its first piece.
int32_t Audio_CreatePlayQueue(int32_t type, int32_t rate, int32_t channels) {
    if (static_cast<uint32_t>(channels) > 2) {
        ZVError("audio_create_play_queue: channels should be audio_mono, audio_stereo, or audio_3d");
        return -1;
    }
    if (type != kBufferU8 && type != kBufferS16) {
        ZVError("audio_create_play_queue: unsupported format (use buffer_u8,buffer_s16)");
        return -1;
    }
    size_t slot = FreeSlot(g_AudioEngine.queueSounds, 1);
    g_AudioEngine.queueSounds[slot] = std::make_unique<cAudio_Sound>();
    cAudio_Sound* queue = g_AudioEngine.queueSounds[slot].get();
    queue->m_alBuffer = -1;
    queue->m_channels = 1;
    queue->m_length = 0.0f;
    // Clamped to 1000 to 48000, so 500 becomes 1000.
    queue->m_sampleRate = rate < 1001 ? 1000 : (rate > 48000 ? 48000 : rate);
    queue->m_queueFormat = type;
    // Holds the script's channel code, not a number of channels, because it is passed on to
    // Audio_CreateBufferSound for each piece.
    queue->m_queueChannels = channels;
    queue->m_pQueueNoise = nullptr;
    queue->m_bIsQueue = true;
    int32_t id = static_cast<int32_t>(slot) + kQueueSoundBase;
    dbg_csol->Output("create queue %d\n", id);
    return id;
}

// Makes a buffer sound from the given range in the queue's own format and appends its mixer buffer
// to the source of the queue's voice. Returns the voice handle, the same one while the queue keeps
// its voice, or -1.
int32_t Audio_QueueBufferSound(int32_t queueId, int32_t buffer, int32_t offset, int32_t length) {
    if (!Selected()) return -1;
    int32_t slot = queueId - kQueueSoundBase;
    cAudio_Sound* queue = queueId >= kQueueSoundBase && queueId < kStreamSoundBase &&
                                  static_cast<size_t>(slot) < g_AudioEngine.queueSounds.size()
                              ? g_AudioEngine.queueSounds[static_cast<size_t>(slot)].get()
                              : nullptr;
    if (queue == nullptr) {
        dbg_csol->Output("audio_queue_buffer_sound: Invalid queue id: %d\n", queueId);
        return -1;
    }
    int32_t piece = Audio_CreateBufferSound(buffer, queue->m_queueFormat, queue->m_sampleRate, offset, length,
                                            queue->m_queueChannels);
    // A failed creation gives -1, which lies below the base and so never reaches the lookup.
    cAudio_Sound* pieceSound = piece >= kBufferSoundBase ? Audio_GetSound(piece) : nullptr;
    if (pieceSound == nullptr) {
        dbg_csol->Output("audio_queue_buffer_sound: Invalid buffer sound id: %d\n", piece);
        return -1;
    }
    CNoise* voice = queue->m_pQueueNoise;
    // The first piece claims a voice for the queue and later pieces reuse it, which is what makes
    // them play one after another on one source.
    if (voice == nullptr) {
        voice = Audio_GetSoundSourceToPlay(queueId, 10.0f);
        if (voice == nullptr) {
            // Without a voice nothing would ever unqueue this piece, so its slot and its reference
            // on the script buffer are given back here.
            Audio_FreeBufferSound(piece);
            dbg_csol->Output("audio_queue_buffer_sound: Failed to find free voice\n");
            return -1;
        }
        AudioPlaybackProperties request(queueId, 10.0, false);
        voice->LoadProps(request);
        queue->m_pQueueNoise = voice;
    }
    uint32_t source = Audio_SourceOf(voice);
    auto name = static_cast<uint32_t>(pieceSound->m_alBuffer);
    alGetError();
    alSourceQueueBuffers(source, 1, &name);
    checkAL("audio_queue_buffer_sound (queueing buffer)");
    // OpenAL does not count the buffers of a looping source as processed, so with looping on the
    // pieces would never be released.
    alSourcei(source, AL_LOOPING, 0);
    return voice->mHandle;
}

// Takes finished buffers off the voice's source, frees the buffer sound behind each and, for a
// play queue, posts an event per buffer. A null voice or one without a source is ignored, which
// Audio_PollQueues relies on for queues that have not started.
void Audio_Unqueue_Processed_Buffers(CNoise* voice, int32_t queueId, bool shutdown) {
    if (voice == nullptr) return;
    uint32_t source = Audio_SourceOf(voice);
    if (source == 0) return;
    int32_t processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    const bool isQueue = voice->mSoundIndex >= kQueueSoundBase && voice->mSoundIndex < kStreamSoundBase;
    for (int32_t i = 0; i < processed; ++i) {
        uint32_t name = 0;
        // Unqueued one at a time, oldest first, so the events follow the order in which the pieces
        // were queued.
        alSourceUnqueueBuffers(source, 1, &name);
        // Stays -1 in the event when no buffer sound owns the mixer buffer.
        int32_t scriptBuffer = -1;
        for (size_t slot = 0; slot < g_AudioEngine.bufferSounds.size(); ++slot) {
            cAudio_Sound* piece = g_AudioEngine.bufferSounds[slot].get();
            if (piece == nullptr || piece->m_alBuffer != static_cast<int32_t>(name)) continue;
            // Read before the free below, which destroys the piece.
            scriptBuffer = piece->m_bufferIndex;
            Audio_FreeBufferSound(static_cast<int32_t>(slot) + kBufferSoundBase);
            break;
        }
        if (isQueue) {
            // `queue_shutdown` is 1 when the queue is being freed and 0 when the piece simply
            // finished, so a script knows whether to queue more.
            const AudioMapEntry entries[] = {{"queue_id", static_cast<double>(queueId), nullptr},
                                             {"buffer_id", static_cast<double>(scriptBuffer), nullptr},
                                             {"queue_shutdown", shutdown ? 1.0 : 0.0, nullptr}};
            Audio_QueueAsyncEvent(Audio_CreateMap(entries, 3), kQueueEvent);
        }
    }
}

// Returns 0 for an invalid or empty queue and 1 once freed. The pieces still queued are handed
// back to the script through shutdown events before the queue itself goes.
int32_t Audio_FreePlayQueue(int32_t queueId) {
    int32_t slot = queueId - kQueueSoundBase;
    if (queueId < kQueueSoundBase || queueId >= kStreamSoundBase ||
        static_cast<size_t>(slot) >= g_AudioEngine.queueSounds.size() ||
        g_AudioEngine.queueSounds[static_cast<size_t>(slot)] == nullptr)
        return 0;
    cAudio_Sound* queue = g_AudioEngine.queueSounds[static_cast<size_t>(slot)].get();
    if (CNoise* voice = queue->m_pQueueNoise) {
        uint32_t source = Audio_SourceOf(voice);
        if (source != 0) {
            // In OpenAL, stopping a source that has never played leaves its queue unprocessed.
            // Playing it first makes the stop mark all queued buffers as processed, so the next
            // step can release them.
            alSourcePlay(source);
            alSourceStop(source);
        }
        // Has to come before the voice is stopped for good, while the source still holds the
        // queue.
        Audio_Unqueue_Processed_Buffers(voice, queueId, true);
        Audio_StopSoundNoise(voice, true);
    }
    g_AudioEngine.queueSounds[static_cast<size_t>(slot)].reset();
    return 1;
}

// Releases finished pieces for each live queue; the false argument marks them as finished in
// normal play.
void Audio_PollQueues() {
    for (size_t i = 0; i < g_AudioEngine.queueSounds.size(); ++i) {
        if (g_AudioEngine.queueSounds[i] == nullptr) continue;
        int32_t id = static_cast<int32_t>(i) + kQueueSoundBase;
        Audio_Unqueue_Processed_Buffers(Audio_GetNoiseFromQueuedSoundID(id), id, false);
    }
}

// Recording ----------------------------------------------------------------------------------------

void deviceListClear() {
    g_AudioRecording.devices.clear();
}

void deviceListAdd(const char* name) {
    if (name != nullptr) g_AudioRecording.devices.emplace_back(name);
}

// Rebuilds the device list and returns its size. OpenAL gives the names back to back, each with
// its own terminator and an empty name at the end: "A", "BC", "" yields 2 devices.
int32_t enumerateCaptureDevices() {
    deviceListClear();
    const char* names = alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER);
    while (names != nullptr && *names != '\0') {
        deviceListAdd(names);
        // Steps over the name and its terminator to the start of the next one.
        names += strlen(names) + 1;
    }
    return static_cast<int32_t>(g_AudioRecording.devices.size());
}

// Refreshes the list as well as counting it. Until this has run the list is empty, and the info
// and start calls refuse any device number.
int32_t Audio_GetRecorderCount() {
    return enumerateCaptureDevices();
}

int32_t Audio_GetRecorderInfo(int32_t device) {
    const auto count = static_cast<int32_t>(g_AudioRecording.devices.size());
    if (device < 0 || device > count) {
        dbg_csol->Output("audio_get_recorder_info: device %d not available\n", device);
        return -1;
    }
    // The test for `device == count` must come first, since that number passes the range check
    // above but is one past the end of the list.
    if (device == count || g_AudioRecording.devices[static_cast<size_t>(device)].empty()) {
        dbg_csol->Output("audio_get_recorder_info: device %d no longer attached\n", device);
        return -1;
    }
    // Format 4 and channel code 0 are the values Audio_CreateBufferSound takes for 16-bit mono, so
    // a script can pass them straight on to play a recording.
    const AudioMapEntry entries[] = {
        {"name", 0, g_AudioRecording.devices[static_cast<size_t>(device)].c_str()},
        {"index", static_cast<double>(device), nullptr},
        {"data_format", 4, nullptr},
        {"sample_rate", kCaptureRate, nullptr},
        {"channels", 0, nullptr}};
    return Audio_CreateMap(entries, 5);
}

SRecordingInfo* GetRecorder(int32_t id) {
    if (id < 0 || static_cast<size_t>(id) >= g_AudioRecording.recorders.size()) return nullptr;
    return g_AudioRecording.recorders[static_cast<size_t>(id)].get();
}

// Matches by name and not by number, because a new enumeration may list the devices in another
// order while a recorder stays open.
SRecordingInfo* GetRecorderFromDevice(int32_t device) {
    if (device < 0 || static_cast<size_t>(device) >= g_AudioRecording.devices.size()) return nullptr;
    const std::string& name = g_AudioRecording.devices[static_cast<size_t>(device)];
    for (auto& recorder : g_AudioRecording.recorders) {
        if (recorder != nullptr && recorder->name == name) return recorder.get();
    }
    return nullptr;
}

// Starts capture on a device and returns the recorder's slot, or -1. A recorder that exists but is
// idle is started again without opening the device a second time.
int32_t Audio_StartRecording(int32_t device) {
    const auto count = static_cast<int32_t>(g_AudioRecording.devices.size());
    if (device < 0 || device > count) {
        dbg_csol->Output("audio_start_recording: device %d out of range\n", device);
        return -1;
    }
    if (device == count || g_AudioRecording.devices[static_cast<size_t>(device)].empty()) {
        dbg_csol->Output("audio_start_recording: device %d not available\n", device);
        return -1;
    }
    const std::string& name = g_AudioRecording.devices[static_cast<size_t>(device)];
    SRecordingInfo* recorder = GetRecorderFromDevice(device);
    if (recorder != nullptr && recorder->recording) {
        dbg_csol->Output("audio_start_recording: device %d already recording\n", device);
        return -1;
    }
    if (recorder == nullptr) {
        size_t slot = g_AudioRecording.recorders.size();
        for (size_t i = 0; i < g_AudioRecording.recorders.size(); ++i) {
            if (g_AudioRecording.recorders[i] == nullptr) {
                slot = i;
                break;
            }
        }
        // The new entry is null, so if opening the device fails the slot stays free for the next
        // attempt.
        if (slot == g_AudioRecording.recorders.size()) g_AudioRecording.recorders.emplace_back();
        alGetError();
        // The last argument counts sample frames: 32000 at 16000 Hz leave room for 2 seconds
        // between polls.
        ALCdevice_struct* capture = alcCaptureOpenDevice(name.c_str(), kCaptureRate, AL_FORMAT_MONO16, 32000);
        checkAL("alcCaptureOpenDevice");
        if (capture == nullptr) {
            dbg_csol->Output("audio_start_recording : Unable to open recording device '%s'\n", name.c_str());
            return -1;
        }
        g_AudioRecording.recorders[slot] = std::make_unique<SRecordingInfo>();
        recorder = g_AudioRecording.recorders[slot].get();
        recorder->sampleRate = kCaptureRate;
        recorder->format = AL_FORMAT_MONO16;
        recorder->name = name;
        recorder->device = capture;
    }
    alGetError();
    alcCaptureStart(recorder->device);
    checkAL("alcCaptureStart");
    recorder->recording = true;
    // Finds the slot by pointer, as a recorder found through its device name comes without one.
    for (size_t i = 0; i < g_AudioRecording.recorders.size(); ++i) {
        if (g_AudioRecording.recorders[i].get() == recorder) return static_cast<int32_t>(i);
    }
    dbg_csol->Output("audio_start_recording: error finding recording device\n");
    return -1;
}

// Moves waiting samples of each active recorder into a new script buffer and posts an event for
// it.
void Audio_PollRecorders() {
    for (size_t i = 0; i < g_AudioRecording.recorders.size(); ++i) {
        SRecordingInfo* recorder = g_AudioRecording.recorders[i].get();
        if (recorder == nullptr || !recorder->recording) continue;
        int32_t samples = 0;
        alcGetIntegerv(recorder->device, ALC_CAPTURE_SAMPLES, 1, &samples);
        // Waits for more than a tenth of a second to avoid a flood of tiny events: at 16000 Hz,
        // 1600 samples wait and 1601 are delivered.
        if (static_cast<double>(samples) / recorder->sampleRate <= 0.1) continue;
        // Capture is opened as 16-bit mono, so a sample is 2 bytes.
        int32_t bytes = samples * 2;
        int32_t index = Audio_CreateBuffer(bytes, eBuffer_Format_Fast, 1);
        IBuffer* buffer = Audio_GetIBuffer(index);
        // Nothing has been captured yet, so the samples stay on the device for a later poll.
        if (buffer == nullptr || buffer->m_pData == nullptr) continue;
        alcCaptureSamples(recorder->device, buffer->m_pData, samples);
        buffer->m_UsedSize = bytes < buffer->m_Size ? bytes : buffer->m_Size;
        // `channel_index` is the recorder's slot, the same number that Audio_StartRecording
        // returned.
        const AudioMapEntry entries[] = {{"buffer_id", static_cast<double>(index), nullptr},
                                         {"channel_index", static_cast<double>(i), nullptr},
                                         {"data_len", static_cast<double>(bytes), nullptr}};
        Audio_QueueAsyncEventWithBuffer(Audio_CreateMap(entries, 3), index, kRecordingEvent);
    }
}

// Stops the recorders that are running and notes their slots; idle ones are left out of the list.
void Recording_Pause() {
    for (size_t i = 0; i < g_AudioRecording.recorders.size(); ++i) {
        if (g_AudioRecording.recorders[i] == nullptr || !g_AudioRecording.recorders[i]->recording) continue;
        auto id = static_cast<int32_t>(i);
        Audio_StopRecording(id);
        dbg_csol->Output("Recording Pause Index: %i\n", id);
        g_AudioRecording.paused.push_back(id);
    }
}

void Recording_Resume() {
    for (size_t i = 0; i < g_AudioRecording.paused.size(); ++i) {
        Audio_StartRecording(g_AudioRecording.paused[i]);
        dbg_csol->Output("Recording Resume Index: %i\n", static_cast<int32_t>(i));
    }
    // Emptied so that a second resume without a pause in between starts nothing.
    g_AudioRecording.paused.clear();
}

// Streams ----------------------------------------------------------------------------------------

int32_t Audio_CreateStream(const char* file) {
    std::string path;
    // The save area is searched first, so a file there takes the place of a bundled file with the
    // same name.
    if (Audio_SaveFileExists(file)) {
        Audio_SaveFileName(file, path);
    } else if (Audio_BundleFileExists(file)) {
        Audio_BundleFileName(file, path);
    } else {
        dbg_csol->Output("audio_create_stream : could not file file '%s'\n", file != nullptr ? file : "");
        return -1;
    }
    // Only the record is set up here; the file is not opened, and its length stays 0.
    size_t slot = FreeSlot(g_AudioEngine.streamSounds, 1);
    g_AudioEngine.streamSounds[slot] = std::make_unique<cAudio_Sound>();
    cAudio_Sound* sound = g_AudioEngine.streamSounds[slot].get();
    sound->m_alBuffer = 0;
    sound->m_channels = 1;
    sound->m_length = 0.0f;
    sound->m_bStreamed = true;
    sound->m_bCompressed = true;
    // Two separate copies, because the fields are released independently: cAudio_Sound::Prepare
    // frees the path and leaves the file name.
    sound->m_pFileName = CopyText(path.c_str());
    sound->m_pFilePath = CopyText(path.c_str());
    sound->m_bStreamDestroyed = false;
    return static_cast<int32_t>(slot) + kStreamSoundBase;
}

// Stops the stream's voices and marks the record as destroyed, but leaves it in its slot, so
// FreeSlot does not give the id to another stream meanwhile. A second call returns -1.
int32_t Audio_DestroyStream(int32_t id) {
    if (id < kStreamSoundBase || id >= BASE_SOUND_INDEX) {
        dbg_csol->Output("audio_destroy_stream : Invalid stream id: %d\n", id);
        return -1;
    }
    size_t slot = static_cast<size_t>(id - kStreamSoundBase);
    if (slot >= g_AudioEngine.streamSounds.size() || g_AudioEngine.streamSounds[slot] == nullptr ||
        g_AudioEngine.streamSounds[slot]->m_bStreamDestroyed)
        return -1;
    for (auto& voice : g_AudioEngine.voices) {
        if (voice->mSoundIndex == id) Audio_StopSoundNoise(voice.get(), true);
    }
    g_AudioEngine.streamSounds[slot]->m_bStreamDestroyed = true;
    return 1;
}

const char* Audio_GetDeviceName() {
    ALCcontext_struct* context = alcGetCurrentContext();
    return alcGetString(context != nullptr ? alcGetContextsDevice(context) : nullptr, ALC_DEVICE_SPECIFIER);
}

// A fixed answer that looks at neither the device nor the noAudio option.
bool Audio_SystemIsAvailable() {
    return true;
}

// Replaces the whole flag word, so other bits set in it are not kept.
void Audio_Debug(bool on) {
    g_CommandLineOptions.perfDisplayFlags = on ? 16 : 0;
}
