// The platform's music player and voice pools on the mixer: where tracks are found, which files
// give a player, restarting without reloading, stop, pause and resume, the volumes with the master
// factor, the eight voices taken in turn, and the data a pool refuses.
#include "runner/audio/platform_music.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runner/platform/paths.h"
#include "tests/audio/audio_fixture.h"

namespace {

using audiotest::MixerTest;
using audiotest::Sine16;
using audiotest::TempFolder;
using audiotest::WriteFile;

// A game folder holding game.ios, with the mixer current and the player state reset.
class PlatformMusicTest : public MixerTest {
protected:
    void SetUp() override {
        MixerTest::SetUp();
        MemoryManager::Free(g_GamePaths.gameName);
        g_GamePaths.gameName = zv_strdup(m_folder.Path("game.ios").c_str());
        g_Paths.initFilePathBuffer = false;
        g_PlatformMusic = PlatformMusicState{};
    }
    void TearDown() override {
        Mac_ReleaseMusic();
        g_PlatformMusic = PlatformMusicState{};
        MemoryManager::Free(g_GamePaths.gameName);
        g_GamePaths.gameName = nullptr;
        g_Paths.initFilePathBuffer = false;
        MixerTest::TearDown();
    }
    // A 440 Hz tone (a second by default) as a WAV file in the game folder.
    void WriteTone(const std::string& name, int frames = 48000) {
        WriteFile(m_folder.Path(name), gamedata::WavImage(1, 16, 48000, Sine16(440, 48000, frames)));
    }
    static int32_t State(uint32_t source) {
        int32_t state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    }
    // The gain last set on the source.
    float Gain(uint32_t source) { return Record(source) != nullptr ? Record(source)->gain : -1.0f; }
    // The name of the buffer the source plays.
    int32_t BufferOf(uint32_t source) {
        ALsource* record = Record(source);
        return record != nullptr && record->currentBuffer != nullptr ? record->currentBuffer->name : 0;
    }
    uint32_t Offset(uint32_t source) { return Record(source) != nullptr ? Record(source)->sampleOffset : 0; }

