// Ogg Vorbis through Tremor: streamed playback against the whole-file decode, the start-paused
// request, damaged streams, streams made from files, and sync groups.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "runner/audio/audio_buffers.h"
#include "runner/audio/ogg_sync.h"
#include "tests/audio/audio_fixture.h"

namespace {

using audiotest::AudioEngineTest;
using audiotest::TempFolder;

// Runs the Ogg decoder, its decode threads and the mixer against one short clip that is encoded
// afresh for each test. Sounds made here point into m_ogg instead of copying it, so that vector
// must stay unchanged while a voice can still read it. Output advances only when a test calls
// Tick, while decoding runs on its own thread in real time. Tests therefore poll for the decoder's
// progress with bounded sleeps before they judge what was mixed, and call Frame to let the engine
// do its bookkeeping, such as releasing voices.
class OggTest : public AudioEngineTest {
protected:
    void SetUp() override {
        AudioEngineTest::SetUp();
        // Half a second of a stereo chord at the device's rate, so the reader copies samples.
        std::vector<uint8_t> left = audiotest::Sine16(440, 48000, 24000);
        std::vector<uint8_t> right = audiotest::Sine16(660, 48000, 24000);
        std::vector<uint8_t> stereo;
        // Interleaves one 16-bit sample of each side per step, two bytes at a time: 24000 frames
        // become 96000 bytes.
        for (size_t i = 0; i < left.size(); i += 2) {
            stereo.insert(stereo.end(), {left[i], left[i + 1], right[i], right[i + 1]});
        }
        // Comes back empty when the encoder is absent, which each test of this fixture checks
        // first in order to skip. The encoded file also stays in m_folder as chord.ogg, where the
        // file stream test opens it.
        m_ogg = audiotest::EncodeOgg(m_folder, "chord", stereo, 2, 48000);
    }

    // A sound of the Ogg bytes in memory: compressed (streamed while it plays) or decoded whole.
    int32_t AddOggSound(bool decodeWhole) {
        auto sound = std::make_unique<cAudio_Sound>();
        sound->m_pCompressedData = m_ogg.data();
        sound->m_compressedLength = static_cast<int32_t>(m_ogg.size());
        if (decodeWhole) {
            sound->m_alBuffer = static_cast<int32_t>(g_OggAudio.DecompressOgg(sound.get()));
            alBufferMarkNeedsFreed(static_cast<uint32_t>(sound->m_alBuffer));
        } else {
            sound->m_bCompressed = true;
            sound->m_alBuffer = 0;
        }
        g_AudioEngine.sounds.push_back(std::move(sound));
        g_AudioEngine.soundNames.push_back(nullptr);
        return static_cast<int32_t>(g_AudioEngine.sounds.size() - 1);
    }

