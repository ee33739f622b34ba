// The step's input state fed from the view: key and button edges, the typed text, the key map,
// the accessors' ranges, io_clear, and the raw step file.
#include "runner/platform/input_state.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "runner/platform/input_raw_file.h"
#include "runner/platform/runner_options.h"
#include "runner/platform/view_input.h"
#include "tests/support/scoped_value.h"

namespace {

constexpr int32_t kKeyA = 65;
constexpr int32_t kKeyB = 66;

class InputStateTest : public ::testing::Test {
protected:
    // The view collects events and the input state is built from them, so both are emptied before
    // the input system starts. Some tests call this and TearDown once per case, on top of the
    // calls the framework makes, so both must bear being repeated.
    void SetUp() override {
        g_InputState = InputState{};
        View_Reset();
        IO_Init();
    }
    void TearDown() override {
        IO_Quit();
        g_InputState = InputState{};
        View_Reset();
    }
};

// What one step reports for a key.
struct KeyFlags {
    bool held, pressed, released;
    // EXPECT_EQ compares whole records with this, so a wrong flag is reported together with the
    // other two.
    bool operator==(const KeyFlags&) const = default;
};
KeyFlags Key(int32_t key) {
    return {IO_Key_Down(key), IO_Key_Pressed(key), IO_Key_Released(key)};
}
// Reads device 0, the one the view's mouse events reach.
KeyFlags Button(int32_t button) {
    return {IO_Button_Down(button, 0), IO_Button_Pressed(button, 0), IO_Button_Released(button, 0)};
}
// Lets a failed comparison print the three flags by name instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const KeyFlags& f) {
    return out << "{held " << f.held << ", pressed " << f.pressed << ", released " << f.released << "}";
}

// Events between steps, then what the step shows.
struct KeyStep {
    std::vector<std::pair<char, int32_t>> events;  // 'd' down, 'u' up, 'c' io_clear after the step
    KeyFlags expected;
};

