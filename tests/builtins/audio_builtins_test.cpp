// The audio builtins through the builtin table: the registration order, the ones the game calls,
// their optional arguments, errors and the audio-off behaviour, and the start-up status event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/audio/ogg_sync.h"
#include "runner/builtins/audio_builtins.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/ref_string.h"
#include "tests/audio/audio_fixture.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"

namespace {

using test_values::Bool;
using test_values::Num;
using test_values::Undefined;

// Drives the audio builtins the way a script call does: each test looks a builtin up by name in
// the table, runs its routine on a vector of values and then checks the result against the
// engine's own state. The fixture joins two set-ups, the audio engine from its base class and a
// script runtime held as a member, and registers the audio names if they are not there yet.
// Handles returned by one call are passed to later ones, so the order of the calls within a test
// matters. String results belong to the caller and are freed in the test.
class AudioBuiltinsTest : public audiotest::AudioEngineTest {
protected:
    // A test fixture used as a plain member: the empty TestBody makes it a concrete class, and the
    // using lines make the protected SetUp and TearDown callable from the outer fixture.
    struct Runtime : ScriptRuntimeTest {
        void TestBody() override {}
        using ScriptRuntimeTest::SetUp;
        using ScriptRuntimeTest::TearDown;
    };

    void SetUp() override {
        AudioEngineTest::SetUp();
        m_runtime.SetUp();
        int32_t id = -1;
        // Registers the group only when a lookup fails, so a table that still holds the names does
        // not get them a second time.
        if (!Code_Function_Find("audio_play_sound", &id)) InitSoundFunctions();
    }
    void TearDown() override {
        // The reverse of SetUp: the script runtime goes first, while the audio engine it was
        // started on top of is still up.
        m_runtime.TearDown();
        AudioEngineTest::TearDown();
    }

