#include "runner/object/resource_index.h"

#include <cstring>
#include <string>

#include "runner/core/scripts.h"
#include "runner/object/object_definition.h"
#include "runner/sprite/sprite_table.h"

namespace {
// The first sprite with exactly that name, or -1 (the table holds no gaps).
int FindSprite(const char* name) {
    for (int32_t i = 0; CSprite* sprite = Sprite_Data(i); ++i) {
        if (sprite->m_name != nullptr && strcmp(sprite->m_name, name) == 0) return i;
    }
    return -1;
}
}  // namespace

int ResourceGetTypeIndex(const char* name, int* assetType) {
    if (name == nullptr) return -1;
    // Of the asset kinds, objects, sprites and scripts exist so far; the others join this search
    // in the order of eAssetType as they are loaded.
    int index = Object_Find(name);
    if (index >= 0) {
        *assetType = ASSET_OBJECT;
        return index;
    }
    index = FindSprite(name);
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
