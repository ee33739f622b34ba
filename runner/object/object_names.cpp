#include "runner/object/object_names.h"

// Minimal form until object definitions are loaded from the game data.
const char* Object_Name(int) {
    return "<undefined>";
}
