#include "runner/core/errors.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "runner/core/code_entry.h"
#include "runner/core/conversions.h"
#include "runner/core/err_stream_console.h"
#include "runner/core/function_calls.h"
#include "runner/core/global_objects.h"
#include "runner/core/js_conversions.h"
#include "runner/core/js_function.h"
#include "runner/core/js_object.h"
#include "runner/core/object_base.h"
#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/core/script_array.h"
#include "runner/core/script_call_stack.h"
#include "runner/core/stack_trace.h"
#include "runner/core/struct_text.h"
#include "runner/core/variable_registry.h"
#include "runner/core/vm_buffer.h"
#include "runner/core/vm_exec.h"
#include "runner/core/zv_rvalue.h"
#include "runner/platform/console.h"
#include "runner/platform/platform_hooks.h"

ErrorsState g_Errors;
RValue g_unhandledException = {{0}, 0, VALUE_UNDEFINED};
ErrorOptions g_ErrorOptions;
ErrorHooks g_ErrorHooks;

namespace {
constexpr size_t kMessageSize = 1024;
constexpr size_t kReportSize = 32768;  // the first report text, at most 32767 characters
constexpr int kHashRuleLength = 92;
constexpr uint32_t kToStringAttributes = 6;  // configurable and writable, not enumerable

// The global struct, self and other of errors raised outside bytecode and of the game's
// exception handler (null before the game data is loaded).
ZVObjectBase* GlobalStruct() {
    return g_GlobalObjects.global;
}

const char* StringOrEmpty(const RValue& value) {
    if (value.Kind() != VALUE_STRING) return "";
    const char* text = RefString_Text(value.pRefString);
    return text ? text : "";
}

// The formatted text in a new ZVAlloc block of the size it needs.
__attribute__((format(printf, 1, 2))) char* FormatToBlock(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    int size = vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (size < 0) size = 0;
    char* text = static_cast<char*>(ZVAlloc(static_cast<size_t>(size) + 1));
    text[0] = '\0';
    vsnprintf(text, static_cast<size_t>(size) + 1, format, args);
    va_end(args);
    return text;
}

// One text per script call-stack record, newest first (ZVAlloc blocks; the array too).
char** BuildStackTraceTexts(int* count) {
    SZVStackTrace* head = g_StackTrace.ppZVStackTrace ? *g_StackTrace.ppZVStackTrace : nullptr;
    int n = 0;
    for (SZVStackTrace* record = head; record; record = record->pNext) ++n;
    *count = n;
    if (n == 0) return nullptr;
    char** texts = static_cast<char**>(ZVAlloc(sizeof(char*) * n));
    int i = 0;
    for (SZVStackTrace* record = head; record; record = record->pNext, ++i) {
        const char* name = record->pName ? record->pName : "";
        texts[i] = record->line < 0 ? ZVStrDup(name) : FormatToBlock("%s (line %d)", name, record->line);
    }
    return texts;
}

// Where the error happened, when no floor above has installed its names: the numbers only.
void FormatLocationByNumbers(char* out, size_t size, const char* message, int actionNumber) {
    snprintf(out, size, "ERROR in\naction number %d\nof Event %d:%d\nfor object %d:\n\n\n%s", actionNumber,
             g_RunningEvent.eventType, g_RunningEvent.eventNumber, g_RunningEvent.objectIndex, message);
}

// Replaces a global string holder with a new one holding a copy of text.
void ReplaceHolder(RefString*& global, const char* text) {
    RValue holder;
    RValue_SetUndefined(&holder);
    ZVSetString(&holder, text);
    if (global) global->dec();
    global = holder.Kind() == VALUE_STRING ? holder.pRefString : nullptr;
}

void OutputHashRule(TErrStreamConsole& console) {
    char rule[kHashRuleLength + 1];
    memset(rule, '#', kHashRuleLength);
    rule[kHashRuleLength] = '\0';
    console.Output("%s\n", rule);
}

bool IsRuntimeErrorStruct(const RValue& value) {
    return value.Kind() == VALUE_STRUCT && value.pObj && value.pObj->m_className &&
           strcmp(value.pObj->m_className, "ZVVQLException") == 0;
}

// The error window's text for an exception no script caught.
void BuildUncaughtText(TErrStreamConsole& console, const RValue& value) {
    if (!IsRuntimeErrorStruct(value)) {
        RValue text;
        RValue_SetUndefined(&text);
        F_JS_ToString(&text, &value);
        console.Output("%s", StringOrEmpty(text));
        console.Output("\n");
        FREE_RValue(&text);
        return;
    }
    RValue member;
    RValue_SetUndefined(&member);
    OutputHashRule(console);
    F_JS_Object_Get(value.pObj, &member, "longMessage");
    console.Output("%s", StringOrEmpty(member));
    FREE_RValue(&member);
    RValue_SetUndefined(&member);
    OutputHashRule(console);
    F_JS_Object_Get(value.pObj, &member, "stacktrace");
    if (member.Kind() == VALUE_ARRAY && member.pRefArray) {
        const RefDynamicArrayOfRValue* array = member.pRefArray;
        for (int32_t i = 0; i < array->length; ++i) console.Output("%s\n", StringOrEmpty(array->m_Array[i]));
    }
    FREE_RValue(&member);
}
}  // namespace