// Events reach the view between steps, and the step turns them into flags. Held is the state at
// the end of the step; pressed and released tell whether such an edge happened since the last one,
// so both can be set together, with or without held.
TEST_F(InputStateTest, KeyEdgesStepByStep) {
    struct Case {
        const char* name;
        std::vector<KeyStep> steps;
    };
    const Case cases[] = {
        {"held across steps: pressed on the first only, released the step after the release",
         {{{{'d', kKeyA}}, {true, true, false}},
          {{}, {true, false, false}},
          {{}, {true, false, false}},
          {{{'u', kKeyA}}, {false, false, true}},
          {{}, {false, false, false}}}},
        {"pressed and released within one step: both edges, not held",
         {{{{'d', kKeyA}, {'u', kKeyA}}, {false, true, true}}, {{}, {false, false, false}}}},
        {"repeated key-downs of a held key: one down edge",
         {{{{'d', kKeyA}, {'d', kKeyA}, {'d', kKeyA}}, {true, true, false}},
          {{{'d', kKeyA}}, {true, false, false}}}},
        {"released, pressed again in one step: held, pressed and released",
         {{{{'d', kKeyA}}, {true, true, false}}, {{{'u', kKeyA}, {'d', kKeyA}}, {true, true, true}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the case with no key held, since a key left down by the previous case would hide
        // the first press.
        SetUp();
        int step = 0;
        for (const KeyStep& s : c.steps) {
            for (auto [kind, key] : s.events) {
                // The second argument is the character the key types; 0 means none, so only the
                // key flags change.
                if (kind == 'd') View_KeyDown(key, 0);
                if (kind == 'u') View_KeyUp(key);
            }
            IO_Start_Step();
            EXPECT_EQ(Key(kKeyA), s.expected) << "step " << step++;
        }
        TearDown();
    }
}

// The current key is the latest one pressed and drops to 0 on its release; it does not fall back
// to key A, which is still held. The last key keeps its value through that release.
TEST_F(InputStateTest, CurrentAndLastKeyFollowTheView) {
    View_KeyDown(kKeyA, 0);
    View_KeyDown(kKeyB, 0);
    IO_Start_Step();
    EXPECT_EQ(IO_Key_Current_Get(), kKeyB);
    EXPECT_EQ(IO_Key_Last_Get(), kKeyB);
    View_KeyUp(kKeyB);
    IO_Start_Step();
    EXPECT_EQ(IO_Key_Current_Get(), 0) << "the current key was released";
    EXPECT_EQ(IO_Key_Last_Get(), kKeyB);
    EXPECT_TRUE(IO_Key_Down(kKeyA));
    View_KeyUp(kKeyA);
    IO_Start_Step();
    EXPECT_EQ(IO_Key_Current_Get(), 0) << "releasing another key leaves it";
}

// The view receives key A throughout, but the flags and the current key are those of B. The
// release goes through the map as well; otherwise B would stay held.
TEST_F(InputStateTest, KeyMapTranslatesBeforeTheArrays) {
    IO_Keymap_Set(kKeyA, kKeyB);
    View_KeyDown(kKeyA, 0);
    IO_Start_Step();
    EXPECT_EQ(Key(kKeyB), (KeyFlags{true, true, false}));
    EXPECT_EQ(Key(kKeyA), (KeyFlags{false, false, false}));
    EXPECT_EQ(IO_Key_Current_Get(), kKeyB);
    View_KeyUp(kKeyA);
    IO_Start_Step();
    EXPECT_EQ(Key(kKeyB), (KeyFlags{false, false, true}));

    EXPECT_EQ(IO_Keymap_Get(kKeyA), kKeyB);
    EXPECT_EQ(IO_Keymap_Get(-1), -1) << "outside 0 to 255 a key maps to itself";
    EXPECT_EQ(IO_Keymap_Get(300), 300);
    // Codes from 256 upwards have no entry in the map, so setting one is ignored and reading it
    // gives the code itself.
    IO_Keymap_Set(256, 5);
    EXPECT_EQ(IO_Keymap_Get(256), 256);
    // Clearing the map brings back the identity, not zeros: key A maps to A again.
    IO_Keymap_Clear();
    EXPECT_EQ(IO_Keymap_Get(kKeyA), kKeyA);
    // A map to a code outside the arrays reports no key, and touches nothing beyond them.
    IO_Keymap_Set(kKeyA, 400);
    View_KeyDown(kKeyA, 0);
    IO_Start_Step();
    EXPECT_EQ(IO_Key_Current_Get(), 400);
    EXPECT_FALSE(IO_Key_Pressed(kKeyA));
}

// Buttons count from 1 to 5 and devices from 0 to 9, so button 0, button 6, device 10 and device
// -1 are all refused. Reads outside the ranges answer false or 0, and writes leave the present
// value as it was.
TEST_F(InputStateTest, AccessorsOutsideTheirRangesAnswerNothing) {
    View_KeyDown(kKeyA, 0);
    View_MouseDown(kMouseBitLeft);
    IO_Start_Step();
    EXPECT_FALSE(IO_Key_Down(300));
    EXPECT_FALSE(IO_Key_Down(-1));
    EXPECT_FALSE(IO_Button_Down(6, 0));
    EXPECT_FALSE(IO_Button_Down(0, 0));
    EXPECT_FALSE(IO_Button_Down(1, 10));
    EXPECT_FALSE(IO_Button_Down(1, -1));
    EXPECT_TRUE(IO_Button_Down(1, 0));
    EXPECT_FALSE(IO_Wheel_Up(10));
    EXPECT_EQ(IO_Button_Current_Get(10), 0);
    IO_Key_Current_Set(-5);
    EXPECT_EQ(IO_Key_Current_Get(), kKeyA) << "a negative key is ignored";
    IO_Key_Current_Set(70);
    EXPECT_EQ(IO_Key_Current_Get(), 70);
    IO_Button_Current_Set(6, 0);
    // The left button is still the current one; button 6 was not taken over.
    EXPECT_EQ(IO_Button_Current_Get(0), 1);
    IO_Key_Clear(kKeyA);
    EXPECT_EQ(Key(kKeyA), (KeyFlags{false, false, false}));
}

TEST_F(InputStateTest, ButtonsCurrentAndLast) {
    // Left, then right as well, then right released: the highest held button is current, and
    // the last button is the previous step's current one.
    struct Step {
        int32_t down, up;
        int32_t current, last;
    };
    // A 0 in the first two columns means no event of that kind. In the third row the right button
    // goes up while the left is still held, so the current button falls from 2 back to 1 and the
    // last one is 2. Bits turn into numbers on the way: the fifth button's bit reads as 5.
    const Step steps[] = {
        {kMouseBitLeft, 0, 1, 0},
        {kMouseBitRight, 0, 2, 1},
        {0, kMouseBitRight, 1, 2},
        {0, kMouseBitLeft, 0, 1},
        {0, 0, 0, 0},
        {kMouseBitFifth, 0, 5, 0},
    };
    int step = 0;
    for (const Step& s : steps) {
        if (s.down != 0) View_MouseDown(s.down);
        if (s.up != 0) View_MouseUp(s.up);
        IO_Start_Step();
        EXPECT_EQ(IO_Button_Current_Get(0), s.current) << "step " << step;
        EXPECT_EQ(IO_Button_Last_Get(0), s.last) << "step " << step;
        ++step;
    }
}

TEST_F(InputStateTest, QuickClicksBetweenTwoStepsAreReported) {
    // A press and release that both fall between two steps: pressed and released, not held.
    for (int32_t button = 1; button <= kInputButtons; ++button) {
        SCOPED_TRACE(button);
        // Button n has bit n - 1 in the view's mask, so button 5 uses the value 16.
        int32_t bit = 1 << (button - 1);
        View_MouseDown(bit);
        View_MouseUp(bit);
        IO_Start_Step();
        EXPECT_EQ(Button(button), (KeyFlags{false, true, true}));
        // A second step without events shows that the edges last for one step only.
        IO_Start_Step();
        EXPECT_EQ(Button(button), (KeyFlags{false, false, false}));
    }
    // A double click between two steps reports one press and one release.
    View_MouseDown(kMouseBitLeft);
    View_MouseUp(kMouseBitLeft);
    View_MouseDown(kMouseBitLeft);
    IO_Start_Step();
    // The sequence down, up, down ends held, and the two presses merge into one flag.
    EXPECT_EQ(Button(1), (KeyFlags{true, true, true}));
    IO_Start_Step();
    EXPECT_EQ(Button(1), (KeyFlags{true, false, false}));
}

TEST_F(InputStateTest, WheelUpWinsWithinAStep) {
    const struct {
        std::vector<float> deltas;
        bool up, down;
    } cases[] = {
        {{1.0f}, true, false},  {{-2.0f}, false, true}, {{-1.0f, 1.0f}, true, false},
        {{0.0f}, false, false}, {{}, false, false},
    };
    // The cases run without a reset in between, so the last rows, which scroll by nothing, also
    // show that the wheel flags do not carry over from the step before. With -1 and 1 in one step,
    // only the upward flag is set.
    for (const auto& c : cases) {
        for (float delta : c.deltas) View_MouseWheel(delta);
        IO_Start_Step();
        EXPECT_EQ(IO_Wheel_Up(0), c.up) << c.deltas.size();
        EXPECT_EQ(IO_Wheel_Down(0), c.down) << c.deltas.size();
    }
}

TEST_F(InputStateTest, TypedText) {
    struct Case {
        const char* name;
        std::vector<uint32_t> typed;
        std::string text;
        int32_t lastChar;
    };
    // Code 127 deletes the character before it, but with nothing to delete it is stored as text.
    // Code 13 and code 0x263A add nothing, yet they still set the last character to 0. The text
    // comes back as UTF-8, so the single code 0xE9 is returned as the two bytes C3 A9.
    const Case cases[] = {
        {"letters and digits", {'a', 'B', '1'}, "aB1", '1'},
        {"an opening parenthesis is typed like any other character", {'a', 'b', '(', 'c'}, "ab(c", 'c'},
        {"a parenthesis on its own", {'('}, "(", '('},
        {"backspace removes the last character", {'a', 'b', 127}, "a", 127},
        {"backspace on an empty text is typed", {127}, "\x7f", 127},
        {"control characters type nothing and reset the last character", {'a', 13}, "a", 0},
        {"characters above 255 type nothing", {'a', 0x263A}, "a", 0},
        {"Latin-1 letters", {0xE9, 0xFF}, "\xC3\xA9\xC3\xBF", 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (uint32_t ch : c.typed) View_AppendCharacter(ch);
        IO_Start_Step();
        EXPECT_EQ(std::string(IO_String_Get()), c.text);
        EXPECT_EQ(IO_Char_Last_Get(), c.lastChar);
        TearDown();
    }
}

TEST_F(InputStateTest, AFullTextRestartsFromItsLastCharacter) {
    // 1022 letters and the z make 1023, the length at which typed text counts as full. The next
    // character makes the text start again with the z, followed by the new character. The z
    // differs from the rest to show which character is kept.
    for (int i = 0; i < 1022; ++i) View_AppendCharacter('a');
    View_AppendCharacter('z');
    IO_Start_Step();
    EXPECT_EQ(g_InputState.textLength, 1023);
    View_AppendCharacter('q');
    IO_Start_Step();
    EXPECT_EQ(std::string(IO_String_Get()), "zq");
}

TEST_F(InputStateTest, KeyDownsTypeTheirCharacterOnce) {
    // A key-down carries the key's own character when the platform sends no text for it
    // (Backspace); a non-modifier key resets the last character first.
    View_AppendCharacter('x');
    View_AppendCharacter('y');
    // Removes the y. If the repeat below typed the character again, it would take the x as well
    // and leave an empty text.
    View_KeyDown(8, kBackspaceCharacter);
    View_KeyDown(8, kBackspaceCharacter);  // repeat: nothing more
    IO_Start_Step();
    EXPECT_EQ(std::string(IO_String_Get()), "x");
    View_KeyDown(kKeyA, 0);
    IO_Start_Step();
    EXPECT_EQ(IO_Char_Last_Get(), 0) << "the key-down resets the last character";
}

TEST_F(InputStateTest, StringSetKeepsTheFirst1024CharactersAndTypingContinues) {
    std::string long_text;
    // The letters cycle through the alphabet, so a text taken from the wrong place or cut at the
    // wrong end would differ from the expected one.
    for (int i = 0; i < 2000; ++i) long_text += static_cast<char>('a' + i % 26);
    IO_String_Set(long_text.c_str());
    EXPECT_EQ(g_InputState.textLength, kInputTextLength);
    EXPECT_EQ(std::string(IO_String_Get()), long_text.substr(0, kInputTextLength));

    IO_String_Set("h\xC3\xA9llo \xE2\x98\xBA \xF0\x9F\x98\x80");
    // Lengths count characters, not bytes: five letters, two spaces and two symbols make 9,
    // although the symbols take 3 and 4 bytes.
    EXPECT_EQ(g_InputState.textLength, 9);
    EXPECT_EQ(std::string(IO_String_Get()), "h\xC3\xA9llo \xE2\x98\xBA \xF0\x9F\x98\x80");
    View_AppendCharacter('!');
    IO_Start_Step();
    EXPECT_EQ(std::string(IO_String_Get()), "h\xC3\xA9llo \xE2\x98\xBA \xF0\x9F\x98\x80!");

    // Damaged UTF-8: each byte that starts no complete sequence stands for itself.
    IO_String_Set(
        "a\xC3"
        "b\xE2\x98");
    // The five entries are a, C3, b, E2 and 98. C3 needs a continuation byte but is followed by b,
    // and E2 98 lacks its third byte. The literal above is split because b is a hex digit and
    // would otherwise become part of the escape.
    EXPECT_EQ(g_InputState.textLength, 5);
    EXPECT_EQ(g_InputState.text[1], 0xC3u);
    EXPECT_EQ(g_InputState.text[4], 0x98u);
    IO_String_Set(nullptr);
    EXPECT_EQ(g_InputState.textLength, 0);
    EXPECT_EQ(std::string(IO_String_Get()), "");
}

// IO_Clear wipes the step's flags but not the view's record of what is held down. The next step
// therefore reports the key and the button as held again, but without a pressed edge, since no new
// down event came in.
TEST_F(InputStateTest, IoClearWhileAKeyIsHeld) {
    View_KeyDown(kKeyA, 0);
    View_MouseDown(kMouseBitLeft);
    View_AppendCharacter('a');
    IO_Start_Step();
    IO_Clear();
    EXPECT_EQ(Key(kKeyA), (KeyFlags{false, false, false})) << "for the rest of the step";
    EXPECT_EQ(Button(1), (KeyFlags{false, false, false}));
    EXPECT_EQ(std::string(IO_String_Get()), "");
    EXPECT_EQ(IO_Key_Current_Get(), 0);
    IO_Start_Step();
    EXPECT_EQ(Key(kKeyA), (KeyFlags{true, false, false})) << "held again, without a second press";
    EXPECT_EQ(Button(1), (KeyFlags{true, false, false}));
    EXPECT_EQ(std::string(IO_String_Get()), "") << "the view's text was emptied too";
}

TEST_F(InputStateTest, SyntheticKeys) {
    IO_Keymap_Set(kKeyA, kKeyB);
    // Synthetic events pass through the key map like real ones, so a fake A shows up as B.
    View_FakeKeyDown(kKeyA);
    IO_Start_Step();
    EXPECT_EQ(Key(kKeyB), (KeyFlags{true, true, false}));
    EXPECT_EQ(IO_Key_Current_Get(), kKeyB);
    View_FakeKeyUp(kKeyA);
    IO_Start_Step();
    EXPECT_EQ(Key(kKeyB), (KeyFlags{false, false, true}));
    EXPECT_EQ(IO_Key_Current_Get(), kKeyB) << "a synthetic release leaves the current key";
    View_FakeKeyDown(-3);  // nothing beyond the arrays
    View_FakeKeyUp(999);
    clearkey(kKeyB);
    IO_Start_Step();
    // The synthetic press of -3 became the current key although it has no entry in the arrays.
    // Neither the release of 999 nor the clearing of key B changed that.
    EXPECT_EQ(IO_Key_Current_Get(), -3);
}

TEST_F(InputStateTest, PointerRecordFollowsTheButtons) {
    View_SetMousePosition(30, 40);
    View_UpdateMouseEvents();
    EXPECT_EQ(g_InputEvents[0].state, 0);
    View_MouseDown(kMouseBitRight);
    View_UpdateMouseEvents();
    // Bit 0 is set only in the update that first sees the press: the value goes from 0x80000003 to
    // 0x80000002 while the button stays down. The cast is there because the expected value has its
    // top bit set and is unsigned.
    EXPECT_EQ(static_cast<uint32_t>(g_InputEvents[0].state), 0x80000003u) << "a new press";
    EXPECT_EQ(g_InputEvents[0].x, 30);
    EXPECT_EQ(g_InputEvents[0].y, 40);
    View_UpdateMouseEvents();
    EXPECT_EQ(static_cast<uint32_t>(g_InputEvents[0].state), 0x80000002u) << "still held";
}

// The position is multiplied by the drawable size over the window size and cut to a whole number:
// 639.9 * 1280 / 640 = 1279.8 gives 1279. The rows depend on their order, because the last one has
// no size to divide by and must keep the result of the row before.
TEST_F(InputStateTest, MousePositionScalesFromWindowToDrawable) {
    const struct {
        double x, y, windowW, windowH;
        int32_t deviceW, deviceH;
        int32_t mouseX, mouseY;
    } cases[] = {
        {100, 50, 640, 360, 640, 360, 100, 50},
        {100, 50, 640, 360, 1280, 720, 200, 100},
        {639.9, 359.9, 640, 360, 1280, 720, 1279, 719},
        {10, 10, 0, 0, 1280, 720, 1279, 719},  // a window of no size leaves the position
    };
    for (const auto& c : cases) {
        View_UpdateMousePos(c.x, c.y, c.windowW, c.windowH, c.deviceW, c.deviceH);
        EXPECT_EQ(g_ViewInput.mouseX, c.mouseX);
        EXPECT_EQ(g_ViewInput.mouseY, c.mouseY);
    }
    // The view holds the scaled position at once, but the input state takes it over only with the
    // next step.
    IO_Start_Step();
    EXPECT_EQ(g_InputState.mouseX[0], 1279);
    EXPECT_EQ(g_InputState.mouseY[0], 719);
}

// The raw step file: a run recorded with "-record" and replayed with "-playback" gives the same
// state at every step.
class RawInputFileTest : public InputStateTest {
protected:
    void SetUp() override {
        // mkstemp replaces the six X in place and creates the file, so the name must be a writable
        // array. The descriptor is closed because the input code opens the file by name.
        char name[] = "/tmp/zv_raw_inputXXXXXX";
        int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        close(fd);
        m_path = name;
        InputStateTest::SetUp();
    }
    void TearDown() override {
        // The base class goes first, so that IO_Quit has finished with the file before it is
        // removed. The options are then set to null because they point into m_path, which goes
        // away with the fixture.
        InputStateTest::TearDown();
        g_CommandLineOptions.recordInput = g_CommandLineOptions.playbackInput = false;
        g_CommandLineOptions.recordFileName = g_CommandLineOptions.playbackFileName = nullptr;
        remove(m_path.c_str());
    }
    void Open(bool record, bool playback) {
        g_CommandLineOptions.recordInput = record;
        g_CommandLineOptions.playbackInput = playback;
        // The options hold a plain pointer into m_path, so the string must not change while they
        // are set. IO_Init reads the options, which is why it is called again after they are
        // filled in.
        g_CommandLineOptions.recordFileName = g_CommandLineOptions.playbackFileName = m_path.data();
        IO_Init();
    }
    std::string m_path;
};

// A state snapshot: the block the raw file would hold.
std::vector<uint8_t> Snapshot() {
    std::vector<uint8_t> block(kRawInputBlockSize);
    IO_RawBlock_Write(block.data());
    return block;
}

// Feeds twelve steps of mixed input and stores a snapshot after each one. The input depends only
// on the step number, and the mouse x is the step times 10, which the playback test uses to check
// that the steps come back in order.
void DriveSteps(std::vector<std::vector<uint8_t>>& snapshots) {
    const int32_t keys[] = {65, 66, 67};
    for (int step = 0; step < 12; ++step) {
        if (step % 3 == 0) View_KeyDown(keys[step % 3], 0);
        if (step % 4 == 1) View_KeyUp(keys[0]);
        if (step % 2 == 0) View_MouseDown(kMouseBitLeft);
        if (step % 5 == 1) View_MouseUp(kMouseBitLeft);
        if (step == 7) View_MouseWheel(1.0f);
        View_SetMousePosition(step * 10, 200 - step);
        View_AppendCharacter(static_cast<uint32_t>('a' + step));
        IO_Start_Step();
        snapshots.push_back(Snapshot());
    }
}

TEST_F(RawInputFileTest, RecordingThenPlaybackGivesTheSameSteps) {
    Open(true, false);
    std::vector<std::vector<uint8_t>> recorded;
    DriveSteps(recorded);
    // Ends the recording before the file is measured. One block is written for each step, so
    // twelve steps give twelve blocks.
    IO_Quit();

    FILE* file = fopen(m_path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    fseek(file, 0, SEEK_END);
    EXPECT_EQ(ftell(file), static_cast<long>(12 * kRawInputBlockSize));
    fclose(file);

    // Wipes the state and the view, so a match during playback can only come from the file.
    g_InputState = InputState{};
    View_Reset();
    Open(false, true);
    for (size_t step = 0; step < recorded.size(); ++step) {
        View_KeyDown(90, 0);  // live input is not read while the file plays
        IO_Start_Step();
        EXPECT_EQ(Snapshot(), recorded[step]) << "step " << step;
        EXPECT_EQ(g_InputState.mouseX[0], static_cast<int32_t>(step) * 10)
            << "the mouse queries follow the replay";
    }
    // Past the end: the held flags of the last block stay, the edges are gone, no new input.
    IO_Start_Step();
    EXPECT_FALSE(IO_Key_Down(90));
    // The held flag of key k is byte 4112 + k of a block, so this compares the key with the last
    // recorded step.
    EXPECT_EQ(IO_Key_Down(65), recorded.back()[4112 + 65] != 0);
    EXPECT_FALSE(IO_Key_Pressed(65));
}

TEST_F(RawInputFileTest, PlaybackWinsOverRecording) {
    Open(true, false);
    std::vector<std::vector<uint8_t>> recorded;
    DriveSteps(recorded);
    IO_Quit();
    Open(true, true);
    EXPECT_TRUE(IO_Playback_Active());
    EXPECT_FALSE(IO_Record_Active());
    // Takes one step with both options set. If recording were active as well, the file's length
    // would no longer be exactly twelve blocks.
    IO_Start_Step();
    IO_Quit();
    FILE* file = fopen(m_path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    fseek(file, 0, SEEK_END);
    EXPECT_EQ(ftell(file), static_cast<long>(12 * kRawInputBlockSize)) << "nothing was written";
    fclose(file);
}

TEST_F(RawInputFileTest, APartialLastBlockIsReadOnce) {
    // Two and a half blocks: the third is read as far as it goes, then playback ends.
    std::vector<uint8_t> bytes(kRawInputBlockSize * 5 / 2, 0);
    bytes[4112 + 65] = 1;                       // block 0: A held
    bytes[kRawInputBlockSize + 4112 + 66] = 1;  // block 1: B held
    bytes[2 * kRawInputBlockSize + 0] = 'x';    // block 2: last character, inside the half
    FILE* file = fopen(m_path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
    Open(false, true);
    IO_Start_Step();
    EXPECT_TRUE(IO_Key_Down(65));
    IO_Start_Step();
    EXPECT_TRUE(IO_Key_Down(66));
    // A value the file does not contain: with 0 here, a current key overwritten by zeros could not
    // be told from one that was left alone.
    IO_Key_Current_Set(77);
    IO_Start_Step();
    EXPECT_EQ(IO_Char_Last_Get(), 'x');
    EXPECT_EQ(IO_Key_Current_Get(), 77) << "beyond the half block the state is unchanged";
    // Nothing is left to read, and the last character stays as the half block set it.
    IO_Start_Step();
    EXPECT_EQ(IO_Char_Last_Get(), 'x');
}

TEST_F(RawInputFileTest, AFileThatCannotBeOpenedLeavesLiveInput) {
    // Sets the options by hand because Open would use the existing temporary file. When opening
    // fails, playback stays off and the key press below comes through the view as usual.
    g_CommandLineOptions.playbackInput = true;
    char missing[] = "/nonexistent/folder/input.raw";
    g_CommandLineOptions.playbackFileName = missing;
    IO_Init();
    EXPECT_FALSE(IO_Playback_Active());
    View_KeyDown(kKeyA, 0);
    IO_Start_Step();
    EXPECT_TRUE(IO_Key_Pressed(kKeyA));
}

}  // namespace
