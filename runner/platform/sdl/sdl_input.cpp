/*
 * Translates SDL keyboard, text and mouse events into calls on the view's input state. Keys pass
 * through a table from scancode to key code, except modifiers, which take their own path so that
 * the left and right keys can share a generic code. Typed characters come from SDL's text events,
 * not from key codes, and one flag links the two: a repeated key-down sets it so that the text
 * that follows is dropped. Mouse events update the pointer position before the button is reported.
 */
#include "runner/platform/sdl/sdl_input.h"

#include <array>

#include "runner/platform/sdl/main_window.h"
#include "runner/platform/view_input.h"

namespace {

constexpr int32_t kShift = 16, kControl = 17, kAlt = 18;
constexpr int32_t kLeftShift = 160, kRightShift = 161;
constexpr int32_t kLeftControl = 162, kRightControl = 163;
constexpr int32_t kLeftAlt = 164, kRightAlt = 165;
constexpr int32_t kLeftGui = 91, kRightGui = 92;

struct KeyPair {
    SDL_Scancode scancode;
    uint8_t code;
};

// Scancodes whose key is not simply a letter, digit, keypad digit or function key.
constexpr KeyPair kNamedKeys[] = {
    {SDL_SCANCODE_BACKSPACE, 8},     {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_RETURN, 13},       {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_ESCAPE, 27},       {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_PAGEUP, 33},       {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_END, 35},          {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_LEFT, 37},         {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_RIGHT, 39},        {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_INSERT, 45},       {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_KP_MULTIPLY, 106}, {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_COMMA, 108},    {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PERIOD, 110},   {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_SEMICOLON, 186},   {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_COMMA, 188},       {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_PERIOD, 190},      {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192},       {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_BACKSLASH, 220},   {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_APOSTROPHE, 222},
};

// Builds the table at compile time. Entries that are not assigned stay 0, which the rest of the
// code reads as no key.
constexpr std::array<uint8_t, SDL_NUM_SCANCODES> BuildKeyTable() {
    std::array<uint8_t, SDL_NUM_SCANCODES> table{};
    // Relies on SDL numbering the letters in sequence: C is two after A and gets 65 + 2 = 67.
    for (int i = 0; i < 26; ++i) table[SDL_SCANCODE_A + i] = static_cast<uint8_t>(65 + i);
    // SDL numbers the digit row 1 to 9, then 0.
    for (int i = 0; i < 9; ++i) table[SDL_SCANCODE_1 + i] = static_cast<uint8_t>(49 + i);
    table[SDL_SCANCODE_0] = 48;
    // The keypad follows the same order as the digit row, 1 to 9 and then 0, so its zero is set
    // apart too.
    for (int i = 0; i < 9; ++i) table[SDL_SCANCODE_KP_1 + i] = static_cast<uint8_t>(97 + i);
    table[SDL_SCANCODE_KP_0] = 96;
    for (int i = 0; i < 12; ++i) table[SDL_SCANCODE_F1 + i] = static_cast<uint8_t>(112 + i);
    for (const KeyPair& pair : kNamedKeys) table[pair.scancode] = pair.code;
    return table;
}
constexpr std::array<uint8_t, SDL_NUM_SCANCODES> kKeyTable = BuildKeyTable();

// A modifier key: its generic code (0 for none), its own side code and the other side's.
struct Modifier {
    int32_t generic, side, otherSide;
};

// Fills in the codes for a modifier key, or returns false and leaves the output untouched. The GUI
// keys have generic code 0, so callers must test it before using it.
bool ModifierOf(SDL_Scancode scancode, Modifier* out) {
    switch (scancode) {
        case SDL_SCANCODE_LSHIFT:
            *out = {kShift, kLeftShift, kRightShift};
            return true;
        case SDL_SCANCODE_RSHIFT:
            *out = {kShift, kRightShift, kLeftShift};
            return true;
        case SDL_SCANCODE_LCTRL:
            *out = {kControl, kLeftControl, kRightControl};
            return true;
        case SDL_SCANCODE_RCTRL:
            *out = {kControl, kRightControl, kLeftControl};
            return true;
        case SDL_SCANCODE_LALT:
            *out = {kAlt, kLeftAlt, kRightAlt};
            return true;
        case SDL_SCANCODE_RALT:
            *out = {kAlt, kRightAlt, kLeftAlt};
            return true;
        case SDL_SCANCODE_LGUI:
            *out = {0, kLeftGui, kRightGui};
            return true;
        case SDL_SCANCODE_RGUI:
            *out = {0, kRightGui, kLeftGui};
            return true;
        default:
            return false;
    }
}

// The text event after a repeated key-down is not typed.
bool g_dropNextText = false;

void KeyDown(const SDL_KeyboardEvent& key) {
    Modifier modifier;
    // Modifiers are handled before the table lookup, which has no codes for them. Their repeats
    // are ignored and leave the dropped-text flag alone.
    if (ModifierOf(key.keysym.scancode, &modifier)) {
        if (key.repeat != 0) return;
        if (modifier.generic != 0) View_PressModifier(modifier.generic);
        View_PressModifier(modifier.side);
        return;
    }
    int32_t code = Sdl_KeyCodeOf(key.keysym.scancode);
    if (key.repeat != 0) {
        // The flag is set even for a key without a code, since such a key can still produce text.
        g_dropNextText = true;
        if (code != 0) View_KeyDown(code, 0);
        return;
    }
    // A fresh press clears a mark left by a repeated key that sent no text, such as an arrow;
    // otherwise the first character typed after it would be lost.
    g_dropNextText = false;
    if (code == 0) return;
    View_KeyDown(code, key.keysym.scancode == SDL_SCANCODE_BACKSPACE ? kBackspaceCharacter : 0);
}

void KeyUp(const SDL_KeyboardEvent& key) {
    Modifier modifier;
    if (ModifierOf(key.keysym.scancode, &modifier)) {
        // The generic code is released only when the other side is up. With both Shift keys held,
        // releasing the left finds 161 still down and keeps 16; releasing the right then finds 160
        // up and releases 16 too.
        if (modifier.generic != 0 && g_ViewInput.keysDown[modifier.otherSide] == 0) {
            View_ReleaseModifier(modifier.generic);
        }
        View_ReleaseModifier(modifier.side);
        return;
    }
    int32_t code = Sdl_KeyCodeOf(key.keysym.scancode);
    if (code != 0) View_KeyUp(code);
}

// Decodes the event's UTF-8 text and appends one code point at a time, unless the event follows a
// repeated key-down, in which case all of it is dropped.
void TextInput(const char* text) {
    if (g_dropNextText) {
        g_dropNextText = false;
        return;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (size_t i = 0; i < SDL_TEXTINPUTEVENT_TEXT_SIZE && bytes[i] != 0;) {
        unsigned char lead = bytes[i];
        // The lead byte tells how many continuation bytes follow, and its remaining low bits start
        // the code point. For C3 A9, one byte follows: C3 gives 3, and 3 * 64 + 41 = 233.
        int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        uint32_t code = extra == 3   ? lead & 0x07u
                        : extra == 2 ? lead & 0x0Fu
                        : extra == 1 ? lead & 0x1Fu
                                     : lead;
        size_t next = i + 1;
        // Stops at the buffer's end or at the first byte that is not a continuation, so a sequence
        // cut short does not swallow the next character.
        for (int k = 0; k < extra && next < SDL_TEXTINPUTEVENT_TEXT_SIZE && (bytes[next] & 0xC0) == 0x80;
             ++k) {
            code = (code << 6) | (bytes[next++] & 0x3Fu);
        }
        View_AppendCharacter(code);
        i = next;
    }
}

// Falls back to the game window when the event names no window or one SDL no longer knows; the
// result can still be null if there is no game window.
SDL_Window* WindowOf(uint32_t windowID) {
    SDL_Window* window = windowID != 0 ? SDL_GetWindowFromID(windowID) : nullptr;
    return window != nullptr ? window : g_pMainWindow;
}

void Pointer(uint32_t windowID, int32_t x, int32_t y) {
    SDL_Window* window = WindowOf(windowID);
    if (window == nullptr) {
        // Without a window there are no sizes to scale by, so the position is passed on as it is.
        View_SetMousePosition(x, y);
        return;
    }
    int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(window, &width, &height);
    // The window size is in points and the drawable size in pixels. They can differ on
    // high-density displays, for example 800 points against 1600 pixels, so the view is given
    // both.
    SDL_GL_GetDrawableSize(window, &pixelWidth, &pixelHeight);
    View_UpdateMousePos(x, y, width, height, pixelWidth, pixelHeight);
}

int32_t ButtonBit(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return kMouseBitLeft;
        case SDL_BUTTON_RIGHT:
            return kMouseBitRight;
        case SDL_BUTTON_MIDDLE:
            return kMouseBitMiddle;
        case SDL_BUTTON_X1:
            return kMouseBitFourth;
        case SDL_BUTTON_X2:
            return kMouseBitFifth;
        default:
            return 0;
    }
}

// Press and release both go through this mapping. While kControlClickIsRightButton is false, the
// result is simply the button's own bit, or 0 for an unlisted button.
int32_t ButtonOf(const SDL_MouseButtonEvent& button) {
    int32_t bit = ButtonBit(button.button);
    if (kControlClickIsRightButton && bit == kMouseBitLeft && (SDL_GetModState() & KMOD_CTRL) != 0) {
        bit = kMouseBitRight;
    }
    return bit;
}

}  // namespace

