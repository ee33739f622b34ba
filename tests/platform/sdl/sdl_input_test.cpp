// SDL events pushed onto SDL's queue, drained into the view and copied by the input step: what
// each step reports for keys, modifiers, typed text, buttons and the wheel.
#include "runner/platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "runner/platform/input_state.h"
#include "runner/platform/sdl/main_window.h"
#include "runner/platform/view_input.h"
#include "tests/support/headless_gl.h"
#include "tests/support/scoped_value.h"

namespace {

// Tests push made-up events with Key, Text, Button and Wheel, then call Step and ask the IO_
// functions what that step reports. The input state, the view and the back end's own state are
// global, so SetUp resets all three before IO_Init. The helpers are public because RunRows,
// outside the class, calls Step.
class SdlInputTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        headless_gl::UseOffscreenVideo();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    void SetUp() override {
        g_InputState = InputState{};
        View_Reset();
        Sdl_ResetInput();
        IO_Init();
        // Uses up events that SDL's start or an earlier test left in the queue, so that the first
        // Step sees the test's own events alone.
        Drain();
    }
    void TearDown() override {
        IO_Quit();
        g_InputState = InputState{};
        View_Reset();
    }
    static void Drain() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) Sdl_HandleInputEvent(event);
    }
    // SDL copies the event into its queue, so the caller's local may go out of scope. A return of
    // 1 means queued; 0 would mean that a filter dropped it.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Sets the scancode and leaves the keysym's symbol at 0, so the key code has to be derived
    // from the scancode.
    static void Key(uint32_t type, SDL_Scancode scancode, bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.scancode = scancode;
        Push(event);
    }
    static void Text(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // Copies at most one byte less than the field holds; the zeroed event supplies the
        // terminating zero.
        strncpy(event.text.text, text, sizeof(event.text.text) - 1);
        Push(event);
    }
    static void Button(uint32_t type, uint8_t button, int32_t x = 0, int32_t y = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        Push(event);
    }
    static void Wheel(int32_t y, bool flipped = false) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = y;
        // Both the whole and the precise amount are set, so the result does not depend on which of
        // them is read.
        event.wheel.preciseY = static_cast<float>(y);
        event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        Push(event);
    }
    static void Step() {
        // Draining has to come first: the step copies what the view holds at that moment, and an
        // event drained later would belong to the next step.
        Drain();
        IO_Start_Step();
    }
};

// What a step reports for one key: "" (nothing), or any of H (held), P (pressed), R (released).
std::string KeyReport(int32_t code) {
    // The letters are added in a fixed order, so the tables write "HP" for a fresh press. A key
    // that goes down and up within one step gives "PR", as it is no longer held when the step is
    // taken.
    std::string report;
    if (IO_Key_Down(code)) report += 'H';
    if (IO_Key_Pressed(code)) report += 'P';
    if (IO_Key_Released(code)) report += 'R';
    return report;
}
// The same letters in the same order for a mouse button, so the button table reads like the key
// table.
std::string ButtonReport(int32_t button) {
    std::string report;
    if (IO_Button_Down(button, 0)) report += 'H';
    if (IO_Button_Pressed(button, 0)) report += 'P';
    if (IO_Button_Released(button, 0)) report += 'R';
    return report;
}

