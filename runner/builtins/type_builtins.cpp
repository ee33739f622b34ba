// The type builtins: what kind a value is, conversions to another kind, method values (a script
// or builtin bound to a struct or instance) and weak references to collected objects. The type
// tests answer the numbers 0 and 1; bool and the weak-reference tests answer bools.
#include <cmath>
#include <cstring>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/builtins/general_fast_paths.h"
#include "runner/builtins/math_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/global_objects.h"
#include "runner/core/js_conversions.h"
#include "runner/core/method_builtin.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/core/script_ref.h"
#include "runner/core/scripts.h"
#include "runner/core/value_text.h"
#include "runner/core/vars_table.h"
#include "runner/core/weak_ref.h"
#include "runner/object/with_obj_iterator.h"

namespace {

// The tests that compare the whole kind word, so that a value carrying flag bits fails them.
template <uint32_t Kind>
void KindTest(RValue& result, RValue* args) {
    SetNumber(result, args[0].kind == Kind ? 1 : 0);
}

// Takes the raw kind word and masks it here, so elements carrying flag bits still count. The set
// is narrower than that of F_IsNumeric: a bool or a ref is no matrix element.
bool IsMatrixElementKind(uint32_t kind) {
    kind &= KIND_MASK;
    return kind == VALUE_NUMBER || kind == VALUE_INT32 || kind == VALUE_INT64;
}

// F_IsMatrix wants exactly this many elements in one flat array. Four nested rows of four fail,
// since the outer length is then 4.
constexpr int32_t kMatrixElements = 16;

// Reads the value as a number with script errors suppressed, then puts both error flags back.
double QuietNumber(const RValue* value) {
    // The old values are saved rather than assumed false, so a caller that already runs with
    // errors suppressed still has them suppressed afterwards.
    bool suppressed = g_Errors.suppressErrors;
    bool occurred = g_Errors.Code_Error_Occured;
    g_Errors.suppressErrors = true;
    double number = REAL_RValue_Ex(value);
    g_Errors.suppressErrors = suppressed;
    // Put back as well, so a conversion that fails in here leaves no sign of it for code that
    // checks the flag later.
    g_Errors.Code_Error_Occured = occurred;
    return number;
}

void SetText(RValue& result, const char* text) {
    ZVCreateString(&result, text);
}

}  // namespace

void F_IsBool(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    KindTest<VALUE_BOOL>(result, args);
}
// Matches the VALUE_NUMBER kind alone: an int32 or int64 answers 0 here although is_numeric
// answers 1 for it.
void F_IsReal(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    KindTest<VALUE_NUMBER>(result, args);
}
void F_IsString(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    KindTest<VALUE_STRING>(result, args);
}
void F_IsArray(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    KindTest<VALUE_ARRAY>(result, args);
}
void F_IsUndefined(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    KindTest<VALUE_UNDEFINED>(result, args);
}
void F_IsInt32(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    KindTest<VALUE_INT32>(result, args);
}
void F_IsInt64(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    KindTest<VALUE_INT64>(result, args);
}
void F_IsPtr(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    KindTest<VALUE_PTR>(result, args);
}
void F_IsVec3(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    KindTest<VALUE_VEC3>(result, args);
}
void F_IsVec4(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    KindTest<VALUE_VEC4>(result, args);
}

// Unlike the KindTest functions this one goes through Kind(), which drops the flag bits. Bools and
// refs count as numeric too.
void F_IsNumeric(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    uint32_t kind = args[0].Kind();
    bool numeric = kind == VALUE_NUMBER || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL ||
                   kind == VALUE_REF;
    SetNumber(result, numeric ? 1 : 0);
}

