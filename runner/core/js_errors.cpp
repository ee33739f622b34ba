/*
 * Builds JavaScript-style error objects, throws them or other values, and installs the handler for
 * uncaught exceptions. A throw copies its value into g_JSException, sets the unwinding flag and
 * runs UnwindExceptionStack, which offers the value to the interpreter through g_VMHooks and
 * otherwise turns it into a native exception or a script error. When the interpreter accepts the
 * value, the throw functions return normally, so code after such a call still runs. Finishing a
 * catch block clears the flag; finishing a finally block with the flag still set starts the search
 * again.
 */
#include "runner/core/js_errors.h"

#include <cstdio>
#include <cstring>

#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/context_stack.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/global_objects.h"
#include "runner/core/js_conversions.h"
#include "runner/core/js_object.h"
#include "runner/core/method_builtin.h"
#include "runner/core/object_base.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_ref_call.h"
#include "runner/core/scripts.h"
#include "runner/core/struct_text.h"
#include "runner/core/value_text.h"
#include "runner/core/vm_exec.h"
#include "runner/core/write_barrier.h"
#include "runner/core/zv_rvalue.h"

JSExceptionState g_JSException;
JsErrorsState g_JsErrors;

namespace {

constexpr const char kErrorClassName[] = "Error";
constexpr const char kExceptionClassName[] = "ZVVQLException";
// Shared by the "constructor" member and by the slot holding its object, so both carry equal
// attributes.
constexpr uint32_t kConstructorAttributes = 6;

// The call stack text of the bytecode frames: nothing fills it in this system.
const char* vmGetCallStack() {
    return "";
}

// Goes through NativeErrorCall, as the script builtins do, so an error thrown by native code has
// the same members as one made by script. The out value is made undefined first because
// NativeErrorCall releases whatever its result holds, and an uninitialised value must not reach
// that release.
void MakeError(const char* kindName, ZVObjectBase* prototype, const char* message, RValue* out) {
    RValue argument;
    RValue_SetUndefined(&argument);
    ZVCreateString(&argument, message);
    RValue_SetUndefined(out);
    NativeErrorCall(kindName, prototype, *out, nullptr, nullptr, 1, &argument);
    FREE_RValue(&argument);
}

// The local is a ZVRValue because ZVThrow can leave through a native exception: its destructor
// then still drops this reference, while g_JSException keeps its own copy.
void ThrowError(const char* kindName, ZVObjectBase* prototype, const char* message) {
    ZVRValue error;
    MakeError(kindName, prototype, message, &error);
    ZVThrow(error);
}

// Booleans count as numbers here, so true given as a handler is read as index 1.
bool IsNumberLike(uint32_t kind) {
    return kind == VALUE_NUMBER || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL;
}

}  // namespace