TEST_F(SdlInputTest, ScancodesToKeyCodes) {
    // Runs of codes are checked at their ends, such as A and Z or keypad 0 and 9. The digits need
    // 0, 1 and 9, because SDL's scancodes put 0 after 9 while the key codes start with it. Code 0
    // means that the key has none, as for caps lock and F13.
    const struct {
        SDL_Scancode scancode;
        int32_t code;
    } cases[] = {
        {SDL_SCANCODE_BACKSPACE, 8},
        {SDL_SCANCODE_TAB, 9},
        {SDL_SCANCODE_RETURN, 13},
        {SDL_SCANCODE_KP_ENTER, 13},
        {SDL_SCANCODE_ESCAPE, 27},
        {SDL_SCANCODE_SPACE, 32},
        {SDL_SCANCODE_PAGEUP, 33},
        {SDL_SCANCODE_PAGEDOWN, 34},
        {SDL_SCANCODE_END, 35},
        {SDL_SCANCODE_HOME, 36},
        {SDL_SCANCODE_LEFT, 37},
        {SDL_SCANCODE_UP, 38},
        {SDL_SCANCODE_RIGHT, 39},
        {SDL_SCANCODE_DOWN, 40},
        {SDL_SCANCODE_INSERT, 45},
        {SDL_SCANCODE_DELETE, 46},
        {SDL_SCANCODE_0, 48},
        {SDL_SCANCODE_1, 49},
        {SDL_SCANCODE_9, 57},
        {SDL_SCANCODE_A, 65},
        {SDL_SCANCODE_Z, 90},
        {SDL_SCANCODE_KP_0, 96},
        {SDL_SCANCODE_KP_9, 105},
        {SDL_SCANCODE_KP_MULTIPLY, 106},
        {SDL_SCANCODE_KP_PLUS, 107},
        {SDL_SCANCODE_KP_MINUS, 109},
        {SDL_SCANCODE_KP_PERIOD, 110},
        {SDL_SCANCODE_KP_DIVIDE, 111},
        {SDL_SCANCODE_F1, 112},
        {SDL_SCANCODE_F11, 122},
        {SDL_SCANCODE_F12, 123},
        {SDL_SCANCODE_SEMICOLON, 186},
        {SDL_SCANCODE_EQUALS, 187},
        {SDL_SCANCODE_COMMA, 188},
        {SDL_SCANCODE_MINUS, 189},
        {SDL_SCANCODE_PERIOD, 190},
        {SDL_SCANCODE_SLASH, 191},
        {SDL_SCANCODE_GRAVE, 192},
        {SDL_SCANCODE_LEFTBRACKET, 219},
        {SDL_SCANCODE_BACKSLASH, 220},
        {SDL_SCANCODE_RIGHTBRACKET, 221},
        {SDL_SCANCODE_APOSTROPHE, 222},
        {SDL_SCANCODE_CAPSLOCK, 0},
        {SDL_SCANCODE_UNKNOWN, 0},
        {SDL_SCANCODE_F13, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sdl_KeyCodeOf(c.scancode), c.code) << SDL_GetScancodeName(c.scancode);
    // Values just outside SDL's scancode range must also give 0 instead of reaching past the ends
    // of a table.
    EXPECT_EQ(Sdl_KeyCodeOf(static_cast<SDL_Scancode>(-1)), 0);
    EXPECT_EQ(Sdl_KeyCodeOf(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES)), 0);
}

// One step of the table: the events pushed before it, then the reports of the watched keys and
// the typed text.
struct Row {
    const char* what;
    // Run in order before the step; being closures, they can mix keys and text in one row.
    std::vector<std::function<void()>> events;
    // Keys that are not listed here are not checked in this row.
    std::vector<std::pair<int32_t, const char*>> keys;  // code, report
    const char* text;                                   // typed text after the step, or null
};

// Nothing is reset between rows: each starts with the keys held and the text typed by those before
// it, so a row cannot be moved or removed without adjusting the later ones.
void RunRows(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        for (const auto& event : row.events) event();
        SdlInputTest::Step();
        // KeyReport returns a std::string, so this compares contents and not pointers.
        for (auto [code, report] : row.keys) EXPECT_EQ(KeyReport(code), report) << "key " << code;
        if (row.text != nullptr) {
            EXPECT_EQ(std::string(IO_String_Get()), row.text);
        }
    }
}

