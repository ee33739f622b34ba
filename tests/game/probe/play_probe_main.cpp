// The game's executable as ./play starts it (the runner's own start-up, window and frame loop),
// with a probe in its step: once the menu room runs, it prints what view 0 answers through the
// game's view accessors, moves the view as the screen set-up's window layout does, and clicks at a
// window position through the window's event queue; in the next step it prints the mouse's room
// position as the game reads it, then ends the game. It also prints the game's working_directory.
// Each line starts with "probe: ".
#include <SDL.h>

#include <cstdio>

#include "game/game.h"
#include "game/startup/startup.h"
#include "runner/core/builtin_variables.h"
#include "runner/core/global_objects.h"
#include "runner/core/runner_state.h"
#include "runner/core/variable_registry.h"
#include "runner/interface/zv_values.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/platform/sdl/main_window.h"
#include "runner/platform/sdl/sdl_platform.h"
#include "runner/run/main_loop.h"
#include "runner/run/runner_startup.h"

namespace {

constexpr int32_t kMenuRoom = 2;
constexpr int32_t kClickX = 100, kClickY = 50;

double ViewGet(int32_t code) {
    ZVRValue result, what(code), view(0);
    ZVRValue* args[2] = {&what, &view};
    vql_Script___view_get(g_GlobalObjects.global, g_GlobalObjects.global, result, 2, args);
    return result.val;
}

void ViewSet(int32_t code, double value) {
    ZVRValue result, what(code), view(0), to(value);
    ZVRValue* args[3] = {&what, &view, &to};
    vql_Script___view_set(g_GlobalObjects.global, g_GlobalObjects.global, result, 3, args);
}

RValue BuiltinValue(const char* name) {
    RValue value{};
    value.kind = VALUE_UNDEFINED;
    Variable_GetBuiltIn_Direct(g_GlobalObjects.global, Code_Variable_Find(name), ARRAY_INDEX_NO_INDEX,
                               &value);
    return value;
}

double BuiltinVariable(const char* name) {
    return BuiltinValue(name).val;
}

void PushMouse(uint32_t type, int32_t x, int32_t y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = SDL_GetWindowID(g_pMainWindow);
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.windowID = SDL_GetWindowID(g_pMainWindow);
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

int g_stage = 0;

void ProbedStep(DefaultSteps* steps) {
    steps->Begin();
    steps->CheckLoadGame();
    steps->HandleIO();
    steps->Update();
    steps->Draw();
    steps->End();
    if (g_RunnerState.runRoom == nullptr || g_RunnerState.runRoom->m_index != kMenuRoom ||
        g_RunnerState.newRoom != ROOM_NONE)
        return;
    if (g_stage == 0) {
        printf("probe: view 0 camera %g, width %g, height %g; the room record's view %g x %g\n", ViewGet(15),
               ViewGet(2), ViewGet(3), Room_Data(kMenuRoom)->m_pViews[0]->wview,
               Room_Data(kMenuRoom)->m_pViews[0]->hview);
        RValue folder = BuiltinValue("working_directory");
        printf("probe: working_directory %s\n",
               folder.Kind() == VALUE_STRING ? ZVText(folder) : "<not a string>");
        FREE_RValue(&folder);
        ViewSet(0, 1);
        ViewSet(1, -20);
        PushMouse(SDL_MOUSEMOTION, kClickX, kClickY);
        PushMouse(SDL_MOUSEBUTTONDOWN, kClickX, kClickY);
        g_stage = 1;
    } else if (g_stage == 1) {
        printf("probe: a click at window (%d, %d) reads mouse_x %g, mouse_y %g\n", kClickX, kClickY,
               BuiltinVariable("mouse_x"), BuiltinVariable("mouse_y"));
        PushMouse(SDL_MOUSEBUTTONUP, kClickX, kClickY);
        g_RunnerState.newRoom = ROOM_ENDGAME;
        g_stage = 2;
    }
    fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    SetStepFunction(ProbedStep);
    Sdl_InstallPlatform();
    return RunnerMain(argc, argv);
}
