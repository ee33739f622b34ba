// The texture prefetch and texture group builtins: whether a page or a group is resident, making
// it resident or letting it go, the group's lists, loading and unloading groups through the load
// manager, their status, how groups load, and the texture debug messages. A group is named by a
// string; any other value is a page number. Problems are console lines, never script errors
// (only the list builtins' argument counts raise one).
#include <string>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/builtins/resource_query_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/platform/console.h"
#include "runner/render/graphics_perf.h"
#include "runner/render/texture_load_manager.h"
#include "runner/render/texture_pages.h"
#include "runner/render/textures.h"
#include "runner/sprite/sprite_table.h"

// Answers script calls about texture pages and groups by finding the page record or group, then
// passing the work to Graphics, the texture load manager or the group's own state. Where a page
// number is also accepted, IsGroupName picks the path, and a group is handled as a loop over its
// pages. The group index, filled in by the name lookup, is what the load manager and state calls
// need. Most builtins set their failure result first, so that an early return leaves it in place.
// The macro gives them their common signature.
#define ZV_TEXTURE_BUILTIN(name) \
    void name(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args)

namespace {

// Goes by the kind of the value and not its content: the string "12" is looked up as a group name,
// while the number 12 is a page.
bool IsGroupName(const RValue* args) {
    return args[0].Kind() == VALUE_STRING;
}

// The group the string names (its index through `index`), or null after the builtin's line.
TextureGroupInfo* NamedGroup(const RValue* args, const char* builtin, int32_t* index) {
    // The name is kept for the console line as well as the lookup. A caller that does not need the
    // index may pass null, as F_TextureIsReady does.
    const char* name = ZVGetString(args, 0);
    TextureGroupInfo* group = TextureGroupInfo_Find(name, index);
    if (group == nullptr) dbg_csol->Output("%s(): Texture group %s not found\n", builtin, name);
    return group;
}

// A page shown as itself: a record without a fallback, with a native texture.
Texture* OwnTexture(RTexture* record) {
    // Accepts a null record, so callers can pass a lookup's answer straight in. A record with a
    // nonzero borrowed value gives null even if it has a texture, which keeps prefetch and flush
    // off a texture that is not the page's own.
    return record != nullptr && record->borrowed == 0 ? record->texture : nullptr;
}

// Uses the NoLoad lookup, as Flush does, while Prefetch goes through GR_Texture_Get. A page with
// no texture of its own counts as not ready.
bool PageReady(int32_t page) {
    const Texture* texture = OwnTexture(GR_Texture_Get_NoLoad(page));
    return texture != nullptr && (texture->flags & kTexReady) != 0;
}

// A page without a texture of its own is skipped silently, so a group loop can call this for its
// pages without checking them first.
void Prefetch(int32_t page) {
    if (Texture* texture = OwnTexture(GR_Texture_Get(page))) Graphics::PrefetchTexture(texture);
}

void Flush(int32_t page) {
    if (Texture* texture = OwnTexture(GR_Texture_Get_NoLoad(page))) Graphics::FlushTexture(texture);
}

ZV_TEXTURE_BUILTIN(F_TextureIsReady) {
    (void)self, (void)other, (void)argc;
    // Stands as the answer when the group name is unknown: that path returns after the console
    // line and the script reads 0.
    SetReal(result, 0);
    if (!IsGroupName(args)) {
        SetReal(result, PageReady(ZVGetInt32(args, 0)) ? 1 : 0);
        return;
    }
    const TextureGroupInfo* group = NamedGroup(args, "texture_is_ready", nullptr);
    if (group == nullptr) return;
    bool ready = true;
    // PageReady comes first in the condition so that it is called for each page even after one has
    // failed; with ready first, the loop would stop asking. Pages that are ready, not ready, ready
    // take the flag through true, false, false. A group without pages gives 1.
    for (int32_t p = 0; p < group->numPages; ++p) ready = PageReady(group->pages[p]) && ready;
    SetReal(result, ready ? 1 : 0);
}

ZV_TEXTURE_BUILTIN(F_TexturePrefetch) {
    (void)self, (void)other, (void)argc;
    // Nothing later overwrites this, so the script gets -1 after a successful prefetch too.
    SetReal(result, -1);
    if (!IsGroupName(args)) {
        int32_t page = ZVGetInt32(args, 0);
        RTexture* record = GR_Texture_Get(page);
        // The record is checked here, although Prefetch does its own checks, because its group is
        // read afterwards. A page number without a record, or one that borrows, leaves the group
        // state untouched.
        if (record == nullptr || record->borrowed != 0) return;
        Prefetch(page);
        TextureGroupInfo_RefreshTextureState(record->group);
        return;
    }
    int32_t index = -1;
    const TextureGroupInfo* group = NamedGroup(args, "texture_prefetch", &index);
    if (group == nullptr) return;
    for (int32_t p = 0; p < group->numPages; ++p) Prefetch(group->pages[p]);
    // Refreshed once, after the whole loop, so that the state reflects all the group's pages. The
    // index was set by NamedGroup; the -1 it started with is not used when the name is unknown.
    TextureGroupInfo_RefreshTextureState(index);
}

ZV_TEXTURE_BUILTIN(F_TextureFlush) {
    (void)self, (void)other, (void)argc;
    SetReal(result, -1);
    TextureLoadManager* manager = TextureLoadManager_Get();
    if (!IsGroupName(args)) {
        int32_t page = ZVGetInt32(args, 0);
        // Requests are dropped before the texture is let go, so that a load still waiting is not
        // left behind to bring the page back.
        manager->AbortTextureLoadRequests(page, true);
        Flush(page);
        return;
    }
    int32_t index = -1;
    const TextureGroupInfo* group = NamedGroup(args, "texture_flush", &index);
    if (group == nullptr) return;
    // Same order as for a single page: the requests of the whole group are aborted first, then its
    // pages are flushed one by one. The name has to be resolved before that, as the abort goes by
    // index.
    manager->AbortTextureGroupLoadRequests(index, true);
    for (int32_t p = 0; p < group->numPages; ++p) Flush(group->pages[p]);
}

// One of a group's lists as an array of numbers; an unknown group gives an empty array.
void GroupList(RValue& result, int argc, const RValue* args, const char* builtin,
               int32_t (*count)(const TextureGroupInfo&), int32_t (*at)(const TextureGroupInfo&, int32_t)) {
    // Remains the result when the argument count is wrong; otherwise CreateArray replaces it.
    SetReal(result, -1);
    if (argc != 1) {
        ZVError("%s() - needs the name of the texture group", builtin);
        return;
    }
    // Looks the group up directly instead of through NamedGroup, so an unknown name prints
    // nothing.
    const TextureGroupInfo* group = TextureGroupInfo_Find(ZVGetString(args, 0), nullptr);
    std::vector<double> values;
    // The null test is part of the loop condition, so an unknown group makes no passes and values
    // stays empty. The entries are 32-bit integers, which a double holds exactly.
    for (int32_t i = 0; group != nullptr && i < count(*group); ++i) values.push_back(at(*group, i));
    CreateArray(&result, values.data(), static_cast<int32_t>(values.size()));
}

ZV_TEXTURE_BUILTIN(F_TextureGroupGetTextures) {
    (void)self, (void)other;
    // The lambdas capture nothing, which is what lets them convert to the plain function pointers
    // GroupList takes. A capture would stop this compiling.
    GroupList(
        result, argc, args, "texturegroup_get_textures", [](const TextureGroupInfo& g) { return g.numPages; },
        [](const TextureGroupInfo& g, int32_t i) { return g.pages[i]; });
}

ZV_TEXTURE_BUILTIN(F_TextureGroupGetSprites) {
    (void)self, (void)other;
    GroupList(
        result, argc, args, "texturegroup_get_sprites",
        [](const TextureGroupInfo& g) { return g.numSprites; },
        [](const TextureGroupInfo& g, int32_t i) { return g.Sprite(i); });
}

ZV_TEXTURE_BUILTIN(F_TextureGroupGetFonts) {
    (void)self, (void)other;
    GroupList(
        result, argc, args, "texturegroup_get_fonts", [](const TextureGroupInfo& g) { return g.numFonts; },
        [](const TextureGroupInfo& g, int32_t i) { return g.Font(i); });
}

ZV_TEXTURE_BUILTIN(F_TextureGroupGetTilesets) {
    (void)self, (void)other;
    GroupList(
        result, argc, args, "texturegroup_get_tilesets",
        [](const TextureGroupInfo& g) { return g.numTilesets; },
        [](const TextureGroupInfo& g, int32_t i) { return g.Tileset(i); });
}

// The group a load, unload or status builtin names; unknown groups print the load builtin's line.
TextureGroupInfo* LoadedGroupArgument(const RValue* args, int32_t* index) {
    // A value that is not a string gives null without a console line, so load, unload and status
    // then just return -1.
    if (!IsGroupName(args)) return nullptr;
    return NamedGroup(args, "texturegroup_load", index);
}

ZV_TEXTURE_BUILTIN(F_TextureGroupLoad) {
    (void)self, (void)other;
    SetReal(result, -1);
    int32_t index = -1;
    // The count is tested first because LoadedGroupArgument reads args[0]; this builtin is
    // registered without a fixed count.
    if (argc < 1 || LoadedGroupArgument(args, &index) == nullptr) return;
    // Leaving the second argument out means true, so a load also prefetches unless the script
    // passes false.
    bool prefetch = argc < 2 || ZVGetBool(args, 1);
    TextureLoadManager* manager = TextureLoadManager_Get();
    if (manager->LoadGroup(index, prefetch, manager->m_allowAsync)) SetReal(result, 0);
}

ZV_TEXTURE_BUILTIN(F_TextureGroupUnload) {
    (void)self, (void)other, (void)argc;
    SetReal(result, -1);
    int32_t index = -1;
    if (LoadedGroupArgument(args, &index) == nullptr) return;
    // Success is 0 and failure -1, as for loading, so a script must not test the result as a plain
    // true or false.
    if (TextureLoadManager_Get()->UnloadGroup(index)) SetReal(result, 0);
}

ZV_TEXTURE_BUILTIN(F_TextureGroupGetStatus) {
    (void)self, (void)other, (void)argc;
    SetReal(result, -1);
    int32_t index = -1;
    const TextureGroupInfo* group = LoadedGroupArgument(args, &index);
    if (group == nullptr) return;
    // A status of -1 means it could not be determined. The script then sees the same -1 as for an
    // unknown group, and the console line tells the two apart.
    int32_t status = TextureGroupInfo_GetStatus(index);
    if (status == -1) {
        dbg_csol->Output("texturegroup_load(): Texture group %s status can't be determined\n", group->name);
        return;
    }
    SetReal(result, status);
}

ZV_TEXTURE_BUILTIN(F_TextureGroupSetMode) {
    (void)self, (void)other;
    SetReal(result, -1);
    if (argc < 1) return;
    TextureLoadManager* manager = TextureLoadManager_Get();
    // Stored inverted: passing true switches automatic loading off. The later arguments are
    // optional, and a setting whose argument is left out keeps its value.
    manager->m_autoLoad = !ZVGetBool(args, 0);
    if (argc >= 2) {
        manager->m_debugDisplay = ZVGetBool(args, 1);
        // Every other overlay display is switched off with it.
        g_CommandLineOptions.perfDisplayFlags =
            manager->m_debugDisplay ? GraphicsPerf::kShowTextureGroups : 0;
    }
    if (argc >= 3) {
        int32_t sprite = ZVGetInt32(args, 2);
        // A sprite that does not exist at the time of the call is replaced by -1, so the manager
        // is not given a bad index here.
        if (!Sprite_Exists(sprite)) {
            dbg_csol->Output(
                "texturegroup_mode: Specified sprite %d does not exist, switching back to default\n", sprite);
            sprite = -1;
        }
        manager->m_placeholderSprite = sprite;
    }
}

ZV_TEXTURE_BUILTIN(F_TextureDebugMessages) {
    (void)self, (void)other, (void)argc;
    SetReal(result, -1);
    g_Textures.textureDebugMessages = ZVGetInt32(args, 0);
}

}  // namespace

// A count of -1 marks the builtins with optional arguments, which look at argc themselves. The
// others are registered with the one argument they read.
void RegisterTextureGroupFunctions() {
    Function_Add("texture_is_ready", F_TextureIsReady, 1, false);
    Function_Add("texture_prefetch", F_TexturePrefetch, 1, false);
    Function_Add("texture_flush", F_TextureFlush, 1, false);
    Function_Add("texturegroup_get_textures", F_TextureGroupGetTextures, 1, false);
    Function_Add("texturegroup_get_sprites", F_TextureGroupGetSprites, 1, false);
    Function_Add("texturegroup_get_fonts", F_TextureGroupGetFonts, 1, false);
    Function_Add("texturegroup_get_tilesets", F_TextureGroupGetTilesets, 1, false);
    Function_Add("texturegroup_load", F_TextureGroupLoad, -1, false);
    Function_Add("texturegroup_unload", F_TextureGroupUnload, 1, false);
    Function_Add("texturegroup_get_status", F_TextureGroupGetStatus, 1, false);
    Function_Add("texturegroup_set_mode", F_TextureGroupSetMode, -1, false);
    Function_Add("texture_debug_messages", F_TextureDebugMessages, 1, false);
}
