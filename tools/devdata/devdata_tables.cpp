/*
 * Turns a folder of tab-separated tables into one DevData value and then checks that value as a
 * whole. LoadDevData reads table by table, converting cells with a range for each number, while
 * CheckDevData works on the finished value and compares rows across tables, so it has to run after
 * loading. Both append to a shared Problems list and carry on, which lets one run show many
 * mistakes; the loaded value therefore means something only if that list gained nothing. Tables
 * refer to each other by name or by index, and an index doubles as a position in its vector, which
 * the checks on numbering protect.
 */
#include "tools/devdata/devdata_tables.h"

#include <charconv>
#include <map>
#include <set>

#include "tools/devdata/tsv_table.h"

namespace devdata {

// A null in the third place means the folder has no second language, so code using that field has
// to test it before treating it as text. The 7 is part of the type: adding a folder means raising
// it, and with fewer rows than 7 the rest would be filled with empty entries.
const std::array<LanguageFolder, 7> kLanguageFolders = {{
    {"englanguage", "en", "ja"},
    {"chslanguage", "zhs", nullptr},
    {"chtlanguage", "zht", nullptr},
    {"korlanguage", "ko", nullptr},
    {"fralanguage", "fr", nullptr},
    {"gerlanguage", "de", nullptr},
    {"pollanguage", "pl", nullptr},
}};

namespace {

// An upper bound for one cell, 1048576, not a limit on the number of rows. It also bounds instance
// numbers and sprite references, and it fits an int32_t, so values within it survive the casts
// below.
constexpr int64_t kMaxIndex = 1 << 20;
// Used with both signs for positions and from 1 for sizes. A position plus a size stays at or
// below 2097152, so such sums cannot overflow an int32_t.
constexpr int64_t kMaxCoordinate = 1 << 20;

// A dash stands for "no name" and becomes an empty string, which CheckDevData takes to mean that
// an object has no parent.
std::string OptionalName(const std::string& text) {
    return text == "-" ? std::string() : text;
}

// An empty text or a lone dash gives no parts at all, but empty parts inside a list are kept.
// "a,,b" gives "a", "" and "b", and "a," gives "a" and "", so a caller that refuses empty parts
// has to look for them itself, as CheckSource does.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    if (text.empty() || text == "-") return parts;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        // After the last comma the count is npos, which takes the rest of the text; that final
        // part is added before the loop ends.
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}

// Each row holds one key and its value, so the rows may come in any order. The keys are matched
// one by one, and each value is read with the range of its own field.
void ReadHeader(const std::string& folder, DevData& data, Problems& problems) {
    TsvFile file = ReadTsv(folder, "header.tsv", {"key", "value", "source"}, problems);
    std::set<std::string> seen;
    HeaderValues& h = data.header;
    for (const TsvRow& row : file.rows) {
        TsvCells cells(file, row, problems);
        const std::string& key = cells.Text("key");
        // A repeated key is reported but still read, so the later row's value replaces the earlier
        // one. Keys that match no field are remembered here too, without effect on the check for
        // missing keys.
        if (!seen.insert(key).second) cells.Report("key", "\"" + key + "\" is given twice");
        if (key == "name") {
            h.name = cells.Text("value");
        } else if (key == "display_name") {
            h.displayName = cells.Text("value");
        } else if (key == "version") {
            h.version = static_cast<int32_t>(cells.Integer("value", 14, 16));
        } else if (key == "generation") {
            h.generation = static_cast<uint32_t>(cells.Integer("value", 0, 100));
        } else if (key == "window_width") {
            h.windowWidth = static_cast<int32_t>(cells.Integer("value", 1, 16384));
        } else if (key == "window_height") {
            h.windowHeight = static_cast<int32_t>(cells.Integer("value", 1, 16384));
        } else if (key == "window_flags") {
            // The upper bound is that of the uint32_t field, above what a signed 32-bit number can
            // hold, so the value must not pass through an int32_t on its way.
            h.windowFlags = static_cast<uint32_t>(cells.Integer("value", 0, UINT32_MAX));
        } else if (key == "game_speed") {
            h.gameSpeed = static_cast<float>(cells.Integer("value", 1, 1000));
        } else if (key == "game_id") {
            h.gameId = static_cast<int32_t>(cells.Integer("value", INT32_MIN, INT32_MAX));
        } else if (key == "debug") {
            h.debug = static_cast<uint8_t>(cells.Integer("value", 0, 255));
        } else if (key == "palette_sprite_1bit") {
            h.paletteSprite1Bit = static_cast<int32_t>(cells.Integer("value", 0, kMaxIndex));
        } else if (key == "palette_sprite_2bit") {
            h.paletteSprite2Bit = static_cast<int32_t>(cells.Integer("value", 0, kMaxIndex));
        } else {
            cells.Report("key", "\"" + key + "\" is no header value");
        }
    }
    // These keys must be present. The others, display_name, window_flags, game_id and debug, may
    // be left out, and their fields then keep the values HeaderValues starts with. A key counts as
    // present even if its value was refused.
    for (const char* key : {"name", "version", "generation", "window_width", "window_height", "game_speed",
                            "palette_sprite_1bit", "palette_sprite_2bit"}) {
        if (seen.count(key) == 0) problems.Add(file.name + ": no value for \"" + key + "\"");
    }
}

// The checks every indexed table shares: indices 0, 1, 2, ... in order; names unique and of
// the characters a function name can carry.
template <typename Row>
void CheckIndexedNames(const char* table, const std::vector<Row>& rows, Problems& problems) {
    // Works for any row type with an index and a name. One gap shows up on every row after it:
    // with indices 0, 1, 3, 4 the rows at positions 2 and 3 are both reported. Names need to be
    // unique only within one table, as the set is new for each call.
    std::set<std::string> names;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (row.index != static_cast<int32_t>(i)) {
            problems.Add(std::string(table) + ": row " + std::to_string(i) + " has index " +
                         std::to_string(row.index) + "; indices run from 0 without gaps");
        }
        if (!names.insert(row.name).second) {
            problems.Add(std::string(table) + ": the name \"" + row.name + "\" is used twice");
        }
        bool plain = !row.name.empty();
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold for bytes above 127. One bad character settles the result, since plain can
        // never turn true again.
        for (char c : row.name) plain = plain && (isalnum(static_cast<unsigned char>(c)) || c == '_');
        if (!plain)
            problems.Add(std::string(table) + ": \"" + row.name +
                         "\" is not a name of letters, digits and _");
    }
}

