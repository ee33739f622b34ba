// Links the display builtins to the main loop's frame timing (the sleep-timing switch and the
// display refresh rate).
#pragma once

void LinkDisplayTiming();
