#include "runner/render/texture_load_manager.h"

TextureLoadManager g_TexLoadMan;

bool TextureLoadManager_Request(int32_t, bool, bool) {
    return false;
}

bool TextureGroup_LoadsFromFiles(int32_t) {
    return false;
}

bool TextureGroup_IsLoaded(int32_t) {
    return false;
}

void TextureGroup_MarkNotLoaded(int32_t) {}

const char* TextureGroup_Name(int32_t) {
    return nullptr;
}

void TextureGroup_RefreshStatus(int32_t) {}
