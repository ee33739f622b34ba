// A frame timing source: measures the time between updates from the engine clock, or, with a
// frame rate above 0, advances by the fixed step of that rate. The game timer is one.
#pragma once

#include <cstdint>

class CTimingSource {
public:
    // Total and step cleared, not paused; a fixed-rate source starts counting from now.
    void Reset();
    void SetFrameRate(double rate);
    double GetFrameRate() const { return m_frameRate; }
    // Advances one step: the fixed step of the frame rate, else the clock's time since the last.
    void Update();
    // The frame rate when above 0; else 1000000 / the last step when that is at least 1; else 30.
    double GetFPS() const;

    int64_t m_total = 0;  // microseconds accumulated while not paused
    int64_t m_last = 0;   // time stamp of the last update
    bool m_paused = false;
    double m_frameRate = 0;
    int64_t m_delta = 0;  // length of the last update's step
};

// The game timer: in the new runtime it sets the frame rate instead of the room speed. It starts
// with frame rate 0; the game-data header gives it the game's speed, and game_set_speed changes it.
extern CTimingSource g_GameTimer;
