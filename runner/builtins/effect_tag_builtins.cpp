// The effect, layer-effect and asset-tag builtins: effect instances made by effect-type name,
// their parameters read and written, effects put on layers of the target room (which remembers
// the layers that carry one), enabled and taken off; and the tags of assets read, changed and
// searched. The effect builtins exist in the new runtime only.
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/builtins/layer_builtin_args.h"
#include "runner/builtins/resource_query_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/data/asset_tags.h"
#include "runner/draw/effects.h"
#include "runner/object/layer_manager.h"
#include "runner/object/resource_index.h"
#include "runner/object/room.h"
#include "runner/platform/console.h"

namespace {

// The effect instance of the argument, or null after the error.
EffectInstance* EffectArgument(const RValue* args, int index, const char* message) {
    if (!EffectsManager::IsRValueAnEffect(&args[index])) {
        ZVError("%s", message);
        return nullptr;
    }
    return static_cast<EffectInstance*>(args[index].pObj);
}

// The result becomes a counted copy of the value.
void SetCopy(RValue& result, const RValue* value) {
    FREE_RValue(&result);
    COPY_RValue(&result, value);
}

// --- Effects ---

void F_FxCreate(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 1, "fx_create() - wrong number of arguments")) return;
    EffectInstance* effect = g_EffectsManager.CreateNewEffectInstance(ZVGetString(args, 0), false);
    if (effect != nullptr) SetStruct(result, effect);
}

void F_FxGetName(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    if (!CheckArgCountOr(argc, 1, "fx_get_name() - wrong number of arguments")) return;
    EffectInstance* effect = EffectArgument(args, 0, "fx_get_name() - parameter should be an FX object");
    if (effect == nullptr) return;
    const char* name = effect->m_pInfo != nullptr ? effect->m_pInfo->name : nullptr;
    ZVCreateString(&result, name != nullptr ? name : "");
}

void F_FxGetParameterNames(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    if (!CheckArgCountOr(argc, 1, "fx_get_parameter_names() - wrong number of arguments")) return;
    EffectInstance* effect =
        EffectArgument(args, 0, "fx_get_parameter_names() - parameter should be an FX object");
    if (effect != nullptr) effect->GetParamNames(result);
}

void F_FxGetParameter(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 2, "fx_get_parameter() - wrong number of arguments")) return;
    EffectInstance* effect =
        EffectArgument(args, 0, "fx_get_parameter() - first parameter should be an FX object");
    if (effect == nullptr) return;
    if (const RValue* value = effect->GetParamVar(ZVGetString(args, 1)); value != nullptr)
        SetCopy(result, value);
}

void F_FxGetParameters(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 1, "fx_get_parameters() - wrong number of arguments")) return;
    EffectInstance* effect =
        EffectArgument(args, 0, "fx_get_parameters() - parameter should be an FX object");
    if (effect == nullptr) return;
    if (ZVObjectBase* parameters = effect->GetParamVars(); parameters != nullptr)
        SetStruct(result, parameters);
}

void F_FxGetSingleLayer(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, 0);
    if (!CheckArgCountOr(argc, 1, "fx_get_single_layer() - wrong number of arguments")) return;
    EffectInstance* effect =
        EffectArgument(args, 0, "fx_get_single_layer() - parameter should be an FX object");
    if (effect == nullptr) return;
    const RValue* flag = effect->GetVar("kfAffectsSingleLayerOnly");
    SetNumber(result, flag != nullptr && flag->Kind() != VALUE_UNDEFINED && BOOL_RValue(flag) ? 1 : 0);
}

void F_FxSetParameter(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (argc < 3) {
        ZVError("fx_set_parameter() - wrong number of arguments");
        return;
    }
    EffectInstance* effect =
        EffectArgument(args, 0, "fx_set_parameter() - first parameter should be an FX object");
    if (effect == nullptr) return;
    const char* name = ZVGetString(args, 1);
    if (argc == 3) {
        effect->SetParamVar(name, &args[2]);
        return;
    }
    // Several values: an array of them.
    RValue values = {{0.0}, 0, VALUE_UNDEFINED};
    CreateArray(&values, {});
    for (int i = 2; i < argc; ++i) AddRValueToArray(&values, &args[i]);
    effect->SetParamVar(name, &values);
    FREE_RValue(&values);
}

void F_FxSetParameters(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 2, "fx_set_parameters() - wrong number of arguments")) return;
    EffectInstance* effect =
        EffectArgument(args, 0, "fx_set_parameters() - first parameter should be an FX object");
    if (effect == nullptr) return;
    if (args[1].Kind() != VALUE_STRUCT || args[1].pObj == nullptr) {
        ZVError("fx_set_parameters() - second parameter should be a parameter struct");
        return;
    }
    effect->SetParamVars(args[1].pObj);
}

void F_FxSetSingleLayer(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 2, "fx_set_single_layer() - wrong number of arguments")) return;
    EffectInstance* effect =
        EffectArgument(args, 0, "fx_set_single_layer() - first parameter should be an FX object");
    if (effect == nullptr) return;
    uint8_t flag = ZVGetBool(args, 1) ? 1 : 0;
    effect->SetParam("kfAffectsSingleLayerOnly", eEPT_Bool, 1, &flag);
}