    // Calls the builtin of that name; its result (the caller frees strings with FREE_RValue).
    RValue Call(const char* name, std::vector<RValue> args) {
        int32_t id = -1;
        EXPECT_TRUE(Code_Function_Find(name, &id)) << name;
        const char* found = nullptr;
        TRoutine routine = nullptr;
        int32_t count = 0;
        Code_Function_GET_the_function(id, &found, &routine, &count);
        RValue result = Undefined();
        g_BuiltinRegistry.function = &g_BuiltinRegistry.the_functions[id];
        // The routine gets null for self and other, and a pointer into args, which is a by-value
        // copy that lives until the call returns. The result starts as undefined, so a routine
        // that writes nothing yields undefined.
        routine(result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        return result;
    }

    Runtime m_runtime;
};

TEST_F(AudioBuiltinsTest, TheGroupRegistersNinetySixNamesInItsOrder) {
    int32_t first = -1, last = -1;
    ASSERT_TRUE(Code_Function_Find("MCI_command", &first));
    ASSERT_TRUE(Code_Function_Find("audio_debug", &last));
    // Both ends count, so a distance of 95 means 96 entries.
    EXPECT_EQ(last - first, 95);
    const char* order[] = {"MCI_command", "audio_listener_position", "audio_listener_velocity"};
    for (int i = 0; i < 3; ++i) EXPECT_STREQ(g_BuiltinRegistry.the_functions[first + i].f_name, order[i]);
    int32_t id = -1;
    ASSERT_TRUE(Code_Function_Find("audio_free_play_queue", &id));
    EXPECT_EQ(g_BuiltinRegistry.the_functions[id].f_argnumb, 0);
    ASSERT_TRUE(Code_Function_Find("audio_play_in_sync_group", &id));
    EXPECT_EQ(g_BuiltinRegistry.the_functions[id].f_argnumb, 4);
    ASSERT_TRUE(Code_Function_Find("audio_play_sound", &id));
    // A registered count of -1 goes with a builtin that accepts several counts; here the call
    // itself raises the error for fewer than three arguments.
    EXPECT_EQ(g_BuiltinRegistry.the_functions[id].f_argnumb, -1);
    EXPECT_EQ(id - first, 9);
}

TEST_F(AudioBuiltinsTest, PlaySoundTakesItsOptionalArgumentsByCount) {
    const int32_t tone = AddTone();
    struct Case {
        const char* name;
        std::vector<RValue> extra;  // after sound, priority, loop
        float gain, offset, pitch;
        uint32_t mask;
    };
    // The arguments after the loop flag are gain, offset, pitch and listener mask. The last case
    // passes 3 + 5 = 8 arguments, and then even the valid gain of 0.5 is ignored and the voice
    // gets 1.
    const Case cases[] = {
        {"the three required", {}, 1.0f, -1.0f, 1.0f, 1},
        {"a gain", {Num(0.5)}, 0.5f, -1.0f, 1.0f, 1},
        {"an undefined offset and pitch keep their defaults",
         {Num(0.5), Undefined(), Undefined()},
         0.5f,
         -1.0f,
         1.0f,
         1},
        {"every field", {Num(0.5), Num(0.25), Num(2.0), Num(6)}, 0.5f, 0.25f, 2.0f, 6},
        {"one argument too many: all defaults",
         {Num(0.5), Num(0.25), Num(2.0), Num(6), Num(1)},
         1.0f,
         -1.0f,
         1.0f,
         1},
    };
    for (const Case& c : cases) {
        std::vector<RValue> args = {Num(tone), Num(10), Bool(false)};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        RValue result = Call("audio_play_sound", args);
        ASSERT_EQ(result.Kind(), VALUE_NUMBER) << c.name;
        // The number returned is a voice handle, not the sound's index, so the voice is looked up
        // by it to see which values reached the engine.
        CNoise* voice = Audio_GetNoiseFromID(static_cast<int32_t>(result.val));
        ASSERT_NE(voice, nullptr) << c.name;
        EXPECT_FLOAT_EQ(voice->mGain, c.gain) << c.name;
        EXPECT_FLOAT_EQ(voice->mOffset, c.offset) << c.name;
        EXPECT_FLOAT_EQ(voice->mPitch, c.pitch) << c.name;
        EXPECT_EQ(voice->mListenerMask, c.mask) << c.name;
        EXPECT_FLOAT_EQ(voice->mPriority, 10.0f);
    }
    EXPECT_EQ(CaptureScriptError([&] {
                  Call("audio_play_sound", {Num(tone), Num(10)});
              }),
              "audio_play_sound requires at least 3 arguments");
    // Undefined is refused as a gain, although the table above shows it accepted for offset and
    // pitch. Only the presence of an error is checked, not its text.
    EXPECT_NE(CaptureScriptError([&] {
                  Call("audio_play_sound", {Num(tone), Num(10), Bool(false), Undefined()});
              }),
              "<no error>");
    // Eight is one below the minimum, so this pins the boundary.
    EXPECT_EQ(CaptureScriptError([&] {
                  std::vector<RValue> eight(8, Num(0));
                  Call("audio_play_sound_at", eight);
              }),
              "audio_play_sound_at requires at least 9 arguments");
}

TEST_F(AudioBuiltinsTest, TheBuiltinsTheGameCalls) {
    const int32_t tone = AddTone("snd_rain");
    // The sound loops, so the voice does not end by itself before the test stops it.
    RValue handle = Call("audio_play_sound", {Num(tone), Num(1), Bool(true)});
    EXPECT_EQ(Call("audio_is_playing", {handle}).val, 1.0);
    // The same question works for a voice handle and for the sound's own index.
    EXPECT_EQ(Call("audio_is_playing", {Num(tone)}).val, 1.0);
    Call("audio_sound_gain", {Num(tone), Num(0.5), Num(0)});
    // Called with the sound's index, the gain lands on the sound itself; the pitch call below uses
    // a handle and changes that one voice.
    EXPECT_FLOAT_EQ(g_AudioEngine.sounds[static_cast<size_t>(tone)]->m_gain, 0.5f);
    Call("audio_sound_pitch", {handle, Num(2)});
    EXPECT_FLOAT_EQ(Audio_GetNoiseFromID(static_cast<int32_t>(handle.val))->mPitch, 2.0f);
    RValue stopped = Call("audio_stop_sound", {handle});
    EXPECT_EQ(stopped.Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Call("audio_is_playing", {handle}).val, 0.0);
    RValue second = Call("audio_play_sound", {Num(tone), Num(1), Bool(true)});
    Call("audio_stop_all", {});
    EXPECT_EQ(Call("audio_is_playing", {second}).val, 0.0);
    EXPECT_EQ(Call("audio_group_load", {Num(1)}).val, 0.0);
    RValue stream = Call("audio_create_stream", {Num(0)});
    EXPECT_EQ(stream.val, -1.0);
    FREE_RValue(&stream);
    EXPECT_EQ(Call("audio_destroy_stream", {Num(300000)}).val, -1.0);
    // The text is held by reference in the result, so it is compared before FREE_RValue gives it
    // up.
    RValue name = Call("audio_get_name", {Num(tone)});
    ASSERT_EQ(name.Kind(), VALUE_STRING);
    EXPECT_STREQ(name.pRefString->m_text, "snd_rain");
    FREE_RValue(&name);
}

TEST_F(AudioBuiltinsTest, SmallerBuiltinsAnswerAsSpecified) {
    RValue available = Call("audio_system_is_available", {});
    EXPECT_EQ(available.Kind(), VALUE_BOOL);
    EXPECT_EQ(available.val, 1.0);
    RValue mci = Call("MCI_command", {Num(3)});
    ASSERT_EQ(mci.Kind(), VALUE_STRING);
    EXPECT_STREQ(mci.pRefString->m_text, "");
    FREE_RValue(&mci);
    RecordingConsole console;
    // Declared after the console so that it is destroyed first: dbg_csol points back to its old
    // target before the recording console goes away.
    ScopedValue<tagIConsole*> debug(dbg_csol, &console);
    RValue music = Call("audio_music_is_playing", {});
    EXPECT_EQ(music.Kind(), VALUE_NUMBER);
    EXPECT_EQ(music.val, 0.0);
    EXPECT_EQ(Call("audio_play_music", {Num(1), Num(2)}).Kind(), VALUE_UNDEFINED);
    // The console collects both messages in call order. The two calls still differ in what they
    // return: the query answers the number 0, the play call undefined.
    EXPECT_EQ(console.text,
              "audio_music_is_playing :: deprecated function\naudio_play_music :: deprecated function\n");
    RValue group = Call("audio_create_sync_group", {Num(0.9)});
    ASSERT_NE(g_OggAudio.SyncGroup(static_cast<int32_t>(group.val)), nullptr);
    // A loop argument of 0.9 gives a group that does not loop and 1 gives one that does, so the
    // value is not rounded to the nearest integer.
    EXPECT_FALSE(g_OggAudio.SyncGroup(static_cast<int32_t>(group.val))->m_loop);
    RValue looping = Call("audio_create_sync_group", {Num(1)});
    EXPECT_TRUE(g_OggAudio.SyncGroup(static_cast<int32_t>(looping.val))->m_loop);
    // There is one listener, at index 0, so index 1 is already out of range and both queries
    // answer -1.
    EXPECT_EQ(Call("audio_get_listener_info", {Num(1)}).val, -1.0);
    EXPECT_EQ(Call("audio_listener_get_data", {Num(1)}).val, -1.0);
    EXPECT_EQ(Call("audio_get_listener_count", {}).val, 1.0);
    Call("audio_debug", {Num(1)});
    EXPECT_EQ(g_CommandLineOptions.perfDisplayFlags, 16);
    RValue info = Call("audio_get_listener_info", {Num(0)});
    // A real ds_map, which the game reads with the map builtins.
    auto map = static_cast<int32_t>(info.val);
    EXPECT_EQ(audiotest::MapText(map, "name"), "default");
    EXPECT_EQ(audiotest::MapNumber(map, "mask"), 1.0);
    EXPECT_EQ(audiotest::MapNumber(map, "index"), 0.0);
}

TEST_F(AudioBuiltinsTest, WithAudioOffTheBuiltinsReturnUndefined) {
    ScopedValue<bool> off(g_CommandLineOptions.noAudio, true);
    // One argument would normally raise the "at least 3 arguments" error; with audio off the call
    // returns undefined before that can happen.
    EXPECT_EQ(CaptureScriptError([&] {
                  RValue result = Call("audio_play_sound", {Num(0)});
                  EXPECT_EQ(result.Kind(), VALUE_UNDEFINED);
              }),
              "<no error>");
    EXPECT_EQ(Call("audio_is_playing", {Num(0)}).Kind(), VALUE_UNDEFINED);
    // Not every builtin falls silent: the availability query still answers with a bool, and
    // stopping a recording still answers -1.
    EXPECT_EQ(Call("audio_system_is_available", {}).Kind(), VALUE_BOOL);
    EXPECT_EQ(Call("audio_stop_recording", {Num(0)}).val, -1.0);
}

TEST_F(AudioBuiltinsTest, TheStatusEventIsQueuedOnce) {
    Sound_ReportSystemStatus();
    std::vector<QueuedAsyncEvent> events = QueuedAsyncEvents();
    // An ASSERT rather than an EXPECT, because the next lines read events[0] and must not run on
    // an empty list.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].subtype, 75);
    // The event carries its details in a map, given here by its id and read back by key.
    int32_t map = events[0].map;
    EXPECT_EQ(audiotest::MapText(map, "event_type"), "audio_system_status");
    EXPECT_EQ(audiotest::MapText(map, "status"), "available");
}

}  // namespace
