#include "runner/object/event_record.h"

#include <cstring>

#include "runner/core/code_entry.h"
#include "runner/gamedata/game_data_file.h"

namespace {
// The code index sits at this byte of an action record.
constexpr uint32_t kActionCodeIndexOffset = 32;
}  // namespace

CEvent::~CEvent() {
    delete e_code;
}

bool CEvent::LoadFromChunk(GameDataReader& body) {
    body.Skip(4);
    uint32_t actionOffset = body.U32();
    if (!body.ok()) return false;
    // An event without an action record has no code to run.
    if (actionOffset == 0) return true;
    const uint8_t* action =
        body.File().Resolve(actionOffset, kActionCodeIndexOffset + 4, "object event action");
    if (action == nullptr) return false;
    if (g_CodeEntry.ZVC) {
        int32_t codeIndex;
        memcpy(&codeIndex, action + kActionCodeIndexOffset, sizeof(codeIndex));
        delete e_code;
        e_code = new CCode(codeIndex, 0);
    }
    return true;
}