ZVVQLException::ZVVQLException(const RValue& value) {
    m_value.kind = value.kind;
    m_value.flags = value.flags;
    COPY_RValue_do__Post(&m_value, &value);
}

ZVVQLException::ZVVQLException(ZVObjectBase*, ZVObjectBase*, const char* message, const char* longMessage,
                               const char* script, int line, char** stackTraceTexts, int count) {
    ZVObjectBase* prototype = ZVObjectBase::Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    prototype->m_className = "[[ZVVQLException]]";
    prototype->m_pPrototype = nullptr;
    prototype->m_flags |= 1;
    prototype->Add("toString", JS_SetupFunction(F_VQL_Object_prototype_toString, 0, false),
                   kToStringAttributes);
    prototype->m_getOwnPropertyHook = JS_DefaultGetOwnProperty;

    ZVObjectBase* object = JS_StandardBuiltInObjectConstructor("ZVVQLException", prototype);
    object->Add("message", message ? message : "", 0);
    object->Add("longMessage", longMessage ? longMessage : "", 0);
    object->Add("script", script ? script : "", 0);
    object->Add("line", static_cast<double>(line), 0);

    // Filled from the last text to the first so the array is sized once.
    RValue trace;
    trace.pRefArray = ARRAY_RefAlloc();
    bool sized = trace.pRefArray->SetLength(count);  // without memory the trace stays empty
    trace.flags = 0;
    trace.kind = VALUE_ARRAY;
    for (int i = count - 1; i >= 0; --i) {
        if (sized) ZVSetString(&trace.pRefArray->m_Array[i], stackTraceTexts[i]);
        ZVFree(stackTraceTexts[i]);
        stackTraceTexts[i] = nullptr;
    }
    object->Add("stacktrace", trace, 0);
    FREE_RValue(&trace);

    m_value.pObj = object;
    m_value.flags = 0;
    m_value.kind = VALUE_STRUCT;
}

ZVVQLException::ZVVQLException(const ZVVQLException& other) : ZVVQLException(other.m_value) {}

ZVVQLException::~ZVVQLException() {
    FREE_RValue(&m_value);
}

// The formatted message, cut to the buffer; a null format gives the empty text.
static void FormatMessage(char (&message)[kMessageSize], const char* format, va_list args) {
    message[0] = '\0';
    if (format) vsnprintf(message, sizeof message, format, args);
}

void ZVError(const char* format, ...) {
    if (g_Errors.suppressErrors) {
        g_Errors.Code_Error_Occured = true;
        return;
    }
    char message[kMessageSize];
    va_list args;
    va_start(args, format);
    FormatMessage(message, format, args);
    va_end(args);
    Error_Show_Action(message, true, false);
}

// The text is passed as an argument, never as a format: a '%' in it is printed as it stands.
void ZVErrorC(const char* text) {
    ZVError("%s", text ? text : "");
}

void VMError(VMExec* exec, const char* format, ...) {
    g_Errors.Code_Error_Occured = true;
    if (g_Errors.suppressErrors) {
        if (exec) {
            exec->offs = exec->bufferSize;
            exec->retCount = 0;
            exec->stopped = true;
        }
        return;
    }
    char message[kMessageSize];
    va_list args;
    va_start(args, format);
    FormatMessage(message, format, args);
    va_end(args);
    Error_Show_Action(message, true, false);
    exit(-1);
}

