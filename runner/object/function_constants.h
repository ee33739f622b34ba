// Named constants: the engine's built-in ones and the game's assets by name.
#pragma once

struct RValue;

// Registers the engine's platform-specific named constants through the platform's counterpart,
// which is empty on this platform.
void InitZorvoFunctionConstants();

// A resource constant by name: result is the asset's index (true), or -1 (false).
bool Code_Constant_Find(const char* name, RValue* result);
bool Code_Constant_Prepare();
// Registers the built-in constants (InitZorvoFunctionConstants).
void INITIALIZE_Code_Constant();
void FINALIZE_Code_Constant();
