// Input definitions and the packed inputs of rollback play: labels holding one code or several,
// the widths of keys, axes, triggers and mouse coordinates, the values as packed and as scripts read
// them (held, pressed, released), and the definitions refused.
#include <gtest/gtest.h>

#include "runner/core/script_array.h"
#include "runner/platform/gamepad.h"
#include "runner/platform/input_state.h"
#include "runner/platform/view_input.h"
#include "runner/run/rollback_input.h"
#include "tests/support/rollback_game.h"
#include "tests/support/script_runtime.h"

namespace {

using rollback_game::RollbackGameTest;
using rollback_game::VarA;
using rollback_game::VarB;
using rollback_game::VarC;
using namespace Rollback;

class InputDefinitionTest : public RollbackGameTest {
protected:
    void SetUp() override {
        RollbackGameTest::SetUp();
        KFGamePad::ms_ppGamePads.clear();
        KFGamePad::msGamePadCount = 0;
    }
    void TearDown() override {
        for (KFGamePad* pad : KFGamePad::ms_ppGamePads) delete pad;
        g_InputState = InputState{};
        g_ViewInput.mouseX = g_ViewInput.mouseY = 0;
        RollbackGameTest::TearDown();
    }

    // A definition struct: each label (a, b, c) holds one code or an array of codes.
    static ZVObjectBase* Definition(std::initializer_list<std::pair<int32_t, std::vector<int32_t>>> labels) {
        ZVObjectBase* definition = Struct();
        for (const auto& [slot, codes] : labels) {
            if (codes.size() == 1) {
                Set(definition, slot, Number(codes[0]));
                continue;
            }
            RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
            array->SetLength(static_cast<int32_t>(codes.size()));
            for (size_t i = 0; i < codes.size(); ++i) array->m_Array[i] = Number(codes[i]);
            RValue value{};
            value.pRefArray = array;
            value.kind = VALUE_ARRAY;
            Set(definition, slot, value);
        }
        return definition;
    }

    // One frame of a one-player game: the local input polled and committed as the session would
    // hand it back; the struct scripts read.
    const RValue& Frame() {
        const InputBuffer& local = PollInput();
        GetInputBuffer().data = local.data;
        CommitInputBuffer();
        CreateInputStruct(m_struct, 0, false);
        return m_struct;
    }
    double Read(const char* key) {
        const RValue* cell = m_struct.pObj->FindValue(key);
        return cell != nullptr ? cell->val : -999;
    }

