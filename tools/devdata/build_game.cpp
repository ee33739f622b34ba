/*
 * Builds a complete game data file, its audio group files and its language files from table rows
 * and a list of function names, filling the pictures, sounds and texts with generated
 * placeholders. BuildDevData checks the tables, binds the functions, then feeds one writer chunk
 * by chunk; the helpers above it turn rows into records. Many lists are tied together by position:
 * page items, sprite frames, font atlases and audio entries are all found again by index, so their
 * order must be kept. Failures are gathered in the shared Problems list, and a non-empty list
 * makes BuildDevData answer an empty output. WriteDevDataOutput is the separate last step that
 * puts the result on disk.
 */
#include "tools/devdata/build_game.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/devdata/shader_sources.h"
#include "tools/devdata/texture_pages.h"
#include "tools/gamedata_writer/font_chunk.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/language_file.h"
#include "tools/gamedata_writer/object_chunk.h"
#include "tools/gamedata_writer/options_chunk.h"
#include "tools/gamedata_writer/room_chunk.h"
#include "tools/gamedata_writer/script_chunks.h"
#include "tools/gamedata_writer/sprite_chunk.h"
#include "tools/gamedata_writer/texture_chunks.h"

namespace devdata {

namespace {

// Sprite collision kind: precise, against the frames' masks.
constexpr int32_t kPreciseCollision = 1;
// Room flags: views enabled; layers and sequences follow the record.
constexpr uint32_t kRoomViewsEnabled = 1u;
constexpr uint32_t kRoomLayersAndSequences = 0x30000u;
// Every room is cleared to a mid grey, between the palettes' darkest and lightest colours, so that the game's
// black texts, drawn on what would be a light picture in its own art, can be read on the placeholders' empty
// fields.
constexpr uint32_t kRoomBackdrop = 0x707070;

struct OptionName {
    const char* name;
    gamedata::OptionFlag flag;
};
// The spellings accepted in options.tsv; a name missing here is reported as a problem by Options.
constexpr OptionName kOptionNames[] = {
    {"full_screen", gamedata::kOptionFullScreen},
    {"interpolate", gamedata::kOptionInterpolate},
    {"new_audio", gamedata::kOptionNewAudio},
    {"show_cursor", gamedata::kOptionShowCursor},
    {"sizeable", gamedata::kOptionSizeable},
    {"creation_event_order", gamedata::kOptionCreationEventOrder},
    {"collision_compatibility", gamedata::kOptionCollisionCompatibility},
    {"copy_on_write", gamedata::kOptionCopyOnWrite},
};

gamedata::GameOptions Options(const DevData& data, Problems& problems) {
    gamedata::GameOptions options;
    for (const std::string& flag : data.optionFlags) {
        bool known = false;
        for (const OptionName& option : kOptionNames) {
            if (flag == option.name) {
                options.Set(option.flag);
                known = true;
            }
        }
        // An unknown name is recorded and the loop goes on, so one run reports all the bad names.
        if (!known) problems.Add("options.tsv: \"" + flag + "\" is no option flag");
    }
    return options;
}

// The font records: each font's glyphs on its atlas, the atlas an item of the texture pages.
std::vector<gamedata::FontRecord> Fonts(const DevData& data, const std::vector<FontAtlas>& atlases,
                                        const std::vector<int32_t>& atlasItems,
                                        const std::vector<gamedata::Ref>& items) {
    std::vector<gamedata::FontRecord> fonts;
    // Row, atlas and atlas item are matched by position, which holds only if no font was skipped
    // on the way; BuildDevData gets here only with an empty problem list.
    for (size_t i = 0; i < data.fonts.size() && i < atlases.size(); ++i) {
        const FontRow& row = data.fonts[i];
        gamedata::FontRecord font;
        font.name = row.name;
        font.face = "DejaVu Sans Mono";
        font.size = static_cast<float>(row.size);
        font.first = static_cast<uint16_t>(row.first);
        font.last = static_cast<uint32_t>(row.last);
        // Two steps: the font's position gives the index of its page item, and that index gives
        // the reference WriteTpag answered for the item. An index of -1 must never get here, as
        // the cast would make it a huge one.
        font.atlas = items[static_cast<size_t>(atlasItems[i])];
        font.ascender = atlases[i].lineHeight;
        for (const AtlasGlyph& glyph : atlases[i].glyphs) {
            font.glyphs.push_back(
                {glyph.ch, glyph.x, glyph.y, glyph.w, glyph.h, glyph.shift, glyph.offset, {}});
        }
        fonts.push_back(std::move(font));
    }
    return fonts;
}

// Texture pages and their items, in the order the images were added.
class Pages {
public:
    explicit Pages(int32_t pageSize) : m_packer(pageSize) {}

