/*
 * Builds a small game for rollback tests: three objects whose event handlers log what ran, and
 * helpers that make script values, serialise instances and call built-ins by name. SetUp installs
 * the game, marks two objects as managed and adds two layers. During a test the handlers append to
 * g_seen, and the Step and Draw handlers then run a callback if the test has set one. That log,
 * the callbacks and the rollback state are global, so TearDown puts them back for the next test.
 */
#include "tests/support/rollback_game.h"

#include <cstring>

#include "runner/builtins/builtin_results.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/function_calls.h"
#include "runner/core/method_builtin.h"
#include "runner/core/ref_string.h"
#include "runner/interface/zorvo.h"
#include "runner/object/event_key.h"
#include "runner/object/layer_manager.h"
#include "runner/object/object_definition.h"
#include "runner/run/rollback_builtins.h"
#include "runner/run/rollback_input.h"
#include "runner/sequence/anim_curve.h"
#include "tests/support/recording_console.h"

// clang-format off
#define RB_GLOBALS(V)
#define RB_VARIABLES(V) V(a) V(b) V(c) V(items) V(holder) V(count)
#define RB_BUILTINS(F)
// Each S name needs a function vql_Script_ plus the name below, and each E name one with
// vql_Object_; the event names given to InstallGame in SetUp must match these too.
#define RB_CODE(S, E) S(rb_method) E(oManaged_Destroy_0) E(oManaged_CleanUp_0) E(oPlain_Step_0) \
    E(oPlain_Draw_0) E(oPlain_Other_77) E(oPlain_Other_78) E(oPlayer_Create_0)
// clang-format on
namespace rollback_game_code {
ZV_GAME_DECLARE(RB_GLOBALS, RB_VARIABLES, RB_BUILTINS, RB_CODE)
ZV_GAME_DEFINE(RB_GLOBALS, RB_VARIABLES, RB_BUILTINS, RB_CODE, RollbackGameEntry)

ZVRValue& vql_Script_rb_method(ZVObjectBase*, ZVObjectBase*, ZVRValue& result, int, ZVRValue**) {
    return result;
}
void vql_Object_oManaged_Destroy_0(ZVObjectBase* self, ZVObjectBase*) {
    rollback_game::g_seen.push_back("Destroy " + std::to_string(self->InstanceId()));
}
void vql_Object_oManaged_CleanUp_0(ZVObjectBase* self, ZVObjectBase*) {
    rollback_game::g_seen.push_back("CleanUp " + std::to_string(self->InstanceId()));
}
// The log entry comes before the callback, so anything the callback logs follows "Step". An empty
// callback is skipped, as calling an empty std::function throws.
void vql_Object_oPlain_Step_0(ZVObjectBase* self, ZVObjectBase*) {
    rollback_game::g_seen.push_back("Step");
    if (rollback_game::g_onStep) rollback_game::g_onStep(self);
}
void vql_Object_oPlain_Draw_0(ZVObjectBase* self, ZVObjectBase*) {
    rollback_game::g_seen.push_back("Draw");
    if (rollback_game::g_onDraw) rollback_game::g_onDraw(self);
}
// The event id is logged as it stands while the handler runs, so an id of 3 gives "Other77 3".
void vql_Object_oPlain_Other_77(ZVObjectBase*, ZVObjectBase*) {
    rollback_game::g_seen.push_back("Other77 " + std::to_string(Rollback::multiplayerVars.event_id));
}
void vql_Object_oPlain_Other_78(ZVObjectBase*, ZVObjectBase*) {
    rollback_game::g_seen.push_back("Other78 " + std::to_string(Rollback::multiplayerVars.event_id));
}
void vql_Object_oPlayer_Create_0(ZVObjectBase* self, ZVObjectBase*) {
    rollback_game::g_seen.push_back("Create " + std::to_string(self->InstanceId()));
}
}  // namespace rollback_game_code

