// What a screen drew: the texts, as calls of the text builtins (while a DrawnCalls lives, every
// call of the builtins it names is noted, name and arguments, before the builtin itself runs), and
// the sprite frames, read off a picture of the window from the development data set's placeholder
// frames, which show their sprite and frame numbers in their top-left corner.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runner/core/builtin_registry.h"
#include "tests/game/booted_game.h"

struct DrawnCall {
    std::string builtin;
    std::vector<ZVRValue> args;
    double Num(size_t i) const { return i < args.size() ? Number(args[i]) : -12345.0; }
    std::string Str(size_t i) const { return i < args.size() ? Text(args[i]) : "<no argument>"; }
};

class DrawnCalls {
public:
    explicit DrawnCalls(std::initializer_list<const char*> builtins = {"draw_text", "draw_text_ext",
                                                                       "draw_sprite", "draw_sprite_ext"}) {
        s_current = this;
        for (int32_t i = 0; i < g_BuiltinRegistry.the_numb; ++i)
            for (const char* name : builtins)
                if (std::strcmp(g_BuiltinRegistry.the_functions[i].f_name, name) == 0) {
                    m_saved[i] = g_BuiltinRegistry.the_functions[i].f_routine;
                    g_BuiltinRegistry.the_functions[i].f_routine = &Note;
                }
    }
    ~DrawnCalls() {
        for (auto [index, routine] : m_saved) g_BuiltinRegistry.the_functions[index].f_routine = routine;
        s_current = nullptr;
    }
    DrawnCalls(const DrawnCalls&) = delete;
    DrawnCalls& operator=(const DrawnCalls&) = delete;

    // Notes only the calls made with `self` as their self (all calls when null).
    void From(const ZVObjectBase* self) { m_self = self; }
    const std::vector<DrawnCall>& Calls() const { return m_calls; }
    void Clear() { m_calls.clear(); }
    // The texts drawn (by draw_text or draw_text_ext), in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const DrawnCall& call : m_calls)
            if (call.builtin == "draw_text" || call.builtin == "draw_text_ext") texts.push_back(call.Str(2));
        return texts;
    }
    // The text drawn at (x, y), or "<none>".
    std::string TextAt(double x, double y) const {
        for (const DrawnCall& call : m_calls)
            if ((call.builtin == "draw_text" || call.builtin == "draw_text_ext") && call.Num(0) == x &&
                call.Num(1) == y)
                return call.Str(2);
        return "<none>";
    }

private:
    static void Note(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args) {
        DrawnCalls* calls = s_current;
        int32_t index = static_cast<int32_t>(g_BuiltinRegistry.function - g_BuiltinRegistry.the_functions);
        if (calls->m_self == nullptr || calls->m_self == self) {
            DrawnCall call{g_BuiltinRegistry.function->f_name, {}};
            for (int i = 0; i < argc; ++i) call.args.emplace_back(args[i]);
            calls->m_calls.push_back(std::move(call));
        }
        calls->m_saved.at(index)(result, self, other, argc, args);
    }

    static inline DrawnCalls* s_current = nullptr;
    const ZVObjectBase* m_self = nullptr;
    std::map<int32_t, TRoutine> m_saved;
    std::vector<DrawnCall> m_calls;
};

// Where the texts that `from` draws at row y in the next frame start (their x), by the text
// builtins.
inline std::set<double> TextColumnsAt(PlayHarness& play, const ZVObjectBase* from, double y) {
    DrawnCalls drawn({"draw_text", "draw_text_ext", "draw_text_transformed"});
    drawn.From(from);
    play.Step();
    std::set<double> columns;
    for (const DrawnCall& call : drawn.Calls())
        if (call.Num(1) == y) columns.insert(call.Num(0));
    return columns;
}

// The sprite and frame numbers of the placeholder frame drawn unscaled with its top-left corner at
// room position (x, y), read off a picture of the window; {-1, -1} where no numbers show there.
// The numbers show light on dark, whatever palette the game draws through. `window` maps a room
// position to the window pixel that shows it (the harness's mapping unless a test knows better).
struct Placeholder {
    int32_t sprite = -1, frame = -1;
    bool operator==(const Placeholder&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Placeholder& p) {
    return out << "sprite " << p.sprite << " frame " << p.frame;
}
using RoomToWindow = std::function<std::pair<int32_t, int32_t>(int32_t x, int32_t y)>;
inline Placeholder PlaceholderAt(const PlayHarness::Picture& picture, int32_t x, int32_t y,
                                 const RoomToWindow& window = PlayHarness::WindowPositionInRoom) {
    // The digits 0 to 9 as the placeholders draw them: five rows of three pixels (bit 2 the left).
    static constexpr uint8_t kDigits[10][5] = {
        {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
        {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
    };
    // A lit pixel: white, or the light end of the palette the game may draw through.
    auto lit = [&](int32_t px, int32_t py) {
        auto [wx, wy] = window(px, py);
        int32_t rgb = picture.Pixel(wx, wy);
        return rgb >= 0 && ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF) > 3 * 160;
    };
    // The number whose digits start at (left, top): digits 4 pixels apart until no digit matches.
    // A digit matches when at most one of its five rows differs (another sprite's edge may cross
    // a row) and no other digit matches as well.
    auto number = [&](int32_t left, int32_t top) {
        int32_t value = -1;
        for (int32_t cell = 0; cell < 4; ++cell) {
            int32_t digit = -1, best = 2, ties = 0;
            for (int32_t d = 0; d < 10; ++d) {
                int32_t wrong = 0;
                for (int32_t row = 0; row < 5; ++row) {
                    bool rowSame = true;
                    for (int32_t bit = 0; bit < 3; ++bit)
                        rowSame = rowSame && lit(left + 4 * cell + bit, top + row) ==
                                                 (((kDigits[d][row] >> (2 - bit)) & 1) != 0);
                    if (!rowSame) ++wrong;
                }
                if (wrong < best) {
                    best = wrong;
                    digit = d;
                    ties = 0;
                } else if (wrong == best) {
                    ++ties;
                }
            }
            if (digit < 0 || ties > 0) break;
            value = (value < 0 ? 0 : value * 10) + digit;
        }
        return value;
    };
    return {number(x + 2, y + 2), number(x + 2, y + 8)};
}
