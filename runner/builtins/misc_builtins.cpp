// The registrar of the miscellaneous group, with the event, alarm, speed, debug-message and
// collector builtins. The date builtins live in date_builtins.cpp; the other families belong to
// their own areas.
#include "runner/builtins/misc_builtins.h"
#include "runner/builtins/builtin_groups.h"

#include <cstring>
#include <string>

#include "runner/builtins/builtin_results.h"
#include "runner/builtins/date_builtins.h"
#include "runner/builtins/extension_builtins.h"
#include "runner/builtins/input_builtins.h"
#include "runner/builtins/variable_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/core/function_calls.h"
#include "runner/core/garbage_collector.h"
#include "runner/core/gc_generations.h"
#include "runner/core/gc_thread.h"
#include "runner/core/object_base.h"
#include "runner/core/object_slots.h"
#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/core/time_source.h"
#include "runner/core/timing_source.h"
#include "runner/core/value_text.h"
#include "runner/data/async_requests.h"
#include "runner/data/buffer_table.h"
#include "runner/data/ds_registry.h"
#include "runner/gamedata/game_header.h"
#include "runner/net/debug_tags.h"
#include "runner/object/instance.h"
#include "runner/object/object_definition.h"
#include "runner/object/perform_event.h"
#include "runner/object/room.h"
#include "runner/platform/console.h"
#include "runner/platform/runner_options.h"
#include "runner/render/gif_writer.h"
#include "runner/vm/vm_debug_state.h"

namespace {

// The event type that ZVVQL_event_user passes on for the user events.
constexpr int32_t kEventOther = 7;
// User events sit above the first ten subtypes of their type, so the script's number n is shifted
// by this before it is performed.
constexpr int32_t kUserEventBase = 10;
// A mask, not a bit number: it is or-ed in and and-ed out, which leaves the other display flags as
// they were.
constexpr int32_t kOverlayBit = 2;

// Tests the kind tag before the cast, because a struct or another object can also be self. The
// alarm builtins depend on the null answer in that case.
CInstance* InstanceOf(ZVObjectBase* object) {
    return object != nullptr && object->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(object)
                                                                       : nullptr;
}

// A new struct value in the result, its object returned.
ZVObjectBase* NewStruct(RValue& result) {
    // The old value has to be released while its kind still says what it holds; overwriting the
    // kind first would lose it.
    FREE_RValue(&result);
    RValue_SetUndefined(&result);
    ZVSetInstance(&result);
    return result.pObj;
}

// Takes a double so that the integer counts widen on the way in and each statistic reaches the
// script as a plain number. The local value holds no reference, so nothing is freed afterwards.
void SetMember(RValue& target, const char* name, double value) {
    RValue number;
    RValue_SetUndefined(&number);
    number.val = value;
    number.kind = VALUE_NUMBER;
    ZVVQL_variable_struct_set(nullptr, nullptr, &target, name, &number);
}

#define ZV_MISC_BUILTIN(name) \
    void name(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args)

// Climbs from the object whose event is running, not from the object of self. If
// g_RunningEvent.objectIndex names B, whose parent is A, the event of A runs, even when self
// belongs to a descendant of B. The result is left as the caller set it.
ZV_MISC_BUILTIN(F_EventInherited) {
    (void)result, (void)argc, (void)args;
    CObjectKF* current = Object_Data(g_RunningEvent.objectIndex);
    if (current == nullptr) return;
    int32_t parent = current->m_nParentIndex;
    // An object without a parent has an index here that names no object, so the climb ends
    // quietly.
    if (Object_Data(parent) == nullptr) return;
    // Type and number are repeated unchanged, so the parent answers the same event; self and other
    // stay the same too.
    Perform_Event_Object(self, other, parent, g_RunningEvent.eventType, g_RunningEvent.eventNumber);
}

ZV_MISC_BUILTIN(F_EventPerform) {
    (void)result, (void)argc;
    // The arguments are the event type, then the subtype.
    ZVVQL_event_perform(self, other, ZVGetInt32(args, 0), ZVGetInt32(args, 1));
}

ZV_MISC_BUILTIN(F_EventPerformAsync) {
    (void)result, (void)argc;
    ZVVQL_event_perform_async(self, other, ZVGetInt32(args, 0), ZVGetInt32(args, 1));
}

// The script gives only the user event's number; ZVVQL_event_user adds the type and the offset.
ZV_MISC_BUILTIN(F_EventUser) {
    (void)result, (void)argc;
    ZVVQL_event_user(self, other, ZVGetInt32(args, 0));
}

ZV_MISC_BUILTIN(F_EventPerformObject) {
    (void)result, (void)argc;
    // The object comes first, then type and subtype, so the event code is chosen by the argument
    // and not by the object of self.
    ZVVQL_event_object(self, other, ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2));
}

