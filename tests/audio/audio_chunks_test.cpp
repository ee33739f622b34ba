// The SOND, AGRP and AUDO readers over writer-built game files, preparation by kind, the name
// look-ups, damaged chunks, and audio groups loaded from their own files.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runner/audio/audio_chunks.h"
#include "runner/audio/audio_engine.h"
#include "tests/audio/audio_fixture.h"
#include "tests/run/game_data_fixture.h"
#include "tests/support/loaded_sounds.h"
#include "tools/gamedata_writer/options_chunk.h"

namespace {

using gamedata::SoundRecord;

// Builds a complete game file in memory. A null option in `sounds` or `entries` stands for a slot
// that is empty in the table but still counted. With no group names the AGRP chunk is left out
// altogether, which is a different input from an empty chunk and is what the test without groups
// depends on.
std::vector<uint8_t> GameFile(const std::vector<std::optional<SoundRecord>>& sounds,
                              const std::vector<std::optional<std::vector<uint8_t>>>& entries,
                              const std::vector<std::string>& groups, bool newAudio = true) {
    gamedata::GameDataWriter writer;
    gamedata::GameOptions options;
    if (newAudio) options.Set(gamedata::kOptionNewAudio);
    gamedata::WriteOptn(writer, options);
    gamedata::WriteSond(writer, sounds);
    if (!groups.empty()) gamedata::WriteAgrp(writer, groups);
    gamedata::WriteAudo(writer, entries);
    return writer.Finish();
}

// `index` is a position in the entry table of the sound's own group, so two sounds of different
// groups may both use 0. The extension follows the kind: kSoundWav gives ".wav" and every other
// kind ".ogg", so kind 50 yields "snd_50.ogg".
SoundRecord Sound(const std::string& name, int32_t kind, int32_t index, int32_t group = 0) {
    SoundRecord record;
    record.name = name;
    record.kind = kind;
    record.fileName = name + (kind == gamedata::kSoundWav ? ".wav" : ".ogg");
    record.audioIndex = index;
    record.group = group;
    return record;
}

// A mono 16-bit sine of 480 frames, which is 10 ms at 48000 Hz. Each call yields the same bytes,
// so a test may call it again to learn the expected entry length.
std::vector<uint8_t> Wav() {
    return gamedata::WavImage(1, 16, 48000, audiotest::Sine16(440, 48000, 480));
}

class AudioChunksTest : public GameDataTest {
protected:
    // The loaded sounds sit in the global engine state, so they are dropped here before the next
    // test loads its own list.
    void TearDown() override {
        GameDataTest::TearDown();
        FreeLoadedSounds();
    }
    // Holds the global flag's earlier value, so that a file loaded here does not decide how later
    // tests treat audio.
    ScopedValue<bool> m_newAudio{g_AudioChunks.useNewAudio};
};

TEST_F(AudioChunksTest, RecordKindsBecomeTheSoundsFlags) {
    struct Case {
        int32_t kind;
        bool streamed, compressed, decompress;
    };
    // Kinds 50 and 100 stream, 102 stays compressed in memory and 103 is decoded at load. Anything
    // else, including a negative kind, the unlisted 105 and 101, must fall back to a plain sound
    // with all three flags off.
    const Case cases[] = {{50, true, true, false},   {0, false, false, false},   {-3, false, false, false},
                          {100, true, true, false},  {101, false, false, false}, {102, false, true, false},
                          {103, false, false, true}, {105, false, false, false}};
    std::vector<std::optional<SoundRecord>> sounds;
    for (const Case& c : cases) sounds.push_back(Sound("snd_" + std::to_string(c.kind), c.kind, 0));
    // Added straight after the table's eight cases, so its index is std::size(cases), which the
    // gain check below uses.
    SoundRecord half = Sound("snd_half", 0, 0);
    half.volume = 0.5f;
    sounds.push_back(half);
    // An absent record has to keep its place as a null pointer, otherwise the ids of the sounds
    // after it would shift. It has no name, yet Audio_Number still counts it: eight cases, the
    // half-volume sound and this one make ten.
    sounds.push_back(std::nullopt);
    ASSERT_TRUE(Load(GameFile(sounds, {Wav()}, {})).loadPass);
    ASSERT_EQ(g_AudioEngine.sounds.size(), sounds.size());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const cAudio_Sound* sound = g_AudioEngine.sounds[i].get();
        EXPECT_EQ(sound->m_bStreamed, cases[i].streamed) << cases[i].kind;
        EXPECT_EQ(sound->m_bCompressed, cases[i].compressed) << cases[i].kind;
        EXPECT_EQ(sound->m_bDecompressOnLoad, cases[i].decompress) << cases[i].kind;
        EXPECT_FLOAT_EQ(sound->m_pitch, 1.0f);
        EXPECT_FLOAT_EQ(sound->m_length, -1.0f);
    }
    EXPECT_FLOAT_EQ(g_AudioEngine.sounds[std::size(cases)]->m_gain, 0.5f);
    EXPECT_STREQ(g_AudioEngine.sounds[0]->m_pFileName, "snd_50.ogg");
    EXPECT_EQ(g_AudioEngine.sounds.back(), nullptr);
    EXPECT_EQ(Audio_Name(static_cast<int32_t>(sounds.size() - 1)), nullptr);
    EXPECT_EQ(Audio_Number(), static_cast<int32_t>(sounds.size()));
}

