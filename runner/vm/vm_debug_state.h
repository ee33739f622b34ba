// Snapshots of the running game for the remote debugger: the interpreter's position, self and
// other, variables of every scope, the call stack, the data structures' sizes and contents (and
// writes back into them), in the fixed binary records the debugger's client reads by position.
//
// Records are written with the reply buffer's typed writes: u32, s32, f32, f64, u64. A string
// record is a u32 length (with the terminating zero), the bytes and the zero. A counted list is a
// u32 count before its entries (0 when the list is not wanted or empty).
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

class CInstance;
class IBuffer;
class ZVObjectBase;
struct VMExec;

// Flag bits of the runtime state.
enum : uint32_t {
    kDebugStateInstanceIds = 1u << 0,
    kDebugStateRenderStates = 1u << 1,
    kDebugStateSurfaceIds = 1u << 2,
    kDebugStateGlobals = 1u << 3,
    kDebugStateLocals = 1u << 4,
    kDebugStateSelfBuiltins = 1u << 5,
    kDebugStateCallStack = 1u << 6,
};

// At most this many entries of a structure go in one reply; a structure sent from its start in
// one reply holds at most this many.
constexpr int32_t kDebugDSPage = 50;
// A grid is sent whole from its start when it has at most this many cells.
constexpr int32_t kDebugGridCells = 400;
// Frames of one activation the call stack lists at most.
constexpr int32_t kDebugCallStackFrames = 100;
// The alarms an instance's block sends.
constexpr int32_t kDebugAlarms = 12;
// The marker of a structure that does not exist.
constexpr uint32_t kDebugNoStructure = 0xFFFFFFFFu;

// What the debugger's own floor adds to the runtime state; each writes nothing while unset.
struct DebugStateHooks {
    void (*writeOutput)(IBuffer* buffer) = nullptr;        // the queued debug output
    void (*writeSurfaceIds)(IBuffer* buffer) = nullptr;    // the surfaces in use
    void (*writeErrorMessage)(IBuffer* buffer) = nullptr;  // the last error message
    void (*writeRenderStates)(IBuffer* buffer) = nullptr;  // the render states and draw colour
};
extern DebugStateHooks g_DebugStateHooks;

struct VmDebugStateState {
    // The number of instance variable names the debugger knows: ids below it are sent as ids.
    int32_t debugVarNamesInst_Max = 0;
};
extern VmDebugStateState g_VmDebugState;

// Typed writes of the debugger's records at the buffer's cursor.
void DebugWriteU32(IBuffer* buffer, uint32_t value);
void DebugWriteS32(IBuffer* buffer, int32_t value);
void DebugWriteU16(IBuffer* buffer, uint16_t value);
void DebugWriteU64(IBuffer* buffer, uint64_t value);
void DebugWriteF32(IBuffer* buffer, float value);
void DebugWriteF64(IBuffer* buffer, double value);
// A u32 count written before its entries: the placeholder 0 is replaced by the number of entries
// counted when the list ends (it stays 0 when none was).
class DebugCountedList {
public:
    explicit DebugCountedList(IBuffer* buffer);
    ~DebugCountedList();
    DebugCountedList(const DebugCountedList&) = delete;
    DebugCountedList& operator=(const DebugCountedList&) = delete;
    void Count() { ++m_count; }

private:
    IBuffer* m_buffer;
    int32_t m_at;
    uint32_t m_count = 0;
};

// The string record (a null text as "<null>").
void WriteString(IBuffer* buffer, const char* text);

namespace VM {
void WriteRValueToBuffer(const RValue* value, IBuffer* buffer);
void GetLocalVariables(IBuffer* buffer, ZVObjectBase* locals, bool include);
void GetInstanceVariables(IBuffer* buffer, ZVObjectBase* object, bool include);
void GetObjectBaseVariables(IBuffer* buffer, ZVObjectBase* object, bool include);
void GetGlobalVariables(IBuffer* buffer, bool include);
void GetStructureCounts(IBuffer* buffer);
void GetAllInstanceIDs(IBuffer* buffer, bool include);
void WriteInstanceID(IBuffer* buffer, ZVObjectBase* object);
// The built-in variable block of an instance (its fixed fields, then its own variables).
void WriteInstanceBuiltInVariables(IBuffer* buffer, CInstance* instance);
void GetRuntimeState(IBuffer* buffer, uint32_t flags);
void GetRuntimeStateRealtime(IBuffer* buffer, uint32_t flags);
void WriteCallStack(IBuffer* buffer, VMExec* exec, bool include);
void WriteRenderStates(IBuffer* buffer, bool include);
// The structure header: u32 size and u32 count; `start` becomes the first entry sent. Answers the
// count.
int32_t WriteDSSizeCount(IBuffer* buffer, int32_t size, int32_t& start);
void GetDSList(IBuffer* buffer, int32_t index, int32_t start);
void GetDSStack(IBuffer* buffer, int32_t index, int32_t start);
void GetDSQueue(IBuffer* buffer, int32_t index, int32_t start);
void GetDSPriority(IBuffer* buffer, int32_t index, int32_t start);
void GetDSMap(IBuffer* buffer, int32_t index, int32_t start);
void GetDSGrid(IBuffer* buffer, int32_t index, int32_t start);
bool PokeDSList(int32_t index, int32_t element, const RValue* value);
bool PokeDSStack(int32_t index, int32_t element, const RValue* value);
bool PokeDSQueue(int32_t index, int32_t element, const RValue* value);
bool PokeDSPriority(int32_t index, int32_t element, const RValue* value);
bool PokeDSMap(int32_t index, int32_t element, const RValue* value);
bool PokeDSGrid(int32_t index, int32_t column, int32_t row, const RValue* value);
}  // namespace VM

// "debug_get_callstack": the compiled-code frames, innermost first ("name" or "name:line"), in an
// array one element longer than the frames written, whose last element is 0. Argument 0, when
// given, is the most frames written (100 without it).
void F_VMGetCallStack(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
