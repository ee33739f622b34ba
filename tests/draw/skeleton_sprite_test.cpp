// Skeletal sprites over the tests' fake skeletal runtime: loading the game-data forms (scrambled
// texts, page images), the lists and atlas pages, the mapping from image index to animation time,
// animation events raised on the draw instance, drawing with clipping, slot colours and per-slot
// blend modes, and the slots under a point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/core/timing_source.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_sequences.h"
#include "runner/gamedata/skeleton_text_key.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/render_state_manager.h"
#include "runner/render/texture_pages.h"
#include "runner/render/transform_3d.h"
#include "runner/render/vertex_batch.h"
#include "runner/sprite/skeleton_instance.h"
#include "runner/sprite/sprite_table.h"
#include "tests/support/fake_skeleton_runtime.h"
#include "tests/support/recording_console.h"
#include "tests/support/render_fixture.h"
#include "tests/support/scoped_value.h"
#include "tools/gamedata_writer/image_encoders.h"

namespace skeleton_sprite_test {

// One 4 x 4 page cut into four regions of 2 x 2, in the text form that the fake runtime reads. The
// region body_red serves the "red" skin.
constexpr char kAtlas[] =
    "page atlas.png\n"
    "region body 0 0 2 2\n"
    "region arm 2 0 2 2\n"
    "region top 0 2 2 2\n"
    "region body_red 2 2 2 2\n";

// Opaque white, so a texel multiplied into a vertex colour does not change it.
std::vector<uint8_t> PagePng() {
    std::vector<uint8_t> rgba(4 * 4 * 4, 0xFF);
    return gamedata::EncodePng(rgba.data(), 4, 4);
}

// The key pass works in place and keeps the length, so callers can go on using the size of the
// plain text.
std::vector<uint8_t> Scrambled(const std::string& text) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    SkeletonTextKeyPass(bytes.data(), bytes.size());
    return bytes;
}

void Append(std::vector<uint8_t>& out, const std::vector<uint8_t>& bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Copies the value in the machine's own byte order.
void AppendU32(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t bytes[4];
    memcpy(bytes, &value, 4);
    out.insert(out.end(), bytes, bytes + 4);
}

// The payload of the multi-page form: scrambled texts, then a record per page.
struct Payload {
    // The two text lengths are not stored in the bytes; they go to the sprite's constructor as
    // separate arguments.
    std::vector<uint8_t> bytes;
    uint32_t jsonLength = 0, atlasLength = 0;
};
// Lays out the JSON and then the atlas text with neither terminator nor separator, followed by
// width, height, PNG size and PNG bytes for each page. Because nothing marks where one text ends,
// wrong lengths would shift everything behind them.
Payload MultiPage(const std::string& json, const std::string& atlas, int pages) {
    Payload p;
    Append(p.bytes, Scrambled(json));
    Append(p.bytes, Scrambled(atlas));
    p.jsonLength = static_cast<uint32_t>(json.size());
    p.atlasLength = static_cast<uint32_t>(atlas.size());
    std::vector<uint8_t> png = PagePng();
    for (int i = 0; i < pages; ++i) {
        AppendU32(p.bytes, 4);
        AppendU32(p.bytes, 4);
        AppendU32(p.bytes, static_cast<uint32_t>(png.size()));
        Append(p.bytes, png);
    }
    return p;
}

// Builds a one-page skeletal sprite before each test. Most tests then pose it through a
// CSkeletonInstance of their own and read the runtime's structures directly, while the drawing and
// point tests go through the sprite.
class SkeletonSpriteTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        m_payload = MultiPage(kFakeSkeletonText, kAtlas, 1);
        // The unsigned page count as last argument selects the multi-page form. The single-page
        // form takes the PNG size, width and height instead.
        m_sprite = std::make_unique<CSkeletonSprite>(m_payload.bytes.data(), m_payload.jsonLength,
                                                     m_payload.atlasLength, 1u);
        // A fatal failure in SetUp skips the test body, so the tests can use the sprite without
        // checking it again.
        ASSERT_TRUE(m_sprite->HasData());
    }
    void TearDown() override {
        // The sprite and its atlas pages are released while the render fixture is still up; the
        // reset then drops vertices that a test left in the batch.
        m_sprite.reset();
        Graphics::ResetVBuffers();
        RenderTest::TearDown();
    }

    Payload m_payload;
    std::unique_ptr<CSkeletonSprite> m_sprite;
    // Starts each test with the older runtime's frame rules;
    // FrameCountsFollowTheRoomOrTheGameSpeed switches to the newer ones for a few lines.
    ScopedValue<bool> m_newRuntime{g_RunnerState.newRuntime, false};
    // KeyedEventsRaiseTheAnimationEventOnTheDrawInstance assigns the static directly, and this
    // member puts the earlier value back afterwards.
    ScopedValue<ZVObjectBase*> m_drawInstance{CSkeletonSprite::ms_drawInstance, nullptr};
};

// A list made for the test and destroyed after it.
struct TestList {
    CDS_List list;
    std::vector<std::string> Strings() const {
        std::vector<std::string> out;
        for (int32_t i = 0; i < list.Size(); ++i) {
            const RValue* v = list.GetValue(i);
            // An entry that is no string becomes "?", so the length and order of the list still
            // show in a failed comparison.
            out.push_back(v->Kind() == VALUE_STRING ? RefString_Text(v->pRefString) : "?");
        }
        return out;
    }
};

using Strings = std::vector<std::string>;

// ---------------------------------------------------------------------------------------------
// Loading

