#include "runner/run/chunk_dispatch.h"

#include <algorithm>
#include <initializer_list>

#include "runner/audio/audio_chunks.h"
#include "runner/audio/audio_engine.h"
#include "runner/core/extension_functions.h"
#include "runner/core/gc_generations.h"
#include "runner/core/gc_thread.h"
#include "runner/core/global_objects.h"
#include "runner/core/object_base.h"
#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/core/script_chunks.h"
#include "runner/core/scripts.h"
#include "runner/core/vars_table.h"
#include "runner/data/tags_chunk.h"
#include "runner/draw/effects.h"
#include "runner/draw/font_chunks.h"
#include "runner/gamedata/chunk_report.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/object/object_definition.h"
#include "runner/object/particles.h"
#include "runner/object/path.h"
#include "runner/object/room_chunks.h"
#include "runner/object/timeline.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/camera_manager.h"
#include "runner/render/render_chunks.h"
#include "runner/render/shader_resources.h"
#include "runner/render/texture_chunks.h"
#include "runner/render/texture_load_manager.h"
#include "runner/render/texture_pages.h"
#include "runner/run/code_chunk.h"
#include "runner/run/debug_info.h"
#include "runner/run/extensions.h"
#include "runner/run/features_chunk.h"
#include "runner/run/funcs_chunk.h"
#include "runner/run/header_chunk.h"
#include "runner/run/language_chunk.h"
#include "runner/run/options_chunk.h"
#include "runner/run/room_draw.h"
#include "runner/run/startup_state.h"
#include "runner/run/strings_chunk.h"
#include "runner/run/vars_table_binding.h"
#include "runner/sequence/anim_curve.h"
#include "runner/sequence/sequence_chunks.h"
#include "runner/sprite/backgrounds.h"
#include "runner/sprite/sprite_chunks.h"

