// A run-floor file that drains SDL's events itself (the check refuses it: SDL stays behind the
// platform's tables).
#include <SDL.h>