TEST_F(AudioChunksTest, NamesAreFoundExactlyAndTheLastMatchWins) {
    // Ids are positions in this list, so the two doors are 0 and 1 and the bell is 2. A search
    // that stopped at its first match would return 0 for the door.
    ASSERT_TRUE(Load(GameFile({Sound("snd_door", 0, 0), Sound("snd_door", 0, 0), Sound("snd_bell", 0, 0)},
                              {Wav()}, {}))
                    .loadPass);
    EXPECT_EQ(Audio_Find("snd_door"), 1);
    EXPECT_EQ(Audio_Find("SND_DOOR"), -1);
    EXPECT_EQ(Audio_Find("snd_bell"), 2);
    EXPECT_STREQ(Audio_Name(2), "snd_bell");
    // Id 3 is one past the last sound and must give null, not a read beyond the list.
    EXPECT_EQ(Audio_Name(3), nullptr);
}

TEST_F(AudioChunksTest, WithoutGroupsEverySoundIsGroupZeroAndBound) {
    // The file carries no group list, so the group 2 written in snd_a's record has to be replaced
    // by 0. If it were kept, the sound would wait for a group that does not exist and stay without
    // data.
    ASSERT_TRUE(Load(GameFile({Sound("snd_a", 0, 0, 2), Sound("snd_b", 0, 5, 0)}, {Wav()}, {})).loadPass);
    EXPECT_EQ(g_AudioEngine.sounds[0]->m_group, 0);
    EXPECT_NE(g_AudioEngine.sounds[0]->m_pAudioEntry, nullptr);
    EXPECT_EQ(g_AudioEngine.sounds[0]->m_audioEntryLength, Wav().size());
    EXPECT_EQ(g_AudioEngine.sounds[1]->m_pAudioEntry, nullptr);  // entry 5 of a table of 1
}

TEST_F(AudioChunksTest, SoundsOfOtherGroupsWaitForTheirFile) {
    // Both sounds name entry 0, each in its own group's table. Only snd_a may be bound to the game
    // file's entry 0; binding snd_b to it as well would make it play the wrong audio.
    ASSERT_TRUE(Load(GameFile({Sound("snd_a", 0, 0, 0), Sound("snd_b", 0, 0, 2)}, {Wav()},
                              {"default", "music", "voices"}))
                    .loadPass);
    EXPECT_EQ(g_AudioGroups.Count(), 3);
    EXPECT_STREQ(g_AudioGroups.GetGroupName(2), "voices");
    // Three groups have the numbers 0 to 2, so 3 is the first number out of range. It gets a
    // placeholder text, not null.
    EXPECT_STREQ(g_AudioGroups.GetGroupName(3), "<undefined>");
    EXPECT_NE(g_AudioEngine.sounds[0]->m_pAudioEntry, nullptr);
    EXPECT_EQ(g_AudioEngine.sounds[1]->m_pAudioEntry, nullptr);
    EXPECT_EQ(g_AudioEngine.sounds[1]->m_group, 2);
}

