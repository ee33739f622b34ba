#include "runner/draw/font_chunks.h"

GameDataChunk g_FontChunk;

void Font_Init() {
    g_FontChunk = GameDataChunk();
}

bool Font_Load(const GameDataChunk& chunk) {
    g_FontChunk = chunk;
    return true;
}
