// The input sink: a recording of chosen parts of the input state, saved compressed and played
// back step for step with the random generator's state restored; refusals and damaged files. And
// the virtual-key table in the game-state buffer.
#include "runner/data/input_sink.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runner/core/random.h"
#include "runner/data/buffer.h"
#include "runner/data/virtual_keys_serialise.h"
#include "runner/platform/async_events.h"
#include "runner/platform/input_raw_file.h"
#include "runner/platform/input_state.h"
#include "runner/platform/paths.h"
#include "runner/platform/view_input.h"
#include "runner/platform/virtual_keys.h"
#include "tests/support/posted_async_events.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"

namespace {

// Each test runs with a data folder of its own and with input state, view and posted events reset,
// so nothing a test saves or presses reaches the next one.
class InputSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's name over the X's, so this has to be a writable array and
        // not a pointer to a literal.
        char folder[] = "/tmp/zv_sink_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_folder = folder;
        const char* xdg = getenv("XDG_DATA_HOME");
        // The text is copied because setenv below may invalidate the pointer getenv gave. m_hadXdg
        // tells an unset variable from an empty one, which both leave "" here.
        m_savedXdg = xdg != nullptr ? xdg : "";
        m_hadXdg = xdg != nullptr;
        setenv("XDG_DATA_HOME", m_folder.c_str(), 1);
        // Cleared after XDG_DATA_HOME has changed. TearDown does the same once the old value is
        // back.
        g_Paths.initFilePathBuffer = false;
        g_InputState = InputState{};
        View_Reset();
        IO_Init();
        PostedAsyncEvents().clear();
    }
    void TearDown() override {
        IO_Quit();
        g_InputState = InputState{};
        View_Reset();
        PostedAsyncEvents().clear();
        if (m_hadXdg) {
            setenv("XDG_DATA_HOME", m_savedXdg.c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        g_Paths.initFilePathBuffer = false;
        std::filesystem::remove_all(m_folder);
    }
    std::string SavePath(const char* name) {
        // A gtest ASSERT returns without a value and would not compile in a function returning a
        // string, hence EXPECT.
        std::string path;
        EXPECT_TRUE(SaveAreaPath(name, path));
        return path;
    }
    // Input for step i of a run: keys, buttons, the wheel and the pointer change from step to step.
    static void Drive(int step) {
        // Key 68, for example, goes down at step 3 and up at step 5, while 65 stays down from step
        // 0 to step 17. The button is pressed on even steps and released on steps 1, 4, 7 and so
        // on, so steps 4, 10 and 16 hold a press and a release together.
        if (step % 3 == 0) View_KeyDown(65 + step % 5, 0);
        if (step % 4 == 1) View_KeyUp(65 + (step + 3) % 5);
        if (step % 2 == 0) View_MouseDown(kMouseBitLeft);
        if (step % 3 == 1) View_MouseUp(kMouseBitLeft);
        if (step % 5 == 2) View_MouseWheel(step % 2 == 0 ? 1.0f : -1.0f);
        View_SetMousePosition(step * 7, 300 - step * 3);
    }
    // Recording and playback are compared through this block, so the parts a recording does not
    // carry are zeroed on both sides; otherwise they could differ although the playback is right.
    static std::vector<uint8_t> Snapshot() {
        std::vector<uint8_t> block(kRawInputBlockSize);
        IO_RawBlock_Write(block.data());
        // The typed text and the view's pointer are not recorded.
        std::fill(block.begin(), block.begin() + 4104, 0);
        std::fill(block.end() - 8, block.end(), 0);
        return block;
    }

    std::string m_folder, m_savedXdg;
    bool m_hadXdg = false;
    ConsoleCapture m_console;
    PostedAsyncEventCapture m_posted;
    // As a member it is built before SetUp and destroyed after TearDown, so it spans every change
    // a test makes to the hooks.
    ScopedValue<InputStepHooks> m_hooks{g_InputStepHooks};
};

TEST_F(InputSinkTest, RecordingThenPlaybackGiveIdenticalSteps) {
    cInputSink sink;
    ScopedValue<cInputSink*> global(g_InputSink.inputSink, &sink);
    // With this hook set, IO_Start_Step alone drives the sink: the test calls neither RecordFrame
    // nor PlaybackFrame, yet 20 frames are counted.
    g_InputStepHooks.inputSinkStep = InputSink_Step;
    InitRandom(12345);
    RndState atStart;
    GetRndState(atStart);
    sink.StartRecording(kRecordMouseDevice0 | kRecordKeyboard);
    std::vector<std::vector<uint8_t>> recorded;
    std::vector<uint32_t> draws;
    for (int step = 0; step < 20; ++step) {
        // The order matters: input first, then the step that records it, then the snapshot of the
        // result. The single draw per step must be matched by one draw per step in the playback,
        // or the two random sequences drift apart.
        Drive(step);
        IO_Start_Step();
        recorded.push_back(Snapshot());
        draws.push_back(ZVRandom());
    }
    EXPECT_EQ(sink.FrameCount(), 20);
    sink.SaveRecording("replay.rec");
    EXPECT_FALSE(sink.Recording());
    EXPECT_FALSE(sink.HasRecordBuffer()) << "saving frees the record buffer";
    ASSERT_TRUE(std::filesystem::exists(SavePath("replay.rec")));

    // The replay: no live input, the random generator somewhere else.
    IO_Init();
    View_Reset();
    // A different seed, so equal draws below can only come from the random state kept in the
    // recording.
    InitRandom(999);
    cInputSink player;
    // The hook stays in place, so the steps from here on go to the player.
    g_InputSink.inputSink = &player;
    player.LoadPlaybackBuffer("replay.rec");
    EXPECT_NE(m_console.console.text.find("Found input playback of 20 frames \n"), std::string::npos);
    player.StartPlayback();
    for (int step = 0; step < 20; ++step) {
        IO_Start_Step();
        EXPECT_EQ(Snapshot(), recorded[static_cast<size_t>(step)]) << "step " << step;
        EXPECT_EQ(ZVRandom(), draws[static_cast<size_t>(step)]) << "step " << step;
    }
    // The recording is used up: the next step ends the playback with its event.
    IO_Start_Step();
    EXPECT_FALSE(player.Playing());
    // ASSERT and not EXPECT, because the lines below index the first event. SetUp emptied the
    // list, so this event is the playback's own.
    ASSERT_EQ(PostedAsyncEvents().size(), 1u);
    EXPECT_EQ(PostedAsyncEvents()[0].subtype, 75);
    EXPECT_EQ(PostedAsyncEvents()[0].entries[0].key, "type");
    EXPECT_EQ(PostedAsyncEvents()[0].entries[0].text, "ReplayPlaybackStopped");
}

TEST_F(InputSinkTest, TheRecordingsLayout) {
    // Each value takes 4 bytes, so two keyboard frames add 2 * 4 * 773 = 6184 bytes. All mouse
    // devices take 210 values, ten times the 21 of device 0, and setting the device 0 flag as well
    // adds no further 21.
    const struct {
        int32_t flags;
        size_t valuesPerFrame;
    } cases[] = {{kRecordKeyboard, 773},
                 {kRecordAllMouseDevices | kRecordMouseDevice0, 210},
                 {kRecordMouseDevice0, 21},
                 {0, 0}};
    for (const auto& c : cases) {
        cInputSink sink;
        sink.StartRecording(c.flags);
        // Measured before any frame is recorded, so this is the header alone: 90 bytes.
        size_t header = sink.RecordedBytes().size();
        EXPECT_EQ(header, 4u + 4 + 4 + 64 + 4 + 4 + 4 + 2) << "version, random state, counts, the name 0x04";
        sink.RecordFrame();
        sink.RecordFrame();
        EXPECT_EQ(sink.RecordedBytes().size() - header, 2 * 4 * c.valuesPerFrame) << c.flags;
        std::vector<uint8_t> bytes = sink.RecordedBytes();
        // The version is stored with its low byte first.
        EXPECT_EQ(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24, kInputRecordingVersion);
        EXPECT_EQ(bytes[header - 2], 4) << "no name";
        EXPECT_EQ(bytes[header - 1], 0);
    }
}

TEST_F(InputSinkTest, RefusalsAreConsoleLines) {
    cInputSink sink;
    sink.RecordFrame();
    sink.SaveRecording("x.rec");
    sink.PlaybackFrame();
    sink.StartRecording(kRecordKeyboard);
    sink.StartRecording(kRecordKeyboard);
    sink.StartPlayback();
    sink.PlaybackFrame();
    sink.SaveRecording("twice.rec");
    sink.SaveRecording("twice.rec");
    sink.LoadPlaybackBuffer("missing.rec");
    const char* lines[] = {
        "Not recording, can't record frame\n",
        "Unable to find RecordBuffer, can't save recording\n",
        "Unable to find PlayBuffer, can't playback frame\n",
        "Input already recording, can't record\n",
        "Input already recording, can't playback\n",
        "Recording, can't playback frame\n",
        "Unable to load file unable to playback input missing.rec\n",
    };
    const std::string& console = m_console.console.text;
    for (const char* line : lines) EXPECT_NE(console.find(line), std::string::npos) << line;
    // This line is expected twice, from the save of x.rec and from the second save of twice.rec,
    // so the second search starts just past the first match.
    size_t first = console.find("Unable to find RecordBuffer, can't save recording\n");
    EXPECT_NE(console.find("Unable to find RecordBuffer, can't save recording\n", first + 1),
              std::string::npos)
        << "the second save finds no buffer";
}

// Writes a recording file from raw bytes (compressed as the sink saves them).
void WriteCompressed(const std::string& path, const std::vector<uint8_t>& bytes) {
    // compress needs room for the worst case and then sets size to the bytes really used; only
    // those are written to the file.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> out(size);
    ASSERT_EQ(compress(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size())), Z_OK);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(size));
}