TEST_F(SkeletonSpriteTest, GameDataFormsLoadTheirTextsAndPages) {
    TestList lists[4];
    m_sprite->GetAnimationList(&lists[0].list);
    m_sprite->GetSkinList(&lists[1].list);
    m_sprite->GetBoneList(&lists[2].list);
    m_sprite->GetSlotList(&lists[3].list);
    // Order matters in these comparisons: the slot order is also the drawing order that the
    // clipping and point tests build on.
    EXPECT_EQ(lists[0].Strings(), (Strings{"walk", "jump"}));
    EXPECT_EQ(lists[1].Strings(), (Strings{"default", "red"}));
    EXPECT_EQ(lists[2].Strings(), (Strings{"root", "arm"}));
    EXPECT_EQ(lists[3].Strings(), (Strings{"body", "clip", "arm", "hitbox", "top"}));
    EXPECT_EQ(m_sprite->GetNumAtlasTextures(), 1);
    EXPECT_GE(m_sprite->GetAtlasTextureID(0), 0);

    // Three pages in the single-page form share the one embedded image; a page number past the
    // last gives the first page.
    std::string atlas = std::string(kAtlas) + "page b.png\npage c.png\n";
    // The atlas text now names three pages, but a single image is embedded for them.
    std::vector<uint8_t> png = PagePng();
    std::vector<uint8_t> bytes = Scrambled(kFakeSkeletonText);
    Append(bytes, Scrambled(atlas));
    Append(bytes, png);
    CSkeletonSprite single(bytes.data(), static_cast<uint32_t>(strlen(kFakeSkeletonText)),
                           static_cast<uint32_t>(atlas.size()), static_cast<uint32_t>(png.size()), 4, 4);
    ASSERT_TRUE(single.HasData());
    ASSERT_EQ(single.GetNumAtlasTextures(), 3);
    // The image is shared but the textures are not: each page has an id of its own.
    EXPECT_NE(single.GetAtlasTextureID(2), single.GetAtlasTextureID(0));
    // Both directions out of range are covered, 5 past the last page and -1 before the first.
    EXPECT_EQ(single.GetAtlasTextureID(5), single.GetAtlasTextureID(0));
    EXPECT_EQ(single.GetAtlasTextureID(-1), single.GetAtlasTextureID(0));
    // The third page has no record of its own, so its width comes from the 4 passed to the
    // constructor.
    EXPECT_EQ(single.m_atlas->pages->next->next->width, 4);

    // Texts the runtime cannot read leave no data, with the runtime's error.
    Payload bad = MultiPage("{\"not\": \"fake\"}", kAtlas, 1);
    // Just the JSON is unreadable here and the atlas is the good one, so the error comes from
    // reading the skeleton text.
    CSkeletonSprite unread(bad.bytes.data(), bad.jsonLength, bad.atlasLength, 1u);
    EXPECT_FALSE(unread.HasData());
    EXPECT_STREQ(unread.ErrorText(), kFakeSkeletonError);
}

TEST_F(SkeletonSpriteTest, SlotDataListsEachSlotAsAMap) {
    TestList slots;
    m_sprite->GetSlotData(&slots.list);
    ASSERT_EQ(slots.list.Size(), 5);
    // Entry 1 is the "clip" slot, second in slot order. The list holds the maps as numeric ids.
    auto map = static_cast<int32_t>(slots.list.GetValue(1)->val);
    CDS_Map* clip = GetDsMap(map);
    ASSERT_NE(clip, nullptr);
    RValue key{};
    ZVSetString(&key, "bone");
    const MapStore* bone = clip->Find(&key);
    // The key was needed for the lookup alone; `bone` points into the map, not into the key.
    FREE_RValue(&key);
    ASSERT_NE(bone, nullptr);
    EXPECT_STREQ(RefString_Text(bone->m_Value.pRefString), "root");
    // The maps are separate objects behind the ids in the list, so they are destroyed one by one
    // here.
    for (int32_t i = 0; i < 5; ++i) DestroyDsMap(static_cast<int32_t>(slots.list.GetValue(i)->val));
}

// ---------------------------------------------------------------------------------------------
// Animation time

TEST_F(SkeletonSpriteTest, ImageIndexStepsMoveTheAnimationTimeAcrossTheWrap) {
    // walk: 2 s at 30 frames per second (no room), a 60-frame loop.
    CSkeletonInstance state(m_sprite.get());
    // A new state starts on the first animation of the sprite without being told to.
    ASSERT_STREQ(state.GetAnimation(0), "walk");
    EXPECT_FLOAT_EQ(state.FrameCount(nullptr, 0), 60.0f);
    spTrackEntry* entry = spAnimationState_getCurrent(state.m_animationState, 0);
    float frame = 0.0f;
    state.SetAnimationTransform(frame, 0, 0, 1, 1, 0, nullptr, nullptr);
    // Times are compared with this base, so the test does not depend on what the first pose adds.
    float start = entry->trackTime;
    for (int step = 1; step <= 59; ++step)
        state.SetAnimationTransform(++frame, 0, 0, 1, 1, 0, nullptr, nullptr);
    // One frame is 1/30 s, so the 59 steps add 59/30 s.
    EXPECT_NEAR(entry->trackTime - start, 59.0f / 30.0f, 1e-4);
    EXPECT_EQ(state.m_direction, 1);
    // image_index wraps from 59 to 0: one frame on, not 59 back.
    state.SetAnimationTransform(0.0f, 0, 0, 1, 1, 0, nullptr, nullptr);
    // The raw step of -59 is more than half of the 60-frame loop, so it is read as -59 + 60 = 1
    // frame forward.
    EXPECT_NEAR(entry->trackTime - start, 60.0f / 30.0f, 1e-4);
    // A jump of half the loop or more is taken as it comes and has no direction.
    state.SetAnimationTransform(40.0f, 0, 0, 1, 1, 0, nullptr, nullptr);
    // From 0 to 40 is more than half the loop. The full 40 frames are added, 60 + 40 = 100, and
    // not read as 20 frames backwards.
    EXPECT_NEAR(entry->trackTime - start, 100.0f / 30.0f, 1e-4);
    EXPECT_EQ(state.m_direction, 0);
    // Posing at the same place again changes nothing.
    float before = entry->trackTime;
    state.SetAnimationTransform(40.0f, 0, 0, 1, 1, 0, nullptr, nullptr);
    // Compared exactly, because a pose at an unchanged frame has to add no time at all; drawing
    // twice in one step must not speed the animation up.
    EXPECT_EQ(entry->trackTime, before);
}

