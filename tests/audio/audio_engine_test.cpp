// The audio engine on a hand-ticked output: voices, handles, stealing, stopping, emitters, the
// effective values of a voice and the fades.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runner/audio/audio_buffers.h"
#include "runner/data/buffer.h"
#include "tests/audio/audio_fixture.h"

namespace {

using audiotest::AudioEngineTest;

int32_t Play(int32_t sound, double priority, bool loop = false) {
    AudioPlaybackProperties request(sound, priority, loop);
    return Audio_PlaySound(request);
}

// The threshold lets tiny residues in the mix count as silence.
bool Audible(const std::vector<float>& out) {
    for (float sample : out) {
        if (std::fabs(sample) > 1e-4f) return true;
    }
    return false;
}

TEST(AudioEngineState, HandlesStartAbove400000) {
    // Looks at a newly built state, because the global one may already have handed out handles in
    // other tests.
    EXPECT_EQ(AudioEngineState().nextHandle, 400001);
}

TEST_F(AudioEngineTest, HandlesGrowByOneAndAreNeverReused) {
    int32_t tone = AddTone();
    // Read from the engine and not assumed to be 400001, so the test does not depend on which
    // tests ran before it.
    const int32_t first = g_AudioEngine.nextHandle;
    EXPECT_GE(first, 400001);
    int32_t a = Play(tone, 1);
    int32_t b = Play(tone, 1);
    EXPECT_EQ(a, first);
    EXPECT_EQ(b, first + 1);
    // Stopping everything frees the voices but must not wind back the handle counter, so the next
    // handle is first + 2.
    Audio_StopAll(true);
    int32_t c = Play(tone, 1);
    EXPECT_EQ(c, first + 2);
    // The voice of `a` plays another playback now: the old handle names nothing.
    EXPECT_EQ(Audio_GetNoiseFromID(a), nullptr);
    EXPECT_FALSE(Audio_SoundIsPlaying(a));
    EXPECT_TRUE(Audio_SoundIsPlaying(c));
    EXPECT_TRUE(Audible(Frame()));
}

TEST_F(AudioEngineTest, EveryVoiceBusyStealsTheFirstOfLowestPriority) {
    int32_t tone = AddTone();
    ASSERT_EQ(g_AudioEngine.maxPlayingSounds, 128);
    std::vector<int32_t> handles;
    // All of them loop, so no voice becomes free by itself. Voices 5 and 9 share the lowest
    // priority, which makes the choice between equals visible.
    for (int i = 0; i < 128; ++i) handles.push_back(Play(tone, i == 5 || i == 9 ? 0.0 : 5.0, true));
    ASSERT_EQ(g_AudioEngine.voices.size(), 128u);
    int32_t stolen = Play(tone, 10, true);
    ASSERT_GE(stolen, BASE_SOUND_INDEX);
    EXPECT_EQ(Audio_GetNoiseFromID(handles[5]), nullptr);  // the earlier of the two at priority 0
    EXPECT_NE(Audio_GetNoiseFromID(handles[9]), nullptr);
    EXPECT_EQ(Audio_GetNoiseFromID(stolen)->mSource, 5);
    // Nothing below priority 0: a sound of priority 0 finds no voice.
    for (int i = 0; i < 128; ++i) g_AudioEngine.voices[static_cast<size_t>(i)]->mPriority = 0.0f;
    EXPECT_EQ(Play(tone, 0, true), -1);
    // A soft-stopped voice is the first to go, even for priority 0.
    Audio_StopSound(handles[20]);
    // The stop drops the priority far below zero, so the comparison that has just refused a
    // priority 0 sound now finds a lower voice.
    EXPECT_FLOAT_EQ(g_AudioEngine.voices[20]->mPriority, -1.0e9f);
    int32_t taker = Play(tone, 0, true);
    ASSERT_NE(taker, -1);
    EXPECT_EQ(Audio_GetNoiseFromID(taker)->mSource, 20);
}

TEST_F(AudioEngineTest, ASoftStopIsSilentAtOnceAndEndsOnTheSecondTick) {
    int32_t tone = AddTone();
    int32_t handle = Play(tone, 1, true);
    EXPECT_TRUE(Audible(Frame()));
    // The voice is looked up before the stop, so the test can follow it after its handle has
    // ceased to count as playing.
    CNoise* voice = Audio_GetNoiseFromID(handle);
    ASSERT_NE(voice, nullptr);
    Audio_StopSound(handle);
    Audio_StopSound(handle);  // twice in a frame acts once
    EXPECT_FALSE(Audio_SoundIsPlaying(handle));
    // The handle already reads as stopped, but the voice stays active while its source ramps down.
    // Freeing it now would let a new sound cut the ramp short.
    EXPECT_TRUE(voice->mActive);
    // A second stop that counted again would show 2 here and end the voice a tick early.
    EXPECT_EQ(voice->mStopTicks, 1);
    uint32_t source = Audio_SourceOf(voice);
    int32_t state = 0;
    Frame();
    EXPECT_TRUE(voice->mActive);
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_PLAYING);
    // The block after the stop ramps to silence; the next is silent.
    EXPECT_FALSE(Audible(Frame()));
    EXPECT_FALSE(voice->mActive);
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_STOPPED);
}

