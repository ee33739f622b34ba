// The resource builtins over fonts, paths, scripts, timelines, objects and rooms: each looks an
// asset up by index and reads, writes or calls one operation of the area that owns it. A missing
// asset gives the family's placeholder ("<undefined>", -1 or 0) and is an error only for the
// operations that delete, duplicate, assign or append.
#include <algorithm>
#include <cstring>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/builtins/object_set_parent.h"
#include "runner/builtins/resource_query_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/code_entry.h"
#include "runner/core/errors.h"
#include "runner/core/function_calls.h"
#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/core/script_array.h"
#include "runner/core/script_ref.h"
#include "runner/core/scripts.h"
#include "runner/core/zv_rvalue.h"
#include "runner/draw/font.h"
#include "runner/object/object_definition.h"
#include "runner/object/path.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/object/room_names.h"
#include "runner/object/room_order.h"
#include "runner/object/timeline.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/camera_manager.h"
#include "runner/sprite/sprite_table.h"

namespace {

// Placeholder text for a name that cannot be found. SetName writes it for a null name, and
// F_ScriptGetName writes it directly for ids below zero.
constexpr const char kUndefined[] = "<undefined>";

// Folds the missing-asset case into a null pointer. The font, path and object name getters pass
// null when the index fails its existence test, and a name lookup that itself returns null ends in
// the same text.
void SetName(RValue& result, const char* name) {
    ZVCreateString(&result, name != nullptr ? name : kUndefined);
}

// The answer is stored as the number 1 or 0 through SetNumber, so a script sees a number here just
// as it does from the numeric getters.
void SetFlag(RValue& result, bool value) {
    SetNumber(result, value ? 1 : 0);
}

// --- Fonts ---

template <typename Read>
void FontGetter(RValue& result, const RValue* args, double missing, Read read) {
    // The null test for the numeric font getters lives here, so their lambdas may use the font
    // pointer without a test of their own. Because missing is a double, the conditional yields a
    // double on both sides and an integer read is converted on the way.
    CFontKF* font = Font_Data(ZVGetInt32(args, 0));
    SetNumber(result, font != nullptr ? read(font) : missing);
}

void F_FontExists(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetFlag(result, Font_Exists(ZVGetInt32(args, 0)));
}

// The existence test comes first, so Font_Name is reached only with an index that Font_Exists
// accepted.
void F_FontGetName(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t index = ZVGetInt32(args, 0);
    SetName(result, Font_Exists(index) ? Font_Name(index) : nullptr);
}

// Unlike font_get_name, a missing font or a font without a name gives the empty string here, not
// the placeholder. Scripts that compare against the placeholder must not be pointed at this
// builtin.
void F_FontGetFontName(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    const CFontKF* font = Font_Data(ZVGetInt32(args, 0));
    ZVCreateString(&result, font != nullptr && font->GetName() != nullptr ? font->GetName() : "");
}

void F_FontGetSize(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    FontGetter(result, args, 0, [](const CFontKF* f) { return f->GetSize(); });
}

void F_FontGetBold(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    FontGetter(result, args, 0, [](const CFontKF* f) { return f->GetBold() ? 1 : 0; });
}

void F_FontGetItalic(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    FontGetter(result, args, 0, [](const CFontKF* f) { return f->GetItalic() ? 1 : 0; });
}

// A missing font reads as -1 for the first and last character, where the size, bold and italic
// getters give 0.
void F_FontGetFirst(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    FontGetter(result, args, -1, [](const CFontKF* f) { return f->GetFirst(); });
}

void F_FontGetLast(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    FontGetter(result, args, -1, [](const CFontKF* f) { return f->GetLast(); });
}

// The switch belongs to the shared g_FontFreetype state and not to one font, which is why no font
// index is taken. F_FontAddGetEnableAA reads the same field back.
void F_FontAddEnableAA(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    g_FontFreetype.fontAntialias = ZVGetBool(args, 0);
}

void F_FontAddGetEnableAA(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetFlag(result, g_FontFreetype.fontAntialias);
}

// Arguments are name, size, bold, italic and two integers handed to Font_Add in that order.
// Whatever Font_Add returns becomes the result, so a failure is reported only by its return value
// here.
void F_FontAdd(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    const char* name = ZVGetString(args, 0);
    float size = ZVGetFloat(args, 1);
    bool bold = ZVGetBool(args, 2), italic = ZVGetBool(args, 3);
    SetNumber(result, Font_Add(name, size, bold, italic, ZVGetInt32(args, 4), ZVGetInt32(args, 5)));
}

// Shared sprite check of the four sprite font builtins. The caller supplies the whole message, and
// it goes through a "%s" format so that a percent sign in it would not be read as a conversion.
// False tells the caller to return without touching its result.
bool SpriteForFont(int32_t sprite, const char* message) {
    if (Sprite_Exists(sprite)) return true;
    ZVError("%s", message);
    return false;
}

// Argument 1 is an integer here and a string in F_FontAddSpriteExt; the other arguments have the
// same kinds and order in both. The sprite is checked before the remaining arguments are read.
void F_FontAddSprite(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t sprite = ZVGetInt32(args, 0);
    if (!SpriteForFont(sprite, "Trying to create font from non-existing sprite.")) return;
    SetNumber(result, Font_AddSprite(sprite, ZVGetInt32(args, 1), ZVGetBool(args, 2), ZVGetInt32(args, 3)));
}

void F_FontAddSpriteExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t sprite = ZVGetInt32(args, 0);
    if (!SpriteForFont(sprite, "Trying to create font from non-existing sprite.")) return;
    SetNumber(result,
              Font_AddSpriteExt(sprite, ZVGetString(args, 1), ZVGetBool(args, 2), ZVGetInt32(args, 3)));
}

// The checks of the two replacements: the font, then the sprite.
bool ReplaceableFont(int32_t font, int32_t sprite) {
    // The order decides which message appears: when both the font and the sprite are missing, only
    // the font is reported, because the sprite check is never reached.
    if (!Font_Exists(font)) {
        ZVError("Trying to replace non-existing font.");
        return false;
    }
    return SpriteForFont(sprite, "Trying to replace font from non-existing sprite.");
}

