/*
 * Keeps the page table; ids out of range count as unused.
 */
#include "runner/render/texture_page_records.h"

TexturePageTable g_TexturePages;

bool PageInUse(int32_t id) {
    return id >= 0 && id < g_TexturePages.count && g_TexturePages.pages[id] != nullptr &&
           g_TexturePages.pages[id]->inUse != 0;
}
