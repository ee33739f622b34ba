#include "runner/gamedata/game_data_file.h"
#include "runner/platform/console.h"
#include "runner/run/chunk_dispatch.h"
#include "runner/run/header_chunk.h"
#include "runner/run/strings_chunk.h"
#include "runner/run/vars_chunk.h"

HeaderPassState g_HeaderPass;

bool GetResolution(uint8_t* buffer, uint32_t length) {
    GameData_ClearError();
    GameData_SetFile(buffer, length);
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
            g_HeaderPass.compiledToCodeEntries = true;
        } else if (chunk.tag == ChunkTag("STRG")) {
            init_csol->Output("ID_STRG\n");
            ok = Strings_Load(chunk);
        } else if (chunk.tag == ChunkTag("VARI")) {
            // A chunk too short for a variable leaves empty tables; only damage fails the pass.
            init_csol->Output("VARI_Load()\n");
            VARI_Load(chunk);
        }
        if (!ok || GameData_Failed()) return false;
    }
    return !GameData_Failed();
}