ZV_MISC_BUILTIN(F_ShowDebugMessage) {
    (void)result, (void)self, (void)other, (void)argc;
    // The value goes on unconverted, since ZVVQL_show_debug_message treats strings and other kinds
    // differently.
    ZVVQL_show_debug_message(args[0]);
}

ZV_MISC_BUILTIN(F_ShowDebugOverlay) {
    (void)result, (void)self, (void)other, (void)argc;
    if (ZVGetBool(args, 0)) {
        g_CommandLineOptions.perfDisplayFlags |= kOverlayBit;
    } else {
        g_CommandLineOptions.perfDisplayFlags &= ~kOverlayBit;
    }
}

// Registered with a count of -1, so the number of arguments is checked here. The result is set to
// -1 first, and that is what the script gets after the error.
ZV_MISC_BUILTIN(F_GifOpen) {
    (void)self, (void)other;
    SetReal(result, -1);
    if (argc < 2) {
        ZVError("gif_open: must specify dimensions for gif");
        return;
    }
    // The background colour is optional; it is turned into a palette index, and index 0 stands in
    // when it is left out.
    int32_t background = argc >= 3 ? Gif_FixedPaletteIndex(static_cast<uint32_t>(ZVGetInt32(args, 2))) : 0;
    SetReal(result, Gif_Open(ZVGetInt32(args, 0), ZVGetInt32(args, 1), background));
}

ZV_MISC_BUILTIN(F_GifAddSurface) {
    (void)self, (void)other;
    SetReal(result, -1);
    // The offsets count only as a pair: with four arguments the lone x is ignored and both stay 0.
    int32_t x = argc >= 5 ? ZVGetInt32(args, 3) : 0;
    int32_t y = argc >= 5 ? ZVGetInt32(args, 4) : 0;
    // Quantising is on by default; only a sixth argument equal to 0 turns it off.
    bool quantise = !(argc >= 6 && ZVGetInt32(args, 5) == 0);
    SetReal(result,
            Gif_AddSurface(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2), x, y, quantise));
}

ZV_MISC_BUILTIN(F_GifSave) {
    (void)self, (void)other, (void)argc;
    SetReal(result, Gif_Save(ZVGetInt32(args, 0), ZVGetString(args, 1)));
}

ZV_MISC_BUILTIN(F_GifSaveBuffer) {
    (void)self, (void)other, (void)argc;
    SetReal(result, Gif_SaveBuffer(ZVGetInt32(args, 0)));
}

