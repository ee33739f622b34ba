// The pad model: values of the current and previous step, the threshold and dead zone, buttons
// read from axes and axes from buttons, connection events, options and the pad table; the control
// codes' translation.
#include "runner/platform/gamepad.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runner/platform/async_events.h"
#include "runner/platform/gamepad_backend.h"
#include "runner/platform/gamepad_mapping.h"
#include "tests/support/posted_async_events.h"
#include "tests/support/recording_console.h"

namespace {

// The pad table, the list of posted events and the mapping database outlive a single test, so what
// one test puts there must be gone before the next one counts events or looks up a pad.
class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        PostedAsyncEvents().clear();
        KFGamePad::SetGamePadCount(0);
    }
    void TearDown() override {
        // Pads that a test stores in the table are raw pointers from new and are freed here. The
        // loop variable is a reference, so the slot itself becomes null and the resize below meets
        // no dangling pointer.
        for (KFGamePad*& pad : KFGamePad::ms_ppGamePads) {
            delete pad;
            pad = nullptr;
        }
        KFGamePad::SetGamePadCount(0);
        PostedAsyncEvents().clear();
        // MappingsOfAPad expects a database count of 1 after its own addition, which an entry left
        // over from another test would break.
        SGamepadMapping::ClearDatabase();
    }
    ConsoleCapture m_console;  // quiet table-size lines
    PostedAsyncEventCapture m_posted;
};

// One pad of 4 buttons and 2 axes with the given axis values.
std::unique_ptr<KFGamePad> PadWithAxes(float axis0, float axis1 = 0.0f) {
    auto pad = std::make_unique<KFGamePad>(4, 2);
    pad->SetConnected(true);
    const float axes[] = {axis0, axis1};
    // The pad gets a single update, so the previous value of both axes is still 0;
    // ButtonsReadFromAxes relies on this for its pressed edge. Two values are passed because the
    // pad was made with two axes.
    pad->Update(nullptr, axes);
    return pad;
}

TEST_F(GamepadTest, DeadZoneTable) {
    const struct {
        float deadzone, axis;
        int32_t code;
        float expected;
    } cases[] = {
        {0.0f, 0.6f, 0, 0.6f},  {0.0f, -0.3f, 0, -0.3f}, {0.2f, 0.6f, 0, 0.5f},
        {0.2f, -0.1f, 0, 0.0f}, {0.2f, -1.0f, 0, -1.0f}, {0.2f, 0.6f, GAMEPAD_AXIS_INVERT, -0.5f},
        {0.2f, 0.2f, 0, 0.0f},  // at the dead zone: outside it, and scaled to 0
        {1.0f, 1.0f, 0, 1.0f},  {1.0f, -1.0f, 0, -1.0f}, {1.0f, 0.99f, 0, 0.0f},
        {0.5f, 0.75f, 1, 0.0f},  // axis 1 stays 0
        {0.0f, 0.6f, 2, 0.0f},   // beyond the axes
        {0.0f, 0.6f, -1, 0.0f},
    };
    for (const auto& c : cases) {
        auto pad = PadWithAxes(c.axis);
        // Set after the update and still effective, so the dead zone works on the stored axis
        // value and not on values as they come in. It stays with the pad, which is why each case
        // builds a new one.
        pad->SetAxisDeadzone(c.deadzone);
        EXPECT_FLOAT_EQ(pad->AxisValue(c.code), c.expected)
            << "dead zone " << c.deadzone << " axis " << c.axis << " code " << c.code;
    }
}

