// Whether an index names an object definition of the game data (object_definition.h has the
// rest of the object registry).
#pragma once

bool Object_Exists(int index);
