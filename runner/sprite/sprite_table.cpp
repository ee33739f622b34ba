#include "runner/sprite/sprite_table.h"

#include <cstddef>
#include <vector>

namespace {
std::vector<CSprite*> g_sprites;
}  // namespace

int32_t Sprite_AddToTable(CSprite* sprite) {
    sprite->m_index = static_cast<int32_t>(g_sprites.size());
    g_sprites.push_back(sprite);
    return sprite->m_index;
}

void Sprite_ClearTable() {
    g_sprites.clear();
    g_sprites.shrink_to_fit();
}

bool Sprite_Exists(int32_t index) {
    return Sprite_Data(index) != nullptr;
}

CSprite* Sprite_Data(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= g_sprites.size()) return nullptr;
    return g_sprites[static_cast<size_t>(index)];
}

const char* Sprite_Name(int32_t index) {
    CSprite* sprite = Sprite_Data(index);
    return sprite != nullptr && sprite->m_name != nullptr ? sprite->m_name : "<undefined>";
}
