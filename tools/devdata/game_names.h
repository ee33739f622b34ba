// The assets the game names: every sprite, sound, font, room and object index (or object name)
// that a game source or a committed table of the game uses, read from the text of the game's
// folder, so that the build can refuse a data set that lacks one. The reading is by pattern, not
// by compiling: a call's asset argument counts when it is a number, a named constant of a number
// (`kTownMusic`, found in the same file, then the same folder, then anywhere when it has one
// value), or an object of game_objects.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/devdata/devdata_tables.h"
#include "tools/devdata/problems.h"

namespace devdata {

enum class AssetKind { kSprite, kSound, kFont, kRoom, kObject };

// One use of an asset: by index, or (objects) by name with the index the game gives it (-1 when
// only the name is known).
struct AssetUse {
    AssetKind kind = AssetKind::kSprite;
    int32_t index = -1;
    std::string name;
    std::string where;  // "game/combat/combat_strikes.cpp:47"
};

// A column of a committed game table that holds assets: the table's path under the game folder,
// the column's header name, and (for a list of values in one cell) the element, else -1.
struct AssetColumn {
    const char* table;
    const char* column;
    int32_t element;
    AssetKind kind;
};
// The game's tables' asset columns.
extern const std::vector<AssetColumn> kGameAssetColumns;

struct GameNames {
    std::vector<AssetUse> uses;
    // The objects whose Draw draws their own sprite_index, with where, and the objects whose
    // code (or the code that makes them) sets their sprite_index, whose data sprite may stay empty.
    std::map<std::string, std::string> drawOwnSprite;
    std::set<std::string> setOwnSprite;
};

// A game source file (`path` as it is named in messages): its asset calls, its named constants
// and object constants, its self-drawing objects. Constants are resolved by ResolveGameNames.
class GameNameReader {
public:
    void AddSource(const std::string& path, const std::string& text);
    // A statement table: the cells of `columns` that belong to it.
    void AddTable(const std::string& path, const std::string& text, const std::vector<AssetColumn>& columns);
    // The uses, with every constant resolved (one that cannot be is left out).
    GameNames Names() const;

private:
    struct Pending {
        AssetKind kind;
        std::string argument;  // a number, a constant, or game_objects::name
        std::string file;
        int line;
    };
    std::vector<Pending> m_pending;
    std::vector<AssetUse> m_objects;  // the objects of game_objects, by name and index
    // Constants by file, and every file's constants by name.
    std::map<std::string, std::map<std::string, int64_t>> m_constants;
    struct Function {
        std::set<std::string> calls;  // every name its body uses
        bool setsOwnSprite = false;
        bool setsOtherSprite = false;  // of an instance it names
        std::string file;
    };
    std::map<std::string, Function> m_functions;
    // Each object's event functions (its own and the frames its table rows call).
    std::map<std::string, std::set<std::string>> m_objectFunctions;
    std::map<std::string, std::string> m_drawOwn;
};

// Reads every .cpp, .h and .tsv file under `gameFolder` (paths in messages start with "game/").
GameNames ReadGameNames(const std::string& gameFolder, Problems& problems);

// Every use names an asset of the data set (an object by index and by name alike), and every
// object whose Draw draws its own sprite has one in the data (or sets one in its code).
void CheckGameNames(const DevData& data, const GameNames& names, Problems& problems);

}  // namespace devdata
