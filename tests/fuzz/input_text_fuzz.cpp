// Feeds arbitrary bytes to the input layer's readers of outside data: the controller-mapping
// database (as a mapping file: every parsed entry is printed, and the printed line must parse back
// to the same line), the typed-text setter (UTF-8 of any shape), and the raw step file's block
// reader. Nothing may read or write outside its input.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "runner/platform/console.h"
#include "runner/platform/gamepad_mapping.h"
#include "runner/platform/input_raw_file.h"
#include "runner/platform/input_state.h"

namespace {
DummyConsole g_silent;

void Mappings(const uint8_t* data, size_t size) {
    SGamepadMapping::CreateFromFileAsString(reinterpret_cast<const char*>(data), static_cast<int64_t>(size));
    for (SGamepadMapping* entry = SGamepadMapping::s_pGPDatabaseEntries; entry != nullptr;
         entry = entry->next) {
        std::string printed = entry->ToString();
        // A GUID or name holding "," cannot print back as one entry; the rest must.
        if (entry->guid.find(',') != std::string::npos || entry->name.find(',') != std::string::npos)
            continue;
        SGamepadMapping* again = SGamepadMapping::CreateFromString(printed.c_str());
        if (again == nullptr || again->ToString() != printed) abort();
        delete again;
    }
    SGamepadMapping::ClearDatabase();
}

void TypedText(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    IO_String_Set(text.c_str());
    if (g_InputState.textLength < 0 || g_InputState.textLength > kInputTextLength) abort();
    const char* utf8 = IO_String_Get();
    if (strlen(utf8) > static_cast<size_t>(kInputTextLength) * 4) abort();
}

void RawBlock(const uint8_t* data, size_t size) {
    std::vector<uint8_t> block(kRawInputBlockSize, 0);
    memcpy(block.data(), data, size < block.size() ? size : block.size());
    IO_RawBlock_Read(block.data());
    if (g_InputState.textLength < 0 || g_InputState.textLength > kInputTextLength) abort();
    IO_String_Get();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dbg_csol = rel_csol = &g_silent;
    Mappings(data, size);
    TypedText(data, size);
    RawBlock(data, size);
    return 0;
}