// A button code can name an axis: flags say how to read it and the low bits hold the axis index,
// so positive | 5 asks for axis 5 of a pad with two. The plain form passes 0.7 and turns -0.7 into
// 0; the negative form does the reverse and reports -0.7 as 0.7.
TEST_F(GamepadTest, ButtonsReadFromAxes) {
    const int32_t positive = GAMEPAD_SWITCH_SOURCE_AXIS;
    const int32_t negative = GAMEPAD_SWITCH_SOURCE_AXIS | GAMEPAD_SWITCH_SOURCE_NEG_AXIS;
    const int32_t whole = GAMEPAD_SWITCH_SOURCE_AXIS | GAMEPAD_SWITCH_SOURCE_FULL_AXIS;
    const int32_t both = negative | GAMEPAD_SWITCH_SOURCE_FULL_AXIS;
    const struct {
        float axis;
        int32_t code;
        float value;
    } cases[] = {
        {0.7f, positive, 0.7f},  {-0.7f, positive, 0.0f}, {0.0f, positive, 0.0f},
        {-0.7f, negative, 0.7f}, {0.7f, negative, 0.0f},  {0.7f, whole, 0.7f},
        {-0.7f, whole, 0.0f},    {0.7f, both, 0.0f},      {0.7f, positive | 5, 0.0f},  // beyond the axes
    };
    for (const auto& c : cases) {
        auto pad = PadWithAxes(c.axis);
        EXPECT_FLOAT_EQ(pad->ButtonValue(c.code), c.value) << c.axis << " code " << c.code;
    }
    auto pad = PadWithAxes(0.7f);
    pad->SetAxisDeadzone(0.8f);
    EXPECT_FLOAT_EQ(pad->ButtonValue(positive), 0.0f) << "inside the dead zone";
    // With the dead zone gone, 0.7 counts again and passes the default threshold of 0.5.
    pad->SetAxisDeadzone(0.0f);
    EXPECT_TRUE(pad->ButtonDown(positive));
    EXPECT_TRUE(pad->ButtonPressed(positive)) << "the previous axis value was 0";
}

TEST_F(GamepadTest, ThresholdDecidesDownPressedAndReleased) {
    KFGamePad pad(2, 0);
    pad.SetConnected(true);
    const struct {
        float value;
        bool down, pressed, released;
    } steps[] = {
        {0.7f, true, true, false},   {0.7f, true, false, false},  {0.5f, true, false, false},
        {0.49f, false, false, true}, {0.0f, false, false, false}, {1.0f, true, true, false},
    };
    int step = 0;
    for (const auto& s : steps) {
        const float buttons[] = {s.value, 0.0f};
        pad.Update(buttons, nullptr);
        EXPECT_EQ(pad.ButtonDown(0), s.down) << "step " << step;
        EXPECT_EQ(pad.ButtonPressed(0), s.pressed) << "step " << step;
        EXPECT_EQ(pad.ButtonReleased(0), s.released) << "step " << step;
        ++step;
    }
    // The last step left button 0 at 1.0 and button 1 at 0. The new threshold applies to these
    // stored values without another update.
    pad.SetButtonThreshold(0.95f);
    EXPECT_TRUE(pad.ButtonDown(0));
    EXPECT_FALSE(pad.ButtonDown(1));
    EXPECT_FALSE(pad.ButtonDown(2)) << "beyond the buttons";
    EXPECT_FALSE(pad.ButtonDown(-1));
    EXPECT_FLOAT_EQ(pad.AxisValue(GAMEPAD_AXIS_SOURCE_BUTTON | 0), 1.0f) << "an axis read from a button";
    EXPECT_FLOAT_EQ(pad.AxisValue(GAMEPAD_AXIS_SOURCE_BUTTON | 7), 0.0f);
}

TEST_F(GamepadTest, HatsAndCounts) {
    KFGamePad pad(3, 2);
    // The constructor takes no hat count, since its third argument is the number of option slots;
    // hats come in through this call.
    pad.UpdateCounts(3, 2, 1);
    EXPECT_EQ(pad.ButtonCount(), 0) << "counts read 0 while disconnected";
    pad.SetConnected(true);
    EXPECT_EQ(pad.ButtonCount(), 3);
    EXPECT_EQ(pad.AxisCount(), 2);
    EXPECT_EQ(pad.HatCount(), 1);
    const uint32_t hats[] = {4};
    pad.Update(nullptr, nullptr, hats);
    EXPECT_EQ(pad.HatValue(0), 4u);
    EXPECT_EQ(pad.HatValue(1), 0u);
    EXPECT_EQ(pad.HatValue(-1), 0u);
    // Growing from 3 to 5 buttons makes index 4 valid, and its value must not be leftover memory.
    pad.UpdateCounts(5, 2, 1);
    EXPECT_EQ(pad.ButtonCount(), 5);
    EXPECT_FLOAT_EQ(pad.ButtonValue(4), 0.0f) << "added entries start at 0";
}

