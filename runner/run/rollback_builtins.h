// The rollback builtins (rollback_create_game, rollback_get_input, ...) and the read-only rollback
// variables (rollback_current_frame, ...). On this platform scripts can start single-player and
// local sync-test games; online games belong to the browser-game target.
#pragma once

#include <cstdint>
#include <string>

class ZVObjectBase;
struct RValue;

namespace Rollback {

// The "Multiplayer.." builtin group.
void InitMultiplayerFunctions();
// The rollback variables, after the platform's (they keep the names of g_RollbackVariableNames).
void InitMultiplayerVariables();

// The host of the rollback service's API; the "api_env" program parameter replaces it.
extern std::string api_env;
extern const char* const prod_api_env;

// The text after the first "=" of the first program parameter that begins with the key and holds
// a "=", or the empty text.
std::string GetParameterByKey(const char* key);
// The information struct of a player (rollback_get_info), in result.
void CreateInfoStruct(RValue& result, int32_t playerId);

}  // namespace Rollback
