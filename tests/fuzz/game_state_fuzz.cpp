// Feeds arbitrary bytes to the game-state load: a running room on layers with an instance that
// carries variables is saved once, and each input becomes a save to load at the next step, either
// as it stands, as the good save overwritten with the input at an offset it picks, or as the good
// save cut where it picks with the input after it. The first byte picks the form. A load either
// takes the whole state or refuses it; nothing may read outside the save, allocate beyond what
// its bytes can hold, or leave the game half restored.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runner/core/context_stack.h"
#include "runner/core/errors.h"
#include "runner/core/gc_state.h"
#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/core/variable_registry.h"
#include "runner/data/buffer.h"
#include "runner/data/buffer_table.h"
#include "runner/object/game_state.h"
#include "runner/object/instance.h"
#include "runner/object/layer_manager.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/object/room_commands.h"
#include "runner/platform/console.h"

namespace {

DummyConsole g_silent;

// The good save of the fuzzer's game, made once.
const std::vector<uint8_t>& GoodSave() {
    static const std::vector<uint8_t>* save = [] {
        rel_csol = &g_silent;
        dbg_csol = &g_silent;
        g_GC.enabled = false;
        g_RunnerState.newRuntime = true;
        Code_Variable_Init(0, 4, 0);
        const int32_t hp = Code_Variable_Find_Set("hp", 0, 0);
        const int32_t label = Code_Variable_Find_Set("label", 0, 0);
        Object_Init();
        const int32_t object = Object_Add();
        Room_Add();
        auto* room = new CRoom();
        g_RoomTable.live.assign(1, room);
        Run_Room_Set(room);
        g_RunnerState.currentRoom = 0;
        CLayer* layer = CLayerManager::AddLayer(room, 0, "Instances");
        CLayerTilemapElement* map = CLayerManager::GetNewTilemapElement();
        map->m_mapWidth = 2;
        map->m_mapHeight = 2;
        map->m_pTiles = static_cast<uint32_t*>(calloc(4, sizeof(uint32_t)));
        CLayerManager::AddNewElement(room, layer, map, true);
        room->m_Tiles.assign(2, RTile());
        room->m_tileCount = 2;
        for (int i = 0; i < 2; ++i) {
            CInstance* instance = room->AddInstance(10.0f * i, 20, layer, object);
            RValue number{};
            number.val = 4.5;
            number.kind = VALUE_NUMBER;
            instance->SetVar(hp, number);
            RValue text;
            RValue_SetUndefined(&text);
            ZVSetString(&text, "lamp");
            instance->SetVar(label, text);
            FREE_RValue(&text);
        }
        Buffer_Standard buffer(4096, eBuffer_Format_Grow, 1);
        GameState_Write(&buffer);
        // The game goes before the tables that hold it are destroyed.
        atexit([] {
            for (CRoom*& live : g_RoomTable.live) {
                delete live;
                live = nullptr;
            }
            Run_Room_Set(nullptr);
            Room_Init();
            Object_Init();
        });
        return new std::vector<uint8_t>(buffer.m_pData, buffer.m_pData + buffer.m_Tell);
    }();
    return *save;
}

uint32_t U16At(const uint8_t* data, size_t size, size_t at) {
    return at + 2 <= size ? static_cast<uint32_t>(data[at] | data[at + 1] << 8) : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t>& good = GoodSave();
    if (size == 0) return 0;
    std::vector<uint8_t> save;
    switch (data[0] % 3) {
        case 0:
            save.assign(data + 1, data + size);
            break;
        case 1: {
            save = good;
            size_t at = U16At(data, size, 1) % good.size();
            for (size_t i = 3; i < size && at < save.size(); ++i) save[at++] = data[i];
            break;
        }
        default: {
            size_t cut = U16At(data, size, 1) % (good.size() + 1);
            save.assign(good.begin(), good.begin() + static_cast<ptrdiff_t>(cut));
            if (size > 3) save.insert(save.end(), data + 3, data + size);
            break;
        }
    }
    int32_t index =
        CreateBuffer(static_cast<int32_t>(save.size() > 0 ? save.size() : 1), eBuffer_Format_Fixed, 1);
    if (!save.empty()) memcpy(GetIBuffer(index)->m_pData, save.data(), save.size());
    Command_LoadGame(index);
    try {
        Check_LoadGameState();
    } catch (const ZVVQLException&) {
        // A global-variable count other than the game's is a script error ("Save game format has
        // changed"), raised before anything changed.
    }
    g_Errors.Code_Error_Occured = false;
    g_Errors.Display_Error_Occurred = false;
    g_Errors.aborterror = false;
    FreeIBuffer(index);
    // The game always has its current room.
    if (g_RunnerState.runRoom == nullptr) abort();
    return 0;
}