TEST_F(AudioChunksTest, DamagedChunksAreRefused) {
    struct Case {
        const char* name;
        std::vector<uint8_t> payload;
        const char* tag;
    };
    // Each payload starts with a record count, followed by the records' offsets. The middle case
    // has the count alone, so a reader that trusted it would run straight past the chunk's end.
    const Case cases[] = {
        {"a SOND record outside the file", {1, 0, 0, 0, 0xF0, 0xFF, 0xFF, 0x00}, "SOND"},
        {"a SOND count beyond the chunk", {0xFF, 0xFF, 0, 0}, "SOND"},
        {"an AGRP record outside the file", {1, 0, 0, 0, 0xF0, 0xFF, 0xFF, 0x00}, "AGRP"},
    };
    for (const Case& c : cases) {
        // A fresh writer for each case leaves one damaged chunk per file, so the refusal can be
        // put down to that chunk.
        gamedata::GameDataWriter writer;
        gamedata::GameOptions options;
        options.Set(gamedata::kOptionNewAudio);
        gamedata::WriteOptn(writer, options);
        writer.RawChunk(c.tag, c.payload);
        LoadOutcome outcome = Load(writer.Finish());
        EXPECT_FALSE(outcome.loadPass) << c.name;
        EXPECT_FALSE(outcome.error.empty()) << c.name;
    }
    // An AUDO entry whose length runs past the end of the file.
    gamedata::GameDataWriter writer;
    gamedata::WriteSond(writer, {Sound("snd_a", 0, 0)});
    // One entry, at the chunk's third word, whose length word claims 2 GB.
    writer.RawChunk("AUDO", {1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F});
    std::vector<uint8_t> file = writer.Finish();
    // The entry's offset counts from the start of the file and is known only once the writer has
    // laid the chunks out, so it is patched into the finished bytes.
    auto at = writer.PayloadOffset("AUDO");
    ASSERT_TRUE(at.has_value());
    // Skips the count word and the offset word to land on the length word. With a payload at 100,
    // the word at 104 receives 108.
    uint32_t entry = *at + 8;
    memcpy(&file[*at + 4], &entry, 4);
    LoadOutcome outcome = Load(file);
    EXPECT_FALSE(outcome.loadPass);
    // The message has to name AUDO, which shows that the valid SOND chunk before it was not the
    // one refused.
    EXPECT_NE(outcome.error.find("AUDO"), std::string::npos);
}

// The engine running, a game file loaded and prepared.
class AudioPreparedTest : public audiotest::AudioEngineTest {
protected:
    // The engine fixture goes down before the game data is unloaded, so that no sound is still in
    // use when its data goes. The working directory is global and is put back last.
    void TearDown() override {
        audiotest::AudioEngineTest::TearDown();
        m_data.Unload();
        g_GamePaths.workingDirectory = m_savedDirectory;
    }
    // Frames go by (in real time, for the loader thread) until the group is loaded.
    void WaitForGroup(int32_t group) {
        // Gives up after 1000 frames, at least two seconds, and reports nothing. A test that
        // depends on the group being loaded must check IsGroupLoaded itself.
        for (int frame = 0; frame < 1000 && !g_AudioGroups.IsGroupLoaded(group); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frame();
        }
    }
    // Returns false, with nothing prepared, when the load is refused. The flag is set after the
    // load and before Audio_Prepare, so preparation sees it on whatever value the load left.
    bool LoadAndPrepare(const std::vector<uint8_t>& file) {
        if (!m_data.Run(file)) return false;
        g_AudioChunks.useNewAudio = true;
        Audio_Prepare();
        return true;
    }
    // The game-data fixture's load, without its gtest life cycle.
    struct Data : GameDataTest {
        // The base class leaves TestBody pure virtual, so it needs a body before Data can be a
        // plain member.
        void TestBody() override {}
        bool Run(const std::vector<uint8_t>& file) { return Load(file).loadPass; }
        using GameDataTest::Unload;
    } m_data;
    // Initialised when the fixture is constructed, before a load or a GameFolderScope in the test
    // can change the path.
    char* m_savedDirectory = g_GamePaths.workingDirectory;
};