    // Adds the image; answers the index of its page item, or -1 when it does not fit a page.
    int32_t Add(const Image& image, int32_t untrimmedWidth, int32_t untrimmedHeight) {
        PagePlace place = m_packer.Add(image);
        // Nothing is appended for an image that does not fit, so the indexes already handed out
        // stay valid and the next image takes the next free one.
        if (place.page < 0) return -1;
        gamedata::TexturePageItem item;
        // Positions, sizes and the page number are narrowed to 16 signed bits, so a page side must
        // not exceed 32767.
        item.sourceX = static_cast<int16_t>(place.x);
        item.sourceY = static_cast<int16_t>(place.y);
        // Source and target sizes are equal because images are packed whole, with no border
        // trimmed off. Only the untrimmed size comes from the caller.
        item.sourceWidth = item.targetWidth = static_cast<int16_t>(image.width);
        item.sourceHeight = item.targetHeight = static_cast<int16_t>(image.height);
        item.untrimmedWidth = static_cast<int16_t>(untrimmedWidth);
        item.untrimmedHeight = static_cast<int16_t>(untrimmedHeight);
        item.texture = static_cast<int16_t>(place.page);
        m_items.push_back(item);
        return static_cast<int32_t>(m_items.size()) - 1;
    }
    const std::vector<gamedata::TexturePageItem>& Items() const { return m_items; }
    // Encodes the pages as they stand at the call, so it belongs after the last Add; an image
    // added later would have an item but be missing from the returned PNG data.
    std::vector<gamedata::TextureRecord> Textures() const {
        std::vector<gamedata::TextureRecord> textures;
        for (const Image& page : m_packer.Pages()) {
            gamedata::TextureRecord record;
            record.width = page.width;
            record.height = page.height;
            record.data = EncodePng(page);
            textures.push_back(std::move(record));
        }
        return textures;
    }

private:
    TexturePacker m_packer;
    std::vector<gamedata::TexturePageItem> m_items;
};

// What PackSprites keeps of one sprite. Both lists have one entry per frame in frame order, so
// entry n of each describes the same frame.
struct SpriteFrames {
    std::vector<int32_t> items;  // page item per frame
    std::vector<std::vector<uint8_t>> masks;
};

// The result follows the order of data.sprites, while BuildDevData looks it up by the row's index,
// so a sprite's index must equal its position in the table.
std::vector<SpriteFrames> PackSprites(const DevData& data, Pages& pages, Problems& problems) {
    std::vector<SpriteFrames> sprites;
    for (const SpriteRow& sprite : data.sprites) {
        SpriteFrames frames;
        // The number of colours a palette sprite has to show: 2 for one bit, 4 for two bits. Zero
        // marks an ordinary sprite, which gets a generated frame instead.
        int32_t colours = sprite.index == data.header.paletteSprite1Bit   ? 2
                          : sprite.index == data.header.paletteSprite2Bit ? 4
                                                                          : 0;
        for (int32_t frame = 0; frame < sprite.frames; ++frame) {
            Image image = colours > 0 ? PaletteImage(data.palettes, colours)
                                      : SpriteFrame(sprite.index, frame, sprite.width, sprite.height);
            // Faces go on ordinary frames only, since drawing over a palette sprite would change
            // the colours it holds. They are drawn in table order, so a later face covers an
            // earlier one where they overlap.
            for (const FaceRow& face : data.faces)
                if (face.sprite == sprite.index && face.frame == frame && colours == 0) DrawFace(image, face);
            // PaletteImage is not given the row's size, so the table has to agree with the image
            // it makes.
            if (image.width != sprite.width || image.height != sprite.height) {
                problems.Add("sprites.tsv: palette sprite " + sprite.name + " must be " +
                             std::to_string(image.width) + " x " + std::to_string(image.height) +
                             " to hold the palettes");
            }
            int32_t item = pages.Add(image, sprite.width, sprite.height);
            if (item < 0)
                problems.Add("sprites.tsv: a frame of " + sprite.name + " is larger than a texture page");
            // A failed item is stored as -1 too, which keeps items and masks the same length. The
            // problem recorded with it stops BuildDevData before the value is used as an index.
            frames.items.push_back(item);
            // Taken after the faces are drawn, so the mask matches the final picture.
            frames.masks.push_back(MaskFromAlpha(image));
        }
        sprites.push_back(std::move(frames));
    }
    return sprites;
}

// Works in two passes: all object records first, in table order, then the events, each appended to
// the record its binding names by index.
std::vector<gamedata::ObjectRecord> Objects(const DevData& data, const CodeBindings& code) {
    std::vector<gamedata::ObjectRecord> objects;
    for (const ObjectRow& row : data.objects) {
        gamedata::ObjectRecord object;
        object.name = row.name;
        object.sprite = row.sprite;
        object.mask = row.mask;
        object.visible = row.visible;
        object.solid = row.solid;
        object.persistent = row.persistent;
        object.depth = row.depth;
        // A parent is named in the table but stored as an index; -1 stands for no parent.
        object.parent = row.parent.empty() ? -1 : data.ObjectIndex(row.parent);
        objects.push_back(std::move(object));
    }
    std::vector<ObjectEventBinding> events = code.events;
    // Groups the events by object, then type, then subtype: (2,3,0), (1,0,0), (2,0,0) becomes
    // (1,0,0), (2,0,0), (2,3,0). The sort is stable, so bindings with equal keys keep the order
    // they were bound in.
    std::stable_sort(events.begin(), events.end(),
                     [](const ObjectEventBinding& a, const ObjectEventBinding& b) {
                         return std::tie(a.object, a.type, a.subtype) < std::tie(b.object, b.type, b.subtype);
                     });
    for (const ObjectEventBinding& event : events) {
        objects[static_cast<size_t>(event.object)].events.push_back({event.type, event.subtype, event.code});
    }
    return objects;
}

// Instance ids run on through all rooms without starting again: with 3 placements in the first
// room and 2 in the second, the second room's ids are kFirstInstanceId + 3 and + 4, and lastId is
// the latter. Moving a room or adding a placement therefore shifts the ids after it.
std::vector<gamedata::RoomRecord> Rooms(const DevData& data, const CodeBindings& code, int32_t& lastId) {
    std::vector<gamedata::RoomRecord> rooms;
    int32_t id = kFirstInstanceId;
    for (const RoomRow& row : data.rooms) {
        gamedata::RoomRecord room;
        room.name = row.name;
        room.width = row.width;
        room.height = row.height;
        room.speed = row.speed;
        room.persistent = row.persistent;
        auto creation = code.roomCreation.find(row.index);
        // -1 stands for a room without creation code; the same holds for instances below.
        room.creationCode = creation != code.roomCreation.end() ? creation->second : -1;
        room.flags = kRoomLayersAndSequences | kRoomViewsEnabled;
        room.colour = kRoomBackdrop;
        gamedata::RoomView view;
        view.x = row.viewX;
        view.y = row.viewY;
        view.width = row.viewWidth;
        view.height = row.viewHeight;
        view.portWidth = row.portWidth;
        view.portHeight = row.portHeight;
        room.views.push_back(view);
        std::vector<const PlacementRow*> placed;
        for (const PlacementRow& placement : data.placements) {
            if (placement.room == row.name) placed.push_back(&placement);
        }
        // The placement number, not the row's place in the table, decides the order in which ids
        // are given. Numbers should differ within a room, because this sort promises no order for
        // equal ones and the creation code below is looked up by number.
        std::sort(placed.begin(), placed.end(),
                  [](const PlacementRow* a, const PlacementRow* b) { return a->number < b->number; });
        gamedata::RoomLayer layer;
        layer.name = "Instances";
        layer.id = 1;
        layer.type = 2;
        for (const PlacementRow* placement : placed) {
            gamedata::RoomInstance instance;
            instance.x = placement->x;
            instance.y = placement->y;
            instance.object = data.ObjectIndex(placement->object);
            instance.id = id++;
            auto creationCode = code.instanceCreation.find({row.index, placement->number});
            instance.creationCode = creationCode != code.instanceCreation.end() ? creationCode->second : -1;
            room.instances.push_back(instance);
            // The instance itself is stored in the room; the layer refers to it by id, so both
            // must get the same value.
            layer.instances.push_back(instance.id);
        }
        room.layers.push_back(std::move(layer));
        rooms.push_back(std::move(room));
    }
    // The id counter is one past the last id used. Without any placement this gives
    // kFirstInstanceId - 1.
    lastId = id - 1;
    return rooms;
}

// Writes the bytes under a temporary name beside the target and then renames it, so the target
// keeps its old content while the new bytes are being written.
bool WriteFileAtomically(const std::filesystem::path& path, const void* bytes, size_t size,
                         Problems& problems) {
    std::error_code error;
    // The error is not looked at here: if the folder could not be made, opening the file below
    // fails and is reported there.
    std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        // The enclosing block ends the stream's life, which closes the file before it is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
        if (!out) {
            problems.Add(path.string() + ": cannot be written");
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        problems.Add(path.string() + ": cannot be put in place: " + error.message());
        return false;
    }
    return true;
}

}  // namespace

// Spreads the generated tones over the audio groups: group 0 is kept for the game file's own audio
// chunk, the others become separate files. A record finds its data by group and by position within
// that group.
SoundChunks Sounds(const DevData& data) {
    SoundChunks chunks;
    for (const AudioGroupRow& group : data.audioGroups) chunks.groupNames.push_back(group.name);
    std::vector<std::vector<std::optional<std::vector<uint8_t>>>> entries(data.audioGroups.size());
    for (const SoundRow& sound : data.sounds) {
        std::vector<uint8_t> bytes;
        // Stores each 16-bit sample low byte first: -2 has the bits 0xFFFE and becomes the bytes
        // FE, FF. The unsigned copy keeps the sign out of the shift.
        for (int16_t sample : ToneSamples(sound, kToneSampleRate)) {
            auto bits = static_cast<uint16_t>(sample);
            bytes.push_back(static_cast<uint8_t>(bits & 0xFF));
            bytes.push_back(static_cast<uint8_t>(bits >> 8));
        }
        // The checked access throws for a group outside the table, a negative one included,
        // instead of writing past the list.
        auto& group = entries.at(static_cast<size_t>(sound.group));
        gamedata::SoundRecord record;
        record.name = sound.name;
        record.kind = gamedata::kSoundWav;
        record.fileName = sound.name + ".wav";
        record.group = sound.group;
        // Read before the push below, so it is the position the sound is about to take. Sounds in
        // groups 0, 1, 0 get the indexes 0, 0, 1.
        record.audioIndex = static_cast<int32_t>(group.size());
        group.push_back(gamedata::WavImage(1, 16, kToneSampleRate, bytes));
        chunks.records.push_back(std::move(record));
    }
    for (size_t group = 0; group < entries.size(); ++group) {
        if (group == 0) {
            chunks.groupZero = std::move(entries[group]);
        } else if (!entries[group].empty()) {
            // The file number is the group's position in the table. A group without sounds gets no
            // file, so the numbers can have gaps.
            chunks.audioGroupFiles["audiogroup" + std::to_string(group) + ".dat"] =
                gamedata::AudioGroupFile(entries[group]);
        }
    }
    return chunks;
}
// Makes one file per pair of folder and table, keyed by its path relative to the output folder.
std::map<std::string, std::string> LanguageFiles(const DevData& data) {
    std::map<std::string, std::string> files;
    for (const LanguageFolder& folder : kLanguageFolders) {
        for (const LanguageTableRow& table : data.languageTables) {
            std::vector<std::vector<std::string>> rows;
            // Rows count from 1 in the placeholder text, though the first one lands at position 0
            // of the list.
            for (int32_t row = 1; row <= table.rows; ++row) {
                std::vector<std::string> cells = {PlaceholderText(folder.code, table.table, row)};
                // A folder with a second code gets two cells in each row, the others one.
                if (folder.secondCode != nullptr)
                    cells.push_back(PlaceholderText(folder.secondCode, table.table, row));
                rows.push_back(std::move(cells));
            }
            files["language/" + std::string(folder.folder) + "/zur_" + table.table + ".jn"] =
                gamedata::LanguageTableFile(rows);
        }
    }
    return files;
}

DevDataOutput BuildDevData(const DevData& data, const std::vector<std::string>& functionNames,
                           const std::string& fontFile, Problems& problems) {
    DevDataOutput output;
    CheckDevData(data, problems);
    CodeBindings code = BindFunctionTable(functionNames, data, problems);
    // The steps below use indexes from the rows and bindings directly, so building stops at a
    // recorded problem, including one the caller's list already held.
    if (problems.Any()) return output;

    gamedata::GameDataWriter writer;
    writer.WantStringList();
    int32_t lastId = kFirstInstanceId - 1;
    // Built well before WriteRoom needs them, because the header, written first, must carry the
    // highest instance id.
    std::vector<gamedata::RoomRecord> rooms = Rooms(data, code, lastId);

    gamedata::Gen8Header header;
    header.debug = data.header.debug;
    header.version = static_cast<uint8_t>(data.header.version);
    header.name = data.header.name;
    header.projectName = data.header.name;
    header.displayName = data.header.displayName;
    header.gameId = data.header.gameId;
    header.generation = data.header.generation;
    header.windowWidth = data.header.windowWidth;
    header.windowHeight = data.header.windowHeight;
    header.windowFlags = data.header.windowFlags;
    header.maxInstanceId = lastId;
    header.reserved = code.hash;
    header.gameSpeed = data.header.gameSpeed;
    for (const RoomRow& room : data.rooms) header.roomOrder.push_back(room.index);
    gamedata::WriteGen8(writer, header);
    // An unknown option is noticed only here, after the first check; the check after the packing
    // catches it.
    gamedata::WriteOptn(writer, Options(data, problems));
    SoundChunks sounds = Sounds(data);
    gamedata::WriteSond(writer, sounds.records);
    gamedata::WriteAgrp(writer, sounds.groupNames);

    // The fonts go on the first page, ahead of the sprites: the boot's text is the first thing
    // drawn, and the first pages are the ones decoded while the game starts.
    Pages pages(kTexturePageSize);
    std::vector<int32_t> fontItems;
    for (const FontRow& font : data.fonts) {
        std::optional<FontAtlas> atlas = RasteriseFont(fontFile, font, problems);
        // A skipped font leaves fontItems and output.fonts equally long but out of step with
        // data.fonts.
        if (!atlas) continue;
        int32_t item = pages.Add(atlas->image, atlas->image.width, atlas->image.height);
        if (item < 0) {
            problems.Add("fonts.tsv: the atlas of " + font.name + " is larger than a texture page");
        }
        fontItems.push_back(item);
        output.fonts.push_back(std::move(*atlas));
    }
    std::vector<SpriteFrames> frames = PackSprites(data, pages, problems);
    // Answers a fresh object because output already holds the atlases made so far.
    if (problems.Any()) return DevDataOutput{};
    // Fonts and sprites store these references rather than plain indexes, so the page items have
    // to be written before either. Packing must be finished as well, since an item added later
    // would have no reference.
    std::vector<gamedata::Ref> items = gamedata::WriteTpag(writer, pages.Items());
    gamedata::WriteTxtr(writer, pages.Textures());

    std::vector<gamedata::SpriteRecord> sprites;
    for (const SpriteRow& row : data.sprites) {
        gamedata::SpriteRecord sprite;
        sprite.name = row.name;
        sprite.width = row.width;
        sprite.height = row.height;
        sprite.boxLeft = 0;
        sprite.boxTop = 0;
        // The box's edges are inclusive: a sprite 16 wide spans 0 to 15. It covers the whole
        // frame, and the masks give the precise shape.
        sprite.boxRight = row.width - 1;
        sprite.boxBottom = row.height - 1;
        sprite.collisionKind = kPreciseCollision;
        sprite.xOrigin = row.xOrigin;
        sprite.yOrigin = row.yOrigin;
        sprite.frames = row.frames;
        const SpriteFrames& packed = frames[static_cast<size_t>(row.index)];
        for (int32_t item : packed.items) sprite.frameItems.push_back(items[static_cast<size_t>(item)]);
        sprite.masks = packed.masks;
        sprites.push_back(std::move(sprite));
    }
    gamedata::WriteSprt(writer, sprites);
    // The layout follows the format version: the newer one (with the ascender) above 16.
    gamedata::WriteFont(writer, Fonts(data, output.fonts, fontItems, items), data.header.version > 16);
    std::vector<std::optional<gamedata::ShaderRecord>> shaders;
    for (const ShaderRow& shader : data.shaders) shaders.emplace_back(ShaderSources(shader));
    gamedata::WriteShdr(writer, shaders);
    gamedata::WriteObjt(writer, Objects(data, code), data.header.version);
    gamedata::WriteRoom(writer, rooms);

    std::vector<gamedata::ScriptRecord> scripts;
    for (const ScriptBinding& script : code.scripts) {
        scripts.push_back({script.name, static_cast<uint32_t>(script.code)});
    }
    gamedata::WriteScpt(writer, scripts);
    std::vector<uint32_t> globals(code.globalScripts.begin(), code.globalScripts.end());
    gamedata::WriteGlob(writer, globals);

    // The audio data comes last: its reader binds the sounds the records made.
    gamedata::WriteAudo(writer, sounds.groupZero);
    // Comes after the last chunk, as it takes the finished bytes from the writer.
    output.gameFile = writer.Finish();
    output.audioGroupFiles = std::move(sounds.audioGroupFiles);
    output.languageFiles = LanguageFiles(data);
    return output;
}

// Puts the game file, the audio groups and the language files under the folder; true only when
// every one of them was written.
bool WriteDevDataOutput(const DevDataOutput& output, const std::string& folder, Problems& problems) {
    std::filesystem::path root(folder);
    bool ok =
        WriteFileAtomically(root / "game.ios", output.gameFile.data(), output.gameFile.size(), problems);
    for (const auto& [name, bytes] : output.audioGroupFiles) {
        // The write stands left of the && so that it still runs after an earlier failure: the
        // remaining files are tried and each failure is reported, while ok stays false.
        ok = WriteFileAtomically(root / name, bytes.data(), bytes.size(), problems) && ok;
    }
    for (const auto& [path, text] : output.languageFiles) {
        ok = WriteFileAtomically(root / path, text.data(), text.size(), problems) && ok;
    }
    return ok;
}

}  // namespace devdata
