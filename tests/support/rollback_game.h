// Test support: a small compiled game for the runner's rollback play. Objects: oManaged (managed;
// its Destroy and Clean Up events are recorded), oPlain (not managed; counts its Step events and
// records its Draw events and the rollback events 77 and 78 it receives), oPlayer (managed; its Create event
// is recorded). Variables a, b, c, items, holder and count; a script rb_method for method values. The room
// has the layers "Instances" (depth 0) and "Top" (depth -100); the new runtime is on, so instances sit on
// layers. The rollback builtins are registered, and the rollback module is put back to its idle state after
// each test.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runner/core/runner_state.h"
#include "runner/object/rollback_state.h"
#include "runner/run/rollback_runtime.h"
#include "runner/run/rollback_snapshot.h"
#include "tests/support/game_fixture.h"
#include "tests/support/scoped_value.h"

struct CLayer;

namespace rollback_game {

// What the game's events saw, in order: "Destroy <id>", "CleanUp <id>", "Create <id>",
// "Step", "Draw", "Other77 <event id>", "Other78 <event id>".
extern std::vector<std::string> g_seen;
// Run by oPlain's Step and Draw events, when set (cleared after each test).
extern std::function<void(ZVObjectBase*)> g_onStep;
extern std::function<void(ZVObjectBase*)> g_onDraw;

// The slot ids of the game's variables.
int32_t VarA();
int32_t VarB();
int32_t VarC();
int32_t VarItems();
int32_t VarHolder();
int32_t VarCount();
// The index of the game's script (what method values of rb_method name).
int32_t MethodScript();

// Little-endian reads of a snapshot's bytes, for checking what was written.
class Bytes {
public:
    explicit Bytes(const std::vector<uint8_t>& bytes, size_t at = 0) : m_bytes(bytes), m_at(at) {}
    int32_t I32();
    uint32_t U32();
    uint8_t U8();
    float F32();
    double F64();
    std::string Text();
    size_t At() const { return m_at; }
    void Skip(size_t count) { m_at += count; }

private:
    const std::vector<uint8_t>& m_bytes;
    size_t m_at;
};

class RollbackGameTest : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    CInstance* Managed(float x = 0, float y = 0) { return Place("oManaged", x, y); }
    // A new plain struct.
    static ZVObjectBase* Struct();
    static RValue StructValue(ZVObjectBase* object);
    static RValue Number(double value);
    static RValue Text(const char* text);
    // A value that refers to the instance (kind 15).
    static RValue Reference(int32_t id);
    // A method value of rb_method bound to the target.
    static RValue Method(ZVObjectBase* target);
    static void Set(ZVObjectBase* object, int32_t slot, RValue value);
    static const RValue* Get(ZVObjectBase* object, int32_t slot);

    // The record of one instance, written by a context over the given list.
    static std::vector<uint8_t> Record(CInstance* instance, const std::vector<CInstance*>& list);
    // Calls a builtin by name; the result is kept alive until the test ends.
    RValue Call(const char* name, std::vector<RValue> args, ZVObjectBase* self = nullptr);

    CLayer* m_instances = nullptr;
    CLayer* m_top = nullptr;

private:
    ScopedValue<bool> m_newRuntime{g_RunnerState.newRuntime, true};
    ScopedValue<RollbackRunnerState> m_state{g_RollbackRunnerState};
    std::vector<RValue> m_results;
};

}  // namespace rollback_game
