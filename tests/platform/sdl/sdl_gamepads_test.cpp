// The SDL gamepad back end on SDL's virtual joysticks: pads discovered and lost with their events,
// buttons pressed for exactly one step, sticks and triggers in range, the mapping found by GUID.
#include "runner/platform/sdl/sdl_gamepads.h"

#include <gtest/gtest.h>

#include <string>

#include "runner/platform/async_events.h"
#include "runner/platform/gamepad.h"
#include "runner/platform/gamepad_backend.h"
#include "runner/platform/gamepad_mapping.h"
#include "tests/support/posted_async_events.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"

namespace {

// Runs the back end without hardware: a test attaches a virtual pad, sets its buttons and axes
// through m_joystick, and calls Step to carry them into KFGamePad. The mapping database and the
// posted events are shared by the whole program, so they are cleared both before and after each
// test.
class SdlGamepadsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Once SDL's video is started (by any earlier test in the program), SDL drops pad input
        // while no window has the keyboard focus; these tests have no window.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    void SetUp() override {
        // The back end the step's poll runs (the test programs run on the null platform).
        Sdl_InstallGamepadBackend();
        PostedAsyncEvents().clear();
        SGamepadMapping::ClearDatabase();
        Sdl_GamepadInit();
        // Events already waiting in SDL's queue are used up here, before the test attaches its own
        // pad.
        Pump();
    }
    void TearDown() override {
        // Close, detach, pump, quit, in this order: the removal event has to reach the back end
        // while it is still running. The conditions cover tests that attached no pad or have
        // already called Detach.
        if (m_joystick != nullptr) SDL_JoystickClose(m_joystick);
        if (m_device >= 0) SDL_JoystickDetachVirtual(m_device);
        Pump();
        Sdl_GamepadQuit();
        SGamepadMapping::ClearDatabase();
        PostedAsyncEvents().clear();
    }
    // SDL's queue into the back end, as the application loop drains it.
    static void Pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) Sdl_HandleGamepadEvent(event);
    }
    // A virtual game controller with every button and axis SDL knows.
    void Attach(const char* name = "Virtual Pad") {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name;
        // SDL device indexes shift as devices come and go; the stored one stays right because a
        // test that uses Attach has one pad at a time.
        m_device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(m_device, 0) << SDL_GetError();
        // The test's own handle, through which it sets the virtual buttons and axes.
        m_joystick = SDL_JoystickOpen(m_device);
        ASSERT_NE(m_joystick, nullptr) << SDL_GetError();
        Pump();
    }
    // Clears both members, so that TearDown neither closes nor detaches the pad a second time.
    void Detach() {
        SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
        SDL_JoystickDetachVirtual(m_device);
        m_device = -1;
        Pump();
    }
    // One input step's poll.
    static void Step() {
        // The update turns the values set on the virtual pad into SDL events, Pump hands those to
        // the back end, and the poll last makes them the state of the new step. In another order a
        // change would show up one step late.
        SDL_JoystickUpdate();
        Pump();
        GamepadUpdateM();
    }
    // Gives posted event i as its text and number, such as "gamepad lost 0". Past the end it
    // returns a marker, so a missing event fails the comparison instead of indexing out of range.
    static std::string Event(size_t i) {
        if (i >= PostedAsyncEvents().size()) return "<none>";
        const PostedAsyncEvent& event = PostedAsyncEvents()[i];
        return event.entries[0].text + " " + std::to_string(static_cast<int>(event.entries[1].number));
    }

    ConsoleCapture m_console;
    PostedAsyncEventCapture m_posted;
    // Built before SetUp and destroyed after TearDown, so it spans both the installation of the
    // SDL back end and its shutdown.
    ScopedValue<GamepadBackend> m_backend{g_GamepadBackend};
    int m_device = -1;
    SDL_Joystick* m_joystick = nullptr;
    ScopedValue<GamepadMappingHooks> m_mappingHooks{g_GamepadMappingHooks};
};