TEST_F(GamepadTest, ConnectionEvents) {
    KFGamePad::SetGamePadCount(2);
    auto* pad = new KFGamePad(2, 2);
    // The index in an event is the pad's slot in the table, so the pad has to be stored before it
    // connects. From here on TearDown deletes it.
    KFGamePad::ms_ppGamePads[1] = pad;
    pad->SetConnected(true);
    pad->SetConnected(true);  // no change: no second event
    KFGamePad outside(1, 0);
    // This pad connects without a slot in the table, so its event carries the index -1.
    outside.SetConnected(true);
    const float buttons[] = {1.0f, 1.0f};
    pad->Update(buttons, nullptr);
    pad->SetConnected(false);
    EXPECT_FLOAT_EQ(pad->ButtonValue(0), 0.0f) << "disconnecting clears the values";
    pad->SetConnected(false);  // no event, cleared again
    ASSERT_EQ(PostedAsyncEvents().size(), 3u);
    const struct {
        const char* type;
        double index;
    } expected[] = {{"gamepad discovered", 1}, {"gamepad discovered", -1}, {"gamepad lost", 1}};
    for (size_t i = 0; i < 3; ++i) {
        const PostedAsyncEvent& event = PostedAsyncEvents()[i];
        EXPECT_EQ(event.subtype, 75);
        ASSERT_EQ(event.entries.size(), 2u);
        EXPECT_EQ(event.entries[0].key, "event_type");
        EXPECT_EQ(event.entries[0].text, expected[i].type);
        EXPECT_EQ(event.entries[1].key, "pad_index");
        EXPECT_EQ(event.entries[1].number, expected[i].index);
    }
    PostedAsyncEvents().clear();
    pad->SetConnected(true);
    // Drops the event of the reconnection, so that the next count covers the restart alone.
    PostedAsyncEvents().clear();
    // A restart announces a connected pad again although its state did not change. Slot 0 is empty
    // and adds no event, which leaves exactly one.
    GamePadRestart();
    ASSERT_EQ(PostedAsyncEvents().size(), 1u);
    EXPECT_EQ(PostedAsyncEvents()[0].entries[0].text, "gamepad discovered");
    ForgetAllGamePads();
    ASSERT_EQ(PostedAsyncEvents().size(), 2u);
    EXPECT_EQ(PostedAsyncEvents()[1].entries[0].text, "gamepad lost");
    EXPECT_FALSE(pad->IsConnected());
}

TEST_F(GamepadTest, SettingsDescriptionAndTable) {
    KFGamePad pad(1, 1);
    // Speeds are clamped to the range 0 to 1, so -0.5 becomes 0 and 3.0 becomes 1.
    pad.SetMotorSpeeds(-0.5f, 3.0f);
    EXPECT_EQ(pad.LeftMotorSpeed(), 0.0f);
    EXPECT_EQ(pad.RightMotorSpeed(), 1.0f);
    pad.SetDeviceId(std::string(600, 'x').c_str());
    EXPECT_EQ(std::string(pad.GetDescription()).size(), kGamepadDescriptionLength);
    EXPECT_EQ(pad.GetButtonThreshold(), 0.5f);
    EXPECT_EQ(pad.GetAxisDeadzone(), 0.0f);

    KFGamePad::SetGamePadCount(3);
    EXPECT_EQ(KFGamePad::Get(0), nullptr) << "new slots are empty";
    EXPECT_EQ(KFGamePad::Get(3), nullptr);
    EXPECT_EQ(KFGamePad::Get(-1), nullptr);
    EXPECT_NE(m_console.console.text.find("Attempting to set gamepadcount to 3\n"), std::string::npos);
}

TEST_F(GamepadTest, Options) {
    KFGamePad full(0, 0);
    full.InitOptionBool("rumble", true);  // no slots: nothing
    EXPECT_EQ(full.GetOption("rumble"), nullptr);
    EXPECT_EQ(full.SelectNextUninitializedOption("x"), nullptr);

    // The third argument gives the pad three option slots; the two-argument form above has none,
    // and its options are dropped without an error.
    KFGamePad pad(0, 0, 3);
    pad.InitOptionBool("Rumble", true);
    pad.InitOptionInt64("Serial", 1234567890123LL);
    pad.InitOptionString("Label", "left");
    pad.InitOptionDouble("Extra", 2.5);  // the table is full
    EXPECT_EQ(pad.GetOption("extra"), nullptr);
    GamepadOption* rumble = pad.GetOption("rUMBLE");
    ASSERT_NE(rumble, nullptr);
    EXPECT_EQ(rumble->kind, kOptionBool);
    EXPECT_TRUE(rumble->boolean);
    EXPECT_EQ(pad.GetOption("serial")->int64, 1234567890123LL);
    EXPECT_EQ(pad.GetOption("label")->text, "left");
    EXPECT_EQ(pad.GetOption(nullptr), nullptr);
    // Replacing a value may change its kind, here from text to script value. SetOption works on
    // present options only: for an unknown name it returns false and adds nothing.
    EXPECT_TRUE(pad.SetOption("label", std::make_unique<GamepadScriptValue>()));
    EXPECT_EQ(pad.GetOption("label")->kind, kOptionScriptValue);
    EXPECT_FALSE(pad.SetOption("missing", std::make_unique<GamepadScriptValue>()));
    pad.Clear();
    EXPECT_EQ(pad.GetOption("rumble"), nullptr) << "clearing empties every slot";
    // A cleared slot can be claimed again. It comes back already named and marked as initialised,
    // so a lookup finds it before a value is stored.
    GamepadOption* slot = pad.SelectNextUninitializedOption("Fresh");
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->initialised);
    EXPECT_EQ(pad.GetOption("fresh"), slot);
}

