/*
 * Plays a game inside a test: Start loads it, Step moves a manual clock on by one frame and runs
 * the main loop, and the other methods feed input into the runner or read and change its state.
 * That state is program-wide, so the destructor undoes what Start, the save area and the gamepads
 * changed, guided by flags set along the way. An uncaught script exception travels as a
 * GameEndSignal from the error hook to Start or Step, which record a report and a flag that stops
 * later steps. Taps are noted when given and released after the next frame.
 */
#include "tests/support/play_harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "runner/audio/audio_engine.h"
#include "runner/audio/audio_groups.h"
#include "runner/core/array_access.h"
#include "runner/core/builtin_variables.h"
#include "runner/core/code_entry.h"
#include "runner/core/errors.h"
#include "runner/core/gc_thread.h"
#include "runner/core/global_objects.h"
#include "runner/core/random.h"
#include "runner/core/ref_string.h"
#include "runner/core/run_globals.h"
#include "runner/core/runner_state.h"
#include "runner/core/variable_registry.h"
#include "runner/core/vars_table.h"
#include "runner/core/zv_rvalue.h"
#include "runner/data/async_requests.h"
#include "runner/object/instance.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/object/variable_get_value.h"
#include "runner/platform/async_events.h"
#include "runner/platform/console.h"
#include "runner/platform/game_paths.h"
#include "runner/platform/gamepad.h"
#include "runner/platform/gamepad_backend.h"
#include "runner/platform/input_state.h"
#include "runner/platform/job_manager.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/paths.h"
#include "runner/platform/timing.h"
#include "runner/platform/view_input.h"
#include "runner/render/surface_table.h"
#include "runner/render/texture_load_manager.h"
#include "runner/run/chunk_dispatch.h"
#include "runner/run/game_start.h"
#include "runner/run/main_loop.h"
#include "runner/run/runner_startup.h"
#include "runner/run/startup_state.h"
#include "tests/support/builtin_variables_scope.h"
#include "tests/support/headless_gl.h"
#include "tests/support/load_game_file.h"
#include "tests/support/loaded_sounds.h"
#include "tests/support/room_positions.h"

namespace fs = std::filesystem;

namespace {
// A script exception no script caught ends the game, not the test program: the error hook throws
// this out of the runner's handler to the harness.
struct GameEndSignal {
    int status;
    std::string report;
};
// Takes the place of the runner's end-of-program hook. It cannot return to the error handler, so
// it leaves by a throw that unwinds through the runner to the try block in Start or Step.
[[noreturn]] void EndTheGameOnly(int status, const char* report) {
    throw GameEndSignal{status, report};
}

// The harness whose gamepad buttons the step's poll reads, and the back end it stands in for.
PlayHarness* g_padHarness = nullptr;
// Holds the whole back end although one callback is replaced, so a single assignment restores it.
GamepadBackend g_savedGamepadBackend;

// Step falls back to this when the room speed is not positive: 1000000 / 30 gives 33333 clock
// units a frame.
constexpr int32_t kGameSpeed = 30;             // frames per second when the game names none
// Global and SetGlobal choose the accessor by this bound: id 99999 goes to the built-in one,
// 100000 to the ordinary one.
constexpr int32_t kVariableSlotBase = 100000;  // ids below are built-in variables

// Takes off one enclosing pair of quotes, so "5" in quotes becomes 5. The size test keeps a value
// that is a single quote mark from counting as both ends.
std::string Unquoted(const std::string& value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

// Writes the format ReadSave parses: a bracketed section line, then key="value" lines. Binary mode
// keeps the \r\n endings as written, and missing parent folders are made first.
void WriteIni(const fs::path& path, const PlayHarness::Ini& sections) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    for (const auto& [section, keys] : sections) {
        out << "[" << section << "]\r\n";
        for (const auto& [key, value] : keys) out << key << "=\"" << value << "\"\r\n";
    }
}
}  // namespace

