// The layer builtins.
// Minimal form: the layer system fills this registrar; until then it registers the forced
// drawing depth, which the game's start-up switches on.
#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/object/layer_manager.h"

namespace {
// layer_force_draw_depth(force, depth): layers drawn at one depth instead of their own.
void F_LayerForceDrawDepth(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CLayerManager::g_State.forceDepth = ZVGetBool(args, 0);
    CLayerManager::g_State.forcedDepth = static_cast<float>(ZVGetReal(args, 1));
}

void F_LayerIsDrawDepthForced(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, CLayerManager::g_State.forceDepth ? 1 : 0);
}

void F_LayerGetForcedDepth(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, CLayerManager::g_State.forcedDepth);
}
}  // namespace

void InitLayerFunctions() {
    Function_Add("layer_force_draw_depth", F_LayerForceDrawDepth, 2, false);
    Function_Add("layer_is_draw_depth_forced", F_LayerIsDrawDepthForced, 0, false);
    Function_Add("layer_get_forced_depth", F_LayerGetForcedDepth, 0, false);
}