TEST_F(SdlInputTest, PerStepKeysAndText) {
    // Each helper returns a closure that holds its arguments by value, so an event is pushed when
    // its row runs and not while the table is being built.
    auto down = [](SDL_Scancode s, bool repeat = false) { return [=] { Key(SDL_KEYDOWN, s, repeat); }; };
    auto up = [](SDL_Scancode s) { return [=] { Key(SDL_KEYUP, s); }; };
    auto text = [](const char* t) { return [=] { Text(t); }; };
    // A shift key reports under two codes, the generic 16 and its side, 160 or 161; the generic
    // one is released with the last side that is held. The text grows from "a" to "ab(", and
    // backspace shortens it to "ab". Repeats of a held key change neither its edges nor the text.
    RunRows({
        {"A down with its text", {down(SDL_SCANCODE_A), text("a")}, {{65, "HP"}}, "a"},
        {"A repeats: no edge, no text",
         {down(SDL_SCANCODE_A, true), text("a"), down(SDL_SCANCODE_A, true), text("a")},
         {{65, "H"}},
         "a"},
        {"A up", {up(SDL_SCANCODE_A)}, {{65, "R"}}, "a"},
        {"B down and up within one step",
         {down(SDL_SCANCODE_B), text("b"), up(SDL_SCANCODE_B)},
         {{66, "PR"}},
         "ab"},
        {"shift and 9 type an opening parenthesis",
         {down(SDL_SCANCODE_LSHIFT), down(SDL_SCANCODE_9), text("(")},
         {{16, "HP"}, {160, "HP"}, {57, "HP"}},
         "ab("},
        {"the right shift joins",
         {up(SDL_SCANCODE_9), down(SDL_SCANCODE_RSHIFT)},
         {{16, "H"}, {161, "HP"}, {57, "R"}},
         "ab("},
        {"left shift up while the right is held: the generic shift stays",
         {up(SDL_SCANCODE_LSHIFT)},
         {{16, "H"}, {160, "R"}, {161, "H"}},
         nullptr},
        {"right shift up: both up", {up(SDL_SCANCODE_RSHIFT)}, {{16, "R"}, {161, "R"}}, nullptr},
        {"backspace types 127 and removes the parenthesis",
         {down(SDL_SCANCODE_BACKSPACE)},
         {{8, "HP"}},
         "ab"},
        {"backspace repeats remove nothing", {down(SDL_SCANCODE_BACKSPACE, true)}, {{8, "H"}}, "ab"},
        {"GUI keys have sides and no generic code",
         {up(SDL_SCANCODE_BACKSPACE), down(SDL_SCANCODE_LGUI), down(SDL_SCANCODE_RGUI)},
         {{91, "HP"}, {92, "HP"}, {8, "R"}},
         nullptr},
        {"control and alt",
         {up(SDL_SCANCODE_LGUI), up(SDL_SCANCODE_RGUI), down(SDL_SCANCODE_RCTRL), down(SDL_SCANCODE_LALT)},
         {{17, "HP"}, {163, "HP"}, {18, "HP"}, {164, "HP"}},
         nullptr},
        {"caps lock gives no code",
         {up(SDL_SCANCODE_RCTRL), up(SDL_SCANCODE_LALT), down(SDL_SCANCODE_CAPSLOCK)},
         {{20, ""}, {17, "R"}},
         nullptr},
        {"text with several characters", {text("x(y\xC3\xA9")}, {}, "abx(y\xC3\xA9"},
    });
    // The last character is a code point, not a byte: C3 A9 in UTF-8 decodes to (0x03 << 6) | 0x29
    // = 0xE9.
    EXPECT_EQ(IO_Char_Last_Get(), 0xE9);
}

TEST_F(SdlInputTest, CurrentKeyAndLastCharacter) {
    Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT);
    Step();
    EXPECT_EQ(IO_Key_Current_Get(), 160) << "the side code comes after the generic one";
    // Shift stays down and Q is not released until the end of the test, so several keys are held
    // at once while the current key changes.
    Key(SDL_KEYDOWN, SDL_SCANCODE_Q);
    Text("Q");
    Step();
    EXPECT_EQ(IO_Key_Current_Get(), 81);
    EXPECT_EQ(IO_Char_Last_Get(), 'Q');
    Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    Step();
    EXPECT_EQ(IO_Char_Last_Get(), 0) << "a key without text resets the last character";
    EXPECT_EQ(IO_Key_Current_Get(), 13);
    // Return is the current key at this point. Its release leaves 0 and does not fall back to Q,
    // though Q is still held; the last key stays 13.
    Key(SDL_KEYUP, SDL_SCANCODE_RETURN);
    Key(SDL_KEYUP, SDL_SCANCODE_LSHIFT);
    Step();
    EXPECT_EQ(IO_Key_Current_Get(), 0) << "the current key was released";
    EXPECT_EQ(IO_Key_Last_Get(), 13);
    // A repeat sets the current key but makes no new edge, so Q reports "H" without "P", and the
    // text sent with it is not added.
    Key(SDL_KEYDOWN, SDL_SCANCODE_Q, true);
    Text("Q");
    Step();
    EXPECT_EQ(IO_Key_Current_Get(), 81) << "a repeat of the held Q makes it current again";
    EXPECT_EQ(KeyReport(81), "H");
    Key(SDL_KEYUP, SDL_SCANCODE_Q);
    Step();
    EXPECT_EQ(IO_Key_Current_Get(), 0);
    EXPECT_EQ(std::string(IO_String_Get()), "Q") << "the repeat typed nothing";
}

