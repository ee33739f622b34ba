// Native libraries named by the runner options to be initialised before graphics start.
#pragma once

// Tries the "|"-separated file names in order (empty pieces skipped); for the first that names
// an existing file of the save area or the game folder, the library's initialisation entry
// `function` is called with `argument`. When none exists the debug console gets "Failed to
// initialized extension, tried files: %s.\n". Answers whether a file was found.
//
// Minimal form until native library calls are built: the file is found, but nothing is loaded
// or called yet.
bool DLL_CallInitFunctionMulti(const char* files, const char* function, const char* argument);