    RValue m_struct{{0}, 0, VALUE_UNDEFINED};

private:
    // The pads other tests made stay as they are.
    ScopedValue<std::vector<KFGamePad*>> m_pads{KFGamePad::ms_ppGamePads};
    ScopedValue<int32_t> m_padCount{KFGamePad::msGamePadCount};
};

TEST_F(InputDefinitionTest, OneLabelOverSeveralKeys) {
    SetInputDefinition(Definition({{VarA(), {32, 38}}}));
    ASSERT_EQ(inputs.definition.size(), 2u);
    EXPECT_EQ(inputs.definition[0].label, inputs.definition[1].label);
    EXPECT_EQ(GetInputSize(), 1);
    InitInputBuffers(1);
    struct Case {
        bool space, up;
        double held, pressed, released;
    };
    // Frame after frame: the label is held while either key is, pressed when either went down.
    const Case frames[] = {
        {false, false, 0, 0, 0}, {false, true, 1, 1, 0},  {true, true, 1, 1, 0},
        {true, false, 1, 0, 1},  {false, false, 0, 0, 1}, {false, false, 0, 0, 0},
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE(i);
        g_InputState.keyDown[32] = frames[i].space;
        g_InputState.keyDown[38] = frames[i].up;
        Frame();
        EXPECT_EQ(Read("a"), frames[i].held);
        EXPECT_EQ(Read("a_pressed"), frames[i].pressed);
        EXPECT_EQ(Read("a_released"), frames[i].released);
    }
}

TEST_F(InputDefinitionTest, InputSizesByWidth) {
    struct Case {
        const char* what;
        std::vector<int32_t> codes;
        int32_t bytes;
    };
    const Case cases[] = {
        {"nine keys", {65, 66, 67, 68, 69, 70, 71, 72, 73}, 2},
        {"eight keys", {65, 66, 67, 68, 69, 70, 71, 72}, 1},
        {"one axis", {32785}, 2},
        {"one trigger", {32775}, 1},
        {"mouse x and y in the room", {40960, 40961}, 8},
        {"mouse x and y in the window", {40962, 40963}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetInputDefinition(Definition({{VarA(), c.codes}}));
        EXPECT_EQ(GetInputSize(), c.bytes);
    }
    // Without a definition, twelve keys in two bytes.
    inputs.definition.clear();
    MakeDefaultInputDefinition();
    EXPECT_EQ(inputs.definition.size(), 12u);
    EXPECT_EQ(inputs.definition[7].label, "space");
    EXPECT_EQ(GetInputSize(), 2);
}

TEST_F(InputDefinitionTest, RefusedDefinitions) {
    EXPECT_EQ(CaptureScriptError([&] {
                  SetInputDefinition(Definition({{VarA(), {32}}, {VarB(), {32}}}));
              }),
              "Input definition contains constant 32 twice which is not allowed.");
    EXPECT_EQ(CaptureScriptError([&] {
                  SetInputDefinition(Definition({{VarA(), {40, 40}}}));
              }),
              "Input definition contains constant 40 twice which is not allowed.");
    EXPECT_EQ(CaptureScriptError([&] { SetInputDefinition(Struct()); }), "Empty input definition.");
    ZVObjectBase* text = Struct();
    Set(text, VarC(), Text("space"));
    EXPECT_EQ(CaptureScriptError([&] { SetInputDefinition(text); }),
              "Input definition with label c is not a real value or array of reals.");
    // With errors suppressed the code given twice is still added.
    ScopedValue<bool> suppressed(g_Errors.suppressErrors, true);
    SetInputDefinition(Definition({{VarA(), {32}}, {VarB(), {32}}}));
    EXPECT_EQ(inputs.definition.size(), 2u);
}

TEST_F(InputDefinitionTest, AxesTriggersAndCoordinatesPackedAndRead) {
    SetInputDefinition(Definition({{VarA(), {32785}}, {VarB(), {32786}}, {VarC(), {32787}}}));
    InitInputBuffers(1);
    // Without a gamepad nothing is written: an axis reads -1.
    Frame();
    EXPECT_EQ(Read("a"), -1.0);

    KFGamePad::SetGamePadCount(1);
    auto* pad = new KFGamePad(26, 4);
    KFGamePad::ms_ppGamePads[0] = pad;
    pad->SetConnected(true);
    pad->SetAxisDeadzone(0);
    float buttons[26] = {};
    const float axes[4] = {-1.0f, 0.0f, 1.0f, 0.0f};
    pad->Update(buttons, axes);
    const InputBuffer& local = PollInput();
    int32_t position = 0;
    EXPECT_EQ(ReadBits(local, 32785, position), 0u);
    EXPECT_EQ(ReadBits(local, 32786, position), 250u);
    EXPECT_EQ(ReadBits(local, 32787, position), 500u);
    EXPECT_EQ(position, 27);
    Frame();
    EXPECT_EQ(Read("a"), -1.0);
    EXPECT_EQ(Read("b"), 0.0);
    EXPECT_EQ(Read("c"), 1.0);

    // Window coordinates keep their low 14 bits.
    SetInputDefinition(Definition({{VarA(), {40962}}, {VarB(), {40963}}}));
    InitInputBuffers(1);
    g_ViewInput.mouseX = 16384 + 5;
    g_ViewInput.mouseY = 300;
    Frame();
    EXPECT_EQ(Read("a"), 5.0);
    EXPECT_EQ(Read("b"), 300.0);
}

TEST_F(InputDefinitionTest, PlayerOutOfRange) {
    MakeDefaultInputDefinition();
    InitInputBuffers(2);
    RValue result{{0}, 0, VALUE_UNDEFINED};
    EXPECT_EQ(CaptureScriptError([&] { CreateInputStruct(result, 2, false); }),
              "Input player_id 2 is out of range.");
}

}  // namespace
