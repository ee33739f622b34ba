#include "runner/builtins/extension_builtins.h"
#include "runner/builtins/builtin_groups.h"

#include "runner/builtins/builtin_results.h"
#include "runner/builtins/native_ds_functions.h"
#include "runner/builtins/resource_query_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/core/extension_functions.h"
#include "runner/core/extension_package.h"
#include "runner/core/function_calls.h"
#include "runner/core/native_calls.h"
#include "runner/core/object_base.h"
#include "runner/core/ref_string.h"
#include "runner/data/async_requests.h"
#include "runner/data/ds_helpers.h"
#include "runner/platform/runner_options.h"
#include "runner/platform/window_services.h"

namespace {

constexpr int kDefineFixedArguments = 5;

void SetPointer(RValue& result, void* pointer) {
    FREE_RValue(&result);
    result.ptr = pointer;
    result.flags = 0;
    result.kind = VALUE_PTR;
}

// The package named by the only argument; false after the argument-count error.
bool OneArgument(int argc, const char* name) {
    if (argc == 1) return true;
    ZVError("%s() - requires one argument to be passed in", name);
    return false;
}

// Native calls of the signature in g_NativeCallbacks (plain functions, no overloads).
void AsyncEvent(int map, int subtype) {
    CreateAsynEventWithDSMap(map, subtype);
}
bool AddReal(int map, const char* key, double value) {
    return F_DsMapAdd_Internal(map, key, value);
}
bool AddText(int map, const char* key, const char* value) {
    return F_DsMapAdd_Internal(map, key, value);
}

}  // namespace

ZV_EXTENSION_BUILTIN(F_ExternalDefine) {
    (void)self, (void)other;
    SetReal(result, -1);
    if (argc < kDefineFixedArguments || argc != kDefineFixedArguments + ZVGetInt32(args, 4)) {
        ZVError("Wrong number of arguments to external_define()");
        return;
    }
    int32_t count = ZVGetInt32(args, 4);
    if (count > kMostNativeArguments) {
        ZVError("DLL functions can have at most 16 arguments");
        return;
    }
    int32_t textFlags[kMostNativeArguments] = {};
    for (int32_t i = 0; i < count; ++i) {
        int32_t type = ZVGetInt32(args, kDefineFixedArguments + i);
        if (count > kMostMixedArguments && type != 0) {
            ZVError("DLL functions with more than 4 arguments cannot have string arguments");
            return;
        }
        textFlags[i] = type == 1 ? 1 : 0;
    }
    int32_t index = DLL_Define(ZVGetString(args, 0), ZVGetString(args, 1), ZVGetInt32(args, 2), count,
                               textFlags, ZVGetInt32(args, 3) == 1);
    SetReal(result, index);
    if (index == -1) ZVError("Error defining an external function.");
}

ZV_EXTENSION_BUILTIN(F_ExternalCall) {
    int32_t handle = argc > 0 ? ZVGetInt32(args, 0) : -1;
    if (handle < 0) {
        SetReal(result, -1);
        return;
    }
    DLL_Call(self, other, handle, argc - 1, args + 1, &result);
}

ZV_EXTENSION_BUILTIN(F_ExternalFree) {
    (void)result, (void)self, (void)other, (void)argc;
    DLL_Free(ZVGetString(args, 0));
}

ZV_EXTENSION_BUILTIN(F_WindowHandle) {
    (void)self, (void)other, (void)argc, (void)args;
    SetPointer(result, GetWindow());
}

ZV_EXTENSION_BUILTIN(F_WindowDevice) {
    (void)self, (void)other, (void)argc, (void)args;
    SetPointer(result, GetOglContext());
}

ZV_EXTENSION_BUILTIN(F_ExtensionExists) {
    (void)self, (void)other;
    if (!OneArgument(argc, "extension_exists")) return;
    SetReal(result, Extension_FindName(ZVGetString(args, 0)) >= 0 ? 1 : 0);
}