    // Waits until the decode thread has every buffer of the voice's source queued and none
    // processed, so the next block finds its data; or, once the stream has played, until it has
    // run out. The bound is generous: on a loaded machine the decode thread may start late.
    void WaitForStream(int32_t handle) {
        CNoise* voice = Audio_GetNoiseFromID(handle);
        if (voice == nullptr) return;
        uint32_t source = Audio_SourceOf(voice);
        for (int i = 0; i < kStreamWaitSteps; ++i) {
            int32_t queued = 0, processed = 0, state = 0;
            alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
            alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            // Both buffers are waiting and none is used up, so a block mixed now cannot run dry
            // halfway.
            if (queued == 2 && processed == 0 && state == AL_PLAYING) {
                m_streamStarted = true;
                return;
            }
            // A stopped source with an empty queue may merely be waiting for the decoder, so it
            // counts as finished only after the stream was once seen playing and about 42 ms of
            // polling (21 sleeps of 2 ms) brought no new data.
            if (m_streamStarted && state == AL_STOPPED && queued == 0 && i > 20) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    static constexpr int kStreamWaitSteps = 5000;  // 10 s
    // Stays set for the rest of the test once a stream has been seen playing.
    bool m_streamStarted = false;

    // The whole output of a playback, block by block.
    std::vector<float> Capture(int32_t handle, int blocks, bool stream) {
        // Waiting before each block matters only for streams; a sound decoded whole has all its
        // data from the start.
        std::vector<float> all;
        for (int b = 0; b < blocks; ++b) {
            if (stream) WaitForStream(handle);
            std::vector<float> out = m_output->Tick(1024);
            all.insert(all.end(), out.begin(), out.end());
        }
        return all;
    }

    TempFolder m_folder;
    std::vector<uint8_t> m_ogg;
};

TEST_F(OggTest, AStreamedDecodeEqualsTheWholeFileSampleForSample) {
    if (m_ogg.empty()) GTEST_SKIP() << "oggenc is not installed";
    int32_t whole = AddOggSound(true);
    int32_t streamed = AddOggSound(false);
    ALbuffer* decoded = LookupBuffer(g_MixerState.currentContext,
                                     g_AudioEngine.sounds[static_cast<size_t>(whole)]->m_alBuffer);
    ASSERT_NE(decoded, nullptr);
    // The length counts frames, not samples: 24000 for both channels together.
    EXPECT_EQ(decoded->length, 24000);

    AudioPlaybackProperties first(whole, 1.0, false);
    int32_t handle = Audio_PlaySound(first);
    // 20 blocks of 1024 are 20480 frames, fewer than the clip's 24000, so the comparison stays
    // inside the sound.
    std::vector<float> reference = Capture(handle, 20, false);
    // Silences the first voice, which would otherwise be mixed into the second capture.
    Audio_StopAll(true);

    AudioPlaybackProperties second(streamed, 1.0, false);
    handle = Audio_PlaySound(second);
    std::vector<float> played = Capture(handle, 20, true);
    ASSERT_EQ(played.size(), reference.size());
    size_t audible = 0;
    for (size_t i = 0; i < played.size(); ++i) {
        // Exact equality is intended: both paths decode the same bytes, so a sample lost, repeated
        // or shifted at a buffer boundary shows up here.
        ASSERT_EQ(played[i], reference[i]) << "sample " << i;
        audible += played[i] != 0.0f ? 1 : 0;
    }
    // Guards against two silent captures comparing equal. 20480 stereo frames give 40960 samples,
    // which leaves room for the few that are zero.
    EXPECT_GT(audible, 40000u);
    // The stream ran out: the next ticks release its voice.
    for (int i = 0; i < 100 && Audio_GetNoiseFromID(handle) != nullptr; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frame();
    }
    EXPECT_EQ(Audio_GetNoiseFromID(handle), nullptr);
}

TEST_F(OggTest, AStreamPausedBeforeItStartsStaysSilent) {
    if (m_ogg.empty()) GTEST_SKIP() << "oggenc is not installed";
    int32_t streamed = AddOggSound(false);
    int32_t channel = 0;
    // Fetches the thread that serves channel 0, the channel the voice is expected to get.
    COggThread* thread = g_OggAudio.GetThreadForChannel(0, channel);
    ASSERT_NE(thread, nullptr);
    // The pause lands before the decode thread takes the play request.
    thread->Lock();
    AudioPlaybackProperties request(streamed, 1.0, true);
    int32_t handle = Audio_PlaySound(request);
    Audio_PauseSound(handle);
    thread->Unlock();
    CNoise* voice = Audio_GetNoiseFromID(handle);
    ASSERT_NE(voice, nullptr);
    // Ties the voice to the channel whose thread was locked; on another channel the lock might not
    // have held back its request.
    ASSERT_EQ(voice->mSource, 0);
    int32_t state = 0;
    // Allows about a second for the decode thread to take the request and carry the pause over to
    // the source.
    for (int i = 0; i < 500 && state != AL_PAUSED; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        alGetSourcei(Audio_SourceOf(voice), AL_SOURCE_STATE, &state);
    }
    EXPECT_EQ(state, AL_PAUSED);
    for (int b = 0; b < 10; ++b) {
        std::vector<float> out = m_output->Tick(1024);
        for (float sample : out) ASSERT_EQ(sample, 0.0f);
    }
    Audio_ResumeSound(handle);
    // No wait comes before this block, so the data has to be queued already while the source is
    // paused.
    std::vector<float> resumed = m_output->Tick(1024);
    bool audible = false;
    for (float sample : resumed) audible = audible || sample != 0.0f;
    EXPECT_TRUE(audible);
}

TEST_F(OggTest, DamagedStreamsAreRefusedCleanly) {
    if (m_ogg.empty()) GTEST_SKIP() << "oggenc is not installed";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> truncated(m_ogg.begin(), m_ogg.begin() + static_cast<ptrdiff_t>(m_ogg.size() / 3));
    std::vector<uint8_t> noise = m_ogg;
    // The first 200 bytes stay intact, so the data still opens as Ogg and the damage is met
    // further in.
    for (size_t i = 200; i < noise.size(); i += 7) noise[i] ^= 0x5A;
    // 40 bytes end inside the first packet: the page header takes 28 of them, which leaves 12 of
    // the 30 bytes of the Vorbis identification header.
    std::vector<uint8_t> header(m_ogg.begin(), m_ogg.begin() + 40);
    std::vector<Case> cases = {{"truncated", truncated},
                               {"scrambled", noise},
                               {"a header only", header},
                               {"not Ogg", std::vector<uint8_t>(4096, 0x41)}};
    RecordingConsole console;
    // Declared after the console it points to, so it is destroyed before it.
    ScopedValue<tagIConsole*> debug(dbg_csol, &console);
    for (Case& c : cases) {
        cAudio_Sound sound;
        sound.m_bCompressed = true;
        sound.m_pCompressedData = c.bytes.data();
        sound.m_compressedLength = static_cast<int32_t>(c.bytes.size());
        uint32_t buffer = g_OggAudio.DecompressOgg(&sound);
        // Both outcomes are accepted: 0 for a refusal, or a buffer holding whatever could be
        // decoded.
        if (buffer != 0) {
            // What decodes is a whole number of frames the mixer takes.
            ALbuffer* record = LookupBuffer(g_MixerState.currentContext, static_cast<int32_t>(buffer));
            ASSERT_NE(record, nullptr) << c.name;
            EXPECT_EQ(record->size % record->frameSize, 0) << c.name;
            alBufferMarkNeedsFreed(buffer);
            alDeleteBuffers(1, &buffer);
        }
        GetStreamInfo(&sound);
        EXPECT_GE(sound.m_length, 0.0f) << c.name;
    }
    // Played as streams, they end without a crash and release their voices.
    std::vector<int32_t> handles;
    // The sounds point into the bytes held by cases, so cases has to outlive every voice started
    // here.
    for (Case& c : cases) {
        auto sound = std::make_unique<cAudio_Sound>();
        sound->m_bCompressed = true;
        sound->m_pCompressedData = c.bytes.data();
        sound->m_compressedLength = static_cast<int32_t>(c.bytes.size());
        g_AudioEngine.sounds.push_back(std::move(sound));
        g_AudioEngine.soundNames.push_back(nullptr);
        AudioPlaybackProperties request(static_cast<int32_t>(g_AudioEngine.sounds.size() - 1), 1.0, false);
        handles.push_back(Audio_PlaySound(request));
    }
    for (int i = 0; i < 300; ++i) {
        bool any = false;
        for (int32_t handle : handles) any = any || Audio_GetNoiseFromID(handle) != nullptr;
        if (!any) break;
        // Mixing uses up what was decoded, the sleep gives the decode threads time, and Frame lets
        // the engine release voices that ended.
        m_output->Tick(4096);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frame();
    }
    for (int32_t handle : handles) EXPECT_EQ(Audio_GetNoiseFromID(handle), nullptr);
    Audio_StopAll(true);
    Frame();
    // Drops the added sounds before cases goes out of scope and leaves their data pointers
    // dangling.
    g_AudioEngine.sounds.resize(g_AudioEngine.sounds.size() - cases.size());
}

TEST_F(OggTest, StreamsFromFilesAndTheirDestruction) {
    if (m_ogg.empty()) GTEST_SKIP() << "oggenc is not installed";
    audiotest::GameFolderScope directory(m_folder.Root());
    RecordingConsole console;
    ScopedValue<tagIConsole*> debug(dbg_csol, &console);
    // A missing file gives -1 and a console line, and takes no slot: the next stream still gets
    // the first id.
    EXPECT_EQ(Audio_CreateStream("missing.ogg"), -1);
    EXPECT_EQ(console.text, "audio_create_stream : could not file file 'missing.ogg'\n");
    int32_t stream = Audio_CreateStream("chord.ogg");
    // Stream ids start at 300000, and this one belongs to slot 0 of streamSounds.
    EXPECT_EQ(stream, 300000);
    EXPECT_NEAR(Audio_SoundLength(stream), 0.5f, 1e-3f);
    EXPECT_EQ(Audio_GetSoundType(stream), 1);
    AudioPlaybackProperties request(stream, 1.0, true);
    int32_t handle = Audio_PlaySound(request);
    WaitForStream(handle);
    m_output->Tick(1024);
    EXPECT_TRUE(Audio_SoundIsPlaying(handle));
    console.text.clear();
    // One id just below the stream range and one far above it; each must be reported.
    EXPECT_EQ(Audio_DestroyStream(299999), -1);
    EXPECT_EQ(Audio_DestroyStream(400000), -1);
    EXPECT_EQ(console.text,
              "audio_destroy_stream : Invalid stream id: 299999\naudio_destroy_stream : Invalid stream id: "
              "400000\n");
    // Destroyed while its voice is playing. The id is invalid at once, but the slot may stay
    // occupied until later frames have let go of the voice.
    EXPECT_EQ(Audio_DestroyStream(stream), 1);
    EXPECT_EQ(Audio_DestroyStream(stream), -1);
    EXPECT_FALSE(Audio_Exists(stream));
    for (int i = 0; i < 200 && g_AudioEngine.streamSounds[0] != nullptr; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frame();
    }
    EXPECT_EQ(g_AudioEngine.streamSounds[0], nullptr);
    EXPECT_EQ(Audio_CreateStream("chord.ogg"), 300000);  // the slot is free again
}

TEST_F(OggTest, SyncGroupsPlayTheirMembersTogether) {
    if (m_ogg.empty()) GTEST_SKIP() << "oggenc is not installed";
    int32_t a = AddOggSound(false);
    int32_t b = AddOggSound(false);
    int32_t wav = AddTone();
    RecordingConsole console;
    ScopedValue<tagIConsole*> debug(dbg_csol, &console);
    int32_t group = Audio_CreateSyncGroup(false);
    EXPECT_EQ(group, 0);
    EXPECT_EQ(Audio_PlayInSyncGroup(group, wav), -1);
    EXPECT_EQ(console.text, "Error: cannot play uncompressed sounds in a sync group\n");
    EXPECT_EQ(Audio_PlayInSyncGroup(group, 9999), -1);
    // An unknown group also returns 0, the same value as the first member's index. The next call
    // still gets index 0, so nothing was added here.
    EXPECT_EQ(Audio_PlayInSyncGroup(7, a), 0);  // no group 7
    EXPECT_EQ(Audio_PlayInSyncGroup(group, a), 0);
    EXPECT_EQ(Audio_PlayInSyncGroup(group, b), 1);
    Audio_StartSyncGroup(group);
    EXPECT_TRUE(Audio_SyncGroupIsPlaying(group));
    bool audible = false;
    // Small blocks with pauses between them, since the group's first data arrives from another
    // thread.
    for (int i = 0; i < 200 && !audible; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        for (float sample : m_output->Tick(256)) audible = audible || sample != 0.0f;
    }
    EXPECT_TRUE(audible);
    EXPECT_GE(Audio_SyncGroupGetTrackPos(group), 0.0f);
    // Both members end together: the group stops by itself.
    for (int i = 0; i < 400 && Audio_SyncGroupIsPlaying(group); ++i) {
        m_output->Tick(2048);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    EXPECT_FALSE(Audio_SyncGroupIsPlaying(group));
    Audio_DestroySyncGroup(group);
    EXPECT_FLOAT_EQ(Audio_SyncGroupGetTrackPos(group), -1.0f);
    // A full group refuses the next member.
    int32_t full = Audio_CreateSyncGroup(true);
    COggSyncThread* record = g_OggAudio.SyncGroup(full);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_numChannels, 32);
    // The same sound may join repeatedly; each call takes a new channel, and indexes 0 to 31 fill
    // the group.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(Audio_PlayInSyncGroup(full, a), i);
    EXPECT_EQ(Audio_PlayInSyncGroup(full, a), -1);
    // Cleared after the refused call, so the message found below must have been written during
    // Frame.
    console.text.clear();
    Frame();
    EXPECT_NE(console.text.find("Too many sounds added to sync group, not adding this one.\n"),
              std::string::npos);
}

// Needs no fixture, as MixData works on plain arrays without a mixer or a decode thread.
TEST(SyncGroupMix, GainRampsAcrossTheChunkAndSumsClamp) {
    COggSyncThread group;
    int16_t half[4] = {30000, 30000, -30000, 100};
    group.m_halves[0] = half;
    group.m_currentHalf = 0;
    const int16_t member[4] = {10000, 10000, -10000, 1000};
    // The 8 is a byte count, so four samples. The gain falls by a quarter per sample, from 1.0 to
    // 0.25, and would reach the end value only at the sample after the chunk.
    group.MixData(member, 8, 1.0f, 0.0f);
    EXPECT_EQ(half[0], 32767);   // 30000 + 10000 × 1.0, clamped
    EXPECT_EQ(half[1], 32767);   // + 10000 × 0.75
    // The sum is -35000, and the lower limit is -32767, not -32768, so clamping is symmetric.
    EXPECT_EQ(half[2], -32767);  // - 10000 × 0.5
    EXPECT_EQ(half[3], 100 + 250);
    // The array lives on the stack, so the group must not hold its address when it is destroyed.
    group.m_halves[0] = nullptr;
}

}  // namespace
