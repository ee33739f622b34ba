/*
 * Serializes the state of the running interpreter into a reply buffer, field after field with no
 * tags, so a reader must know the order and the flags it asked for. GetRuntimeState is the broad
 * entry point: it sends the current execution's position, locals, self and call stack, then
 * globals, structure counts, instances and whatever the hooks add. Variable cells and structure
 * entries end up in WriteRValueToBuffer, and variable-length sections are framed by
 * DebugCountedList, which patches its count when it goes out of scope. The GetDS functions send
 * structures page by page, and the PokeDS functions write one entry back using the same element
 * numbering. The writers share the buffer's cursor, so the order of calls is itself the format.
 */
#include "runner/vm/vm_debug_state.h"

#include <cstring>
#include <string>

#include "runner/core/array_access.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_variables.h"
#include "runner/core/code_entry.h"
#include "runner/core/context_stack.h"
#include "runner/core/conversions.h"
#include "runner/core/garbage_collector.h"
#include "runner/core/gc_generations.h"
#include "runner/core/global_objects.h"
#include "runner/core/object_base.h"
#include "runner/core/runner_state.h"
#include "runner/core/script_array.h"
#include "runner/core/stack_trace.h"
#include "runner/core/variable_registry.h"
#include "runner/core/vm_exec.h"
#include "runner/core/zv_rvalue.h"
#include "runner/data/buffer.h"
#include "runner/data/ds_grid.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_priority.h"
#include "runner/data/ds_registry.h"
#include "runner/data/ds_sequences.h"
#include "runner/object/instance.h"
#include "runner/object/room.h"
#include "runner/platform/assert_hook.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/sprite/sprite_table.h"
#include "runner/vm/vm.h"
#include "runner/vm/vm_internal.h"

DebugStateHooks g_DebugStateHooks;
// While debugVarNamesInst_Max is still 0, an instance variable with a non-negative id is sent by
// name, because no such id lies below the limit.
VmDebugStateState g_VmDebugState;

namespace {

// Clears the top four bits of a kind before it is compared. WriteRValueToBuffer sends the kind
// unmasked and uses the mask just to choose the payload.
constexpr uint32_t kKindMask = 0x0FFFFFFF;
constexpr int32_t kScopeInstance = -1;
constexpr const char kNullText[] = "<null>";

void WriteNumber(IBuffer* buffer, eBuffer_Type type, double number) {
    RValue value = MakeNumber(number);
    buffer->Write(type, &value);
}
void WriteU32(IBuffer* buffer, uint32_t number) {
    DebugWriteU32(buffer, number);
}
void WriteS32(IBuffer* buffer, int32_t number) {
    DebugWriteS32(buffer, number);
}
void WriteU64(IBuffer* buffer, uint64_t bits) {
    DebugWriteU64(buffer, bits);
}
void WriteAddress(IBuffer* buffer, const void* address) {
    WriteU64(buffer, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(address)));
}

// The object's own set variables, in map order.
template <typename Visit>
void ForEachSetVariable(ZVObjectBase* object, Visit visit) {
    if (object == nullptr || object->m_pNamedVars == nullptr) return;
    for (ZVObjectBase::NamedVarMap::Element& element : *object->m_pNamedVars) {
        // A map slot with hash 0 holds no entry, and an entry may lack a cell. Visitors therefore
        // receive a non-null cell and need not test it.
        if (element.hash == 0 || element.v == nullptr) continue;
        visit(element.k, element.v);
    }
}

// Tells the shared "Instance" prototype from a real instance by the kind, since the class name
// alone could match both. GetObjectBaseVariables uses it to leave that level out.
bool IsInstancePrototype(ZVObjectBase* object) {
    return object != nullptr && object->m_className != nullptr &&
           strcmp(object->m_className, "Instance") == 0 && object->m_kind != OBJECT_KIND_INSTANCE;
}

// The count goes first and exactly that many values follow. With null args each one is sent as
// undefined, so the record keeps the length its count promises.
void WriteArgumentValues(IBuffer* buffer, int32_t count, const RValue* args) {
    WriteU32(buffer, static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        RValue value =
            args != nullptr ? StackValue(reinterpret_cast<const unsigned char*>(args + i)) : UndefinedValue();
        VM::WriteRValueToBuffer(&value, buffer);
    }
}

// One frame of the call stack: code, position, self, other, arguments and locals.
void WriteFrame(IBuffer* buffer, const unsigned char* code, int32_t position, ZVObjectBase* self,
                ZVObjectBase* other, int32_t argc, const RValue* args, ZVObjectBase* locals) {
    // The code address comes first and the position second. Self and other vary in length, because
    // WriteInstanceID sends either a bare id or a marker with a value.
    WriteAddress(buffer, code);
    WriteU32(buffer, static_cast<uint32_t>(position));
    VM::WriteInstanceID(buffer, self);
    VM::WriteInstanceID(buffer, other);
    WriteArgumentValues(buffer, argc, args);
    VM::GetLocalVariables(buffer, locals, true);
}