TEST_F(SdlInputTest, KeyMapAppliesButNotToModifierSides) {
    // Key A is to report as 66: its own code 65 then stays silent, since the press is recorded
    // under the mapped code alone.
    IO_Keymap_Set(65, 66);
    // The entry for 160 has no effect: the left shift still reports under its side code and 67
    // stays silent.
    IO_Keymap_Set(160, 67);
    Key(SDL_KEYDOWN, SDL_SCANCODE_A);
    Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT);
    Step();
    EXPECT_EQ(KeyReport(66), "HP");
    EXPECT_EQ(KeyReport(65), "");
    EXPECT_EQ(KeyReport(160), "HP");
    EXPECT_EQ(KeyReport(67), "");
}

TEST_F(SdlInputTest, PerStepButtonsAndWheel) {
    struct ButtonRow {
        const char* what;
        std::vector<std::function<void()>> events;
        const char* left;
        const char* right;
        // The button that IO_Button_Current_Get gives after the step, 0 when none is held.
        int32_t current;
        bool wheelUp, wheelDown;
    };
    auto press = [](uint8_t b) { return [=] { Button(SDL_MOUSEBUTTONDOWN, b); }; };
    auto release = [](uint8_t b) { return [=] { Button(SDL_MOUSEBUTTONUP, b); }; };
    auto wheel = [](int32_t y, bool flipped) { return [=] { Wheel(y, flipped); }; };
    // As with the keys, the rows build on each other: "right up" expects the left button still
    // held from the first row. A click that begins and ends within one step gives "PR" and leaves
    // no current button, and two such clicks in one step look the same as one.
    const std::vector<ButtonRow> rows = {
        {"left down", {press(SDL_BUTTON_LEFT)}, "HP", "", 1, false, false},
        {"right down too", {press(SDL_BUTTON_RIGHT)}, "H", "HP", 2, false, false},
        {"right up", {release(SDL_BUTTON_RIGHT)}, "H", "R", 1, false, false},
        {"left up", {release(SDL_BUTTON_LEFT)}, "R", "", 0, false, false},
        {"a quick click", {press(SDL_BUTTON_LEFT), release(SDL_BUTTON_LEFT)}, "PR", "", 0, false, false},
        {"a quick double click",
         {press(SDL_BUTTON_RIGHT), release(SDL_BUTTON_RIGHT), press(SDL_BUTTON_RIGHT),
          release(SDL_BUTTON_RIGHT)},
         "",
         "PR",
         0,
         false,
         false},
        {"wheel up", {wheel(1, false)}, "", "", 0, true, false},
        {"wheel down, flipped", {wheel(1, true)}, "", "", 0, false, true},
        {"up and down in one step: up wins", {wheel(-2, false), wheel(3, false)}, "", "", 0, true, false},
        {"no wheel", {}, "", "", 0, false, false},
    };
    for (const ButtonRow& row : rows) {
        SCOPED_TRACE(row.what);
        for (const auto& event : row.events) event();
        Step();
        EXPECT_EQ(ButtonReport(1), row.left);
        // SDL numbers the middle button 2 and the right one 3; the reports use 2 for right and 3
        // for middle, so the two are swapped on the way in.
        EXPECT_EQ(ButtonReport(2), row.right);
        EXPECT_EQ(IO_Button_Current_Get(0), row.current);
        EXPECT_EQ(IO_Wheel_Up(0), row.wheelUp);
        EXPECT_EQ(IO_Wheel_Down(0), row.wheelDown);
    }
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X2);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE);
    Step();
    EXPECT_EQ(ButtonReport(3), "HP");
    EXPECT_EQ(ButtonReport(4), "HP");
    EXPECT_EQ(ButtonReport(5), "HP");
    // The middle button, 3, was pushed last, yet 5 is current. With several buttons held, the
    // highest number counts and not the latest press, which also fits the rows above.
    EXPECT_EQ(IO_Button_Current_Get(0), 5);
}

TEST_F(SdlInputTest, PointerPositionIsScaledToTheDrawable) {
    SDL_Window* window = SDL_CreateWindow("input", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    // Names the window as the game's, whose size the pointer position is scaled by.
    ScopedValue<SDL_Window*> main(g_pMainWindow, window);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    // Ties the motion to the window made above; an event without an ID would belong to no window.
    event.motion.windowID = SDL_GetWindowID(window);
    event.motion.x = 100;
    event.motion.y = 50;
    Push(event);
    Step();
    // The offscreen window has one drawable pixel per window unit, so both factors are 1 and (100,
    // 50) arrives unchanged.
    EXPECT_EQ(g_InputState.mouseX[0], 100);
    EXPECT_EQ(g_InputState.mouseY[0], 50);
    SDL_DestroyWindow(window);
}

}  // namespace
