#include "runner/object/object_exists.h"

// Minimal form until object definitions are loaded from the game data: there are none.
bool Object_Exists(int) {
    return false;
}