int32_t Sdl_KeyCodeOf(SDL_Scancode scancode) {
    // SDL_NUM_SCANCODES is the table's size, so this check keeps the lookup within bounds.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    return kKeyTable[scancode];
}

bool Sdl_HandleInputEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            KeyDown(event.key);
            return true;
        case SDL_KEYUP:
            KeyUp(event.key);
            return true;
        case SDL_TEXTINPUT:
            TextInput(event.text.text);
            return true;
        case SDL_MOUSEMOTION:
            Pointer(event.motion.windowID, event.motion.x, event.motion.y);
            return true;
        case SDL_MOUSEBUTTONDOWN:
            // The position comes first so that the press is registered where this event happened,
            // not where the last motion left the pointer.
            Pointer(event.button.windowID, event.button.x, event.button.y);
            View_MouseDown(ButtonOf(event.button));
            return true;
        case SDL_MOUSEBUTTONUP:
            Pointer(event.button.windowID, event.button.x, event.button.y);
            View_MouseUp(ButtonOf(event.button));
            return true;
        case SDL_MOUSEWHEEL: {
            float delta = event.wheel.preciseY;
            // The whole-step value stands in when the precise one is 0. A step of 1 in a flipped
            // event is thus passed on as -1.
            if (delta == 0.0f) delta = static_cast<float>(event.wheel.y);
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
            View_MouseWheel(delta);
            return true;
        }
        default:
            return false;
    }
}

void Sdl_ResetInput() {
    g_dropNextText = false;
}
