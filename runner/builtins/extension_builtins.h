// The builtins of native calls (external_*), of extension package options (extension_*) and of
// the native window handles, registered in their places by the miscellaneous registrar.
#pragma once

#include "runner/core/rvalue.h"

class ZVObjectBase;

#define ZV_EXTENSION_BUILTIN(name) \
    void name(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args)

ZV_EXTENSION_BUILTIN(F_ExternalDefine);
ZV_EXTENSION_BUILTIN(F_ExternalCall);
ZV_EXTENSION_BUILTIN(F_ExternalFree);
ZV_EXTENSION_BUILTIN(F_WindowHandle);
ZV_EXTENSION_BUILTIN(F_WindowDevice);
ZV_EXTENSION_BUILTIN(F_ExtensionExists);
ZV_EXTENSION_BUILTIN(F_ExtensionGetOptions);
ZV_EXTENSION_BUILTIN(F_ExtensionGetOptionCount);
ZV_EXTENSION_BUILTIN(F_ExtensionGetOptionNames);
ZV_EXTENSION_BUILTIN(F_ExtensionGetOptionValue);

// Hands native libraries' "RegisterCallbacks" functions the asynchronous event, map creation and
// the map adders.
void InstallNativeCallbacks();