TEST_F(GamepadTest, MappingsOfAPad) {
    ASSERT_EQ(SGamepadMapping::AddToDatabase("03000000aa0000000100000000000000,Pad One,a:b1,platform:Linux,"),
              MappingAddition::kAdded);
    KFGamePad pad(0, 0);
    std::string text;
    EXPECT_FALSE(pad.GetMappingString(&text));
    // Each byte becomes two hex digits in order, so 0xaa at index 4 gives the ninth and tenth
    // digits. That text must equal the start of the database line for the lookup to succeed.
    const uint8_t guid[16] = {0x03, 0, 0, 0, 0xaa, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    pad.FindMappingFromGUID(guid);
    EXPECT_STREQ(pad.GetGuid(), "03000000aa0000000100000000000000");
    ASSERT_TRUE(pad.GetMappingString(&text));
    // The text is rebuilt, not echoed: the platform moves in front of the bindings and is written
    // in lower case.
    EXPECT_EQ(text, "03000000aa0000000100000000000000,Pad One,platform:linux,a:b1,");
    pad.AddMapping("x,Tried,b:b0,");
    ASSERT_TRUE(pad.GetMappingString(&text));
    EXPECT_EQ(text, "x,Tried,platform:linux,b:b0,");
    EXPECT_EQ(SGamepadMapping::DatabaseCount(), 1) << "a tried mapping is not put in the database";
    // Removing takes away the pad's own mapping only. The pad does not fall back to the database
    // entry found earlier by its GUID.
    pad.RemoveMapping();
    EXPECT_FALSE(pad.GetMappingString(&text));
    EXPECT_NE(SGamepadMapping::s_pGPDatabaseEntries, nullptr) << "the database entry stays";
    pad.AddMapping("no commas");
    EXPECT_FALSE(pad.GetMappingString(&text));
}

// Codes from 32769 name controls, and a connected pad translates them to a button slot or an axis,
// with -1 from the function that does not apply: 32785 is axis 0 and 32788 axis 3. Small codes are
// raw slots and pass through even for pad 7, which does not exist. The pads have 26 buttons
// because the highest slot in the table is 25.
TEST_F(GamepadTest, TranslationOfControlCodes) {
    KFGamePad::SetGamePadCount(2);
    KFGamePad::ms_ppGamePads[0] = new KFGamePad(26, 4);
    KFGamePad::ms_ppGamePads[0]->SetConnected(true);
    KFGamePad::ms_ppGamePads[1] = new KFGamePad(26, 4);
    const struct {
        int32_t pad, code, button, axis;
    } cases[] = {
        {0, 5, 5, 5},       {1, 5, 5, 5},        {7, 5, 5, 5},  // raw slots pass unchanged
        {0, 32769, 11, -1}, {0, 32772, 14, -1},  {0, 32773, 15, -1}, {0, 32774, 16, -1}, {0, 32775, 21, -1},
        {0, 32776, 22, -1}, {0, 32777, 25, -1},  {0, 32778, 6, -1},  {0, 32779, 24, -1}, {0, 32780, 23, -1},
        {0, 32781, 17, -1}, {0, 32784, 20, -1},  {0, 32785, -1, 0},  {0, 32788, -1, 3},  {0, 32768, -1, -1},
        {0, 32789, -1, -1}, {1, 32769, -1, -1},   // not connected
        {2, 32769, -1, -1}, {-1, 32785, -1, -1},  // outside the table
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TranslateGamepadButtonM(c.pad, c.code), c.button) << c.pad << " " << c.code;
        EXPECT_EQ(TranslateGamepadAxisM(c.pad, c.code), c.axis) << c.pad << " " << c.code;
    }
}

}  // namespace
