/*
 * Opens the playback device and runs the microphone capture. Opening tries the platform's audio
 * output first and falls back to a null device, so a caller still gets a device object without
 * sound hardware. Both playback devices do the same work for each block: mix it, then advance the
 * sources by the same number of frames. The platform output asks for blocks through a callback,
 * while the null device paces itself with a thread and the clock. Capture runs the other way: a
 * callback writes 16-bit samples into a ring at the hardware's rate, and the reader converts them
 * to the requested rate.
 */
#include "runner/audio/al_device.h"

#include <algorithm>
#include <cstring>

#include "runner/audio/al_mixer.h"
#include "runner/platform/audio_output.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/mutex.h"
#include "runner/platform/ring_buffer.h"
#include "runner/platform/timing.h"

namespace {
constexpr int kCaptureRate = 16000;
constexpr int kCaptureFrames = 32000;
// Seconds of hardware-rate audio the ring has room for while nobody reads it.
constexpr int kRingSeconds = 32;
constexpr int64_t kMicroseconds = 1000000;

// Opens, lays out and starts a playback device; false at the first step that fails.
bool StartDevice(ALCdevice_struct* device) {
    if (!device->openPlayback("null")) return false;
    if (!device->resetPlayback()) return false;
    device->initPanning();
    return device->startPlayback();
}
}  // namespace

ALCdevice_struct::ALCdevice_struct() = default;

ALCdevice_struct* alcOpenDevice(const char*) {
    ALCdevice_struct* device = new ALCdevice_sdl();
    if (!StartDevice(device)) {
        delete device;
        rel_csol->Output("Could not initialize audio output device.  Falling back to use dummy output.\n");
        device = new ALCdevice_null();
        StartDevice(device);
    }
    return device;
}

// The platform output device ------------------------------------------------------------------

ALCdevice_sdl::~ALCdevice_sdl() {
    closePlayback();
}

bool ALCdevice_sdl::openPlayback(const char*) {
    // An output that is already open is kept, so opening twice neither fails nor leaks the first
    // one.
    if (m_pOutput != nullptr) return true;
    if (g_PlatformAudio.createOutput == nullptr) {
        dbg_csol->Output("Error: no audio output device is available on this platform\n");
        return false;
    }
    m_pOutput = g_PlatformAudio.createOutput();
    return m_pOutput != nullptr;
}

void ALCdevice_sdl::closePlayback() {
    // The null check and the reset below let this run repeatedly, for example from a pause and
    // then from the destructor.
    if (m_pOutput == nullptr) return;
    m_pOutput->Close();
    delete m_pOutput;
    m_pOutput = nullptr;
}

bool ALCdevice_sdl::resetPlayback() {
    if (m_pOutput == nullptr) return false;
    // Always stereo float (never a seven-channel layout); the platform converts to the
    // hardware's layout and width.
    PlatformAudioSpec wanted;
    PlatformAudioSpec obtained;
    if (!m_pOutput->Open(wanted, Render, this, &obtained)) return false;
    // The device takes the rate and channel count that Open reports, which may differ from those
    // asked for.
    frequency = obtained.frequency;
    switch (obtained.channels) {
        case 1:
            format = AL_FORMAT_MONO_FLOAT32;
            break;
        case 2:
            format = AL_FORMAT_STEREO_FLOAT32;
            break;
        case 4:
            format = AL_FORMAT_QUAD32;
            break;
        case 6:
            format = AL_FORMAT_51CHN32;
            break;
        case 8:
            format = AL_FORMAT_71CHN32;
            break;
        default:
            dbg_csol->Output("Warning: unhandled channel count %d, using Stereo\n", obtained.channels);
            format = AL_FORMAT_STEREO_FLOAT32;
            break;
    }
    return true;
}

bool ALCdevice_sdl::startPlayback() {
    return m_pOutput != nullptr && m_pOutput->Start();
}

void ALCdevice_sdl::stopPlayback() {
    if (m_pOutput != nullptr) m_pOutput->Stop();
}

void ALCdevice_sdl::pausePlayback() {
    // Pausing gives up the output altogether; resumePlayback has to create and open a new one, and
    // so picks up its rate and layout afresh.
    closePlayback();
}

void ALCdevice_sdl::resumePlayback() {
    if (!StartDevice(this)) dbg_csol->Output("Error: resumePlayback : the audio output did not restart\n");
}

void ALCdevice_sdl::Render(void* device, float* out, int frames) {
    auto* self = static_cast<ALCdevice_sdl*>(device);
    // Mixing comes before advancing, so the block is taken from the sources' current positions.
    aluMixData(self, out, frames, true);
    aluAdvanceSource(self, frames);
}

// The null device ----------------------------------------------------------------------------

ALCdevice_null::ALCdevice_null() {
    m_pThread = new CThread();
    m_pThread->m_pTermMutex = new Mutex("TermMutex");
}