TEST_F(SdlGamepadsTest, PadsAreDiscoveredAndLost) {
    Sdl_InstallGamepadBackend();
    // Four slots exist before any pad is connected, and Get returns a usable object for each.
    EXPECT_EQ(KFGamePad::msGamePadCount, 4);
    for (int32_t i = 0; i < 4; ++i) EXPECT_FALSE(KFGamePad::Get(i)->IsConnected());
    Attach("Test Pad");
    KFGamePad* pad = KFGamePad::Get(0);
    ASSERT_TRUE(pad->IsConnected());
    EXPECT_STREQ(pad->GetDescription(), "Test Pad");
    EXPECT_EQ(pad->ButtonCount(), 26);
    // SDL has six controller axes; the two triggers are read as buttons here, which leaves the
    // four of the sticks.
    EXPECT_EQ(pad->AxisCount(), 4);
    ASSERT_NE(pad->GetGuid(), nullptr);
    // A GUID is 16 bytes, printed as two hex digits each.
    EXPECT_EQ(std::string(pad->GetGuid()).size(), 32u);
    EXPECT_EQ(Event(0), "gamepad discovered 0");
    Detach();
    EXPECT_FALSE(pad->IsConnected());
    // The slot outlives its pad, and its description becomes an empty string rather than null.
    EXPECT_STREQ(pad->GetDescription(), "");
    EXPECT_EQ(Event(1), "gamepad lost 0");
    EXPECT_EQ(PostedAsyncEvents().size(), 2u);
}