// The counts of one data-structure kind.
template <typename T>
void AddDsCounts(RValue& stats, const DsRegistry<T>& registry, const char* prefix, const char* label,
                 bool quiet) {
    // Walks the used slots, where a null slot is a free one. With four slots used and only 0 and 2
    // filled, Count is 2, MaxIndex is 2 and ArrayAllocatedSize is 4. An empty registry reports a
    // MaxIndex of -1.
    int32_t count = 0, highest = -1;
    for (int32_t i = 0; i < registry.used; ++i) {
        if (registry.slots[i] != nullptr) {
            ++count;
            highest = i;
        }
    }
    // The prefix builds the member names: "list" gives listCount, listMaxIndex and
    // listArrayAllocatedSize. Changing a prefix therefore renames members that scripts read.
    std::string name = prefix;
    SetMember(stats, (name + "Count").c_str(), count);
    SetMember(stats, (name + "MaxIndex").c_str(), highest);
    SetMember(stats, (name + "ArrayAllocatedSize").c_str(), registry.used);
    if (!quiet) dbg_csol->Output("%s: %d\n", label, count);
}

// Answers with a struct whatever the command is; one that is not recognised gives a struct without
// members. The quiet argument silences the console output but not the members.
ZV_MISC_BUILTIN(F_DebugEvent) {
    (void)self, (void)other;
    const char* command = argc > 0 ? ZVGetString(args, 0) : "";
    // strncmp below needs a real string, so a null text becomes an empty one, which matches no
    // command.
    if (command == nullptr) command = "";
    bool quiet = argc > 1 && ZVGetBool(args, 1);
    NewStruct(result);
    // Compares only the first n characters, so a command matches by its beginning: with 14,
    // "ResourceCounts" is also found in a longer text that starts with it. Case matters.
    auto is = [command](const char* name, size_t n) { return strncmp(command, name, n) == 0; };
    if (is("DumpMemory", 6)) {
        SetMember(result, "totalUsed", 0);
    } else if (is("CheckGLError", 12) || is("gg_callback", 11) || is("VMTraceOn", 9) ||
               is("VMTraceOff", 10) || is("VMBadRefsIgnore", 15) || is("VMBadRefsCrash", 14) ||
               is("MultithreadGCOn", 15) || is("MultithreadGCOff", 15) || is("OutputDebugOn", 13) ||
               is("OutputDebugOff", 14) || is("BreakOnError", 12)) {
        // Switches of facilities this platform does not have; nothing to do.
    } else if (is("ResourceCounts", 14)) {
        if (!quiet) dbg_csol->Output("Resource Counts\n");
        DataStructureState& ds = g_DataStructures;
        // Each of these six calls adds three members to the struct and, unless quiet, prints one
        // line.
        AddDsCounts(result, ds.lists, "list", "DS Lists", quiet);
        AddDsCounts(result, ds.maps, "map", "DS Maps", quiet);
        AddDsCounts(result, ds.queues, "queue", "DS Queues", quiet);
        AddDsCounts(result, ds.grids, "grid", "DS Grids", quiet);
        AddDsCounts(result, ds.priorities, "priority", "DS Priority", quiet);
        AddDsCounts(result, ds.stacks, "stack", "DS Stacks", quiet);
        // Buffers are not kept in a DsRegistry, so CountBuffers fills in the two extra figures and
        // the members are set by hand, with the same naming pattern as AddDsCounts.
        int32_t highest = -1, capacity = 0;
        int32_t buffers = CountBuffers(highest, capacity);
        SetMember(result, "bufferCount", buffers);
        SetMember(result, "bufferMaxIndex", highest);
        SetMember(result, "bufferArrayAllocatedSize", capacity);
        SetMember(result, "timeSourceCount", CountTimeSources());
        if (!quiet) {
            dbg_csol->Output("Buffers: %d\n", buffers);
            dbg_csol->Output("Time Sources: %d\n", CountTimeSources());
        }
        // Without a running room the instanceCount member is missing, not 0.
        if (g_RunnerState.runRoom != nullptr) {
            SetMember(result, "instanceCount", g_RunnerState.runRoom->m_Active.m_Count);
            if (!quiet) dbg_csol->Output("Instances: %d\n", g_RunnerState.runRoom->m_Active.m_Count);
        }
    } else if (is("GetUsedMem", 10)) {
        SetMember(result, "usedMem", -1);
    }
}

