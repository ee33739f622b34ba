// The high-score table: ten names and scores, best first, kept in "hiscore.dat" in the save area
// ("HISC", the file's length, then ten entries of a name length, the name padded with 0xF0 to a
// multiple of 4, and the score; 32-bit little-endian).
#pragma once

#include <cstdint>

constexpr int32_t kHighScorePlaces = 10;

struct ZVHiScore {
    char* name = nullptr;
    int32_t score = 0;
};

struct HighScoreTable {
    ZVHiScore entries[11];  // 1 to 10 in rank order; 0 unused
    int32_t newind = 0;     // zero-based position of the entry added last
    bool changed = false;
};
extern HighScoreTable g_HighScores;
extern const char* const g_pHiScoreFilename;

// Every entry ("<nobody>", 0).
void HighScore_Clear();
// Inserts when the score ranks (strictly above some entry); equal scores go below.
void HighScore_Add(const char* name, int32_t score);
// Entry i from 1 to 10; 0 and the empty text outside.
int32_t HighScore_Value(int32_t i);
const char* HighScore_Name(int32_t i);
void HighScore_Show(int32_t i);
// Replaces the table from the file when it is whole; the changed flag is cleared in every case.
void HighScore_ReadFile();
void INITIALIZE_Score();
// Writes the file when the table changed.
void FINALIZE_Score();
// The file's bytes for the table, and the reader over given bytes (tests and the file reader).
void HighScore_Encode(uint8_t** bytes, int32_t* length);
void HighScore_Decode(const uint8_t* bytes, int64_t length);