TEST_F(AudioEngineTest, AHalfSecondGainFadeReachesItsTargetOnTheRightFrame) {
    int32_t tone = AddTone();
    int32_t handle = Play(tone, 1, true);
    Frame();
    const int64_t start = m_now;
    // Pins the clock, so the fade starts at exactly `start` and the expected gains can be worked
    // out to the microsecond.
    Timing_UseManualClock(true, start);
    Audio_SoundGain(handle, 0.25f, 500);
    CNoise* voice = Audio_GetNoiseFromID(handle);
    ALsource* source = SourceOf(handle);
    int reached = -1;
    // The limit of 40 frames makes a fade that never ends fail the test, not hang it.
    for (int frame = 1; frame <= 40 && reached < 0; ++frame) {
        Frame();
        // A straight line from 1 to 0.25 over 500000 us. At frame 15, 250005 us have passed and
        // the gain is about 0.625. The comparison is strict, so a fade standing at exactly 500000
        // us still counts as running.
        float expected = m_now - start > 500000
                             ? 0.25f
                             : 1.0f + (0.25f - 1.0f) * static_cast<float>((m_now - start) / 500000.0);
        EXPECT_NEAR(voice->mGain, expected, 1e-6f) << frame;
        EXPECT_FLOAT_EQ(source->gain, voice->mGain);
        // An end time of 0 marks a voice with no fade in progress. 29 frames make 483343 us and 30
        // make 500010 us.
        if (voice->mFadeEndTime == 0) reached = frame;
    }
    // 16667 us a frame: frame 30 is the first beyond 500 ms.
    EXPECT_EQ(reached, 30);
    EXPECT_FLOAT_EQ(voice->mGain, 0.25f);
}

TEST_F(AudioEngineTest, SoundFadesReachEveryVoiceOfTheSound) {
    int32_t tone = AddTone();
    int32_t handle = Play(tone, 1, true);
    AudioPlaybackProperties quiet(tone, 1.0, true);
    quiet.gain = 0.5f;
    int32_t second = Audio_PlaySound(quiet);
    Timing_UseManualClock(true, m_now);
    // Given a sound's id and not a handle, the fade runs on the sound itself and each voice
    // multiplies its own gain in.
    Audio_SoundGain(tone, 0.5f, 1000);
    // Frame adds the last 16667 us, so exactly half of the second has passed: the sound goes from
    // 1 to 0.75, and the voice with gain 0.5 stands at 0.375.
    m_now += 500000 - 16667;
    Frame();
    EXPECT_FLOAT_EQ(g_AudioEngine.sounds[static_cast<size_t>(tone)]->m_gain, 0.75f);
    EXPECT_FLOAT_EQ(SourceOf(handle)->gain, 0.75f);
    EXPECT_FLOAT_EQ(SourceOf(second)->gain, 0.375f);
    // A fade beyond 35 minutes: the end is reckoned in 64 bits.
    Audio_SoundGain(tone, 0.0f, 3000000);
    // 3000000 ms is 3,000,000,000 us, more than the 2,147,483,647 a signed 32-bit number can hold.
    // The LL keeps the expected side from overflowing as well.
    EXPECT_EQ(g_AudioEngine.sounds[static_cast<size_t>(tone)]->m_fadeEndTime,
              g_AudioEngine.sounds[static_cast<size_t>(tone)]->m_fadeStartTime + 3000000LL * 1000);
}

