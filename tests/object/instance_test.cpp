// The instance record: defaults and what it takes from its object, identity and the id table,
// sprite and image state, activation requests, change of object, copying, the dump, and
// release after the collector's unlinking.
#include <thread>

#include "runner/core/object_slots.h"
#include "runner/core/runner_state.h"
#include "runner/core/variable_registry.h"
#include "runner/core/weak_ref.h"
#include "runner/object/layer_update.h"
#include "runner/physics/physics_object.h"
#include "runner/physics/physics_world.h"
#include "runner/sprite/skeleton_instance.h"
#include "runner/sprite/sprite_table.h"
#include "tests/object/instance_fixture.h"
#include "tests/run/game_data_fixture.h"
#include "tests/support/fake_skeleton_runtime.h"
#include "tests/support/scoped_value.h"
#include "tests/support/sequence_objects.h"

namespace instance_test {
namespace {

class InstanceRecordTest : public InstanceTest {
protected:
    // The sprite table is global and its indices start from 0, which the dump test relies on when
    // it expects index 0. It is reset here so that sprites of one test do not shift the indices of
    // the next.
    void TearDown() override {
        Sprite_Init();
        InstanceTest::TearDown();
    }
    // A bitmap sprite with this many frames.
    // (The table owns the sprite; the test keeps a reference.)
    int32_t AddSprite(CSprite& sprite, int32_t frames) {
        sprite.m_numFrames = frames;
        // Added without a name. The dump test, which prints one, calls Sprite_Add itself.
        return Sprite_Add(&sprite, nullptr);
    }
};

TEST_F(InstanceRecordTest, ANewInstanceHasItsDefaultsAndItsObjectsSettings) {
    CSprite& sprite = *new CSprite();  // owned by the sprite table
    int32_t spriteIndex = AddSprite(sprite, 4);
    int32_t object = AddObject("oTest");
    CObjectKF* definition = Object(object);
    definition->m_nSpriteIndex = spriteIndex;
    // No sprite 9 is added. The constructor is expected to copy the mask index as it stands,
    // without looking it up.
    definition->m_nMaskIndex = 9;
    definition->m_nDepth = -20;
    definition->m_Flags = OBJECT_FLAG_SOLID | OBJECT_FLAG_PERSISTENT | OBJECT_FLAG_MANAGED;

    CInstance instance(12.5f, -3.0f, 100007, object, true);
    EXPECT_EQ(instance.m_kind, OBJECT_KIND_INSTANCE);
    EXPECT_GE(instance.m_slot, 0);
    EXPECT_EQ(instance.m_pPrototype, g_Instance.instancePrototype);
    EXPECT_STREQ(g_Instance.instancePrototype->m_className, "[[Instance]]");
    EXPECT_EQ(instance.i_id, 100007);
    EXPECT_EQ(instance.m_pObject, definition);
    EXPECT_TRUE(definition->m_Instances.Contains(&instance));
    EXPECT_EQ(instance.i_spriteindex, spriteIndex);
    EXPECT_EQ(instance.i_maskindex, 9);
    EXPECT_EQ(instance.i_depth, -20.0f);
    // Compares the whole flag word, so a flag set in addition would fail as well. Solid,
    // persistent and managed come from the definition's three flags; the other two are set by the
    // construction itself.
    EXPECT_EQ(instance.m_Instflags, INSTANCE_DRAWN_BY_SEQUENCE | INSTANCE_SOLID | INSTANCE_PERSISTENT |
                                        INSTANCE_MANAGED | INSTANCE_BBOX_DIRTY);
    EXPECT_EQ(instance.i_imagealpha, 1.0f);
    EXPECT_EQ(instance.i_imagescalex, 1.0f);
    EXPECT_EQ(instance.i_imagescaley, 1.0f);
    EXPECT_EQ(instance.i_imageblend, 0xFFFFFFu);
    EXPECT_EQ(instance.i_gravitydir, 270.0f);
    EXPECT_EQ(instance.i_imagespeed, 1.0f);
    EXPECT_EQ(instance.i_sequenceDir, 1.0f);
    for (int32_t i = 0; i < kInstanceAlarmCount; ++i) EXPECT_EQ(instance.GetTimer(i), -1);
    // The constructor's position fills the start and previous coordinates too, so a new instance
    // does not appear to have moved before its first step.
    EXPECT_EQ(instance.i_xstart, 12.5f);
    EXPECT_EQ(instance.i_xprevious, 12.5f);
    EXPECT_EQ(instance.i_ystart, -3.0f);
    EXPECT_EQ(instance.i_yprevious, -3.0f);
    EXPECT_EQ(instance.m_nLayerID, -1);
    EXPECT_EQ(instance.m_nMouseOver, 2);
    EXPECT_EQ(instance.m_DeathFrame, -1);
    EXPECT_EQ(instance.i_lastImageNumber, -1.0f);
    EXPECT_FALSE(instance.m_handledLink.IsLinked());
}

TEST_F(InstanceRecordTest, ObjectIndexMinusOneIsStoredAsZeroButAttachesNoObject) {
    // Object 0 has to exist for this to mean anything: an instance that stores index 0 could
    // otherwise attach to it unnoticed. The empty instance list below shows that it did not.
    int32_t zero = AddObject("oZero");
    ASSERT_EQ(zero, 0);
    CInstance instance(0, 0, 100001, -1, true);
    EXPECT_EQ(instance.i_objectindex, 0);
    EXPECT_EQ(instance.m_pObject, nullptr);
    EXPECT_EQ(Object(zero)->m_Instances.m_Count, 0);

    // An index without an object is kept as given, unlike -1, which is stored as 0. In both cases
    // the object pointer is null, so code has to check the pointer and not the index.
    CInstance unknown(0, 0, 100002, 55, true);
    EXPECT_EQ(unknown.i_objectindex, 55);
    EXPECT_EQ(unknown.m_pObject, nullptr);
    EXPECT_EQ(unknown.i_spriteindex, -1) << "fields from the object stay cleared";
}

// A pass that took a mark skips the instances created after it, and only those.
TEST_F(InstanceRecordTest, ACreateMarkSeparatesEarlierFromLaterInstances) {
    int32_t object = AddObject("oTest");
    CInstance* early = Place(object);
    int64_t mark = CInstance::TakeCreateMark();
    CInstance* late = Place(object);
    EXPECT_FALSE(early->CreatedAfter(mark));
    EXPECT_TRUE(late->CreatedAfter(mark));
    // Marks rise from one call to the next. An instance left out of one pass because it was
    // created after the mark is therefore included in a pass that starts later.
    int64_t next = CInstance::TakeCreateMark();
    EXPECT_GT(next, mark);
    EXPECT_FALSE(late->CreatedAfter(next)) << "made before the second pass began";
}

TEST_F(InstanceRecordTest, AlarmsOutsideTheTwelveReadMinusOneAndIgnoreWrites) {
    CInstance instance(0, 0, 100001, -1, false);
    instance.SetTimer(11, 5);
    // The valid alarms are 0 to 11, so 12 is the first one past the end. Its write is dropped, and
    // the read gives -1, the same value as an alarm that is not set, so a caller cannot tell the
    // two apart.
    instance.SetTimer(12, 7);
    instance.SetTimer(-1, 7);
    EXPECT_EQ(instance.GetTimer(11), 5);
    EXPECT_EQ(instance.GetTimer(12), -1);
    EXPECT_EQ(instance.GetTimer(-1), -1);
}

TEST_F(InstanceRecordTest, SetIdMovesTheInstanceInTheIdTable) {
    int32_t object = AddObject("oTest");
    CInstance* instance = Place(object);
    int32_t old = instance->i_id;
    int32_t count = CInstance::ms_ID2Instance.m_Count;
    instance->SetID(200123, true);
    EXPECT_EQ(CInstance::Find(old), nullptr);
    EXPECT_EQ(CInstance::Find(200123), instance);
    EXPECT_EQ(CInstance::ms_ID2Instance.m_Count, count);
    // With false the id table is left alone, so the field says 200124 while the table still files
    // the instance under 200123. The last line sets the field back so that the two agree again
    // before teardown.
    instance->SetID(200124, false);
    EXPECT_EQ(CInstance::Find(200123), instance) << "without the update only the field changes";
    instance->SetID(200123, false);
}

TEST_F(InstanceRecordTest, SpriteChangesKeepOrResetTheImageIndex) {
    CSprite &four = *new CSprite(), &two = *new CSprite();
    // Two is built on a sequence whose frame keys start at 6 (2 long) and 8 (4 long).
    two.m_sequence = sequence_objects::SpriteFramesSequence({{6.0f, 2.0f, false, 0}, {8.0f, 4.0f, false, 1}});
    int32_t fourIndex = AddSprite(four, 4);
    int32_t twoIndex = AddSprite(two, 2);
    CInstance instance(0, 0, 100001, -1, false);
    instance.SetSpriteIndex(fourIndex);
    instance.i_imageindex = 7.5f;  // out of range, kept while the sprite does not change
    // Construction and the first sprite change leave the box marked dirty. The bit is cleared here
    // so that the check below shows whether setting the same sprite again marks it.
    instance.m_Instflags &= ~INSTANCE_BBOX_DIRTY;
    instance.SetSpriteIndex(fourIndex);
    EXPECT_EQ(instance.i_imageindex, 7.5f);
    EXPECT_EQ(instance.m_Instflags & INSTANCE_BBOX_DIRTY, 0u) << "no change, nothing marked";

    instance.i_imageindex = 3.0f;
    // Index 3 was valid among four frames but lies past the end of two, so it is reset to 0. The
    // sequence position then follows from frame 0, whose key starts at 6.
    instance.SetSpriteIndex(twoIndex);
    EXPECT_EQ(instance.i_imageindex, 0.0f) << "past the new sprite's frames";
    EXPECT_EQ(instance.i_sequencePos, 6.0f) << "the start of the first frame key";
    EXPECT_NE(instance.m_Instflags & INSTANCE_BBOX_DIRTY, 0u);

    // Frame 1.5 of the sequence-built sprite: half-way through the second key.
    instance.SetImageIndexExt(3.5f);
    EXPECT_EQ(instance.i_imageindex, 3.5f);
    // The index keeps the 3.5 it was given, but the position uses it wrapped to the two frames:
    // 3.5 becomes 1.5, which is frame 1 plus a half. That key starts at 8 and is 4 long, giving
    // 10.
    EXPECT_EQ(instance.i_sequencePos, 8.0f + 0.5f * 4.0f);
    EXPECT_EQ(instance.GetImageNumber(), 2.0f);
}

TEST_F(InstanceRecordTest, TheSimpleTransformBitFollowsTheImageTransform) {
    CInstance instance(0, 0, 100001, -1, false);
    EXPECT_EQ(instance.m_Instflags & INSTANCE_SIMPLE_TRANSFORM, 0u) << "not set at construction";
    // One setter call and whether the bit should be set after it. The steps run on the same
    // instance and build on each other, so their order matters.
    struct Step {
        void (CInstance::*setter)(float);
        float value;
        bool simple;
    };
    // After the angle goes to 90 and the vertical scale to -1, putting the angle back to 0 is not
    // enough; the bit returns only when the scale is 1 again. Each setter thus has to look at the
    // whole transform and not just at its own value.
    const Step steps[] = {
        {&CInstance::SetImageScaleX, 2.0f, false}, {&CInstance::SetImageScaleX, 1.0f, true},
        {&CInstance::SetImageAngle, 90.0f, false}, {&CInstance::SetImageScaleY, -1.0f, false},
        {&CInstance::SetImageAngle, 0.0f, false},  {&CInstance::SetImageScaleY, 1.0f, true},
    };
    for (const Step& step : steps) {
        (instance.*step.setter)(step.value);
        EXPECT_EQ((instance.m_Instflags & INSTANCE_SIMPLE_TRANSFORM) != 0, step.simple) << step.value;
    }
    // Alpha is written straight to the field, so nothing re-evaluates the bit until a setter runs.
    // The scale goes to 3 and back to 1 for that reason, and the half alpha keeps the bit clear.
    instance.i_imagealpha = 0.5f;
    instance.SetImageScaleX(3.0f);
    instance.SetImageScaleX(1.0f);
    EXPECT_EQ(instance.m_Instflags & INSTANCE_SIMPLE_TRANSFORM, 0u) << "alpha is not 1";
}

TEST_F(InstanceRecordTest, ASkeletalAnimationWhoseFrameCountDoublesRescalesTheImageIndexOnce) {
    // The frame count of a skeleton's animation follows the sprite's speed in the new runtime:
    // the 2-second "walk" has 30 frames at 15 frames per second, 60 at 30.
    ScopedValue<bool> newRuntime(g_RunnerState.newRuntime, true);
    CSprite& sprite = *new CSprite();  // owned by the sprite table
    sprite.m_type = SPRITE_TYPE_SKELETAL;
    sprite.m_skeleton = FakeSkeletonRuntime::NewSprite();
    sprite.m_playbackSpeed = 15.0f;
    sprite.m_playbackSpeedType = SPRITE_SPEED_PER_SECOND;
    int32_t index = AddSprite(sprite, 2147483647);
    CInstance instance(0, 0, 100001, -1, false);
    instance.SetSpriteIndex(index);
    ASSERT_NE(instance.m_pSkeletonAnimation, nullptr);
    instance.i_imageindex = 3.0f;
    instance.m_pSkeletonAnimation->m_lastFrame = 3.0f;
    EXPECT_EQ(instance.GetImageIndex(), 3.0f) << "the first read only records the frame count";

    sprite.m_playbackSpeed = 30.0f;
    // The animation's frame count went from 30 to 60, so the index is scaled by 60 / 30 and 3
    // becomes 6, the same moment of the animation. The last frame is scaled with it, so the two
    // stay comparable.
    EXPECT_EQ(instance.GetImageIndex(), 6.0f);
    EXPECT_EQ(instance.m_pSkeletonAnimation->m_lastFrame, 6.0f);
    EXPECT_EQ(instance.GetImageIndex(), 6.0f) << "once, not on every read";
    EXPECT_EQ(instance.GetImageNumber(), 60.0f);
    // A layer's sprite counts the frames of the skeleton's default animation.
    EXPECT_EQ(GetSpriteFrames(index), 60);
}

// A skeletal instance takes its box from its skeleton's bounding box (the fake's square of ±8)
// and collides through the polygon, precisely: a rectangle inside it crosses no edge.
TEST_F(InstanceRecordTest, ASkeletalInstanceCollidesThroughItsBoundingBoxes) {
    CSprite& sprite = *new CSprite();  // owned by the sprite table
    sprite.m_type = SPRITE_TYPE_SKELETAL;
    sprite.m_skeleton = FakeSkeletonRuntime::NewSprite();
    sprite.m_precise = true;
    int32_t index = AddSprite(sprite, 2147483647);
    CInstance a(100, 100, 100001, -1, false), b(0, 0, 100002, -1, false);
    a.SetSpriteIndex(index);
    b.SetSpriteIndex(index);
    // The skeleton's pose is placed by hand at the instance's position, since the polygon follows
    // this transform. Centred on 100, 100, the square covers 92 to 108 on both axes.
    a.SkeletonAnimation()->SetAnimationTransform(0, 100, 100, 1, 1, 0, nullptr, nullptr);
    EXPECT_TRUE(a.Collision_Point(105, 95, true));
    EXPECT_EQ(a.i_bbox.left, 92.0f);
    EXPECT_EQ(a.i_bbox.bottom, 108.0f);
    EXPECT_FALSE(a.Collision_Point(109, 95, true));
    EXPECT_FALSE(a.Collision_Rectangle(96, 96, 104, 104, true));  // inside, crossing no edge
    EXPECT_TRUE(a.Collision_Rectangle(96, 96, 104, 104, false));  // the box alone
    // The line runs from x 80 to x 120 and so crosses both the edge at 92 and the one at 108,
    // unlike the rectangle, which lies wholly between them.
    EXPECT_TRUE(a.Collision_Line(80, 100, 120, 100, true));
    // Another skeleton overlapping it, then one wholly inside it.
    b.SetPosition(110, 104);
    b.SkeletonAnimation()->SetAnimationTransform(0, 110, 104, 1, 1, 0, nullptr, nullptr);
    // Centred on 110, 104, the second square covers 102 to 118 across and 96 to 112 down. It
    // overlaps the first only in part, so their edges cross.
    EXPECT_TRUE(a.Collision_Instance(&b, true));
    b.SetPosition(100, 100);
    b.i_imagescalex = b.i_imagescaley = 0.5f;
    // At half scale the square covers 96 to 104, wholly within the first. No edges cross, so the
    // precise check answers false although the boxes overlap. The image scales are changed along
    // with the pose so that box and polygon describe the same size.
    b.SkeletonAnimation()->SetAnimationTransform(0, 100, 100, 0.5f, 0.5f, 0, nullptr, nullptr);
    EXPECT_FALSE(a.Collision_Instance(&b, true));
}

TEST_F(InstanceRecordTest, DeactivateTwiceQueuesOnceAndActivateInTheSameStepUndoesIt) {
    int32_t object = AddObject("oTest");
    CInstance* instance = Place(object);
    // Placing an instance may already have marked the lists, so both marks are cleared first; what
    // is true below was then set by Deactivate.
    g_InstanceQueue.activeListDirty = g_InstanceQueue.deactiveListDirty = false;
    instance->Deactivate();
    instance->Deactivate();
    EXPECT_EQ(g_InstanceActivateDeactive.Count(), 1);
    EXPECT_TRUE(g_InstanceQueue.activeListDirty && g_InstanceQueue.deactiveListDirty);
    instance->Activate();
    // The second request finds the instance already queued and only changes its flag, so there is
    // still one entry. The update then sees an active instance on the active list and leaves it
    // there.
    EXPECT_EQ(g_InstanceActivateDeactive.Count(), 1);
    EXPECT_EQ(instance->m_Instflags & INSTANCE_DEACTIVATED, 0u);
    UpdateActiveLists();
    EXPECT_EQ(m_room->m_Active.m_pFirst, instance);
    EXPECT_EQ(instance->m_Instflags & INSTANCE_ON_DEACTIVATED_LIST, 0u);

    // Deactivated for real, then activated: queued from the deactivated list.
    instance->Deactivate();
    UpdateActiveLists();
    EXPECT_EQ(m_room->m_Deactive.m_pFirst, instance);
    instance->Deactivate();
    EXPECT_TRUE(g_InstanceActivateDeactive.Empty()) << "already on the deactivated list";
    instance->Activate();
    EXPECT_EQ(g_InstanceActivateDeactive.Count(), 1);
    UpdateActiveLists();
    EXPECT_EQ(m_room->m_Active.m_pFirst, instance);
    // The earlier update took the instance off its object's list along with the active list, so
    // coming back must restore both.
    EXPECT_TRUE(Object(object)->m_Instances.Contains(instance));
}

TEST_F(InstanceRecordTest, TheActiveListStaysInDepthOrderThroughDepthAndObjectChanges) {
    int32_t shallow = AddObject("oShallow");
    int32_t deep = AddObject("oDeep");
    Object(shallow)->m_nDepth = -10;
    Object(deep)->m_nDepth = 50;
    CInstance* a = Place(deep);
    CInstance* b = Place(shallow);
    CInstance* c = Place(deep);
    auto order = [&] {
        std::vector<CInstance*> list;
        for (CInstance* i = m_room->m_Active.m_pFirst; i != nullptr; i = i->m_pNext) list.push_back(i);
        return list;
    };
    EXPECT_EQ(order(), (std::vector<CInstance*>{b, a, c})) << "equal depths keep their arrival order";

    b->ChangeObjectIndex(deep);
    // The index and depth change at once, but the old object is remembered until the update, which
    // needs it to take the instance off the lists it is still on.
    EXPECT_EQ(b->m_pOldObject, Object(shallow));
    EXPECT_TRUE(g_InstanceChangeDepth.Contains(b));
    EXPECT_EQ(b->i_depth, 50.0f);
    UpdateActiveLists();
    // The new depth of 50 equals that of the two others, so b goes behind them: it counts as the
    // latest arrival, although it was placed before c.
    EXPECT_EQ(order(), (std::vector<CInstance*>{a, c, b}));
    EXPECT_EQ(b->m_pOldObject, nullptr);
    EXPECT_EQ(Object(deep)->m_Instances.m_Count, 3);
    EXPECT_EQ(Object(shallow)->m_Instances.m_Count, 0);
}

TEST_F(InstanceRecordTest, AssignCopiesTheStateButNotThePathOrigin) {
    int32_t object = AddObject("oTest");
    int hp = VarId("hp");
    CInstance source(4, 5, 100001, object, true);
    source.i_hspeed = 2.0f;
    source.SetTimer(0, 9);
    source.SetVar(hp, ZVRValue(33));
    CPathAndTimeline* path = source.PathAndTimeline();
    path->i_pathindex = 2;
    // Lies beyond the end of the path, which runs from 0 to 1. Written straight to the field, it
    // stays 1.5 in the source and shows the clamping in the copy.
    path->i_pathposition = 1.5f;
    path->i_pathxstart = 100.0f;

    CInstance copy(0, 0, 100002, -1, false);
    copy.Assign(&source, true);
    // The id is part of the copied state, so both records now report 100001. Assign on its own
    // does not give the copy an identity of its own.
    EXPECT_EQ(copy.i_id, 100001);
    EXPECT_EQ(copy.i_x, 4.0f);
    EXPECT_EQ(copy.i_hspeed, 2.0f);
    EXPECT_EQ(copy.GetTimer(0), 9);
    EXPECT_EQ(copy.m_pObject, source.m_pObject);
    // The copy was built without an object, so a count of 2 shows that Assign linked it into the
    // object's list and did not just copy the pointer.
    EXPECT_EQ(Object(object)->m_Instances.m_Count, 2);
    EXPECT_EQ(copy.m_Instflags, source.m_Instflags);
    ASSERT_NE(copy.InternalReadZVVar(hp), nullptr);
    EXPECT_EQ(copy.InternalReadZVVar(hp)->val, 33);
    EXPECT_NE(copy.InternalReadZVVar(hp), source.InternalReadZVVar(hp)) << "own cells";
    ASSERT_NE(copy.m_pPathAndTimeline, nullptr);
    EXPECT_EQ(copy.m_pPathAndTimeline->i_pathindex, 2);
    EXPECT_EQ(copy.m_pPathAndTimeline->i_pathposition, 1.0f) << "clamped";
    EXPECT_EQ(copy.m_pPathAndTimeline->i_pathxstart, 0.0f) << "keeps its own origin";
}

TEST_F(InstanceRecordTest, DumpWritesTheFieldsAndSetVariables) {
    auto* sprite = new CSprite();  // owned by the sprite table
    sprite->m_numFrames = 1;
    int32_t spriteIndex = Sprite_Add(sprite, "sPlayer");
    CInstance instance(1.5f, 2, 100009, -1, false);
    instance.SetSpriteIndex(spriteIndex);
    // The fractions show how the dump prints the box: values are cut towards zero, so 1.9 appears
    // as 1, not 2, and -0.5 as 0, not -1.
    instance.i_bbox = {1.9f, 2.0f, 3.7f, -0.5f};
    instance.SetVar(VarId("score"), ZVRValue(12));
    ConsoleRecording consoles;
    {
        // names made at run time are found through the newer tables
        ScopedValue<bool> namedVariables(g_VariableRegistry.subFunctionsOption, true);
        instance.Dump(dbg_csol);
    }
    const std::string& text = consoles.debug.text;
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the text begins with the id line.
    EXPECT_EQ(text.rfind("i_id                   = 100009\n", 0), 0u) << text;
    EXPECT_NE(text.find("i_spriteindex          = 0(sPlayer)\n"), std::string::npos);
    EXPECT_NE(text.find("i_x                    = 1.500000\n"), std::string::npos);
    EXPECT_NE(text.find("i_bbox.left            = 1\n"), std::string::npos);
    EXPECT_NE(text.find("i_bbox.bottom          = 0\n"), std::string::npos);
    EXPECT_NE(text.find("i_timer[11]           = -1\n"), std::string::npos);
    EXPECT_NE(text.find("score = 12\n"), std::string::npos) << text;
}

// The corners of a body's first polygon, in the order Box2D keeps them.
std::vector<float> PolygonCorners(const CInstance* instance) {
    // The cast is unchecked and looks at the first fixture only, so the caller must know that the
    // body was built from a polygon. The later part of the physics test uses a circle and does not
    // call this.
    const auto* polygon =
        static_cast<const b2PolygonShape*>(instance->m_pPhysicsObject->m_pBody->GetFixtureList()->GetShape());
    std::vector<float> corners;
    for (int32_t i = 0; i < polygon->m_count; ++i) {
        corners.push_back(polygon->m_vertices[i].x);
        corners.push_back(polygon->m_vertices[i].y);
    }
    return corners;
}

TEST_F(InstanceRecordTest, PhysicsBodiesFollowTheObjectsShape) {
    CSprite& sprite = *new CSprite();  // owned by the sprite table
    int32_t spriteIndex = AddSprite(sprite, 1);
    int32_t object = AddObject("oCrate");
    CObjectKF* definition = Object(object);
    float square[] = {0, 0, 10, 0, 10, 10};
    definition->m_bUsesPhysics = true;
    definition->m_nSpriteIndex = spriteIndex;
    definition->m_pPhysicsVertices = square;
    definition->m_nPhysicsVertexCount = 3;
    definition->m_nShape = 1;
    CPhysicsWorld world(0.5f, 30);
    // The room only points at this local world. It has to be detached again before the test
    // returns, and the instances are cleared before that, while the world is still in place.
    m_room->m_pPhysicsWorld = &world;

    CInstance* mirrored = m_room->AddInstance(0, 0, object);
    ASSERT_NE(mirrored->m_pPhysicsObject, nullptr);
    // The world scale of 0.5 turns the three corners into 0,0 and 5,0 and 5,5. Box2D starts its
    // hull at the rightmost point, the lower one on a tie, so the list begins with 5,0.
    EXPECT_EQ(PolygonCorners(mirrored), (std::vector<float>{5, 0, 5, 5, 0, 0}));
    // Writing the scale does not touch the body; the mirrored shape appears only once the body is
    // rebuilt.
    mirrored->i_imagescalex = -1.0f;
    mirrored->RebuildPhysicsBody(m_room);
    EXPECT_EQ(world.World()->GetBodyCount(), 1) << "the old body went";
    EXPECT_EQ(PolygonCorners(mirrored), (std::vector<float>{0, 0, -5, 5, -5, 0}))
        << "reversed: the winding stays, so the polygon is accepted";

    definition->m_nShape = 0;
    float circle[] = {2, 3, 8, 0};
    definition->m_pPhysicsVertices = circle;
    definition->m_nPhysicsVertexCount = 2;
    mirrored->i_imagescalex = 2.0f;
    mirrored->i_imagescaley = 2.0f;
    mirrored->RebuildPhysicsBody(m_room);
    const CPhysicsObject* body = mirrored->m_pPhysicsObject;
    // The four numbers are the centre 2, 3 and the radius 8, followed by an unused 0. The radius
    // is scaled by the image and then by the world: 8 * 2 * 0.5 = 8.
    EXPECT_EQ(body->m_pBody->GetFixtureList()->GetShape()->m_radius, 8.0f);
    EXPECT_EQ(body->m_visualOffsetX, -4.0f) << "the circle's centre, negated, stays outside the body";
    // The offsets use the image scale but not the world's, so they are -2 * 2 and -3 * 2. The
    // body's position uses both, which gives 2 * 2 * 0.5 = 2 and 3 * 2 * 0.5 = 3.
    EXPECT_EQ(body->m_visualOffsetY, -6.0f);
    EXPECT_EQ(body->m_pBody->GetPosition(), b2Vec2(2.0f, 3.0f)) << "the body sits on the circle's centre";
    // The scales are now 2 and 3. A circle has a single radius, so uneven scaling has no valid
    // result and raises.
    mirrored->i_imagescaley = 3.0f;
    EXPECT_EQ(CaptureScriptError([&] { mirrored->RebuildPhysicsBody(m_room); }),
              "Image scale for physics object using circle collision should not vary across axes: oCrate\n");

    definition->m_nPhysicsVertexCount = 0;
    ConsoleRecording consoles;
    mirrored->RebuildPhysicsBody(m_room);
    EXPECT_EQ(consoles.debug.text, "Physics data with no vertices found, ignoring\n");
    EXPECT_EQ(mirrored->m_pPhysicsObject, nullptr);
    definition->m_pPhysicsVertices = nullptr;  // not owned by the definition here
    m_room->ClearInstances();
    m_room->m_pPhysicsWorld = nullptr;
}

// The collector unlinks an instance on the main thread (PreFree) and may release it on its own
// thread: the release must then touch no engine list.
TEST_F(InstanceRecordTest, ReleaseAfterPreFreeTouchesNoEngineList) {
    int32_t object = AddObject("oTest");
    CInstance* other = Place(object);
    auto* instance = new CInstance(0, 0, 100900, object, true);
    // No list update follows, so this queue entry is still waiting when PreFree runs and has to be
    // taken out by it.
    instance->Deactivate();
    instance->ChangeObjectIndex(object);
    CWeakRef weak;
    weak.SetReference(instance);
    // The link is made in both directions: the weak reference points at the instance, and the
    // instance knows the reference, so PreFree can reach it and clear its pointer.
    instance->AddWeakReference(&weak);

    // The sweep: PreFree and the slot given up on the main thread.
    instance->PreFree();
    g_slotObjects.freeSlot(instance->m_slot);
    // The slot is given up on the main thread and the index set to -1, so the record no longer
    // claims a slot when the other thread releases it.
    instance->m_slot = -1;
    EXPECT_EQ(instance->m_pObject, nullptr);
    EXPECT_FALSE(Object(object)->m_Instances.Contains(instance));
    EXPECT_FALSE(g_InstanceActivateDeactive.Contains(instance));
    EXPECT_FALSE(g_InstanceChangeArray.Contains(instance));
    EXPECT_EQ(weak.m_pRef, nullptr) << "weak references cleared";

    // The main thread's queues hold other instances while the release runs elsewhere; the
    // release must neither walk them nor mark the cached lists for rebuilding.
    other->Deactivate();
    g_InstanceQueue.activeListDirty = g_InstanceQueue.deactiveListDirty = false;
    // The release takes the instance over completely; nothing below reads through the pointer
    // again. The thread is joined before the checks, so they see the queues after the release has
    // finished.
    std::thread release([instance] { ZVObjectBase::ThreadFree(instance, false, nullptr); });
    release.join();
    EXPECT_FALSE(g_InstanceQueue.activeListDirty);
    EXPECT_FALSE(g_InstanceQueue.deactiveListDirty);
    // Stops the test if the queue is empty, because the next line reads its first entry.
    ASSERT_EQ(g_InstanceActivateDeactive.Count(), 1);
    EXPECT_EQ(g_InstanceActivateDeactive[0], other);
}

}  // namespace
}  // namespace instance_test
