// Every game file parses the game interface, so it stays light: the standard headers that cost the
// most to parse and the image decoders' own stay out of it, and a game file that needs one includes
// it itself. This file only compiles while that holds.
#include "runner/interface/zorvo.h"

#ifdef _GLIBCXX_CMATH
#error "runner/interface/zorvo.h brings <cmath> with it"
#endif
#ifdef _GLIBCXX_ALGORITHM
#error "runner/interface/zorvo.h brings <algorithm> with it"
#endif
#ifdef _GLIBCXX_ATOMIC
#error "runner/interface/zorvo.h brings <atomic> with it"
#endif
#ifdef PNG_H
#error "runner/interface/zorvo.h brings <png.h> with it"
#endif