TEST_F(AudioPreparedTest, PreparationMakesEachKindPlayable) {
    audiotest::TempFolder folder;
    // One second of sound exactly, 44100 samples at 44100 Hz; the decoded length and the reported
    // duration below rest on that. An empty result means the encoder could not be run, and the
    // test is skipped.
    std::vector<uint8_t> ogg =
        audiotest::EncodeOgg(folder, "tone", audiotest::Sine16(440, 44100, 44100), 1, 44100);
    if (ogg.empty()) GTEST_SKIP() << "oggenc is not installed";
    // snd_ogg and snd_dec share entry 1, so any difference between them comes from the kind alone.
    ASSERT_TRUE(LoadAndPrepare(GameFile(
        {Sound("snd_wav", 0, 0), Sound("snd_ogg", 102, 1), Sound("snd_dec", 103, 1)}, {Wav(), ogg}, {})));
    EXPECT_GT(g_AudioEngine.sounds[0]->m_alBuffer, 0);
    // Buffer 0 here means that there is no decoded buffer and the sound plays from its compressed
    // data. It differs from the -1 that an unloaded group leaves behind.
    EXPECT_EQ(g_AudioEngine.sounds[1]->m_alBuffer, 0);
    EXPECT_NE(g_AudioEngine.sounds[1]->m_pCompressedData, nullptr);
    EXPECT_EQ(static_cast<size_t>(g_AudioEngine.sounds[1]->m_compressedLength), ogg.size());
    ASSERT_GT(g_AudioEngine.sounds[2]->m_alBuffer, 0);
    ALbuffer* decoded = LookupBuffer(g_MixerState.currentContext, g_AudioEngine.sounds[2]->m_alBuffer);
    // The decoded samples were made for this buffer and are not part of the game file, so the
    // buffer must be marked as the one to free them. The mask lets other flags be set too.
    EXPECT_EQ(decoded->flags & kBufferNeedsFreed, kBufferNeedsFreed);
    EXPECT_EQ(decoded->length, 44100);
    EXPECT_EQ(decoded->frequency, 44100);
    EXPECT_NEAR(Audio_SoundLength(1), 1.0f, 1e-4f);
    AudioPlaybackProperties request(0, 1.0, false);
    EXPECT_TRUE(Audio_NoiseIsPlaying(Audio_GetNoiseFromID(Audio_PlaySound(request))));
}

TEST_F(AudioPreparedTest, LoadingGroupOneRaisesItsEventAndReachesAHundred) {
    audiotest::TempFolder folder;
    audiotest::GameFolderScope directory(folder.Root());
    std::vector<std::optional<SoundRecord>> sounds = {Sound("snd_menu", 0, 0, 0)};
    // The music sounds get ids 1 to 4, since snd_menu is 0, and use entries 0 to 3 of group 1's
    // own file.
    for (int i = 0; i < 4; ++i) sounds.push_back(Sound("snd_music" + std::to_string(i), 0, i, 1));
    ASSERT_TRUE(LoadAndPrepare(GameFile(sounds, {Wav()}, {"audiogroup_default", "music"})));
    audiotest::WriteFile(folder.Path("audiogroup1.dat"),
                         gamedata::AudioGroupFile({Wav(), Wav(), Wav(), Wav()}));
    EXPECT_FALSE(g_AudioGroups.IsGroupLoaded(1));
    EXPECT_EQ(g_AudioGroups.GetLoadProgress(1), 0);
    {
        // The inner scope ends the recording before the group loads. Locals are destroyed in
        // reverse order, so dbg_csol is put back before the console it points to goes away; keep
        // the two declarations in this order.
        RecordingConsole console;
        ScopedValue<tagIConsole*> debug(dbg_csol, &console);
        AudioPlaybackProperties early(1, 1.0, false);
        EXPECT_EQ(Audio_PlaySound(early), -1);
        EXPECT_EQ(console.text, "Error: Audio group for snd_music0 (1) is not loaded\n");
    }
    // Group 0 comes with the game file itself, so a request to load it is refused.
    EXPECT_FALSE(g_AudioGroups.LoadGroup(0));
    ASSERT_TRUE(g_AudioGroups.LoadGroup(1));
    EXPECT_FALSE(g_AudioGroups.LoadGroup(1));  // already loading
    WaitForGroup(1);
    ASSERT_TRUE(g_AudioGroups.IsGroupLoaded(1));
    EXPECT_EQ(g_AudioGroups.GetLoadProgress(1), 100);
    EXPECT_EQ(g_AudioGroups.GetGroup(1)->m_soundsPrepared, 4);
    std::vector<QueuedAsyncEvent> events = QueuedAsyncEvents();
    // Four sounds were prepared, but the event belongs to the group, so there is exactly one.
    ASSERT_EQ(events.size(), 1u);
    const QueuedAsyncEvent& event = events[0];
    EXPECT_EQ(event.subtype, 72);
    EXPECT_EQ(audiotest::MapText(event.map, "type"), "audiogroup_load");
    EXPECT_EQ(audiotest::MapNumber(event.map, "group_id"), 1.0);
    // Sound 2 is snd_music1. It loops, so its voice is certain to be playing still when the group
    // is unloaded.
    AudioPlaybackProperties request(2, 1.0, true);
    int32_t handle = Audio_PlaySound(request);
    EXPECT_TRUE(Audio_SoundIsPlaying(handle));

    // Unloading waits for the group's voices to stop.
    ASSERT_TRUE(g_AudioGroups.UnloadGroup(1));
    Frame();
    // A stopped voice needs more than one tick to end, so after a single frame the group must
    // still hold its data. The three frames that follow give the voice time to finish.
    EXPECT_EQ(g_AudioGroups.GetGroup(1)->m_state, CAudioGroup::eUnloading);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(g_AudioGroups.GetGroup(1)->m_state, CAudioGroup::eUnloaded);
    EXPECT_EQ(g_AudioEngine.sounds[2]->m_alBuffer, -1);
    // And loads again, with the same loader record.
    ASSERT_TRUE(g_AudioGroups.LoadGroup(1));
    WaitForGroup(1);
    EXPECT_TRUE(g_AudioGroups.IsGroupLoaded(1));
    // The first load's event is still queued: one event for each load, and none for the unload
    // between them.
    EXPECT_EQ(QueuedAsyncEvents().size(), 2u);
}