// Tests the form of the source only and does not look the names up. "abc_1,def" passes, and so
// does "guess", which is an ordinary name here. "3abc" fails for its leading digit, "a, b" for the
// space, and "a," for the empty part at its end.
void CheckSource(const std::string& table, const std::string& what, const std::string& source,
                 Problems& problems) {
    // Each part names the game's script, object or row the values come from, or is `guess`.
    std::vector<std::string> parts = SplitCommas(source);
    // An empty source or a dash has no parts, so a row that gives no origin for its values is
    // reported.
    bool ok = !parts.empty();
    for (const std::string& part : parts) {
        bool name = !part.empty() && !isdigit(static_cast<unsigned char>(part[0]));
        for (char c : part) name = name && (isalnum(static_cast<unsigned char>(c)) || c == '_');
        ok = ok && name;
    }
    if (!ok)
        problems.Add(table + ": " + what + ": the source \"" + source +
                     "\" names no script, object or row and is no guess");
}

}  // namespace

// Returns the row's own index column, not its position, and -1 if no row has the name. The first
// match wins when a name is used twice. The search is linear, as is the one for rooms.
int32_t DevData::ObjectIndex(const std::string& name) const {
    for (const ObjectRow& row : objects) {
        if (row.name == name) return row.index;
    }
    return -1;
}

int32_t DevData::RoomIndex(const std::string& name) const {
    for (const RoomRow& row : rooms) {
        if (row.name == name) return row.index;
    }
    return -1;
}

