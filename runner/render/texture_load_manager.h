// The texture load manager as the page table sees it: whether pages load on demand, the page
// requests it processes (queued or to completion), the placeholder sprite that stands in for a
// page not yet loaded, and the group bookkeeping of texture groups.
//
// Minimal form until texture groups and page files are built: nothing is read from a file, so a
// request never gives a page its texture; there are no groups and no placeholder sprite.
#pragma once

#include <cstdint>

struct TextureLoadManager {
    bool autoLoad = true;   // pages load when drawn
    bool asyncLoad = true;  // requests may be queued for the job workers
    int32_t placeholderSprite = -1;
};
extern TextureLoadManager g_TexLoadMan;

// Makes (or finds) a request for the page, or for its group when `throughGroup`, and processes
// it: queued when asynchronous, else to completion. Answers whether the page has its own texture
// afterwards.
bool TextureLoadManager_Request(int32_t pageId, bool synchronous, bool throughGroup);
// Whether the group of that index loads from files and is marked loaded.
bool TextureGroup_LoadsFromFiles(int32_t group);
bool TextureGroup_IsLoaded(int32_t group);
void TextureGroup_MarkNotLoaded(int32_t group);
// The group's name, or null when the page belongs to no group.
const char* TextureGroup_Name(int32_t group);
// Recomputes the load status of the group.
void TextureGroup_RefreshStatus(int32_t group);
