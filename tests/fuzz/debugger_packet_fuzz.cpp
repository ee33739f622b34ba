// Feeds arbitrary request packets to the remote debugger's reader: every command, batches of them and
// breakpoint lists and watch records with their fix-ups. Nothing may read outside the packet, write
// outside a code block, or loop longer than the packet's bytes allow. The watches' bytecode is read,
// patched, checked and, when the check accepts it, run under its budget of instructions.
#include <cstdint>
#include <cstring>
#include <vector>

#include "runner/data/buffer.h"
#include "runner/debugger/debugger.h"
#include "runner/platform/console.h"
#include "runner/vm/vm.h"

namespace {

class QuietConsole : public tagIConsole {
public:
    bool Create(const char*, bool) override { return true; }
    void Output(const char*, ...) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietConsole quiet;
    static bool started = false;
    if (!started) {
        started = true;
        dbg_csol = &quiet;
        rel_csol = &quiet;
        VM::Init();
    }
    // A request as the server hands it over: the header's words, the size word matching.
    if (size < 4) return 0;
    std::vector<uint8_t> packet(44 + size - 4, 0);
    uint32_t words[4] = {kDebugMagic, 44, static_cast<uint32_t>(packet.size()), 0};
    memcpy(&words[3], data, 4);
    words[3] %= 24;
    memcpy(packet.data(), words, sizeof(words));
    memcpy(packet.data() + 16, data + 4, size - 4);
    Buffer_Standard answer(1024, eBuffer_Format_Grow, 1);
    ProcessDebugPacket(nullptr, &answer, packet.data(), packet.size());
    Debug_DeleteALLBreakPoints();
    return 0;
}