// Same layout as F_FontAddSprite with the font index put in front, so each later argument sits one
// place further on. The result is the 1 or 0 of Font_ReplaceSprite, not a font index.
void F_FontReplaceSprite(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t font = ZVGetInt32(args, 0), sprite = ZVGetInt32(args, 1);
    if (!ReplaceableFont(font, sprite)) return;
    SetFlag(result,
            Font_ReplaceSprite(font, sprite, ZVGetInt32(args, 2), ZVGetBool(args, 3), ZVGetInt32(args, 4)));
}

void F_FontReplaceSpriteExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t font = ZVGetInt32(args, 0), sprite = ZVGetInt32(args, 1);
    if (!ReplaceableFont(font, sprite)) return;
    SetFlag(result, Font_ReplaceSpriteExt(font, sprite, ZVGetString(args, 2), ZVGetBool(args, 3),
                                          ZVGetInt32(args, 4)));
}

// A missing font raises an error and leaves the result alone. For an existing one the result says
// whether Font_Delete succeeded, so a script can see 0 without an error having been raised.
void F_FontDelete(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t font = ZVGetInt32(args, 0);
    if (!Font_Exists(font)) {
        ZVError("Trying to delete non-existing font.");
        return;
    }
    SetFlag(result, Font_Delete(font));
}

// Keeps the name callable with its two registered arguments; neither is read and no state changes,
// and the result is always 0.
void F_FontSetCacheSize(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, 0);
}

// --- Paths ---

template <typename Read>
void PathGetter(RValue& result, const RValue* args, double missing, Read read) {
    // Path counterpart of FontGetter. The lambdas read any further arguments themselves, so for a
    // missing path argument 1 is never converted and the placeholder comes back whatever it holds.
    const CPath* path = Path_Data(ZVGetInt32(args, 0));
    SetNumber(result, path != nullptr ? read(path) : missing);
}

// Runs a change on the path of argument 0 and does nothing, without an error, when there is no
// such path. The changes built on it leave the result untouched. Their lambdas capture args by
// reference and run before this returns, so no capture outlives the call.
template <typename Apply>
void PathChange(const RValue* args, Apply apply) {
    if (CPath* path = Path_Data(ZVGetInt32(args, 0)); path != nullptr) apply(path);
}

void F_PathExists(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetFlag(result, Path_Exists(ZVGetInt32(args, 0)));
}

void F_PathGetName(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t index = ZVGetInt32(args, 0);
    SetName(result, Path_Exists(index) ? Path_Name(index) : nullptr);
}

void F_PathGetLength(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PathGetter(result, args, -1, [](const CPath* p) { return p->GetPathLength(); });
}

void F_PathGetKind(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PathGetter(result, args, -1, [](const CPath* p) { return p->GetKind(); });
}

// A missing path reads as not closed (0), while the numeric path getters give -1.
void F_PathGetClosed(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PathGetter(result, args, 0, [](const CPath* p) { return p->GetClosed() ? 1 : 0; });
}

void F_PathGetPrecision(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PathGetter(result, args, -1, [](const CPath* p) { return p->GetPrecision(); });
}

void F_PathGetNumber(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PathGetter(result, args, -1, [](const CPath* p) { return p->GetCount(); });
}

// Argument 1 is an integer handed to GetPoint, so this reads a stored point. F_PathGetX takes a
// fractional position instead and asks XPosition for the coordinate there. The same split
// separates the other point getters from F_PathGetY and F_PathGetSpeed.
void F_PathGetPointX(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PathGetter(result, args, -1, [&](const CPath* p) { return p->GetPoint(ZVGetInt32(args, 1)).x; });
}

void F_PathGetPointY(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PathGetter(result, args, -1, [&](const CPath* p) { return p->GetPoint(ZVGetInt32(args, 1)).y; });
}

void F_PathGetPointSpeed(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PathGetter(result, args, -1, [&](const CPath* p) { return p->GetPoint(ZVGetInt32(args, 1)).speed; });
}

void F_PathGetX(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PathGetter(result, args, -1, [&](const CPath* p) { return p->XPosition(ZVGetFloat(args, 1)); });
}

void F_PathGetY(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PathGetter(result, args, -1, [&](const CPath* p) { return p->YPosition(ZVGetFloat(args, 1)); });
}

// Reads the speed at a position along the path; F_PathGetPointSpeed reads the one stored with a
// point.
void F_PathGetSpeed(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PathGetter(result, args, -1, [&](const CPath* p) { return p->Speed(ZVGetFloat(args, 1)); });
}

void F_PathSetKind(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PathChange(args, [&](CPath* p) { p->SetKind(ZVGetInt32(args, 1)); });
}

void F_PathSetClosed(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PathChange(args, [&](CPath* p) { p->SetClosed(ZVGetBool(args, 1)); });
}

void F_PathSetPrecision(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PathChange(args, [&](CPath* p) { p->SetPrecision(ZVGetInt32(args, 1)); });
}

void F_PathAdd(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, Path_Add());
}

// Checks the source before copying, so a missing path raises an error and leaves the result unset
// instead of returning an index.
void F_PathDuplicate(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t path = ZVGetInt32(args, 0);
    if (!Path_Exists(path)) {
        ZVError("Trying to duplicate non-existing path.");
        return;
    }
    SetNumber(result, Path_Duplicate(path));
}

// No existence test is made here: Path_Assign receives both indices as given, and its false return
// is the single failure signal, so the message cannot say which of the two was at fault.
void F_PathAssign(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (!Path_Assign(ZVGetInt32(args, 0), ZVGetInt32(args, 1))) ZVError("Error assigning a path.");
}

// The two paths are treated differently. A missing target is an error, while a missing source
// appends nothing and stays silent.
void F_PathAppend(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CPath* target = Path_Data(ZVGetInt32(args, 0));
    if (target == nullptr) {
        ZVError("Appending to non-existing path.");
        return;
    }
    if (const CPath* source = Path_Data(ZVGetInt32(args, 1)); source != nullptr) target->Append(source);
}

