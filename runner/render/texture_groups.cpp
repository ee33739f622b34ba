// The texture groups of "TGIN": the table, its page lists and status, and the groups' debug
// display. The load manager is in texture_load_manager.cpp.
#include <cstring>

#include "runner/core/ref_string.h"
#include "runner/platform/mutex.h"
#include "runner/render/graphics_perf.h"
#include "runner/render/texture_chunks.h"
#include "runner/render/texture_load_manager.h"
#include "runner/render/texture_pages.h"
#include "runner/render/textures.h"

// Sprite, font and tileset lists stay in the game file's memory and are read there on demand. The
// page array of a group is a copy, because its entries are rewritten from record indices to engine
// texture ids.
TextureGroupTable g_TextureGroups;
TextureGroupHooks g_TextureGroupHooks;

namespace {

constexpr uint32_t kHighestVersion = 1;
constexpr uint32_t kGroupRecordWords = 9;
constexpr const char kRunnerGroupPrefix[] = "__ZV__";
constexpr uint32_t kDebugOutline = 0xFF000000;
constexpr uint32_t kDebugText = 0xFFFFFFFF;

// Copied with memcpy because a list starts at whatever offset the file gives, which need not be a
// multiple of 4. Callers check the range of i first.
int32_t Value(const uint8_t* list, int32_t i) {
    int32_t value;
    memcpy(&value, list + static_cast<size_t>(i) * sizeof(value), sizeof(value));
    return value;
}

// The size less one leaves out the terminating zero, so six characters are compared. A null name
// counts as an ordinary group.
bool IsRunnerGroup(const char* name) {
    return name != nullptr && strncmp(name, kRunnerGroupPrefix, sizeof(kRunnerGroupPrefix) - 1) == 0;
}

// A counted list of 32-bit values at a file offset: its count and the address of its values;
// offset 0 is an empty list. False after a recorded failure.
bool ReadList(uint32_t offset, int32_t* count, const uint8_t** values) {
    *count = 0;
    *values = nullptr;
    if (offset == 0) return true;
    if (!g_GameData.Contains(offset, 4)) {
        GameData_Fail("TGIN: a list lies outside the file");
        return false;
    }
    // The list's length is unknown until its count is read, so the reader gets everything up to
    // the end of the file.
    GameDataReader list(g_GameData, offset, g_GameData.Length() - offset, "TGIN list");
    uint32_t n = list.Count(4);
    // A list of n values is charged with its count: 10 values cost 44 bytes. The 64-bit sum keeps
    // a large n from wrapping.
    if (!list.ok() || !g_GameData.Charge(4ull * n + 4, "TGIN")) return false;
    *count = static_cast<int32_t>(n);
    *values = g_GameData.Base() + offset + 4;
    return true;
}

// Remapping leaves an index it cannot place as it was, and slots of the page table may be null, so
// both are checked.
bool ValidPage(int32_t page) {
    return page >= 0 && page < g_TexturePages.count && g_TexturePages.pages[page] != nullptr;
}

// The codes are those of TextureGroupInfo_GetStatus; its -1 comes out as "Unknown".
const char* StatusText(int32_t status) {
    switch (status) {
        case 0:
            return "Unloaded";
        case 1:
            return "Loading";
        case 2:
            return "Loaded";
        case 3:
            return "Fetched";
        default:
            return "Unknown";
    }
}

}  // namespace

// Out of range gives -1, so the null pointer of an empty list is not touched.
int32_t TextureGroupInfo::Sprite(int32_t i) const {
    return i >= 0 && i < numSprites ? Value(sprites, i) : -1;
}
int32_t TextureGroupInfo::SkeletonSprite(int32_t i) const {
    return i >= 0 && i < numSkeletonSprites ? Value(skeletonSprites, i) : -1;
}
int32_t TextureGroupInfo::Font(int32_t i) const {
    return i >= 0 && i < numFonts ? Value(fonts, i) : -1;
}
int32_t TextureGroupInfo::Tileset(int32_t i) const {
    return i >= 0 && i < numTilesets ? Value(tilesets, i) : -1;
}

// The other lists are not freed: they point into the game file, which must therefore outlive the
// table. Resetting the table also clears its remapped mark.
void TextureGroupInfo_Free() {
    for (int32_t i = 0; i < g_TextureGroups.count; ++i) ZVFree(g_TextureGroups.groups[i].pages);
    ZVFree(g_TextureGroups.groups);
    g_TextureGroups = TextureGroupTable();
}

