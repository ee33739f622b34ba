#include "runner/sprite/resource_index.h"

#include <cstring>
#include <string>

#include "runner/run/scripts.h"

int ResourceGetTypeIndex(const char* name, int* assetType) {
    if (name == nullptr) return -1;
    // Of the asset kinds, only the script table exists so far; the others join this search in
    // the order of eAssetType as they are loaded. Script records carry the "vql_Script_" prefix.
    std::string scriptName = std::string(kScriptNamePrefix) + name;
    int index = Script_Find(scriptName.c_str());
    if (index >= 0) {
        *assetType = ASSET_SCRIPT;
        return index;
    }
    return -1;
}