PlayHarness::PlayHarness() = default;

// Undoes each change under the flag or value that recorded it, so a harness that was not started,
// or whose Start failed midway, is torn down as well. The game is unloaded before the job services
// stop and before the error hook is given back.
PlayHarness::~PlayHarness() {
    // Typed text lives in the input state, past the game: the next harness starts without it.
    if (m_typed) IO_String_Clear();
    if (m_padsInstalled) {
        g_GamepadBackend = g_savedGamepadBackend;
        g_padHarness = nullptr;
        // The loop variable is a reference to the table's entry, so clearing it leaves no pointer
        // to a deleted pad behind. The count drops to 0 after the loop.
        for (KFGamePad*& pad : KFGamePad::ms_ppGamePads) {
            delete pad;
            pad = nullptr;
        }
        KFGamePad::SetGamePadCount(0);
        FreeAllAsyncRequests();  // the pads' connection events still queued
    }
    if (m_started) {
        RunnerUnloadGame();
        FreeLoadedSounds();
        // The collector's thread goes with the game, as at the runner's end: left running, it
        // would still be freeing while the program's exit tears down what it frees into.
        EndGCThread();
    }
    if (m_startedJobServices) StopJobServices();
    ZVFree(g_GamePaths.gameName);
    // Cleared because the next harness's Start frees this pointer again before it stores its own
    // name.
    g_GamePaths.gameName = nullptr;
    m_builtins.reset();
    RestoreWindowSize();
    ReopenRenderer();
    if (m_hooked) {
        g_ErrorHooks.endProgram = m_previousEndProgram;
        // What an ended game leaves in the error state.
        g_Errors.aborterror = false;
        g_Errors.Display_Error_Occurred = false;
        g_Errors.suppressErrors = false;
        g_Errors.returnCode = 0;
    }
    Timing_UseManualClock(false);
    g_RunnerState.newRoom = ROOM_NONE;
    g_RunnerState.running = false;
    g_InputState = InputState{};
    g_ViewInput = ViewInputState{};
    // Three cases: a variable that existed gets its old text back, even an empty one; one this
    // harness introduced is removed; and without a save area the environment is left alone.
    if (m_hadDataHome) {
        setenv("XDG_DATA_HOME", m_previousDataHome.c_str(), 1);
    } else if (!m_dataHome.empty()) {
        unsetenv("XDG_DATA_HOME");
    }
    g_Paths.initFilePathBuffer = false;
    if (m_ownDataHome) {
        // The overload with an error code reports failure without throwing, since an exception
        // leaving a destructor would end the test program.
        std::error_code ignored;
        fs::remove_all(m_dataHome, ignored);
    }
}

void PlayHarness::UseSaveArea(const std::string& dataHome) {
    if (!m_dataHome.empty()) return;
    m_dataHome = dataHome;
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may not outlive a change to the environment.
    if (const char* previous = getenv("XDG_DATA_HOME"); previous != nullptr) {
        m_hadDataHome = true;
        m_previousDataHome = previous;
    }
    setenv("XDG_DATA_HOME", m_dataHome.c_str(), 1);
    g_Paths.initFilePathBuffer = false;
}

void PlayHarness::EnsureSaveArea() {
    if (!m_dataHome.empty()) return;
    char pattern[] = "/tmp/zv_play_XXXXXX";
    // mkdtemp replaces the X characters in place, which is why the pattern is a writable array. If
    // it fails, m_dataHome stays empty and the environment is unchanged.
    if (mkdtemp(pattern) == nullptr) return;
    UseSaveArea(pattern);
    // Marks the folder for removal by the destructor. A folder passed to UseSaveArea by the test
    // lacks this mark and stays on disk.
    m_ownDataHome = true;
}

std::string PlayHarness::SaveFolder() {
    EnsureSaveArea();
    return pathForDataFile();
}

