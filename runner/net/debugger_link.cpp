/*
 * Reports that no debugger is connected; the message loop does nothing.
 */
#include "runner/net/debugger_link.h"

const char* g_pszDebuggerErrorMsg = nullptr;
int g_DebugStepType = -1;

bool DebuggerIsConnected() {
    return false;
}
void DebuggerMessageLoop() {}