ZV_EXTENSION_BUILTIN(F_ExtensionGetOptionValue) {
    (void)self, (void)other;
    if (argc != 2) {
        ZVError("extension_get_option_value() - requires two arguments to be passed in");
        return;
    }
    Extension_Option_GetValue(Extension_FindName(ZVGetString(args, 0)), ZVGetString(args, 1), result);
}

ZV_EXTENSION_BUILTIN(F_ExtensionGetOptions) {
    (void)self, (void)other;
    if (!OneArgument(argc, "extension_get_options")) return;
    int32_t index = Extension_FindName(ZVGetString(args, 0));
    CExtensionPackage* package = Extension_Package(index);
    if (package == nullptr) return;
    RValue options;
    RValue_SetUndefined(&options);
    ZVSetInstance(&options);
    for (int32_t i = 0; i < package->GetOptionsCount(); ++i) {
        CExtensionOption* option = package->GetOption(i);
        if (option->GetName() == nullptr) continue;
        RValue value;
        RValue_SetUndefined(&value);
        Extension_Option_GetValue(index, option->GetName(), value);
        options.pObj->Add(option->GetName(), value,
                          RVFLAG_ENUMERABLE | RVFLAG_CONFIGURABLE | RVFLAG_WRITABLE);
        FREE_RValue(&value);
    }
    FREE_RValue(&result);
    result = options;
}

ZV_EXTENSION_BUILTIN(F_ExtensionGetOptionCount) {
    (void)self, (void)other;
    if (!OneArgument(argc, "extension_get_option_count")) return;
    int32_t count = Extension_Option_GetCount(Extension_FindName(ZVGetString(args, 0)));
    if (count < 0) return;  // no such package: undefined
    FREE_RValue(&result);
    result.val64 = count;
    result.flags = 0;
    result.kind = VALUE_INT64;
}

ZV_EXTENSION_BUILTIN(F_ExtensionGetOptionNames) {
    (void)self, (void)other;
    if (!OneArgument(argc, "extension_get_option_names")) return;
    CExtensionPackage* package = Extension_Package(Extension_FindName(ZVGetString(args, 0)));
    if (package == nullptr) return;
    CreateArray(&result, {});
    for (int32_t i = 0; i < package->GetOptionsCount(); ++i) {
        const char* name = package->GetOption(i)->GetName();
        RValue text;
        RValue_SetUndefined(&text);
        ZVCreateString(&text, name != nullptr ? name : "");
        AddRValueToArray(&result, &text);
        FREE_RValue(&text);
    }
}

void InstallNativeCallbacks() {
    g_NativeCallbacks.createAsyncEventWithDsMap = reinterpret_cast<void*>(AsyncEvent);
    g_NativeCallbacks.createDsMap = reinterpret_cast<void*>(CreateDsMap);
    g_NativeCallbacks.dsMapAddReal = reinterpret_cast<void*>(AddReal);
    g_NativeCallbacks.dsMapAddString = reinterpret_cast<void*>(AddText);
}

// The table of native calls and the window handles, in its place in misc_builtins.cpp's group.
void RegisterExternalCallFunctions() {
    if (!g_CommandLineOptions.communityContent) {
        Function_Add("external_define", F_ExternalDefine, -1, true);
        Function_Add("external_call", F_ExternalCall, -1, true);
        Function_Add("external_free", F_ExternalFree, 1, true);
    }
    Function_Add("window_handle", F_WindowHandle, 0, false);
    Function_Add("window_device", F_WindowDevice, 0, false);
}

// The table of the extensions' queries, in its place in misc_builtins.cpp's group.
void RegisterExtensionFunctions() {
    Function_Add("extension_exists", F_ExtensionExists, 1, false);
    Function_Add("extension_get_options", F_ExtensionGetOptions, 1, false);
    Function_Add("extension_get_option_count", F_ExtensionGetOptionCount, 1, false);
    Function_Add("extension_get_option_names", F_ExtensionGetOptionNames, 1, false);
    Function_Add("extension_get_option_value", F_ExtensionGetOptionValue, 2, false);
}
