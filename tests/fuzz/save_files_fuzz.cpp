// Feeds arbitrary bytes to the readers of the files a game keeps in its save area: ini documents
// (parsed, walked, changed and written back, the written text parsed again), buffer loads over a
// file's bytes at offsets the input picks, Base64 texts decoded into a buffer and read as a
// buffer-file header, zlib streams inflated from a buffer, the high-score file, device-bound map
// files (after this device's tag, so the fuzzer reaches the text behind it) and text files read
// through open handles. The first byte picks the reader. Nothing may read or write outside the
// input, loop without end, allocate beyond what the limits allow, or write outside the scratch
// folder.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "runner/builtins/ds_builtins.h"
#include "runner/core/ref_string.h"
#include "runner/data/buffer.h"
#include "runner/data/buffer_table.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/high_scores.h"
#include "runner/data/ini_file.h"
#include "runner/data/save_area_files.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"

// The device tag's maker and the device identifier (device-bound map builtins).
char* ZVUDID();
void MakeSecureMapTag(const char* identifier, char tag[81]);

namespace {

DummyConsole g_silent;

// A scratch folder of this process, removed at exit, with the sandbox switched off so handles
// open paths in it. Kept on the heap: the exit handler runs after static objects are destroyed.
const std::string& Scratch() {
    static const std::string* folder = [] {
        auto* path = new std::string(std::filesystem::temp_directory_path() /
                                     ("zv_save_fuzz_" + std::to_string(getpid())));
        std::filesystem::create_directories(*path);
        atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*folder, ignored);
        });
        g_SaveAreaFiles.option_disablesandbox = true;
        rel_csol = &g_silent;
        dbg_csol = &g_silent;
        return path;
    }();
    return *folder;
}

int32_t Int32At(const uint8_t* data, size_t size, size_t at) {
    int32_t value = 0;
    if (at + 4 <= size) memcpy(&value, data + at, 4);
    return value;
}

