// The shared literals of the small tree the vocabulary check is shown to refuse.
#pragma once

inline ZVLiteral L_empty("");
