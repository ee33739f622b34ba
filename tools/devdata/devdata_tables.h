// The development data set as the committed tables under data/devdata describe it: the game's
// objects at their fixed indices, rooms and their placed instances, sprites, sounds and their
// audio groups, fonts, shaders, palettes, the language tables and the header values. Every row
// carries a `source`: the numbered design section its values come from, or "guess" where the
// choice was ours.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/devdata/problems.h"

namespace devdata {

struct HeaderValues {
    std::string name;
    std::string displayName;
    int32_t version = 15;
    uint32_t generation = 2;
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;
    uint32_t windowFlags = 0;
    float gameSpeed = 30;
    int32_t gameId = 0;
    uint8_t debug = 1;
    // The sprites that hold the palettes of the one-bit and the two-bit look.
    int32_t paletteSprite1Bit = -1;
    int32_t paletteSprite2Bit = -1;
};

struct ObjectRow {
    int32_t index = 0;
    std::string name;
    std::string parent;  // empty: none
    int32_t sprite = -1;
    int32_t mask = -1;
    int32_t depth = 0;
    bool visible = true;
    bool solid = false;
    bool persistent = false;
    std::string source;
};

struct RoomRow {
    int32_t index = 0;
    std::string name;
    int32_t width = 0;
    int32_t height = 0;
    int32_t speed = 30;
    bool persistent = false;
    // View 0, the one the room is drawn through: its area in the room and its port's size (the
    // port at the window's top left).
    int32_t viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
    int32_t portWidth = 0, portHeight = 0;
    std::string source;
};

// An instance placed in a room: its number among the room's placements (the n of
// `vql_RoomCC_<room>_<n>_Create`), position and object.
struct PlacementRow {
    std::string room;
    int32_t number = 0;
    int32_t x = 0;
    int32_t y = 0;
    std::string object;
    std::string source;
};

struct SpriteRow {
    int32_t index = 0;
    std::string name;
    int32_t frames = 1;
    int32_t width = 1;
    int32_t height = 1;
    int32_t xOrigin = 0;
    int32_t yOrigin = 0;
    std::string source;
};

struct SoundRow {
    int32_t index = 0;
    std::string name;
    bool music = false;
    int32_t group = 0;
    std::string source;
};

// An audio group: group 0 keeps its sounds' data in game.ios, every other group in
// audiogroup<N>.dat beside it, read when the game loads the group.
struct AudioGroupRow {
    int32_t index = 0;
    std::string name;
    std::string source;
};

struct FontRow {
    int32_t index = 0;
    std::string name;
    int32_t size = 0;  // pixel height of the glyphs
    int32_t first = 32;
    int32_t last = 127;
    std::string source;
};

struct ShaderRow {
    int32_t index = 0;
    std::string name;
    std::vector<std::pair<std::string, int32_t>> uniforms;  // name, float components
    std::vector<std::string> samplers;
    std::string source;
};

// A palette: four colours (0xRRGGBB) from dark to light; the one-bit look uses the first and
// the last.
struct PaletteRow {
    int32_t index = 0;
    std::array<uint32_t, 4> colours{};
    std::string source;
};

// A button's face on a placeholder frame: the rectangle (left, top)-(right, bottom) of frame
// `frame` of sprite `sprite` in the frame's pixels, where the screen that draws the frame takes
// the button's presses, framed and labelled with the button's name.
// Where a face shows its label: in the rectangle's top-left corner, or on a line of its own just
// above or just below the rectangle (where what the screen draws over the button leaves it whole).
enum class LabelPlace { Inside, Above, Below };
// The height of a label's line of its own: a pixel of its field, the letters, a pixel of field.
constexpr int32_t kLabelLineHeight = 7;

struct FaceRow {
    int32_t sprite = 0;
    int32_t frame = 0;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::string label;
    std::string source;
    LabelPlace labelAt = LabelPlace::Inside;
};

// One of the language tables, `zur_<table>.jn`, read into the global grid `global`.
struct LanguageTableRow {
    int32_t order = 0;
    std::string table;
    std::string global;
    int32_t rows = 0;
    std::string source;
};

struct DevData {
    HeaderValues header;
    std::vector<std::string> optionFlags;
    std::vector<ObjectRow> objects;
    std::vector<RoomRow> rooms;
    std::vector<PlacementRow> placements;
    std::vector<SpriteRow> sprites;
    std::vector<SoundRow> sounds;
    std::vector<AudioGroupRow> audioGroups;
    std::vector<FontRow> fonts;
    std::vector<ShaderRow> shaders;
    std::vector<PaletteRow> palettes;
    std::vector<FaceRow> faces;
    std::vector<LanguageTableRow> languageTables;

    // Index of the object, room or sprite of that name; -1 when there is none.
    int32_t ObjectIndex(const std::string& name) const;
    int32_t RoomIndex(const std::string& name) const;
};

// The language folders, in the order of the game's language numbers (English serves two).
struct LanguageFolder {
    const char* folder;      // "englanguage", ...: lower-case, as the game folder stores names
    const char* code;        // the code that opens each placeholder text of column 0
    const char* secondCode;  // the code of column 1, or null when the folder has one column
};
extern const std::array<LanguageFolder, 7> kLanguageFolders;

// Reads every table of the folder; what cannot be read or parsed is reported.
DevData LoadDevData(const std::string& folder, Problems& problems);
// The checks across tables: indices run from 0 without gaps, names are unique, every index or
// name a table refers to exists, every source is "guess" or names sections.
void CheckDevData(const DevData& data, Problems& problems);
// Whether a button face's label can show the character (lower-case letters, digits, '_', ' ').
bool LabelCharacter(char c);

}  // namespace devdata
