// Test support: scripted play. The runner loads a game-data file in-process and headless (SDL's
// offscreen and dummy drivers, which every test program runs with), as the runner executable does,
// and a test steps it frame by frame, gives it input, and reads and writes its state by name:
//
//     PlayHarness play;
//     play.UseSaveArea(folder);                     // save.ovk and custom content live here
//     ASSERT_TRUE(play.Start(devdataFolder + "/game.ios")) << play.Console();
//     play.StepUntil([&] { return play.RoomIndex() == 2; }, 200);
//     play.PressMouse(1, 40, 12);                   // a window position
//     play.Step();
//     EXPECT_EQ(play.Global("game_start"), 0.0);
//
// The clock is the manual one: every step advances it by one frame at the game's speed, so no
// step waits. Input given before a step is what that step sees; presses and releases last one step.
// Pixel probes read what the last step drew.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runner/core/zv_rvalue.h"
#include "tests/support/recording_console.h"

class CInstance;
class RunnerBuiltinVariables;

class PlayHarness {
public:
    PlayHarness();
    ~PlayHarness();
    PlayHarness(const PlayHarness&) = delete;
    PlayHarness& operator=(const PlayHarness&) = delete;

    // The save area for this run: the folder that stands for $XDG_DATA_HOME while the harness
    // lives; the first call counts. Without it the harness makes a temporary folder, removed at
    // the end.
    void UseSaveArea(const std::string& dataHome);
    // The game's save area folder itself (where save.ovk lives); fixtures write there before Start.
    std::string SaveFolder();

    // Frames are drawn only when asked for before Start: the harness then opens the test
    // program's headless window (tests/support/headless_gl.h) at the game's window size and the
    // renderer on it, as the runner does with its game window, so the steps draw and Screenshot
    // reads what they drew. Without it the renderer stays closed (Draw events run, nothing is
    // drawn), also where an earlier harness of the same program opened it.
    void DrawFrames() { m_draw = true; }

    // Loads the game file, prepares the game and starts its first room. False (with the reason in
    // Console(), and in EndReport() for a script exception) when the runner would have ended, and
    // on a second call: a harness plays one game (the game's own restart is game_restart).
    bool Start(const std::string& gameFile);
    // Everything the consoles printed so far.
    const std::string& Console() const { return m_console.console.text; }
    const std::string& StartupConsole() const { return m_console.startup.text; }

    // Frames. A script exception no script catches ends the game as it would end the runner,
    // but not the test program: the step fails the test with the error's report, and later steps
    // do nothing.
    void Step(int frames = 1);
    // Steps until the condition holds (checked before each step); the frames stepped, or -1 when
    // it did not hold within `most` frames.
    int StepUntil(const std::function<bool()>& condition, int most);
    int64_t Frame() const { return m_frames; }
    // Whether the game ended (Start or a step met an uncaught script exception), and the report.
    bool GameEnded() const { return m_ended; }
    const std::string& EndReport() const { return m_endReport; }
    int32_t RoomIndex() const;

    // Input for the next step, through the game view's events as the window delivers them, at
    // window positions: the window has the game's size (drawn or not), and the step's mouse
    // position in the room is what the view under the pointer maps the position to.
    void MoveMouse(int32_t x, int32_t y);
    void PressMouse(int32_t button, int32_t x, int32_t y);
    // The same at room positions: the window position that the views, as the last step left
    // them, map to the room position (x, y) (views may sit anywhere and scale to the window).
    void MoveMouseInRoom(int32_t x, int32_t y);
    void PressMouseInRoom(int32_t button, int32_t x, int32_t y);
    // The window position that the views, as the last step left them, map to the room position
    // (also for probes of the window's picture at room positions).
    static std::pair<int32_t, int32_t> WindowPositionInRoom(int32_t x, int32_t y);
    void ReleaseMouse(int32_t button);
    // One notch of the mouse wheel for the next step: up (away from the player) for a positive
    // delta, down for a negative one.
    void TurnWheel(float delta);
    void HoldKey(int32_t key);
    void ReleaseKey(int32_t key);
    // A key pressed for one step (pressed and held), released in the step after.
    void TapKey(int32_t key);
    // Text typed for the next step, as the window's text input delivers it: each byte one
    // character (so ASCII as it stands), appended to the typed text the game reads.
    void TypeText(const std::string& text);

    // Gamepad buttons, through the step's gamepad poll in place of the platform's controllers.
    // Pad n is connected on first use ("gamepad discovered" follows) as a controller of the
    // platform's layout (26 button slots, 4 axes); `control` is a script's code (32769 the first
    // face button, ...) or a slot. A held button stays down until released; a tapped one is
    // released in the step after.
    void HoldGamepadButton(int32_t pad, int32_t control);
    void ReleaseGamepadButton(int32_t pad, int32_t control);
    void TapGamepadButton(int32_t pad, int32_t control);

