// The resource and asset builtins.
// Minimal form: the resource builtins fill this registrar; until then it registers the look-up
// of an asset by name over the kinds the resource index knows.
#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/object/resource_index.h"

namespace {
// asset_get_index(name): the index of the asset with that name, -1 for none (and for a value
// that is no string: no asset is named by a number).
void F_AssetGetIndex(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int type = -1;
    SetNumber(result,
              args[0].Kind() == VALUE_STRING ? ResourceGetTypeIndex(ZVGetString(args, 0), &type) : -1);
}
}  // namespace

void InitResourceFunctions() {
    Function_Add("asset_get_index", F_AssetGetIndex, 1, false);
}
