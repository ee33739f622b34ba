/*
 * Keeps ten ranked scores in the global g_HighScores and moves them to and from a small binary
 * file. INITIALIZE_Score puts filler entries in the places, and HighScore_ReadFile then decodes
 * the saved file over them. HighScore_Add marks the table changed, and FINALIZE_Score encodes and
 * writes it only when that mark is set. The entries own their names as ZVStrDup copies.
 */
#include "runner/data/high_scores.h"

#include <cstring>
#include <string>

#include "runner/core/ref_string.h"
#include "runner/data/save_area_files.h"
#include "runner/platform/memory_manager.h"

HighScoreTable g_HighScores;
const char* const g_pHiScoreFilename = "hiscore.dat";

namespace {

constexpr char kMagic[4] = {'H', 'I', 'S', 'C'};
constexpr int32_t kMostNameLength = 256;

// The old name is freed before the new one is copied, so `name` must not be that same entry's
// text. The changed mark is left alone, since clearing and decoding come through here too.
void SetAll(int32_t i, const char* name, int32_t score) {
    ZVHiScore& entry = g_HighScores.entries[i];
    ZVStrFree(entry.name);
    entry.name = ZVStrDup(name != nullptr ? name : "");
    entry.score = score;
}

void Put32(std::string& bytes, int32_t value) {
    auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// On a short input both `at` and `value` stay as they were.
bool Get32(const uint8_t* bytes, int64_t length, int64_t& at, int32_t& value) {
    if (at + 4 > length) return false;
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    value = static_cast<int32_t>(bits);
    at += 4;
    return true;
}

}  // namespace

void HighScore_Clear() {
    for (int32_t i = 1; i <= 10; ++i) SetAll(i, "<nobody>", 0);
}

// With scores 90, 70, 70, 50 and lower ones, adding 70 stops at p = 4, moves the 50 and those
// below it down a place and sets newind to 3.
void HighScore_Add(const char* name, int32_t score) {
    int32_t p = 1;
    while (p <= 10 && g_HighScores.entries[p].score >= score) ++p;
    if (p > 10) return;
    // The shift drops the tenth name, so it is freed first. The other names move as bare pointers:
    // when p < 10, entry p's old pointer now belongs to entry p + 1 and must be overwritten, not
    // freed.
    ZVStrFree(g_HighScores.entries[10].name);
    for (int32_t i = 10; i > p; --i) g_HighScores.entries[i] = g_HighScores.entries[i - 1];
    g_HighScores.entries[p].name = ZVStrDup(name != nullptr ? name : "");
    g_HighScores.entries[p].score = score;
    g_HighScores.newind = p - 1;
    g_HighScores.changed = true;
}

int32_t HighScore_Value(int32_t i) {
    return i >= 1 && i <= 10 ? g_HighScores.entries[i].score : 0;
}

const char* HighScore_Name(int32_t i) {
    if (i < 1 || i > 10 || g_HighScores.entries[i].name == nullptr) return "";
    return g_HighScores.entries[i].name;
}

void HighScore_Show(int32_t) {}

void HighScore_Encode(uint8_t** out, int32_t* outLength) {
    std::string bytes(kMagic, 4);
    // Holds the place of the length, patched in at offset 4 once the size is known. Ten "<nobody>"
    // entries take 4 + 8 + 4 bytes each, so the field becomes 8 + 160 = 168.
    Put32(bytes, 0);
    for (int32_t i = 1; i <= 10; ++i) {
        const char* name = g_HighScores.entries[i].name != nullptr ? g_HighScores.entries[i].name : "";
        auto length = static_cast<int32_t>(strlen(name));
        Put32(bytes, length);
        bytes.append(name, static_cast<size_t>(length));
        // A 5-byte name is padded to (5 + 3) & ~3 = 8, so it gets 3 filler bytes; a length of 0 or
        // 8 gets none.
        bytes.append(static_cast<size_t>(((length + 3) & ~3) - length), static_cast<char>(0xF0));
        Put32(bytes, g_HighScores.entries[i].score);
    }
    std::string total;
    Put32(total, static_cast<int32_t>(bytes.size()));
    bytes.replace(4, 4, total);
    auto* block = static_cast<uint8_t*>(MemoryManager::Alloc(bytes.size(), __FILE__, __LINE__, false));
    memcpy(block, bytes.data(), bytes.size());
    *out = block;
    *outLength = static_cast<int32_t>(bytes.size());
}

void HighScore_Decode(const uint8_t* bytes, int64_t length) {
    if (bytes == nullptr || length < 8 || memcmp(bytes, kMagic, 4) != 0) return;
    int64_t at = 4;
    int32_t stored = 0;
    if (!Get32(bytes, length, at, stored) || stored < 0 || length < stored) return;
    for (int32_t i = 1; i <= 10; ++i) {
        int32_t nameLength = 0;
        if (!Get32(bytes, length, at, nameLength) || nameLength < 0 || nameLength > kMostNameLength) return;
        int64_t padded = (static_cast<int64_t>(nameLength) + 3) & ~int64_t{3};
        if (at + padded > length) return;
        std::string name(reinterpret_cast<const char*>(bytes + at), static_cast<size_t>(nameLength));
        at += padded;
        int32_t score = 0;
        if (!Get32(bytes, length, at, score)) return;
        SetAll(i, name.c_str(), score);
    }
}

void HighScore_ReadFile() {
    int64_t length = 0;
    uint8_t* bytes = LoadSave::ReadSaveFile(g_pHiScoreFilename, &length);
    HighScore_Decode(bytes, length);
    MemoryManager::Free(bytes);
    g_HighScores.changed = false;
}

// Must run before HighScore_ReadFile, as it would replace the loaded entries.
void INITIALIZE_Score() {
    HighScore_Clear();
}

void FINALIZE_Score() {
    if (!g_HighScores.changed) return;
    uint8_t* bytes = nullptr;
    int32_t length = 0;
    HighScore_Encode(&bytes, &length);
    // After a failed write the mark stays set, so a later call tries again.
    if (LoadSave::WriteFile(g_pHiScoreFilename, bytes, length)) g_HighScores.changed = false;
    MemoryManager::Free(bytes);
}
