#include "runner/builtins/extension_chunk.h"

GameDataChunk g_ExtensionChunk;

bool Extension_Load(const GameDataChunk& chunk) {
    g_ExtensionChunk = chunk;
    return true;
}
