// Where the runner is and what it is asked to do: the globals the runtime reads.
#pragma once

#include <cstdint>

// Pending room, applied by the main loop at the end of the frame.
enum : int32_t {
    ROOM_NONE = -1,
    ROOM_ENDGAME = -100,
    ROOM_RESTARTGAME = -200,
    ROOM_LOADGAME = -300,
    ROOM_ABORTGAME = -400,
};
extern int32_t New_Room;
extern int32_t Transition_Kind;

// The event, object and action being run. Event type 100000 is a timeline moment,
// -1 a shader compilation and -2 a room creation code.
enum : int32_t { EVENT_TIMELINE = 100000, EVENT_SHADER_COMPILE = -1, EVENT_ROOM_CREATION = -2 };
extern int32_t Current_Event_Type;
extern int32_t Current_Event_Number;
extern int32_t Current_Object;
extern int32_t Current_Room;
extern int32_t Current_Action_Index;

extern bool g_fNoErrorWindow;  // "-headless"
extern bool g_fHeadless;
extern bool option_displayerrors;
extern bool option_aborterrors;
extern bool g_fCopyOnWriteEnabled;
extern bool Run_Running;

// Display name of an event, used in error reports.
const char* Get_Event_Name(int32_t eventType, int32_t eventNumber);

// Start-up state: the game file and what was read with it.
extern bool g_bGetResolution;       // true until the first start-up phase has finished
extern char* g_pGameFileName;       // the resolved game file path
extern uint8_t* g_pGameFileBuffer;  // the whole game file, kept for the whole run
extern uint32_t g_GameFileLength;
extern char* g_pGameININame;  // path of "options.ini" beside the game file
extern char* g_pOrigName;     // the first game name ever loaded
extern bool g_fNewRuntime;    // the header's generation number selects the new runtime
