// The high-score table of ten places, in descending score order: adding puts an entry above the
// first place with a strictly lower score, moves the lower entries down and drops the tenth; a score
// not above the tenth changes nothing; clearing resets every place to score 0 and no name.
//
// Minimal form: the runner globals keep this table with its file ("hiscore.dat" in the save area);
// until they are built the table lives here in memory only.
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t kHighScorePlaces = 10;

void HighScore_Clear();
void HighScore_Add(const char* name, int32_t score);
// Places 1 to 10; 0 and "" for any other place.
int32_t HighScore_Value(int32_t place);
std::string HighScore_Name(int32_t place);
