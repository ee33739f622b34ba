/*
 * Translates between asset names and indices across the resource tables, and flags instances whose
 * sprite changed. Name to index tries one table after another and reports the kind that matched;
 * index to name goes straight to the table of the given kind. The third routine walks the current
 * room's instances and shares only the runner state with the other two.
 */
#include "runner/object/resource_index.h"

#include "runner/audio/audio_chunks.h"
#include "runner/core/runner_state.h"
#include "runner/core/scripts.h"
#include "runner/draw/font.h"
#include "runner/object/collision_tracker.h"
#include "runner/object/instance.h"
#include "runner/object/object_definition.h"
#include "runner/object/path.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/object/room_names.h"
#include "runner/object/room_order.h"
#include "runner/object/timeline.h"
#include "runner/render/shader_resources.h"
#include "runner/sequence/anim_curve.h"
#include "runner/sequence/sequence.h"
#include "runner/sprite/backgrounds.h"
#include "runner/sprite/sprite_table.h"

// Returns -1 for a null or unknown name and then leaves assetType unwritten, so callers must test
// the result before reading the kind.
int ResourceGetTypeIndex(const char* name, int* assetType) {
    if (name == nullptr) return -1;
    struct Kind {
        int32_t (*find)(const char*);
        int code;
    };
    // The order decides ties: a name held by both an object and a sprite yields the object. The
    // table is built on each call because the background code depends on newRuntime at that
    // moment.
    const Kind kinds[] = {
        {Object_Find, ASSET_OBJECT},
        {Sprite_Find, ASSET_SPRITE},
        {Audio_Find, ASSET_SOUND},
        {Background_Find, g_RunnerState.newRuntime ? ASSET_TILESET : ASSET_BACKGROUND},
        {Path_Find, ASSET_PATH},
        {Font_Find, ASSET_FONT},
        {TimeLine_Find, ASSET_TIMELINE},
        {Script_Find_Id, ASSET_SCRIPT},
        {Room_Find, ASSET_ROOM},
        {Shader_Find, ASSET_SHADER},
        {Sequence_Find, ASSET_SEQUENCE},
        {AnimCurve_Find, ASSET_ANIMCURVE},
    };
    for (const Kind& kind : kinds) {
        int32_t index = kind.find(name);
        // Index 0 is a valid match; only negative results move on to the next table.
        if (index >= 0) {
            *assetType = kind.code;
            return index;
        }
    }
    return -1;
}

const char* ResourceGetName(int32_t index, int32_t kind) {
    switch (kind) {
        case ASSET_OBJECT:
            return Object_Exists(index) ? Object_Name(index) : nullptr;
        case ASSET_SPRITE:
            return Sprite_Exists(index) ? Sprite_Name(index) : nullptr;
        case ASSET_SOUND:
            return Audio_Name(index);
        case ASSET_ROOM:
            return Room_Exists(index) ? Room_Name(index) : nullptr;
        case ASSET_PATH:
            // Without the existence test a missing path would give "<undefined>" instead of null.
            return Path_Exists(index) ? Path_Name(index) : nullptr;
        case ASSET_SCRIPT:
            return Script_Exists(index) ? Script_Id_Name(index) : nullptr;
        case ASSET_FONT:
            return Font_Exists(index) ? Font_Name(index) : nullptr;
        case ASSET_TIMELINE:
            return TimeLine_Exists(index) ? TimeLine_Name(index) : nullptr;
        case ASSET_SHADER:
            return ShaderExists(index) ? Shader_Name(index) : nullptr;
        case ASSET_SEQUENCE:
            return Sequence_Name(index);
        case ASSET_ANIMCURVE:
            return AnimCurve_Name(index);
        case ASSET_BACKGROUND:
        case ASSET_TILESET:
            return Background_Exists(index) ? Background_Name(index) : nullptr;
        default:
            return nullptr;
    }
}

void MarkInstancesAsDirty(int32_t spriteIndex) {
    CRoom* room = g_RunnerState.runRoom;
    if (room == nullptr) return;
    // Deactivated instances are marked too, so their boxes are not stale once they are active
    // again.
    for (SRoomInstanceList* list : {&room->m_Active, &room->m_Deactive}) {
        for (CInstance* instance = list->m_pFirst; instance != nullptr; instance = instance->m_pNext) {
            if (instance->i_spriteindex != spriteIndex) continue;
            instance->m_Instflags |= INSTANCE_BBOX_DIRTY;
            CollisionMarkDirty(instance);
        }
    }
}
