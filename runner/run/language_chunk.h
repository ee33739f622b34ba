// The language manager: the string tables of the chunk "LANG" in several languages, each named
// by a language and a region, and the active language. Nothing looks strings up through it in
// this system (the game reads its own text tables), so it only loads them and answers which
// language is active.
//
// Chunk: a word not read, the language count L, the string count N, N offsets of string ids,
// then L entries of a language name, a region name and N string offsets in string-id order.
#pragma once

#include <cstdint>

#include "runner/gamedata/game_data_file.h"

struct CLanguage {
    const char* name;      // in the game data; null for offset 0
    const char* region;    //
    const char** strings;  // m_NumStrings texts in string-id order
};

class CLangMan {
public:
    // Reads the chunk; counts of 0 or less leave no languages and no active language. False
    // after a recorded failure.
    static bool Language_Load(const GameDataChunk& chunk);
    // The first language of that name and region; else the first of that name, replaced by a
    // later one of that name with an empty region; else language 0. Nothing changes for a null
    // name or region, or without languages.
    static void SetActiveLanguage(const char* name, const char* region);
    // Copies (ZVStrDup) of the active language's name and region, or two nulls without one.
    // Nothing happens when either out-pointer is null.
    static void GetActiveLanguage(char** name, char** region);
    // Forgets the tables.
    static void Clear();

    static int32_t m_NumLanguages;
    static int32_t m_NumStrings;
    static const char** m_StringIDs;
    static CLanguage* m_pLanguages;
    static int32_t m_nActiveLanguage;  // -1 when there is none
};
