#include "runner/object/resource_index.h"

#include <string>

#include "runner/core/scripts.h"
#include "runner/object/object_definition.h"
#include "runner/sprite/sprite_table.h"

int ResourceGetTypeIndex(const char* name, int* assetType) {
    if (name == nullptr) return -1;
    // Of the asset kinds, objects, sprites and scripts exist so far; the others join this search
    // in the order of eAssetType as they are loaded.
    int index = Object_Find(name);
    if (index >= 0) {
        *assetType = ASSET_OBJECT;
        return index;
    }
    index = Sprite_Find(name);
    if (index >= 0) {
        *assetType = ASSET_SPRITE;
        return index;
    }
    // Script records carry the "vql_Script_" prefix.
    std::string scriptName = std::string(kScriptNamePrefix) + name;
    index = Script_Find(scriptName.c_str());
    if (index >= 0) {
        *assetType = ASSET_SCRIPT;
        return index;
    }
    return -1;
}