// Two shapes pass: a value of kind VALUE_VEC44, or an array of 16 numbers. The 0 stored first is
// the answer of every early return below, so a new check only has to return.
void F_IsMatrix(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    uint32_t kind = args[0].Kind();
    if (kind == VALUE_VEC44) {
        SetNumber(result, 1);
        return;
    }
    if (kind != VALUE_ARRAY) return;
    RefDynamicArrayOfRValue* array = args[0].pRefArray;
    // The null checks must come before the loop, which reads all 16 elements without looking at
    // the bounds again.
    if (array == nullptr || array->m_Array == nullptr || array->length != kMatrixElements) return;
    for (int32_t i = 0; i < kMatrixElements; ++i) {
        if (!IsMatrixElementKind(array->m_Array[i].kind)) return;
    }
    SetNumber(result, 1);
}

// Rejects only instances among the object kinds, so method values, weak references and accessors
// held as VALUE_STRUCT also answer 1. The raw kind is compared, so flag bits make the test fail.
void F_IsStruct(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    const RValue& value = args[0];
    bool isStruct =
        value.kind == VALUE_STRUCT && value.pObj != nullptr && value.pObj->m_kind != OBJECT_KIND_INSTANCE;
    SetNumber(result, isStruct ? 1 : 0);
}

// The kind is tested before JS_IsCallable, so a callable value of another kind would still answer
// 0. A method value passes both this test and F_IsStruct.
void F_IsMethod(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, args[0].kind == VALUE_STRUCT && JS_IsCallable(&args[0]) ? 1 : 0);
}

void F_IsNaN(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    // Goes through QuietNumber because the argument may be of any kind, and asking about a value
    // that does not convert should not raise a script error.
    SetNumber(result, std::isnan(QuietNumber(&args[0])) ? 1 : 0);
}

void F_IsInf(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    SetNumber(result, std::isinf(QuietNumber(&args[0])) ? 1 : 0);
}

// An unset value is an error and leaves result as it was; for other kinds the name comes from
// KindName.
void F_Typeof(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (args[0].Kind() == VALUE_UNSET) {
        ZVError("typeof : argument is unset");
        return;
    }
    SetText(result, KindName(args[0]));
}

void F_Instanceof(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    if (argc != 1) {
        ZVError("too many arguments to instanceof");
        return;
    }
    const RValue& value = args[0];
    // Anything that is not a struct value, or holds no object, leaves result untouched instead of
    // giving a text.
    if (value.Kind() != VALUE_STRUCT || value.pObj == nullptr) return;
    ZVObjectBase* object = value.pObj;
    switch (object->m_kind) {
        case OBJECT_KIND_STRUCT: {
            const char* name = object->m_className;
            // A missing class name must be caught before the strncmp calls below. The global
            // object is told apart by its address.
            if (name == nullptr) {
                SetText(result, object == g_GlobalObjects.global ? "global" : "<unknown>");
                return;
            }
            // The comparison covers 10 characters but the skip covers up to 11, to take the
            // underscore along: "vql_Script_Foo" becomes "Foo". strnlen stops at the terminator,
            // so a name of just the 10 characters becomes empty instead of being read past its
            // end.
            constexpr size_t kScriptPrefix = 10;  // "vql_Script"; the "_" after it goes too
            if (strncmp(name, kScriptNamePrefix, kScriptPrefix) == 0)
                name += strnlen(name, kScriptPrefix + 1);
            // Compared after the script prefix is gone, so "vql_Script____struct___12" is first
            // cut to "___struct___12" and then answered as "struct". Only the start has to match;
            // what follows it is ignored.
            constexpr char kAnonymous[] = "___struct___";
            SetText(result, strncmp(name, kAnonymous, sizeof kAnonymous - 1) == 0 ? "struct" : name);
            return;
        }
        case OBJECT_KIND_INSTANCE:
            SetText(result, "instance");
            return;
        case OBJECT_KIND_ACCESSOR:
            SetText(result, "accessor");
            return;
        case OBJECT_KIND_SCRIPTREF:
            SetText(result, "function");
            return;
        case OBJECT_KIND_WEAKREF:
            SetText(result, "weakref");
            return;
        default:
            return;
    }
}

