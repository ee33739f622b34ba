// The remote debugger as the runtime sees it. Its server is never started on this platform.
#pragma once

extern const char* g_pszDebuggerErrorMsg;
extern int g_DebugStepType;  // -1 none (also set for an error stop), 0 into, 1 over, 2 out

bool DebuggerIsConnected();
void DebuggerMessageLoop();
