/*
 * Keeps the scores sorted by inserting each new one into a single fixed array. Callers count
 * places from 1, the array from 0.
 */
#include "runner/builtins/highscore_table.h"

namespace {

struct HighScoreEntry {
    std::string name;
    int32_t score = 0;
};
HighScoreEntry g_places[kHighScorePlaces];

bool ValidPlace(int32_t place) {
    return place >= 1 && place <= kHighScorePlaces;
}

}  // namespace

void HighScore_Clear() {
    for (HighScoreEntry& entry : g_places) entry = HighScoreEntry{};
}

void HighScore_Add(const char* name, int32_t score) {
    for (int32_t i = 0; i < kHighScorePlaces; ++i) {
        if (g_places[i].score >= score) continue;
        // Copies from the bottom up, so no entry is overwritten before it has moved; for i = 9
        // nothing moves and only the tenth is replaced.
        for (int32_t j = kHighScorePlaces - 1; j > i; --j) g_places[j] = g_places[j - 1];
        g_places[i] = {name != nullptr ? name : "", score};
        return;
    }
}

int32_t HighScore_Value(int32_t place) {
    return ValidPlace(place) ? g_places[place - 1].score : 0;
}

std::string HighScore_Name(int32_t place) {
    return ValidPlace(place) ? g_places[place - 1].name : std::string();
}