bool TextureGroupInfo_Load(const GameDataChunk& chunk) {
    TextureGroupInfo_Free();
    GameDataReader reader(g_GameData, chunk);
    uint32_t version = reader.U32();
    if (!reader.ok()) return false;
    if (version > kHighestVersion) return true;  // a later layout: no groups
    uint32_t count = reader.Count(4);
    if (!reader.ok()) return false;
    if (count == 0) return true;
    auto* groups = static_cast<TextureGroupInfo*>(ZVAlloc(count * sizeof(TextureGroupInfo)));
    // Fields the record does not set must start at 0: pages stays null in a group without pages,
    // and fetched and failed start cleared.
    memset(groups, 0, count * sizeof(TextureGroupInfo));
    g_TextureGroups.groups = groups;
    for (uint32_t g = 0; g < count; ++g) {
        uint32_t offset = reader.U32();
        if (!reader.ok()) return false;
        if (offset == 0 || !g_GameData.Contains(offset, kGroupRecordWords * 4)) {
            GameData_Fail("TGIN: group %u lies outside the file", g);
            return false;
        }
        GameDataReader record(g_GameData, offset, kGroupRecordWords * 4, "TGIN group");
        TextureGroupInfo& group = groups[g];
        group.name = record.String();
        group.directory = record.String();
        group.extension = record.String();
        group.loadType = record.S32();
        // Load type 0 counts as loaded from the start; UnloadGroup refuses such a group.
        group.loaded = group.loadType == 0 ? 1 : 0;
        uint32_t lists[5];
        for (uint32_t& list : lists) list = record.U32();
        if (!record.ok()) return false;
        int32_t filePages = 0;
        const uint8_t* pageValues = nullptr;
        if (!ReadList(lists[0], &filePages, &pageValues) ||
            !ReadList(lists[1], &group.numSprites, &group.sprites) ||
            !ReadList(lists[2], &group.numSkeletonSprites, &group.skeletonSprites) ||
            !ReadList(lists[3], &group.numFonts, &group.fonts) ||
            !ReadList(lists[4], &group.numTilesets, &group.tilesets))
            return false;
        // The array holds the file's pages first, then the atlas pages of the skeleton sprites.
        // With 3 file pages and two sprites of 2 and 1 atlas pages, numPages is 6.
        int64_t pages = filePages;
        const TextureGroupHooks& hooks = g_TextureGroupHooks;
        for (int32_t s = 0; s < group.numSkeletonSprites && hooks.atlasPageCount != nullptr; ++s)
            pages += hooks.atlasPageCount(group.SkeletonSprite(s));
        group.numPages = static_cast<int32_t>(pages);
        if (pages > 0)
            group.pages = static_cast<int32_t*>(ZVAlloc(static_cast<size_t>(pages) * sizeof(int32_t)));
        for (int32_t p = 0; p < filePages; ++p) group.pages[p] = Value(pageValues, p);
        int32_t at = filePages;
        // The hook is asked a second time and must give the same counts as above, since the array
        // was sized from them.
        for (int32_t s = 0; s < group.numSkeletonSprites && hooks.atlasPageCount != nullptr; ++s) {
            int32_t sprite = group.SkeletonSprite(s);
            int32_t atlas = hooks.atlasPageCount(sprite);
            for (int32_t a = 0; a < atlas; ++a) group.pages[at++] = hooks.atlasPage(sprite, a);
        }
        // Raised once the group is complete, so after a later failure neither the lookups nor
        // TextureGroupInfo_Free meet a half-read group.
        g_TextureGroups.count = static_cast<int32_t>(g + 1);
    }
    // Texture records read before the groups: their pages are known already.
    if (g_TextureChunks.ZVTextures != nullptr) {
        TextureGroupInfo_RemapIndices();
        TextureGroupInfo_UpdateTextureGroupIDs();
    }
    return true;
}

// Runs once per table: a second run would take an engine id for a record index. If ZVTextures[2]
// is 7, an entry of 2 becomes 7.
void TextureGroupInfo_RemapIndices() {
    if (g_TextureGroups.remapped) return;
    g_TextureGroups.remapped = true;
    for (int32_t g = 0; g < g_TextureGroups.count; ++g) {
        TextureGroupInfo& group = g_TextureGroups.groups[g];
        // Atlas pages are engine ids already, so their number is taken off to find where the
        // file's own entries end: of 6 pages with 3 from atlases, entries 0 to 2 are translated.
        int32_t filePages = group.numPages;
        for (int32_t s = 0; s < group.numSkeletonSprites && g_TextureGroupHooks.atlasPageCount != nullptr;
             ++s)
            filePages -= g_TextureGroupHooks.atlasPageCount(group.SkeletonSprite(s));
        for (int32_t p = 0; p < filePages && p < group.numPages; ++p) {
            int32_t index = group.pages[p];
            if (index >= 0 && index < g_TextureChunks.numZVTextures)
                group.pages[p] = g_TextureChunks.ZVTextures[index];
        }
    }
}

// Needs the remapped ids, so it runs after TextureGroupInfo_RemapIndices. A page listed in two
// groups keeps the later one, while TextureGroupInfo_FindTex returns the earlier.
void TextureGroupInfo_UpdateTextureGroupIDs() {
    for (int32_t g = 0; g < g_TextureGroups.count; ++g) {
        const TextureGroupInfo& group = g_TextureGroups.groups[g];
        for (int32_t p = 0; p < group.numPages; ++p) {
            int32_t page = group.pages[p];
            if (!ValidPage(page)) continue;
            g_TexturePages.pages[page]->group = g;
            g_TexturePages.pages[page]->internalGroup = IsRunnerGroup(group.name) ? 1 : 0;
        }
    }
}

