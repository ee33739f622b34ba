// Managed instances across a saved and loaded game state, through the session listener as the
// session calls it: instances made after the saved frame go (Clean Up, no Destroy), those destroyed
// after it come back, moved ones return to their layer, vanished ones are rebuilt with their id,
// and unmanaged instances are left alone. The state's frame: frame, instances, inputs, generator.
#include <gtest/gtest.h>

#include <cstring>

#include "runner/core/errors.h"
#include "runner/core/random.h"
#include "runner/object/instance.h"
#include "runner/object/instance_commands.h"
#include "runner/object/layer.h"
#include "runner/object/layer_manager.h"
#include "runner/object/room.h"
#include "runner/run/rollback_input.h"
#include "tests/support/rollback_game.h"

namespace {

using rollback_game::Bytes;
using rollback_game::g_seen;
using rollback_game::RollbackGameTest;
using rollback_game::VarA;
using namespace Rollback;

// A saved state and its id list, handed back to the listener as the session would.
struct SavedState {
    // Save fills these fields through references and the listener allocates both buffers. This
    // object then holds them until its destructor gives them back, so it has to outlive every Load
    // that uses it.
    uint8_t* state = nullptr;
    int length = 0;
    uint8_t* ids = nullptr;
    int idsLength = 0;
    ~SavedState() {
        multiplayerGetSessionListener()->free_buffer(state);
        multiplayerGetSessionListener()->free_buffer(ids);
    }
    std::vector<uint8_t> Bytes() const { return std::vector<uint8_t>(state, state + length); }
    // The id list is a run of 32-bit integers with the count first. One managed instance gives 8
    // bytes, read as {1, id}; none gives 4 bytes, read as {0}.
    std::vector<int32_t> Ids() const {
        std::vector<int32_t> list(static_cast<size_t>(idsLength / 4));
        memcpy(list.data(), ids, list.size() * 4);
        return list;
    }
};

// Tests save at a chosen frame, alter the room, load the state again and check what became of each
// instance. The events that ran are collected in g_seen, which tells a destruction that was
// carried out from one that was only pending or undone.
class ManagedInstancesTest : public RollbackGameTest {
protected:
    void SetUp() override {
        RollbackGameTest::SetUp();
        g_RollbackRunnerState.enableManagedObjects = true;
        SetInRollbackMultiplayer(true);
        MakeDefaultInputDefinition();
        InitInputBuffers(2);
    }

    // The frame number is kept in two places, the session's variables and the runner's current
    // frame, and both are set so that they agree. ASSERT_TRUE needs a void function, and its
    // failure returns from Save only.
    void Save(SavedState& saved, int64_t frame) {
        multiplayerVars.current_frame = frame;
        SetCurrentRollbackFrame(frame);
        ASSERT_TRUE(multiplayerGetSessionListener()->save_game_state(saved.state, saved.length, saved.ids,
                                                                     saved.idsLength));
    }
    void Load(const SavedState& saved) {
        multiplayerGetSessionListener()->load_game_state(saved.state, saved.length, saved.ids,
                                                         saved.idsLength);
        // An error met while loading is held rather than raised on the spot. Raising it here lets
        // the test that expects a refused load catch it.
        RaiseHeldScriptError();
    }
    CInstance* OnLayer(CLayer* layer) { return m_room->AddInstance(0, 0, layer, ObjectIndex("oManaged")); }
};

TEST_F(ManagedInstancesTest, InstanceMadeAfterTheSavedFrameIsDestroyedWithoutItsDestroyEvent) {
    CInstance* kept = OnLayer(m_instances);
    SavedState saved;
    Save(saved, 5);
    CInstance* later = OnLayer(m_instances);
    Load(saved);
    // Loading only marks the instance. It is still in memory at this point, so its flags and id
    // can be read.
    EXPECT_NE(later->m_Instflags & INSTANCE_MARKED, 0u);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"CleanUp " + std::to_string(later->i_id)}));
    EXPECT_TRUE(kept->IsLive());
    m_room->RemoveMarked(false);
    EXPECT_EQ(CInstance::Find(later->i_id), nullptr);
}

TEST_F(ManagedInstancesTest, InstanceDestroyedAfterTheSavedFrameComesBackAsSaved) {
    CInstance* instance = OnLayer(m_instances);
    instance->i_x = 10;
    Set(instance, VarA(), Text("alive"));
    SavedState saved;
    Save(saved, 5);
    // Destroyed in frame 6: provisionally, pending until frame 6 is confirmed.
    SetCurrentRollbackFrame(6);
    // Changed after the save, so that the final check for 10 proves the load restored the field as
    // well as the instance.
    instance->i_x = 99;
    DoDestroy(instance, true, false);
    ASSERT_NE(instance->m_Instflags & INSTANCE_PROVISIONALLY_DEAD, 0u);
    // The count of provisionally dead instances has to drop back to 0 when the load revives this
    // one.
    ASSERT_EQ(CInstance::ms_provisionallyDeadCount, 1);
    Load(saved);
    EXPECT_TRUE(instance->IsLive());
    EXPECT_EQ(instance->m_Instflags & (INSTANCE_PROVISIONALLY_DEAD | INSTANCE_DESTROY_ON_CONFIRM), 0u);
    EXPECT_EQ(CInstance::ms_provisionallyDeadCount, 0);
    EXPECT_EQ(instance->i_x, 10.0f);
    // Neither event has run: the destruction was still pending when the load undid it.
    EXPECT_TRUE(g_seen.empty());
}