void Error_Show_Action(const char* message, bool abort, bool showDirectly) {
    if (message == nullptr) message = "";
    // Compiled code reports the engine's action number and source line 0; running bytecode with
    // a line table reports its own.
    int actionNumber = g_RunningEvent.actionIndex + 1;
    int sourceLine = 0;
    VMExec* exec = g_VmBuffer.currentExec;
    VMDebugInfo* lineRecord = nullptr;
    if (exec != nullptr) {
        lineRecord = VM::DebugInfo(exec->LineInfo(), exec->prevOffs);
        if (lineRecord != nullptr) sourceLine = VM::DebugLineNumber(lineRecord, exec->Source(), nullptr);
        const char* name = exec->Name();
        if (lineRecord != nullptr && name != nullptr && strncmp(name, "vql_Object_", 11) == 0) {
            size_t end = strlen(name);
            size_t digits = end;
            while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
            if (digits < end) actionNumber = atoi(name + digits);
        }
    }

    int count = 0;
    char** texts = BuildStackTraceTexts(&count);
    SZVStackTrace* newest = g_StackTrace.ppZVStackTrace ? *g_StackTrace.ppZVStackTrace : nullptr;
    const char* scriptName = newest && newest->pName ? newest->pName : nullptr;

    char* firstText = static_cast<char*>(ZVAlloc(kReportSize));
    (g_ErrorHooks.formatLocation ? g_ErrorHooks.formatLocation : FormatLocationByNumbers)(
        firstText, kReportSize, message, actionNumber);
    TErrStreamConsole longMessage;
    longMessage.Output("%s\n", firstText);
    ZVFree(firstText);
    if (exec != nullptr) {
        const char* name = scriptName != nullptr ? scriptName : exec->Name() != nullptr ? exec->Name() : "";
        if (lineRecord != nullptr) {
            longMessage.Output(" at %s (line %d) - %s\n", name, sourceLine,
                               VM::DebugLine(lineRecord, exec->Source()));
        } else {
            longMessage.Output("at %s\n", exec->Name() != nullptr ? exec->Name() : "");
        }
        if (scriptName == nullptr) scriptName = exec->Name();
    }

    if (showDirectly || g_VariableRegistry.instanceVarLookup == nullptr) {
        for (int i = 0; i < count; ++i) ZVFree(texts[i]);
        ZVFree(texts);
        Error_Show(longMessage.Text(), abort);
        return;
    }
    // Self and other: the running bytecode's, else the global struct.
    ZVObjectBase* self = exec != nullptr ? exec->pSelf : GlobalStruct();
    ZVObjectBase* other = exec != nullptr ? exec->pOther : GlobalStruct();
    ZVVQLException exception(self, other, message, longMessage.Text(), scriptName ? scriptName : "unknown",
                             sourceLine, texts, count);
    ZVFree(texts);
    throw exception;
}

void Error_Show(const char* text, bool abort) {
    if (g_Errors.aborterror) return;
    if (text == nullptr) text = "";
    if (g_ErrorOptions.abortErrors) abort = true;
    if (!g_ErrorOptions.noErrorWindow) {
        ExitFullScreen();
        if (g_ErrorOptions.displayErrors) {
            bool windowAborts = g_ErrorHooks.showForm == nullptr || g_ErrorHooks.showForm(text, !abort);
            if (!abort) abort = windowAborts;
        }
    }
    IO_Clear();
    ReplaceHolder(g_Errors.Display_Error_Message, text);
    if (!g_Errors.suppressErrors) rel_csol->Output("ERROR!!! :: %s\n", text);
    g_Errors.Display_Error_Occurred = true;
    if (abort) {
        g_Errors.aborterror = true;
        g_RunnerState.newRoom = ROOM_ABORTGAME;
        Terminate();
    }
}

