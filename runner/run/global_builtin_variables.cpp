// The built-in variables of the global group (room, backgrounds and views; arguments,
// constants, game, input, time, events and errors) and the instance-group names whose value
// does not depend on the instance. The registration table finds each getter and setter here by
// name.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>
#include <type_traits>

#include "runner/builtins/date_builtins.h"
#include "runner/core/array_access.h"
#include "runner/core/builtin_args.h"
#include "runner/core/code_entry.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/file_names.h"
#include "runner/core/ref_string.h"
#include "runner/core/run_globals.h"
#include "runner/core/runner_state.h"
#include "runner/core/value_text.h"
#include "runner/data/ds_helpers.h"
#include "runner/draw/font.h"
#include "runner/gamedata/game_header.h"
#include "runner/object/event_key.h"
#include "runner/object/instance.h"
#include "runner/object/instance_variables.h"
#include "runner/object/perform_event.h"
#include "runner/object/room.h"
#include "runner/object/room_commands.h"
#include "runner/object/room_order.h"
#include "runner/object/room_views.h"
#include "runner/platform/console.h"
#include "runner/platform/game_paths.h"
#include "runner/platform/input_state.h"
#include "runner/platform/paths.h"
#include "runner/platform/timing.h"
#include "runner/render/device_state.h"
#include "runner/render/graphics_display.h"
#include "runner/run/builtin_variable_table.h"
#include "runner/run/frame_rate.h"
#include "runner/run/game_timer.h"
#include "runner/run/main_loop.h"
#include "runner/run/script_run.h"
#include "runner/sprite/backgrounds.h"

// Shared state for the built-in variables; the accessors here use its iapData, read by GetIapData.
BuiltinVariableServices g_BuiltinVariableServices;

