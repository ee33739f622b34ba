// The rollback multiplayer builtins.
// Minimal form: rollback multiplayer fills this registrar; until then it registers nothing.
#include "runner/builtins/builtin_groups.h"

void Rollback::InitMultiplayerFunctions() {}