// The header and the first entry of a structure's page: count 0 leaves nothing to send.
struct Page {
    int32_t first = 0;
    int32_t count = 0;
};
Page WriteHeader(IBuffer* buffer, int32_t size, int32_t start) {
    Page page;
    // WriteDSSizeCount takes start by reference and turns a negative one into 0, so page.first
    // must be read after this call. With start -1 and size 10 the page becomes first 0, count 10.
    page.count = VM::WriteDSSizeCount(buffer, size, start);
    page.first = start;
    return page;
}

// Replaces a structure's cell by a counted copy of the value, the structure's owner holding the
// store while the collector runs.
void PokeCell(RValue* cell, const RValue* value, ZVObjectBase* owner) {
    // The old value is released and the cell set to undefined before the copy, so the cell does
    // not refer to a released value while COPY_RValue runs.
    FREE_RValue(cell);
    RValue_SetUndefined(cell);
    // The context stack's depth is saved even when nothing is pushed, so the restore at the end is
    // right in both cases and also drops whatever the copy may have left above it.
    int32_t depth = g_Contexts.top;
    if (g_GC.enabled && owner != nullptr) PushContextStack(owner);
    COPY_RValue(cell, value);
    g_Contexts.top = depth;
}

// A built-in variable of the instance read through its getter (0 when the name is not registered
// or the getter gives no number).
double BuiltinValue(CInstance* instance, const char* name, RValue* whole = nullptr) {
    // Returns the number, or 0.0 on each path that finds none. When whole is given, the value is
    // copied there unconverted and the returned 0.0 means nothing; if the lookup fails, whole
    // keeps what the caller put in it.
    if (g_BuiltinVariables.builtinVarLookup == nullptr) return 0.0;
    auto* element = g_BuiltinVariables.builtinVarLookup->FindElement(name);
    // The looked-up number indexes builtin_variables directly, so it is checked against both ends
    // of the table first.
    if (element == nullptr || element->v < 0 || element->v >= g_BuiltinVariables.builtin_numb) return 0.0;
    BuiltinVarRoutine getter = builtin_variables[element->v].getter;
    if (getter == nullptr) return 0.0;
    ZVRValue value;
    getter(instance, ARRAY_INDEX_NO_INDEX, &value);
    if (whole != nullptr) {
        COPY_RValue(whole, &value);
        return 0.0;
    }
    return VM_IsNumberKind(value.Kind()) ? REAL_RValue_Ex(&value) : 0.0;
}

// The cast adjusts no address, so it relies on the proxy's ZVObjectBase part lying at the very
// start of the proxy.
ZVObjectBase* ProxyOf(DS_GCProxy* proxy) {
    return reinterpret_cast<ZVObjectBase*>(proxy);
}

}  // namespace

// The number travels through an RValue holding a double. A double represents every 32-bit integer
// exactly, so nothing is lost on the way.
void DebugWriteU32(IBuffer* buffer, uint32_t value) {
    WriteNumber(buffer, eBuffer_U32, value);
}
void DebugWriteS32(IBuffer* buffer, int32_t value) {
    WriteNumber(buffer, eBuffer_S32, value);
}
void DebugWriteU16(IBuffer* buffer, uint16_t value) {
    WriteNumber(buffer, eBuffer_U16, value);
}
// Goes through an int64 value rather than WriteNumber, because a double is exact only up to 2^53
// and would round larger addresses or bit patterns. The cast keeps the bits: 0xFFFFFFFFFFFFFFFF
// passes through as -1.
void DebugWriteU64(IBuffer* buffer, uint64_t value) {
    RValue cell = MakeValue(VALUE_INT64, static_cast<int64_t>(value));
    buffer->Write(eBuffer_U64, &cell);
}
void DebugWriteF32(IBuffer* buffer, float value) {
    WriteNumber(buffer, eBuffer_F32, value);
}
void DebugWriteF64(IBuffer* buffer, double value) {
    WriteNumber(buffer, eBuffer_F64, value);
}

// The cursor is remembered before the placeholder is written, so m_at points at the count itself
// and not at the first entry.
DebugCountedList::DebugCountedList(IBuffer* buffer) : m_buffer(buffer), m_at(buffer->m_Tell) {
    DebugWriteU32(buffer, 0);
}

// Patches the count and returns the cursor to the end. For a list begun at 100 with three entries
// ending at 160, it seeks to 100, writes 3 and seeks back to 160. Lists can nest, as locals do
// inside call stack frames, because the inner one is destroyed first and leaves the cursor at its
// own end.
DebugCountedList::~DebugCountedList() {
    if (m_count == 0) return;
    int32_t end = m_buffer->m_Tell;
    m_buffer->Seek(eBuffer_Start, m_at);
    DebugWriteU32(m_buffer, m_count);
    m_buffer->Seek(eBuffer_Start, end);
}