namespace {

// Width and height of a background resource; false when it does not exist.
bool BackgroundSize(int32_t index, int32_t* width, int32_t* height) {
    // A slot may name a background that does not exist, so the lookup is tested before its size is
    // used.
    const CBackground* background = Background_Data(index);
    if (background == nullptr) return false;
    *width = background->width;
    *height = background->height;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Value helpers

bool Real(RValue* value, double number) {
    // Overwrites payload, flags and kind without releasing what the value held, so getters expect
    // an output slot that owns nothing.
    value->val = number;
    value->flags = 0;
    value->kind = VALUE_NUMBER;
    return true;
}

bool Text(RValue* value, const char* text) {
    // The slot may hold leftovers. Clearing the pointer and the kind first leaves ZVSetString no
    // stale string to act on.
    value->pRefString = nullptr;
    value->kind = VALUE_UNDEFINED;
    ZVSetString(value, text != nullptr ? text : "");
    value->flags = 0;
    return true;
}

// A string value sharing the holder (one more reference), or an empty string for none.
bool SharedText(RValue* value, RefString* holder) {
    if (holder == nullptr) return Text(value, "");
    // The value becomes one more owner of the holder, so the count goes up before the pointer is
    // stored; releasing the value later gives that reference back.
    holder->inc();
    value->pRefString = holder;
    value->flags = 0;
    value->kind = VALUE_STRING;
    return true;
}

// The text with a "/" at its end unless it already ends in "/" or "\\".
bool Folder(RValue* value, const char* text) {
    // "saves" becomes "saves/", while "saves/" and "saves\" stay as they are. Null or empty text
    // comes out as "/".
    std::string folder = text != nullptr ? text : "";
    if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '/';
    return Text(value, folder.c_str());
}

// RealOf and RoundedOf are the two conversions most setters go through, so numeric writes follow
// one rule across the variables.
double RealOf(const RValue* value) {
    return BuiltinVariableReal(value);
}
int32_t RoundedOf(const RValue* value) {
    return BuiltinVariableRounded(value);
}

// All accessors share one signature so that the table can hold them as plain function pointers.
// The instance parameter is unnamed because these variables do not depend on it. A result of false
// reports a failed access.
#define ZV_GETTER(name) bool name(ZVObjectBase*, int32_t arrayIndex, RValue* value)
#define ZV_SETTER(name) bool name(ZVObjectBase*, int32_t arrayIndex, RValue* value)

// ---------------------------------------------------------------------------------------------
// Room

ZV_GETTER(GetRoom) {
    (void)arrayIndex;
    return Real(value, g_RunnerState.currentRoom);
}
ZV_SETTER(SetRoom) {
    (void)arrayIndex;
    // The change goes through Command_GotoRoom; currentRoom is not written here.
    Command_GotoRoom(RoundedOf(value), g_RunnerState.transitionKind);
    return true;
}
ZV_GETTER(GetRoomFirst) {
    (void)arrayIndex;
    return Real(value, Room_First());
}
ZV_GETTER(GetRoomLast) {
    (void)arrayIndex;
    return Real(value, Room_Last());
}
ZV_GETTER(GetTransitionKind) {
    (void)arrayIndex;
    return Real(value, g_RunnerState.transitionKind);
}
// Room transitions are always of kind 0.
ZV_SETTER(SetTransitionKind) {
    (void)arrayIndex;
    // The written value lasts only until the reset below, so a script that reads transition_kind
    // back gets 0.
    g_RunnerState.transitionKind = RoundedOf(value);
    dbg_csol->Output(
        "BUG: Room transitions don't function well - setting to 0 - look at Variable_BuiltIn "
        "SV_TransitionKind() .\n");
    g_RunnerState.transitionKind = 0;
    return true;
}
ZV_GETTER(GetTransitionSteps) {
    (void)arrayIndex;
    // Kept so that scripts using the name still run: it reads 0, and the setter accepts a write
    // and drops it.
    return Real(value, 0);
}
ZV_SETTER(SetTransitionSteps) {
    (void)arrayIndex;
    (void)value;
    return true;
}

// An integer field of the room (the colour is kept unsigned): -1 without a room; written rounded.
template <auto Field>
bool GetRoomInt(ZVObjectBase*, int32_t, RValue* value) {
    // The member pointer is a template argument, so one body serves width, height and colour. The
    // conversion to double keeps the field's own signedness, so an unsigned colour never reads as
    // negative.
    return Real(value,
                g_RunnerState.runRoom != nullptr ? static_cast<double>(g_RunnerState.runRoom->*Field) : -1);
}
template <auto Field>
bool SetRoomInt(ZVObjectBase*, int32_t, RValue* value) {
    // The value is converted before the room is tested, so the conversion runs even when there is
    // nowhere to store the result.
    int32_t rounded = RoundedOf(value);
    using Stored = std::remove_reference_t<decltype(g_RunnerState.runRoom->*Field)>;
    if (g_RunnerState.runRoom != nullptr) g_RunnerState.runRoom->*Field = static_cast<Stored>(rounded);
    return true;
}
// A flag of the room: 1 or 0, -1 without a room; set when the rounded value is above 0.
template <bool CRoom::*Field>
bool GetRoomFlag(ZVObjectBase*, int32_t, RValue* value) {
    return Real(value, g_RunnerState.runRoom != nullptr ? (g_RunnerState.runRoom->*Field ? 1 : 0) : -1);
}
template <bool CRoom::*Field>
bool SetRoomFlag(ZVObjectBase*, int32_t, RValue* value) {
    // Rounding comes before the comparison: 0.2 rounds to 0 and clears the flag, 0.8 rounds to 1
    // and sets it, and negative numbers clear it.
    bool flag = RoundedOf(value) > 0;
    if (g_RunnerState.runRoom != nullptr) g_RunnerState.runRoom->*Field = flag;
    return true;
}

ZV_GETTER(GetRoomCaption) {
    (void)arrayIndex;
    // A room without a caption and no room at all both read as an empty string.
    return Text(value, g_RunnerState.runRoom != nullptr ? g_RunnerState.runRoom->m_pCaption : nullptr);
}
ZV_SETTER(SetRoomCaption) {
    (void)arrayIndex;
    if (g_RunnerState.runRoom == nullptr) return true;
    // The room owns its caption as a separate C string. The old one is freed and the pointer
    // cleared first, so a write of something other than a string leaves no caption instead of a
    // dangling pointer.
    ZVStrFree(g_RunnerState.runRoom->m_pCaption);
    g_RunnerState.runRoom->m_pCaption = nullptr;
    if (value->Kind() == VALUE_STRING)
        g_RunnerState.runRoom->m_pCaption = ZVStrDup(RefString_Text(value->pRefString));
    return true;
}

// Without a room the speed reads -1 and a write of a valid speed changes nothing.
ZV_GETTER(GetRoomSpeed) {
    (void)arrayIndex;
    // The newer runtime has one speed, held by the game timer, so it needs no room; the older one
    // keeps a speed in each room.
    if (g_RunnerState.newRuntime) return Real(value, g_GameTimer.GetFPS());
    return Real(value, g_RunnerState.runRoom != nullptr ? g_RunnerState.runRoom->m_speed : -1);
}
ZV_SETTER(SetRoomSpeed) {
    (void)arrayIndex;
    double speed = RealOf(value);
    // The test uses the rounded speed, so 0.2 is refused like 0 and negative numbers. Nothing has
    // been changed yet when it fails.
    if (ZVTruncToInt32(std::nearbyint(speed)) < 1) {
        ZVError("Trying to set the room speed to a value <= 0.");
        return false;
    }
    if (g_RunnerState.newRuntime) {
        // The newer runtime gets the speed with its fraction, such as 59.94; the older one stores
        // whole numbers and would keep 59.
        g_GameTimer.SetFrameRate(speed);
    } else if (g_RunnerState.runRoom != nullptr) {
        g_RunnerState.runRoom->m_speed = ZVTruncToInt32(speed);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Background slots and views: an index 0 to 7 selects one, anything else slot or view 0.

// The slot of a table of eight, or null without a room.
template <typename Record, size_t Count>
Record* Slot(Record* const (&table)[Count], int32_t arrayIndex) {
    // The bound comes from the table's own type. With eight entries, index 7 selects the last,
    // while 8 and -1 both fall back to entry 0. An entry may itself be null, which is why the
    // callers test the result.
    return table[arrayIndex >= 0 && arrayIndex < static_cast<int32_t>(Count) ? arrayIndex : 0];
}
CBackKF* Background(int32_t arrayIndex) {
    // The room is looked up on every access, so nothing here holds on to a slot after the room
    // changes.
    return g_RunnerState.runRoom != nullptr ? Slot(g_RunnerState.runRoom->m_pBackgrounds, arrayIndex)
                                            : nullptr;
}
CViewKF* View(int32_t arrayIndex) {
    return g_RunnerState.runRoom != nullptr ? Slot(g_RunnerState.runRoom->m_pViews, arrayIndex) : nullptr;
}

// Read as a real, -1 without a room; written by the rule of the field's type: a flag set when
// the rounded value is above 0, an integer rounded, a float as it is. Geometry writes of views
// mark the room extents out of date, with or without a room.
template <typename T>
void Store(T* field, const RValue* value) {
    // The branch is picked at compile time from the field's type. Writing 2.6 sets a bool, stores
    // 3 in an integer and 2.6 at float precision in a float.
    if constexpr (std::is_same_v<T, bool>) {
        *field = RoundedOf(value) > 0;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        *field = RoundedOf(value);
    } else {
        *field = static_cast<float>(RealOf(value));
    }
}
template <typename T>
double AsReal(T field) {
    // Float fields read back at their stored precision: 0.1 written to a float returns about
    // 0.1000000015, so a script comparing it with 0.1 finds them different.
    if constexpr (std::is_same_v<T, bool>) {
        return field ? 1.0 : 0.0;
    } else {
        return static_cast<double>(field);
    }
}

template <typename T, T CBackKF::*Field>
bool GetBackground(ZVObjectBase*, int32_t arrayIndex, RValue* value) {
    // A missing slot reads -1 even for a flag, which lets a script tell it apart from false.
    CBackKF* slot = Background(arrayIndex);
    return Real(value, slot != nullptr ? AsReal(slot->*Field) : -1.0);
}
template <typename T, T CBackKF::*Field>
bool SetBackground(ZVObjectBase*, int32_t arrayIndex, RValue* value) {
    // Without a slot the write is dropped and still reports success.
    if (CBackKF* slot = Background(arrayIndex); slot != nullptr) Store(&(slot->*Field), value);
    return true;
}

// The size of the background resource the slot shows; 0 when there is none.
template <bool Width>
bool GetBackgroundSize(ZVObjectBase*, int32_t arrayIndex, RValue* value) {
    // Width and height come from the resource and ignore the slot's scale. Both a missing slot and
    // a slot whose index names no background read 0.
    CBackKF* slot = Background(arrayIndex);
    int32_t width = 0, height = 0;
    if (slot == nullptr || !BackgroundSize(slot->index, &width, &height)) return Real(value, 0);
    return Real(value, Width ? width : height);
}

template <typename T, T CViewKF::*Field, int Missing = -1>
bool GetView(ZVObjectBase*, int32_t arrayIndex, RValue* value) {
    CViewKF* view = View(arrayIndex);
    // Missing is the result when there is no view: -1 unless the table says otherwise, as it does
    // for view_camera, which reads 0.
    return Real(value, view != nullptr ? AsReal(view->*Field) : Missing);
}
template <typename T, T CViewKF::*Field>
bool SetView(ZVObjectBase*, int32_t arrayIndex, RValue* value) {
    if (CViewKF* view = View(arrayIndex); view != nullptr) Store(&(view->*Field), value);
    return true;
}
template <typename T, T CViewKF::*Field>
bool SetViewGeometry(ZVObjectBase* self, int32_t arrayIndex, RValue* value) {
    // The store comes before the extents are marked, so whatever recomputes them sees the new
    // geometry. The view rectangle, port and angle use this setter; borders, speeds, object,
    // surface and camera use plain SetView.
    SetView<T, Field>(self, arrayIndex, value);
    DirtyRoomExtents();
    return true;
}

ZV_GETTER(GetViewCurrent) {
    (void)arrayIndex;
    // currentView is global and outlives a room, so the room is tested to avoid reporting a
    // leftover index.
    return Real(value, g_RunnerState.runRoom != nullptr ? g_RunGlobals.currentView : -1);
}

// ---------------------------------------------------------------------------------------------
// Arguments

// Other events raised when lives or health run out.
constexpr int32_t kOtherNoMoreLives = 6;
// Passed with EVENT_OTHER as the event number when health crosses to 0 or below.
constexpr int32_t kOtherNoMoreHealth = 9;

constexpr const char kArgumentNotProvidedError[] =
    "illegal access of argument, argument is not provided to script";
// Matches argument0 to argument15 in the table below. SetArgument relies on the values array
// having this many cells whatever the call passed.
constexpr int32_t kArgumentCells = 16;

ZV_GETTER(GetArgumentRelative) {
    (void)arrayIndex;
    return Real(value, Code_Main_GET_Argument_Relative() ? 1 : 0);
}

ZV_GETTER(GetArgument) {
    // Strict, unlike the numbered forms: with two arguments passed, argument[2] raises the error,
    // while argument2 just reads undefined.
    if (arrayIndex < 0 || arrayIndex >= g_ScriptArguments.count || g_ScriptArguments.values == nullptr) {
        ZVError(kArgumentNotProvidedError);
        return false;
    }
    // Marks the output as empty before the copy, so that COPY_RValue is not handed a slot with a
    // stale kind.
    value->kind = VALUE_UNDEFINED;
    COPY_RValue(value, &g_ScriptArguments.values[arrayIndex]);
    return true;
}
ZV_SETTER(SetArgument) {
    if (g_ScriptArguments.values == nullptr) return false;
    // Bounded by the 16 cells and not by the count, so a script can assign to an argument it was
    // not given. An index outside 0 to 15 writes cell 0.
    RValue* cell = &g_ScriptArguments.values[arrayIndex >= 0 && arrayIndex < kArgumentCells ? arrayIndex : 0];
    COPY_RValue(cell, value);
    return true;
}

template <int32_t N>
bool GetArgumentN(ZVObjectBase*, int32_t arrayIndex, RValue* value) {
    // N counts from 0, so a count of 2 provides argument0 and argument1 only. An argument that was
    // not passed is no error here.
    if (g_ScriptArguments.count <= N || g_ScriptArguments.values == nullptr) {
        RValue_SetUndefined(value);
        return true;
    }
    // N has already chosen the argument. The array index is passed on to select an element inside
    // it, as in argument0[3].
    return GET_RValue(value, &g_ScriptArguments.values[N], nullptr, arrayIndex, false, false);
}
template <int32_t N>
bool SetArgumentN(ZVObjectBase*, int32_t arrayIndex, RValue* value) {
    if (g_ScriptArguments.values == nullptr) return false;
    // Writes the argument's cell or, through the index, an element of an array held in it. Unlike
    // the getter, it does not look at the count.
    SET_RValue(&g_ScriptArguments.values[N], value, nullptr, arrayIndex);
    return true;
}

ZV_GETTER(GetArgumentCount) {
    (void)arrayIndex;
    return Real(value, g_ScriptArguments.count);
}

// ---------------------------------------------------------------------------------------------
// Constants

ZV_GETTER(GetDebugMode) {
    (void)arrayIndex;
    // Only bit 0 matters, and it is inverted: a debugBuild of 2 reads 1, and 3 reads 0.
    return Real(value, (g_GameHeader.debugBuild & 1) == 0 ? 1 : 0);
}
ZV_GETTER(GetPointerInvalid) {
    (void)arrayIndex;
    // All bits set, so it differs from pointer_null, whose payload is 0.
    value->val64 = -1;
    value->flags = 0;
    value->kind = VALUE_PTR;
    return true;
}
ZV_GETTER(GetPointerNull) {
    (void)arrayIndex;
    value->val64 = 0;
    value->flags = 0;
    value->kind = VALUE_PTR;
    return true;
}
ZV_GETTER(GetUndefined) {
    (void)arrayIndex;
    RValue_SetUndefined(value);
    return true;
}
ZV_GETTER(GetNaN) {
    (void)arrayIndex;
    // Writes the bits of a quiet NaN straight into the payload that the number shares, which gives
    // the same pattern every time. A NaN compares unequal to itself, so scripts cannot test for it
    // with an equality check.
    value->val64 = 0x7FF8000000000000LL;
    value->flags = 0;
    value->kind = VALUE_NUMBER;
    return true;
}
ZV_GETTER(GetInfinity) {
    (void)arrayIndex;
    return Real(value, std::numeric_limits<double>::infinity());
}

// ---------------------------------------------------------------------------------------------
// Score, lives, health and their captions

ZV_GETTER(GetScore) {
    (void)arrayIndex;
    return Real(value, g_RunGlobals.score);
}
ZV_SETTER(SetScore) {
    (void)arrayIndex;
    g_RunGlobals.score = RoundedOf(value);
    return true;
}
ZV_GETTER(GetLives) {
    (void)arrayIndex;
    return Real(value, g_RunGlobals.lives);
}
// Running out raises No More Lives once for every instance.
ZV_SETTER(SetLives) {
    (void)arrayIndex;
    // The old value is needed to spot the crossing: 1 to 0 or 3 to -2 raises the event, 0 to -1
    // does not. The new value is stored first, so the event's code reads it and may set lives
    // again.
    int32_t previous = g_RunGlobals.lives;
    g_RunGlobals.lives = RoundedOf(value);
    if (previous > 0 && g_RunGlobals.lives <= 0) Perform_Event_All(EVENT_OTHER, kOtherNoMoreLives);
    return true;
}
ZV_GETTER(GetHealth) {
    (void)arrayIndex;
    return Real(value, g_RunGlobals.health);
}
ZV_SETTER(SetHealth) {
    (void)arrayIndex;
    double previous = g_RunGlobals.health;
    // Kept as a real without rounding, so 0.4 health is still above 0 and raises nothing, whereas
    // 0.4 lives rounds to 0.
    g_RunGlobals.health = RealOf(value);
    if (previous > 0 && g_RunGlobals.health <= 0) Perform_Event_All(EVENT_OTHER, kOtherNoMoreHealth);
    return true;
}

template <bool RunGlobals::*Flag>
bool GetCaptionFlag(ZVObjectBase*, int32_t, RValue* value) {
    // Serves the three show flags; their setters are separate because the one for score records
    // more.
    return Real(value, g_RunGlobals.*Flag ? 1 : 0);
}
ZV_SETTER(SetShowScore) {
    (void)arrayIndex;
    g_RunGlobals.scoreShowCaption = RoundedOf(value) > 0;
    // Notes that the script has made a choice for the score caption, even when that choice is
    // false. Lives and health keep no such note.
    g_RunGlobals.scoreShowCaptionSet = true;
    return true;
}
ZV_SETTER(SetShowLives) {
    (void)arrayIndex;
    g_RunGlobals.livesShowCaption = RoundedOf(value) > 0;
    return true;
}
ZV_SETTER(SetShowHealth) {
    (void)arrayIndex;
    g_RunGlobals.healthShowCaption = RoundedOf(value) > 0;
    return true;
}

// The runner keeps a reference to the value's string holder. Any other value is first turned
// into its text by the string rules: its payload is no holder.
bool SetCaption(RefString*& caption, const RValue* value) {
    // A string's holder is passed on as it is, so the caption shares the text with the script's
    // value.
    if (value->Kind() == VALUE_STRING) {
        SetRunCaption(caption, value->pRefString);
        return true;
    }
    char* text = ZVValueToText(value);
    RValue converted;
    // The local starts out uninitialised and has to be a valid empty value before ZVSetString
    // works on it.
    RValue_SetUndefined(&converted);
    ZVSetString(&converted, text != nullptr ? text : "");
    // The converted value holds its own copy by now, so the temporary text can go.
    ZVFree(text);
    SetRunCaption(caption, converted.pRefString);
    // Drops only the local reference; the caption keeps the holder alive through its own. Freeing
    // before SetRunCaption would leave that call with a dead holder.
    FREE_RValue(&converted);
    return true;
}
ZV_GETTER(GetCaptionScore) {
    (void)arrayIndex;
    // Hands out the caption's own holder without copying the text; with no caption set it reads as
    // an empty string.
    return SharedText(value, g_RunGlobals.scoreCaption);
}
ZV_SETTER(SetCaptionScore) {
    (void)arrayIndex;
    return SetCaption(g_RunGlobals.scoreCaption, value);
}
ZV_GETTER(GetCaptionLives) {
    (void)arrayIndex;
    return SharedText(value, g_RunGlobals.livesCaption);
}
ZV_SETTER(SetCaptionLives) {
    (void)arrayIndex;
    return SetCaption(g_RunGlobals.livesCaption, value);
}
ZV_GETTER(GetCaptionHealth) {
    (void)arrayIndex;
    return SharedText(value, g_RunGlobals.healthCaption);
}
ZV_SETTER(SetCaptionHealth) {
    (void)arrayIndex;
    return SetCaption(g_RunGlobals.healthCaption, value);
}

// ---------------------------------------------------------------------------------------------
// Game identity and folders

ZV_GETTER(GetGameId) {
    (void)arrayIndex;
    return Real(value, g_GameHeader.gameId);
}
ZV_GETTER(GetGameDisplayName) {
    (void)arrayIndex;
    return Text(value,
                g_GameHeader.displayName != nullptr ? g_GameHeader.displayName : "Made with Kilnforge");
}
ZV_GETTER(GetGameProjectName) {
    (void)arrayIndex;
    return Text(value, g_GameHeader.projectName);
}
ZV_GETTER(GetGameSaveId) {
    (void)arrayIndex;
    // Folder adds the closing slash, so scripts can append a file name directly.
    return Folder(value, GetSavePrePend());
}
ZV_GETTER(GetWorkingDirectory) {
    (void)arrayIndex;
    return Folder(value, g_GamePaths.workingDirectory);
}
ZV_GETTER(GetTempDirectory) {
    (void)arrayIndex;
    // File_TempDir returns a string the caller must free. Folder has copied it into the value by
    // then, so freeing it afterwards is fine.
    char* folder = File_TempDir();
    Folder(value, folder);
    ZVStrFree(folder);
    return true;
}
ZV_GETTER(GetProgramDirectory) {
    (void)arrayIndex;
    std::string exe = GetExeName() != nullptr ? GetExeName() : "";
    // Cuts after the last separator of either style: for "/opt/game/runner" the slash is at index
    // 9, and the first 10 characters give "/opt/game/".
    size_t slash = exe.find_last_of("/\\");
    return Folder(value, slash == std::string::npos ? "" : exe.substr(0, slash + 1).c_str());
}

// ---------------------------------------------------------------------------------------------
// Instances of the room

ZV_GETTER(GetInstanceCount) {
    (void)arrayIndex;
    // Counts the room's active list, the same list that GetInstanceId walks.
    return Real(value, g_RunnerState.runRoom != nullptr ? g_RunnerState.runRoom->m_Active.m_Count : -1);
}
ZV_GETTER(GetInstanceId) {
    // -4 stands for no instance, so an index past the end is no error.
    if (g_RunnerState.runRoom == nullptr || arrayIndex < 0 ||
        arrayIndex >= g_RunnerState.runRoom->m_Active.m_Count)
        return Real(value, -4);
    CInstance* instance = g_RunnerState.runRoom->m_Active.m_pFirst;
    // The list is linked, so each read walks from its head and a script looping over all indices
    // does quadratic work. Positions shift when instances come or go, so an index is no lasting
    // handle. The null test ends the walk if the list is shorter than its count.
    for (int32_t i = 0; i < arrayIndex && instance != nullptr; ++i) instance = instance->m_pNext;
    return Real(value, instance != nullptr ? instance->i_id : -4);
}

// ---------------------------------------------------------------------------------------------
// Input

ZV_GETTER(GetMouseX) {
    (void)arrayIndex;
    // The position is asked for through the views, and the setters are absent from the table, so
    // scripts cannot move the mouse this way.
    return Real(value, GR_Window_Views_Mouse_Get_X());
}
ZV_GETTER(GetMouseY) {
    (void)arrayIndex;
    return Real(value, GR_Window_Views_Mouse_Get_Y());
}
ZV_GETTER(GetMouseButton) {
    (void)arrayIndex;
    return Real(value, IO_Button_Current_Get(0));
}
ZV_SETTER(SetMouseButton) {
    (void)arrayIndex;
    // Overwrites the recorded button state, so later reads of mouse_button see the script's value.
    IO_Button_Current_Set(RoundedOf(value), 0);
    return true;
}
ZV_GETTER(GetMouseLastButton) {
    (void)arrayIndex;
    return Real(value, IO_Button_Last_Get(0));
}
ZV_SETTER(SetMouseLastButton) {
    (void)arrayIndex;
    IO_Button_Last_Set(RoundedOf(value), 0);
    return true;
}
ZV_GETTER(GetKeyboardKey) {
    (void)arrayIndex;
    return Real(value, IO_Key_Current_Get());
}
ZV_SETTER(SetKeyboardKey) {
    (void)arrayIndex;
    IO_Key_Current_Set(RoundedOf(value));
    return true;
}
ZV_GETTER(GetKeyboardLastKey) {
    (void)arrayIndex;
    return Real(value, IO_Key_Last_Get());
}
ZV_SETTER(SetKeyboardLastKey) {
    (void)arrayIndex;
    IO_Key_Last_Set(RoundedOf(value));
    return true;
}

// The character as UTF-8.
std::string Utf8Of(int32_t character) {
    // The lead byte carries the length and the top bits, and each following byte carries 6 more.
    // For 0xE9 the second branch gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9; 0x20AC takes the
    // third branch and gives E2 82 AC.
    uint32_t c = static_cast<uint32_t>(character);
    std::string text;
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | ((c >> 18) & 0x07));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return text;
}
ZV_GETTER(GetKeyboardLastChar) {
    (void)arrayIndex;
    // Text stops at the first zero byte, so a last character of 0 reads as an empty string.
    return Text(value, Utf8Of(IO_Char_Last_Get()).c_str());
}
// The first byte of the text, as a signed byte.
ZV_SETTER(SetKeyboardLastChar) {
    (void)arrayIndex;
    const char* text = value->Kind() == VALUE_STRING ? RefString_Text(value->pRefString) : nullptr;
    // An empty string or a value that is not a string leaves the last character as it was.
    if (text != nullptr && text[0] != '\0') IO_Char_Last_Set(static_cast<signed char>(text[0]));
    return true;
}
ZV_GETTER(GetKeyboardString) {
    (void)arrayIndex;
    return Text(value, IO_String_Get());
}
ZV_SETTER(SetKeyboardString) {
    (void)arrayIndex;
    // Anything but a string is passed on as null instead of being converted to text, unlike the
    // captions.
    IO_String_Set(value->Kind() == VALUE_STRING ? RefString_Text(value->pRefString) : nullptr);
    return true;
}
ZV_GETTER(GetCursorSprite) {
    (void)arrayIndex;
    return Real(value, g_RunGlobals.cursorSprite);
}
ZV_SETTER(SetCursorSprite) {
    (void)arrayIndex;
    g_RunGlobals.cursorSprite = RoundedOf(value);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Frame rates, clock and calendar, the running event, errors

ZV_GETTER(GetFps) {
    (void)arrayIndex;
    return Real(value, g_MainLoop.Fps);
}
ZV_GETTER(GetFpsReal) {
    (void)arrayIndex;
    // Comes from the graphics performance counters, while fps comes from the main loop, so the two
    // can differ.
    return Real(value, g_GraphicsPerf.curRoomFPS);
}
ZV_GETTER(GetCurrentTime) {
    (void)arrayIndex;
    return Real(value, static_cast<double>(Timing_Time() / 1000));
}
template <int tm::*Field, int Offset>
bool GetCalendar(ZVObjectBase*, int32_t, RValue* value) {
    const struct tm* now = CurrentTimeToTM();
    // Offset turns the C library's fields into calendar numbers: tm_year counts from 1900, so 100
    // reads 2000, and tm_mon counts from 0, so 11 reads 12. The other fields use 0, which leaves
    // current_weekday at 0 for Sunday.
    return Real(value, now->*Field + Offset);
}

ZV_GETTER(GetEventType) {
    (void)arrayIndex;
    // This and the next three getters read the shared record of the running event, so their
    // results are meaningful while an event runs.
    return Real(value, g_RunningEvent.eventType);
}
ZV_GETTER(GetEventNumber) {
    (void)arrayIndex;
    return Real(value, g_RunningEvent.eventNumber);
}
ZV_GETTER(GetEventObject) {
    (void)arrayIndex;
    return Real(value, g_RunningEvent.objectIndex);
}
ZV_GETTER(GetEventAction) {
    (void)arrayIndex;
    return Real(value, g_RunningEvent.actionIndex);
}

ZV_GETTER(GetErrorOccurred) {
    (void)arrayIndex;
    return Real(value, g_Errors.Display_Error_Occurred ? 1 : 0);
}
ZV_SETTER(SetErrorOccurred) {
    (void)arrayIndex;
    // Compares the unrounded real with 0.5: 0.5 sets the flag and 0.49 clears it.
    g_Errors.Display_Error_Occurred = RealOf(value) >= 0.5;
    return true;
}
ZV_GETTER(GetErrorLast) {
    (void)arrayIndex;
    // The error message is held like a caption, so it uses the same sharing getter and the same
    // converting setter.
    return SharedText(value, g_Errors.Display_Error_Message);
}
ZV_SETTER(SetErrorLast) {
    (void)arrayIndex;
    return SetCaption(g_Errors.Display_Error_Message, value);
}

ZV_GETTER(GetApplicationSurface) {
    (void)arrayIndex;
    return Real(value, g_RunGlobals.applicationSurface);
}
ZV_GETTER(GetFontTexturePageSize) {
    (void)arrayIndex;
    // Returned as a 64-bit integer value, while most numeric variables here read as reals.
    value->val64 = g_FontFreetype.fontTextureSize;
    value->flags = 0;
    value->kind = VALUE_INT64;
    return true;
}
ZV_SETTER(SetFontTexturePageSize) {
    (void)arrayIndex;
    // Converted by ZVGetInt32 and not by RoundedOf, so this write does not go through the rounding
    // helper the other integer setters use.
    g_FontFreetype.fontTextureSize = ZVGetInt32(value, 0);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The instance-group names that do not depend on the instance

ZV_GETTER(GetAsyncLoad) {
    (void)arrayIndex;
    return Real(value, g_DsHelpers.HTTP_AsyncLoad);
}
ZV_GETTER(GetEventData) {
    (void)arrayIndex;
    // While a Gesture event runs, this is the index of the map that describes the gesture.
    return Real(value, g_RunningEvent.eventData);
}
ZV_GETTER(GetIapData) {
    (void)arrayIndex;
    return Real(value, g_BuiltinVariableServices.iapData);
}
ZV_GETTER(GetDisplayAa) {
    (void)arrayIndex;
    return Real(value, g_GraphicsContext.multisampleAvailable);
}
ZV_GETTER(GetDeltaTime) {
    (void)arrayIndex;
    return Real(value, static_cast<double>(g_FrameTiming.deltaTime));
}
ZV_GETTER(GetWebglEnabled) {
    (void)arrayIndex;
    // A constant in this runner; no state is consulted.
    return Real(value, 1);
}

#undef ZV_GETTER
#undef ZV_SETTER

using B = CBackKF;
using V = CViewKF;

}  // namespace

// Each row holds the script name, the getter and the setter, and a null setter marks a variable
// without a write routine. The accessors are local to this file, so other code reaches them
// through these rows. Names must match the registration table's exactly, since the lookup is by
// name. Both spellings of the background colour share one field, so a write through either shows
// in the other.
const SBuiltinVariableRoutines g_RunnerVariableRoutines[] = {
    // instance group, not depending on the instance
    {"async_load", GetAsyncLoad, nullptr},
    {"event_data", GetEventData, nullptr},
    {"iap_data", GetIapData, nullptr},
    {"display_aa", GetDisplayAa, nullptr},
    {"delta_time", GetDeltaTime, nullptr},
    {"webgl_enabled", GetWebglEnabled, nullptr},
    // arguments and constants
    {"argument_relative", GetArgumentRelative, nullptr},
    {"argument", GetArgument, SetArgument},
    {"argument0", GetArgumentN<0>, SetArgumentN<0>},
    {"argument1", GetArgumentN<1>, SetArgumentN<1>},
    {"argument2", GetArgumentN<2>, SetArgumentN<2>},
    {"argument3", GetArgumentN<3>, SetArgumentN<3>},
    {"argument4", GetArgumentN<4>, SetArgumentN<4>},
    {"argument5", GetArgumentN<5>, SetArgumentN<5>},
    {"argument6", GetArgumentN<6>, SetArgumentN<6>},
    {"argument7", GetArgumentN<7>, SetArgumentN<7>},
    {"argument8", GetArgumentN<8>, SetArgumentN<8>},
    {"argument9", GetArgumentN<9>, SetArgumentN<9>},
    {"argument10", GetArgumentN<10>, SetArgumentN<10>},
    {"argument11", GetArgumentN<11>, SetArgumentN<11>},
    {"argument12", GetArgumentN<12>, SetArgumentN<12>},
    {"argument13", GetArgumentN<13>, SetArgumentN<13>},
    {"argument14", GetArgumentN<14>, SetArgumentN<14>},
    {"argument15", GetArgumentN<15>, SetArgumentN<15>},
    {"argument_count", GetArgumentCount, nullptr},
    {"debug_mode", GetDebugMode, nullptr},
    {"pointer_invalid", GetPointerInvalid, nullptr},
    {"pointer_null", GetPointerNull, nullptr},
    {"undefined", GetUndefined, nullptr},
    {"NaN", GetNaN, nullptr},
    {"infinity", GetInfinity, nullptr},
    // room
    {"room", GetRoom, SetRoom},
    {"room_first", GetRoomFirst, nullptr},
    {"room_last", GetRoomLast, nullptr},
    {"transition_kind", GetTransitionKind, SetTransitionKind},
    {"transition_steps", GetTransitionSteps, SetTransitionSteps},
    // score, lives, health, game
    {"score", GetScore, SetScore},
    {"lives", GetLives, SetLives},
    {"health", GetHealth, SetHealth},
    {"game_id", GetGameId, nullptr},
    {"game_display_name", GetGameDisplayName, nullptr},
    {"game_project_name", GetGameProjectName, nullptr},
    {"game_save_id", GetGameSaveId, nullptr},
    {"working_directory", GetWorkingDirectory, nullptr},
    {"temp_directory", GetTempDirectory, nullptr},
    {"program_directory", GetProgramDirectory, nullptr},
    {"instance_count", GetInstanceCount, nullptr},
    {"instance_id", GetInstanceId, nullptr},
    {"room_width", GetRoomInt<&CRoom::m_width>, SetRoomInt<&CRoom::m_width>},
    {"room_height", GetRoomInt<&CRoom::m_height>, SetRoomInt<&CRoom::m_height>},
    {"room_caption", GetRoomCaption, SetRoomCaption},
    {"room_speed", GetRoomSpeed, SetRoomSpeed},
    {"room_persistent", GetRoomFlag<&CRoom::m_persistent>, SetRoomFlag<&CRoom::m_persistent>},
    {"background_color", GetRoomInt<&CRoom::m_colour>, SetRoomInt<&CRoom::m_colour>},
    {"background_showcolor", GetRoomFlag<&CRoom::m_showColour>, SetRoomFlag<&CRoom::m_showColour>},
    {"background_colour", GetRoomInt<&CRoom::m_colour>, SetRoomInt<&CRoom::m_colour>},
    {"background_showcolour", GetRoomFlag<&CRoom::m_showColour>, SetRoomFlag<&CRoom::m_showColour>},
    {"background_visible", GetBackground<bool, &B::visible>, SetBackground<bool, &B::visible>},
    {"background_foreground", GetBackground<bool, &B::foreground>, SetBackground<bool, &B::foreground>},
    {"background_index", GetBackground<int32_t, &B::index>, SetBackground<int32_t, &B::index>},
    {"background_x", GetBackground<float, &B::x>, SetBackground<float, &B::x>},
    {"background_y", GetBackground<float, &B::y>, SetBackground<float, &B::y>},
    {"background_width", GetBackgroundSize<true>, nullptr},
    {"background_height", GetBackgroundSize<false>, nullptr},
    {"background_htiled", GetBackground<bool, &B::htiled>, SetBackground<bool, &B::htiled>},
    {"background_vtiled", GetBackground<bool, &B::vtiled>, SetBackground<bool, &B::vtiled>},
    {"background_xscale", GetBackground<float, &B::xscale>, SetBackground<float, &B::xscale>},
    {"background_yscale", GetBackground<float, &B::yscale>, SetBackground<float, &B::yscale>},
    {"background_hspeed", GetBackground<float, &B::hspeed>, SetBackground<float, &B::hspeed>},
    {"background_vspeed", GetBackground<float, &B::vspeed>, SetBackground<float, &B::vspeed>},
    {"background_blend", GetBackground<int32_t, &B::blend>, SetBackground<int32_t, &B::blend>},
    {"background_alpha", GetBackground<float, &B::alpha>, SetBackground<float, &B::alpha>},
    {"view_enabled", GetRoomFlag<&CRoom::m_enableViews>, SetRoomFlag<&CRoom::m_enableViews>},
    {"view_current", GetViewCurrent, nullptr},
    {"view_visible", GetView<bool, &V::visible>, SetView<bool, &V::visible>},
    {"view_xview", GetView<float, &V::xview>, SetViewGeometry<float, &V::xview>},
    {"view_yview", GetView<float, &V::yview>, SetViewGeometry<float, &V::yview>},
    {"view_wview", GetView<float, &V::wview>, SetViewGeometry<float, &V::wview>},
    {"view_hview", GetView<float, &V::hview>, SetViewGeometry<float, &V::hview>},
    {"view_xport", GetView<int32_t, &V::xport>, SetViewGeometry<int32_t, &V::xport>},
    {"view_yport", GetView<int32_t, &V::yport>, SetViewGeometry<int32_t, &V::yport>},
    {"view_wport", GetView<int32_t, &V::wport>, SetViewGeometry<int32_t, &V::wport>},
    {"view_hport", GetView<int32_t, &V::hport>, SetViewGeometry<int32_t, &V::hport>},
    {"view_angle", GetView<float, &V::angle>, SetViewGeometry<float, &V::angle>},
    {"view_hborder", GetView<int32_t, &V::hborder>, SetView<int32_t, &V::hborder>},
    {"view_vborder", GetView<int32_t, &V::vborder>, SetView<int32_t, &V::vborder>},
    {"view_hspeed", GetView<int32_t, &V::hspeed>, SetView<int32_t, &V::hspeed>},
    {"view_vspeed", GetView<int32_t, &V::vspeed>, SetView<int32_t, &V::vspeed>},
    {"view_object", GetView<int32_t, &V::object>, SetView<int32_t, &V::object>},
    {"view_surface_id", GetView<int32_t, &V::surfaceId>, SetView<int32_t, &V::surfaceId>},
    {"view_camera", GetView<int32_t, &V::cameraId, 0>, SetView<int32_t, &V::cameraId>},
    // input, captions, time, events, errors
    {"mouse_x", GetMouseX, nullptr},
    {"mouse_y", GetMouseY, nullptr},
    {"mouse_button", GetMouseButton, SetMouseButton},
    {"mouse_lastbutton", GetMouseLastButton, SetMouseLastButton},
    {"keyboard_key", GetKeyboardKey, SetKeyboardKey},
    {"keyboard_lastkey", GetKeyboardLastKey, SetKeyboardLastKey},
    {"keyboard_lastchar", GetKeyboardLastChar, SetKeyboardLastChar},
    {"keyboard_string", GetKeyboardString, SetKeyboardString},
    {"cursor_sprite", GetCursorSprite, SetCursorSprite},
    {"show_score", GetCaptionFlag<&RunGlobals::scoreShowCaption>, SetShowScore},
    {"show_lives", GetCaptionFlag<&RunGlobals::livesShowCaption>, SetShowLives},
    {"show_health", GetCaptionFlag<&RunGlobals::healthShowCaption>, SetShowHealth},
    {"caption_score", GetCaptionScore, SetCaptionScore},
    {"caption_lives", GetCaptionLives, SetCaptionLives},
    {"caption_health", GetCaptionHealth, SetCaptionHealth},
    {"fps", GetFps, nullptr},
    {"fps_real", GetFpsReal, nullptr},
    {"current_time", GetCurrentTime, nullptr},
    {"current_year", GetCalendar<&tm::tm_year, 1900>, nullptr},
    {"current_month", GetCalendar<&tm::tm_mon, 1>, nullptr},
    {"current_day", GetCalendar<&tm::tm_mday, 0>, nullptr},
    {"current_weekday", GetCalendar<&tm::tm_wday, 0>, nullptr},
    {"current_hour", GetCalendar<&tm::tm_hour, 0>, nullptr},
    {"current_minute", GetCalendar<&tm::tm_min, 0>, nullptr},
    {"current_second", GetCalendar<&tm::tm_sec, 0>, nullptr},
    {"event_type", GetEventType, nullptr},
    {"event_number", GetEventNumber, nullptr},
    {"event_object", GetEventObject, nullptr},
    {"event_action", GetEventAction, nullptr},
    {"error_occurred", GetErrorOccurred, SetErrorOccurred},
    {"error_last", GetErrorLast, SetErrorLast},
    {"application_surface", GetApplicationSurface, nullptr},
    {"font_texture_page_size", GetFontTexturePageSize, SetFontTexturePageSize},
};
// Taken from the array itself, so adding or removing a row needs no second edit.
const int32_t g_RunnerVariableRoutineCount =
    static_cast<int32_t>(sizeof(g_RunnerVariableRoutines) / sizeof(g_RunnerVariableRoutines[0]));