TEST_F(InputSinkTest, DamagedRecordingsAreRefused) {
    // Version 20816: refused, and no random state installed.
    cInputSink recorder;
    recorder.StartRecording(kRecordKeyboard);
    std::vector<uint8_t> bytes = recorder.RecordedBytes();
    // The current version 20817 is 0x5151, so changing the low byte to 0x50 gives 0x5150, which is
    // 20816.
    bytes[0] = 0x50;  // 20816
    WriteCompressed(SavePath("old.rec"), bytes);
    // Reseeded after the recorder was started, so installing the state from the file would show in
    // the comparison below.
    InitRandom(77);
    RndState before;
    GetRndState(before);
    cInputSink player;
    player.LoadPlaybackBuffer("old.rec");
    EXPECT_NE(m_console.console.text.find("Version mismatch in input playback 20816 to 20817 \n"),
              std::string::npos);
    RndState after;
    GetRndState(after);
    EXPECT_EQ(before.seed, after.seed);
    EXPECT_EQ(before.index, after.index);

    // A header cut short, a random index outside the state and a file that is no zlib stream.
    std::vector<uint8_t> header = recorder.RecordedBytes();
    // 30 of the header's 90 bytes keep the version whole and end inside the 64 bytes of random
    // state, so the version check passes and a later read fails.
    std::vector<uint8_t> cut(header.begin(), header.begin() + 30);
    WriteCompressed(SavePath("cut.rec"), cut);
    std::vector<uint8_t> badIndex = recorder.RecordedBytes();
    // The index starts at offset 8, and 200 is more than the 64-byte state can hold entries.
    badIndex[8] = 200;
    WriteCompressed(SavePath("index.rec"), badIndex);
    std::ofstream(SavePath("garbage.rec")) << "not compressed at all";
    for (const char* name : {"cut.rec", "index.rec", "garbage.rec"}) {
        // Emptied for each file, so a match cannot come from the one before.
        m_console.console.text.clear();
        cInputSink sink;
        sink.LoadPlaybackBuffer(name);
        EXPECT_NE(
            m_console.console.text.find(std::string("Unable to load file unable to playback input ") + name),
            std::string::npos)
            << name;
        // A refused load must leave no buffer behind, which the next call shows by its console
        // line.
        sink.StartPlayback();
        sink.PlaybackFrame();  // nothing to play
        EXPECT_NE(m_console.console.text.find("Unable to find PlayBuffer, can't playback frame\n"),
                  std::string::npos)
            << name;
    }
}

