#include "runner/platform/console.h"
#include "runner/run/chunk_dispatch.h"
#include "runner/run/game_data_file.h"
#include "runner/run/header_chunk.h"
#include "runner/run/kept_chunks.h"
#include "runner/run/strings_chunk.h"

bool g_fCompiledToCodeEntries = false;

bool GetResolution(uint8_t* buffer, uint32_t length) {
    GameData_ClearError();
    GameData_SetFile(buffer, length);
    // A new file: nothing kept from an earlier one may be read.
    Chunk_ForgetAll();
    if (buffer == nullptr || length <= 8) return true;

    uint32_t offset = 8;
    GameDataChunk chunk;
    while (g_GameData.NextChunk(offset, chunk)) {
        if (chunk.length == 0) continue;
        bool ok = true;
        if (chunk.tag == ChunkTag("GEN7") || chunk.tag == ChunkTag("GEN8") || chunk.tag == ChunkTag("GENL")) {
            ok = Header_ReadForResolution(chunk);
        } else if (chunk.tag == ChunkTag("CODE")) {
            // The count and list matter only to bytecode builds; the compiled game does not use them.
            init_csol->Output("Code_Load()\n");
            g_fCompiledToCodeEntries = true;
        } else if (chunk.tag == ChunkTag("STRG")) {
            init_csol->Output("ID_STRG\n");
            ok = Strings_Load(chunk);
        } else if (chunk.tag == ChunkTag("VARI")) {
            // The binding's variable reader takes it from here.
            init_csol->Output("VARI_Load()\n");
            ok = Chunk_Keep(chunk);
        }
        if (!ok || GameData_Failed()) return false;
    }
    return !GameData_Failed();
}
