// A speed factor for code paced for 30 frames per second; not used by the engine itself.
#pragma once

// With S the game speed (new runtime: the game timer's frames per second; otherwise the room
// speed, or factor 1 without a room) and F the measured frame rate: when both exceed 30, 30/S
// while S/F is below 1.2, else 30/F; otherwise 1.
double Speed_Factor();
// The same rule for given speeds.
double Speed_Factor(double gameSpeed, double measuredFps);
