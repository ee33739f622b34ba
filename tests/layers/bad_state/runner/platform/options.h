// A tree for the state check to refuse: a second name for a member of a state struct.
#pragma once

struct Options {
    bool debugMode = false;
};
extern Options g_Options;
inline bool& g_fDebugMode = g_Options.debugMode;