TEST_F(InputSinkTest, ARecordingThatEndsEarlyStopsBeforeItsLastFrame) {
    cInputSink recorder;
    recorder.StartRecording(kRecordMouseDevice0);
    recorder.RecordFrame();
    recorder.RecordFrame();
    recorder.SaveRecording("two.rec");
    cInputSink player;
    player.LoadPlaybackBuffer("two.rec");
    player.StartPlayback();
    player.PlaybackFrame();
    player.PlaybackFrame();
    // Both frames have played by now; the third call is the one that finds the end and stops the
    // playback.
    EXPECT_EQ(player.FrameCounter(), 2);
    player.PlaybackFrame();
    EXPECT_FALSE(player.Playing());
    EXPECT_NE(m_console.console.text.find("Ending playback as we have reached the end of the buffer"),
              std::string::npos);
}

class VirtualKeySaveTest : public InputSinkTest {};

TEST_F(VirtualKeySaveTest, TheTableRoundTripsThroughTheBuffer) {
    SVirtualKey* key = AllocateVirtualKey();
    *key = SVirtualKey{kVirtualKeyActive | kVirtualKeyVisible, 0, 10, 20, 40, 60, 30, 40, {0, 0}, 65, 0};
    // The buffer must be able to grow: two slots alone need 8 + 2 * 48 = 104 bytes, more than the
    // 64 it starts with.
    Buffer_Standard buffer(64, eBuffer_Format_Grow, 4);
    VirtualKeys_Serialise(&buffer);
    EXPECT_EQ(buffer.m_UsedSize, 8 + kVirtualKeySlots * 48) << "each value aligned to 4 bytes";
    // Clears the table, so the values checked below must have come from the buffer.
    DeleteAllVirtualKeys();
    buffer.Seek(eBuffer_Start, 0);
    ASSERT_TRUE(VirtualKeys_DeSerialise(&buffer));
    EXPECT_EQ(g_VirtualKeys.keys[0].key, 65);
    EXPECT_EQ(g_VirtualKeys.keys[0].x2, 40);
    EXPECT_EQ(g_VirtualKeys.keys[0].flags, kVirtualKeyActive | kVirtualKeyVisible);
    EXPECT_EQ(g_VirtualKeys.count, kVirtualKeySlots);
}