// The existence test separates the two kinds of failure: an unknown index is an error, and a
// refusal by Path_Delete comes back as 0.
void F_PathDelete(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t path = ZVGetInt32(args, 0);
    if (!Path_Exists(path)) {
        ZVError("Trying to delete non-existing path.");
        return;
    }
    SetFlag(result, Path_Delete(path));
}

// A new point takes three floats: x, y and speed, as F_PathGetPointX, F_PathGetPointY and
// F_PathGetPointSpeed read them back.
void F_PathAddPoint(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PathChange(args,
               [&](CPath* p) { p->AddPoint(ZVGetFloat(args, 1), ZVGetFloat(args, 2), ZVGetFloat(args, 3)); });
}

// An integer comes between the path and the three floats, so the point's values start at argument
// 2 here and in F_PathChangePoint, not at argument 1 as in F_PathAddPoint. Its range is not tested
// here; InsertPoint and ChangePoint get it as given.
void F_PathInsertPoint(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PathChange(args, [&](CPath* p) {
        p->InsertPoint(ZVGetInt32(args, 1), ZVGetFloat(args, 2), ZVGetFloat(args, 3), ZVGetFloat(args, 4));
    });
}

void F_PathChangePoint(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PathChange(args, [&](CPath* p) {
        p->ChangePoint(ZVGetInt32(args, 1), ZVGetFloat(args, 2), ZVGetFloat(args, 3), ZVGetFloat(args, 4));
    });
}

void F_PathDeletePoint(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PathChange(args, [&](CPath* p) { p->DeletePoint(ZVGetInt32(args, 1)); });
}

void F_PathClearPoints(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PathChange(args, [](CPath* p) { p->Clear(); });
}

void F_PathReverse(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PathChange(args, [](CPath* p) { p->Reverse(); });
}

void F_PathMirror(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PathChange(args, [](CPath* p) { p->Mirror(); });
}

void F_PathFlip(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PathChange(args, [](CPath* p) { p->Flip(); });
}

void F_PathRotate(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PathChange(args, [&](CPath* p) { p->Rotate(ZVGetFloat(args, 1)); });
}

// Two separate factors are passed, so the axes can be scaled independently. F_PathShift takes its
// two offsets in the same positions.
void F_PathRescale(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PathChange(args, [&](CPath* p) { p->Scale(ZVGetFloat(args, 1), ZVGetFloat(args, 2)); });
}

void F_PathShift(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PathChange(args, [&](CPath* p) { p->Shift(ZVGetFloat(args, 1), ZVGetFloat(args, 2)); });
}

// --- Scripts ---

constexpr int32_t kFirstScriptId = 100000;
// Shared by ExecuteId and F_ScriptExecute, so a call without an id and a call with an unknown id
// read the same to the user.
constexpr const char kNoScript[] = "Trying to execute non-existing script.";

// Calls builtin or script `id` with the arguments; a script's result replaces the result, and the
// running script's argument count is the call's while it runs.
void ExecuteId(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int32_t id, int argc, RValue* args) {
    // One id space holds both kinds: numbers from 0 up to the registry's count are builtins, and
    // numbers from 100000 on are scripts. With 3000 builtins, id 12 is a builtin, 100002 is looked
    // up as a script, and 5000 matches neither and falls through to the error below.
    if (id >= 0 && id < kFirstScriptId && id < g_BuiltinRegistry.the_numb) {
        const RFunction& builtin = g_BuiltinRegistry.the_functions[id];
        // A builtin registered with -1 takes any number of arguments and always passes this test,
        // since argc is never negative here. It therefore gets the caller's cells directly and is
        // never padded.
        if (builtin.f_argnumb <= argc) {
            builtin.f_routine(result, self, other, argc, args);
            return;
        }
        // Fewer arguments than the builtin is registered with: it still reads its count of cells,
        // so the missing ones are undefined (it is told the real count).
        std::vector<RValue> padded(static_cast<size_t>(builtin.f_argnumb), RValue{{0.0}, 0, VALUE_UNDEFINED});
        // For a builtin registered with 3 arguments and called with 1, cell 0 is the caller's
        // value and cells 1 and 2 stay undefined. The copied cells are not released afterwards, so
        // the caller's cells remain the owners of what they refer to. The test skips the copy when
        // no argument was given.
        if (argc > 0) std::copy(args, args + argc, padded.begin());
        builtin.f_routine(result, self, other, argc, padded.data());
        return;
    }
    // Negative ids, the gap between the last builtin and 100000, and script ids that Script_Exists
    // rejects all end in the same error, and the result is left as it was.
    if (id < kFirstScriptId || !Script_Exists(id)) {
        ZVError("%s", kNoScript);
        return;
    }
    // The script call wants an array of pointers to cells, not the cells themselves. The pointers
    // refer to the caller's block, so that block has to stay in place until the call returns. Both
    // callers pass a count of zero or more, which the conversion to size_t relies on.
    std::vector<ZVRValue*> pointers(static_cast<size_t>(argc));
    for (int i = 0; i < argc; ++i) pointers[static_cast<size_t>(i)] = static_cast<ZVRValue*>(&args[i]);
    // The count is global and a script may itself execute another script. Saving the outer value
    // in a local lets each nested call put back what its caller had: an outer script with 4
    // arguments that runs one with 1 sees 4 again afterwards.
    int32_t savedCount = g_ScriptArguments.count;
    g_ScriptArguments.count = argc;
    try {
        ZVVQL_CallScriptFunction(self, other, static_cast<ZVRValue&>(result), argc, id, pointers.data());
    } catch (...) {
        // An error thrown out of the script must also restore the count, or whatever catches it
        // further up would go on with the failed call's count.
        g_ScriptArguments.count = savedCount;
        throw;
    }
    g_ScriptArguments.count = savedCount;
}

void F_ScriptExists(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetFlag(result, Script_Exists(ZVGetInt32(args, 0)));
}

// The script whose compiled function a method wraps, or null.
CScript* ScriptOfMethod(const CScriptRef* method) {
    // The direct script link wins. Only without it is the compiled function used to search for its
    // script, and a method with neither gives null, so callers have to test the result.
    if (method->m_callScript != nullptr) return method->m_callScript;
    return method->m_callCompiled != nullptr ? Script_FindCallZVC(method->m_callCompiled) : nullptr;
}

