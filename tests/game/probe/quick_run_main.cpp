// The game's executable as ./play builds and starts it (the runner's own start-up, window and frame
// loop), with a player in its step who starts a quick run as a newcomer does: past the logo and
// the title, "new", the display page's "continue" when it shows, the newspaper's "quickplay", the
// introduction's pages and the god card's "continue". Each button is pressed at the centre of the
// gamepad target its frame leaves, once the target has stood still for a frame, through the
// window's event queue. The run screen then plays on for a while, and the player ends the game as
// "exit" does. Each line it prints starts with "quick run: "; a screen that does not come within
// its frames ends the program with status 1, naming it. ./check runs it in the Release build that
// ./play makes.
#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "runner/core/global_objects.h"
#include "runner/core/runner_state.h"
#include "runner/core/variable_registry.h"
#include "runner/interface/zv_values.h"
#include "runner/object/instance.h"
#include "runner/object/room.h"
#include "runner/object/variable_get_value.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/sdl/main_window.h"
#include "runner/platform/sdl/sdl_platform.h"
#include "runner/run/main_loop.h"
#include "runner/run/runner_startup.h"
#include "tests/support/room_positions.h"

namespace {

// Long enough for any screen of the way to open or any transition to end.
constexpr int kWaitFrames = 240;
// The introduction's pages, each press typing a page out or turning it.
constexpr int kIntroductionPresses = 20;
// The frames the run screen plays once the run has started.
constexpr int kRunFrames = 300;
constexpr int32_t kMenuRoom = 2, kRunRoom = 4;
constexpr int32_t kGodCards[] = {game_objects::cardgod_zhectast, game_objects::cardgod_ithotu,
                                 game_objects::cardgod_athyola,  game_objects::cardgod_gozu,
                                 game_objects::cardgod_ygothaeg, game_objects::cardgod_atorasu,
                                 game_objects::cardgod_kturufu,  game_objects::cardgod_herald,
                                 game_objects::cardgod_3al,      game_objects::cardgod_random};

CInstance* Find(int32_t object) {
    if (g_RunnerState.runRoom == nullptr) return nullptr;
    for (CInstance* instance = g_RunnerState.runRoom->m_Active.m_pFirst; instance != nullptr;
         instance = instance->m_pNext)
        if (instance->i_objectindex == object && instance->IsLive()) return instance;
    return nullptr;
}

RValue Var(CInstance* instance, const char* name) {
    RValue value{};
    value.kind = VALUE_UNDEFINED;
    int32_t id = Code_Variable_Find(name);
    if (id >= 0 && instance != nullptr) Variable_GetValue_Direct(instance, id, ARRAY_INDEX_NO_INDEX, &value);
    return value;
}

double Number(CInstance* instance, const char* name) {
    RValue value = Var(instance, name);
    double number = value.Kind() == VALUE_NUMBER || value.Kind() == VALUE_BOOL ? value.val : -1.0;
    FREE_RValue(&value);
    return number;
}

struct Rect {
    double x1, y1, x2, y2;
    bool operator==(const Rect&) const = default;
};

// The gamepad target of the button `id` that the last frame left.
std::optional<Rect> Button(const char* id) {
    if (g_RunnerState.runRoom == nullptr) return std::nullopt;
    for (CInstance* target = g_RunnerState.runRoom->m_Active.m_pFirst; target != nullptr;
         target = target->m_pNext) {
        if (target->i_objectindex != game_objects::obj_clickable || !target->IsLive()) continue;
        RValue name = Var(target, "strin");
        bool match = name.Kind() == VALUE_STRING && std::string(ZVText(name)) == id;
        FREE_RValue(&name);
        if (!match) continue;
        return Rect{target->i_x, target->i_y, target->i_x + Number(target, "image_xscale"),
                    target->i_y + Number(target, "image_yscale")};
    }
    return std::nullopt;
}

// A mouse event of the window at the room position (x, y), through the window's event queue.
void PushMouse(uint32_t type, double x, double y) {
    auto [deviceX, deviceY] = WindowPositionOfRoomPosition(static_cast<int32_t>(std::lround(x)),
                                                           static_cast<int32_t>(std::lround(y)));
    // The events are in the window's points, the views' conversion in the drawable's pixels.
    int32_t width = 0, height = 0;
    SDL_GetWindowSize(g_pMainWindow, &width, &height);
    int32_t pointX = g_GraphicsView.deviceWidth > 0 ? deviceX * width / g_GraphicsView.deviceWidth : deviceX;
    int32_t pointY =
        g_GraphicsView.deviceHeight > 0 ? deviceY * height / g_GraphicsView.deviceHeight : deviceY;
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = SDL_GetWindowID(g_pMainWindow);
        event.motion.x = pointX;
        event.motion.y = pointY;
    } else {
        event.button.windowID = SDL_GetWindowID(g_pMainWindow);
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = pointX;
        event.button.y = pointY;
    }
    SDL_PushEvent(&event);
}

// One stage of the way: called once after each frame until it answers true.
struct Stage {
    std::string what;
    std::function<bool()> done;
};