// The length counts the terminating zero: "abc" is sent as 4 and four bytes, and a null text as 7
// and "<null>".
void WriteString(IBuffer* buffer, const char* text) {
    if (text == nullptr) text = kNullText;
    size_t length = strlen(text) + 1;
    WriteU32(buffer, static_cast<uint32_t>(length));
    buffer->Write(text, 1, length);
}

namespace VM {

// Sends the raw kind as a u32, then a payload whose size depends on the masked kind. Kinds that
// reach the default branch send the kind alone, so a reader must know which kinds carry no
// payload.
void WriteRValueToBuffer(const RValue* value, IBuffer* buffer) {
    WriteU32(buffer, value->kind);
    switch (value->kind & kKindMask) {
        case VALUE_NUMBER:
        case VALUE_BOOL:
            WriteNumber(buffer, eBuffer_F64, value->val);
            break;
        case VALUE_STRING:
            WriteString(buffer, value->pRefString != nullptr ? RefString_Text(value->pRefString) : nullptr);
            break;
        // These go as their 64 stored bits. An array is thus sent as a reference, not as its
        // elements, which keeps the record at a fixed size.
        case VALUE_ARRAY:
        case VALUE_PTR:
        case VALUE_INT64:
        case VALUE_REF:
            WriteU64(buffer, static_cast<uint64_t>(value->val64));
            break;
        // A struct is sent as its address and object kind, without its members. A null object
        // gives address 0 and kind 0, so the length stays the same.
        case VALUE_STRUCT:
            WriteAddress(buffer, value->pObj);
            WriteS32(buffer, value->pObj != nullptr ? value->pObj->m_kind : 0);
            break;
        case VALUE_INT32:
            WriteS32(buffer, value->val32);
            break;
        default:
            break;
    }
}

// Two forms share this record: an instance is its u32 id, while everything else is 0xFFFFFFFF
// followed by a value record. That value is a struct for a non-null object and an unset value for
// null.
void WriteInstanceID(IBuffer* buffer, ZVObjectBase* object) {
    if (object != nullptr && object->m_kind == OBJECT_KIND_INSTANCE) {
        WriteU32(buffer, static_cast<uint32_t>(object->InstanceId()));
        return;
    }
    WriteU32(buffer, 0xFFFFFFFFu);
    RValue value = object != nullptr ? MakeValue(VALUE_STRUCT, 0) : MakeValue(VALUE_UNSET, 0);
    NoteHeldAsValue(object);
    value.pObj = object;
    WriteRValueToBuffer(&value, buffer);
}

void GetLocalVariables(IBuffer* buffer, ZVObjectBase* locals, bool include) {
    // The list is opened before include is tested, so a list that is not wanted still leaves its
    // count of 0 in the stream. The other list writers here rely on the same order.
    DebugCountedList list(buffer);
    if (!include) return;
    // Unlike GetInstanceVariables, this does not filter unset cells, and it sends the ids
    // unchanged.
    ForEachSetVariable(locals, [&](int id, RValue* cell) {
        WriteS32(buffer, id);
        WriteRValueToBuffer(cell, buffer);
        list.Count();
    });
}

void GetInstanceVariables(IBuffer* buffer, ZVObjectBase* object, bool include) {
    DebugCountedList list(buffer);
    if (!include) return;
    ForEachSetVariable(object, [&](int id, RValue* cell) {
        // Returning before Count() keeps an unset cell out of both the stream and the count. The
        // two must stay in step.
        if (cell->Kind() == VALUE_UNSET) return;
        // Ids the debugger knows are sent bare; others become -1 and a name. With a limit of 200,
        // id 150 is sent as 150, while id 230 is sent as -1 and its name string.
        if (id < g_VmDebugState.debugVarNamesInst_Max) {
            WriteS32(buffer, id);
        } else {
            WriteS32(buffer, -1);
            WriteString(buffer, Code_Variable_Find_Name(kScopeInstance, id));
        }
        WriteRValueToBuffer(cell, buffer);
        list.Count();
    });
}

// The fields have no tags, so adding, removing or resizing one shifts everything after it for the
// reader. Missing parts such as a path, sprite or physics body are therefore filled with default
// values instead of being skipped.
void WriteInstanceBuiltInVariables(IBuffer* buffer, CInstance* instance) {
    auto f32 = [buffer](double value) { DebugWriteF32(buffer, static_cast<float>(value)); };
    auto u32 = [buffer](int64_t value) { DebugWriteU32(buffer, static_cast<uint32_t>(value)); };
    auto flag = [instance](uint32_t bit) { return (instance->m_Instflags & bit) != 0 ? 1 : 0; };
    // The bounding box is brought up to date first when it is marked dirty, because its four edges
    // are read further down.
    if ((instance->m_Instflags & INSTANCE_BBOX_DIRTY) != 0) instance->Compute_BoundingBox();
    u32(instance->i_id);
    u32(instance->i_objectindex);
    f32(instance->i_x);
    f32(instance->i_y);
    f32(instance->i_direction);
    f32(instance->i_friction);
    f32(instance->i_gravity);
    f32(instance->i_gravitydir);
    f32(instance->i_hspeed);
    f32(instance->i_vspeed);
    f32(instance->i_speed);
    f32(instance->i_xprevious);
    f32(instance->i_yprevious);
    u32(instance->i_spriteindex);
    f32(instance->i_imagealpha);
    f32(instance->i_imageangle);
    u32(instance->i_imageblend);
    f32(instance->GetImageIndex());
    u32(static_cast<int64_t>(instance->GetImageNumber()));
    f32(instance->i_imagespeed);
    f32(instance->i_imagescalex);
    f32(instance->i_imagescaley);
    for (int32_t alarm = 0; alarm < kDebugAlarms; ++alarm) u32(instance->GetTimer(alarm));
    // The path and timeline data may be absent. The index then goes out as -1 cast to u32, which
    // is 0xFFFFFFFF, and the path's other fields as 0.
    const CPathAndTimeline* path = instance->m_pPathAndTimeline;
    u32(path != nullptr ? path->i_pathindex : -1);
    f32(path != nullptr ? path->i_pathposition : 0.0f);
    f32(path != nullptr ? path->i_pathpositionprevious : 0.0f);
    u32(path != nullptr ? path->i_pathend : 0);
    f32(path != nullptr ? path->i_pathscale : 0.0f);
    f32(path != nullptr ? path->i_pathspeed : 0.0f);
    f32(path != nullptr ? path->i_pathorientation : 0.0f);
    f32(instance->i_xstart);
    f32(instance->i_ystart);
    u32(flag(INSTANCE_PERSISTENT));
    f32(instance->i_depth);
    u32(flag(INSTANCE_VISIBLE));
    DebugWriteS32(buffer, instance->i_maskindex);
    u32(flag(INSTANCE_SOLID));
    f32(instance->i_bbox.top);
    f32(instance->i_bbox.bottom);
    f32(instance->i_bbox.left);
    f32(instance->i_bbox.right);
    CSprite* sprite = Sprite_Data(instance->i_spriteindex);
    // Size and origin are scaled by the image scale: a sprite 32 wide at scale 2 gives 64, and at
    // scale -1 gives -32. Without a sprite the four fields are 0.
    f32(sprite != nullptr ? sprite->m_width * instance->i_imagescalex : 0.0);
    f32(sprite != nullptr ? sprite->m_height * instance->i_imagescaley : 0.0);
    f32(sprite != nullptr ? sprite->m_xOrigin * instance->i_imagescalex : 0.0);
    f32(sprite != nullptr ? sprite->m_yOrigin * instance->i_imagescaley : 0.0);
    // The physics values, through the physics variables' getters (0 without a body).
    bool body = instance->m_pPhysicsObject != nullptr;
    // With whole set, the value is reduced to a u32 of 0 or 1; otherwise it goes as an f32.
    // Without a body the getters are not called, but the field is still written, so the block
    // keeps its layout.
    auto physics = [&](const char* name, bool whole) {
        double value = body ? BuiltinValue(instance, name) : 0.0;
        if (whole) {
            u32(value != 0.0 ? 1 : 0);
        } else {
            f32(value);
        }
    };
    physics("phy_active", true);
    physics("phy_fixed_rotation", true);
    physics("phy_angular_velocity", false);
    physics("phy_linear_velocity_x", false);
    physics("phy_linear_velocity_y", false);
    physics("phy_speed_x", false);
    physics("phy_speed_y", false);
    physics("phy_position_x", false);
    physics("phy_position_y", false);
    physics("phy_rotation", false);
    physics("phy_bullet", true);
    physics("phy_com_x", false);
    physics("phy_com_y", false);
    physics("phy_dynamic", true);
    physics("phy_kinematic", true);
    physics("phy_inertia", false);
    physics("phy_mass", false);
    physics("phy_sleeping", true);
    u32(path != nullptr ? path->i_timelineindex : -1);
    u32(flag(INSTANCE_TIMELINE_RUNNING));
    // Without timeline data the speed and position are -1, not 0 as for the path fields.
    f32(path != nullptr ? path->i_timelinespeed : -1.0f);
    f32(path != nullptr ? path->i_timelineposition : -1.0f);
    u32(flag(INSTANCE_TIMELINE_LOOP));
    // This field exists only under the new runtime, so the rest of the block starts one f32 later
    // there.
    if (g_RunnerState.newRuntime) f32(BuiltinValue(instance, "layer"));
    ZVRValue sequence;
    // The value is wanted as it is, not as a number, so it is taken through the third argument and
    // the returned 0.0 is ignored.
    BuiltinValue(instance, "sequence_instance", &sequence);
    WriteRValueToBuffer(&sequence, buffer);
    GetInstanceVariables(buffer, instance, true);
}

void GetObjectBaseVariables(IBuffer* buffer, ZVObjectBase* object, bool include) {
    DebugCountedList list(buffer);
    if (!include) return;
    // Walks from the object up its prototype chain into one list. A name set on several levels is
    // written once for each of them, the object's own first.
    for (ZVObjectBase* level = object; level != nullptr; level = level->m_pPrototype) {
        if (IsInstancePrototype(level)) continue;
        if (level->m_className != nullptr && strcmp(level->m_className, "[[Method]]") == 0) continue;
        ForEachSetVariable(level, [&](int id, RValue* cell) {
            if (cell->Kind() == VALUE_UNSET) return;
            WriteString(buffer, Code_Variable_Find_Name(kScopeInstance, id));
            // An undefined cell is written directly. Other cells are read through GET_RValue,
            // which is given the object the walk began with and not the level where the cell was
            // found.
            if (cell->Kind() == VALUE_UNDEFINED) {
                WriteRValueToBuffer(cell, buffer);
            } else {
                ZVRValue read;
                GET_RValue(&read, cell, object, ARRAY_INDEX_NO_INDEX);
                WriteRValueToBuffer(&read, buffer);
            }
            list.Count();
        });
    }
}

void GetGlobalVariables(IBuffer* buffer, bool include) {
    DebugCountedList list(buffer);
    if (!include) return;
    ForEachSetVariable(g_GlobalObjects.global, [&](int id, RValue* cell) {
        uint32_t kind = cell->Kind();
        // Global variable ids begin at 100000 and are sent relative to that base: id 100012 goes
        // out as 12, and an id below the base is left out.
        if (kind == VALUE_UNSET || id < 100000) return;
        // Null structs, script references and containers are dropped from the globals. The null
        // test comes first because the kind is read through the pointer.
        if (kind == VALUE_STRUCT && (cell->pObj == nullptr || cell->pObj->m_kind == OBJECT_KIND_SCRIPTREF ||
                                     cell->pObj->m_kind == OBJECT_KIND_CONTAINER))
            return;
        WriteS32(buffer, id - 100000);
        WriteRValueToBuffer(cell, buffer);
        list.Count();
    });
}

// Six bare u32 counts with no labels, so their order is the format: lists, stacks, maps, queues,
// priorities, grids.
void GetStructureCounts(IBuffer* buffer) {
    WriteU32(buffer, static_cast<uint32_t>(g_DataStructures.lists.used));
    WriteU32(buffer, static_cast<uint32_t>(g_DataStructures.stacks.used));
    WriteU32(buffer, static_cast<uint32_t>(g_DataStructures.maps.used));
    WriteU32(buffer, static_cast<uint32_t>(g_DataStructures.queues.used));
    WriteU32(buffer, static_cast<uint32_t>(g_DataStructures.priorities.used));
    WriteU32(buffer, static_cast<uint32_t>(g_DataStructures.grids.used));
}

void GetAllInstanceIDs(IBuffer* buffer, bool include) {
    DebugCountedList list(buffer);
    // Without a running room the list is empty, just as when it is not wanted; the reader cannot
    // tell the two apart.
    if (!include || g_RunnerState.runRoom == nullptr) return;
    for (CInstance* instance = g_RunnerState.runRoom->m_Active.m_pFirst; instance != nullptr;
         instance = instance->m_pNext) {
        WriteU32(buffer, static_cast<uint32_t>(instance->i_id));
        WriteU32(buffer, static_cast<uint32_t>(instance->i_objectindex));
        list.Count();
    }
}

void WriteRenderStates(IBuffer* buffer, bool include) {
    if (include && g_DebugStateHooks.writeRenderStates != nullptr)
        g_DebugStateHooks.writeRenderStates(buffer);
    // The 0 is written in all cases, after the hook's output or alone when there is none.
    WriteU32(buffer, 0);
}

// Sends the pending script arguments, then one counted list of frames covering the nested
// executions from the innermost outwards. When not wanted, 0xFFFFFFFF stands where the argument
// count would be.
void WriteCallStack(IBuffer* buffer, VMExec* exec, bool include) {
    if (!include) {
        WriteU32(buffer, 0xFFFFFFFFu);
        return;
    }
    WriteArgumentValues(buffer, g_ScriptArguments.count, g_ScriptArguments.values);
    DebugCountedList frames(buffer);
    for (VMExec* run = exec; run != nullptr; run = run->pPrev) {
        // The innermost execution's own position is not repeated here, since GetRuntimeState has
        // already sent it. Outer executions are listed from their live fields before their saved
        // frames.
        if (run != exec) {
            WriteFrame(buffer, run->pCode, run->offs, run->pSelf, run->pOther, run->argumentCount, run->pArgs,
                       run->pLocals);
            frames.Count();
        }
        if (run->pBP == nullptr) continue;
        const auto* frame = reinterpret_cast<const VMFrame*>(run->pBP);
        // The limit applies to each execution separately, so nested executions together can list
        // more than kDebugCallStackFrames frames.
        for (int32_t i = 0; i < kDebugCallStackFrames && i < run->retCount; ++i) {
            // The magic is checked before the frame's pointers are followed. A mismatch means the
            // walk is not standing on a frame, and the program stops at once.
            if (frame->magic != kVMFrameMagic) __builtin_trap();
            if (frame->savedCode == nullptr || frame->savedBuffer == nullptr) break;
            // The arguments lie in the stack right behind the frame header and its reserved bytes,
            // so their address is computed rather than stored.
            const auto* args = reinterpret_cast<const RValue*>(reinterpret_cast<const unsigned char*>(frame) +
                                                               sizeof(VMFrame) + frame->reserved);
            WriteFrame(buffer, frame->savedBuffer->m_pBuffer, frame->savedOffs, frame->savedSelf,
                       frame->savedOther, frame->savedArgumentCount, args, frame->savedLocals);
            frames.Count();
            // savedBP is a distance from the end of the stack, not a pointer. With stackSize 1000
            // and savedBP 200, the caller's frame is at pStack + 800.
            frame = reinterpret_cast<const VMFrame*>(run->pStack + run->stackSize - frame->savedBP);
        }
    }
}

// Builds the full reply. Clearing a flag shortens a section to its empty form, except for the
// surface ids, which then leave nothing at all in the stream.
void GetRuntimeState(IBuffer* buffer, uint32_t flags) {
    VMExec* exec = g_VmBuffer.currentExec;
    if (exec != nullptr) {
        WriteAddress(buffer, exec->pCode);
        WriteU32(buffer, static_cast<uint32_t>(exec->offs));
        WriteInstanceID(buffer, exec->pSelf);
        WriteInstanceID(buffer, exec->pOther);
        GetLocalVariables(buffer, exec->pLocals, (flags & kDebugStateLocals) != 0);
        // A u32 of 1 or 0 announces whether the instance block follows. It is 0 when the flag is
        // clear, and also when self is null or is not an instance.
        if ((flags & kDebugStateSelfBuiltins) != 0 && exec->pSelf != nullptr &&
            exec->pSelf->m_kind == OBJECT_KIND_INSTANCE) {
            WriteU32(buffer, 1);
            WriteInstanceBuiltInVariables(buffer, static_cast<CInstance*>(exec->pSelf));
        } else {
            WriteU32(buffer, 0);
        }
        WriteCallStack(buffer, exec, (flags & kDebugStateCallStack) != 0);
    } else {
        // With no execution running, one u64 of all ones takes the place of the code address, and
        // the position, variables and call stack are omitted. The sections from the globals on
        // follow in both cases.
        WriteU64(buffer, 0xFFFFFFFFFFFFFFFFull);
    }
    GetGlobalVariables(buffer, (flags & kDebugStateGlobals) != 0);
    if (g_DebugStateHooks.writeOutput != nullptr) g_DebugStateHooks.writeOutput(buffer);
    GetStructureCounts(buffer);
    GetAllInstanceIDs(buffer, (flags & kDebugStateInstanceIds) != 0);
    WriteRenderStates(buffer, (flags & kDebugStateRenderStates) != 0);
    if ((flags & kDebugStateSurfaceIds) != 0 && g_DebugStateHooks.writeSurfaceIds != nullptr)
        g_DebugStateHooks.writeSurfaceIds(buffer);
    if (g_DebugStateHooks.writeErrorMessage != nullptr) g_DebugStateHooks.writeErrorMessage(buffer);
}

// Touches neither the current execution nor the hooks, so the reply has the same layout whether or
// not code is running.
void GetRuntimeStateRealtime(IBuffer* buffer, uint32_t flags) {
    GetGlobalVariables(buffer, (flags & kDebugStateGlobals) != 0);
    GetStructureCounts(buffer);
    GetAllInstanceIDs(buffer, (flags & kDebugStateInstanceIds) != 0);
}

// A negative start asks for the whole structure if it fits: size 50 gives count 50, but size 51
// gives count 0, and the size tells the reader to ask for pages. A start of 0 or more asks for a
// page: size 120 with start 100 gives 20, and start 130 gives -10, which becomes 0.
int32_t WriteDSSizeCount(IBuffer* buffer, int32_t size, int32_t& start) {
    int32_t count;
    if (start < 0) {
        count = size <= kDebugDSPage ? size : 0;
        start = 0;
    } else {
        count = size - start;
        if (count > kDebugDSPage) count = kDebugDSPage;
        if (count < 0) count = 0;
    }
    WriteU32(buffer, static_cast<uint32_t>(size));
    WriteU32(buffer, static_cast<uint32_t>(count));
    return count;
}

// A missing structure is answered by the marker alone, in the place where the size would be. The
// other GetDS functions answer in the same way.
void GetDSList(IBuffer* buffer, int32_t index, int32_t start) {
    CDS_List* list = g_DataStructures.lists.Get(index);
    if (list == nullptr) {
        WriteU32(buffer, kDebugNoStructure);
        return;
    }
    Page page = WriteHeader(buffer, list->Size(), start);
    for (int32_t i = 0; i < page.count; ++i) WriteRValueToBuffer(&list->m_pSlots[page.first + i], buffer);
}

void GetDSStack(IBuffer* buffer, int32_t index, int32_t start) {
    CDS_Stack* stack = g_DataStructures.stacks.Get(index);
    if (stack == nullptr) {
        WriteU32(buffer, kDebugNoStructure);
        return;
    }
    Page page = WriteHeader(buffer, stack->Size(), start);
    // Entries are sent from the top of the stack down. With m_Count 5 and first 0, the slots read
    // are 4, 3, 2, 1, 0.
    for (int32_t i = 0; i < page.count; ++i)
        WriteRValueToBuffer(&stack->m_pSlots[stack->m_Count - 1 - page.first - i], buffer);
}

void GetDSQueue(IBuffer* buffer, int32_t index, int32_t start) {
    CDS_Queue* queue = g_DataStructures.queues.Get(index);
    if (queue == nullptr) {
        WriteU32(buffer, kDebugNoStructure);
        return;
    }
    Page page = WriteHeader(buffer, queue->Size(), start);
    // The queue's live entries begin at m_Head, so element 0 is the next one out and not slot 0.
    for (int32_t i = 0; i < page.count; ++i)
        WriteRValueToBuffer(&queue->m_pSlots[queue->m_Head + page.first + i], buffer);
}

void GetDSPriority(IBuffer* buffer, int32_t index, int32_t start) {
    CDS_Priority* queue = g_DataStructures.priorities.Get(index);
    if (queue == nullptr) {
        WriteU32(buffer, kDebugNoStructure);
        return;
    }
    Page page = WriteHeader(buffer, queue->Size(), start);
    // Each entry is a value record followed by its priority as an f64. They go in the order the
    // arrays hold them; nothing is sorted here.
    for (int32_t i = 0; i < page.count; ++i) {
        WriteRValueToBuffer(&queue->m_pValues[page.first + i], buffer);
        WriteNumber(buffer, eBuffer_F64, REAL_RValue_Ex(&queue->m_pPriorities[page.first + i]));
    }
}

void GetDSMap(IBuffer* buffer, int32_t index, int32_t start) {
    // Held until the function returns, so the size in the header and the walk over the entries
    // fall under the same lock.
    DS_AutoMutex lock;
    CDS_Map* map = g_DataStructures.maps.Get(index);
    if (map == nullptr) {
        WriteU32(buffer, kDebugNoStructure);
        return;
    }
    Page page = WriteHeader(buffer, map->Size(), start);
    int32_t position = 0;
    int32_t written = 0;
    map->ForEach([&](MapStore* store) {
        // The walk cannot start in the middle or stop early, so unwanted entries are stepped over.
        // The increment is on the left of the || and so runs for each store: with first 50 and
        // count 50, positions 0 to 49 are skipped and 50 to 99 written.
        if (position++ < page.first || written >= page.count) return;
        WriteRValueToBuffer(&store->m_Key, buffer);
        WriteRValueToBuffer(&store->m_Value, buffer);
        ++written;
    });
    // The header has already promised page.count entries, so a shorter walk means the map's size
    // and its contents disagree, and the reply no longer matches its header.
    if (written < page.count) {
        dbg_csol->Output("GetDSMap ERROR: mapSize=%d startIndex=%d count=%d\n", map->Size(), page.first,
                         page.count);
        AssertFailed("false", __FILE__, __LINE__);
    }
}

void GetDSGrid(IBuffer* buffer, int32_t index, int32_t start) {
    CDS_Grid* grid = g_DataStructures.grids.Get(index);
    if (grid == nullptr) {
        WriteU32(buffer, kDebugNoStructure);
        return;
    }
    int32_t width = grid->GetWidth();
    int32_t height = grid->GetHeight();
    WriteU32(buffer, static_cast<uint32_t>(width));
    WriteU32(buffer, static_cast<uint32_t>(height));
    int32_t columns;
    if (start < 0) {
        // The product is taken in 64 bits so that large dimensions cannot overflow. A 20 by 20
        // grid has 400 cells and is sent whole; a 21 by 20 grid has 420 and sends 0 columns.
        columns = static_cast<int64_t>(width) * height <= kDebugGridCells ? width : 0;
        start = 0;
    } else {
        // With a start of 0 or more, start is a column number and one full column is sent per
        // request, whatever its height.
        columns = start < width ? 1 : 0;
    }
    if (!grid->HasCells()) columns = 0;
    WriteU32(buffer, static_cast<uint32_t>(columns));
    // Cells go column by column with the rows running fastest, which is what lets a single column
    // form a page.
    for (int32_t column = start; column < start + columns; ++column)
        for (int32_t row = 0; row < height; ++row) WriteRValueToBuffer(grid->Cell(column, row), buffer);
}

// Returns false, with nothing changed, when the list does not exist or the element is out of
// range. Passing the list's proxy to PokeCell ties the stored value to its owner for the
// collector.
bool PokeDSList(int32_t index, int32_t element, const RValue* value) {
    CDS_List* list = g_DataStructures.lists.Get(index);
    if (list == nullptr || element < 0 || element >= list->Size()) return false;
    PokeCell(&list->m_pSlots[element], value, ProxyOf(list->m_pProxy));
    return true;
}

bool PokeDSStack(int32_t index, int32_t element, const RValue* value) {
    CDS_Stack* stack = g_DataStructures.stacks.Get(index);
    if (stack == nullptr || element < 0 || element >= stack->Size()) return false;
    // Elements are numbered from the top, as GetDSStack sends them: in a stack of 5, element 0 is
    // slot 4.
    PokeCell(&stack->m_pSlots[stack->m_Count - 1 - element], value, ProxyOf(stack->m_pProxy));
    return true;
}

bool PokeDSQueue(int32_t index, int32_t element, const RValue* value) {
    CDS_Queue* queue = g_DataStructures.queues.Get(index);
    if (queue == nullptr || element < 0 || element >= queue->Size()) return false;
    // Counted from m_Head to match the numbering of GetDSQueue.
    PokeCell(&queue->m_pSlots[queue->m_Head + element], value, ProxyOf(queue->m_pProxy));
    return true;
}

bool PokeDSPriority(int32_t index, int32_t element, const RValue* value) {
    CDS_Priority* queue = g_DataStructures.priorities.Get(index);
    if (queue == nullptr || element < 0 || element >= queue->Size()) return false;
    // Replaces the value alone; the entry keeps its priority.
    PokeCell(&queue->m_pValues[element], value, ProxyOf(queue->m_pProxy));
    return true;
}

// The element is a position in the ForEach walk, the same numbering GetDSMap uses for its pages.
// It identifies an entry only as long as the map's order has not changed since it was read.
bool PokeDSMap(int32_t index, int32_t element, const RValue* value) {
    DS_AutoMutex lock;
    CDS_Map* map = g_DataStructures.maps.Get(index);
    if (map == nullptr || element < 0 || element >= map->Size()) return false;
    int32_t position = 0;
    bool written = false;
    map->ForEach([&](MapStore* store) {
        if (position++ != element) return;
        // The key is left as it is, so the entry stays where it belongs in the map.
        PokeCell(&store->m_Value, value, ProxyOf(map->m_pProxy));
        written = true;
    });
    return written;
}

bool PokeDSGrid(int32_t index, int32_t column, int32_t row, const RValue* value) {
    CDS_Grid* grid = g_DataStructures.grids.Get(index);
    if (grid == nullptr || !grid->Inside(column, row)) return false;
    // The grid stores the value through its own Set, so this path does not use PokeCell.
    grid->Set(column, row, value);
    return true;
}

}  // namespace VM