TEST_F(AudioEngineTest, GainAndPitchRequests) {
    int32_t tone = AddTone();
    int32_t handle = Play(tone, 1, true);
    CNoise* voice = Audio_GetNoiseFromID(handle);
    // A time of 0 applies the gain at once, and a negative gain is raised to 0.
    Audio_SoundGain(handle, -2.0f, 0);
    EXPECT_FLOAT_EQ(voice->mGain, 0.0f);
    // Pitch is held between 0.0039 and 256. The lower bound is that literal value and not exactly
    // 1/256, which is 0.00390625 and would fail the comparison.
    Audio_SoundPitch(tone, 0.001f);
    EXPECT_FLOAT_EQ(Audio_GetSoundPitch(tone), 0.0039f);
    Audio_SoundPitch(tone, 1000.0f);
    EXPECT_FLOAT_EQ(Audio_GetSoundPitch(tone), 256.0f);
    // The change reaches the source that is already playing, not only later playbacks.
    EXPECT_FLOAT_EQ(SourceOf(handle)->pitch, 256.0f);
    // An id that names nothing reads as gain 0 and pitch 1; no failure is signalled.
    EXPECT_FLOAT_EQ(Audio_GetSoundGain(12345), 0.0f);
    EXPECT_FLOAT_EQ(Audio_GetSoundPitch(12345), 1.0f);
    EXPECT_FLOAT_EQ(Audio_SoundLength(tone), 1.0f);
    // A start position beyond the length is ignored; inside it, later playbacks start there.
    Audio_SetTrackPos(tone, 2.5f);
    EXPECT_FLOAT_EQ(Audio_GetTrackPos(tone), 0.0f);
    Audio_SetTrackPos(tone, 0.5f);
    EXPECT_FLOAT_EQ(Audio_GetTrackPos(tone), 0.5f);
    int32_t later = Play(tone, 1);
    // Half a second at 48000 Hz is 24000 frames.
    EXPECT_EQ(SourceOf(later)->sampleOffset, 24000u);
    AudioPlaybackProperties fromStart(tone, 1.0, false);
    // An offset given in the request wins over the sound's start position, even when it is 0, so
    // zero must not be taken to mean "not set".
    fromStart.offset = 0.0f;
    EXPECT_EQ(SourceOf(Audio_PlaySound(fromStart))->sampleOffset, 0u);
    RecordingConsole console;
    ScopedValue<tagIConsole*> debug(dbg_csol, &console);
    // Ids from 200000 belong to play queues, which have no track position to set.
    Audio_SetTrackPos(200000, 1.0f);
    EXPECT_EQ(console.text, "Error: audio_sound_set_track_position not supported on sound queues.\n");
}

TEST_F(AudioEngineTest, EffectiveValuesMultiplySoundVoiceAndEmitter) {
    int32_t tone = AddTone();
    g_AudioEngine.sounds[static_cast<size_t>(tone)]->m_gain = 0.5f;
    int32_t emitter = Audio_CreateEmitter();
    Audio_SetEmitterGain(emitter, 2.0);
    // This constructor takes emitter, sound, loop, priority, while the one without an emitter
    // takes sound, priority, loop. Numbers and booleans convert silently, so a mixed-up order
    // still compiles.
    AudioPlaybackProperties request(emitter, tone, true, 1.0);
    request.gain = 0.5f;
    int32_t handle = Audio_PlaySound(request);
    ASSERT_GE(handle, BASE_SOUND_INDEX);
    // 0.5 for the sound, 0.5 for the voice and 2.0 for the emitter multiply to 0.5, so an emitter
    // gain above 1 is not cut off.
    EXPECT_FLOAT_EQ(AudioPropsCalc::CalcGain(Audio_GetNoiseFromID(handle)), 0.5f);
    // A negative pitch leaves the emitter at 1, but a negative gain becomes 0 and silences the
    // voice already playing on it.
    Audio_SetEmitterPitch(emitter, -1);
    EXPECT_FLOAT_EQ(Audio_GetEmitterPitch(emitter), 1.0f);
    Audio_SetEmitterGain(emitter, -1);
    EXPECT_FLOAT_EQ(Audio_GetEmitterGain(emitter), 0.0f);
    EXPECT_FLOAT_EQ(SourceOf(handle)->gain, 0.0f);
}