// --- Effects on layers ---

void F_LayerSetFx(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 2, "layer_set_fx() - wrong number of arguments")) return;
    if (!EffectsManager::IsRValueAnEffect(&args[1])) {
        ZVError("layer_set_fx() - second parameter should be an FX object");
        return;
    }
    CRoom* room = CLayerManager::GetTargetRoomObj();
    CLayer* layer = LayerArgument(args, 0);
    if (room == nullptr || layer == nullptr) return;
    layer->SetEffect(&args[1]);
    room->AddEffectLayerID(layer->m_id);
}

void F_LayerGetFx(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 1, "layer_get_fx() - wrong number of arguments")) return;
    const CLayer* layer = LayerArgument(args, 0);
    if (layer != nullptr && EffectsManager::IsRValueAnEffect(&layer->m_effect))
        SetCopy(result, &layer->m_effect);
}

void F_LayerClearFx(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 1, "layer_get_fx() - wrong number of arguments")) return;
    CRoom* room = CLayerManager::GetTargetRoomObj();
    CLayer* layer = LayerArgument(args, 0);
    if (room == nullptr || layer == nullptr) return;
    layer->SetEffect(nullptr);
    room->RemoveEffectLayerID(layer->m_id);
}

// The flag set here is the one the room's effect step takes over for drawing.
void F_LayerEnableFx(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 2, "layer_enable_fx() - wrong number of arguments")) return;
    if (CLayer* layer = LayerArgument(args, 0); layer != nullptr)
        layer->m_effectToBeEnabled = ZVGetBool(args, 1);
}

void F_LayerFxIsEnabled(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, 1);
    if (!CheckArgCountOr(argc, 1, "layer_fx_is_enabled() - wrong number of arguments")) return;
    if (const CLayer* layer = LayerArgument(args, 0); layer != nullptr)
        SetNumber(result, layer->m_effectToBeEnabled ? 1 : 0);
}

// --- Tags ---

// The tags argument as texts (pointing into the argument's strings); false after the console
// line when it is neither a string nor an array of them.
bool ParseTagsArray(const RValue* args, int position, const char* builtin, std::vector<const char*>& tags) {
    tags.clear();
    const RValue& value = args[position];
    if (value.Kind() == VALUE_STRING) {
        tags.push_back(RefString_Text(value.pRefString));
        return true;
    }
    if (value.Kind() == VALUE_ARRAY) {
        const RefDynamicArrayOfRValue* array = value.pRefArray;
        if (array == nullptr || array->m_Array == nullptr) {
            dbg_csol->Output("%s: array parameter %d invalid\n", builtin, position + 1);
            return false;
        }
        for (int32_t i = 0; i < array->length; ++i)
            if (array->m_Array[i].Kind() == VALUE_STRING)
                tags.push_back(RefString_Text(array->m_Array[i].pRefString));
        return true;
    }
    dbg_csol->Output("%s: parameter %d should be string or array of strings\n", builtin, position + 1);
    return false;
}

void SetStrings(RValue& result, const std::vector<const char*>& texts) {
    CreateArray(&result, {});
    for (const char* text : texts) {
        RValue cell = {{0.0}, 0, VALUE_UNDEFINED};
        ZVCreateString(&cell, text != nullptr ? text : "");
        AddRValueToArray(&result, &cell);
        FREE_RValue(&cell);
    }
}

// The asset of the first arguments: a name, or an index with its kind code at `kindAt`. False
// after the error when the count is wrong or the kind code is missing.
bool AssetArgument(int argc, const RValue* args, int least, int most, int kindAt, const char* builtin,
                   int32_t& index, int32_t& kind) {
    if (argc < least || argc > most) {
        ZVError("%s() - wrong number of arguments", builtin);
        return false;
    }
    if (args[0].Kind() == VALUE_STRING) {
        int type = -1;
        index = ResourceGetTypeIndex(RefString_Text(args[0].pRefString), &type);
        kind = index < 0 ? -1 : type;
        return true;
    }
    if (argc <= kindAt) {
        ZVError("%s() - asset type argument is required", builtin);
        return false;
    }
    index = ZVGetInt32(args, 0);
    kind = ZVGetInt32(args, kindAt);
    return true;
}

void F_TagGetAssetIds(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    CreateArray(&result, {});
    if (!CheckArgCountOr(argc, 2, "tag_get_asset_ids() - wrong number of arguments")) return;
    std::vector<const char*> tags;
    if (!ParseTagsArray(args, 0, "tag_get_asset_ids", tags)) return;
    int32_t kind = ZVGetInt32(args, 1);
    std::vector<int32_t> ids = g_TagManager.FindAssetsIds(tags.data(), kind, static_cast<int>(tags.size()));
    std::vector<double> numbers(ids.begin(), ids.end());
    CreateArray(&result, numbers.data(), static_cast<int32_t>(numbers.size()));
}

