#include "runner/sequence/timeline_names.h"

// Minimal form until timelines are loaded from the game data.
const char* TimeLine_Name(int) {
    return "<undefined>";
}