TEST_F(AudioEngineTest, EmittersAreHandedOutLowestFirstAndGrowByEight) {
    EXPECT_EQ(Audio_CreateEmitter(), 0);
    EXPECT_EQ(g_AudioSpace.emitters.size(), 8u);
    // The loop takes ids 1 to 8; the ninth emitter overall no longer fits into eight slots and
    // brings the second block.
    for (int i = 1; i < 9; ++i) EXPECT_EQ(Audio_CreateEmitter(), i);
    EXPECT_EQ(g_AudioSpace.emitters.size(), 16u);
    Audio_ReleaseEmitter(3);
    // Slots 9 to 15 are free as well, but the released 3 is lower and goes first.
    EXPECT_EQ(Audio_CreateEmitter(), 3);
    // The mask is taken over by emitters created after this call. A request without an emitter
    // does not follow it and keeps 1.
    Audio_SetListenerMask(6);
    int32_t masked = Audio_CreateEmitter();
    EXPECT_EQ(Audio_EmitterGetListenerMask(masked), 6u);
    AudioPlaybackProperties plain(0);
    EXPECT_EQ(plain.listenerMask, 1u);
}

TEST_F(AudioEngineTest, InvalidRequestsAreRefusedWithTheirReason) {
    int32_t tone = AddTone("snd_music");
    g_AudioEngine.sounds[static_cast<size_t>(tone)]->m_group = 3;
    // Four groups have the numbers 0 to 3, so group 3 exists and is merely still loading.
    g_AudioGroups.CreateGroups(4);
    g_AudioGroups.GetGroup(3)->m_state = CAudioGroup::eLoading;
    int32_t plainTone = AddTone();
    Audio_CreateEmitter();
    Audio_CreateEmitter();
    Audio_CreateEmitter();
    // The released emitter keeps its record, so it is reported as inactive. Index 5 was never
    // handed out and is reported as not found, even though the first emitter made room for eight.
    Audio_ReleaseEmitter(2);
    struct Case {
        AudioPlaybackProperties request;
        const char* message;
    };
    const Case cases[] = {
        {AudioPlaybackProperties(77, 1.0, false), "Error: No sound found for asset index 77\n"},
        {AudioPlaybackProperties(tone, 1.0, false), "Error: Audio group for snd_music (3) is not loaded\n"},
        {AudioPlaybackProperties(5, plainTone, false, 1.0), "Error: No emitter found for index 5\n"},
        {AudioPlaybackProperties(2, plainTone, false, 1.0), "Error: Emitter 2 is inactive\n"},
        {AudioPlaybackProperties(-1, plainTone, false, 1.0), "Error: No emitter found for index -1\n"},
    };
    for (const Case& c : cases) {
        // A new console for each case allows the whole text to be compared, which also shows that
        // only one reason is printed.
        RecordingConsole console;
        ScopedValue<tagIConsole*> debug(dbg_csol, &console);
        AudioPlaybackProperties request = c.request;
        EXPECT_EQ(Audio_PlaySound(request), -1);
        EXPECT_EQ(console.text, c.message);
    }
}

TEST_F(AudioEngineTest, SetNumChannelsRoundsUpToMultiplesOfFour) {
    // Exact multiples stay as they are, and 130 becomes 132, so the default of 128 is not an upper
    // limit.
    const int32_t cases[][2] = {{5, 8}, {2, 4}, {3, 4}, {8, 8}, {130, 132}};
    for (const auto& c : cases) {
        Audio_SetNumChannels(c[0]);
        EXPECT_EQ(g_AudioEngine.numSources, c[1]) << c[0];
        EXPECT_EQ(g_AudioEngine.maxPlayingSounds, c[1]);
    }
    RecordingConsole console;
    ScopedValue<tagIConsole*> debug(dbg_csol, &console);
    // 132 is the count already set by the last case; asking for it again must print nothing.
    Audio_SetNumChannels(132);
    EXPECT_EQ(console.text, "");
}