// Prepares the globals, hooks and services first, then follows the runner's own phases: load,
// resolution, window, renderer, first room. Any phase that reports failure makes the result false,
// and the destructor cleans up from there.
bool PlayHarness::Start(const std::string& gameFile) {
    // One game a harness: a second load over the live one would leave the first game's instances
    // pointing at objects the new load replaced. A game that starts again does it itself
    // (game_restart), and a test that wants a fresh process takes a fresh harness.
    if (m_started) {
        m_console.startup.text += "the harness has started its game already\n";
        return false;
    }
    EnsureSaveArea();

    Timing_UseManualClock(true, 1000000);
    g_RunnerState.newRoom = ROOM_NONE;
    g_RunnerState.running = false;
    g_StartupState.getResolution = true;
    m_builtins = std::make_unique<RunnerBuiltinVariables>();
    ZVFree(g_GamePaths.gameName);
    g_GamePaths.gameName = ZVStrDup(gameFile.c_str());
    // Set before the load is tried, so that the destructor also unloads a game whose start failed
    // partway, and a second Start is refused even after a failure.
    m_started = true;
    if (!m_hooked) {
        m_previousEndProgram = g_ErrorHooks.endProgram;
        g_ErrorHooks.endProgram = EndTheGameOnly;
        m_hooked = true;
    }
    // Has to come before RunnerLoadGame, because loading binds ids into these records and expects
    // them unbound.
    RestoreGameRecords();
    RegisterStartupBuiltins();
    // As the runner: the game data's pages decode on the job workers.
    m_startedJobServices = g_pJobMan == nullptr;
    StartJobServices();
    if (m_draw && !headless_gl::Open()) return false;
    if (!m_draw) KeepRendererClosed();
    // Two levels are needed. The inner handler passes a script exception to the runner's error
    // code, which may call the end hook; the GameEndSignal thrown there leaves the inner handler
    // and is caught by the outer one.
    try {
        // As the runner's start-up phases do, a script exception ends the start.
        try {
            if (!RunnerLoadGame()) return false;
            // As the runner with a window: the pages start decoding as soon as the file is read.
            if (m_draw && g_TextureLoadManager.texLoadMan != nullptr)
                g_TextureLoadManager.texLoadMan->DecodeGameFilePages(g_StartupState.gameFileBuffer,
                                                                     g_StartupState.gameFileLength);
            // The game's size has to be known before SizeWindow and OpenRenderer run. The
            // getResolution flag is on during the load and goes off before DoTheWork starts the
            // first room.
            if (!GetResolution(g_StartupState.gameFileBuffer, g_StartupState.gameFileLength)) return false;
            SizeWindow();
            if (m_draw && !OpenRenderer()) {
                dbg_csol->Output("the window could not take the game's size\n");
                return false;
            }
            g_StartupState.getResolution = false;
            return DoTheWork();
        } catch (const ZVVQLException& exception) {
            ZVCatchVQLException(exception);
        }
    } catch (const GameEndSignal& end) {
        Ended(end.status, end.report);
    }
    return false;
}

// The colon and line break appear when there is a report: status 1 with no report gives "the game
// ended with status 1".
void PlayHarness::Ended(int status, const std::string& report) {
    m_ended = true;
    m_endReport =
        "the game ended with status " + std::to_string(status) + (report.empty() ? "" : ":\n") + report;
}

// For each frame the clock moves first, then the main loop runs, then taps are released. The speed
// is read anew every time, so a change made by the game counts from the next frame; at 60 the
// clock moves by 1000000 / 60 = 16666.
void PlayHarness::Step(int frames) {
    for (int i = 0; i < frames && !m_ended; ++i) {
        int32_t speed = g_FrameTiming.roomSpeed > 0 ? g_FrameTiming.roomSpeed : kGameSpeed;
        Timing_AdvanceManualClock(1000000 / speed);
        try {
            InFrame([] { MainLoop_Process(); });
        } catch (const GameEndSignal& end) {
            // The frame that ends the game is not added to m_frames, and the loop condition keeps
            // later calls from running any more.
            Ended(end.status, end.report);
            ADD_FAILURE() << m_endReport;
            return;
        }
        ++m_frames;
        // Released after the frame has run, so this frame sees the tap as down and the next one
        // sees the release.
        ReleaseTapped();
    }
}

