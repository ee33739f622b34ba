#include "runner/sprite/sprite_chunks.h"

GameDataChunk g_SpriteChunk;

void Sprite_Init() {
    g_SpriteChunk = GameDataChunk();
}

bool Sprite_Load(const GameDataChunk& chunk) {
    g_SpriteChunk = chunk;
    return true;
}