TEST_F(SkeletonSpriteTest, FrameCountsFollowTheRoomOrTheGameSpeed) {
    CSkeletonInstance state(m_sprite.get());
    ConsoleCapture capture;
    EXPECT_EQ(state.GetFrames("jump"), 45);  // 1.5 s at 30 (no room)
    // An unknown animation counts 0 frames and prints a warning, so callers that divide by the
    // count have to expect 0.
    EXPECT_EQ(state.GetFrames("fly"), 0);
    EXPECT_NE(capture.console.text.find("WARNING: Could not find animation \"fly\""), std::string::npos);
    {
        ScopedValue<bool> newRuntime(g_RunnerState.newRuntime, true);
        ScopedValue<double> rate(g_GameTimer.m_frameRate, 59.94);
        // 59.94 is cut to 59, and 59 x 1.5 = 88.5 rounds to 89. Using the uncut rate would give
        // 89.91 and so 90, which is why this rate was picked apart from a whole one.
        EXPECT_EQ(state.GetFrames("jump"), 89);  // the whole game speed, 59 x 1.5 rounded
    }
    // The duration is in seconds and does not depend on the frame rate.
    EXPECT_FLOAT_EQ(state.GetDuration("jump"), 1.5f);
    // The frames of an event's keys: "step" at 0.5 s is frame 15.
    int32_t count = 0;
    // The array returned belongs to the caller, who frees it through the memory manager; `count`
    // receives its length.
    float* frames = state.GetAnimationEventFrames("jump", "step", count);
    ASSERT_EQ(count, 1);
    EXPECT_FLOAT_EQ(frames[0], 15.0f);
    MemoryManager::Free(frames);
    // `count` still holds 1 from the call above, so the check for 0 below proves that it is
    // written on failure too.
    EXPECT_EQ(state.GetAnimationEventFrames("walk", "step", count), nullptr);
    EXPECT_NE(capture.console.text.find("WARNING: Could not find any events in animation \"walk\""),
              std::string::npos);
    EXPECT_EQ(count, 0);
}

TEST_F(SkeletonSpriteTest, AnimationChangesResetOrCrossFade) {
    CSkeletonInstance state(m_sprite.get());
    // Moves away from frame 0 first, so that the reset after the change can be seen.
    state.SetAnimationTransform(10.0f, 0, 0, 1, 1, 0, nullptr, nullptr);
    EXPECT_FALSE(state.SelectAnimation("jump", false, nullptr));  // no mix: a fresh start
    // A change without a mix starts again at frame 0, while the cross-fade further down keeps its
    // 12.
    EXPECT_EQ(state.m_lastFrame, 0.0f);
    EXPECT_TRUE(state.m_dirty);
    // An unknown name also returns false, but leaves the current animation running. False alone
    // therefore does not say that the animation changed.
    EXPECT_FALSE(state.SelectAnimation("fly", true, nullptr));
    EXPECT_STREQ(state.GetAnimation(0), "jump");
    state.SetAnimationTransform(12.0f, 0, 0, 1, 1, 0, nullptr, nullptr);
    // Mixes are set for an ordered pair, here from "jump" to "walk"; this is what turns the next
    // change into a cross-fade.
    state.SetAnimationMix("jump", "walk", 0.25f);
    EXPECT_TRUE(state.SelectAnimation("walk", true, nullptr));  // a cross-fade keeps the frame
    EXPECT_EQ(state.m_lastFrame, 12.0f);
    EXPECT_TRUE(state.Looping(0));
    // Track 3 holds no animation, which counts as not looping.
    EXPECT_FALSE(state.Looping(3));
    // A track that does not exist gives an empty string, not null, so the result can be compared
    // as text.
    EXPECT_STREQ(state.GetAnimation(-1), "");
    // A one-shot animation finishes once its time reaches the duration.
    state.SelectAnimation("jump", false, nullptr);
    EXPECT_FALSE(state.Finished(0));
    state.SetImageIndex(0, 44.0f);
    // Frame 44 is 44 / 30 = 1.467 s, still short of the 1.5 s duration.
    EXPECT_FALSE(state.Finished(0));
    // The time is written into the track directly to land exactly on the duration, which already
    // counts as finished.
    spAnimationState_getCurrent(state.m_animationState, 0)->trackTime = 1.5f;
    EXPECT_TRUE(state.Finished(0));
    state.ClearAnimation(0);
    EXPECT_STREQ(state.GetAnimation(0), "");
    // A cleared track has neither a name nor frames.
    EXPECT_EQ(state.FrameCount(nullptr, 0), 0.0f);
}

