// The high-score table's load at start-up, in its place before the builtin groups.
#include "runner/builtins/builtin_groups.h"
#include "runner/data/high_scores.h"

void HighScore_InitLoad() {
    HighScore_ReadFile();
}