    // Pixel probes of the window, as the last step presented the room in it (room coordinates
    // while the view maps one to one); with DrawFrames only.
    struct Picture {
        int32_t width = 0, height = 0;
        std::vector<uint8_t> rgba;
        // The colour (0xRRGGBB) at (x, y); -1 outside the picture.
        int32_t Pixel(int32_t x, int32_t y) const;
    };
    // The whole surface at once (empty before any step drew).
    Picture Screenshot() const;
    int32_t Pixel(int32_t x, int32_t y) const { return Screenshot().Pixel(x, y); }

    // The random generator's seed.
    void Seed(uint32_t seed);

    // Globals and instance variables by name; an unset one reads as undefined.
    ZVRValue Global(const char* name) const;
    void SetGlobal(const char* name, const ZVRValue& value);
    ZVRValue Var(CInstance* instance, const char* name) const;
    void SetVar(CInstance* instance, const char* name, const ZVRValue& value);
    // Element i (or [i][j]) of an array global, read as the script reads it.
    ZVRValue GlobalAt(const char* name, int32_t i) const;
    ZVRValue GlobalAt(const char* name, int32_t i, int32_t j) const;

    // The live instances of an object (its own, not its children's), oldest first.
    std::vector<CInstance*> Instances(int32_t objectIndex) const;
    CInstance* Find(int32_t objectIndex) const;
    // Whether `instance` is still a live instance of the room. The pointer is only compared, never
    // read: a destroyed instance may already have been freed by the collector.
    bool Holds(const CInstance* instance) const;
    // Whether the instance of id `id` is still live. Where memory is reused at once (the engine's own
    // heap), a freed instance's address may already hold a new one: the id tells them apart.
    bool HoldsId(int32_t id) const;
    // The ids of the room's live instances.
    std::set<int32_t> LiveIds() const;

    // save.ovk of the save area as sections of keys and values (quotes taken off); empty when
    // there is no file.
    using Ini = std::map<std::string, std::map<std::string, std::string>>;
    Ini ReadSave() const;

    // Puts the linked game's records back to the values they hold before any load (variables
    // unbound, builtins at 0, script records at their positions), as a fresh process has them:
    // binding writes into them, and a second load in one process must start from the same state.
    // Start does this itself.
    static void RestoreGameRecords();

    // Fixture builders: a save.ovk in a save area, and a custom-content file
    // (<save area>/custom/<kind>/<name>.ovk).
    static void WriteSave(const std::string& saveFolder, const Ini& sections);
    static void WriteCustomContent(const std::string& saveFolder, const std::string& kind,
                                   const std::string& name, const Ini& sections);

private:
    // The id of each instance Instances() and Find() handed out, by address, so that Holds() tells a
    // destroyed instance from a new one the heap has since placed at its address.
    mutable std::map<const CInstance*, int32_t> m_handedOut;
    int32_t VariableId(const char* name) const;
    void EnsureSaveArea();
    void ReleaseTapped();
    // The slot of the control on the pad (connecting it first); -1 when it names none.
    int32_t GamepadSlot(int32_t pad, int32_t control);
    static void PollGamepads();
    void Ended(int status, const std::string& report);
    void SizeWindow();
    void RestoreWindowSize();
    bool OpenRenderer();
    // Runs one frame of the main loop as the runner's view frames it (when frames are drawn).
    void InFrame(const std::function<void()>& process);
    void KeepRendererClosed();
    void ReopenRenderer();

    ConsoleRecording m_console;
    std::unique_ptr<RunnerBuiltinVariables> m_builtins;
    std::string m_dataHome;
    std::string m_previousDataHome;
    bool m_hadDataHome = false;
    bool m_ownDataHome = false;
    bool m_started = false;
    bool m_startedJobServices = false;  // the job workers and texture load manager are ours to stop
    int64_t m_frames = 0;
    std::vector<int32_t> m_tapped;
    std::map<int32_t, std::array<float, 26>> m_padButtons;     // pad: button slots
    std::vector<std::pair<int32_t, int32_t>> m_tappedButtons;  // pad, slot
    bool m_padsInstalled = false;
    bool m_draw = false;
    bool m_closedRenderer = false;  // the renderer an earlier harness opened, closed while this one plays
    bool m_typed = false;
    bool m_sized = false;
    bool m_hooked = false;
    void (*m_previousEndProgram)(int, const char*) = nullptr;
    bool m_ended = false;
    std::string m_endReport;
};
