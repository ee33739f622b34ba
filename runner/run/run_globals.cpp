/*
 * Defines the runtime's shared globals with their start values: no room change is pending, the
 * display of errors is on, aborting on errors is off, and no game file is held yet.
 */
#include "runner/run/run_globals.h"

int32_t New_Room = ROOM_NONE;
int32_t Transition_Kind = 0;
int32_t Current_Event_Type = 0;
int32_t Current_Event_Number = 0;
int32_t Current_Object = 0;
int32_t Current_Room = 0;
int32_t Current_Action_Index = 0;
bool g_fNoErrorWindow = false;
bool g_fHeadless = false;
bool option_displayerrors = true;
bool option_aborterrors = false;
bool g_fCopyOnWriteEnabled = true;
bool Run_Running = false;
bool g_bGetResolution = true;
char* g_pGameFileName = nullptr;
uint8_t* g_pGameFileBuffer = nullptr;
uint32_t g_GameFileLength = 0;
char* g_pGameININame = nullptr;
char* g_pOrigName = nullptr;
bool g_fNewRuntime = false;