// The press in flight: the pointer went down after a frame, and goes up after the next.
struct Press {
    bool held = false;
    double x = 0, y = 0;
};
Press g_press;

// Presses at (x, y) over two frames; true once released.
bool PressAt(double x, double y) {
    if (!g_press.held) {
        PushMouse(SDL_MOUSEMOTION, x, y);
        PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
        g_press = {true, x, y};
        return false;
    }
    PushMouse(SDL_MOUSEBUTTONUP, g_press.x, g_press.y);
    g_press.held = false;
    return true;
}

bool PressMiddle() {
    return PressAt(g_RunnerState.runRoom->m_width / 2.0, g_RunnerState.runRoom->m_height / 2.0);
}

// The button's press, once its target stands where it stood a frame before.
std::function<bool()> PressButton(const char* id) {
    auto last = std::make_shared<std::optional<Rect>>();
    return [id, last] {
        if (g_press.held) return PressAt(0, 0);
        std::optional<Rect> now = Button(id);
        bool still = now && *last && *now == **last;
        *last = now;
        if (still) PressAt((now->x1 + now->x2) / 2, (now->y1 + now->y2) / 2);
        return false;
    };
}

CInstance* GodCard() {
    for (int32_t object : kGodCards)
        if (CInstance* card = Find(object)) return card;
    return nullptr;
}

std::vector<Stage> QuickRunStages() {
    auto pressesLeft = std::make_shared<int>(kIntroductionPresses);
    auto runFrames = std::make_shared<int>(0);
    auto room = [] { return g_RunnerState.runRoom != nullptr ? g_RunnerState.runRoom->m_index : -1; };
    return {
        {"the menu room", [room] { return room() == kMenuRoom; }},
        {"the press past the logo", PressMiddle},
        {"the press past the title", PressMiddle},
        {"\"new\"", PressButton("new")},
        {"the set-up screen", [] { return Find(game_objects::o_loading) != nullptr; }},
        {"the display page's \"continue\"",
         [continuePress = PressButton("continue")] {
             CInstance* setup = Find(game_objects::o_loading);
             if (Number(setup, "state") == 4 && !g_press.held) return true;
             if (Number(setup, "state") == 3 || g_press.held) continuePress();
             return false;
         }},
        {"\"quickplay\"", PressButton("quickplay")},
        {"the run room", [room] { return room() == kRunRoom; }},
        {"the introduction",
         [] {
             return Find(game_objects::cardgod_gameintro) != nullptr ||
                    Find(game_objects::cardgod_character) != nullptr;
         }},
        {"the introduction's pages",
         [pressesLeft] {
             if (!g_press.held && Find(game_objects::cardgod_gameintro) == nullptr) return true;
             if (g_press.held || (*pressesLeft)-- > 0) PressMiddle();
             return false;
         }},
        {"the god card", [] { return GodCard() != nullptr; }},
        {"the god card's \"continue\"",
         [continuePress = PressButton("continue")] {
             if (!g_press.held && GodCard() == nullptr) return true;
             continuePress();
             return false;
         }},
        {"the run's start values",
         [] {
             CInstance* screen = Find(game_objects::o_newgod);
             return screen != nullptr && ZVAlarm(screen, 10) <= 0;
         }},
        {"the run screen's frames", [runFrames] { return ++*runFrames >= kRunFrames; }},
    };
}

struct Player {
    std::vector<Stage> stages = QuickRunStages();
    size_t stage = 0;
    int frames = 0;
    bool failed = false;
};
Player g_player;

void PlayingStep(DefaultSteps* steps) {
    steps->Begin();
    steps->CheckLoadGame();
    steps->HandleIO();
    steps->Update();
    steps->Draw();
    steps->End();
    Player& p = g_player;
    if (p.stage >= p.stages.size() || g_RunnerState.newRoom != ROOM_NONE) return;
    const Stage& stage = p.stages[p.stage];
    if (stage.done()) {
        printf("quick run: %s after %d frames\n", stage.what.c_str(), p.frames);
        fflush(stdout);
        p.frames = 0;
        if (++p.stage == p.stages.size()) g_RunnerState.newRoom = ROOM_ENDGAME;  // as "exit" ends it
        return;
    }
    if (++p.frames > kWaitFrames && stage.what != "the run screen's frames") {
        printf("quick run: %s did not come within %d frames (room %d)\n", stage.what.c_str(), kWaitFrames,
               g_RunnerState.runRoom != nullptr ? g_RunnerState.runRoom->m_index : -1);
        fflush(stdout);
        p.failed = true;
        g_RunnerState.newRoom = ROOM_ENDGAME;
    }
}

}  // namespace

int main(int argc, char** argv) {
    SetStepFunction(PlayingStep);
    Sdl_InstallPlatform();
    int status = RunnerMain(argc, argv);
    if (status == 0 && g_player.stage < g_player.stages.size()) {
        if (!g_player.failed)
            printf("quick run: the game ended before %s\n", g_player.stages[g_player.stage].what.c_str());
        return 1;
    }
    return status;
}