void F_Real(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    // A value that is already a number is copied without the conversion call. Kind() is used, so
    // flag bits do not prevent this.
    if (args[0].Kind() == VALUE_NUMBER) {
        SetNumber(result, args[0].val);
        return;
    }
    SetNumber(result, REAL_RValue_Ex(&args[0]));
}

void F_Bool(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetBool(result, BOOL_RValue(&args[0]));
}

void F_String(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    char* text = ZVValueToText(&args[0]);
    // Nothing here frees the text: the buffer itself is passed on, unlike in SetText, which passes
    // a const string. The null check keeps strlen from a null pointer and gives length 0.
    ZVCreateStringTaking(&result, text, text != nullptr ? strlen(text) : 0);
}

void F_Int64(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Converted before result is freed, so the argument is still intact even if both share
    // storage. FREE_RValue then releases what result held before its payload and kind are
    // overwritten.
    int64_t value = INT64_RValue(&args[0]);
    FREE_RValue(&result);
    result.val64 = value;
    result.flags = 0;
    result.kind = VALUE_INT64;
}

void F_Ptr(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Same order as in F_Int64: convert, free, then store. The address goes in through the 64-bit
    // payload member.
    intptr_t value = PTR_RValue(&args[0]);
    FREE_RValue(&result);
    result.val64 = value;
    result.flags = 0;
    result.kind = VALUE_PTR;
}

// Methods.

void F_Method(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args) {
    // The first argument picks the object to bind: a struct gives its own object, undefined gives
    // none, and anything else is read as an instance id. With fewer than two arguments result
    // stays untouched.
    if (argc < 2) return;
    ZVObjectBase* target = nullptr;
    uint32_t kind = args[0].Kind();
    if (kind == VALUE_STRUCT) {
        target = args[0].pObj;
    } else if (kind != VALUE_UNDEFINED) {
        constexpr int32_t kUnboundId = -16;  // accepted without a found instance
        int32_t id = ZVGetInt32(args, 0);
        WithObjIterator it(id, self, other, false);
        // Only the first match is used, so an id that matches several instances binds to one of
        // them. If none is found, -16 goes on with a null target, while other ids raise the error
        // and make no method.
        target = *it;
        if (target == nullptr && id != kUnboundId) {
            ZVError("Unable to find instance for id %d", id);
            return;
        }
    }
    Method_Make(result, target, args[1]);
}

// Finds the number for a method value by searching the script or builtin tables for what it calls.
// Script slot 7 gives SCRIPT_ID_BASE + 7, while builtin slot 7 gives plain 7. Values that are not
// methods, and targets not found, give -1.
int32_t MethodGetIndex(const RValue& value) {
    if (value.Kind() != VALUE_STRUCT || value.pObj == nullptr || value.pObj->m_kind != OBJECT_KIND_SCRIPTREF)
        return -1;
    const CScriptRef* method = static_cast<const CScriptRef*>(value.pObj);
    // A script target takes precedence: when its search fails the answer is -1, and the builtin
    // table is not tried.
    if (method->m_callScript != nullptr || method->m_callCompiled != nullptr) {
        // Runs from the last slot down, so if several slots match, the highest index is answered.
        // Empty slots are skipped.
        for (int32_t i = Script_Number() - 1; i >= 0; --i) {
            CScript* script = Script_Data(i);
            if (script == nullptr) continue;
            // With a script pointer the match is by identity. Otherwise the compiled function is
            // compared, and s_pFunc has to be checked first because a script may have none.
            bool same =
                method->m_callScript != nullptr
                    ? script == method->m_callScript
                    : script->s_pFunc != nullptr && script->s_pFunc->pScriptFunc == method->m_callCompiled;
            if (same) return SCRIPT_ID_BASE + i;
        }
        return -1;
    }
    if (method->m_callBuiltin != nullptr) {
        // Also searched from the end. The answer is a position in the registry, so moving entries
        // there changes the number that scripts receive.
        for (int32_t i = g_BuiltinRegistry.the_numb - 1; i >= 0; --i) {
            if (g_BuiltinRegistry.the_functions[i].f_routine == method->m_callBuiltin) return i;
        }
    }
    return -1;
}

