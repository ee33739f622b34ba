// What the interaction builtins share beyond the input state: the double-click option and the
// gesture builtins' registrar.
#pragma once

struct InteractionBuiltinsState {
    // device_mouse_dbclick_enable's option; nothing on this platform reads it.
    bool doubleClickAsMbRight = true;
};
extern InteractionBuiltinsState g_InteractionBuiltins;

// The gesture settings' builtins (newer runtime only).
void AddGestureFunctions();
