#include "runner/run/rollback_builtins.h"

#include <cstring>
#include <iterator>

#include "runner/builtins/builtin_results.h"
#include "runner/builtins/file_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/builtin_variables.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/js_object.h"
#include "runner/core/ref_string.h"
#include "runner/core/variable_registry.h"
#include "runner/gamedata/builtin_variable_names.h"
#include "runner/gamedata/game_header.h"
#include "runner/object/collision_tracker.h"
#include "runner/object/instance.h"
#include "runner/object/rollback_state.h"
#include "runner/platform/console.h"
#include "runner/run/main_loop.h"
#include "runner/run/rollback_input.h"
#include "runner/run/rollback_runtime.h"

namespace Rollback {

// The deployment's API host.
const char* const prod_api_env = "api.kilnforge.net";
std::string api_env = prod_api_env;

namespace {

constexpr char kSessionName[] = "kilnforge";

#define ZV_ROLLBACK_BUILTIN(name)                                                                  \
    void name([[maybe_unused]] RValue& result, [[maybe_unused]] ZVObjectBase* self, ZVObjectBase*, \
              [[maybe_unused]] int argc, [[maybe_unused]] RValue* args)

// The builtins that configure a game refuse once it was created or joined.
bool RefusedAfterCreation(const char* message) {
    if (!multiplayerVars.game_created) return false;
    ZVErrorC(message);
    return true;
}

// An online game still waiting for the server to assign this peer its player.
bool WaitingForAssignment() {
    return multiplayerVars.mode == MODE_ONLINE && !multiplayerVars.connected;
}

void EnterGame() {
    g_RollbackRunnerState.enableManagedObjects = true;
    Runner_StartRollbackMultiplayerGame();
    multiplayerVars.game_created = true;
    g_RollbackRunnerState.randomSeedGuard = true;
}

// The player an input or information builtin reads: the argument, else the calling instance's
// "player_id" variable (player 0 after the error when it has none).
int32_t PlayerOf(ZVObjectBase* self, int argc, RValue* args, const char* builtin) {
    if (argc > 0) return ZVGetInt32(args, 0);
    const int slot = Code_Variable_Find_Slot_From_Name(self, "player_id");
    const RValue* cell = self != nullptr && slot >= 0 ? self->InternalReadZVVar(slot) : nullptr;
    if (cell == nullptr || cell->Kind() == VALUE_UNSET) {
        ZVError("Could not find player_id on this instance, you need to pass it in to %s().", builtin);
        return 0;
    }
    return ZVTruncToInt32(REAL_RValue_Ex(cell));
}

void NullStruct(RValue& result) {
    SetStruct(result, nullptr);
}

ZV_ROLLBACK_BUILTIN(F_RollbackUseManualStart) {
    if (RefusedAfterCreation("rollback_use_manual_start must be called before rollback_create_game and "
                             "rollback_join_game."))
        return;
    multiplayerVars.use_manual_start = true;
}

ZV_ROLLBACK_BUILTIN(F_RollbackChat) {
    if (WaitingForAssignment()) {
        ZVError(
            "Could not call rollback_chat before fully connected to the game. Try waiting for the "
            "rollback_game_info "
            "event.");
        return;
    }
    ZVGetString(args, 0);
    if (argc > 1) ZVGetInt32(args, 1);
}

ZV_ROLLBACK_BUILTIN(F_RollbackUsePlayerPrefs) {
    if (RefusedAfterCreation("rollback_use_player_prefs must be called before rollback_create_game and "
                             "rollback_join_game."))
        return;
    multiplayerVars.use_player_prefs = true;
    if (argc > 0) multiplayerVars.default_player_prefs = PlayerPref(args[0]);
}

// A preference value that does not fit is refused here, before it could reach the session.
bool Fits(const PlayerPref& prefs) {
    if (prefs.set) return true;
    ZVError("Player preferences take %d bytes, but at most %d can be sent.", prefs.size, kMaxPlayerPrefs);
    return false;
}

ZV_ROLLBACK_BUILTIN(F_RollbackSetPlayerPrefs) {
    if (!multiplayerVars.use_player_prefs)
        ZVError("rollback_use_player_prefs must be called before rollback_set_player_prefs.");
    if (multiplayerVars.game_running) {
        ZVError("rollback_set_player_prefs has to be called before rollback_start_game.");
        return;
    }
    PlayerPref prefs(args[0]);
    if (!Fits(prefs)) return;
    if (multiplayer && !WaitingForAssignment()) {
        if (multiplayer->set_player_prefs(reinterpret_cast<char*>(prefs.data),
                                          static_cast<unsigned>(prefs.size)) != RESULT_OK)
            ZVError("rollback_set_player_prefs failed to set the preferences.");
        return;
    }
    multiplayerVars.default_player_prefs = prefs;
}

ZV_ROLLBACK_BUILTIN(F_RollbackGetPlayerPrefs) {
    if (!multiplayerVars.use_player_prefs)
        ZVError("rollback_use_player_prefs must be called before rollback_get_player_prefs.");
    const int32_t player = argc > 0 ? ZVGetInt32(args, 0) : multiplayerVars.player_id;
    if (WaitingForAssignment() && player == multiplayerVars.player_id &&
        multiplayerVars.default_player_prefs.set) {
        multiplayerVars.default_player_prefs.ToRValue(result);
        return;
    }
    auto held = multiplayerVars.player_prefs.find(player);
    if (held != multiplayerVars.player_prefs.end() && held->second.set) held->second.ToRValue(result);
}

ZV_ROLLBACK_BUILTIN(F_RollbackDefinePlayer) {
    const int32_t object = ZVGetInt32(args, 0);
    if (multiplayerVars.game_created && object != multiplayerVars.player_object) {
        ZVError("rollback_define_player must be called before rollback_create_game and rollback_join_game.");
        return;
    }
    if (argc > 1 && args[1].Kind() == VALUE_STRING) multiplayerVars.player_layer = ZVGetString(args, 1);
    multiplayerVars.player_object = object;
}

ZV_ROLLBACK_BUILTIN(F_RollbackDefineInput) {
    if (RefusedAfterCreation("rollback_define_input must be called before rollback_create_game and "
                             "rollback_join_game."))
        return;
    if (argc > 0 && args[0].Kind() == VALUE_STRUCT) SetInputDefinition(args[0].pObj);
}

ZV_ROLLBACK_BUILTIN(F_RollbackDefineMockInput) {
    if (RefusedAfterCreation("rollback_define_mock_input must be called before rollback_create_game and "
                             "rollback_join_game."))
        return;
    if (argc < 2 || args[1].Kind() != VALUE_STRUCT) return;
    SetMockInputDefinition(ZVTruncToInt32(REAL_RValue_Ex(&args[0])), args[1].pObj);
}

ZV_ROLLBACK_BUILTIN(F_RollbackDefineInputFrameDelay) {
    multiplayerVars.frame_delay = ZVGetInt32(args, 0);
    if (multiplayer) multiplayer->set_frame_delay(multiplayerVars.frame_delay);
}

ZV_ROLLBACK_BUILTIN(F_RollbackDefineExtraNetworkLatency) {
    multiplayerVars.extra_network_latency = ZVGetInt32(args, 0);
    if (multiplayer) multiplayer->set_extra_network_latency(multiplayerVars.extra_network_latency);
}

ZV_ROLLBACK_BUILTIN(F_RollbackUseRandomInput) {
    multiplayerVars.use_random_input = ZVGetBool(args, 0);
    if (multiplayer) multiplayer->use_random_input(multiplayerVars.use_random_input);
}

ZV_ROLLBACK_BUILTIN(F_RollbackDisplayEvents) {
    multiplayerVars.display_events = argc > 0 ? ZVGetBool(args, 0) : true;
}

void SetDefaultPrefs(int32_t player, bool forPlayer) {
    if (!multiplayerVars.default_player_prefs.set) return;
    PlayerPref& prefs = multiplayerVars.default_player_prefs;
    auto* data = reinterpret_cast<char*>(prefs.data);
    const auto size = static_cast<unsigned>(prefs.size);
    const int32_t set = forPlayer ? multiplayer->set_player_prefs(data, size, static_cast<unsigned>(player))
                                  : multiplayer->set_player_prefs(data, size);
    if (set != RESULT_OK) ZVError("rollback_create_game failed to set the default player preferences.");
}

void AddPlayer(int32_t player, int32_t type) {
    Player added;
    added.type = type;
    added.player_num = player + 1;
    int handle = -1;
    multiplayer->add_player(added, handle);
}

ZV_ROLLBACK_BUILTIN(F_RollbackCreateGame) {
    EnterGame();
    if (self != nullptr && self->m_kind == OBJECT_KIND_INSTANCE &&
        (static_cast<CInstance*>(self)->m_Instflags & INSTANCE_MANAGED) == 0)
        dbg_csol->Output("Warning: Function rollback_create_game is called from an unmanaged instance.\n");
    if (std::string host = GetParameterByKey("api_env"); !host.empty()) api_env = host;
    const int32_t players = ZVGetInt32(args, 0);
    if (players < 1 || players > 4) {
        ZVError("rollback_create_game, number of players set to %d but must be in the range 1 to 4.",
                players);
        return;
    }
    multiplayerVars.num_players = players;
    if (argc < 2) {
        multiplayerVars.mode = MODE_SYNC_TEST;
    } else {
        multiplayerVars.mode = ZVGetBool(args, 1) ? MODE_SYNC_TEST
                               : players == 1     ? MODE_SINGLE_PLAYER
                                                  : MODE_ONLINE;
    }
    if (argc > 2) ZVGetString(args, 2);
    MakeDefaultInputDefinition();
    if (multiplayerVars.mode == MODE_SINGLE_PLAYER) {
        dbg_csol->Output("Starting in single player mode.\n");
        multiplayer = std::make_unique<Session>();
        multiplayer->start(multiplayerGetSessionListener(), kSessionName, 1, GetInputSize(), 0,
                           g_GameHeader.dateTime, multiplayerVars.use_manual_start,
                           multiplayerVars.use_player_prefs);
        SetStepFunction(Multiplayer_Step);
        multiplayerVars.player_id = 0;
        set_player_info(0, false);
        AddPlayer(0, PLAYER_LOCAL);
        SetDefaultPrefs(0, false);
    } else if (multiplayerVars.mode == MODE_SYNC_TEST) {
        dbg_csol->Output("Starting in local synctest mode, all events will fire twice.\n");
        multiplayer = std::make_unique<Session>();
        multiplayer->start_synctest(multiplayerGetSessionListener(), kSessionName, players, GetInputSize(),
                                    multiplayerVars.use_manual_start, multiplayerVars.use_player_prefs);
        multiplayer->use_random_input(multiplayerVars.use_random_input);
        SetStepFunction(Multiplayer_Step);
        SetInRollbackMultiplayer(true);
        multiplayerVars.player_id = 0;
        for (int32_t player = 0; player < players; ++player) {
            set_player_info(player, player != 0);
            AddPlayer(player, player == 0 ? PLAYER_LOCAL : PLAYER_REMOTE);
            SetDefaultPrefs(player, true);
        }
    } else {
        ZVError("Online multiplayer rollback games are only supported on the browser game target.");
    }
}

ZV_ROLLBACK_BUILTIN(F_RollbackJoinGame) {
    SetBool(result, false);
    EnterGame();
    dbg_csol->Output("Warning: multiplayer rollback games can only be joined on the browser game target.\n");
}

ZV_ROLLBACK_BUILTIN(F_RollbackStartGame) {
    if (multiplayer && !multiplayerVars.game_running) multiplayer->start_game();
}

ZV_ROLLBACK_BUILTIN(F_RollbackLeaveGame) {
    g_RollbackRunnerState.enableManagedObjects = false;
    Runner_EndRollbackMultiplayerGame();
    should_leave_game();
}

ZV_ROLLBACK_BUILTIN(F_RollbackGetInput) {
    NullStruct(result);
    if (!multiplayerVars.game_running) {
        ZVError("Do not read player input before the game has started. Call to rollback_get_input().");
        return;
    }
    CreateInputStruct(result, PlayerOf(self, argc, args, "rollback_get_input"),
                      multiplayerVars.mode == MODE_SYNC_TEST);
}

ZV_ROLLBACK_BUILTIN(F_RollbackGetInfo) {
    NullStruct(result);
    if (!multiplayerVars.game_running) {
        ZVError("Do not read player info before the game has started. Call to rollback_get_info().");
        return;
    }
    CreateInfoStruct(result, PlayerOf(self, argc, args, "rollback_get_info"));
}

ZV_ROLLBACK_BUILTIN(F_RollbackSyncOnFrame) {
    SetBool(result, multiplayer && multiplayer->sync_on_frame(false) == RESULT_OK);
}

// ---------------------------------------------------------------------------------------------
// Variables

bool Int64(RValue* value, int64_t number) {
    value->val64 = number;
    value->flags = 0;
    value->kind = VALUE_INT64;
    return true;
}

bool GetCurrentFrame(ZVObjectBase*, int32_t, RValue* value) {
    return Int64(value, multiplayerVars.current_frame);
}
bool GetConfirmedFrame(ZVObjectBase*, int32_t, RValue* value) {
    return Int64(value, multiplayer ? multiplayer->get_last_confirmed_frame() : -1);
}
bool GetEventId(ZVObjectBase*, int32_t, RValue* value) {
    return Int64(value, multiplayerVars.event_id);
}
bool GetEventParam(ZVObjectBase*, int32_t, RValue* value) {
    value->pObj = multiplayerVars.event_param;
    value->flags = 0;
    value->kind = VALUE_STRUCT;
    return true;
}
bool GetGameRunning(ZVObjectBase*, int32_t, RValue* value) {
    value->val = multiplayerVars.game_running ? 1.0 : 0.0;
    value->flags = 0;
    value->kind = VALUE_BOOL;
    return true;
}
bool GetApiServer(ZVObjectBase*, int32_t, RValue* value) {
    const std::string given = GetParameterByKey("api_env");
    RValue_SetUndefined(value);
    ZVSetString(value, ("https://" + (given.empty() ? api_env : given)).c_str());
    return true;
}

}  // namespace

std::string GetParameterByKey(const char* key) {
    const size_t keyLength = strlen(key);
    for (int32_t i = 1; i < ParamCount(); ++i) {
        char* parameter = ParamStr(i);
        if (parameter == nullptr) continue;
        std::string text = parameter;
        ZVFree(parameter);
        const size_t equals = text.find('=');
        if (text.compare(0, keyLength, key) == 0 && equals != std::string::npos)
            return text.substr(equals + 1);
    }
    return "";
}

void CreateInfoStruct(RValue& result, int32_t playerId) {
    FREE_RValue(&result);
    RValue_SetUndefined(&result);
    ZVObjectBase* info = AllocateGenericObject();
    SetStruct(result, info);
    if (playerId < 0 || playerId >= multiplayerVars.num_players) {
        ZVError("Info player_id %d is out of range.", playerId);
        return;
    }
    const auto known = multiplayerVars.player_infos.find(playerId);
    const PlayerInfo fresh;
    const PlayerInfo& player = known != multiplayerVars.player_infos.end() ? known->second : fresh;
    std::string name = player.name;
    if (known == multiplayerVars.player_infos.end()) {
        if (multiplayerVars.num_players == 1 || multiplayerVars.mode == MODE_SYNC_TEST) {
            name = "local player " + std::to_string(playerId);
        } else {
            ZVError("Failed to get user info for player_id %d.", playerId);
        }
    }
    info->Add("player_name", name.c_str(), JS_ATTRIBUTES_PUT);
    info->Add("player_avatar_url", player.avatar_url.c_str(), JS_ATTRIBUTES_PUT);
    info->Add("player_avatar_sprite", static_cast<int>(player.avatar_sprite), JS_ATTRIBUTES_PUT);
    info->Add("player_type", player.is_guest ? "Guest" : "User", JS_ATTRIBUTES_PUT);
    info->Add("player_user_id", player.user_id.c_str(), JS_ATTRIBUTES_PUT);
}

void InitMultiplayerFunctions() {
    Function_Add("rollback_use_manual_start", F_RollbackUseManualStart, 0, false);
    Function_Add("rollback_chat", F_RollbackChat, 2, false);
    Function_Add("rollback_use_player_prefs", F_RollbackUsePlayerPrefs, 1, false);
    Function_Add("rollback_set_player_prefs", F_RollbackSetPlayerPrefs, 1, false);
    Function_Add("rollback_get_player_prefs", F_RollbackGetPlayerPrefs, 1, false);
    Function_Add("rollback_define_player", F_RollbackDefinePlayer, 1, false);
    Function_Add("rollback_define_input", F_RollbackDefineInput, 1, false);
    Function_Add("rollback_define_mock_input", F_RollbackDefineMockInput, 1, false);
    Function_Add("rollback_define_input_frame_delay", F_RollbackDefineInputFrameDelay, 1, false);
    Function_Add("rollback_define_extra_network_latency", F_RollbackDefineExtraNetworkLatency, 1, false);
    Function_Add("rollback_create_game", F_RollbackCreateGame, 1, false);
    Function_Add("rollback_join_game", F_RollbackJoinGame, 1, false);
    Function_Add("rollback_start_game", F_RollbackStartGame, 1, false);
    Function_Add("rollback_leave_game", F_RollbackLeaveGame, 1, false);
    Function_Add("rollback_get_input", F_RollbackGetInput, 1, false);
    Function_Add("rollback_get_info", F_RollbackGetInfo, 1, false);
    Function_Add("rollback_use_random_input", F_RollbackUseRandomInput, 1, false);
    Function_Add("rollback_display_events", F_RollbackDisplayEvents, 1, false);
    Function_Add("rollback_sync_on_frame", F_RollbackSyncOnFrame, 1, false);
}

void InitMultiplayerVariables() {
    const BuiltinVarRoutine getters[] = {GetCurrentFrame, GetConfirmedFrame, GetEventId,
                                         GetEventParam,   GetGameRunning,    GetApiServer};
    static_assert(std::size(getters) == std::size(g_RollbackVariableNames));
    for (size_t i = 0; i < std::size(getters); ++i)
        Variable_BuiltIn_Add(g_RollbackVariableNames[i], getters[i], nullptr, false);
}

}  // namespace Rollback
