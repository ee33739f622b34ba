#include "runner/run/chunk_dispatch.h"

#include <initializer_list>

#include "runner/audio/audio_chunks.h"
#include "runner/builtins/extension_chunk.h"
#include "runner/core/ref_string.h"
#include "runner/data/tags_chunk.h"
#include "runner/draw/font_chunks.h"
#include "runner/object/object_chunks.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/render_chunks.h"
#include "runner/render/texture_table.h"
#include "runner/room/room_chunks.h"
#include "runner/run/debug_info.h"
#include "runner/run/features_chunk.h"
#include "runner/run/game_data_file.h"
#include "runner/run/header_chunk.h"
#include "runner/run/kept_chunks.h"
#include "runner/run/run_globals.h"
#include "runner/run/strings_chunk.h"
#include "runner/run/texture_chunks.h"
#include "runner/sequence/sequence_chunks.h"
#include "runner/sprite/sprite_chunks.h"

namespace {
using ChunkReader = bool (*)(const GameDataChunk& chunk);

bool ReadAudioGroups(const GameDataChunk& chunk) {
    // Only the newer audio system (switched on by the options chunk) has audio groups.
    return g_UseNewAudio ? AudioGroup_Load(chunk) : true;
}

bool ReadEmbeddedImages(const GameDataChunk& chunk) {
    // The particle system sets up its embedded images from these once it is built.
    return EmbeddedImages_Load(chunk);
}

bool ReportNineSlice(const GameDataChunk&) {
    dbg_csol->Output("Nine-slice resource type not handled yet\n");
    return true;
}

bool Ignore(const GameDataChunk&) {
    return true;
}

struct ChunkRoute {
    uint32_t tag;
    ChunkReader reader;
};

// Every tag the game data may hold and the reader that owns it. The options, language and
// compiled-game chunks are kept for the binding, which reads them after the walk.
const ChunkRoute kChunkRoutes[] = {
    {ChunkTag("GEN8"), Header_Load},
    {ChunkTag("OPTN"), Chunk_Keep},
    {ChunkTag("LANG"), Chunk_Keep},
    {ChunkTag("EXTN"), Extension_Load},
    {ChunkTag("SOND"), Audio_Load},
    {ChunkTag("AGRP"), ReadAudioGroups},
    {ChunkTag("AUDO"), Audio_WAVs},
    {ChunkTag("SPRT"), Sprite_Load},
    {ChunkTag("BGND"), Background_Load},
    {ChunkTag("PATH"), Path_Load},
    {ChunkTag("SCPT"), Chunk_Keep},
    {ChunkTag("GLOB"), Chunk_Keep},
    {ChunkTag("GMEN"), Chunk_Keep},
    {ChunkTag("SHDR"), Shader_Load},
    {ChunkTag("FONT"), Font_Load},
    {ChunkTag("TMLN"), TimeLine_Load},
    {ChunkTag("OBJT"), Object_Load},
    {ChunkTag("ROOM"), Room_Load},
    {ChunkTag("TPAG"), TexturePages_Keep},
    {ChunkTag("TXTR"), Texture_Load},
    {ChunkTag("TGIN"), TextureGroupInfo_Load},
    {ChunkTag("EMBI"), ReadEmbeddedImages},
    {ChunkTag("FEDS"), EffectDefs_Load},
    {ChunkTag("SEQN"), Sequence_Load},
    {ChunkTag("ACRV"), AnimCurve_Load},
    {ChunkTag("TAGS"), Tags_Load},
    {ChunkTag("FEAT"), Features_Load},
    {ChunkTag("CODE"), Chunk_Keep},
    {ChunkTag("FUNC"), Chunk_Keep},
    {ChunkTag("NINE"), ReportNineSlice},
    // Read by the header pass, or by nothing.
    {ChunkTag("STRG"), Ignore},
    {ChunkTag("VARI"), Ignore},
    {ChunkTag("DAFL"), Ignore},
    {ChunkTag("HELP"), Ignore},
    {ChunkTag("RASP"), Ignore},
    {ChunkTag("PSPS"), Ignore},
    {ChunkTag("STAT"), Ignore},
};

ChunkReader FindReader(uint32_t tag) {
    for (const ChunkRoute& route : kChunkRoutes) {
        if (route.tag == tag) return route.reader;
    }
    return nullptr;
}

constexpr double kBytesPerMegabyte = 1048576.0;
}  // namespace

bool LoadGameData(uint8_t* buffer, uint32_t length) {
    GameData_ClearError();
    init_csol->Output("initialise everything! %p, %u\n", static_cast<void*>(buffer), length);
    Sprite_Init();
    Background_Init();
    Path_Init();
    Font_Init();
    TimeLine_Init();
    Object_Init();
    Room_Init();
    Features_Clear();
    Textures_Clear();
    // Still to join here as their areas are built: the script and option resets, the default
    // camera of the new runtime, the first half of the vars-table binding and the global
    // object with its collector generations.
    if (buffer == nullptr) return false;
    GameData_SetFile(buffer, length);

    bool unknownTag = false;
    uint32_t offset = 8;
    GameDataChunk chunk;
    while (length > 8 && g_GameData.NextChunk(offset, chunk)) {
        ChunkTagText tag(chunk.tag);
        init_csol->Output("Process Chunk: %s   %u  (%4.2fMB)\n", tag.text, chunk.length,
                          chunk.length / kBytesPerMegabyte);
        if (chunk.length == 0) continue;
        memLogPushContext(tag.text);
        ChunkReader reader = FindReader(chunk.tag);
        bool ok = true;
        if (reader != nullptr) {
            ok = reader(chunk);
        } else {
            dbg_csol->Output("unknown Chunk %s:%d\n", tag.text, static_cast<int32_t>(chunk.tag));
            unknownTag = true;
        }
        memLogPopContext();
        if (!ok || GameData_Failed()) return false;
    }
    if (GameData_Failed()) return false;
    // Still to join here: the fallback texture and the second half of the vars-table binding.
    return !unknownTag;
}

void GameData_Unload() {
    Sprite_Init();
    Background_Init();
    Path_Init();
    Font_Init();
    TimeLine_Init();
    Object_Init();
    Room_Init();
    Room_LoadOrder(nullptr, 0);
    // The chunks kept for readers still to be built.
    for (GameDataChunk* kept : {&g_SoundChunk, &g_AudioGroupChunk, &g_AudioDataChunk, &g_ShaderChunk,
                                &g_TextureGroupChunk, &g_EmbeddedImageChunk, &g_EffectDefsChunk,
                                &g_SequenceChunk, &g_AnimCurveChunk, &g_TagsChunk, &g_ExtensionChunk}) {
        *kept = GameDataChunk();
    }
    Features_Clear();
    Textures_Clear();
    Strings_Clear();
    Chunk_ForgetAll();
    Header_Clear();
    GR_Texture_Clear();
    g_fCompiledToCodeEntries = false;
    g_fNewRuntime = false;
    GameData_SetFile(nullptr, 0);
}

void FINALIZE_Runner_Form() {
    GameData_Unload();
    Debug_ClearInfo();
    ZVFree(g_pGameFileBuffer);
    g_pGameFileBuffer = nullptr;
    g_GameFileLength = 0;
}