void Ini(const uint8_t* data, size_t size) {
    IniFile ini;
    ini.SetText(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
    for (IniFile::Section* section = ini.FirstSection(); section != nullptr; section = section->next) {
        // Look-ups go to the first section of a name, so a key of that section is always found.
        bool first = ini.GetSection(section->name) == section;
        for (IniFile::Key* key = section->keys; key != nullptr; key = key->next) {
            if (first && ini.GetKey(section->name, key->name) == nullptr) abort();
            ini.ReadInt(section->name, key->name, 0);
            ini.ReadFloat(section->name, key->name, 0);
        }
    }
    if (IniFile::Section* first = ini.FirstSection()) {
        std::string name = first->name;
        if (first->keys != nullptr) {
            std::string key = first->keys->name;
            ini.SetKey(name.c_str(), "added", first->keys->value);
            ini.DeleteKey(name.c_str(), key.c_str());
        }
        ini.SetKey(name.c_str(), "quoted", "a \"b\" 'c'\r\nd");
    }
    char* text = ini.WriteIniFile();
    // The text is as long as CalcFileSize says; only text the parser stopped at, kept as it
    // stands, may hold a zero byte that ends the text early.
    if (text == nullptr) abort();
    auto length = static_cast<int32_t>(strlen(text));
    bool zeroKept = ini.UnreadText().find('\0') != std::string::npos;
    if (zeroKept ? length > ini.CalcFileSize() : length != ini.CalcFileSize()) abort();
    IniFile again;
    again.SetText(text);
    // Every written value reads back as a value.
    for (IniFile::Section* section = ini.FirstSection(); section != nullptr; section = section->next) {
        for (IniFile::Key* key = section->keys; key != nullptr; key = key->next) {
            again.ReadString(section->name, key->name, nullptr);
        }
    }
    ZVFree(text);
}

void BufferLoad(const uint8_t* data, size_t size) {
    if (size < 13) return;
    auto kind = static_cast<eBuffer_Format>(data[0] % 4);
    int32_t bufferSize = Int32At(data, size, 1) & 0xFFFF;
    int32_t sourceOffset = Int32At(data, size, 5);
    int32_t length = Int32At(data, size, 9);
    int32_t destination = static_cast<int8_t>(data[0]) * 16;
    Buffer_Standard buffer(bufferSize, kind, 1 + (data[0] >> 5));
    buffer.LoadFromFileInMemory(data + 13, static_cast<int32_t>(size - 13), sourceOffset, length & 0xFFFFF,
                                destination);
}

void Base64(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    BufferFileHeader header;
    IBuffer::GetBufferFileHeaderFromBase64(text.c_str(), &header);
    Buffer_Standard buffer(64, eBuffer_Format_Grow, 1);
    buffer.Base64decode(text.c_str(), static_cast<int32_t>(size % 7), -1);
    RValue encoded;
    RValue_SetUndefined(&encoded);
    buffer.Base64encode(&encoded, 0, -1);
    FREE_RValue(&encoded);
}

void Inflate(const uint8_t* data, size_t size) {
    Buffer_Standard buffer(static_cast<int32_t>(size), eBuffer_Format_Fixed, 1);
    if (size > 0) memcpy(buffer.m_pData, data, size);
    buffer.m_UsedSize = static_cast<int32_t>(size);
    uint32_t length = 0;
    uint8_t* inflated = buffer.Decompress(length);
    MemoryManager::Free(inflated);
}

void SecureMap(const uint8_t* data, size_t size) {
    char tag[81];
    char* udid = ZVUDID();
    MakeSecureMapTag(udid, tag);
    ZVStrFree(udid);
    int32_t index = CreateBuffer(static_cast<int32_t>(size + 80), eBuffer_Format_Fixed, 1);
    IBuffer* buffer = GetIBuffer(index);
    memcpy(buffer->m_pData, tag, 80);
    if (size > 0) memcpy(buffer->m_pData + 80, data, size);
    RValue result;
    RValue_SetUndefined(&result);
    RValue argument;
    RValue_SetUndefined(&argument);
    argument.kind = VALUE_NUMBER;
    argument.val = index;
    F_DsMapSecureLoadBuffer(result, nullptr, nullptr, 1, &argument);
    FreeIBuffer(index);
    FreeAllDataStructures();
}

// The bytes as a file in the scratch folder.
std::string WriteScratch(const char* name, const uint8_t* data, size_t size) {
    std::string path = Scratch() + "/" + name;
    FILE* file = ::fopen(path.c_str(), "wb");
    if (file == nullptr) abort();
    if (size > 0) ::fwrite(data, 1, size, file);
    ::fclose(file);
    return path;
}

void TextFile(const uint8_t* data, size_t size) {
    std::string path = WriteScratch("text.txt", data, size);
    _ZVFILE* file = LoadSave::fopen(path.c_str(), "rt");
    if (file == nullptr) return;
    // Each step moves on, so the walk ends within a few steps per byte.
    for (size_t steps = 0; !LoadSave::zvfeof(file) && steps < 4 * size + 8; ++steps) {
        double number = 0;
        if (LoadSave::freadreal(file, &number) == 0) LoadSave::fgetc(file);
        LoadSave::zvfeoln(file);
    }
    LoadSave::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 20)) return 0;
    Scratch();
    const uint8_t* rest = data + 1;
    size_t length = size - 1;
    switch (data[0] % 7) {
        case 0:
            Ini(rest, length);
            break;
        case 1:
            BufferLoad(rest, length);
            break;
        case 2:
            Base64(rest, length);
            break;
        case 3:
            Inflate(rest, length);
            break;
        case 4:
            HighScore_Decode(rest, static_cast<int64_t>(length));
            HighScore_Clear();
            break;
        case 5:
            SecureMap(rest, length);
            break;
        default:
            TextFile(rest, length);
            break;
    }
    return 0;
}