// A script's name without the prefix compiled scripts carry.
const char* WithoutScriptPrefix(const char* name) {
    // sizeof counts the terminating zero of the literal, hence the minus one. strncmp stops at the
    // end of a short name, so a name shorter than the prefix is returned whole. The returned
    // pointer lies inside the given name and nothing is allocated, so it lives only as long as
    // that name.
    constexpr size_t kPrefixLength = sizeof(kScriptNamePrefix) - 1;
    return strncmp(name, kScriptNamePrefix, kPrefixLength) == 0 ? name + kPrefixLength : name;
}

void F_ScriptGetName(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // The tests run from kind to null to object kind, because pObj may be read only for a struct
    // value and m_kind only through a non-null pointer. Only then is the cast to CScriptRef valid.
    if (args[0].Kind() == VALUE_STRUCT && args[0].pObj != nullptr &&
        args[0].pObj->m_kind == OBJECT_KIND_SCRIPTREF) {
        // The method's cached name, else its script's (cached as the method text form keeps it).
        auto* method = static_cast<CScriptRef*>(args[0].pObj);
        // Fills the name once and keeps it on the method, so later calls skip the search. The
        // pointer is borrowed from the script, not copied. The full name is cached, prefix
        // included, and the prefix is dropped only in the text handed out.
        if (method->m_functionName == nullptr) {
            if (const CScript* script = ScriptOfMethod(method); script != nullptr)
                method->m_functionName = script->s_name;
        }
        if (method->m_functionName != nullptr)
            ZVCreateString(&result, WithoutScriptPrefix(method->m_functionName));
        return;
    }
    // Any other argument is taken as a number in the id space of ExecuteId: below 0 gives the
    // undefined placeholder, 100000 and above asks the script table, and the rest are builtins. A
    // number in the gap past the last builtin gives "<unknown>".
    int32_t id = ZVGetInt32(args, 0);
    if (id < 0) {
        ZVCreateString(&result, kUndefined);
    } else if (id >= kFirstScriptId) {
        ZVCreateString(&result, Script_Id_Name(id));
    } else {
        ZVCreateString(&result, id < g_BuiltinRegistry.the_numb ? g_BuiltinRegistry.the_functions[id].f_name
                                                                : "<unknown>");
    }
}

// Argument 0 is the id and the rest are the call's own arguments, passed on in place by stepping
// the pointer, without a copy. A call with 4 arguments therefore runs the target with 3. The
// caller's self and other go through unchanged, so the target runs in the same instance context.
void F_ScriptExecute(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args) {
    // Without even an id there is nothing to run (and no argument to read).
    if (argc < 1) {
        ZVError("%s", kNoScript);
        return;
    }
    int32_t id = ZVGetInt32(args, 0);
    ExecuteId(result, self, other, id, argc > 0 ? argc - 1 : 0, args + 1);
}

// Arguments up to this many are copied on the stack; longer lists go to the heap.
constexpr int32_t kStackArguments = 16;

// Takes an id, an array, an optional start offset and an optional count, and runs the id with that
// slice of the array as its arguments. The slice is copied first, so the target gets cells of its
// own and can change or drop the array while it runs.
void F_ScriptExecuteExt(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args) {
    // The count is tested before args[1] is read, so a call with fewer than two arguments never
    // reaches past its cells. The message counts arguments from 1, so its argument 2 is args[1].
    if (argc < 2 || args[1].Kind() != VALUE_ARRAY) {
        ZVError("script_execute_ext : argument 2 is not an array");
        return;
    }
    RefDynamicArrayOfRValue* array = args[1].pRefArray;
    // A null array or one without storage counts as empty. Everything below then works out to a
    // count of zero, so the copy loop never follows the null pointer.
    int32_t available = array != nullptr && array->m_Array != nullptr ? array->length : 0;
    int32_t first = 0;
    if (argc >= 3) {
        first = ZVGetInt32(args, 2);
        // An offset equal to the length is allowed and passes no arguments; one beyond it, or a
        // negative one, is an error. Past this point first is at most available, which keeps the
        // subtraction below from going negative.
        if (first < 0 || first > available) {
            ZVError("array base offset %d is out of range 0..%d", first, available);
            return;
        }
    }
    // Without a fourth argument the slice runs to the end of the array. An excessive count is cut
    // down without an error: for 20 elements, offset 5 and count 100, 15 remain and 15 are passed.
    int32_t count = available - first;
    // A negative count passes no arguments.
    if (argc >= 4) count = std::max(0, std::min(count, ZVGetInt32(args, 3)));
    // The stack cells start uninitialised and only the first count of them are ever set, so no
    // code may touch a cell at or beyond count.
    RValue onStack[kStackArguments];
    std::vector<RValue> onHeap;
    RValue* block = onStack;
    // Exactly 16 arguments still fit on the stack; 17 go to the heap. The vector must not be
    // resized after this, because block points into its storage.
    if (count > kStackArguments) {
        onHeap.resize(static_cast<size_t>(count));
        block = onHeap.data();
    }
    for (int32_t i = 0; i < count; ++i) {
        // The cell gets a defined, undefined-kind value before COPY_RValue sees it, so the copy
        // never starts from leftover stack bytes.
        block[i] = {{0.0}, 0, VALUE_UNDEFINED};
        COPY_RValue(&block[i], &array->m_Array[first + i]);
    }
    // Gives back what the copies hold and resets each cell, so no stale pointer remains in the
    // block. It covers just the first count cells, matching the loop that filled them, and has to
    // run once on either way out of the call.
    auto release = [&] {
        for (int32_t i = 0; i < count; ++i) {
            FREE_RValue(&block[i]);
            block[i] = {{0.0}, 0, VALUE_UNDEFINED};
        }
    };
    int32_t id = ZVGetInt32(args, 0);
    try {
        ExecuteId(result, self, other, id, count, block);
    } catch (...) {
        release();
        throw;
    }
    release();
}

// --- Timelines ---

void F_TimelineExists(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetFlag(result, TimeLine_Exists(ZVGetInt32(args, 0)));
}