TEST_F(ManagedInstancesTest, InstanceDestroyedAtOrBeforeTheSavedFrameStaysForTheRoomToRemove) {
    CInstance* instance = OnLayer(m_instances);
    // Frame 4 lies before the saved frame 5, so the destruction is part of the history being
    // returned to and the load must not undo it.
    SetCurrentRollbackFrame(4);
    DoDestroy(instance, true, false);
    SavedState saved;
    Save(saved, 5);
    EXPECT_EQ(saved.Ids(), std::vector<int32_t>{0});  // not live when saved
    Load(saved);
    EXPECT_NE(instance->m_Instflags & INSTANCE_PROVISIONALLY_DEAD, 0u);
    EXPECT_EQ(instance->m_Instflags & INSTANCE_MARKED, 0u);
    // Once frame 4 is confirmed the room runs its Destroy event and removes it.
    SetConfirmedRollbackFrame(5);
    // The id is copied first because the instance may be gone after RemoveMarked.
    const int32_t id = instance->i_id;
    m_room->RemoveMarked(false);
    EXPECT_EQ(g_seen,
              (std::vector<std::string>{"Destroy " + std::to_string(id), "CleanUp " + std::to_string(id)}));
    EXPECT_EQ(CInstance::Find(id), nullptr);
}

TEST_F(ManagedInstancesTest, MovedInstanceReturnsToItsSavedLayer) {
    CInstance* instance = OnLayer(m_instances);
    SavedState saved;
    Save(saved, 1);
    // The instance leaves its old layer before it joins the new one.
    CLayerManager::RemoveInstance(m_room, instance);
    CLayerManager::AddInstanceToLayer(m_room, m_top, instance);
    ASSERT_EQ(CLayerManager::GetLayerIDForInstance(m_room, instance->i_id), m_top->m_id);
    Load(saved);
    // Three records of the layer have to agree after the load: the layer manager's lookup, the id
    // kept in the instance and its on-layer flag.
    EXPECT_EQ(CLayerManager::GetLayerIDForInstance(m_room, instance->i_id), m_instances->m_id);
    EXPECT_EQ(instance->m_nLayerID, m_instances->m_id);
    EXPECT_NE(instance->m_Instflags & INSTANCE_ON_LAYER, 0u);
}

TEST_F(ManagedInstancesTest, UnmanagedInstancesAreNeitherSavedNorTouched) {
    CInstance* plain = Place("oPlain", 1, 1);
    CInstance* managed = OnLayer(m_instances);
    SavedState saved;
    Save(saved, 2);
    EXPECT_EQ(saved.Ids(), (std::vector<int32_t>{1, managed->i_id}));
    // Changed after the save and expected to stay at 50, since the state holds nothing about this
    // instance. The plain instance made next also survives, where a managed one made that late
    // would be destroyed.
    plain->i_x = 50;
    CInstance* laterPlain = Place("oPlain");
    Load(saved);
    EXPECT_EQ(plain->i_x, 50.0f);
    EXPECT_TRUE(laterPlain->IsLive());
}

TEST_F(ManagedInstancesTest, VanishedInstanceIsRebuiltWithItsIdOnItsLayer) {
    CInstance* instance = OnLayer(m_top);
    instance->i_x = 42;
    Set(instance, VarA(), Number(7));
    const int32_t id = instance->i_id;
    SavedState saved;
    Save(saved, 3);
    // The instance is removed outright instead of being left provisionally dead, so the load finds
    // nothing to revive and has to build a new one under the old id.
    m_room->DeleteInstance(instance, true);
    ASSERT_EQ(CInstance::Find(id), nullptr);
    {
        // Rebuilding counts as a script error, and suppressing errors lets the load carry on past
        // it. The block ends the suppression before the last check, which expects that error.
        ScopedValue<bool> suppressed(g_Errors.suppressErrors, true);
        Load(saved);
    }
    CInstance* rebuilt = CInstance::Find(id);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->i_objectindex, ObjectIndex("oManaged"));
    EXPECT_EQ(rebuilt->i_x, 42.0f);
    EXPECT_EQ(Get(rebuilt, VarA())->val, 7.0);
    EXPECT_EQ(CLayerManager::GetLayerIDForInstance(m_room, id), m_top->m_id);
    // Without suppression the load stops at the error.
    m_room->DeleteInstance(rebuilt, true);
    EXPECT_EQ(CaptureScriptError([&] { Load(saved); }),
              "Trying to resurrect an instance which has been deleted!");
}

TEST_F(ManagedInstancesTest, StateOfAGameWithoutManagedInstances) {
    Place("oPlain");
    InitRandom(1234);
    SavedState saved;
    // With the default definition an input takes 2 bytes, so the state comes to 8 + 4 + 2 * 2 + 72
    // = 88 bytes.
    Save(saved, 9);
    // Frame, no instance, the committed input of both players, the generator.
    ASSERT_EQ(saved.length, 8 + 4 + 2 * GetInputSize() + 72);
    EXPECT_EQ(saved.idsLength, 4);
    EXPECT_EQ(saved.Ids(), std::vector<int32_t>{0});
    const std::vector<uint8_t> bytes = saved.Bytes();
    Bytes state(bytes);
    // The frame number takes 8 bytes and is read here as two 32-bit halves, the low one first: 9,
    // then 0.
    EXPECT_EQ(state.I32(), 9);
    EXPECT_EQ(state.I32(), 0);
    EXPECT_EQ(state.I32(), 0);  // the section: no instances
    RndState generator;
    GetRndState(generator);
    // The generator's state fills the last 72 bytes. It is fetched after the save, so the match
    // also shows that saving draws no random numbers.
    EXPECT_EQ(memcmp(bytes.data() + bytes.size() - 72, &generator, 72), 0);
}

}  // namespace
