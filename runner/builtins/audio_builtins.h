// The audio builtins (the "Sound.." group of the builtin table) and the start-up status report.
#pragma once

// Registers the 96 audio builtins in their fixed order.
void InitSoundFunctions();
// Queues the asynchronous system event (75) that tells the game audio is available; once, after
// the game has started.
void Sound_ReportSystemStatus();