// The condition is tested once more than frames are stepped. With most = 2 the order is test,
// step, test, step, test, then -1; with most = 0 it is tested once and nothing is stepped.
int PlayHarness::StepUntil(const std::function<bool()>& condition, int most) {
    for (int stepped = 0; stepped <= most; ++stepped) {
        if (condition()) return stepped;
        if (stepped < most) Step();
    }
    return -1;
}

int32_t PlayHarness::RoomIndex() const {
    return g_RunnerState.runRoom != nullptr ? g_RunnerState.runRoom->m_index : -1;
}

// Keys get a key-up event at once, while buttons are set to 0 in m_padButtons and reach the pad at
// the next poll. Both lists are emptied so that a tap is released one time.
void PlayHarness::ReleaseTapped() {
    for (int32_t key : m_tapped) View_KeyUp(key);
    m_tapped.clear();
    for (const auto& [pad, slot] : m_tappedButtons) m_padButtons[pad][static_cast<size_t>(slot)] = 0.0f;
    m_tappedButtons.clear();
}

// Connects on demand: the first call installs the harness's poll in place of the platform's, and
// the first use of each pad sets up its table entry. Pads outside 0 to 15 give -1, as does a
// second harness while another one holds the pads.
int32_t PlayHarness::GamepadSlot(int32_t pad, int32_t control) {
    if (pad < 0 || pad >= 16) return -1;
    if (!m_padsInstalled) {
        // One harness drives the pads at a time.
        if (g_padHarness != nullptr) return -1;
        g_savedGamepadBackend = g_GamepadBackend;
        g_GamepadBackend.update = &PlayHarness::PollGamepads;
        g_padHarness = this;
        m_padsInstalled = true;
    }
    // An entry in m_padButtons is the mark that this harness has connected the pad, so the set-up
    // below runs once a pad.
    if (m_padButtons.find(pad) == m_padButtons.end()) {
        // The platform's table may hold the slot already, unconnected.
        if (pad >= KFGamePad::msGamePadCount) KFGamePad::SetGamePadCount(pad + 1);
        KFGamePad*& slot = KFGamePad::ms_ppGamePads[static_cast<size_t>(pad)];
        if (slot == nullptr) slot = new KFGamePad(kGamepadButtonSlots, kGamepadAxes);
        slot->UpdateCounts(kGamepadButtonSlots, kGamepadAxes);
        slot->SetDeviceId("Play harness pad");
        slot->SetConnected(true);
        m_padButtons[pad].fill(0.0f);
    }
    int32_t slot = TranslateGamepadButtonM(pad, control);
    // The bound matters to the callers, which use the result as an index into the pad's fixed
    // array of button values.
    return slot >= 0 && slot < kGamepadButtonSlots ? slot : -1;
}

// Static so that it fits the back end's plain function pointer, hence the global that leads back
// to the harness. It sends the stored buttons to each connected pad, with every axis at 0.
void PlayHarness::PollGamepads() {
    if (g_padHarness == nullptr) return;
    const float axes[kGamepadAxes] = {};
    for (const auto& [index, buttons] : g_padHarness->m_padButtons) {
        if (KFGamePad* pad = KFGamePad::Get(index)) pad->Update(buttons.data(), axes);
    }
}

void PlayHarness::HoldGamepadButton(int32_t pad, int32_t control) {
    int32_t slot = GamepadSlot(pad, control);
    if (slot >= 0) m_padButtons[pad][static_cast<size_t>(slot)] = 1.0f;
}

