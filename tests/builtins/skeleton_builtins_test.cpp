// The skeleton builtins as scripts call them, on an instance whose sprite is a skeleton of the
// tests' fake runtime: animation choice and position, skins, attachments, slot colours, bounds,
// the sprite lists; and the neutral answers of an instance without skeleton state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/builtins/skeleton_builtins.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_registry.h"
#include "runner/data/ds_sequences.h"
#include "runner/object/instance.h"
#include "runner/sprite/skeleton_instance.h"
#include "runner/sprite/sprite_table.h"
#include "tests/builtins/builtin_fixture.h"
#include "tests/support/fake_skeleton_runtime.h"

namespace builtin_test {

// Runs the skeleton builtins by name, as a script would, against a fresh skeletal sprite, bitmap
// sprite and instance built for the test at hand. Calls go through the registered function table,
// so registration has to come before the first call, and the sprite has to be in the table before
// the instance takes its index. Tests on animation, skins and slots speak through the shared
// instance, and later steps in a test build on the state earlier ones left there. The list
// builtins take a sprite index instead and need no instance. The last test swaps in instances
// without skeleton state to pin the fallback answers.
class SkeletonBuiltinsTest : public BuiltinTest {
protected:
    void SetUp() override {
        BuiltinTest::SetUp();
        RegisterSkeletonFunctions();
        auto* skeletal = new CSprite();  // owned by the sprite table
        skeletal->m_type = SPRITE_TYPE_SKELETAL;
        skeletal->m_numFrames = 2147483647;
        skeletal->m_skeleton = FakeSkeletonRuntime::NewSprite();
        m_skeletal = Sprite_Add(skeletal, nullptr);
        auto* bitmap = new CSprite();
        bitmap->m_numFrames = 1;
        m_bitmap = Sprite_Add(bitmap, nullptr);
        m_instance = new CInstance(0, 0, 100001, -1, false);
        // Assigning the index is what creates the instance's skeleton state, so the sprite must
        // already be registered with its skeleton attached.
        m_instance->SetSpriteIndex(m_skeletal);
        // A fatal failure here makes gtest skip the test body, which would otherwise dereference a
        // null state; TearDown still runs.
        ASSERT_NE(m_instance->m_pSkeletonAnimation, nullptr);
    }
    void TearDown() override {
        // The instance goes first, while the sprite its skeleton state came from is still in the
        // table.
        delete m_instance;
        Sprite_Init();
        FreeAllDataStructures();
        BuiltinTest::TearDown();
    }
    ZVRValue CallSelf(const char* name, std::initializer_list<ZVRValue> args = {}) {
        return Call(name, args, m_instance);
    }