TEST_F(AudioPreparedTest, GroupFilesThatAreMissingOrDamagedAreRefused) {
    audiotest::TempFolder folder;
    audiotest::GameFolderScope directory(folder.Root());
    ASSERT_TRUE(LoadAndPrepare(GameFile({Sound("snd_music", 0, 0, 1), Sound("snd_voice", 0, 0, 2)}, {Wav()},
                                        {"audiogroup_default", "music", "voices"})));
    RecordingConsole console;
    ScopedValue<tagIConsole*> debug(dbg_csol, &console);
    // No group file has been written yet, and the failure is reported by the call itself, not
    // later by the loader.
    EXPECT_FALSE(g_AudioGroups.LoadGroup(1));
    // The file layer names the path it could not read, then the group its file.
    EXPECT_EQ(console.text,
              "filename is " + folder.Path("audiogroup1.dat") + "\nFailed to load audiogroup1.dat\n");
    std::vector<uint8_t> bad = gamedata::AudioGroupFile({Wav()});
    // Bytes 8 to 11 are the chunk's tag, so the file keeps its outer form but has no AUDO chunk.
    memcpy(&bad[8], "AUDX", 4);
    audiotest::WriteFile(folder.Path("audiogroup1.dat"), bad);
    std::vector<uint8_t> empty = gamedata::AudioGroupFile({Wav()});
    // The chunk's length follows its tag, at byte 12. A length of zero leaves no room even for the
    // entry count.
    memset(&empty[12], 0, 4);
    audiotest::WriteFile(folder.Path("audiogroup2.dat"), empty);
    console.text.clear();
    EXPECT_FALSE(g_AudioGroups.LoadGroup(1));
    EXPECT_FALSE(g_AudioGroups.LoadGroup(2));
    EXPECT_EQ(console.text, "Format error loading audiogroup1.dat\nFormat error loading audiogroup2.dat\n");
    // A refused file must leave the group unloaded and holding no memory, or the retry further
    // down could not start.
    EXPECT_EQ(g_AudioGroups.GetGroup(1)->m_state, CAudioGroup::eUnloaded);
    EXPECT_EQ(g_AudioGroups.GetGroup(1)->m_pFileData, nullptr);
    // An entry that lies outside its group file leaves the sound without data.
    std::vector<uint8_t> lying = gamedata::AudioGroupFile({Wav()});
    // Still positive as a signed 32-bit number, so a check for negative offsets would miss it. It
    // is 15 short of the largest such number, so adding 16 to it would overflow.
    uint32_t far = 0x7FFFFFF0;
    // Byte 16 holds the entry count and byte 20 the first entry's offset.
    memcpy(&lying[20], &far, 4);
    audiotest::WriteFile(folder.Path("audiogroup1.dat"), lying);
    // Unlike a wrong tag or length, one bad entry does not refuse the whole file: the group loads,
    // and only that sound goes without data.
    ASSERT_TRUE(g_AudioGroups.LoadGroup(1));
    WaitForGroup(1);
    EXPECT_EQ(g_AudioEngine.sounds[0]->m_pAudioEntry, nullptr);
    AudioPlaybackProperties request(0, 1.0, false);
    EXPECT_FALSE(Audio_SoundIsPlaying(Audio_PlaySound(request)));
}

}  // namespace