ALCdevice_null::~ALCdevice_null() {
    if (m_pThread != nullptr) {
        if (m_pThread->m_pFunc != nullptr) {
            // The thread writes into m_pBlock and stopPlayback locks the mutex, so the thread must
            // have ended before either is freed.
            stopPlayback();
            m_pThread->WaitForExit();
        }
        delete m_pThread->m_pTermMutex;
        delete m_pThread;
    }
    MemoryManager::Free(m_pBlock);
}

bool ALCdevice_null::startPlayback() {
    if (m_pThread->m_pFunc != nullptr) return true;
    return m_pThread->Start(ThreadProc, this, "ALCdevice_null thread", CThread::ePriority_Normal);
}

void ALCdevice_null::stopPlayback() {
    MutexLock lock(m_pThread->m_pTermMutex);
    // Only asks the thread to end; it leaves at its next check of the flag, and the destructor
    // does the waiting.
    m_pThread->m_bTerminate = true;
}

void* ALCdevice_null::ThreadProc(CThread* thread) {
    auto* device = static_cast<ALCdevice_null*>(thread->m_pUserData);
    const int frameBytes = bytesFromFormat(device->format) * channelsFromFormat(device->format);
    // One block of updateSize frames in the device's format. The thread allocates it, but the
    // destructor frees it.
    device->m_pBlock = static_cast<uint8_t*>(MemoryManager::Alloc(
        static_cast<size_t>(frameBytes) * static_cast<size_t>(device->updateSize), __FILE__, __LINE__, true));
    int64_t last = Timing_Time();
    while (!thread->m_bTerminate) {
        int64_t now = Timing_Time();
        // A clock that went back, or jumped more than a second ahead, restarts the count: the
        // device keeps time from here instead of mixing the gap.
        if (now < last || now - last > kMicroseconds) last = now;
        // Whole frames due since `last`. The restart above caps the gap at one second, which also
        // bounds the catch-up below.
        int64_t available = (now - last) * device->frequency / kMicroseconds;
        if (available < device->updateSize) {
            CThread::Sleep(1);
            continue;
        }
        while (available >= device->updateSize && !thread->m_bTerminate) {
            aluMixData(device, device->m_pBlock, device->updateSize, true);
            aluAdvanceSource(device, device->updateSize);
            // Moves on by the length of the block, not to `now`, so the remainder counts next
            // time. At 48000 Hz with 480-frame blocks, 25000 µs make 1200 frames: two blocks are
            // mixed, `last` moves 20000 µs and 5000 µs carry over.
            last += static_cast<int64_t>(device->updateSize) * kMicroseconds / device->frequency;
            available -= device->updateSize;
        }
    }
    return nullptr;
}

// The capture device ---------------------------------------------------------------------------

ALCdevice_capture_sdl* ALCdevice_capture_sdl::GetCaptureDevice(const char*) {
    // Created on the first call and shared by every later one; the device name is ignored.
    static ALCdevice_capture_sdl* s_captureDevice = new ALCdevice_capture_sdl();
    return s_captureDevice;
}

void ALCdevice_capture_sdl::CaptureCallback(void* device, const int16_t* samples, int count) {
    static_cast<ALCdevice_capture_sdl*>(device)->Captured(samples, count);
}

void ALCdevice_capture_sdl::Captured(const int16_t* samples, int count) {
    // `count` is in samples of two bytes each. Samples arriving while not recording are dropped.
    if (m_bRecording && m_pRing != nullptr && count > 0) m_pRing->Write(samples, count * 2);
}

void ALCdevice_capture_sdl::openRecording(int frequency, int frames) {
    if (g_PlatformAudio.createCapture == nullptr) {
        rel_csol->Output("Error : openRecording : no audio input device is available on this platform\n");
        return;
    }
    m_pCapture = g_PlatformAudio.createCapture();
    int32_t hardwareRate = 0;
    if (m_pCapture == nullptr || !m_pCapture->Open(frequency, CaptureCallback, this, &hardwareRate) ||
        hardwareRate <= 0) {
        rel_csol->Output("Error : openRecording : the default audio input could not be opened\n");
        closeRecording();
        return;
    }
    // Must be set before OpenForTest, which divides by it.
    m_frequency = frequency;
    m_frames = frames;
    OpenForTest(hardwareRate);
}

void ALCdevice_capture_sdl::OpenForTest(int hardwareRate) {
    m_hardwareRate = hardwareRate;
    // Hardware samples per requested sample: 48000 Hz read at 16000 Hz gives 3. The scratch then
    // holds one second, 96000 bytes, and the ring 32 times that.
    m_ratio = static_cast<float>(hardwareRate) / static_cast<float>(m_frequency);
    m_scratchSize = hardwareRate * 2;
    MemoryManager::Free(m_pScratch);
    m_pScratch = static_cast<uint8_t*>(
        MemoryManager::Alloc(static_cast<size_t>(m_scratchSize), __FILE__, __LINE__, true));
    delete m_pRing;
    m_pRing = new ZVRingBuffer(static_cast<uint64_t>(m_scratchSize) * kRingSeconds);
}