// The first group of that name wins. When none is found, index is left untouched.
TextureGroupInfo* TextureGroupInfo_Find(const char* name, int32_t* index) {
    if (name == nullptr) return nullptr;
    for (int32_t g = 0; g < g_TextureGroups.count; ++g) {
        const char* own = g_TextureGroups.groups[g].name;
        if (own != nullptr && strcmp(own, name) == 0) {
            if (index != nullptr) *index = g;
            return &g_TextureGroups.groups[g];
        }
    }
    return nullptr;
}

TextureGroupInfo* TextureGroupInfo_FindTex(int32_t page) {
    for (int32_t g = 0; g < g_TextureGroups.count; ++g) {
        const TextureGroupInfo& group = g_TextureGroups.groups[g];
        for (int32_t p = 0; p < group.numPages; ++p) {
            if (group.pages[p] == page) return &g_TextureGroups.groups[g];
        }
    }
    return nullptr;
}

TextureGroupInfo* TextureGroupInfo_GetFromIndex(int32_t index) {
    return index >= 0 && index < g_TextureGroups.count ? &g_TextureGroups.groups[index] : nullptr;
}

// Fetched is asked before loaded because a fetched group is loaded too. A group counts as loading
// whether or not its request also uploads.
int32_t TextureGroupInfo_GetStatus(int32_t index) {
    const TextureGroupInfo* group = TextureGroupInfo_GetFromIndex(index);
    if (group == nullptr || g_TextureLoadManager.texLoadMan == nullptr) return -1;
    if (group->fetched != 0) return 3;
    if (group->loaded != 0) return 2;
    return g_TextureLoadManager.texLoadMan->GetTextureGroupLoadRequestInProgress(index, false) != -1 ? 1 : 0;
}

// Works the flags out anew from the page records: they start as set and the first page without its
// own texture clears them, so a group without pages ends as loaded and fetched. The load manager
// calls this when a page request ends, and waiting group requests read the result.
void TextureGroupInfo_RefreshTextureState(int32_t index) {
    TextureGroupInfo* group = TextureGroupInfo_GetFromIndex(index);
    if (group == nullptr) return;
    group->loaded = 1;
    group->fetched = 1;
    group->failed = 0;
    for (int32_t p = 0; p < group->numPages; ++p) {
        int32_t page = group->pages[p];
        RTexture* record = ValidPage(page) ? g_TexturePages.pages[page] : nullptr;
        // Comes before the break, so a failed page without a texture still marks the group.
        if (record != nullptr && record->inUse != 0 && record->loadFailed != 0) group->failed = 1;
        if (record == nullptr || record->inUse == 0 || record->texture == nullptr || record->borrowed != 0) {
            group->loaded = 0;
            group->fetched = 0;
            break;
        }
        if ((record->texture->flags & kTexReady) == 0) group->fetched = 0;
    }
}

void TextureGroupInfo_DrawDebugDisplay() {
    // The name column is 200 wide or the widest name plus 20: a name of 250 gives 270 and puts the
    // status at 280.
    int32_t column = 200;
    for (int32_t g = 0; g < g_TextureGroups.count; ++g) {
        const char* name = g_TextureGroups.groups[g].name != nullptr ? g_TextureGroups.groups[g].name : "";
        int32_t width = GraphicsPerf::strwidth(name, static_cast<int32_t>(strlen(name))) + 20;
        if (width > column) column = width;
    }
    auto status = static_cast<float>(10 + column);
    auto line = static_cast<float>(GraphicsPerf::g_Statistics.heightFont);
    GraphicsPerf::oprintf(10, 100, kDebugOutline, kDebugText, "Texture Group Info");
    GraphicsPerf::oprintf(10, 100 + 2 * line, kDebugOutline, kDebugText, "Name:");
    GraphicsPerf::oprintf(status, 100 + 2 * line, kDebugOutline, kDebugText, "Status:");
    // With a font height of 16 the headings stand at 132 and the first group at 148.
    float y = 100 + 3 * line;
    for (int32_t g = 0; g < g_TextureGroups.count; ++g) {
        const char* name = g_TextureGroups.groups[g].name;
        // Skipped before y moves on, so a hidden group leaves no gap.
        if (IsRunnerGroup(name)) continue;
        // The name is printed as it is: a '%' in it is a character, not a conversion.
        GraphicsPerf::oprintf(10, y, kDebugOutline, kDebugText, "%s", name != nullptr ? name : "");
        GraphicsPerf::oprintf(status, y, kDebugOutline, kDebugText, "%s",
                              StatusText(TextureGroupInfo_GetStatus(g)));
        y += line;
    }
}

namespace {
// Runs during static initialisation: the comma expression stores the function in the hook and
// yields true.
[[maybe_unused]] const bool kDisplayLinked =
    (g_GraphicsPerfHooks.drawTextureGroups = &TextureGroupInfo_DrawDebugDisplay, true);
}  // namespace