TEST_F(AudioEngineTest, LookUpsByIdRange) {
    int32_t tone = AddTone();
    // Ids are told apart by range: loaded sounds from 0, buffer sounds from 100000, play queues
    // from 200000, and playback handles above 400000.
    EXPECT_NE(Audio_GetSound(tone), nullptr);
    EXPECT_EQ(Audio_GetSound(static_cast<int32_t>(g_AudioEngine.sounds.size())), nullptr);
    // The start of the buffer sound range, with no such sound created yet, so the lookup must find
    // its list empty.
    EXPECT_EQ(Audio_GetSound(100000), nullptr);
    EXPECT_EQ(Audio_GetSound(-1), nullptr);
    EXPECT_STREQ(Audio_GetName(tone), "snd_tone");
    EXPECT_STREQ(Audio_GetName(100000), "<undefined>");
    EXPECT_EQ(Audio_GetSoundType(tone), 0);
    EXPECT_EQ(Audio_GetSoundType(99), -1);
    int32_t handle = Play(tone, 1);
    // A handle resolves to the name of the sound it plays.
    EXPECT_STREQ(Audio_GetName(handle), "snd_tone");
    EXPECT_TRUE(Audio_Exists(handle));
    EXPECT_TRUE(Audio_Exists(tone));
    EXPECT_FALSE(Audio_Exists(tone + 1));
}

TEST_F(AudioEngineTest, WithAudioOffNothingPlays) {
    // Added before audio is switched off, so the refusals below come from the flag and not from a
    // missing sound.
    int32_t tone = AddTone();
    ScopedValue<bool> off(g_CommandLineOptions.noAudio, true);
    EXPECT_EQ(Play(tone, 1), -1);
    EXPECT_EQ(Audio_GetSoundType(tone), -1);
}

TEST_F(AudioEngineTest, VoicesOnAnEmitterFollowItAndLeaveWhenTheyEnd) {
    // 600 frames last 12.5 ms, less than one 16667 us frame, so the voice ends by itself during
    // the frames below.
    int32_t shortSound = AddWavSound("snd_click", audiotest::Sine16(440, 48000, 600));
    int32_t emitter = Audio_CreateEmitter();
    // Set before the sound is played, since the test checks the source for the model right after
    // it starts.
    Audio_FalloffSet(1);
    AudioPlaybackProperties request(emitter, shortSound, false, 1.0);
    int32_t handle = Audio_PlaySound(request);
    ASSERT_GE(handle, BASE_SOUND_INDEX);
    ALsource* source = SourceOf(handle);
    EXPECT_EQ(source->distanceModel, AL_INVERSE_DISTANCE);
    Audio_SetEmitterPosition(emitter, 3, 4, 5);
    // The emitter's new position is passed on to its voices by the tick, not by the setter.
    Frame();
    EXPECT_FLOAT_EQ(source->position[0], 3.0f);
    EXPECT_FLOAT_EQ(source->position[2], 5.0f);
    Frame();
    Frame();
    CEmitter* record = Audio_GetEmitter(emitter);
    bool listed = false;
    // A voice that leaves may keep an empty slot in the list, so the test looks for non-null
    // entries and not at the size.
    for (CNoise* voice : record->voices) listed = listed || voice != nullptr;
    EXPECT_FALSE(listed);
    RecordingConsole console;
    ScopedValue<tagIConsole*> debug(dbg_csol, &console);
    Audio_FalloffSet(9);
    EXPECT_EQ(console.text, "Attempting to set audio falloff to unknown model\n");
    // An unknown model does not leave the previous choice of 1 in force; it reads back as -1.
    EXPECT_EQ(Audio_GetFallOffModel(), -1);
}

}  // namespace