// The index goes straight to TimeLine_Name without an existence test, so the text for a missing
// timeline is whatever that function returns, not a choice made here.
void F_TimelineGetName(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ZVCreateString(&result, TimeLine_Name(ZVGetInt32(args, 0)));
}

void F_TimelineAdd(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, TimeLine_Add());
}

// As with fonts and paths, an unknown index is an error, while a failed TimeLine_Delete only shows
// as 0.
void F_TimelineDelete(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t timeline = ZVGetInt32(args, 0);
    if (!TimeLine_Exists(timeline)) {
        ZVError("Trying to delete non-existing timeline.");
        return;
    }
    SetFlag(result, TimeLine_Delete(timeline));
}

// Argument 1 is handed to DeleteMoment as given. A missing timeline is ignored and the argument is
// then not read.
void F_TimelineMomentClear(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (CTimeLine* timeline = TimeLine_Data(ZVGetInt32(args, 0)); timeline != nullptr)
        timeline->DeleteMoment(ZVGetInt32(args, 1));
}

void F_TimelineClear(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (CTimeLine* timeline = TimeLine_Data(ZVGetInt32(args, 0)); timeline != nullptr) timeline->Clear();
}

// An empty timeline gives 0 and a missing one -1, so the two can be told apart.
void F_TimelineSize(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    const CTimeLine* timeline = TimeLine_Data(ZVGetInt32(args, 0));
    SetNumber(result, timeline != nullptr ? timeline->GetCount() : -1);
}

void F_TimelineMaxMoment(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    const CTimeLine* timeline = TimeLine_Data(ZVGetInt32(args, 0));
    if (timeline == nullptr) {
        SetNumber(result, -1);
        return;
    }
    // The last entry is taken as the largest step, which holds only while the timeline keeps its
    // moments in ascending order. With steps 0, 10 and 45 the count is 3, GetStep(2) is read and
    // the result is 45. An empty timeline gives 0, since there is no entry to read.
    SetNumber(result, timeline->GetCount() > 0 ? timeline->GetStep(timeline->GetCount() - 1) : 0);
}

// Only prints a notice to the console: the arguments are not read, no timeline changes and the
// result is left alone. F_ObjectEventAdd is kept in the same way.
void F_TimelineMomentAdd(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    dbg_csol->Output("timeline_moment_add :: deprecated function\n");
}

void F_TimelineMomentAddScript(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CTimeLine* timeline = TimeLine_Data(ZVGetInt32(args, 0));
    if (timeline == nullptr) return;
    int32_t step = ZVGetInt32(args, 1);
    int32_t script = -1;
    // A script may be given as a method or as a number. The checks are those of F_ScriptGetName,
    // and they must all hold before the cast.
    if (args[2].Kind() == VALUE_STRUCT && args[2].pObj != nullptr &&
        args[2].pObj->m_kind == OBJECT_KIND_SCRIPTREF) {
        const CScript* owner = ScriptOfMethod(static_cast<const CScriptRef*>(args[2].pObj));
        // The flag bit is cleared so that the plain index is stored in the moment. A method that
        // leads to no script gives -1, and a moment is still recorded for the step.
        script = owner != nullptr ? static_cast<int32_t>(owner->s_index & ~SCRIPT_INDEX_FLAG) : -1;
    } else {
        script = ZVGetInt32(args, 2);
    }
    // Find gives a negative value when the timeline has no moment at that step. A new moment is
    // added only then; otherwise the existing one is changed, so a step does not end up with two
    // entries.
    if (timeline->Find(step) < 0) {
        timeline->AddMomentScript(step, script);
    } else {
        timeline->MakeMomentScript(step, script);
    }
}

// --- Objects ---

template <typename Read>
void ObjectGetter(RValue& result, const RValue* args, double missing, Read read) {
    // Object counterpart of FontGetter. The flag getters pass 0 for a missing object and the index
    // getters -1.
    const CObjectKF* object = Object_Data(ZVGetInt32(args, 0));
    SetNumber(result, object != nullptr ? read(object) : missing);
}

// Sets or clears just the given bit and leaves the others as they were, so the solid, visible and
// persistent setters can share one flags word. The change is made on the object definition, and a
// missing object is ignored.
void ObjectSetFlag(const RValue* args, uint32_t flag) {
    CObjectKF* object = Object_Data(ZVGetInt32(args, 0));
    if (object == nullptr) return;
    if (ZVGetBool(args, 1)) {
        object->m_Flags |= flag;
    } else {
        object->m_Flags &= ~flag;
    }
}

void F_ObjectExists(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetFlag(result, Object_Exists(ZVGetInt32(args, 0)));
}

void F_ObjectGetName(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t index = ZVGetInt32(args, 0);
    SetName(result, Object_Exists(index) ? Object_Name(index) : nullptr);
}

void F_ObjectGetSprite(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ObjectGetter(result, args, -1, [](const CObjectKF* o) { return o->m_nSpriteIndex; });
}

void F_ObjectGetMask(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ObjectGetter(result, args, -1, [](const CObjectKF* o) { return o->m_nMaskIndex; });
}

void F_ObjectGetParent(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ObjectGetter(result, args, -1, [](const CObjectKF* o) { return o->m_nParentIndex; });
}

// Masking leaves the flag's own bit value, which need not be 1, so the comparison turns it into
// the 1 or 0 that scripts expect.
void F_ObjectGetSolid(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ObjectGetter(result, args, 0,
                 [](const CObjectKF* o) { return (o->m_Flags & OBJECT_FLAG_SOLID) != 0 ? 1 : 0; });
}

void F_ObjectGetVisible(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ObjectGetter(result, args, 0,
                 [](const CObjectKF* o) { return (o->m_Flags & OBJECT_FLAG_VISIBLE) != 0 ? 1 : 0; });
}

void F_ObjectGetPersistent(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ObjectGetter(result, args, 0,
                 [](const CObjectKF* o) { return (o->m_Flags & OBJECT_FLAG_PERSISTENT) != 0 ? 1 : 0; });
}

// Physics use is a field of its own and not a bit of m_Flags, so ObjectSetFlag cannot change it.
void F_ObjectGetPhysics(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ObjectGetter(result, args, 0, [](const CObjectKF* o) { return o->m_bUsesPhysics ? 1 : 0; });
}

