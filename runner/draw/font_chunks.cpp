/*
 * Turns the chunk into the font table so that slot i of the table is entry i of the chunk: a zero
 * offset leaves a null slot instead of shifting the fonts after it. A bad entry ends the load with
 * false, and the fonts read before it stay in the table.
 */
#include "runner/draw/font_chunks.h"

#include "runner/core/ref_string.h"
#include "runner/draw/font.h"

bool Font_Load(const GameDataChunk& chunk) {
    GameDataReader reader(g_GameData, chunk);
    uint32_t count = reader.Count(4);
    if (!reader.ok()) return false;
    Font_Init();
    // The parentheses zero both arrays, which is what marks unfilled slots as empty.
    g_FontTable.items = new CFontKF*[count + 1]();
    g_FontTable.names = new char*[count + 1]();
    g_FontTable.capacity = static_cast<int32_t>(count);
    g_FontTable.number = static_cast<int32_t>(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = reader.U32();
        if (!reader.ok()) return false;
        if (offset == 0) continue;
        if (!g_GameData.Contains(offset, 4)) {
            GameData_Fail("FONT: record %u lies outside the file", i);
            return false;
        }
        GameDataReader head(g_GameData, offset, 4, "FONT record");
        const char* name = head.String();
        if (!head.ok()) return false;
        auto* font = new CFontKF();
        if (!font->LoadFromChunk(offset)) {
            delete font;
            return false;
        }
        g_FontTable.items[i] = font;
        ZVFree(g_FontTable.names[i]);
        g_FontTable.names[i] = ZVStrDup(name != nullptr ? name : "");
    }
    return true;
}