// The result's old value is released before it is overwritten, so the caller must pass an
// initialised value. Missing arguments and a null text both give an empty message, and a null
// prototype is stored as it is.
void NativeErrorCall(const char* kindName, ZVObjectBase* prototype, RValue& result, ZVObjectBase*,
                     ZVObjectBase*, int argc, RValue* args) {
    ZVObjectBase* error = JS_NewStandardObject();
    FREE_RValue(&result);
    result.pObj = error;
    result.flags = 0;
    result.kind = VALUE_STRUCT;
    error->m_pPrototype = prototype;
    if (prototype != nullptr) DeterminePotentialRoot(error, prototype);
    error->m_className = kErrorClassName;
    error->m_flags |= OBJECT_FLAG_EXTENSIBLE;
    const char* message = argc >= 1 ? ZVGetString(args, 0) : "";
    error->Add("message", message != nullptr ? message : "", 0);
    error->Add("name", kindName, 0);
    error->Add("callstack", vmGetCallStack(), 0);
    // The error and this holder refer to each other: slot 0 of the error leads to the holder,
    // whose "constructor" leads back to the error.
    ZVObjectBase* constructorHolder =
        ZVObjectBase::Alloc(g_ObjectBase.instanceVariables, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    constructorHolder->m_pPrototype = g_JsObject.ZVJSStandardBuiltInObjectPrototype;
    constructorHolder->Add("constructor", error, kConstructorAttributes);
    // The slot array must have room before slot 0 is written; the reference stored there is then
    // reported through DeterminePotentialRoot, like the prototype above.
    JS_EnsureSlots(error, 1);
    RValue& slot = error->m_slotArray[0];
    slot.pObj = constructorHolder;
    slot.flags = kConstructorAttributes;
    slot.kind = VALUE_STRUCT;
    DeterminePotentialRoot(error, constructorHolder);
}

void F_JSReferenceErrorCall(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args) {
    NativeErrorCall("ReferenceError", g_JsErrors.JS_Standard_Builtin_ReferenceError_Prototype, result, self,
                    other, argc, args);
}

void F_JSSyntaxErrorCall(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args) {
    NativeErrorCall("SyntaxError", g_JsErrors.JS_Standard_Builtin_SyntaxError_Prototype, result, self, other,
                    argc, args);
}

void F_JSRangeErrorCall(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args) {
    NativeErrorCall("RangeError", g_JsErrors.JS_Standard_Builtin_RangeError_Prototype, result, self, other,
                    argc, args);
}

void F_JSTypeErrorCall(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args) {
    NativeErrorCall("TypeError", g_JsErrors.JS_Standard_Builtin_TypeError_Prototype, result, self, other,
                    argc, args);
}

void F_JSURIErrorCall(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args) {
    NativeErrorCall("URIError", g_JsErrors.JS_Standard_Builtin_URIError_Prototype, result, self, other, argc,
                    args);
}

void JSThrowReferenceError(const char* message) {
    ThrowError("ReferenceError", g_JsErrors.JS_Standard_Builtin_ReferenceError_Prototype, message);
}

void JSThrowSyntaxError(const char* message) {
    ThrowError("SyntaxError", g_JsErrors.JS_Standard_Builtin_SyntaxError_Prototype, message);
}

void JSThrowRangeError(const char* message) {
    ThrowError("RangeError", g_JsErrors.JS_Standard_Builtin_RangeError_Prototype, message);
}

// Unlike its siblings it leaves g_JSException alone and starts no handler search itself;
// F_JSTypeErrorCall is what builds a TypeError object.
void JSThrowTypeError(const char* message) {
    ZVErrorC(message);
}

// The value and the flag are set before the search because the handler's code relies on them:
// F_JSFinishFinally reads both to decide whether, and with what, to continue unwinding.
void ZVThrow(const RValue& value) {
    COPY_RValue(&g_JSException.exceptionVar, &value);
    g_JSException.thrownExceptionUnwinding = true;
    UnwindExceptionStack();
}

// The interpreter's runs are searched first (a try record of bytecode takes the value there);
// without a handler the thrown value leaves as a native exception or a script error.
void UnwindExceptionStack() {
    // When a handler is found the exception state stays filled, since the catch or finally code
    // still needs it.
    if (g_VMHooks.findHandler != nullptr && g_VMHooks.findHandler()) return;
    g_ScriptRefCall.doExceptionUnwind = false;
    // The thrown value leaves the exception state here: nothing will catch it, and the value
    // must not outlive what it refers to.
    RValue thrown = g_JSException.exceptionVar;
    // The assignment above copied the bits without counting a reference, so the old place is set
    // to undefined rather than freed. Freeing it would release the value that is about to be shown
    // or thrown on.
    RValue_SetUndefined(&g_JSException.exceptionVar);
    g_JSException.thrownExceptionUnwinding = false;
    ZVRValue held;
    static_cast<RValue&>(held) = thrown;  // released when the search ends, however it ends
    if (thrown.Kind() == VALUE_STRUCT && thrown.pObj != nullptr &&
        JS_HasClass(thrown.pObj, kExceptionClassName))
        throw ZVVQLException(thrown);
    // The shown text points into either this value or the fallback buffer, so both must stay alive
    // until the message is formatted.
    ZVRValue text;
    char* fallback = nullptr;
    const char* shown = nullptr;
    if (F_JS_ToString(&text, &thrown) == JS_STATUS_DONE && text.Kind() == VALUE_STRING &&
        text.pRefString != nullptr) {
        shown = text.pRefString->m_text;
    } else if (thrown.Kind() == VALUE_STRUCT && thrown.pObj != nullptr) {
        // A struct with no text of its own (an error object has no "toString") is shown in the
        // struct text form rather than dropped unreported.
        F_VQL_Object_prototype_toString(text, thrown.pObj, thrown.pObj, 0, nullptr);
        shown = RefString_Text(text.pRefString);
    } else {
        // Reached by values that are not structs and gave no string; this buffer belongs to the
        // function and is freed below.
        fallback = ZVValueToText(&thrown);
        shown = fallback;
    }
    // Longer output is cut to 1023 characters and a terminator. As the message has its own
    // storage, the fallback can be freed before ZVErrorC, which might not come back.
    char message[1024];
    const char* callstack = nullptr;
    if (thrown.Kind() == VALUE_STRUCT && thrown.pObj != nullptr) {
        RValue member;
        JS_GetProperty(thrown.pObj, &member, "callstack");
        if (member.Kind() == VALUE_STRING && member.pRefString != nullptr)
            callstack = member.pRefString->m_text;
    }
    if (callstack != nullptr) {
        snprintf(message, sizeof(message), kJSUnhandledWithStackError, shown != nullptr ? shown : "",
                 callstack);
    } else {
        snprintf(message, sizeof(message), kJSUnhandledError, shown != nullptr ? shown : "");
    }
    ZVFree(fallback);
    ZVErrorC(message);
}

// Without an argument the thrown value is undefined; it still takes the full path through ZVThrow.
void F_JSThrow(RValue&, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    RValue undefined;
    RValue_SetUndefined(&undefined);
    ZVThrow(argc > 0 ? args[0] : undefined);
}

// A try record belongs to a bytecode frame; compiled code has none, so for it the hooks do
// nothing.
void F_JSTryHook(RValue&, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    if (g_VMHooks.tryHook == nullptr || argc < 2) return;
    g_VMHooks.tryHook(ZVGetInt32(args, 0), ZVGetInt32(args, 1), args);
}

void F_JSTryUnHook(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    if (g_VMHooks.tryUnhook != nullptr) g_VMHooks.tryUnhook();
}

// Only the flag and the run are reset. The exception value stays in g_JSException until a later
// throw replaces it.
void F_JSFinishCatch(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    g_JSException.thrownExceptionUnwinding = false;
    g_JSException.caughtExec = nullptr;
}

// Does nothing after a finally block entered without a pending exception, or once F_JSFinishCatch
// has cleared the flag. Otherwise the same value continues to the next handler.
void F_JSFinishFinally(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    if (!g_JSException.thrownExceptionUnwinding) return;
    // A counted copy: the caller releases the result like any other.
    ZVRValue thrown(g_JSException.exceptionVar);
    // The result is filled before unwinding, because the search may empty the exception state or
    // leave through a native exception.
    COPY_RValue(&result, &thrown);
    UnwindExceptionStack();
}

// The new handler is checked completely before anything is changed, so each rejected argument
// leaves the installed handler and the result as they were.
void F_ExceptionUnhandledHandler(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    ZVRValue handler;
    if (argc > 0) COPY_RValue(&handler, &args[0]);
    uint32_t kind = handler.Kind();
    if (IsNumberLike(kind)) {
        int32_t id = INT32_RValue(&handler);
        // Two ranges are accepted: builtin indices below the_numb and script ids from
        // SCRIPT_ID_BASE up that have data. With 2000 builtins, 1999 passes the first test and
        // 2000 does not.
        bool valid = (id >= 0 && id < g_BuiltinRegistry.the_numb) ||
                     (id >= SCRIPT_ID_BASE && Script_Data(id - SCRIPT_ID_BASE) != nullptr);
        if (!valid) {
            ZVError(kJSInvalidHandlerIndexError, id);
            return;
        }
        RValue function;
        function.val = id;
        function.flags = 0;
        function.kind = VALUE_NUMBER;
        ZVRValue method;
        // An index is wrapped in a method value, so the stored handler is either a method struct
        // or undefined.
        Method_Make(method, nullptr, function);
        COPY_RValue(&handler, &method);
    } else if (kind == VALUE_UNDEFINED) {
        // No handler.
    } else if (kind == VALUE_STRUCT) {
        if (handler.pObj == nullptr || handler.pObj->m_kind != OBJECT_KIND_SCRIPTREF) {
            ZVErrorC(kJSNotCallableError);
            return;
        }
    } else if (kind == VALUE_STRING || kind == VALUE_NULL || kind == VALUE_REF || kind == VALUE_UNSET) {
        ZVErrorC(kJSNotCallableError);
        return;
    } else {
        ZVError(kJSUnhandledCallableKindError, static_cast<int>(kind));
        ZVErrorC(kJSNotCallableError);
        return;
    }
    // The old object is removed before the new one is added, so installing the same method again
    // ends with it registered.
    if (g_unhandledException.Kind() == VALUE_STRUCT) RemoveGlobalObject(g_unhandledException.pObj);
    if (handler.Kind() == VALUE_STRUCT) AddGlobalObject(handler.pObj);
    // The previous handler must be copied out before the next line overwrites it.
    COPY_RValue(&result, &g_unhandledException);
    COPY_RValue(&g_unhandledException, &handler);
}
