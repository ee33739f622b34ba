// What the runner is doing: the running state of the game and the code being run. The main loop
// and event dispatch own these; the rest of the runtime reads them.
#pragma once

#include <cstdint>

class CRoom;

// Pending room, applied by the main loop at the end of the frame.
enum : int32_t {
    ROOM_NONE = -1,
    ROOM_ENDGAME = -100,
    ROOM_RESTARTGAME = -200,
    ROOM_LOADGAME = -300,
    ROOM_ABORTGAME = -400,
};

struct RunnerState {
    bool running = false;         // the game has started and not yet ended
    bool newRuntime = false;      // the header's generation number selects the new runtime
    int32_t newRoom = ROOM_NONE;  // the room to switch to at the end of the frame, or a ROOM_ code
    int32_t transitionKind = 0;   // the transition of that switch
    int32_t currentRoom = 0;      // index of the room being run
    int32_t frame = 0;            // frame counter, advanced once per frame by the main loop
    // The current room; null before the first room.
    CRoom* runRoom = nullptr;
};
extern RunnerState g_RunnerState;

// The event, object and action being run. Event type 100000 is a timeline moment, -1 a shader
// compilation and -2 a room creation code.
enum : int32_t { EVENT_TIMELINE = 100000, EVENT_SHADER_COMPILE = -1, EVENT_ROOM_CREATION = -2 };

struct RunningEvent {
    int32_t eventType = 0;
    int32_t eventNumber = 0;
    int32_t objectIndex = 0;
    int32_t actionIndex = 0;
    // The generic event-data slot (event_data): the ds_map an event that carries one (a gesture,
    // a skeleton's animation event) hands its handlers, for the time they run; -1 otherwise.
    int32_t eventData = -1;
};
extern RunningEvent g_RunningEvent;