TEST_F(VirtualKeySaveTest, DamagedFormsLeaveTheTableAsItWas) {
    // A form from a good table, then damaged in several ways.
    Buffer_Standard good(64, eBuffer_Format_Grow, 1);
    // Alignment 1 packs the form without gaps, which the offsets below rely on: marker at 0, count
    // at 4, then 44 bytes for each slot from 8. It is written before key 77 exists, so loading any
    // of it over slot 0 would show.
    VirtualKeys_Serialise(&good);
    std::vector<uint8_t> bytes(good.m_pData, good.m_pData + good.m_UsedSize);
    SVirtualKey* key = AllocateVirtualKey();
    key->flags = kVirtualKeyActive;
    key->key = 77;
    auto withInt = [&](size_t offset, int32_t value) {
        std::vector<uint8_t> copy = bytes;
        for (int i = 0; i < 4; ++i) copy[offset + i] = static_cast<uint8_t>(value >> (8 * i));
        return copy;
    };
    // Three whole slots remain while the count still promises the full table. Slot 0 is readable
    // here, so the reader must not store slots before it knows that the entire form is good.
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 8 + 44 * 3);
    std::vector<uint8_t> badIndex = bytes;
    badIndex[8 + 2] = 0xFF;  // slot 0's index: -1 ... as int16
    badIndex[8 + 3] = 0xFF;
    const struct {
        const char* what;
        std::vector<uint8_t> form;
    } cases[] = {
        {"a wrong marker", withInt(0, 853)},
        {"a negative count", withInt(4, -1)},
        {"a count beyond the table", withInt(4, 129)},
        {"a huge count", withInt(4, 0x7FFFFFFF)},
        {"a form cut short", cut},
        {"a slot index outside the table", badIndex},
        {"nothing at all", {}},
    };
    for (const auto& c : cases) {
        // One byte more than the form, so that the empty form does not ask for a buffer of size 0.
        // Setting m_UsedSize below keeps that spare byte out of the form.
        Buffer_Standard buffer(static_cast<int32_t>(c.form.size() + 1), eBuffer_Format_Fixed, 1);
        if (!c.form.empty()) buffer.Write(c.form.data(), 1, c.form.size());
        buffer.m_UsedSize = static_cast<int32_t>(c.form.size());
        buffer.Seek(eBuffer_Start, 0);
        EXPECT_FALSE(VirtualKeys_DeSerialise(&buffer)) << c.what;
        EXPECT_EQ(g_VirtualKeys.keys[0].key, 77) << c.what;
        EXPECT_EQ(g_VirtualKeys.count, kVirtualKeySlots) << c.what;
    }
}

}  // namespace
