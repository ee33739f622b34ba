// Feeds arbitrary bytes to the Ogg decoder as the sound and music files a player supplies: a stream
// opened from a file as audio_create_stream makes one (a custom mystery's music, a custom event's
// sound), or the same bytes held in memory as a compressed sound (the first byte picks, and whether
// the stream is rewound and read again as a looping one is). A stream the decoder opens reports a
// channel count and rate it can play; reading it ends, with samples or an error, within a bounded
// number of reads and decoded bytes. Nothing may read outside the input or the decode buffer.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "runner/audio/audio_engine.h"
#include "runner/audio/ogg_audio.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"

// The Ogg library keeps 4 bytes of a damaged stream's headers when it refuses to open it, even
// after its own clear (a second ov_clear does not reach them): the library's, not the program's.
// Its frames have no frame pointers, so allocations are unwound the slow way to find the open.
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:ov_open_callbacks\nleak:ov_open\n";
}

namespace {

DummyConsole g_silent;
// A few seconds of stereo sound: enough to reach the packets after the headers.
constexpr long kMostDecodedBytes = 4L << 20;
constexpr int kMostReads = 4096;

const std::string& StreamFile() {
    static const std::string* path = [] {
        MemoryManager::Init();
        rel_csol = &g_silent;
        dbg_csol = &g_silent;
        auto* p = new std::string(std::filesystem::temp_directory_path() /
                                  ("zv_ogg_fuzz_" + std::to_string(getpid()) + ".ogg"));
        atexit([] { std::filesystem::remove(*path); });
        return p;
    }();
    return *path;
}

char* Copy(const std::string& text) {
    auto* copy = static_cast<char*>(MemoryManager::Alloc(text.size() + 1, __FILE__, __LINE__, false));
    memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Reads the open stream to its end (or the bounds); false when a read gave more than it was asked.
bool ReadThrough(SOggChannel& channel) {
    static char samples[kOggHalfBytes];
    long decoded = 0;
    for (int reads = 0; reads < kMostReads && decoded < kMostDecodedBytes; ++reads) {
        int bitstream = 0;
        long got = ov_read(&channel.decoder, samples, sizeof samples, &bitstream);
        if (got <= 0) return true;
        if (got > static_cast<long>(sizeof samples)) return false;
        decoded += got;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 20)) return 0;
    const std::string& path = StreamFile();
    const bool fromFile = (data[0] & 1) != 0, loop = (data[0] & 2) != 0;
    const uint8_t* bytes = data + 1;
    const size_t length = size - 1;
    cAudio_Sound sound;
    sound.m_bCompressed = true;
    if (fromFile) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(length));
        sound.m_bStreamed = true;
        sound.m_pFileName = Copy(path);
        sound.m_pFilePath = Copy(path);
    } else {
        sound.m_pCompressedData = bytes;
        sound.m_compressedLength = static_cast<int32_t>(length);
    }
    SOggChannel channel;
    char error[256];
    if (OggOpenChannel(&channel, &sound, error, sizeof error) != 0) {
        if (channel.decoderOpen) abort();
        return 0;
    }
    if (channel.info == nullptr || channel.info->channels < 1 || channel.info->channels > 255 ||
        channel.info->rate < 1)
        abort();
    if (!ReadThrough(channel)) abort();
    if (loop && ov_raw_seek(&channel.decoder, 0) == 0 && !ReadThrough(channel)) abort();
    channel.CloseStream();
    return 0;
}