// Climbs the parent chain from the object's parent, so an object does not count as its own
// ancestor. If 7 has parent 4 and 4 has parent 2, asking for 2 compares 4, moves on, matches 2 and
// gives 1.
void F_ObjectIsAncestor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    const CObjectKF* object = Object_Data(ZVGetInt32(args, 0));
    int32_t ancestor = ZVGetInt32(args, 1);
    // Zero is set before the walk, so the end of the chain and a used-up step count can both
    // simply stop.
    SetNumber(result, 0);
    // Bounded by the object count: a cycle in hostile data cannot keep the walk going.
    int32_t steps = g_ObjectRegistry.objectNumber + 1;
    for (int32_t parent = object != nullptr ? object->m_nParentIndex : -1; steps-- > 0;) {
        if (parent == ancestor) {
            SetNumber(result, 1);
            return;
        }
        const CObjectKF* next = Object_Data(parent);
        // An index without an object, such as the -1 of a parentless one, ends the chain. The
        // comparison has already been made at this point.
        if (next == nullptr) return;
        parent = next->m_nParentIndex;
    }
}

// The index is stored as given, with no test that such a sprite exists. F_ObjectSetMask does the
// same with the mask index.
void F_ObjectSetSprite(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (CObjectKF* object = Object_Data(ZVGetInt32(args, 0)); object != nullptr)
        object->m_nSpriteIndex = ZVGetInt32(args, 1);
}

void F_ObjectSetMask(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (CObjectKF* object = Object_Data(ZVGetInt32(args, 0)); object != nullptr)
        object->m_nMaskIndex = ZVGetInt32(args, 1);
}

void F_ObjectSetSolid(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ObjectSetFlag(args, OBJECT_FLAG_SOLID);
}

void F_ObjectSetVisible(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ObjectSetFlag(args, OBJECT_FLAG_VISIBLE);
}

void F_ObjectSetPersistent(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ObjectSetFlag(args, OBJECT_FLAG_PERSISTENT);
}

void F_ObjectAdd(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, Object_Add());
}

// An unknown object is an error; otherwise the result tells whether Object_Delete succeeded.
void F_ObjectDelete(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t object = ZVGetInt32(args, 0);
    if (!Object_Exists(object)) {
        ZVError("Trying to delete non-existing object.");
        return;
    }
    SetFlag(result, Object_Delete(object));
}

void F_ObjectEventClear(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CObjectKF* object = Object_Data(ZVGetInt32(args, 0));
    if (object == nullptr) return;
    // The event is looked up by the two numbers in arguments 1 and 2, and its contents are cleared
    // while the event record itself stays with the object.
    if (CEvent* event = object->GetEventDirect(ZVGetInt32(args, 1), ZVGetInt32(args, 2)); event != nullptr)
        event->Clear();
    // Runs after the clearing, so the lists are built from the changed events. It also runs when
    // the object has no such event; only a missing object returns before it.
    Create_Object_Lists();
}

void F_ObjectEventAdd(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    dbg_csol->Output("object_event_add :: deprecated function\n");
}

// --- Rooms ---

template <typename Apply>
void RoomChange(const RValue* args, Apply apply) {
    // Room counterpart of PathChange: a missing room is ignored without an error, and the change's
    // own arguments are then never read.
    if (CRoom* room = Room_Data(ZVGetInt32(args, 0)); room != nullptr) apply(room);
}

// The view record of argument 1 in the room, or null outside 0 to 7.
CViewKF* ViewArgument(CRoom* room, const RValue* args) {
    // Accepts a null room, so callers can pass the lookup straight in. A missing room, a view
    // number out of range and an empty view slot all come back as null, which leaves the callers a
    // single test.
    int32_t view = ZVGetInt32(args, 1);
    return room != nullptr && view >= 0 && view < kRoomViews ? room->m_pViews[view] : nullptr;
}

void F_RoomExists(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetFlag(result, Room_Exists(ZVGetInt32(args, 0)));
}

// As with timelines, there is no existence test here, so the text for a missing room comes from
// Room_Name.
void F_RoomGetName(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ZVCreateString(&result, Room_Name(ZVGetInt32(args, 0)));
}

// Only the width stored in the room record is changed; F_RoomSetHeight does the same for the
// height.
void F_RoomSetWidth(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    RoomChange(args, [&](CRoom* r) { r->m_width = ZVGetInt32(args, 1); });
}

void F_RoomSetHeight(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    RoomChange(args, [&](CRoom* r) { r->m_height = ZVGetInt32(args, 1); });
}

void F_RoomSetCaption(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    RoomChange(args, [&](CRoom* r) {
        // The new text is fetched before the old caption is freed, so an error thrown while
        // reading the argument leaves the room's caption intact. The room owns its caption, which
        // is why the text is duplicated and the earlier copy freed; a null text is stored as an
        // empty string.
        const char* caption = ZVGetString(args, 1);
        ZVFree(r->m_pCaption);
        r->m_pCaption = ZVStrDup(caption != nullptr ? caption : "");
    });
}

void F_RoomSetPersistent(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    RoomChange(args, [&](CRoom* r) { r->m_persistent = ZVGetBool(args, 1); });
}

// Registered as room_set_background_color and room_set_background_colour.
void F_RoomSetBackgroundColour(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // One call sets both the colour and whether it is shown. The cast keeps the 32 bits of the
    // number as they are, so a negative argument is stored as its unsigned bit pattern.
    RoomChange(args, [&](CRoom* r) {
        r->m_colour = static_cast<uint32_t>(ZVGetInt32(args, 1));
        r->m_showColour = ZVGetBool(args, 2);
    });
}

void F_RoomSetViewEnabled(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    RoomChange(args, [&](CRoom* r) { r->m_enableViews = ZVGetBool(args, 1); });
}

// Arguments 2 to 6 are visibility, x, y, width and height of the port. F_RoomGetViewport returns
// the same five values in the same order, so the two have to be changed together.
void F_RoomSetViewport(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CViewKF* view = ViewArgument(Room_Data(ZVGetInt32(args, 0)), args);
    if (view == nullptr) return;
    view->visible = ZVGetBool(args, 2);
    view->xport = ZVGetInt32(args, 3);
    view->yport = ZVGetInt32(args, 4);
    view->wport = ZVGetInt32(args, 5);
    view->hport = ZVGetInt32(args, 6);
}