void PlayHarness::ReleaseGamepadButton(int32_t pad, int32_t control) {
    int32_t slot = GamepadSlot(pad, control);
    if (slot >= 0) m_padButtons[pad][static_cast<size_t>(slot)] = 0.0f;
}

void PlayHarness::TapGamepadButton(int32_t pad, int32_t control) {
    int32_t slot = GamepadSlot(pad, control);
    if (slot < 0) return;
    m_padButtons[pad][static_cast<size_t>(slot)] = 1.0f;
    // The translated slot is stored and not the control code, so ReleaseTapped can clear the
    // button without translating again.
    m_tappedButtons.emplace_back(pad, slot);
}

// Rows follow each other with four bytes a pixel: in a picture 10 wide, (2, 1) starts at byte (1 *
// 10 + 2) * 4 = 48. The fourth byte is left out, so a colour is not negative and cannot be
// confused with -1.
int32_t PlayHarness::Picture::Pixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    const uint8_t* at =
        &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return (at[0] << 16) | (at[1] << 8) | at[2];
}

namespace {
// Turns a button number into its mask: 1 gives 1, 2 gives 2, 3 gives 4. A number out of range
// gives 0, which the callers treat as no button.
int32_t ButtonBit(int32_t button) {
    return button >= 1 && button <= kInputButtons ? 1 << (button - 1) : 0;
}
}  // namespace

void PlayHarness::MoveMouse(int32_t x, int32_t y) {
    View_SetMousePosition(x, y);
}

void PlayHarness::PressMouse(int32_t button, int32_t x, int32_t y) {
    // The pointer moves before the press, so the press happens at the new position. It moves even
    // when the button number is out of range.
    MoveMouse(x, y);
    if (int32_t bit = ButtonBit(button); bit != 0) View_MouseDown(bit);
}

// The mapping is linear in each axis: two conversions give its scale and offset, aimed at the
// middle of the room pixel, and the estimate's neighbours settle the rounding.
std::pair<int32_t, int32_t> PlayHarness::WindowPositionInRoom(int32_t x, int32_t y) {
    return WindowPositionOfRoomPosition(x, y);
}

void PlayHarness::MoveMouseInRoom(int32_t x, int32_t y) {
    auto [wx, wy] = WindowPositionInRoom(x, y);
    MoveMouse(wx, wy);
}

void PlayHarness::PressMouseInRoom(int32_t button, int32_t x, int32_t y) {
    auto [wx, wy] = WindowPositionInRoom(x, y);
    PressMouse(button, wx, wy);
}

void PlayHarness::ReleaseMouse(int32_t button) {
    if (int32_t bit = ButtonBit(button); bit != 0) View_MouseUp(bit);
}

void PlayHarness::TurnWheel(float delta) {
    View_MouseWheel(delta);
}

void PlayHarness::HoldKey(int32_t key) {
    if (key >= 0 && key < kInputKeys) View_KeyDown(key, 0);
}

void PlayHarness::ReleaseKey(int32_t key) {
    if (key >= 0 && key < kInputKeys) View_KeyUp(key);
}

void PlayHarness::TapKey(int32_t key) {
    HoldKey(key);
    // The same range test as in HoldKey, so a key that was not pressed is not queued for release.
    if (key >= 0 && key < kInputKeys) m_tapped.push_back(key);
}

void PlayHarness::TypeText(const std::string& text) {
    m_typed = true;
    // Taking the bytes as unsigned keeps those above 127 from turning into negative character
    // codes.
    for (unsigned char c : text) View_AppendCharacter(c);
}

void PlayHarness::Seed(uint32_t seed) {
    InitRandom(seed);
}

int32_t PlayHarness::VariableId(const char* name) const {
    return Code_Variable_Find(name);
}