TEST_F(SkeletonSpriteTest, KeyedEventsRaiseTheAnimationEventOnTheDrawInstance) {
    // A copy of what the hook can see during one event. It has to be taken then, because the map
    // behind eventData does not outlive the event.
    struct Seen {
        int32_t subtype;
        int32_t eventData;
        std::string name, text;
        double track, integer;
    };
    // The hook is a plain function pointer, so its lambda cannot capture a local variable, but it
    // can use a static one. The clear below keeps a repeated run from starting with old entries.
    static std::vector<Seen> seen;
    seen.clear();
    ScopedValue<void (*)(ZVObjectBase*, int32_t)> hook(
        g_SkeletonHooks.performOtherEvent, [](ZVObjectBase*, int32_t subtype) {
            Seen s{subtype, g_RunningEvent.eventData, "", "", -1, -1};
            // Keyed events carry the id of a map here; update events carry -1, find no map and
            // keep the placeholder values.
            if (CDS_Map* map = GetDsMap(g_RunningEvent.eventData); map != nullptr) {
                auto text = [&](const char* name) {
                    RValue key{};
                    ZVSetString(&key, name);
                    const MapStore* store = map->Find(&key);
                    FREE_RValue(&key);
                    return store;
                };
                s.name = RefString_Text(text("name")->m_Value.pRefString);
                s.text = RefString_Text(text("string")->m_Value.pRefString);
                s.track = text("track")->m_Value.val;
                s.integer = text("integer")->m_Value.val;
            }
            seen.push_back(s);
        });
    // Answers null without touching the instance, which matters because the instance below is no
    // real object.
    ScopedValue<CSprite* (*)(ZVObjectBase*)> spriteOf(g_SkeletonHooks.spriteOf,
                                                      [](ZVObjectBase*) -> CSprite* { return nullptr; });
    CSkeletonInstance state(m_sprite.get());
    state.SelectAnimation("jump", true, nullptr);
    alignas(16) char standIn[16] = {};
    auto* instance = reinterpret_cast<ZVObjectBase*>(standIn);  // only handed back to the hooks
    // Poses made while no instance is drawn deliver nothing.
    state.SetAnimationTransform(20.0f, 0, 0, 1, 1, 0, nullptr, nullptr);
    // The pose at frame 20 passes the key at 0.5 s, so the silence comes from the missing draw
    // instance and not from a missing event.
    EXPECT_TRUE(seen.empty());
    // Selecting again goes back to frame 0, so the key at frame 15 lies ahead once more.
    state.SelectAnimation("jump", true, nullptr);
    CSkeletonSprite::ms_drawInstance = instance;
    // Twenty poses one frame apart, which cross the key at frame 15 a single time. Hence one
    // animation event but twenty updates.
    for (float frame = 1.0f; frame <= 20.0f; frame += 1.0f)
        state.SetAnimationTransform(frame, 0, 0, 1, 1, 0, instance, nullptr);
    int32_t events = 0, updates = 0;
    for (const Seen& s : seen) {
        if (s.subtype == EVENT_OTHER_ANIMATION_EVENT) {
            ++events;
            EXPECT_GE(s.eventData, 0);
            EXPECT_EQ(s.name, "step");
            EXPECT_EQ(s.text, "left");
            // The text "left" and the integer 7 come from the event's key in the skeleton data;
            // the track is 0 because that is where SelectAnimation placed "jump".
            EXPECT_EQ(s.track, 0.0);
            EXPECT_EQ(s.integer, 7.0);
        } else {
            ++updates;
            EXPECT_EQ(s.subtype, EVENT_OTHER_ANIMATION_UPDATE);
            EXPECT_EQ(s.eventData, -1);
        }
    }
    EXPECT_EQ(events, 1);
    EXPECT_EQ(updates, 20);
    // The running event is put back after delivery, so code that runs later does not see the id of
    // a destroyed map.
    EXPECT_EQ(g_RunningEvent.eventData, -1);
    for (const Seen& s : seen) EXPECT_EQ(GetDsMap(s.eventData), nullptr);  // the map went with the event
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST_F(SkeletonSpriteTest, DrawingClipsTheSlotsUpToTheClipEnd) {
    // Turned off beforehand, so the 1 found after the draw shows that drawing sets the runtime's
    // direction itself and does not rely on an earlier setting.
    spBone_setYDown(0);
    m_sprite->Draw(nullptr, nullptr, 0.0f, 100, 100, 1, 1, 0, 0xFFFFFF, 1.0f, nullptr);
    EXPECT_EQ(FakeSkeletonRuntime::YDown(), 1);
    // body (6), arm (6, the mesh), top (6): the clip and the bounding box draw nothing.
    ASSERT_EQ(g_Batch.currentVertexCount, 18);
    const Vertex24* v = Open24();
    // True when the six vertices from `first` lie within `half` of the sprite's position (100,
    // 100). Slots are written in order, so 0, 6 and 12 are where body, arm and top begin.
    auto within = [&](int first, float half) {
        for (int i = first; i < first + 6; ++i) {
            if (std::fabs(v[i].x - 100) > half || std::fabs(v[i].y - 100) > half) return false;
        }
        return true;
    };
    EXPECT_FALSE(within(0, 5.0f));   // body: before the clip starts
    EXPECT_TRUE(within(6, 5.0f));    // arm (x 110..130): clipped into the clip's box
    EXPECT_FALSE(within(12, 5.0f));  // top (±6): after the clip's end slot
    EXPECT_TRUE(within(12, 6.0f));
    // The depth comes from the global transform state, not from the skeleton.
    EXPECT_EQ(v[0].z, g_Transform3D.depth);
}

TEST_F(SkeletonSpriteTest, VertexColoursMultiplyAttachmentSlotAndTint) {
    struct Case {
        uint32_t colour;
        float alpha;
        uint32_t expected;
    };
    // The top byte of the colour plays no part.
    for (const Case& c : {Case{0xFFFFFF, 1.0f, 0xFFFFFFFF}, Case{0xFF00FF, 0.5f, 0x7FFF00FF},
                          Case{0xFFFF00FF, 0.5f, 0x7FFF00FF}}) {
        // Empties the batch for each case, so that vertex 0 belongs to the draw just made.
        Graphics::ResetVBuffers();
        m_sprite->Draw(nullptr, nullptr, 0.0f, 50, 50, 1, 1, 0, c.colour, c.alpha, nullptr);
        ASSERT_GE(g_Batch.currentVertexCount, 6);
        EXPECT_EQ(Open24()[0].colour, c.expected) << std::hex << c.colour;
    }
    // The "red" skin's body is red: its colour multiplies in.
    Graphics::ResetVBuffers();
    m_sprite->Draw(nullptr, "red", 0.0f, 50, 50, 1, 1, 0, 0xFFFFFF, 1.0f, nullptr);
    // Vertex colours keep red in the low byte and alpha in the high one, so this is opaque red.
    EXPECT_EQ(Open24()[0].colour, 0xFF0000FFu);
}

TEST_F(SkeletonSpriteTest, PerSlotBlendModesSetTheirFactorsAndRestoreTheStates) {
    struct Case {
        int mode;
        bool premultiplied;
        uint32_t source, destination;
    };
    // Premultiplied alpha changes the source factor alone, as modes 0 and 1 show in both forms.
    // Mode 7 is none of the known ones and gets the factors of mode 0 without premultiplication,
    // even though the flag is set.
    for (const Case& c :
         {Case{0, false, 5, 6}, Case{0, true, 2, 6}, Case{1, false, 5, 2}, Case{1, true, 2, 2},
          Case{2, true, 9, 6}, Case{3, false, 2, 4}, Case{7, true, 5, 6}}) {
        uint32_t source = 0, destination = 0;
        CSkeletonSprite::ConvertSpineBlend(c.mode, c.premultiplied, source, destination);
        EXPECT_EQ(source, c.source) << c.mode;
        EXPECT_EQ(destination, c.destination) << c.mode;
    }
    const eRenderState states[4] = {eRS_SrcBlend, eRS_DestBlend, eRS_SrcBlendAlpha, eRS_DestBlendAlpha};
    uint32_t before[4];
    // Saved before drawing, because the per-slot modes overwrite these four states while the slots
    // are written.
    for (int i = 0; i < 4; ++i) before[i] = g_States.GetRenderState(states[i]);
    DrawCallRecorder recorder;
    {
        ScopedValue<bool> on(g_SkeletonSprite.spinePerSlotBlendmodes, true);
        m_sprite->Draw(nullptr, nullptr, 0.0f, 50, 50, 1, 1, 0, 0xFFFFFF, 1.0f, nullptr);
        // Read before the flush, so the states have to be back as soon as Draw returns and not
        // when the batch is sent.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(g_States.GetRenderState(states[i]), before[i]);
        Graphics::Flush();
    }
    // normal, additive, multiply: three batches.
    EXPECT_EQ(recorder.Calls().size(), 3u);
    // Drops the three calls counted so far; the next count covers the second draw alone.
    recorder.Clear();
    m_sprite->Draw(nullptr, nullptr, 0.0f, 50, 50, 1, 1, 0, 0xFFFFFF, 1.0f, nullptr);
    Graphics::Flush();
    EXPECT_EQ(recorder.Calls().size(), 1u);  // off: one batch in the current blend mode
}

TEST_F(SkeletonSpriteTest, DrawTimeRoundsToTheNearestFrame) {
    CSkeletonInstance state(m_sprite.get());
    state.SetAnimationTransformTime(0.26f, 0, 0, 1, 1, 0);
    // 0.26 s x 30 = 7.8 frames, rounded to 8, so the track stands at 8 / 30 s and not at the time
    // asked for.
    EXPECT_NEAR(spAnimationState_getCurrent(state.m_animationState, 0)->trackTime, 8.0f / 30.0f, 1e-5);
    EXPECT_EQ(state.m_lastFrame, 8.0f);
}

// ---------------------------------------------------------------------------------------------
// Point queries

TEST_F(SkeletonSpriteTest, SlotsUnderAPointComeFrontMostFirst) {
    struct Case {
        float px, py;
        Strings slots;
    };
    // At (100, 100): body ±10, hitbox ±8, top ±6, the arm from x 110 to 130 and y 96 to 104.
    for (const Case& c : {Case{101, 101, {"top", "hitbox", "body"}}, Case{108.5f, 100, {"body"}},
                          Case{120, 101, {"arm"}}, Case{110, 95, {}}, Case{90, 90, {}}}) {
        // A new list for each case, since slots are added to the one handed in.
        TestList slots;
        m_sprite->GetSlotsAtWorldPos(nullptr, nullptr, nullptr, 0.0f, 100, 100, 1, 1, 0, c.px, c.py,
                                     &slots.list);
        // The order is the reverse of the drawing order, and the clip slot is not listed. (108.5,
        // 100) is past the hitbox at 108 but inside the body at 110. (110, 95) and (90, 90) lie on
        // the body's edge and do not count as inside.
        EXPECT_EQ(slots.Strings(), c.slots) << c.px << ", " << c.py;
    }
}

// ---------------------------------------------------------------------------------------------
// Skins, attachments, slots and bones

TEST_F(SkeletonSpriteTest, AttachmentsComeFromTheSkinsThenFromThoseTheStateMade) {
    CSkeletonInstance state(m_sprite.get());
    ASSERT_STREQ(state.GetSkin(), "default");
    // The default skin lacks "body_red": the other skins are searched.
    state.SetAttachment("body", "body_red", false);
    EXPECT_STREQ(state.GetAttachment("body"), "body_red");
    // With the last argument true just the attachments made by this state are searched. "body"
    // exists in the skin but not among them, so the slot keeps what it shows.
    state.SetAttachment("body", "body", true);  // created only: none made yet
    EXPECT_STREQ(state.GetAttachment("body"), "body_red");
    EXPECT_EQ(state.FindAttachment("body", "patch"), nullptr);

    // Two attachments made under one name: the first is the one set.
    int32_t page = m_sprite->GetAtlasTextureID(0);
    auto id = static_cast<int16_t>(page);
    // Made from a page of the sprite's own atlas, so no further image is needed.
    state.CreateAttachment("patch", "atlas.png", id, 2, 2, 0, 0, 0.5f, 0.5f, 1, 2, 1, 1, 0, 0xFFFFFF, 1.0f);
    state.CreateAttachment("patch", "atlas.png", id, 4, 4, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0x0000FF, 0.5f);
    // The second attachment of the same name is kept beside the first and does not replace it, so
    // searching by name goes on finding the first.
    ASSERT_EQ(state.m_createdAttachments.size(), 2u);
    EXPECT_STREQ(state.FindAttachment("body", "patch"), "patch");
    state.SetAttachment("top", "patch", true);
    spSlot* top = spSkeleton_findSlot(state.m_skeleton, "top");
    EXPECT_EQ(top->attachment, state.m_createdAttachments[0]);
    // The list holds the runtime's general attachment type; those made by CreateAttachment are
    // regions, which is what allows the cast.
    auto* made = reinterpret_cast<spRegionAttachment*>(state.m_createdAttachments[1]);
    EXPECT_EQ(made->width, 4.0f);
    // 0x0000FF has its 255 in the low byte, which is red; the alpha comes from its own argument.
    EXPECT_EQ(made->color.r, 1.0f);
    EXPECT_EQ(made->color.b, 0.0f);
    EXPECT_EQ(made->color.a, 0.5f);
    // An empty attachment name empties the slot.
    state.SetAttachment("top", nullptr, false);
    EXPECT_STREQ(state.GetAttachment("top"), "");

    // A copy makes the attachments again and shows what the source shows.
    state.SetAttachment("top", "patch", true);
    CSkeletonInstance copy(&state);
    ASSERT_EQ(copy.m_createdAttachments.size(), 2u);
    // The copy owns attachments of its own. Sharing the pointers would tie it to the lifetime of
    // the source.
    EXPECT_NE(copy.m_createdAttachments[0], state.m_createdAttachments[0]);
    // The slot of the copy has to point at the copy's attachment, not at the one with the same
    // name in the source.
    EXPECT_EQ(spSkeleton_findSlot(copy.m_skeleton, "top")->attachment, copy.m_createdAttachments[0]);
    EXPECT_STREQ(copy.GetAttachment("body"), "body_red");

    ConsoleCapture capture;
    // The cast picks the constructor that takes a sprite; a bare nullptr would fit the one that
    // copies an instance as well.
    CSkeletonInstance bare(static_cast<CSkeletonSprite*>(nullptr));
    // A state without a sprite has no skeleton to search, so the call reports the names on the
    // console and returns.
    bare.SetAttachment("top", "patch", false);
    EXPECT_NE(capture.console.text.find(
                  "Skeleton instance invalid - attempting to set attachment \"patch\" on slot \"top\""),
              std::string::npos);
}

TEST_F(SkeletonSpriteTest, AttachmentsFromSpriteFramesTakeTheFrameRectangle) {
    int32_t page = MakePage(std::vector<uint32_t>(8 * 8, 0xFFFFFFFF), 8, 8);
    // The two frames differ in their last pair of sizes: 4 x 4 matches the stored 4 x 4, while 6 x
    // 6 means that the image was cropped when it was packed.
    ZVTPageEntry entries[2] = {{2, 2, 4, 4, 1, 1, 4, 4, 4, 4, static_cast<int16_t>(page)},
                               {0, 0, 4, 4, 0, 0, 4, 4, 6, 6, static_cast<int16_t>(page)}};
    ZVTPageEntry* frames[2] = {&entries[0], &entries[1]};
    // Filled in by hand with arrays on the stack and a literal as name. These pointers are taken
    // out again before the sprite is destroyed.
    CSprite sprite;
    sprite.m_name = const_cast<char*>("sPatch");
    sprite.m_frames = frames;
    sprite.m_numFrames = 2;
    CSkeletonInstance state(m_sprite.get());
    ConsoleCapture capture;
    // The sprite has two frames, so frame 2 wraps round to 0.
    ASSERT_TRUE(state.CreateAttachment("patch", &sprite, 2, 10, 20, 1, 1, 0, 0xFFFFFF, 1.0f));  // frame 0
    auto* made = reinterpret_cast<spRegionAttachment*>(state.m_createdAttachments.back());
    EXPECT_EQ(made->x, 9.0f);
    EXPECT_EQ(made->y, 19.0f);
    const spAtlasRegion* region = state.m_createdAtlases.back()->regions;
    // The frame starts at 2 on a page 8 wide and is 4 wide: 2 / 8 = 0.25 to 6 / 8 = 0.75.
    EXPECT_FLOAT_EQ(region->u, 0.25f);
    EXPECT_FLOAT_EQ(region->u2, 0.75f);
    EXPECT_EQ(state.m_createdAtlases.back()->pages->width, 8);
    EXPECT_EQ(capture.console.text.find("is cropped"), std::string::npos);
    // Cropping brings a warning but no refusal: the attachment is still made.
    ASSERT_TRUE(state.CreateAttachment("patch2", &sprite, 1, 0, 0, 1, 1, 0, 0xFFFFFF, 1.0f));
    EXPECT_NE(capture.console.text.find(
                  "WARNING: Sprite 'sPatch' is cropped, sprites used by Spine must be uncropped"),
              std::string::npos);
    sprite.m_frames = nullptr;  // a sprite without page entries (vector or skeletal)
    EXPECT_FALSE(state.CreateAttachment("patch3", &sprite, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1.0f));
    EXPECT_NE(capture.console.text.find("ERROR: Sprite 'sPatch' is not valid for use as an attachment"),
              std::string::npos);
    // The refused call left nothing behind in the list.
    EXPECT_EQ(state.m_createdAttachments.size(), 2u);
    // The name points at a string literal, which the sprite must not still hold when its
    // destructor runs.
    sprite.m_name = nullptr;
}

TEST_F(SkeletonSpriteTest, SlotColoursAreClampedAndPacked) {
    CSkeletonInstance state(m_sprite.get());
    spSlot* body = spSkeleton_findSlot(state.m_skeleton, "body");
    // One channel in range, one above and one below, and an alpha that must not appear in the
    // packed colour.
    body->color = {0.5f, 1.2f, -0.1f, 0.25f};
    // Red 0.5 gives 127 (0x7F) in the low byte, green is held at 255 and blue at 0. The top byte
    // is 0xFF whatever the slot's alpha of 0.25 says.
    EXPECT_EQ(state.GetSlotColour("body"), 0xFF00FF7Fu);
    EXPECT_EQ(state.GetSlotAlpha("body"), 0.25f);
    state.SetSlotColour("body", 0x0000FF);
    EXPECT_EQ(state.GetSlotColour("body"), 0xFF0000FFu);
    EXPECT_EQ(state.GetSlotAlpha("body"), 0.25f);  // the alpha is kept
    state.SetSlotAlpha("body", 0.75f);
    EXPECT_EQ(body->color.a, 0.75f);
    // An unknown slot answers opaque white with alpha 1, values that change nothing when
    // multiplied in.
    EXPECT_EQ(state.GetSlotColour("nothing"), 0xFFFFFFFFu);
    EXPECT_EQ(state.GetSlotAlpha("nothing"), 1.0f);
}

TEST_F(SkeletonSpriteTest, SkinObjectsAreHeldOnceAndCombineSkins) {
    CSkeletonInstance state(m_sprite.get());
    ConsoleCapture capture;
    const char* names[2] = {"red", "blue"};
    // "blue" does not exist: it is reported and passed over, and the skin is still made from
    // "red".
    CSkeletonSkin* skin = state.CreateSkinFromSkins("mix", names, 2);
    EXPECT_NE(capture.console.text.find("Skin blue not found in skeleton"), std::string::npos);
    EXPECT_EQ(skin->m_kind, OBJECT_KIND_SKELETONSKIN);
    // Wrapped in std::string so that the text is compared; two char pointers would be compared by
    // address. Slot 0 is the body, where the red skin puts body_red under the name "body".
    EXPECT_EQ(spSkin_getAttachment(skin->m_skin, 0, "body")->name, std::string("body_red"));
    state.SelectSkin(skin);
    // Selecting the skin already held must not count it twice, or the later release would leave
    // the count at 1.
    state.SelectSkin(skin);
    EXPECT_EQ(skin->m_globalRefcount, 1);
    EXPECT_STREQ(state.GetSkin(), "mix");
    {
        // The copy takes a count of its own and gives it back when the block ends.
        CSkeletonInstance copy(&state);  // holds the same object
        EXPECT_EQ(skin->m_globalRefcount, 2);
        EXPECT_EQ(copy.m_skinObject, skin);
    }
    EXPECT_EQ(skin->m_globalRefcount, 1);
    state.SelectSkin("default");  // a name drops the object
    // A count of 0 does not free the object, so it can still be read here and the test frees it
    // itself.
    EXPECT_EQ(skin->m_globalRefcount, 0);
    EXPECT_EQ(state.m_skinObject, nullptr);
    // PreFree has to come before Free, which ends the object.
    skin->PreFree();
    skin->Free(false);
}

TEST_F(SkeletonSpriteTest, BonesReadAndWriteThroughMaps) {
    CSkeletonInstance state(m_sprite.get());
    // World positions exist after a pose alone, so the skeleton is placed at (100, 100) before the
    // bones are read.
    state.SetAnimationTransform(0.0f, 100, 100, 1, 1, 0, nullptr, nullptr);
    int32_t map = CreateDsMap(0);
    // Reads a number from the map by key; -12345 marks a missing key, so that it is not confused
    // with a stored 0.
    auto number = [&](const char* key) {
        RValue name{};
        ZVSetString(&name, key);
        const MapStore* store = GetDsMap(map)->Find(&name);
        FREE_RValue(&name);
        return store != nullptr ? store->m_Value.val : -12345.0;
    };
    // GetBoneData reads the set-up values shared by the sprite, GetBoneState the values of this
    // pose. Both write into the same map.
    ASSERT_TRUE(state.GetBoneData("arm", map));
    EXPECT_EQ(number("length"), 20.0);
    EXPECT_EQ(number("x"), 10.0);
    ASSERT_TRUE(state.GetBoneState("arm", map));
    // The skeleton's x of 100 plus the arm's own 10.
    EXPECT_EQ(number("worldX"), 110.0);
    EXPECT_FALSE(state.GetBoneState("leg", map));
    // No map has this id, so the call fails instead of writing.
    EXPECT_FALSE(state.GetBoneState("arm", map + 100));

    struct Case {
        double worldX;
        double x;
        float expectedX;
    };
    // A world x within 0.01 of the bone's leaves "x" in force; further, it is converted.
    for (const Case& c : {Case{110.005, 3.0, 3.0f}, Case{112.0, 3.0, 12.0f}}) {
        // Emptied first, because keys left by the reads above would be taken as values to set.
        GetDsMap(map)->Clear();
        GetDsMap(map)->Add("worldX", c.worldX, nullptr);
        GetDsMap(map)->Add("x", c.x, nullptr);
        ASSERT_TRUE(state.SetBoneState("arm", map));
        // 110.005 differs from the bone's 110 by 0.005, so x = 3 is used. 112 differs by 2 and
        // wins over x: 112 - 100 = 12 relative to the root.
        EXPECT_NEAR(spSkeleton_findBone(state.m_skeleton, "arm")->x, c.expectedX, 1e-3) << c.worldX;
    }
    // Set-up data is shared by every state of the sprite.
    GetDsMap(map)->Clear();
    GetDsMap(map)->Add("length", 33.0, nullptr);
    ASSERT_TRUE(state.SetBoneData("arm", map));
    EXPECT_EQ(m_sprite->m_skeletonData->bones[1]->length, 33.0f);
    // Written back because the set-up data belongs to the sprite and not to `state`, which would
    // otherwise leave the change behind for later states.
    m_sprite->m_skeletonData->bones[1]->length = 20.0f;
    DestroyDsMap(map);
}

// ---------------------------------------------------------------------------------------------
// Bounds and collisions (the hitbox: a square of ±8 about the skeleton's position)

TEST_F(SkeletonSpriteTest, BoundsComeFromTheBoundingBoxesOfAPose) {
    CSkeletonInstance state(m_sprite.get());
    // Filled with -1, so the edges checked below have to come from the call.
    tagZVRECT box{-1, -1, -1, -1};
    EXPECT_FALSE(state.ComputeBoundingBox(&box, 0, 100.4f, 100, 1, 1, 0));  // no pose yet: no polygons
    // Posed at (0, 0), yet the bounds that follow lie around (100.4, 100): the position passed to
    // ComputeBoundingBox is the one that counts.
    state.SetAnimationTransform(0, 0, 0, 1, 1, 0, nullptr, nullptr);
    ASSERT_TRUE(state.ComputeBoundingBox(&box, 0, 100.4f, 100, 1, 1, 0));
    EXPECT_EQ(box.left, 92.0f);  // 92.4 rounded
    // 100.4 + 8 = 108.4, rounded to 108.
    EXPECT_EQ(box.right, 108.0f);
    EXPECT_EQ(box.top, 92.0f);
    EXPECT_EQ(state.GetNumBoundingBoxAttachments(), 1);
    int32_t count = 0;
    // The output pointers are optional. Asking for the count first lets a caller size the point
    // array: 4 corners need the 8 floats declared below.
    ASSERT_TRUE(state.GetBoundingBoxAttachment(0, nullptr, &count, nullptr));
    EXPECT_EQ(count, 4);
    const char* name = nullptr;
    float points[8];
    ASSERT_TRUE(state.GetBoundingBoxAttachment(0, &name, nullptr, points));
    EXPECT_STREQ(name, "hitbox");
    // An index past the end and a negative one are both refused.
    EXPECT_FALSE(state.GetBoundingBoxAttachment(5, &name, &count, points));
    EXPECT_FALSE(state.GetBoundingBoxAttachment(-1, &name, &count, points));

    // Without a bounding box shown nothing collides and there are no bounds.
    state.SetAttachment("hitbox", nullptr, false);
    float minX, minY, maxX, maxY;
    // The skeleton still has visible slots, so this shows that bounds come from bounding boxes and
    // not from the drawn images.
    EXPECT_FALSE(state.GetBoundingBox(minX, minY, maxX, maxY));
    EXPECT_FALSE(state.PointCollision(0, 100, 100, 1, 1, 0, 100, 100));
    EXPECT_EQ(state.GetNumBoundingBoxAttachments(), 0);
}

// Runs a table of queries on one pair of states; each query passes its own position and scale, so
// the cases do not build on one another. Lines, rectangles and skeletons collide by crossing
// edges, while points and ellipses also count when they lie inside.
TEST_F(SkeletonSpriteTest, CollisionsCrossThePolygonEdges) {
    CSkeletonInstance state(m_sprite.get());
    CSkeletonInstance other(m_sprite.get());
    struct Case {
        const char* what;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing.
        bool (*test)(CSkeletonInstance&, CSkeletonInstance&);
        bool collides;
    };
    const Case cases[] = {
        {"a point inside",
         [](CSkeletonInstance& s, CSkeletonInstance&) {
             // The box spans 92 to 108 on both axes. (105, 95) is inside it, and x = 109 in the
             // next case is one past the right edge.
             return s.PointCollision(0, 100, 100, 1, 1, 0, 105, 95);
         },
         true},
        {"a point outside",
         [](CSkeletonInstance& s, CSkeletonInstance&) {
             return s.PointCollision(0, 100, 100, 1, 1, 0, 109, 95);
         },
         false},
        {"a line across",
         [](CSkeletonInstance& s, CSkeletonInstance&) {
             return s.LineCollision(0, 100, 100, 1, 1, 0, 80, 100, 120, 100);
         },
         true},
        {"a line wholly inside",
         [](CSkeletonInstance& s, CSkeletonInstance&) {
             // From 98 to 102 the line stays clear of the edges at 92 and 108, so it counts as no
             // collision although it is inside.
             return s.LineCollision(0, 100, 100, 1, 1, 0, 98, 100, 102, 100);
         },
         false},
        {"a rectangle inside, crossing no edge",
         [](CSkeletonInstance& s, CSkeletonInstance&) {
             return s.RectangleCollision(0, 100, 100, 1, 1, 0, 96, 96, 104, 104);
         },
         false},
        {"a rectangle around the polygon (its diagonal crosses)",
         [](CSkeletonInstance& s, CSkeletonInstance&) {
             return s.RectangleCollision(0, 100, 100, 1, 1, 0, 50, 50, 150, 150);
         },
         true},
        {"a rectangle over one edge",
         [](CSkeletonInstance& s, CSkeletonInstance&) {
             // Spans x 105 to 120 and y 90 to 95, so it reaches over the box's corner at (108,
             // 92).
             return s.RectangleCollision(0, 100, 100, 1, 1, 0, 105, 90, 120, 95);
         },
         true},
        {"overlapping skeletons",
         [](CSkeletonInstance& s, CSkeletonInstance& o) {
             // The second box spans 102 to 118 across and 96 to 112 down, so its edges cross those
             // of the first.
             return s.SkeletonCollision(0, 100, 100, 1, 1, 0, &o, 0, 110, 104, 1, 1, 0);
         },
         true},
        {"a skeleton wholly inside another",
         [](CSkeletonInstance& s, CSkeletonInstance& o) {
             // At half the scale the inner box spans 96 to 104 and meets no edge of the outer one.
             return s.SkeletonCollision(0, 100, 100, 1, 1, 0, &o, 0, 100, 100, 0.5f, 0.5f, 0);
         },
         false},
        {"an ellipse over the box",
         [](CSkeletonInstance& s, CSkeletonInstance&) {
             // 95 to 105 lies wholly within 92 to 108, yet it collides, where a rectangle in the
             // same position would not.
             tagZVRECT rect{95, 95, 105, 105};
             return s.EllipseCollision(0, 100, 100, 1, 1, 0, &rect);
         },
         true},
        {"an ellipse beside it, rotated pose",
         [](CSkeletonInstance& s, CSkeletonInstance&) {
             tagZVRECT rect{130, 130, 140, 140};
             // Turned by 30 degrees the box reaches 8 x (cos 30 + sin 30), about 10.9, from its
             // centre, so up to about 111. The ellipse starts at 130.
             return s.EllipseCollision(0, 100, 100, 1, 1, 30, &rect);
         },
         false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.test(state, other), c.collides) << c.what;
}

}  // namespace skeleton_sprite_test