void F_VMGetCallStack(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    int32_t most = argc > 0 ? ZVGetInt32(args, 0) : kDebugCallStackFrames;
    if (most < 0) most = 0;
    int32_t frames = 0;
    // The trace is a linked list without a stored length, so it is counted first in order to size
    // the array once.
    for (SZVStackTrace* trace = SZVStackTrace::s_pStart; trace != nullptr; trace = trace->pNext) ++frames;
    int32_t written = frames < most ? frames : most;
    RefDynamicArrayOfRValue* array = NewOwnedArray();
    // The loop below fills the first written cells and leaves the extra last one as SetLength made
    // it. Even a limit of 0 therefore gives an array of one element.
    array->SetLength(written + 1);
    SZVStackTrace* trace = SZVStackTrace::s_pStart;
    for (int32_t i = 0; i < written; ++i, trace = trace->pNext) {
        const char* name = trace->pName != nullptr ? trace->pName : "";
        std::string text =
            trace->line < 0 ? std::string(name) : std::string(name) + ":" + std::to_string(trace->line + 1);
        RValue& cell = array->m_Array[i];
        cell = MakeValue(VALUE_STRING, 0);
        cell.pRefString = VM_NewString(text.data(), text.size());
    }
    // The old result is released before it is overwritten. The new array is then handed over by
    // pointer, without another copy.
    FREE_RValue(&result);
    result = MakeValue(VALUE_ARRAY, 0);
    result.pRefArray = array;
}
