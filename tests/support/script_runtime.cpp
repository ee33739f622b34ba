#include "tests/support/script_runtime.h"

#include "runner/core/js_object.h"
#include "runner/core/object_base.h"
#include "runner/core/ref_string.h"
#include "runner/core/variable_registry.h"
#include "runner/object/instance.h"

static void ClearErrorState() {
    g_Errors.suppressErrors = false;
    g_Errors.Code_Error_Occured = false;
    g_Errors.aborterror = false;
    g_Errors.Display_Error_Occurred = false;
}

// A loaded runtime has a variable registry; an empty one is enough for the tests. Tests that
// play "before the load" set g_instanceVarLookup to null; the map is kept here to free it.
static CHashMap<const char*, int, 7>* g_loadedLookup = nullptr;

void ScriptRuntimeTest::SetUp() {
    Code_Variable_Init(0, 0, 0);
    // The instance prototype keeps its "toString" under the variable id of this test's registry.
    g_Instance.instancePrototype = nullptr;
    g_loadedLookup = g_VariableRegistry.instanceVarLookup;
    ClearErrorState();
}

void ScriptRuntimeTest::TearDown() {
    if (g_VariableRegistry.instanceVarLookup == nullptr)
        g_VariableRegistry.instanceVarLookup = g_loadedLookup;
    g_loadedLookup = nullptr;
    Code_Variable_Free();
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