// An unknown name, or no global struct yet, returns the value as constructed. Otherwise the id
// decides between the built-in and the ordinary accessor.
ZVRValue PlayHarness::Global(const char* name) const {
    ZVRValue value;
    int32_t id = VariableId(name);
    if (id < 0 || g_GlobalObjects.global == nullptr) return value;
    if (id < kVariableSlotBase) {
        Variable_GetBuiltIn_Direct(g_GlobalObjects.global, id, ARRAY_INDEX_NO_INDEX, &value);
    } else {
        Variable_GetValue_Direct(g_GlobalObjects.global, id, ARRAY_INDEX_NO_INDEX, &value);
    }
    return value;
}

void PlayHarness::SetGlobal(const char* name, const ZVRValue& value) {
    int32_t id = VariableId(name);
    if (id < 0 || g_GlobalObjects.global == nullptr) return;
    // The setters take a pointer to a value they may change, so they get a copy and the caller's
    // constant stays as it was.
    ZVRValue copy(value);
    if (id < kVariableSlotBase) {
        Variable_SetBuiltIn_Direct(g_GlobalObjects.global, id, ARRAY_INDEX_NO_INDEX, &copy);
    } else {
        Variable_SetValue_Direct(g_GlobalObjects.global, id, ARRAY_INDEX_NO_INDEX, &copy);
    }
}

ZVRValue PlayHarness::Var(CInstance* instance, const char* name) const {
    ZVRValue value;
    int32_t id = VariableId(name);
    if (id >= 0 && instance != nullptr) Variable_GetValue_Direct(instance, id, ARRAY_INDEX_NO_INDEX, &value);
    return value;
}

void PlayHarness::SetVar(CInstance* instance, const char* name, const ZVRValue& value) {
    int32_t id = VariableId(name);
    if (id < 0 || instance == nullptr) return;
    ZVRValue copy(value);
    Variable_SetValue_Direct(instance, id, ARRAY_INDEX_NO_INDEX, &copy);
}

ZVRValue PlayHarness::GlobalAt(const char* name, int32_t i) const {
    const ZVRValue whole = Global(name);
    return whole[i];
}

ZVRValue PlayHarness::GlobalAt(const char* name, int32_t i, int32_t j) const {
    const ZVRValue whole = Global(name);
    return whole[i][j];
}

// Walks the room's active list and takes exact matches of the object index, leaving out instances
// that are no longer live. Each hit also records its id by address, replacing the id of an earlier
// instance there; Holds depends on this.
std::vector<CInstance*> PlayHarness::Instances(int32_t objectIndex) const {
    std::vector<CInstance*> found;
    if (g_RunnerState.runRoom == nullptr) return found;
    for (CInstance* instance = g_RunnerState.runRoom->m_Active.m_pFirst; instance != nullptr;
         instance = instance->m_pNext) {
        if (instance->i_objectindex == objectIndex && instance->IsLive()) {
            found.push_back(instance);
            m_handedOut[instance] = instance->InstanceId();
        }
    }
    return found;
}

// Reads fields through the list's own pointer after the addresses match, not through the argument.
// If an address was handed out for id 100005 and now holds 100009, the ids differ and the answer
// is false. A pointer that was not handed out is judged by its address and liveness.
bool PlayHarness::Holds(const CInstance* instance) const {
    if (g_RunnerState.runRoom == nullptr) return false;
    for (CInstance* live = g_RunnerState.runRoom->m_Active.m_pFirst; live != nullptr; live = live->m_pNext) {
        if (live != instance) continue;
        const auto handedOut = m_handedOut.find(instance);
        return live->IsLive() && (handedOut == m_handedOut.end() || handedOut->second == live->InstanceId());
    }
    return false;
}

bool PlayHarness::HoldsId(int32_t id) const {
    if (g_RunnerState.runRoom == nullptr) return false;
    for (CInstance* live = g_RunnerState.runRoom->m_Active.m_pFirst; live != nullptr; live = live->m_pNext) {
        if (live->IsLive() && live->InstanceId() == id) return true;
    }
    return false;
}