void F_RoomGetViewport(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    const CViewKF* view = ViewArgument(Room_Data(ZVGetInt32(args, 0)), args);
    if (view == nullptr) {
        // A missing view still gives an array of five numbers, so a script can index the result
        // without checking its length first.
        CreateArray(&result, {0, 0, 0, 0, 0});
        return;
    }
    CreateArray(&result, {view->visible ? 1.0 : 0.0, static_cast<double>(view->xport),
                          static_cast<double>(view->yport), static_cast<double>(view->wport),
                          static_cast<double>(view->hport)});
}

// -1 stands for a missing room or view, and also for a view that has no camera set, so the result
// does not separate these cases.
void F_RoomGetCamera(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    const CViewKF* view = ViewArgument(Room_Data(ZVGetInt32(args, 0)), args);
    SetNumber(result, view != nullptr ? view->cameraId : -1);
}

// The camera id is stored without a lookup, so -1 takes the camera off the view.
void F_RoomSetCamera(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (CViewKF* view = ViewArgument(Room_Data(ZVGetInt32(args, 0)), args); view != nullptr)
        view->cameraId = ZVGetInt32(args, 2);
}

void F_RoomAdd(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, Room_Add());
}

// A missing source gives -1 without raising an error, unlike path_duplicate.
void F_RoomDuplicate(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t source = ZVGetInt32(args, 0);
    if (!Room_Exists(source)) {
        SetNumber(result, -1);
        return;
    }
    int32_t copy = Room_Duplicate(source);
    // The cameras cloned for the copy outlive the current room.
    if (CRoom* room = Room_Data(copy); room != nullptr) {
        for (const CViewKF* view : room->m_pViews) {
            // Empty view slots and views without a camera are passed over, and the camera lookup
            // is tested too, because an id stored in a view need not belong to a live camera.
            if (view == nullptr || view->cameraId == -1) continue;
            if (CCamera* camera = g_CM.GetCamera(view->cameraId); camera != nullptr)
                camera->m_roomClone = false;
        }
    }
    SetNumber(result, copy);
}

// Works like F_PathAssign: both indices go through unchecked and the false return is the only
// failure signal.
void F_RoomAssign(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (!Room_Assign(ZVGetInt32(args, 0), ZVGetInt32(args, 1))) ZVError("Error assigning a room.");
}

// Stores an instance in the room's own data and returns a reference value. The kind is set before
// the room is tested, so a missing room also gives a reference, one whose value is -1.
void F_RoomInstanceAdd(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CRoom* room = Room_Data(ZVGetInt32(args, 0));
    result.flags = 0;
    result.kind = VALUE_REF;
    if (room == nullptr) {
        result.val64 = -1;
        return;
    }
    float x = ZVGetFloat(args, 1), y = ZVGetFloat(args, 2);
    int32_t id = room->AddInstanceToStorage(x, y, ZVGetInt32(args, 3));
    // The upper 32 bits carry the instance tag and the lower 32 the id, so id 100005 fills the low
    // half as 0x000186A5. The tag is widened to 64 bits before the shift, since shifting a 32-bit
    // value by 32 is undefined. The id has to be non-negative, because a negative one would be
    // sign-extended over the tag.
    result.val64 =
        static_cast<int64_t>(static_cast<uint64_t>(kInstanceRefTag) << 32) | static_cast<int64_t>(id);
}

// Clears the instances in the room's storage, the same store that F_RoomInstanceAdd adds to.
void F_RoomInstanceClear(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    RoomChange(args, [](CRoom* r) { r->ClearStorageInstances(); });
}

}  // namespace