ZV_MISC_BUILTIN(F_AlarmSet) {
    (void)result, (void)other, (void)argc;
    int32_t index = ZVGetInt32(args, 0);
    int32_t value = ZVGetInt32(args, 1);
    // When self is not an instance the call does nothing.
    if (CInstance* instance = InstanceOf(self)) instance->SetTimer(index, value);
}

ZV_MISC_BUILTIN(F_AlarmGet) {
    (void)other, (void)argc;
    int32_t index = ZVGetInt32(args, 0);
    CInstance* instance = InstanceOf(self);
    // A self that is not an instance reads as -1.
    SetReal(result, instance != nullptr ? instance->GetTimer(index) : -1);
}

ZV_MISC_BUILTIN(F_GameSetSpeed) {
    (void)result, (void)self, (void)other, (void)argc;
    double value = ZVGetReal(args, 0);
    int32_t kind = ZVGetInt32(args, 1);
    // A negative speed raises the error and leaves the timer as it was.
    if (value < 0) {
        ZVError("game_set_speed() - game time can't run backwards");
        return;
    }
    // Zero is handled before the kind is looked at, which keeps the division below away from a
    // zero divisor.
    if (value == 0) {
        g_GameTimer.SetFrameRate(0);
    } else if (kind == 1) {
        // Kind 1 is a frame length in microseconds: 20000 becomes 1000000 / 20000 = 50 frames per
        // second.
        g_GameTimer.SetFrameRate(1000000.0 / value);
    } else if (kind == 0) {
        // Kind 0 is already in frames per second. A kind other than 0 and 1 leaves the timer
        // alone.
        g_GameTimer.SetFrameRate(value);
    }
}

ZV_MISC_BUILTIN(F_GameGetSpeed) {
    (void)self, (void)other, (void)argc;
    double rate = g_GameTimer.GetFrameRate();
    // Written as a negation so that a rate that is not a number also ends here, and so that the
    // division below never sees 0.
    if (!(rate > 0)) {
        SetReal(result, 0);
        return;
    }
    // Kind 0 gives the rate itself, and other kinds give the frame length: a rate of 50 reads as
    // 20000 microseconds.
    SetReal(result, ZVGetInt32(args, 0) == 0 ? rate : 1000000.0 / rate);
}

ZV_MISC_BUILTIN(F_GcCollect) {
    (void)result, (void)self, (void)other, (void)argc, (void)args;
    // One collection of generation 3, without a time budget, at the collector's next step.
    g_GCScheduler.genToCollect = 3;
    g_GCScheduler.forceSingleGC = true;
}

ZV_MISC_BUILTIN(F_GcEnable) {
    (void)result, (void)self, (void)other, (void)argc;
    g_GC.enabled = ZVGetBool(args, 0);
}

ZV_MISC_BUILTIN(F_GcIsEnabled) {
    (void)self, (void)other, (void)argc, (void)args;
    SetReal(result, g_GC.enabled ? 1 : 0);
}