// Every table is read even when an earlier one had problems, and DevData is returned in either
// case. Only single cells, and pairs within one row, are judged here; whether a referenced row
// exists is left to CheckDevData, because tables loaded later are not there yet.
DevData LoadDevData(const std::string& folder, Problems& problems) {
    DevData data;
    ReadHeader(folder, data, problems);

    TsvFile file = ReadTsv(folder, "options.tsv", {"flag", "source"}, problems);
    for (const TsvRow& row : file.rows)
        data.optionFlags.push_back(TsvCells(file, row, problems).Text("flag"));

    file = ReadTsv(
        folder, "objects.tsv",
        {"index", "name", "parent", "sprite", "mask", "depth", "visible", "solid", "persistent", "source"},
        problems);
    for (const TsvRow& row : file.rows) {
        TsvCells c(file, row, problems);
        // Values in braces are evaluated from left to right, so bad cells are reported in the
        // order written here. Sprite and mask accept -1 for "none", while depth may be any 32-bit
        // number, negative ones included.
        data.objects.push_back(ObjectRow{
            static_cast<int32_t>(c.Integer("index", 0, kMaxIndex)), c.Text("name"),
            OptionalName(c.Text("parent")), static_cast<int32_t>(c.Integer("sprite", -1, kMaxIndex)),
            static_cast<int32_t>(c.Integer("mask", -1, kMaxIndex)),
            static_cast<int32_t>(c.Integer("depth", INT32_MIN, INT32_MAX)), c.Flag("visible"),
            c.Flag("solid"), c.Flag("persistent"), c.Text("source")});
    }

    file = ReadTsv(folder, "rooms.tsv",
                   {"index", "name", "width", "height", "speed", "persistent", "view_x", "view_y",
                    "view_width", "view_height", "port_width", "port_height", "source"},
                   problems);
    for (const TsvRow& row : file.rows) {
        TsvCells c(file, row, problems);
        RoomRow room;
        room.index = static_cast<int32_t>(c.Integer("index", 0, kMaxIndex));
        room.name = c.Text("name");
        room.width = static_cast<int32_t>(c.Integer("width", 1, kMaxCoordinate));
        room.height = static_cast<int32_t>(c.Integer("height", 1, kMaxCoordinate));
        room.speed = static_cast<int32_t>(c.Integer("speed", 1, 1000));
        room.persistent = c.Flag("persistent");
        // The view may start left of or above the room, so its position can be negative; view and
        // port sizes start at 1, which rules out empty rectangles.
        room.viewX = static_cast<int32_t>(c.Integer("view_x", -kMaxCoordinate, kMaxCoordinate));
        room.viewY = static_cast<int32_t>(c.Integer("view_y", -kMaxCoordinate, kMaxCoordinate));
        room.viewWidth = static_cast<int32_t>(c.Integer("view_width", 1, kMaxCoordinate));
        room.viewHeight = static_cast<int32_t>(c.Integer("view_height", 1, kMaxCoordinate));
        room.portWidth = static_cast<int32_t>(c.Integer("port_width", 1, kMaxCoordinate));
        room.portHeight = static_cast<int32_t>(c.Integer("port_height", 1, kMaxCoordinate));
        room.source = c.Text("source");
        data.rooms.push_back(std::move(room));
    }

    file = ReadTsv(folder, "room_instances.tsv", {"room", "number", "x", "y", "object", "source"}, problems);
    for (const TsvRow& row : file.rows) {
        TsvCells c(file, row, problems);
        data.placements.push_back(
            PlacementRow{c.Text("room"), static_cast<int32_t>(c.Integer("number", 0, kMaxIndex)),
                         static_cast<int32_t>(c.Integer("x", -kMaxCoordinate, kMaxCoordinate)),
                         static_cast<int32_t>(c.Integer("y", -kMaxCoordinate, kMaxCoordinate)),
                         c.Text("object"), c.Text("source")});
    }

    file = ReadTsv(folder, "sprites.tsv",
                   {"index", "name", "frames", "width", "height", "xorigin", "yorigin", "source"}, problems);
    for (const TsvRow& row : file.rows) {
        TsvCells c(file, row, problems);
        // The origin may be negative or lie beyond the image, as it is not compared with the width
        // and height. At least one frame is required, so frame 0 is valid for every sprite within
        // these ranges.
        data.sprites.push_back(SpriteRow{static_cast<int32_t>(c.Integer("index", 0, kMaxIndex)),
                                         c.Text("name"), static_cast<int32_t>(c.Integer("frames", 1, 4096)),
                                         static_cast<int32_t>(c.Integer("width", 1, 2048)),
                                         static_cast<int32_t>(c.Integer("height", 1, 2048)),
                                         static_cast<int32_t>(c.Integer("xorigin", -2048, 2048)),
                                         static_cast<int32_t>(c.Integer("yorigin", -2048, 2048)),
                                         c.Text("source")});
    }

    file = ReadTsv(folder, "sounds.tsv", {"index", "name", "kind", "group", "source"}, problems);
    for (const TsvRow& row : file.rows) {
        TsvCells c(file, row, problems);
        const std::string& kind = c.Text("kind");
        // A wrong kind is reported and the row is kept as an effect. Dropping it would shift the
        // later sounds and make CheckIndexedNames complain about rows that are right.
        if (kind != "music" && kind != "effect")
            c.Report("kind", "\"" + kind + "\" is neither music nor effect");
        data.sounds.push_back(SoundRow{static_cast<int32_t>(c.Integer("index", 0, kMaxIndex)), c.Text("name"),
                                       kind == "music", static_cast<int32_t>(c.Integer("group", 0, 255)),
                                       c.Text("source")});
    }

    file = ReadTsv(folder, "audio_groups.tsv", {"index", "name", "source"}, problems);
    for (const TsvRow& row : file.rows) {
        TsvCells c(file, row, problems);
        data.audioGroups.push_back(AudioGroupRow{static_cast<int32_t>(c.Integer("index", 0, 255)),
                                                 c.Text("name"), c.Text("source")});
    }

    file = ReadTsv(folder, "fonts.tsv", {"index", "name", "size", "first", "last", "source"}, problems);
    for (const TsvRow& row : file.rows) {
        TsvCells c(file, row, problems);
        FontRow font{static_cast<int32_t>(c.Integer("index", 0, kMaxIndex)),
                     c.Text("name"),
                     static_cast<int32_t>(c.Integer("size", 4, 128)),
                     static_cast<int32_t>(c.Integer("first", 0, 0xFFFF)),
                     static_cast<int32_t>(c.Integer("last", 0, 0xFFFF)),
                     c.Text("source")};
        // Equal values are accepted and describe a range of one character, such as 65 to 65.
        if (font.last < font.first) c.Report("last", "below the first character");
        data.fonts.push_back(font);
    }

    file = ReadTsv(folder, "shaders.tsv", {"index", "name", "uniforms", "samplers", "source"}, problems);
    for (const TsvRow& row : file.rows) {
        TsvCells c(file, row, problems);
        ShaderRow shader{
            static_cast<int32_t>(c.Integer("index", 0, kMaxIndex)), c.Text("name"), {}, {}, c.Text("source")};
        // Each entry is a name and a component count. For "u_colour:4" the colon is at position 8,
        // the number is read from position 9, and the pair stored is "u_colour" and 4.
        for (const std::string& uniform : SplitCommas(c.Text("uniforms"))) {
            size_t colon = uniform.find(':');
            int32_t components = 0;
            if (colon != std::string::npos) {
                // When no number can be read, from_chars leaves components at 0, so "u_colour:"
                // and "u_colour:x" fail the range test below without a look at its error code.
                std::from_chars(uniform.data() + colon + 1, uniform.data() + uniform.size(), components);
            }
            if (colon == std::string::npos || colon == 0 || components < 1 || components > 4) {
                c.Report("uniforms", "\"" + uniform + "\" is not name:components (1 to 4)");
                // Only this uniform is left out. The shader itself is still added, which keeps the
                // later shaders at their positions.
                continue;
            }
            shader.uniforms.emplace_back(uniform.substr(0, colon), components);
        }
        shader.samplers = SplitCommas(c.Text("samplers"));
        data.shaders.push_back(std::move(shader));
    }

    file = ReadTsv(folder, "palettes.tsv", {"index", "colour0", "colour1", "colour2", "colour3", "source"},
                   problems);
    for (const TsvRow& row : file.rows) {
        TsvCells c(file, row, problems);
        // Palette numbers start at 1, unlike the other indices, so palette 1 is at position 0 of
        // the vector.
        data.palettes.push_back(
            PaletteRow{static_cast<int32_t>(c.Integer("index", 1, 255)),
                       {c.Colour("colour0"), c.Colour("colour1"), c.Colour("colour2"), c.Colour("colour3")},
                       c.Text("source")});
    }

    file = ReadTsv(folder, "button_faces.tsv",
                   {"sprite", "frame", "left", "top", "right", "bottom", "label", "label_at", "source"},
                   problems);
    for (const TsvRow& row : file.rows) {
        TsvCells c(file, row, problems);
        FaceRow face;
        // These ranges are only coarse limits. The sprite's real frame count and size are compared
        // in CheckDevData, once the sprite is known to exist.
        face.sprite = static_cast<int32_t>(c.Integer("sprite", 0, 100000));
        face.frame = static_cast<int32_t>(c.Integer("frame", 0, 100000));
        face.left = static_cast<int32_t>(c.Integer("left", 0, 4096));
        face.top = static_cast<int32_t>(c.Integer("top", 0, 4096));
        face.right = static_cast<int32_t>(c.Integer("right", 0, 4096));
        face.bottom = static_cast<int32_t>(c.Integer("bottom", 0, 4096));
        face.label = c.Text("label");
        face.source = c.Text("source");
        // The word "inside" assigns nothing and leaves labelAt as FaceRow starts it; an unknown
        // word does the same after being reported.
        const std::string& at = c.Text("label_at");
        if (at == "above")
            face.labelAt = LabelPlace::Above;
        else if (at == "below")
            face.labelAt = LabelPlace::Below;
        else if (at != "inside")
            c.Report("label_at", "\"" + at + "\" is none of inside, above and below");
        data.faces.push_back(std::move(face));
    }

    file = ReadTsv(folder, "languages.tsv", {"order", "table", "global", "rows", "source"}, problems);
    for (const TsvRow& row : file.rows) {
        TsvCells c(file, row, problems);
        data.languageTables.push_back(LanguageTableRow{
            static_cast<int32_t>(c.Integer("order", 1, 1000)), c.Text("table"), c.Text("global"),
            static_cast<int32_t>(c.Integer("rows", 1, 100000)), c.Text("source")});
    }
    return data;
}