// Binds each script-visible name to its routine and argument count. The count has to cover the
// highest argument the routine reads, because ExecuteId pads short calls up to exactly that
// number: with 5 registered for path_insert_point, args[4] can be read even when fewer were given.
// The routines themselves mostly do not check argc.
void RegisterAssetFamilyFunctions() {
    Function_Add("font_exists", F_FontExists, 1, false);
    Function_Add("font_get_name", F_FontGetName, 1, false);
    Function_Add("font_get_fontname", F_FontGetFontName, 1, false);
    Function_Add("font_get_size", F_FontGetSize, 1, false);
    Function_Add("font_get_bold", F_FontGetBold, 1, false);
    Function_Add("font_get_italic", F_FontGetItalic, 1, false);
    Function_Add("font_get_first", F_FontGetFirst, 1, false);
    Function_Add("font_get_last", F_FontGetLast, 1, false);
    Function_Add("font_add_enable_aa", F_FontAddEnableAA, 1, false);
    Function_Add("font_add_get_enable_aa", F_FontAddGetEnableAA, 0, false);
    Function_Add("font_add", F_FontAdd, 6, false);
    Function_Add("font_add_sprite", F_FontAddSprite, 4, false);
    Function_Add("font_add_sprite_ext", F_FontAddSpriteExt, 4, false);
    Function_Add("font_replace_sprite", F_FontReplaceSprite, 5, false);
    Function_Add("font_replace_sprite_ext", F_FontReplaceSpriteExt, 5, false);
    Function_Add("font_delete", F_FontDelete, 1, false);
    Function_Add("font_set_cache_size", F_FontSetCacheSize, 2, false);
    Function_Add("script_exists", F_ScriptExists, 1, false);
    Function_Add("script_get_name", F_ScriptGetName, 1, false);
    // The two execute builtins are registered with -1 because their argument count varies. They
    // receive the cells unpadded, so both test argc themselves before reading.
    Function_Add("script_execute", F_ScriptExecute, -1, false);
    Function_Add("script_execute_ext", F_ScriptExecuteExt, -1, false);
    Function_Add("path_exists", F_PathExists, 1, false);
    Function_Add("path_get_name", F_PathGetName, 1, false);
    Function_Add("path_get_length", F_PathGetLength, 1, false);
    Function_Add("path_get_kind", F_PathGetKind, 1, false);
    Function_Add("path_get_closed", F_PathGetClosed, 1, false);
    Function_Add("path_get_precision", F_PathGetPrecision, 1, false);
    Function_Add("path_get_number", F_PathGetNumber, 1, false);
    Function_Add("path_get_point_x", F_PathGetPointX, 2, false);
    Function_Add("path_get_point_y", F_PathGetPointY, 2, false);
    Function_Add("path_get_point_speed", F_PathGetPointSpeed, 2, false);
    Function_Add("path_get_x", F_PathGetX, 2, false);
    Function_Add("path_get_y", F_PathGetY, 2, false);
    Function_Add("path_get_speed", F_PathGetSpeed, 2, false);
    Function_Add("path_set_kind", F_PathSetKind, 2, false);
    Function_Add("path_set_closed", F_PathSetClosed, 2, false);
    Function_Add("path_set_precision", F_PathSetPrecision, 2, false);
    Function_Add("path_add", F_PathAdd, 0, false);
    Function_Add("path_duplicate", F_PathDuplicate, 1, false);
    Function_Add("path_assign", F_PathAssign, 2, false);
    Function_Add("path_append", F_PathAppend, 2, false);
    Function_Add("path_delete", F_PathDelete, 1, false);
    Function_Add("path_add_point", F_PathAddPoint, 4, false);
    Function_Add("path_insert_point", F_PathInsertPoint, 5, false);
    Function_Add("path_change_point", F_PathChangePoint, 5, false);
    Function_Add("path_delete_point", F_PathDeletePoint, 2, false);
    Function_Add("path_clear_points", F_PathClearPoints, 1, false);
    Function_Add("path_reverse", F_PathReverse, 1, false);
    Function_Add("path_mirror", F_PathMirror, 1, false);
    Function_Add("path_flip", F_PathFlip, 1, false);
    Function_Add("path_rotate", F_PathRotate, 2, false);
    Function_Add("path_rescale", F_PathRescale, 3, false);
    Function_Add("path_shift", F_PathShift, 3, false);
    Function_Add("timeline_exists", F_TimelineExists, 1, false);
    Function_Add("timeline_get_name", F_TimelineGetName, 1, false);
    Function_Add("timeline_add", F_TimelineAdd, 0, false);
    Function_Add("timeline_delete", F_TimelineDelete, 1, false);
    Function_Add("timeline_moment_clear", F_TimelineMomentClear, 2, false);
    Function_Add("timeline_clear", F_TimelineClear, 1, false);
    Function_Add("timeline_size", F_TimelineSize, 1, false);
    Function_Add("timeline_max_moment", F_TimelineMaxMoment, 1, false);
    Function_Add("timeline_moment_add", F_TimelineMomentAdd, 3, false);
    Function_Add("timeline_moment_add_script", F_TimelineMomentAddScript, 3, false);
    Function_Add("object_exists", F_ObjectExists, 1, false);
    Function_Add("object_get_name", F_ObjectGetName, 1, false);
    Function_Add("object_get_sprite", F_ObjectGetSprite, 1, false);
    Function_Add("object_get_mask", F_ObjectGetMask, 1, false);
    Function_Add("object_get_parent", F_ObjectGetParent, 1, false);
    Function_Add("object_get_solid", F_ObjectGetSolid, 1, false);
    Function_Add("object_get_visible", F_ObjectGetVisible, 1, false);
    Function_Add("object_get_persistent", F_ObjectGetPersistent, 1, false);
    Function_Add("object_get_physics", F_ObjectGetPhysics, 1, false);
    Function_Add("object_is_ancestor", F_ObjectIsAncestor, 2, false);
    Function_Add("object_set_sprite", F_ObjectSetSprite, 2, false);
    Function_Add("object_set_mask", F_ObjectSetMask, 2, false);
    Function_Add("object_set_solid", F_ObjectSetSolid, 2, false);
    Function_Add("object_set_visible", F_ObjectSetVisible, 2, false);
    Function_Add("object_set_persistent", F_ObjectSetPersistent, 2, false);
    // This builtin has its own registration function, called here to keep it among the other
    // object builtins.
    RegisterObjectParentFunctions();  // the object parent change (object_set_parent.cpp)
    Function_Add("object_add", F_ObjectAdd, 0, false);
    Function_Add("object_delete", F_ObjectDelete, 1, false);
    Function_Add("object_event_clear", F_ObjectEventClear, 3, false);
    Function_Add("object_event_add", F_ObjectEventAdd, 4, false);
    Function_Add("room_exists", F_RoomExists, 1, false);
    Function_Add("room_get_name", F_RoomGetName, 1, false);
    Function_Add("room_set_width", F_RoomSetWidth, 2, false);
    Function_Add("room_set_height", F_RoomSetHeight, 2, false);
    Function_Add("room_set_caption", F_RoomSetCaption, 2, false);
    Function_Add("room_set_persistent", F_RoomSetPersistent, 2, false);
    // Both spellings lead to the same routine, so a change to it or to its argument count applies
    // to the two names alike.
    Function_Add("room_set_background_color", F_RoomSetBackgroundColour, 3, false);
    Function_Add("room_set_background_colour", F_RoomSetBackgroundColour, 3, false);
    Function_Add("room_set_view_enabled", F_RoomSetViewEnabled, 2, false);
    // The viewport and camera builtins exist only in the newer runtime, so newRuntime must be
    // settled before this function runs. Setting it later would leave these four names
    // unregistered.
    if (g_RunnerState.newRuntime) {
        Function_Add("room_set_viewport", F_RoomSetViewport, 7, false);
        Function_Add("room_get_viewport", F_RoomGetViewport, 2, false);
        Function_Add("room_get_camera", F_RoomGetCamera, 2, false);
        Function_Add("room_set_camera", F_RoomSetCamera, 3, false);
    }
    Function_Add("room_add", F_RoomAdd, 0, false);
    Function_Add("room_duplicate", F_RoomDuplicate, 1, false);
    Function_Add("room_assign", F_RoomAssign, 2, false);
    Function_Add("room_instance_add", F_RoomInstanceAdd, 4, false);
    Function_Add("room_instance_clear", F_RoomInstanceClear, 1, false);
}
