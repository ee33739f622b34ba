// Feeds arbitrary game-data files to the extension chunk's reader: every EXTN chunk is read, then
// the packages are looked up as scripts and native code look them up. Offsets, counts and texts
// that lie must end the read with a failure, never a read outside the file.
#include <cstdint>
#include <cstring>
#include <vector>

#include "runner/core/extension_functions.h"
#include "runner/core/extension_package.h"
#include "runner/core/rvalue.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/platform/console.h"
#include "runner/run/extensions.h"

namespace {

class QuietConsole : public tagIConsole {
public:
    bool Create(const char*, bool) override { return true; }
    void Output(const char*, ...) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietConsole quiet;
    dbg_csol = rel_csol = init_csol = &quiet;
    std::vector<uint8_t> file(data, data + size);
    GameData_ClearError();
    GameData_SetFile(file.data(), static_cast<uint32_t>(file.size()));
    uint32_t offset = 8;
    GameDataChunk chunk;
    while (file.size() > 8 && g_GameData.NextChunk(offset, chunk)) {
        if (chunk.tag == ChunkTag("EXTN") && !Extension_Load(chunk)) break;
    }
    for (int32_t i = 0; i < Extension_Main_Number(); ++i) {
        CExtensionPackage* package = Extension_Package(i);
        if (package == nullptr) continue;
        for (int32_t o = 0; o < package->GetOptionsCount(); ++o) {
            RValue value;
            RValue_SetUndefined(&value);
            Extension_Option_GetValue(i, package->GetOption(o)->GetName(), value);
            FREE_RValue(&value);
        }
        Extension_Function_GetId(package->GetName());
    }
    Extension_Function_GetArguments(0);
    Extension_Function_GetName(0);
    Extension_Init();
    GameData_SetFile(nullptr, 0);
    GameData_ClearError();
    return 0;
}