    TempFolder m_folder;
    ConsoleCapture m_console;
    ScopedValue<char*> m_gameName{g_GamePaths.gameName};
};

TEST_F(PlatformMusicTest, WhichFilesGiveAPlayer) {
    WriteTone("music.wav");
    WriteFile(m_folder.Path("song.mp3"), {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0, 0xFF, 0xFB, 0x90, 0x64});
    WriteFile(m_folder.Path("broken.wav"), {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'});
    std::vector<uint8_t> ogg = audiotest::EncodeOgg(m_folder, "tone", Sine16(440, 44100, 44100), 1, 44100);
    const struct {
        const char* asked;
        bool plays;
    } cases[] = {
        {"Music.WAV", true},     // found under its lower-case name
        {"song.mp3", false},     // no MP3 decoder
        {"broken.wav", false},   // a WAV image the reader refuses
        {"missing.ogg", false},  // no such file anywhere
        {"TONE.OGG", !ogg.empty()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        m_console.console.text.clear();
        Mac_PlayMP3(c.asked, false);
        EXPECT_EQ(Mac_PlayingMP3(), c.plays);
        if (c.plays) {
            std::string lower = c.asked;
            for (char& ch : lower) ch = static_cast<char>(tolower(ch));
            ASSERT_NE(g_PlatformMusic.fileName, nullptr);
            EXPECT_EQ(std::string(g_PlatformMusic.fileName), m_folder.Path(lower));
            EXPECT_NE(Mac_MusicSource(), 0u);
            EXPECT_EQ(m_console.console.text.find("MP3 error"), std::string::npos);
        } else {
            // The failed load and the missing player each write the line; the path is forgotten.
            EXPECT_EQ(g_PlatformMusic.fileName, nullptr);
            EXPECT_EQ(g_PlatformMusic.player, nullptr);
            EXPECT_EQ(
                m_console.console.text.find("MP3 error - (null)\nMP3 error - (null)\n") != std::string::npos,
                true)
                << m_console.console.text;
        }
    }
}

// Names stay inside the game's folder, and only regular files are opened: a track outside it
// (climbing out, absolute, through a link) gives no player, and a named pipe in the folder is
// refused at once instead of blocking the game.
TEST_F(PlatformMusicTest, TracksStayInTheGameFolderAndArePlainFiles) {
    TempFolder outside;
    WriteFile(outside.Path("tone.wav"), gamedata::WavImage(1, 16, 48000, Sine16(440, 48000, 4800)));
    std::filesystem::create_directory(m_folder.Path("music"));
    std::filesystem::create_symlink(outside.Path("tone.wav"), m_folder.Path("music/linked.wav"));
    std::filesystem::create_directory_symlink(outside.Root(), m_folder.Path("elsewhere"));
    ASSERT_EQ(mkfifo(m_folder.Path("pipe.wav").c_str(), 0600), 0);
    std::string climb = "../" + std::filesystem::path(outside.Root()).filename().string() + "/tone.wav";
    for (const std::string& name : {climb, outside.Path("tone.wav"), std::string("music/linked.wav"),
                                    std::string("elsewhere/tone.wav"), std::string("pipe.wav")}) {
        SCOPED_TRACE(name);
        Mac_PlayMP3(name.c_str(), false);
        EXPECT_FALSE(Mac_PlayingMP3());
        EXPECT_EQ(g_PlatformMusic.player, nullptr);
    }
    WriteTone("music/inside.wav", 4800);
    Mac_PlayMP3("music/inside.wav", false);
    EXPECT_TRUE(Mac_PlayingMP3()) << "a track in a folder of the game plays";
}

TEST_F(PlatformMusicTest, PlayingTheLoadedTrackRestartsItWithoutReloading) {
    WriteTone("music.wav");
    WriteTone("other.wav", 24000);
    Mac_PlayMP3("music.wav", true);
    uint32_t source = Mac_MusicSource();
    ASSERT_NE(source, 0u);
    int32_t looping = 0;
    alGetSourcei(source, AL_LOOPING, &looping);
    EXPECT_EQ(looping, 1);
    Mix(4800);
    EXPECT_GT(Offset(source), 0u);

    Mac_PlayMP3("MUSIC.wav", false);
    EXPECT_EQ(Mac_MusicSource(), source) << "the same track is not loaded again";
    EXPECT_EQ(Offset(source), 0u);
    EXPECT_EQ(State(source), AL_PLAYING);
    alGetSourcei(source, AL_LOOPING, &looping);
    EXPECT_EQ(looping, 0);

    // Stopping keeps the player and its path; the next play starts from the beginning.
    Mix(4800);
    Mac_StopMP3();
    EXPECT_FALSE(Mac_PlayingMP3());
    ASSERT_NE(g_PlatformMusic.fileName, nullptr);
    Mac_ResumeMP3();
    EXPECT_FALSE(Mac_PlayingMP3()) << "a stopped track stays stopped";
    Mac_PlayMP3("music.wav", false);
    EXPECT_EQ(Mac_MusicSource(), source);
    EXPECT_EQ(Offset(source), 0u);
    EXPECT_TRUE(Mac_PlayingMP3());

    // Pause holds the place; resume goes on from it.
    Mix(4800);
    uint32_t place = Offset(source);
    Mac_PauseMP3();
    EXPECT_FALSE(Mac_PlayingMP3());
    Mix(4800);
    EXPECT_EQ(Offset(source), place);
    Mac_ResumeMP3();
    EXPECT_TRUE(Mac_PlayingMP3());
    EXPECT_EQ(Offset(source), place);

    // Another track releases the first player.
    int32_t buffer = BufferOf(source);
    ASSERT_NE(buffer, 0);
    ASSERT_NE(LookupBuffer(m_context, buffer), nullptr);
    Mac_PlayMP3("other.wav", false);
    EXPECT_EQ(LookupBuffer(m_context, buffer), nullptr) << "the first track's buffer was deleted";
    ALsource* playing = Record(Mac_MusicSource());
    ASSERT_NE(playing, nullptr);
    ASSERT_NE(playing->currentBuffer, nullptr);
    EXPECT_EQ(playing->currentBuffer->length, 24000) << "the second track plays";
    EXPECT_TRUE(Mac_PlayingMP3());
    EXPECT_EQ(std::string(g_PlatformMusic.fileName), m_folder.Path("other.wav"));
}

TEST_F(PlatformMusicTest, VolumesTakeTheMasterFactorWhenSet) {
    WriteTone("music.wav");
    Mac_SetMasterVolume(0.5f);
    Mac_PlayMP3("music.wav", false);
    uint32_t source = Mac_MusicSource();
    EXPECT_FLOAT_EQ(Gain(source), 1.0f) << "a play sets the music volume alone";
    Mac_MP3_SetVolume(0.5f);
    EXPECT_FLOAT_EQ(Gain(source), 0.25f);
    EXPECT_FLOAT_EQ(g_PlatformMusic.volume, 0.5f);
    Mac_PlayMP3("music.wav", false);
    EXPECT_FLOAT_EQ(Gain(source), 0.5f);
    // Without a player only the music volume changes.
    Mac_ReleaseMusic();
    Mac_MP3_SetVolume(0.75f);
    EXPECT_FLOAT_EQ(g_PlatformMusic.volume, 0.75f);
}

TEST_F(PlatformMusicTest, InitReleasesThePlayerSoTheTrackLoadsAgain) {
    WriteTone("music.wav");
    Mac_PlayMP3("music.wav", false);
    ASSERT_NE(g_PlatformMusic.player, nullptr);
    int32_t buffer = BufferOf(Mac_MusicSource());
    ASSERT_NE(buffer, 0);
    Mac_InitAudio();
    EXPECT_EQ(g_PlatformMusic.player, nullptr);
    EXPECT_EQ(g_PlatformMusic.fileName, nullptr);
    // The mixer no longer reads the released track's bytes.
    EXPECT_EQ(LookupBuffer(m_context, buffer), nullptr);
    Mix(4800);
    Mac_PlayMP3("music.wav", false);
    EXPECT_TRUE(Mac_PlayingMP3());
}

class VoicePoolTest : public PlatformMusicTest {
protected:
    void SetUp() override {
        PlatformMusicTest::SetUp();
        m_image = gamedata::WavImage(1, 16, 48000, Sine16(440, 48000, 48000));
    }
    MacWAVHandle* Pool() { return Mac_InitWAV(m_image.data(), static_cast<int32_t>(m_image.size())); }
    std::vector<uint8_t> m_image;
};

TEST_F(VoicePoolTest, PlaysTakeTheEightVoicesInTurn) {
    MacWAVHandle* pool = Pool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->nextVoice, 0);
    EXPECT_FLOAT_EQ(pool->volume, 1.0f);
    for (int i = 0; i < kMacWAVVoices; ++i) {
        EXPECT_NE(pool->voices[i], 0u);
        EXPECT_EQ(State(pool->voices[i]), AL_INITIAL);
    }
    EXPECT_FALSE(Mac_Playing(pool));
    for (int i = 0; i < kMacWAVVoices; ++i) {
        Mac_Play(pool, i == 3);
        EXPECT_EQ(State(pool->voices[i]), AL_PLAYING) << "voice " << i;
        if (i + 1 < kMacWAVVoices) {
            EXPECT_EQ(State(pool->voices[i + 1]), AL_INITIAL);
        }
    }
    int32_t looping = 0;
    alGetSourcei(pool->voices[3], AL_LOOPING, &looping);
    EXPECT_EQ(looping, 1);
    EXPECT_EQ(pool->nextVoice, 0);
    Mix(4800);
    // The ninth play restarts voice 0 from its beginning and leaves the others where they are.
    Mac_Play(pool, false);
    EXPECT_EQ(Offset(pool->voices[0]), 0u);
    for (int i = 1; i < kMacWAVVoices; ++i) EXPECT_GT(Offset(pool->voices[i]), 0u) << "voice " << i;
    EXPECT_EQ(pool->nextVoice, 1);
    EXPECT_TRUE(Mac_Playing(pool));

    Mac_Stop(pool);
    EXPECT_FALSE(Mac_Playing(pool));
    EXPECT_EQ(pool->nextVoice, 0);
    Mac_FreeWAV(pool);
}

TEST_F(VoicePoolTest, VolumeIsCappedAboveAndAppliedToPlayingVoices) {
    MacWAVHandle* pool = Pool();
    ASSERT_NE(pool, nullptr);
    Mac_SetMasterVolume(0.5f);
    Mac_Play(pool, false);
    Mac_Play(pool, false);
    const struct { float asked, stored; } cases[] = {{2.0f, 1.0f}, {0.4f, 0.4f}, {-0.5f, -0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        Mac_WAV_SetVolume(pool, c.asked);
        EXPECT_FLOAT_EQ(pool->volume, c.stored);
        EXPECT_EQ(pool->nextVoice, 0);
    }
    Mac_WAV_SetVolume(pool, 0.4f);
    EXPECT_FLOAT_EQ(Gain(pool->voices[0]), 0.2f);
    EXPECT_FLOAT_EQ(Gain(pool->voices[1]), 0.2f);
    EXPECT_FLOAT_EQ(Gain(pool->voices[2]), 1.0f) << "a voice that is not playing keeps its gain";
    // The next play starts over at voice 0 with volume x master.
    Mix(4800);
    Mac_Play(pool, false);
    EXPECT_EQ(Offset(pool->voices[0]), 0u);
    EXPECT_FLOAT_EQ(Gain(pool->voices[0]), 0.2f);
    Mac_FreeWAV(pool);
}

std::vector<std::string> TempDeleteMeFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path())) {
        std::string name = entry.path().filename().string();
        if (name.rfind("zorvoTempDeleteMe_", 0) == 0) names.push_back(name);
    }
    return names;
}

TEST_F(VoicePoolTest, DataThatMakesNoVoiceGivesNoPool) {
    const std::vector<uint8_t> midi = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96};
    const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e', '!', '!'};
    std::vector<std::string> before = TempDeleteMeFiles();
    const struct {
        const char* name;
        const std::vector<uint8_t>& bytes;
    } cases[] = {{"MIDI", midi}, {"not a WAV image", text}, {"a cut WAV image", m_image}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t length = static_cast<int32_t>(c.bytes.size());
        if (&c.bytes == &m_image) length = 20;
        EXPECT_EQ(Mac_InitWAV(c.bytes.data(), length), nullptr);
    }
    EXPECT_EQ(TempDeleteMeFiles(), before) << "MIDI data leaves no temporary file behind";
    EXPECT_EQ(Mac_InitWAV(nullptr, 10), nullptr);

    // Without a mixer context no voice can be made either.
    alcMakeContextCurrent(nullptr);
    EXPECT_EQ(Pool(), nullptr);
    alcMakeContextCurrent(m_context);

    // A null handle is harmless everywhere.
    Mac_Play(nullptr, true);
    Mac_Stop(nullptr);
    Mac_WAV_SetVolume(nullptr, 0.5f);
    EXPECT_FALSE(Mac_Playing(nullptr));
    Mac_FreeWAV(nullptr);
}

}  // namespace
