#include "runner/object/room_names.h"

// Minimal form until rooms are loaded from the game data.
const char* Room_Name(int) {
    return "<undefined>";
}
