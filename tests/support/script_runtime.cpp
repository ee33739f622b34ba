#include "tests/support/script_runtime.h"

#include "runner/core/ref_string.h"
#include "runner/core/variable_registry.h"
#include "runner/object/object_base.h"

static int g_loadedMarker;

static void ClearErrorState() {
    g_fSuppressErrors = false;
    Code_Error_Occured = false;
    aborterror = false;
    Display_Error_Occurred = false;
}

void ScriptRuntimeTest::SetUp() {
    g_instanceVarLookup = &g_loadedMarker;
    ClearErrorState();
}

void ScriptRuntimeTest::TearDown() {
    g_instanceVarLookup = nullptr;
    ClearErrorState();
}

std::string ScriptErrorMessage(const ZVVQLException& exception) {
    const RValue& value = exception.Value();
    if (value.Kind() != VALUE_STRUCT || value.pObj == nullptr) return "<exception without a struct>";
    RValue message = {{0}, 0, VALUE_UNDEFINED};
    if (!F_JS_Object_Get(value.pObj, &message, "message") || message.Kind() != VALUE_STRING) {
        FREE_RValue(&message);
        return "<exception without a message>";
    }
    std::string text = RefString_Text(message.pRefString) ? RefString_Text(message.pRefString) : "";
    FREE_RValue(&message);
    return text;
}

std::string CaptureScriptError(const std::function<void()>& code) {
    try {
        code();
    } catch (const ZVVQLException& exception) {
        return ScriptErrorMessage(exception);
    }
    return "<no error>";
}