std::set<int32_t> PlayHarness::LiveIds() const {
    std::set<int32_t> ids;
    if (g_RunnerState.runRoom == nullptr) return ids;
    for (CInstance* instance = g_RunnerState.runRoom->m_Active.m_pFirst; instance != nullptr;
         instance = instance->m_pNext)
        if (instance->IsLive()) ids.insert(instance->i_id);
    return ids;
}

// Goes through Instances, so every match is recorded for Holds, not just the first one returned.
CInstance* PlayHarness::Find(int32_t objectIndex) const {
    std::vector<CInstance*> found = Instances(objectIndex);
    return found.empty() ? nullptr : found.front();
}

// A missing file fails the first read and gives an empty result. Keys ahead of any section line
// land under the empty name, lines without an equals sign are skipped, and a repeated key keeps
// its last value.
PlayHarness::Ini PlayHarness::ReadSave() const {
    Ini sections;
    std::ifstream in(fs::path(pathForDataFile()) / "save.ovk", std::ios::binary);
    std::string line;
    std::string section;
    while (std::getline(in, line)) {
        // The file is opened in binary, so the \r of each \r\n ending is still there and has to
        // come off before the bracket and quote tests.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            // Indexing creates the entry, so a section without keys still shows up in the result.
            sections[section];
            continue;
        }
        // Splits at the first equals sign: a=b=c gives the key a and the value b=c.
        size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        sections[section][line.substr(0, equals)] = Unquoted(line.substr(equals + 1));
    }
    return sections;
}

// The first call in the process saves the ids and later calls write them back. It therefore has to
// run before the first load, or the saved values would already be bound ones.
void PlayHarness::RestoreGameRecords() {
    // The values first seen in this process, before any load bound them.
    struct Snapshot {
        bool taken = false;
        std::vector<int32_t> vars, funcs, scripts;
    };
    static Snapshot snapshot;
    PFN_InitLLVM entry = GetInitLLVM();
    if (entry == nullptr) return;
    SLLVMVars block{};
    entry(&block);
    std::vector<int32_t*> vars, funcs, scripts;
    // Addresses of the cells are collected, not their values, so one list serves both saving and
    // restoring. The variable and function tables end at a null entry, while the script table has
    // a count.
    for (SZVVar** v = block.ppVars; v != nullptr && *v != nullptr; ++v) vars.push_back(&(*v)->id);
    for (SZVFunc** f = block.ppFuncs; f != nullptr && *f != nullptr; ++f) funcs.push_back(&(*f)->index);
    for (int32_t i = 0; i < block.nZVCode; ++i) {
        if (block.pVQLFuncs[i].pScript != nullptr) scripts.push_back(&block.pVQLFuncs[i].pScript->id);
    }
    auto Apply = [&](std::vector<int32_t>& saved, const std::vector<int32_t*>& cells) {
        if (!snapshot.taken) {
            for (int32_t* cell : cells) saved.push_back(*cell);
        } else if (saved.size() == cells.size()) {
            for (size_t i = 0; i < cells.size(); ++i) *cells[i] = saved[i];
        }
    };
    Apply(snapshot.vars, vars);
    Apply(snapshot.funcs, funcs);
    Apply(snapshot.scripts, scripts);
    // Set after all three calls, since they share the flag: set earlier, the remaining lists would
    // try to restore instead of save.
    snapshot.taken = true;
}

// Uses the file name ReadSave opens, but in the folder given here; pass SaveFolder() to have the
// harness's own game find it.
void PlayHarness::WriteSave(const std::string& saveFolder, const Ini& sections) {
    WriteIni(fs::path(saveFolder) / "save.ovk", sections);
}

void PlayHarness::WriteCustomContent(const std::string& saveFolder, const std::string& kind,
                                     const std::string& name, const Ini& sections) {
    // The extension is added here, so the name is given without it.
    WriteIni(fs::path(saveFolder) / "custom" / kind / (name + ".ovk"), sections);
}
