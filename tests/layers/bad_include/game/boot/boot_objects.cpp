// Game code that reaches past the interface into the engine.
#include "game/game.h"
#include "runner/object/instance.h"