void F_MethodGetIndex(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // A value that cannot be called leaves result untouched, which differs from the -1 given for a
    // callable whose target is not found.
    if (!JS_IsCallable(&args[0])) return;
    SetNumber(result, MethodGetIndex(args[0]));
}

void F_MethodGetObject(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (!JS_IsCallable(&args[0])) return;
    const CScriptRef* method = static_cast<const CScriptRef*>(args[0].pObj);
    const RValue& bound = method->m_boundThis;
    // A method with no bound object leaves result untouched. Otherwise an instance is answered by
    // its id number and any other object as a struct value.
    if (bound.Kind() != VALUE_STRUCT || bound.pObj == nullptr) return;
    if (bound.pObj->m_kind == OBJECT_KIND_INSTANCE) {
        SetNumber(result, bound.pObj->InstanceId());
        return;
    }
    SetStruct(result, bound.pObj);
}

RValue* ZVVQL_method(ZVObjectBase*, RValue* result, RValue*) {
    return result;
}

// Weak references.

void F_WeakRefAlive(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    if (argc != 1) {
        ZVError("incorrect number of arguments to weak_ref_alive");
        return;
    }
    const RValue& value = args[0];
    // A value that is not a weak reference leaves result untouched, so it can be told from a dead
    // reference, which answers false.
    if (value.Kind() != VALUE_STRUCT || value.pObj == nullptr || value.pObj->m_kind != OBJECT_KIND_WEAKREF)
        return;
    SetBool(result, static_cast<const CWeakRef*>(value.pObj)->m_pRef != nullptr);
}

void F_WeakRefAnyAlive(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    if (argc < 1 || argc > 3) {
        ZVError("incorrect number of arguments to weak_ref_any_alive");
        return;
    }
    if (args[0].Kind() != VALUE_ARRAY) {
        ZVError("first argument to weak_ref_any_alive is not an array");
        return;
    }
    RefDynamicArrayOfRValue* array = args[0].pRefArray;
    if (array == nullptr || array->m_Array == nullptr) {
        ZVError("array passed to weak_ref_any_alive is invalid");
        return;
    }
    // The range is worked out in 64 bits, so index + count cannot overflow with 32-bit arguments.
    int64_t length = array->length;
    int64_t index = argc >= 2 ? ZVGetInt32(args, 1) : 0;
    int64_t count = argc >= 3 ? ZVGetInt32(args, 2) : length;
    int64_t start = index < 0 ? 0 : index;
    // The end comes from the unclamped index. With length 5, index 3 and count 4 end drops from 7
    // to 5, so elements 3 and 4 are tested. Index -1 with count 3 ends at 2 and tests only 0 and
    // 1.
    int64_t end = index + count > length ? length : index + count;
    // An empty range, also from a count of zero or less, returns before false is stored, leaving
    // result untouched.
    if (start >= end) return;
    // Sets the kind to bool once; the loop then changes either the kind or the payload, never both
    // together.
    SetBool(result, false);
    for (int64_t i = start; i < end; ++i) {
        const RValue& element = array->m_Array[i];
        if (element.Kind() != VALUE_STRUCT || element.pObj == nullptr ||
            element.pObj->m_kind != OBJECT_KIND_WEAKREF) {
            result.kind = VALUE_UNDEFINED;  // for good: not every element is a weak reference
            continue;
        }
        // Writes only the payload, so an undefined kind set earlier survives. The loop does not
        // stop at a live reference, because a later element may still spoil the answer: a live
        // reference followed by the number 5 gives undefined, a dead one followed by a live one
        // gives true.
        if (static_cast<const CWeakRef*>(element.pObj)->m_pRef != nullptr) result.val = 1.0;
    }
}