namespace {

TEST_F(AudioEngineTest, BufferSoundsReadTheScriptBufferInPlaceWhichCannotBeResizedMeanwhile) {
    // 176400 bytes are one second at 44100 Hz with four bytes a frame, as the length check below
    // confirms.
    auto* script = new IBuffer(176400, eBuffer_Format_Fixed, 1);
    script->m_UsedSize = 176400;
    int32_t index = AddIBuffer(script);
    // A length of 0 means up to the end of the buffer: from offset 0 that is one second, and from
    // 88200 half a second.
    int32_t sound = Audio_CreateBufferSound(index, 4, 44100, 0, 0, 1);
    ASSERT_EQ(sound, 100000);
    EXPECT_FLOAT_EQ(Audio_SoundLength(sound), 1.0f);
    // Each buffer sound holds one reference to the script buffer, and while any is held Resize
    // refuses.
    EXPECT_EQ(script->m_RefCount, 1);
    ALbuffer* buffer = LookupBuffer(g_MixerState.currentContext, g_AudioEngine.bufferSounds[0]->m_alBuffer);
    EXPECT_EQ(buffer->data, script->m_pData);  // no copy
    // The memory the mixer reads stays where it is while the sound exists.
    uint8_t* before = script->m_pData;
    // The refused call returns the old size; the new one would have been 16. Moving the memory
    // here would leave the mixer reading freed samples.
    EXPECT_EQ(script->Resize(16), 176400);
    EXPECT_EQ(script->m_pData, before);
    int32_t half = Audio_CreateBufferSound(index, 4, 44100, 88200, 0, 1);
    EXPECT_FLOAT_EQ(Audio_SoundLength(half), 0.5f);
    // Rates are held between 8000 and 48000.
    const int32_t rates[][2] = {{4000, 8000}, {96000, 48000}};
    for (const auto& rate : rates) {
        int32_t made = Audio_CreateBufferSound(index, 4, rate[0], 0, 0, 0);
        EXPECT_EQ(LookupBuffer(g_MixerState.currentContext, Audio_GetSound(made)->m_alBuffer)->frequency,
                  rate[1]);
        // Freed inside the loop, so each round gets id 100002 again and the creation after the
        // loop still receives it.
        Audio_FreeBufferSound(made);
    }
    EXPECT_EQ(Audio_CreateBufferSound(index, 4, 44100, -5, 176400, 1), 100002);
    // 1 + 176400 ends one byte past the buffer, so the request is refused and takes no reference.
    EXPECT_EQ(Audio_CreateBufferSound(index, 4, 44100, 1, 176400, 1), -1);
    EXPECT_EQ(Audio_FreeBufferSound(sound), 1);
    EXPECT_EQ(Audio_FreeBufferSound(sound), 0);
    Audio_FreeBufferSound(half);
    Audio_FreeBufferSound(100002);
    EXPECT_EQ(script->m_RefCount, 0);
    // With the last reference gone, the same call that was refused above now succeeds.
    EXPECT_EQ(script->Resize(16), 16);
    FreeIBuffer(index);
}

TEST_F(AudioEngineTest, PlayQueuesReportEachFinishedPiece) {
    auto* script = new IBuffer(9600, eBuffer_Format_Fixed, 1);
    script->m_UsedSize = 9600;
    int32_t index = AddIBuffer(script);
    // The first queue has id 200000, the number its events carry as "queue_id".
    int32_t queue = Audio_CreatePlayQueue(4, 48000, 0);
    EXPECT_EQ(queue, 200000);
    // Pieces can be queued before the queue is played. Each covers half of the buffer and holds
    // its own reference to it.
    EXPECT_GE(Audio_QueueBufferSound(queue, index, 0, 4800), BASE_SOUND_INDEX);
    EXPECT_GE(Audio_QueueBufferSound(queue, index, 4800, 4800), BASE_SOUND_INDEX);
    AudioPlaybackProperties request(queue, 10.0, false);
    Audio_PlaySound(request);
    // At two bytes a frame the 9600 bytes are 4800 frames; six ticks of 1200 make 7200, enough for
    // both pieces to end.
    for (int frame = 0; frame < 6; ++frame) Frame(1200);
    int pieces = 0;
    for (const QueuedAsyncEvent& event : QueuedAsyncEvents()) {
        ASSERT_EQ(event.subtype, 74);
        EXPECT_EQ(audiotest::MapNumber(event.map, "queue_id"), 200000.0);
        EXPECT_EQ(audiotest::MapNumber(event.map, "buffer_id"), static_cast<double>(index));
        // The queue is freed only further down, so neither piece is reported as ended by a
        // shutdown.
        EXPECT_EQ(audiotest::MapNumber(event.map, "queue_shutdown"), 0.0);
        ++pieces;
    }
    EXPECT_EQ(pieces, 2);
    // Each finished piece gives its reference back, so the script may resize or free the buffer
    // while the queue still exists.
    EXPECT_EQ(script->m_RefCount, 0);
    EXPECT_EQ(Audio_FreePlayQueue(queue), 1);
    EXPECT_EQ(Audio_FreePlayQueue(queue), 0);
    FreeIBuffer(index);
}

}  // namespace
