#include "runner/data/tags_chunk.h"

GameDataChunk g_TagsChunk;

bool Tags_Load(const GameDataChunk& chunk) {
    g_TagsChunk = chunk;
    return true;
}