TEST_F(SdlGamepadsTest, AButtonIsPressedForExactlyOneStep) {
    Attach();
    KFGamePad* pad = KFGamePad::Get(0);
    ASSERT_TRUE(pad->IsConnected());
    // The button queries take raw slots, so the game's button code is translated for pad 0 first.
    int32_t faceButton = TranslateGamepadButtonM(0, 32769);
    int32_t start = TranslateGamepadButtonM(0, 32778);
    // Each row is the button's state set before a step and the reports expected after it. The
    // button is held for three steps, but pressed is true in the first alone, and released in just
    // the step where it goes up.
    const struct {
        int state;
        bool down, pressed, released;
    } steps[] = {
        {1, true, true, false},  {1, true, false, false},  {1, true, false, false},
        {0, false, false, true}, {0, false, false, false},
    };
    int step = 0;
    for (const auto& s : steps) {
        SDL_JoystickSetVirtualButton(m_joystick, SDL_CONTROLLER_BUTTON_A, static_cast<Uint8>(s.state));
        Step();
        EXPECT_EQ(pad->ButtonDown(faceButton), s.down) << "step " << step;
        EXPECT_EQ(pad->ButtonPressed(faceButton), s.pressed) << "step " << step;
        EXPECT_EQ(pad->ButtonReleased(faceButton), s.released) << "step " << step;
        // Start is not touched in this loop; it shows that button A does not spill into another
        // slot.
        EXPECT_FALSE(pad->ButtonDown(start)) << "step " << step;
        ++step;
    }
    SDL_JoystickSetVirtualButton(m_joystick, SDL_CONTROLLER_BUTTON_START, 1);
    SDL_JoystickSetVirtualButton(m_joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    SDL_JoystickSetVirtualButton(m_joystick, SDL_CONTROLLER_BUTTON_BACK, 1);
    Step();
    EXPECT_TRUE(pad->ButtonPressed(start));
    EXPECT_TRUE(pad->ButtonPressed(TranslateGamepadButtonM(0, 32783))) << "pad left";
    EXPECT_FLOAT_EQ(pad->ButtonValue(9), 1.0f) << "raw slot 9: pad left";
    EXPECT_TRUE(pad->ButtonDown(TranslateGamepadButtonM(0, 32777))) << "select";
}

TEST_F(SdlGamepadsTest, SticksAndTriggers) {
    Attach();
    KFGamePad* pad = KFGamePad::Get(0);
    // SDL axes run from -32768 to 32767. Divided by 32767 the ends give 1 and about -1.00003, so
    // the lower end needs the clamp, and 16384 gives about 0.500015, which is why it is compared
    // with a tolerance.
    SDL_JoystickSetVirtualAxis(m_joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(m_joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualAxis(m_joystick, SDL_CONTROLLER_AXIS_RIGHTY, 16384);
    SDL_JoystickSetVirtualAxis(m_joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Step();
    EXPECT_FLOAT_EQ(pad->AxisValue(TranslateGamepadAxisM(0, 32785)), 1.0f);
    EXPECT_FLOAT_EQ(pad->AxisValue(TranslateGamepadAxisM(0, 32786)), -1.0f) << "stick up: negative, clamped";
    EXPECT_NEAR(pad->AxisValue(TranslateGamepadAxisM(0, 32788)), 0.5f, 0.001f);
    EXPECT_FLOAT_EQ(pad->ButtonValue(TranslateGamepadButtonM(0, 32776)), 1.0f) << "right trigger";
    // A trigger has a value like an axis, yet at full travel it also reports a press like any
    // button.
    EXPECT_TRUE(pad->ButtonPressed(TranslateGamepadButtonM(0, 32776)));
    EXPECT_FLOAT_EQ(pad->ButtonValue(TranslateGamepadButtonM(0, 32775)), 0.0f) << "left trigger at rest";
    // No Step follows, yet the reading changes from 0.5 to 0: the dead zone is applied when the
    // axis is read, not when it is polled.
    pad->SetAxisDeadzone(0.6f);
    EXPECT_FLOAT_EQ(pad->AxisValue(TranslateGamepadAxisM(0, 32788)), 0.0f) << "inside the dead zone";
}

TEST_F(SdlGamepadsTest, TheMappingIsFoundByGuidAndHandedToSdl) {
    Sdl_InstallGamepadBackend();
    // The virtual pad's GUID with SDL's name checksum (bytes 2 and 3) zeroed, as published lines
    // carry it.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Mapped Pad";
    // This first pad is attached just to learn the GUID SDL makes for it. Its description matches
    // the one in Attach, so that the pad attached later has the same GUID.
    int probe = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(probe, 0);
    SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(probe);
    SDL_JoystickDetachVirtual(probe);
    // Uses up the probe's arrival and removal and drops what they posted, leaving slot 0 for the
    // real pad.
    Pump();
    PostedAsyncEvents().clear();
    guid.data[2] = guid.data[3] = 0;
    // Room for 32 hex digits and the terminating zero.
    char text[33];
    SDL_JoystickGetGUIDString(guid, text, sizeof(text));
    std::string line = std::string(text) + ",Mapped Pad,a:b0,b:b1,platform:Linux,";
    // Added before the pad is attached, so the line is already in the database when the pad is
    // discovered.
    ASSERT_EQ(SGamepadMapping::AddToDatabase(line.c_str()), MappingAddition::kAdded);
    Attach("Mapped Pad");
    KFGamePad* pad = KFGamePad::Get(0);
    ASSERT_TRUE(pad->IsConnected());
    std::string printed;
    ASSERT_TRUE(pad->GetMappingString(&printed));
    // The string is rebuilt from the stored mapping rather than echoed: the platform moves ahead
    // of the buttons and is in lower case.
    EXPECT_EQ(printed, std::string(text) + ",Mapped Pad,platform:linux,a:b0,b:b1,");
    char* applied = SDL_GameControllerMappingForGUID(guid);
    ASSERT_NE(applied, nullptr) << "SDL was handed the line";
    EXPECT_NE(std::string(applied).find("Mapped Pad"), std::string::npos);
    SDL_free(applied);
}

TEST_F(SdlGamepadsTest, MorePadsThanSlotsGrowTheTable) {
    // Handled here instead of through Attach, whose members have room for a single pad.
    int devices[5];
    SDL_Joystick* sticks[5];
    for (int i = 0; i < 5; ++i) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Pad";
        devices[i] = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(devices[i], 0);
        sticks[i] = SDL_JoystickOpen(devices[i]);
    }
    Pump();
    // The fifth pad finds the four starting slots taken, so the table grows by one.
    EXPECT_EQ(KFGamePad::msGamePadCount, 5);
    for (int32_t i = 0; i < 5; ++i) EXPECT_TRUE(KFGamePad::Get(i)->IsConnected()) << i;
    // A pad that leaves frees its slot for the next one.
    SDL_JoystickClose(sticks[1]);
    // The stored index is still right because this is the first device to go; the devices after it
    // move down by one.
    SDL_JoystickDetachVirtual(devices[1]);
    Pump();
    EXPECT_FALSE(KFGamePad::Get(1)->IsConnected());
    // Skips the handle closed above. The stored indexes no longer match by now, so the loop after
    // this one detaches device 0 until none is left.
    for (int i = 0; i < 5; ++i) {
        if (i != 1) SDL_JoystickClose(sticks[i]);
    }
    while (SDL_NumJoysticks() > 0) SDL_JoystickDetachVirtual(0);
    Pump();
    // All five slots can still be asked: a pad that leaves does not take its slot with it.
    for (int32_t i = 0; i < 5; ++i) EXPECT_FALSE(KFGamePad::Get(i)->IsConnected()) << i;
}

}  // namespace
