#include "runner/core/errors.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "runner/core/ref_string.h"
#include "runner/core/variable_registry.h"
#include "runner/object/object_base.h"

// Minimal form: the message only; reports, the error window and the last handler follow.

bool g_fSuppressErrors = false;
bool Code_Error_Occured = false;
RefString* Code_Error_String = nullptr;
RefString* Display_Error_Message = nullptr;
bool Display_Error_Occurred = false;
bool aborterror = false;
RValue g_unhandledException = {{0}, 0, VALUE_UNDEFINED};
int g_ReturnCode = 0;

ZVVQLException::ZVVQLException(const RValue& value) {
    m_value.kind = value.kind;
    m_value.flags = value.flags;
    if (KIND_IsCounted(value.kind)) {
        COPY_RValue_do__Post(&m_value, &value);
    } else {
        m_value.val64 = value.val64;
    }
}

ZVVQLException::ZVVQLException(ZVObjectBase*, ZVObjectBase*, const char* message, const char* longMessage,
                               const char* script, int line, char** stackTraceTexts, int count) {
    ZVObjectBase* object = JS_StandardBuiltInObjectConstructor("ZVVQLException", nullptr);
    object->Add("message", message, 0);
    object->Add("longMessage", longMessage, 0);
    object->Add("script", script, 0);
    object->Add("line", static_cast<double>(line), 0);
    for (int i = 0; i < count; ++i) ZVFree(stackTraceTexts[i]);
    m_value.pObj = object;
    m_value.flags = 0;
    m_value.kind = VALUE_STRUCT;
}

ZVVQLException::ZVVQLException(const ZVVQLException& other) : ZVVQLException(other.m_value) {}

ZVVQLException::~ZVVQLException() {
    FREE_RValue(&m_value);
}

void ZVError(const char* format, ...) {
    if (g_fSuppressErrors) {
        Code_Error_Occured = true;
        return;
    }
    char message[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(message, sizeof message, format, args);
    va_end(args);
    Error_Show_Action(message, true, false);
}

void ZVErrorC(const char* text) {
    ZVError("%s", text);
}

void Error_Show_Action(const char* message, bool abort, bool showDirectly) {
    if (showDirectly || g_instanceVarLookup == nullptr) {
        Error_Show(message, abort);
        return;
    }
    throw ZVVQLException(nullptr, nullptr, message, message, "unknown", 0, nullptr, 0);
}

void Error_Show(const char* text, bool) {
    if (aborterror) return;
    fprintf(stderr, "ERROR!!! :: %s\n", text);
    Display_Error_Occurred = true;
}