    int32_t m_skeletal = -1, m_bitmap = -1;
    CInstance* m_instance = nullptr;
};

TEST_F(SkeletonBuiltinsTest, AnimationsAndTheirPositions) {
    EXPECT_EQ(TextOf(CallSelf("skeleton_animation_get")), "walk");
    EXPECT_EQ(NumberOf(CallSelf("skeleton_animation_get_frames", {Str("jump")})), 45.0);
    // With the 60 frames of "walk", 2.0 seconds means 30 frames a second.
    EXPECT_EQ(NumberOf(CallSelf("skeleton_animation_get_duration", {Str("walk")})), 2.0);

    // A 60-frame animation at frame 45.9 is three quarters through.
    CallSelf("skeleton_animation_set_frame", {Num(0), Num(45.9)});
    EXPECT_NEAR(NumberOf(CallSelf("skeleton_animation_get_frame", {Num(0)})), 45.9, 1e-3);
    // The position counts whole frames: 45 / 60 = 0.75 exactly, where 45.9 / 60 would give 0.765.
    // The frame query above keeps the fraction, so the two answers are not interchangeable.
    EXPECT_EQ(NumberOf(CallSelf("skeleton_animation_get_position", {Num(0)})), 0.75);
    struct Case {
        double position;
        double frame;
    };
    // The whole part goes: 1.0 is the first frame, -0.25 three quarters through.
    for (const Case& c : {Case{0.25, 15}, Case{1.25, 15}, Case{1.0, 0}, Case{-0.25, 45}}) {
        // Only the fractional part, wrapped into 0 to 1, is scaled by the 60 frames: 1.25 leaves
        // 0.25 and gives 15, while -0.25 wraps to 0.75 and gives 45.
        CallSelf("skeleton_animation_set_position", {Num(0), Num(c.position)});
        EXPECT_NEAR(NumberOf(CallSelf("skeleton_animation_get_frame", {Num(0)})), c.frame, 1e-3)
            << c.position;
    }

    // An unknown name still answers 1 and starts the animation afresh; a mixed change keeps the frame.
    m_instance->i_imageindex = 12.0f;
    // The return value does not tell a known name from an unknown one; the reset image index is
    // the visible effect.
    EXPECT_EQ(NumberOf(CallSelf("skeleton_animation_set", {Str("fly")})), 1.0);
    EXPECT_EQ(m_instance->i_imageindex, 0.0f);
    EXPECT_EQ(NumberOf(CallSelf("skeleton_animation_mix", {Str("walk"), Str("jump"), Num(0.2)})), 1.0);
    // Set again because the previous change zeroed it; otherwise a kept frame and a reset one
    // would both read 0.
    m_instance->i_imageindex = 12.0f;
    // The mix registered from "walk" to "jump" is what makes this change keep frame 12. The second
    // argument, 0, asks for no looping, which the query below reads back.
    EXPECT_EQ(NumberOf(CallSelf("skeleton_animation_set", {Str("jump"), Num(0)})), 1.0);
    EXPECT_EQ(m_instance->i_imageindex, 12.0f);
    EXPECT_EQ(TextOf(CallSelf("skeleton_animation_get_ext", {Num(0)})), "jump");
    EXPECT_FALSE(CallSelf("skeleton_animation_is_looping", {Num(0)}).val != 0);

    std::vector<double> frames =
        NumbersOf(CallSelf("skeleton_animation_get_event_frames", {Str("jump"), Str("step")}));
    EXPECT_EQ(frames, std::vector<double>{15.0});
    // No matching event gives an array holding a single -1, not an empty one, so a caller must
    // test the first element and not the length.
    EXPECT_EQ(NumbersOf(CallSelf("skeleton_animation_get_event_frames", {Str("jump"), Str("land")})),
              std::vector<double>{-1.0});
}

TEST_F(SkeletonBuiltinsTest, SkinsAttachmentsAndSlots) {
    EXPECT_EQ(TextOf(CallSelf("skeleton_skin_get")), "default");
    EXPECT_EQ(NumberOf(CallSelf("skeleton_skin_set", {Str("red")})), 1.0);
    // The slot is never set directly: changing the skin alone changes which attachment it shows.
    EXPECT_EQ(TextOf(CallSelf("skeleton_attachment_get", {Str("body")})), "body_red");

    // A skin object made from a list of names; the list must hold strings.
    ZVRValue names = test_values::Array({Str("red")});
    ZVRValue skin = CallSelf("skeleton_skin_create", {Str("mine"), names});
    ASSERT_EQ(skin.Kind(), VALUE_STRUCT);
    // The builtin accepts a skin struct as well as a name, and the name given at creation is what
    // the getter then reports.
    EXPECT_EQ(NumberOf(CallSelf("skeleton_skin_set", {skin})), 1.0);
    EXPECT_EQ(TextOf(CallSelf("skeleton_skin_get")), "mine");
    EXPECT_EQ(CaptureScriptError([&] {
                  CallSelf("skeleton_skin_create", {Str("x"), Num(3)});
              }),
              "skeleton_skin_create argument 2 incorrect type (number) expecting an Array");
    ZVRValue mixed = test_values::Array({Str("red"), Num(1)});
    EXPECT_EQ(CaptureScriptError([&] {
                  // The message counts arguments from 1 but array elements from 0, so the number
                  // after "red" is element 1 of argument 2.
                  CallSelf("skeleton_skin_create", {Str("x"), mixed});
              }),
              "skeleton_skin_create argument 2 [array element 1] incorrect type (number) expecting a String");
    CallSelf("skeleton_skin_set", {Str("default")});

    EXPECT_EQ(NumberOf(CallSelf("skeleton_slot_colour_set", {Str("body"), Num(0x0000FF), Num(0.5)})), 1.0);
    // The top byte stays 0xFF although the alpha was set to 0.5: alpha is read through its own
    // builtin. Setting with one spelling and reading with the other also shows that both reach the
    // same slot.
    EXPECT_EQ(NumberOf(CallSelf("skeleton_slot_color_get", {Str("body")})), 4278190335.0);  // 0xFF0000FF
    EXPECT_EQ(NumberOf(CallSelf("skeleton_slot_alpha_get", {Str("body")})), 0.5);
    // An unknown slot answers 0xFFFFFFFF, unlike the -1 given when the instance has no skeleton at
    // all.
    EXPECT_EQ(NumberOf(CallSelf("skeleton_slot_colour_get", {Str("nothing")})), 4294967295.0);

    // A bitmap sprite refused as an attachment source without page entries.
    EXPECT_EQ(NumberOf(CallSelf("skeleton_attachment_create", {Str("patch"), Num(m_bitmap), Num(0), Num(0),
                                                               Num(0), Num(1), Num(1), Num(0)})),
              -1.0);
    EXPECT_EQ(NumberOf(CallSelf("skeleton_attachment_set", {Str("top"), Str("")})), 1.0);
    EXPECT_EQ(TextOf(CallSelf("skeleton_attachment_get", {Str("top")})),
              "top");  // no attachment of that name
}

TEST_F(SkeletonBuiltinsTest, BoundsAndSpriteLists) {
    // Places the skeleton at (100, 100) with scale 1 and no rotation, since no draw or step runs
    // here to do it. The expected extents are 8 either side: 92 to 108.
    m_instance->SkeletonAnimation()->SetAnimationTransform(0, 100, 100, 1, 1, 0, nullptr, nullptr);
    EXPECT_EQ(NumbersOf(CallSelf("skeleton_get_minmax")), (std::vector<double>{92, 92, 108, 108}));
    EXPECT_EQ(NumberOf(CallSelf("skeleton_get_num_bounds")), 1.0);
    ZVRValue bounds = CallSelf("skeleton_get_bounds", {Num(0)});
    ASSERT_EQ(bounds.Kind(), VALUE_ARRAY);
    // Two leading entries, a count and a name, then eight numbers: the x and y of four corners.
    EXPECT_EQ(bounds.pRefArray->length, 2 + 8);
    // An index past the last box still returns the two leading entries, with count 0, so reading
    // them needs no length check.
    ZVRValue none = CallSelf("skeleton_get_bounds", {Num(5)});
    ASSERT_EQ(none.Kind(), VALUE_ARRAY);
    ASSERT_EQ(none.pRefArray->length, 2);
    EXPECT_EQ(none.pRefArray->m_Array[0].val, 0.0);
    EXPECT_EQ(TextOf(ZVRValue(none.pRefArray->m_Array[1])), "");

    int32_t list = static_cast<int32_t>(g_DataStructures.lists.Add(new CDS_List()));
    // The answer is -1 even though the list is filled, so the size below is what shows success.
    EXPECT_EQ(NumberOf(Call("skeleton_animation_list", {Num(m_skeletal), Num(list)})), -1.0);
    EXPECT_EQ(g_DataStructures.lists.Get(list)->Size(), 2);
    EXPECT_EQ(NumberOf(Call("skeleton_slot_data", {Num(m_skeletal), Num(list)})), 1.0);
    EXPECT_EQ(CaptureScriptError([&] {
                  // A sprite of the wrong kind is a script error here, unlike the neutral answers
                  // the instance builtins give.
                  Call("skeleton_skin_list", {Num(m_bitmap), Num(list)});
              }),
              "skeleton_skin_list: Sprite is not a Skeleton");
    EXPECT_EQ(CaptureScriptError([&] {
                  // The test has made a single list, so the next index names none.
                  Call("skeleton_bone_list", {Num(m_skeletal), Num(list + 1)});
              }),
              "Data structure with index does not exist.");

    EXPECT_EQ(NumberOf(Call("draw_get_enable_skeleton_blendmodes")), 0.0);
    Call("draw_enable_skeleton_blendmodes", {Num(1)});
    EXPECT_EQ(NumberOf(Call("draw_get_enable_skeleton_blendmodes")), 1.0);
    // The switch outlives the call that sets it, so it is put back to the 0 found at the start.
    Call("draw_enable_skeleton_blendmodes", {Num(0)});
}

// Without skeleton state (a bitmap sprite, or a skeletal sprite without data, as under the runner's
// absent runtime) every builtin answers its neutral result.
TEST_F(SkeletonBuiltinsTest, WithoutSkeletonStateEveryAnswerIsNeutral) {
    auto* empty = new CSprite();
    empty->m_type = SPRITE_TYPE_SKELETAL;
    empty->m_skeleton = FakeSkeletonRuntime::NewSprite("not an atlas line");
    // Guards the premise: a sprite can be of skeletal type and own a skeleton object while that
    // object holds no data.
    ASSERT_FALSE(empty->m_skeleton->HasData());
    int32_t emptyIndex = Sprite_Add(empty, nullptr);
    for (int32_t sprite : {m_bitmap, emptyIndex}) {
        SCOPED_TRACE(sprite);
        // A new instance for each sprite, destroyed at the end of its round and so before TearDown
        // resets the sprite table.
        CInstance plain(0, 0, 100002, -1, false);
        plain.SetSpriteIndex(sprite);
        ASSERT_EQ(plain.SkeletonAnimation(), nullptr);
        // CallSelf would use the fixture's instance, which does have skeleton state.
        auto call = [&](const char* name, std::initializer_list<ZVRValue> args = {}) {
            return Call(name, args, &plain);
        };
        // Neutral does not mean one shared value: this answers 0 where the _ext form answers -1,
        // so a caller cannot use a single failure test for both.
        EXPECT_EQ(NumberOf(call("skeleton_animation_set", {Str("walk")})), 0.0);
        EXPECT_EQ(NumberOf(call("skeleton_animation_set_ext", {Str("walk"), Num(0)})), -1.0);
        EXPECT_EQ(TextOf(call("skeleton_animation_get")), "<no text>");  // a string without text
        EXPECT_EQ(TextOf(call("skeleton_skin_get")), "<no text>");
        EXPECT_EQ(NumberOf(call("skeleton_animation_mix", {Str("a"), Str("b"), Num(1)})), -1.0);
        EXPECT_EQ(NumberOf(call("skeleton_animation_get_frame", {Num(0)})), -1.0);
        EXPECT_EQ(NumberOf(call("skeleton_animation_get_position", {Num(0)})), -1.0);
        EXPECT_EQ(NumberOf(call("skeleton_animation_get_frames", {Str("walk")})), 0.0);
        EXPECT_EQ(NumbersOf(call("skeleton_animation_get_event_frames", {Str("a"), Str("b")})),
                  std::vector<double>{-1.0});
        EXPECT_EQ(NumberOf(call("skeleton_skin_set", {Str("red")})), -1.0);
        EXPECT_EQ(call("skeleton_skin_create", {Str("x"), test_values::Array({})}).Kind(), VALUE_UNDEFINED);
        EXPECT_EQ(NumberOf(call("skeleton_attachment_set", {Str("a"), Str("b")})), -1.0);
        EXPECT_EQ(NumberOf(call("skeleton_collision_draw_set", {Num(1)})), -1.0);
        EXPECT_EQ(NumberOf(call("skeleton_bone_state_get", {Str("root"), Num(0)})), -1.0);
        EXPECT_EQ(NumberOf(call("skeleton_slot_colour_get", {Str("body")})), -1.0);
        EXPECT_EQ(NumberOf(call("skeleton_slot_alpha_get", {Str("body")})), -1.0);
        // Keeps its four-element shape, so scripts can index the result without checking it.
        EXPECT_EQ(NumbersOf(call("skeleton_get_minmax")), (std::vector<double>{0, 0, 0, 0}));
        EXPECT_EQ(NumberOf(call("skeleton_get_num_bounds")), 0.0);
        EXPECT_EQ(call("skeleton_get_bounds", {Num(0)}).pRefArray->length, 2);
        // The sprite is passed as an argument here, so the loop hands over the same index the
        // instance wears.
        EXPECT_EQ(NumberOf(call("draw_skeleton", {Num(sprite), Str("walk"), Str(""), Num(0), Num(0), Num(0),
                                                  Num(1), Num(1), Num(0), Num(0xFFFFFF), Num(1)})),
                  -1.0);
    }
}

}  // namespace builtin_test