void ALCdevice_capture_sdl::closeRecording() {
    // Stops the input before the ring its callback writes to is deleted.
    if (m_bRecording) stopRecording();
    delete m_pRing;
    m_pRing = nullptr;
    MemoryManager::Free(m_pScratch);
    m_pScratch = nullptr;
    m_scratchSize = 0;
    if (m_pCapture != nullptr) {
        m_pCapture->Close();
        delete m_pCapture;
        m_pCapture = nullptr;
    }
}

void ALCdevice_capture_sdl::startRecording() {
    closeRecording();
    openRecording(kCaptureRate, kCaptureFrames);
    // Raised before Start, so that the first samples delivered are not dropped.
    m_bRecording = true;
    if (m_pCapture != nullptr && !m_pCapture->Start())
        rel_csol->Output("Error : startRecording : the audio input did not start\n");
}

void ALCdevice_capture_sdl::stopRecording() {
    // The ring stays, so what was recorded can still be read until closeRecording.
    m_bRecording = false;
    if (m_pCapture != nullptr) m_pCapture->Stop();
}

int ALCdevice_capture_sdl::getRecordingDataLen() {
    if (m_pRing == nullptr || m_ratio <= 0.0f) return 0;
    // Converts bytes at the hardware rate to samples at the requested rate: 96000 bytes at a ratio
    // of 3 are 16000 samples.
    return static_cast<int>(static_cast<double>(m_pRing->LengthUsed()) / (2.0 * m_ratio));
}

void ALCdevice_capture_sdl::getRecordingData(void* out, int frames) {
    if (out == nullptr || frames <= 0) return;
    auto* target = static_cast<int16_t*>(out);
    if (m_pRing == nullptr) {
        memset(target, 0, static_cast<size_t>(frames) * 2);
        return;
    }
    // Bytes needed from the ring, rounded down to whole 16-bit samples: 1600 frames at a ratio of
    // 3 need 9600.
    int64_t wanted = static_cast<int64_t>(2.0 * frames * m_ratio) & ~int64_t{1};
    if (wanted > m_scratchSize) {
        // A late reader asks for more than a second: the scratch grows to hold it.
        MemoryManager::Free(m_pScratch);
        // The cap is even and fits an int, so a clamped request still ends on a whole sample.
        m_scratchSize = static_cast<int>(std::min<int64_t>(wanted, 0x7FFFFFFE));
        m_pScratch = static_cast<uint8_t*>(
            MemoryManager::Alloc(static_cast<size_t>(m_scratchSize), __FILE__, __LINE__, true));
        if (m_pScratch == nullptr) {
            m_scratchSize = 0;
            memset(target, 0, static_cast<size_t>(frames) * 2);
            return;
        }
        wanted = std::min<int64_t>(wanted, m_scratchSize) & ~int64_t{1};
    }
    int read = m_pRing->Read(m_pScratch, static_cast<int32_t>(wanted));
    // When the ring runs short the rest becomes silence instead of leftovers from an earlier read.
    if (read < wanted) memset(m_pScratch + read, 0, static_cast<size_t>(wanted - read));
    const auto* samples = reinterpret_cast<const int16_t*>(m_pScratch);
    const int64_t count = wanted / 2;
    // The ratio in fixed point with 14 fraction bits; 3 becomes 49152.
    const uint64_t step = static_cast<uint64_t>(m_ratio * 16384.0f);
    uint64_t acc = 0;
    int64_t p = 0;
    for (int i = 0; i < frames; ++i) {
        // Input position this output sample reaches up to. At a ratio of 3 it is 0, 3, 6 and so
        // on: the first output copies samples[0], the second blends samples 0 to 2, the third 3 to
        // 5.
        int64_t end = std::min<int64_t>(static_cast<int64_t>(acc >> 14), count);
        if (count == 0) {
            target[i] = 0;
        } else if (end <= p) {
            // No new input is due, as happens when the hardware rate is the lower one, so the
            // current sample is held. `p` can equal `count`, hence the clamp.
            target[i] = samples[std::min<int64_t>(p, count - 1)];
        } else {
            int32_t v = samples[p];
            // A running average that favours later samples: three inputs weigh a quarter, a
            // quarter and a half. It stays within 16 bits, so the cast below loses nothing.
            for (int64_t q = p + 1; q < end; ++q) v = (v + samples[q]) >> 1;
            target[i] = static_cast<int16_t>(v);
            p = end;
        }
        acc += step;
    }
}