// Upper-case letters are refused, while the space is allowed, unlike in table names. The
// comparisons do not depend on the locale.
bool LabelCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ' ';
}

// Goes through all tables without stopping at the first problem. The numbering checks come first
// because the later ones treat an index as a position in its vector.
void CheckDevData(const DevData& data, Problems& problems) {
    CheckIndexedNames("objects.tsv", data.objects, problems);
    CheckIndexedNames("rooms.tsv", data.rooms, problems);
    CheckIndexedNames("sprites.tsv", data.sprites, problems);
    CheckIndexedNames("sounds.tsv", data.sounds, problems);
    CheckIndexedNames("audio_groups.tsv", data.audioGroups, problems);
    CheckIndexedNames("fonts.tsv", data.fonts, problems);
    CheckIndexedNames("shaders.tsv", data.shaders, problems);

    auto spriteExists = [&](int32_t sprite) {
        return sprite >= 0 && sprite < static_cast<int32_t>(data.sprites.size());
    };
    for (const ObjectRow& object : data.objects) {
        std::string what = "object " + std::to_string(object.index) + " \"" + object.name + "\"";
        CheckSource("objects.tsv", what, object.source, problems);
        if (!object.parent.empty()) {
            int32_t parent = data.ObjectIndex(object.parent);
            if (parent < 0)
                problems.Add("objects.tsv: " + what + ": its parent \"" + object.parent + "\" is no object");
            // A chain that comes back to the object never ends.
            std::set<int32_t> chain{object.index};
            while (parent >= 0) {
                // The chain starts with the object's own index, so an object that names itself as
                // parent is caught on the first pass. With 0 under 1 and 1 under 0, index 1 is
                // added and the return to 0 is the repeat that ends the walk.
                if (!chain.insert(parent).second) {
                    problems.Add("objects.tsv: " + what + ": its parents lead back to itself");
                    break;
                }
                parent = data.ObjectIndex(data.objects[static_cast<size_t>(parent)].parent);
            }
        }
        if (object.sprite != -1 && !spriteExists(object.sprite)) {
            problems.Add("objects.tsv: " + what + ": sprite " + std::to_string(object.sprite) +
                         " does not exist");
        }
        if (object.mask != -1 && !spriteExists(object.mask)) {
            problems.Add("objects.tsv: " + what + ": mask sprite " + std::to_string(object.mask) +
                         " does not exist");
        }
    }
    for (const RoomRow& room : data.rooms)
        CheckSource("rooms.tsv", "room \"" + room.name + "\"", room.source, problems);
    if (data.rooms.empty()) problems.Add("rooms.tsv: no room: a game without rooms does not start");

    std::set<std::pair<std::string, int32_t>> placed;
    for (const PlacementRow& placement : data.placements) {
        std::string what =
            "instance " + std::to_string(placement.number) + " of room \"" + placement.room + "\"";
        CheckSource("room_instances.tsv", what, placement.source, problems);
        if (data.RoomIndex(placement.room) < 0)
            problems.Add("room_instances.tsv: " + what + ": no such room");
        if (data.ObjectIndex(placement.object) < 0) {
            problems.Add("room_instances.tsv: " + what + ": \"" + placement.object + "\" is no object");
        }
        if (!placed.insert({placement.room, placement.number}).second) {
            problems.Add("room_instances.tsv: " + what + " is given twice");
        }
    }
    // Each room numbers its placements 0, 1, 2, ...
    std::map<std::string, int32_t> counts;
    // The counts must be complete before the next loop, since a number is compared with the room's
    // total.
    for (const PlacementRow& placement : data.placements) ++counts[placement.room];
    for (const PlacementRow& placement : data.placements) {
        // Numbers that are unique and below the count fill 0 to count - 1 exactly, in whatever
        // order the rows come. Three instances numbered 0, 1, 3 give a count of 3, and 3 is
        // reported. With 0, 0, 2 nothing is reported here, as the repeat was caught above.
        if (placement.number >= counts[placement.room]) {
            problems.Add("room_instances.tsv: room \"" + placement.room +
                         "\" numbers its instances with a gap (" + std::to_string(placement.number) + ")");
        }
    }

    for (const SpriteRow& sprite : data.sprites)
        CheckSource("sprites.tsv", "sprite " + sprite.name, sprite.source, problems);
    for (const SoundRow& sound : data.sounds) {
        CheckSource("sounds.tsv", "sound " + sound.name, sound.source, problems);
        if (sound.group >= static_cast<int32_t>(data.audioGroups.size())) {
            problems.Add("sounds.tsv: sound " + sound.name + ": audio group " + std::to_string(sound.group) +
                         " does not exist");
        }
    }
    for (const AudioGroupRow& group : data.audioGroups)
        CheckSource("audio_groups.tsv", "audio group " + group.name, group.source, problems);
    for (const FontRow& font : data.fonts)
        CheckSource("fonts.tsv", "font " + font.name, font.source, problems);
    for (const ShaderRow& shader : data.shaders)
        CheckSource("shaders.tsv", "shader " + shader.name, shader.source, problems);

    for (size_t i = 0; i < data.palettes.size(); ++i) {
        const PaletteRow& palette = data.palettes[i];
        CheckSource("palettes.tsv", "palette " + std::to_string(palette.index), palette.source, problems);
        // The row at position 0 must carry index 1, the row at position 1 index 2, and so on.
        if (palette.index != static_cast<int32_t>(i) + 1) {
            problems.Add("palettes.tsv: row " + std::to_string(i) + " has index " +
                         std::to_string(palette.index) + "; palettes are numbered from 1 without gaps");
        }
    }
    // Unlike an object's sprite, these two have no "none" value: -1 would be reported as missing.
    for (int32_t sprite : {data.header.paletteSprite1Bit, data.header.paletteSprite2Bit}) {
        if (!spriteExists(sprite))
            problems.Add("header.tsv: the palette sprite " + std::to_string(sprite) + " does not exist");
    }

    for (const FaceRow& face : data.faces) {
        std::string what = "the face \"" + face.label + "\" on sprite " + std::to_string(face.sprite) +
                           " frame " + std::to_string(face.frame);
        CheckSource("button_faces.tsv", what, face.source, problems);
        if (!spriteExists(face.sprite)) {
            problems.Add("button_faces.tsv: " + what + ": no such sprite");
            // The frame and rectangle tests need the sprite's row, so they are skipped when there
            // is none to look up.
            continue;
        }
        const SpriteRow& sprite = data.sprites[static_cast<size_t>(face.sprite)];
        if (face.frame >= sprite.frames)
            problems.Add("button_faces.tsv: " + what + ": the sprite has no such frame");
        // Right and bottom are the last pixels inside the face, not one past them: on a sprite 64
        // wide, 63 is accepted and 64 is reported. Left and right must differ, as must top and
        // bottom.
        if (face.left >= face.right || face.top >= face.bottom || face.right >= sprite.width ||
            face.bottom >= sprite.height) {
            problems.Add("button_faces.tsv: " + what + ": the rectangle is not within the sprite's " +
                         std::to_string(sprite.width) + " x " + std::to_string(sprite.height));
        }
        // A label above takes the kLabelLineHeight rows before top, and one below takes as many
        // after bottom, whose last row must still be on the sprite. If the line height were 10, a
        // sprite 40 high would allow a bottom of 29 but not 30.
        if ((face.labelAt == LabelPlace::Above && face.top < kLabelLineHeight) ||
            (face.labelAt == LabelPlace::Below && face.bottom + kLabelLineHeight >= sprite.height))
            problems.Add("button_faces.tsv: " + what + ": the label's line runs off the sprite");
        for (char c : face.label)
            if (!LabelCharacter(c)) {
                problems.Add("button_faces.tsv: " + what +
                             ": the label has a character the labels cannot show");
                // One problem per label is enough, however many of its characters are wrong.
                break;
            }
    }

    std::set<std::string> tables, globals;
    for (size_t i = 0; i < data.languageTables.size(); ++i) {
        const LanguageTableRow& table = data.languageTables[i];
        CheckSource("languages.tsv", "table " + table.table, table.source, problems);
        // The order column counts from 1 and must agree with the row's place in the file, so
        // moving a table means renumbering the rows it passes.
        if (table.order != static_cast<int32_t>(i) + 1) {
            problems.Add("languages.tsv: the table \"" + table.table + "\" is not in load order");
        }
        if (!tables.insert(table.table).second)
            problems.Add("languages.tsv: the table \"" + table.table + "\" is given twice");
        if (!globals.insert(table.global).second)
            problems.Add("languages.tsv: the grid \"" + table.global + "\" is given twice");
        // Stricter than the names of the indexed tables: upper-case letters and underscores are
        // refused, and so is an empty name. The grid's name is only tested for being unique.
        bool plain = !table.table.empty();
        for (char c : table.table)
            plain =
                plain && (islower(static_cast<unsigned char>(c)) || isdigit(static_cast<unsigned char>(c)));
        if (!plain)
            problems.Add("languages.tsv: \"" + table.table +
                         "\" is no file name of lower-case letters and digits");
    }
}

}  // namespace devdata
