// Whether an index names an object definition of the game data.
#pragma once

bool Object_Exists(int index);