ZV_MISC_BUILTIN(F_GcGetStats) {
    (void)self, (void)other, (void)argc, (void)args;
    NewStruct(result);
    // The last collected generation's figures, all 0 until it has been collected.
    const CGCGeneration& last = g_GCGens[g_GCScheduler.lastGenCollected];
    // A last collection frame of -1 marks a generation that has not been collected yet.
    bool collected = last.m_lastCollectionFrame != -1;
    SetMember(result, "objects_touched", collected ? last.m_touchedLast : 0);
    SetMember(result, "objects_collected", collected ? last.m_freedLast : 0);
    SetMember(result, "traversal_time", collected ? static_cast<double>(last.m_collectionTime) : 0.0);
    // Unlike the three figures above, this one is read through Shared and load, and it is not held
    // at 0 before the first collection.
    SetMember(result, "collection_time", static_cast<double>(Shared(g_GC.threadTimeUs).load()));
    SetMember(result, "gc_frame", g_GCScheduler.frame);
    SetMember(result, "generation_collected", g_GCScheduler.lastGenCollected);
    SetMember(result, "num_generations", GC_GENERATIONS);
    // The live counts are made afresh by walking the whole slot table, so the cost of this builtin
    // grows with the table's capacity, not with the number of objects.
    int32_t live[GC_GENERATIONS] = {};
    for (int32_t i = 0; i < g_slotObjects.Capacity(); ++i) {
        const ZVObjectBase* object = g_slotObjects.Get(i);
        // The generation is used as an index into live, so objects with a number outside 0 to
        // GC_GENERATIONS - 1 are left out of the count.
        if (object != nullptr && object->m_gcGeneration >= 0 && object->m_gcGeneration < GC_GENERATIONS)
            ++live[object->m_gcGeneration];
    }
    RValue counts;
    RValue_SetUndefined(&counts);
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    counts.pRefArray = array;
    counts.kind = VALUE_ARRAY;
    // If the length cannot be set, the array is still stored in the struct, only without figures.
    if (array->SetLength(GC_GENERATIONS)) {
        for (int32_t i = 0; i < GC_GENERATIONS; ++i) {
            RValue_SetUndefined(&array->m_Array[i]);
            array->m_Array[i].val = live[i];
            array->m_Array[i].kind = VALUE_NUMBER;
        }
    }
    ZVVQL_variable_struct_set(nullptr, nullptr, &result, "num_objects_in_generation", &counts);
    // Gives up the local hold on the array, which must come after the member is set; freed
    // earlier, the value handed over would be gone.
    FREE_RValue(&counts);
}

ZV_MISC_BUILTIN(F_GcTargetFrameTime) {
    (void)result, (void)self, (void)other, (void)argc;
    int64_t time = ZVGetInt64(args, 0);
    // Negative times are stored as 0.
    g_GCTunables.targetFrameExecTime = time > 0 ? time : 0;
}

ZV_MISC_BUILTIN(F_GcGetTargetFrameTime) {
    (void)self, (void)other, (void)argc, (void)args;
    // Builds a 64-bit integer by hand where the other builtins use SetReal, because a double holds
    // whole numbers exactly only up to 2 to the power 53. The old content is released first.
    FREE_RValue(&result);
    result.val64 = g_GCTunables.targetFrameExecTime;
    result.flags = 0;
    result.kind = VALUE_INT64;
}

}  // namespace

void ZVVQL_event_perform(ZVObjectBase* self, ZVObjectBase* other, int32_t type, int32_t subtype) {
    Perform_Event(self, other, type, subtype);
}

void ZVVQL_event_perform_async(ZVObjectBase*, ZVObjectBase*, int32_t subtype, int32_t map) {
    // The two numbers change places: the script order is subtype then map, while
    // CreateAsynEventWithDSMap takes the map first. Self and other play no part.
    CreateAsynEventWithDSMap(map, subtype);
}

void ZVVQL_event_user(ZVObjectBase* self, ZVObjectBase* other, int32_t n) {
    // User event 3 is performed as type 7, subtype 13.
    Perform_Event(self, other, kEventOther, n + kUserEventBase);
}

void ZVVQL_event_object(ZVObjectBase* self, ZVObjectBase* other, int32_t object, int32_t type,
                        int32_t subtype) {
    Perform_Event_Object(self, other, object, type, subtype);
}

// Lets C++ code call the builtin. The null argument array works only because F_EventInherited does
// not read its arguments, and the throwaway result because it does not write one.
void ZVVQL_event_inherited(ZVObjectBase* self, ZVObjectBase* other) {
    RValue result;
    RValue_SetUndefined(&result);
    F_EventInherited(result, self, other, 0, nullptr);
}

