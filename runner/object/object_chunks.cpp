/*
 * Loading parses nothing: it copies the chunk descriptor into a global and returns true, and init
 * resets it.
 */
#include "runner/object/object_chunks.h"

GameDataChunk g_ObjectChunk;
GameDataChunk g_PathChunk;

void Object_Init() {
    g_ObjectChunk = GameDataChunk();
}

bool Object_Load(const GameDataChunk& chunk) {
    g_ObjectChunk = chunk;
    return true;
}

void Path_Init() {
    g_PathChunk = GameDataChunk();
}

bool Path_Load(const GameDataChunk& chunk) {
    g_PathChunk = chunk;
    return true;
}