namespace {
using ChunkReader = bool (*)(const GameDataChunk& chunk);

bool ReadAudioGroups(const GameDataChunk& chunk) {
    // Only the newer audio system (switched on by the options chunk) has audio groups.
    return g_AudioChunks.useNewAudio ? AudioGroup_Load(chunk) : true;
}

bool ReadEmbeddedImages(const GameDataChunk& chunk) {
    // The particle shapes' images are among these. A table of another version is left unread;
    // only damage fails the load.
    EmbeddedImages_Load(chunk);
    Part_SetupEmbeddedImages();
    return !GameData_Failed();
}

// A chunk of options of another layout version leaves the defaults; only damage fails the load.
bool ReadOptions(const GameDataChunk& chunk) {
    Option_Load(chunk);
    return !GameData_Failed();
}

// The sprites, then the sequences those built on one carry (their tracks take their ids before
// the sequence chunk's, as the file orders them).
bool ReadSprites(const GameDataChunk& chunk) {
    return Sprite_Load(chunk) && Sequence_LoadSpriteSequences();
}

bool ReadLanguages(const GameDataChunk& chunk) {
    return CLangMan::Language_Load(chunk);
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

// Every tag the game data may hold and the reader that owns it.
const ChunkRoute kChunkRoutes[] = {
    {ChunkTag("GEN8"), Header_Load},
    {ChunkTag("OPTN"), ReadOptions},
    {ChunkTag("LANG"), ReadLanguages},
    {ChunkTag("EXTN"), Extension_Load},
    {ChunkTag("SOND"), Audio_Load},
    {ChunkTag("AGRP"), ReadAudioGroups},
    {ChunkTag("AUDO"), Audio_WAVs},
    {ChunkTag("SPRT"), ReadSprites},
    {ChunkTag("BGND"), Background_Load},
    {ChunkTag("PATH"), Path_Load},
    {ChunkTag("SCPT"), Script_Load},
    {ChunkTag("GLOB"), GlobalScripts_Load},
    {ChunkTag("GMEN"), GameEndScripts_Load},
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
    {ChunkTag("CODE"), Code_Patch},
    {ChunkTag("FUNC"), FUNC_Load},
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

namespace {
// New objects go to the oldest generation while the game data loads, and back to generation 0
// however the load ends.
class LoadGeneration {
public:
    LoadGeneration() { g_GC.newObjectGen = GC_GENERATIONS - 1; }
    ~LoadGeneration() { g_GC.newObjectGen = 0; }
    LoadGeneration(const LoadGeneration&) = delete;
    LoadGeneration& operator=(const LoadGeneration&) = delete;
};
}  // namespace

bool LoadGameData(uint8_t* buffer, uint32_t length) {
    GameData_ClearError();
    init_csol->Output("initialise everything! %p, %u\n", static_cast<void*>(buffer), length);
    Sprite_Init();
    Background_Init();
    Path_Init();
    Script_Init();
    Font_Init();
    TimeLine_Init();
    Sequence_Init();
    FINALIZE_Room_Draw();  // the layer-script instance is one of the dummy object's
    Object_Init();
    Room_Init();
    Option_Init();
    Features_Clear();
    TextureGroupInfo_Free();
    Textures_Clear();
    ScriptLists_Clear();
    CLangMan::Clear();
    // The default camera, before the rooms make their views' cameras: the frame and every surface
    // target of the new runtime draw through it.
    g_CM.Clean();
    CreateDefaultCamera();
    VarsTable_BindGlobals();
    InitGCGenerations();
    LoadGeneration generation;
    CreateGlobalObjects(std::max(g_GlobalVariables.globalVariables, g_ObjectBase.instanceVariables));
    if (g_GC.enabled) StartGCThread();
    if (buffer == nullptr) return false;
    GameData_SetFile(buffer, length);

    bool unknownTag = false;
    uint32_t offset = 8;
    GameDataChunk chunk;
    // A run of identical chunks reports its first chunk and a count.
    ChunkReportFold reports(init_csol);
    while (length > 8 && g_GameData.NextChunk(offset, chunk)) {
        ChunkTagText tag(chunk.tag);
        bool repeated = reports.Repeats(chunk);
        if (!repeated) {
            init_csol->Output("Process Chunk: %s   %u  (%4.2fMB)\n", tag.text, chunk.length,
                              chunk.length / kBytesPerMegabyte);
        }
        if (chunk.length == 0) continue;
        ChunkReader reader = FindReader(chunk.tag);
        if (repeated && reader == ReportNineSlice) continue;  // it would only report again
        memLogPushContext(tag.text);
        bool ok = true;
        if (reader != nullptr) {
            ok = reader(chunk);
        } else {
            if (!repeated)
                dbg_csol->Output("unknown Chunk %s:%d\n", tag.text, static_cast<int32_t>(chunk.tag));
            unknownTag = true;
        }
        memLogPopContext();
        if (!ok || GameData_Failed()) return false;
    }
    reports.EndRun();
    if (GameData_Failed()) return false;
    SetupFallbackTexture();
    if (!VarsTable_Bind()) return false;
    return !unknownTag;
}

void GameData_Unload() {
    Sprite_Init();
    Background_Init();
    Shader_ClearAll();  // the records name texts inside the data
    Path_Init();
    Font_Init();
    TimeLine_Init();
    FINALIZE_Room_Draw();  // the layer-script instance is one of the dummy object's
    Object_Init();
    Room_Init();
    Sequence_Init();  // after the rooms: their sequence instances leave the table with them
    Room_LoadOrder(nullptr, 0);
    g_CM.Clean();  // the rooms' view cameras
    // The chunks kept for readers still to be built.
    for (GameDataChunk* kept : {&g_ShaderChunk}) {
        *kept = GameDataChunk();
    }
    Tags_Clear();
    Extension_Init();
    Features_Clear();
    g_EffectsManager.ClearDescriptions();
    if (g_TextureLoadManager.texLoadMan != nullptr)
        g_TextureLoadManager.texLoadMan->Shutdown();  // no request outlives the pages
    TextureGroupInfo_Free();
    Textures_Clear();
    Strings_Clear();
    Script_Unload();
    ScriptLists_Clear();
    Option_Init();
    CLangMan::Clear();
    VarsTable_Unbind();
    Header_Clear();
    GR_Texture_FreeDataPages();
    EmbeddedImages_Clear();
    Part_SetupEmbeddedImages();  // forgets the images
    g_HeaderPass.compiledToCodeEntries = false;
    g_RunnerState.newRuntime = false;
    GameData_SetFile(nullptr, 0);
}

void FINALIZE_Runner_Form() {
    GameData_Unload();
    Debug_ClearInfo();
    VarsTable_Free();
    ZVFree(g_StartupState.gameFileBuffer);
    g_StartupState.gameFileBuffer = nullptr;
    g_StartupState.gameFileLength = 0;
}
