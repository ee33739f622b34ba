/*
 * Path_Load replaces the stored chunk and always reports success.
 */
#include "runner/object/path_chunk.h"

GameDataChunk g_PathChunk;

void Path_Init() {
    g_PathChunk = GameDataChunk();
}

bool Path_Load(const GameDataChunk& chunk) {
    g_PathChunk = chunk;
    return true;
}