void Code_Report_Error(CCode* code, int position, const char* message) {
    ExitFullScreen();
    if (g_Errors.Code_Error_Occured) return;  // only the first report of a run counts
    g_Errors.Code_Error_Occured = true;
    if (message == nullptr) message = "";
    const char* source = code != nullptr && code->GetText() != nullptr ? code->GetText() : "";
    size_t length = strlen(source);
    size_t at = position < 0 ? 0 : std::min(static_cast<size_t>(position), length);

    // Line feeds end lines; carriage returns take no column.
    int line = 1;
    int column = 0;
    size_t lineStart = 0;
    for (size_t i = 0; i < at; ++i) {
        if (source[i] == '\n') {
            ++line;
            column = 0;
            lineStart = i + 1;
        } else if (source[i] != '\r') {
            ++column;
        }
    }
    size_t lineEnd = lineStart;
    while (lineEnd < length && source[lineEnd] != '\n') ++lineEnd;
    if (lineEnd > lineStart && source[lineEnd - 1] == '\r') --lineEnd;  // a CR LF line end
    int lineLength = static_cast<int>(std::min(lineEnd - lineStart, static_cast<size_t>(INT32_MAX)));

    // Sized to the text: the line text and the message may be of any length.
    bool statements = code != nullptr && code->i_kind == CODE_KIND_CODE;
    char* text =
        statements ? FormatToBlock("Error in code at line %d:\n   %.*s\n\nat position %d: %s", line,
                                   lineLength, source + lineStart, column + 1, message)
                   : FormatToBlock("Error in expression: %s\n position %d: %s", source, column + 1, message);
    ReplaceHolder(g_Errors.Code_Error_String, text);
    ZVFree(text);
}

void ZVCatchVQLException(const ZVVQLException& exception) {
    int status;
    TErrStreamConsole report;
    // The runtime's callable test: a method value or a function id, and it raises nothing for
    // other kinds (this is the last handler).
    if (RValue_IsCallable(&g_unhandledException)) {
        // The game's handler, called with the global struct as self and other.
        ZVRValue argument(exception.Value());
        ZVRValue* args[1] = {&argument};
        ZVRValue result;
        ZVRValue handler(g_unhandledException);
        ZVObjectBase* global = GlobalStruct();
        ZVVQL_CallMethod(global, global, result, 1, handler, args);
        g_Errors.suppressErrors = true;
        status = INT32_RValue(&result);
    } else {
        BuildUncaughtText(report, exception.Value());
        Error_Show(report.Text(), true);
        status = 1;
    }
    g_Errors.returnCode = status;
    if (g_ErrorHooks.endProgram != nullptr)
        g_ErrorHooks.endProgram(status, report.Text() != nullptr ? report.Text() : "");
    exit(status);
}

void ZVCatchUnhandledCPUException() {
    const char* typeName = "unknown";
    char* demangled = nullptr;
    if (std::type_info* type = abi::__cxa_current_exception_type()) {
        int status = 0;
        demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
        typeName = demangled ? demangled : type->name();
    }
    // The handler that called us keeps the exception alive, so its text stays valid.
    const char* what = "";
    try {
        throw;
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {
    }
    const char* callStack = vmGetCallStack();
    rel_csol->Output("Unhandled exception %s: %s\nVQL Callstack is :-\n%s\n", typeName, what, callStack);
    free(demangled);
    throw;
}

void ZVprintf(const char* format, ...) {
    if (format == nullptr) return;
    char message[kMessageSize];
    va_list args;
    va_start(args, format);
    vsnprintf(message, sizeof message, format, args);
    va_end(args);
    dbg_csol->Output("%s", message);
}

// Like the C library's itoa: a minus sign only in radix 10, other radixes show the 64-bit
// pattern unsigned. A radix outside 2 to 36 gives the empty text.
char* zvitoa(int64_t value, char* buffer, int radix) {
    if (buffer == nullptr) return buffer;
    if (radix < 2 || radix > 36) {
        buffer[0] = '\0';
        return buffer;
    }
    bool negative = radix == 10 && value < 0;
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    char digits[65];
    int n = 0;
    do {
        int digit = static_cast<int>(magnitude % radix);
        digits[n++] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
        magnitude /= radix;
    } while (magnitude != 0);
    char* out = buffer;
    if (negative) *out++ = '-';
    while (n > 0) *out++ = digits[--n];
    *out = '\0';
    return buffer;
}