namespace rollback_game {

std::vector<std::string> g_seen;
std::function<void(ZVObjectBase*)> g_onStep;
std::function<void(ZVObjectBase*)> g_onDraw;

// This and the functions after it read the id from the game's own declaration at each call, so
// tests need not fix slot numbers of their own.
int32_t VarA() {
    return rollback_game_code::g_VAR_a.id;
}
int32_t VarB() {
    return rollback_game_code::g_VAR_b.id;
}
int32_t VarC() {
    return rollback_game_code::g_VAR_c.id;
}
int32_t VarItems() {
    return rollback_game_code::g_VAR_items.id;
}
int32_t VarHolder() {
    return rollback_game_code::g_VAR_holder.id;
}
int32_t VarCount() {
    return rollback_game_code::g_VAR_count.id;
}
int32_t MethodScript() {
    return rollback_game_code::g_Script_vql_Script_rb_method.id;
}

// A read that would pass the end gives zero but still moves the position on, so later reads give
// zero too. With 6 bytes, the first I32 takes bytes 0 to 3; the second finds 4 + 4 > 6, returns 0
// and leaves the position at 8. The memcpy allows values at unaligned offsets.
template <typename T>
static T ReadAt(const std::vector<uint8_t>& bytes, size_t& at) {
    T value{};
    if (at + sizeof(T) <= bytes.size()) memcpy(&value, bytes.data() + at, sizeof(T));
    at += sizeof(T);
    return value;
}
int32_t Bytes::I32() {
    return ReadAt<int32_t>(m_bytes, m_at);
}
uint32_t Bytes::U32() {
    return ReadAt<uint32_t>(m_bytes, m_at);
}
uint8_t Bytes::U8() {
    return ReadAt<uint8_t>(m_bytes, m_at);
}
float Bytes::F32() {
    return ReadAt<float>(m_bytes, m_at);
}
double Bytes::F64() {
    return ReadAt<double>(m_bytes, m_at);
}
// Reads up to a zero byte and steps over it, so the next read starts just after the string;
// without a terminator the text ends with the data.
std::string Bytes::Text() {
    std::string text;
    while (m_at < m_bytes.size() && m_bytes[m_at] != 0) text += static_cast<char>(m_bytes[m_at++]);
    ++m_at;
    return text;
}

void RollbackGameTest::SetUp() {
    GameFixture::SetUp();
    InstallGame(rollback_game_code::RollbackGameEntry,
                {{"oManaged",
                  nullptr,
                  {{EVENT_DESTROY, 0, "vql_Object_oManaged_Destroy_0"},
                   {EVENT_CLEANUP, 0, "vql_Object_oManaged_CleanUp_0"}}},
                 {"oPlain",
                  nullptr,
                  {{EVENT_STEP, 0, "vql_Object_oPlain_Step_0"},
                   {EVENT_DRAW, 0, "vql_Object_oPlain_Draw_0"},
                   {EVENT_OTHER, Rollback::OTHER_ROLLBACK_START, "vql_Object_oPlain_Other_77"},
                   {EVENT_OTHER, Rollback::OTHER_ROLLBACK_EVENT, "vql_Object_oPlain_Other_78"}}},
                 {"oPlayer", nullptr, {{EVENT_CREATE, 0, "vql_Object_oPlayer_Create_0"}}}});
    Rollback::InitMultiplayerFunctions();
    // Objects are looked up by name, so this has to follow InstallGame. oPlain stays unmarked,
    // which gives the tests an object of the other sort.
    for (const char* managed : {"oManaged", "oPlayer"})
        Object_Data(ObjectIndex(managed))->m_Flags |= OBJECT_FLAG_MANAGED;
    Create_Object_Lists();
    m_instances = CLayerManager::AddLayer(m_room, 0, "Instances");
    m_top = CLayerManager::AddLayer(m_room, -100, "Top");
    // Cleared last, so that a test's log holds nothing from the set-up.
    g_seen.clear();
}

void RollbackGameTest::TearDown() {
    // The reset runs while multiplayerVars still holds the test's session, before it is replaced
    // by defaults below. The capture keeps what the reset prints to the debug and release consoles
    // out of the test output.
    if (Rollback::multiplayerVars.game_created || Rollback::multiplayer) {
        ConsoleCapture quiet;
        Rollback::reset_game_state();
    }
    Rollback::ResetInputBuffers();
    Rollback::multiplayerVars = Rollback::MultiplayerVars();
    Rollback::g_TimeSync.timesync_sleep_until = 0;
    // Results handed out by Call are freed here, before the base fixture takes the game down.
    for (RValue& result : m_results) FREE_RValue(&result);
    m_results.clear();
    g_seen.clear();
    // A callback may capture locals of the test that has just ended, so neither may outlive it.
    g_onStep = nullptr;
    g_onDraw = nullptr;
    g_AnimCurveManager.Clean();
    GameFixture::TearDown();
}

ZVObjectBase* RollbackGameTest::Struct() {
    return Rollback::AllocateGenericObject();
}

RValue RollbackGameTest::StructValue(ZVObjectBase* object) {
    RValue value{};
    SetStruct(value, object);
    return value;
}

RValue RollbackGameTest::Number(double number) {
    RValue value{};
    value.val = number;
    value.kind = VALUE_NUMBER;
    return value;
}

RValue RollbackGameTest::Text(const char* text) {
    RValue value{};
    value.kind = VALUE_UNDEFINED;
    ZVSetString(&value, text);
    return value;
}

RValue RollbackGameTest::Reference(int32_t id) {
    RValue value{};
    SetInstanceRef(value, id);
    return value;
}

RValue RollbackGameTest::Method(ZVObjectBase* target) {
    RValue value{};
    value.kind = VALUE_UNDEFINED;
    // The script's id is passed as a plain number, and Method_Make binds it to the target.
    RValue function = Number(MethodScript());
    Method_Make(value, target, function);
    return value;
}

// Takes over the value: it is freed once stored, so a caller can pass a fresh Text or Method
// result directly and must not use it again.
void RollbackGameTest::Set(ZVObjectBase* object, int32_t slot, RValue value) {
    object->SetVar(slot, value);
    FREE_RValue(&value);
}

const RValue* RollbackGameTest::Get(ZVObjectBase* object, int32_t slot) {
    return object->InternalReadZVVar(slot);
}

// The list goes to the serialising context along with the instance. The bytes written, up to the
// writer's position, are copied out before the writer is destroyed.
std::vector<uint8_t> RollbackGameTest::Record(CInstance* instance, const std::vector<CInstance*>& list) {
    Rollback::SnapshotWriter out;
    Rollback::InstanceSerializingContext context(list);
    context.SerializeInstance(out, instance);
    return std::vector<uint8_t>(out.Data(), out.Data() + out.Position());
}

// The arguments are freed after the call, so callers give them up, while the result is kept in
// m_results until TearDown and must not be freed by the test. An unknown name fails the test
// without stopping it: the index stays below zero, the call is skipped and the result is
// undefined. The same object is passed as both self and other.
RValue RollbackGameTest::Call(const char* name, std::vector<RValue> args, ZVObjectBase* self) {
    int32_t index = -1;
    EXPECT_TRUE(Code_Function_Find(name, &index)) << name;
    RValue result{};
    result.kind = VALUE_UNDEFINED;
    if (index >= 0)
        g_BuiltinRegistry.the_functions[index].f_routine(result, self, self, static_cast<int>(args.size()),
                                                         args.data());
    for (RValue& arg : args) FREE_RValue(&arg);
    m_results.push_back(result);
    return result;
}

}  // namespace rollback_game
