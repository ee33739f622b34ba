// The engine's built-in named constants of the builtin library.
#pragma once

// Registers the engine's built-in named constants. Minimal form until the builtin library's
// constants are built: its only work is the platform's counterpart, which is empty here.
void InitZorvoFunctionConstants();