void ZVVQL_show_debug_message(const RValue& value) {
    // Two kinds of ownership meet here: a string value lends its own text and owned stays null,
    // while other kinds are converted into a new text that this function has to free.
    char* owned = value.Kind() == VALUE_STRING ? nullptr : ZVValueToText(&value);
    const char* text =
        owned != nullptr ? owned : (value.Kind() == VALUE_STRING ? ZVGetString(&value, 0) : nullptr);
    // A missing text is printed as an empty line; strlen could not take the null.
    if (text == nullptr) text = "";
    size_t length = strlen(text);
    // A text longer than 1024 characters goes out in pieces of 1023; the line break follows the
    // last piece.
    constexpr size_t kPiece = 1023;
    // A text of 2500 characters goes out as 1023, 1023 and a last 454 with the line break. One of
    // exactly 1024 skips the loop and is printed whole.
    if (length > kPiece + 1) {
        while (length > kPiece) {
            // The text is not cut up or copied; the precision limits how much of it is printed,
            // and it has to be passed as an int.
            rel_csol->Output("%.*s", static_cast<int>(kPiece), text);
            text += kPiece;
            length -= kPiece;
        }
    }
    // The message is an argument and not the format, so percent signs in it are printed as they
    // are.
    rel_csol->Output("%s\n", text);
    if (g_RunnerState.newRuntime && g_GameHeader.debugBuild == 0) Debug_AddTag(1, "%s", text);
    // Frees owned and not text, since text may have been moved forward by the loop and would no
    // longer point at the start of the block.
    ZVFree(owned);
}

// The third argument of a row is the argument count, with -1 for builtins that check argc
// themselves. The nested registrars are part of the fixed order, so moving one shifts the rows
// that follow it.
void InitMiscFunctions() {
    Function_Add("event_inherited", F_EventInherited, 0, false);
    Function_Add("event_perform", F_EventPerform, 2, false);
    Function_Add("event_perform_async", F_EventPerformAsync, 2, false);
    Function_Add("event_user", F_EventUser, 1, false);
    Function_Add("event_perform_object", F_EventPerformObject, 3, false);
    RegisterExternalCallFunctions();  // native calls and the window handles (extension_builtins.cpp)
    Function_Add("show_debug_message", F_ShowDebugMessage, 1, false);
    Function_Add("show_debug_overlay", F_ShowDebugOverlay, 1, false);
    Function_Add("debug_event", F_DebugEvent, -1, false);
    Function_Add("debug_get_callstack", F_VMGetCallStack, 0, false);
    // The flag is read once, while registering, so it has to be settled before this function runs;
    // outside the new runtime these names do not exist.
    if (g_RunnerState.newRuntime) {
        Function_Add("gif_add_surface", F_GifAddSurface, 3, false);
        Function_Add("gif_save", F_GifSave, 2, false);
        Function_Add("gif_save_buffer", F_GifSaveBuffer, 1, false);
        Function_Add("gif_open", F_GifOpen, -1, false);
    }
    Function_Add("alarm_set", F_AlarmSet, 2, false);
    Function_Add("alarm_get", F_AlarmGet, 1, false);
    InitVariableFunctions();  // the variable builtins, in their place in this group
    if (g_RunnerState.newRuntime) {
        Function_Add("gc_collect", F_GcCollect, 0, false);
        Function_Add("gc_enable", F_GcEnable, 1, false);
        Function_Add("gc_is_enabled", F_GcIsEnabled, 0, false);
        Function_Add("gc_get_stats", F_GcGetStats, 0, false);
        Function_Add("gc_target_frame_time", F_GcTargetFrameTime, 1, false);
        Function_Add("gc_get_target_frame_time", F_GcGetTargetFrameTime, 1, false);
    }
    RegisterClipboardFunctions();  // the clipboard (clipboard_builtins.cpp)
    RegisterDateFunctions();       // the date builtins (date_builtins.cpp)
    Function_Add("game_set_speed", F_GameSetSpeed, 2, true);
    Function_Add("game_get_speed", F_GameGetSpeed, 2, true);
    RegisterExtensionFunctions();  // the extensions' queries (extension_builtins.cpp)
}