void F_TagGetAssets(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    CreateArray(&result, {});
    if (!CheckArgCountOr(argc, 1, "tag_get_assets() - wrong number of arguments")) return;
    std::vector<const char*> tags;
    if (!ParseTagsArray(args, 0, "tag_get_assets", tags)) return;
    SetStrings(result, g_TagManager.FindAssetNames(tags.data(), static_cast<int>(tags.size())));
}

void F_AssetGetTags(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    CreateArray(&result, {});
    int32_t index = -1, kind = -1;
    if (argc < 1 || argc > 2) {
        ZVError("tag_get_assets() - wrong number of arguments");
        return;
    }
    if (!AssetArgument(argc, args, 1, 2, 1, "asset_get_tags", index, kind)) return;
    const STagList* list = g_TagManager.GetTags(index, kind);
    std::vector<const char*> tags;
    if (list != nullptr) tags.assign(list->tags, list->tags + list->count);
    SetStrings(result, tags);
}

// asset_add_tags, asset_remove_tags, asset_has_tags and asset_has_any_tag: (asset, tags[, kind]).
template <typename Apply>
void ChangeTags(RValue& result, int argc, RValue* args, const char* builtin, const char* parseName,
                Apply apply) {
    SetNumber(result, 0);
    int32_t index = -1, kind = -1;
    if (!AssetArgument(argc, args, 2, 3, 2, builtin, index, kind)) return;
    std::vector<const char*> tags;
    if (!ParseTagsArray(args, 1, parseName, tags)) return;
    SetNumber(result, apply(index, kind, tags.data(), static_cast<int>(tags.size())) ? 1 : 0);
}

void F_AssetAddTags(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    ChangeTags(result, argc, args, "asset_add_tags", "asset_add_tags",
               [](int32_t i, int32_t k, const char** t, int n) { return g_TagManager.AddTags(i, k, t, n); });
}

void F_AssetRemoveTags(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    ChangeTags(
        result, argc, args, "asset_remove_tags", "asset_remove_tags",
        [](int32_t i, int32_t k, const char** t, int n) { return g_TagManager.RemoveTags(i, k, t, n); });
}

void F_AssetHasTags(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    ChangeTags(result, argc, args, "asset_has_tag", "asset_has_tag",
               [](int32_t i, int32_t k, const char** t, int n) {
                   return g_TagManager.AssetHasTags(i, k, t, n, true);
               });
}

void F_AssetHasAnyTag(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    ChangeTags(result, argc, args, "asset_has_any_tag", "asset_has_tag",
               [](int32_t i, int32_t k, const char** t, int n) {
                   return g_TagManager.AssetHasTags(i, k, t, n, false);
               });
}

void F_AssetClearTags(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, 0);
    int32_t index = -1, kind = -1;
    if (!AssetArgument(argc, args, 1, 2, 1, "asset_clear_tags", index, kind)) return;
    SetNumber(result, g_TagManager.RemoveAllTags(index, kind) ? 1 : 0);
}

}  // namespace

void RegisterEffectResourceFunctions() {
    Function_Add("fx_create", F_FxCreate, 1, false);
    Function_Add("fx_get_name", F_FxGetName, 1, false);
    Function_Add("fx_get_parameter_names", F_FxGetParameterNames, 1, false);
    Function_Add("fx_get_parameter", F_FxGetParameter, 2, false);
    Function_Add("fx_get_parameters", F_FxGetParameters, 1, false);
    Function_Add("fx_get_single_layer", F_FxGetSingleLayer, 1, false);
    Function_Add("fx_set_parameter", F_FxSetParameter, -1, false);
    Function_Add("fx_set_parameters", F_FxSetParameters, 2, false);
    Function_Add("fx_set_single_layer", F_FxSetSingleLayer, 2, false);
    Function_Add("layer_set_fx", F_LayerSetFx, 2, false);
    Function_Add("layer_get_fx", F_LayerGetFx, 1, false);
    Function_Add("layer_clear_fx", F_LayerClearFx, 1, false);
    Function_Add("layer_enable_fx", F_LayerEnableFx, 2, false);
    Function_Add("layer_fx_is_enabled", F_LayerFxIsEnabled, 1, false);
}

void RegisterTagResourceFunctions() {
    // The tag table names the assets it finds through the resource look-up.
    g_TagManager.m_nameOf = ResourceGetName;
    Function_Add("tag_get_asset_ids", F_TagGetAssetIds, 2, false);
    Function_Add("tag_get_assets", F_TagGetAssets, 1, false);
    Function_Add("asset_get_tags", F_AssetGetTags, 1, false);
    Function_Add("asset_add_tags", F_AssetAddTags, 2, false);
    Function_Add("asset_remove_tags", F_AssetRemoveTags, 2, false);
    Function_Add("asset_has_tags", F_AssetHasTags, 2, false);
    Function_Add("asset_has_any_tag", F_AssetHasAnyTag, 2, false);
    Function_Add("asset_clear_tags", F_AssetClearTags, 1, false);
}
