// The high-score table and its builtins.
// Minimal form: the high-score table is built with the runner globals; until then there is no
// table to read.
#include "runner/builtins/builtin_groups.h"

void HighScore_InitLoad() {}
