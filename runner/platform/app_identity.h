// The display name and copyright text the game's options hand to the platform (the window
// title and the about text of other platforms). Minimal form: the platform keeps copies.
#pragma once

void PropagateGameName(const char* text);
void PropagateCopyright(const char* text);
// The texts handed over last, or null.
const char* GetPropagatedGameName();
const char* GetPropagatedCopyright();