// The assembler stub: it keeps a copy of its text and walks it line by line, assembling nothing.
class ZVASM {
public:
    // The text must not be null, since strlen reads it. The object owns the duplicate and frees it
    // in the destructor, which is why copying is deleted: two owners would free it twice.
    explicit ZVASM(const char* text) : m_length(strlen(text)), m_text(ZVStrDup(text)) {}
    ~ZVASM() { ZVStrFree(m_text); }
    ZVASM(const ZVASM&) = delete;
    ZVASM& operator=(const ZVASM&) = delete;

    // Walks the lines (ended by a line feed or carriage return); answers the end of the text.
    const char* assemble() {
        const char* p = m_text;
        const char* end = m_text + m_length;
        while (p < end) {
            const char* line = p;
            while (p < end && *p != '\n' && *p != '\r') ++p;
            (void)line;  // nothing is assembled
            // Steps over one terminator, so a carriage return and line feed pair ends two lines,
            // the second empty. The check keeps p from passing the end when the last line has no
            // terminator.
            if (p < end) ++p;
        }
        return end;
    }

private:
    size_t m_length;
    char* m_text;
};

void F_ZVAsm(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // The assembler lives only for this call. The pointer assemble returns lies inside its copy
    // and would dangle afterwards, so it is dropped; result is not written.
    ZVASM assembler(ZVGetString(args, 0));
    assembler.assemble();
}

// The table of the type tests and methods, in its place in math_builtins.cpp's group.
void RegisterTypeFunctions() {
    Function_Add("is_bool", F_IsBool, 1, false);
    Function_Add("is_real", F_IsReal, 1, false);
    Function_Add("is_numeric", F_IsNumeric, 1, false);
    Function_Add("is_string", F_IsString, 1, false);
    Function_Add("is_array", F_IsArray, 1, false);
    Function_Add("is_undefined", F_IsUndefined, 1, false);
    Function_Add("is_int32", F_IsInt32, 1, false);
    Function_Add("is_int64", F_IsInt64, 1, false);
    Function_Add("is_ptr", F_IsPtr, 1, false);
    Function_Add("is_vec3", F_IsVec3, 1, false);
    Function_Add("is_vec4", F_IsVec4, 1, false);
    Function_Add("is_matrix", F_IsMatrix, 1, false);
    Function_Add("is_struct", F_IsStruct, 1, false);
    Function_Add("zvAsm", F_ZVAsm, 1, false);
    Function_Add("method", F_Method, 2, false);
    Function_Add("method_get_index", F_MethodGetIndex, 1, false);
    Function_Add("method_get_self", F_MethodGetObject, 1, false);
    Function_Add("is_method", F_IsMethod, 1, false);
    Function_Add("is_nan", F_IsNaN, 1, false);
    Function_Add("is_infinity", F_IsInf, 1, false);
    Function_Add("typeof", F_Typeof, 1, false);
    Function_Add("instanceof", F_Instanceof, 1, false);
}

// The table of the conversions, in its place in math_builtins.cpp's group.
void RegisterConversionFunctions() {
    Function_Add("real", F_Real, 1, false);
    Function_Add("bool", F_Bool, 1, false);
    Function_Add("string", F_String, 1, false);
    Function_Add("int64", F_Int64, 1, false);
    Function_Add("ptr", F_Ptr, 1, false);
}

// The table of the weak reference tests, in its place in math_builtins.cpp's group.
void RegisterWeakRefFunctions() {
    Function_Add("weak_ref_alive", F_WeakRefAlive, 1, false);
    // Registered with -1 where the other entries give a fixed count; F_WeakRefAnyAlive itself
    // checks for one to three arguments.
    Function_Add("weak_ref_any_alive", F_WeakRefAnyAlive, -1, false);
}
