// What the JavaScript-like layer throws and how a thrown value travels: the native error
// objects (ReferenceError, SyntaxError, RangeError, TypeError, URIError), the exception value,
// the try hooks of bytecode and the search for a handler, and the builtin that installs the
// game's handler for exceptions nobody catches. Compiled game code throws native script
// exceptions (ZVVQLException, errors.h); a thrown value no bytecode handler takes becomes one,
// or a script error.
#pragma once

#include "runner/core/rvalue.h"

class ZVObjectBase;
struct VMExec;

// The exception state of the interpreter.
struct JSExceptionState {
    RValue exceptionVar = {{0}, 0, VALUE_UNDEFINED};  // the value being thrown (owns its references)
    bool thrownExceptionUnwinding = false;            // set by a throw, cleared when a catch block finishes
    VMExec* caughtExec = nullptr;                     // the interpreter run holding the handler found
    void* exceptionSP = nullptr;                      // where that run continues on its stack
    int caughtArgCount = 0;
    RValue* caughtArg = nullptr;
};
extern JSExceptionState g_JSException;

struct JsErrorsState {
    // The prototypes of the error kinds (never made in this system: error objects have none).
    ZVObjectBase* JS_Standard_Builtin_Error_Prototype = nullptr;
    ZVObjectBase* JS_Standard_Builtin_EvalError_Prototype = nullptr;
    ZVObjectBase* JS_Standard_Builtin_ReferenceError_Prototype = nullptr;
    ZVObjectBase* JS_Standard_Builtin_SyntaxError_Prototype = nullptr;
    ZVObjectBase* JS_Standard_Builtin_RangeError_Prototype = nullptr;
    ZVObjectBase* JS_Standard_Builtin_TypeError_Prototype = nullptr;
    ZVObjectBase* JS_Standard_Builtin_URIError_Prototype = nullptr;
};
extern JsErrorsState g_JsErrors;

// The result becomes a new error object of the kind: class "Error", members "message" (the
// text of argument 0, empty without one), "name" and "callstack" (attributes 0), and in slot 0
// an object whose "constructor" refers back to it.
void NativeErrorCall(const char* kindName, ZVObjectBase* prototype, RValue& result, ZVObjectBase* self,
                     ZVObjectBase* other, int argc, RValue* args);
void F_JSReferenceErrorCall(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_JSSyntaxErrorCall(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_JSRangeErrorCall(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_JSTypeErrorCall(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_JSURIErrorCall(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);

// Make the error object of the message and throw it.
void JSThrowReferenceError(const char* message);
void JSThrowSyntaxError(const char* message);
void JSThrowRangeError(const char* message);
// Raises the message as a script error (no error object).
void JSThrowTypeError(const char* message);
// Throws a value.
void ZVThrow(const RValue& value);
// Searches for a handler of the exception value. With none, a struct of class "ZVVQLException"
// is thrown on as a native script exception; any other value raises "Unable to find a handler
// for exception ..." with its text.
void UnwindExceptionStack();

void F_JSThrow(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_JSTryHook(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_JSTryUnHook(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_JSFinishCatch(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_JSFinishFinally(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
// "exception_unhandled_handler": installs the handler (a method, a builtin or script index, or
// undefined for none); the result is the previous one.
void F_ExceptionUnhandledHandler(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                 RValue* args);

// Message texts.
constexpr const char kJSUnhandledWithStackError[] = "Unable to find a handler for exception %s\n%s\n";
constexpr const char kJSUnhandledError[] = "Unable to find a handler for exception %s\n";
constexpr const char kJSInvalidHandlerIndexError[] =
    "attempting to call invalid function with script index %d";
constexpr const char kJSNotCallableError[] = "argument needs to be callable";
constexpr const char kJSUnhandledCallableKindError[] = "unhandled type for JS_IsCallable %d";
