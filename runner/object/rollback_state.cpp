#include "runner/object/rollback_state.h"

bool g_enableManagedObjects = false;
int32_t g_nManagedObjectGuard = 0;
const char* g_managedObjectGuardError = "No error";
bool g_randomSeedGuard = false;

bool GetInRollbackMultiplayer() {
    return false;
}

int64_t GetCurrentRollbackFrame() {
    return 0;
}

int64_t GetConfirmedRollbackFrame() {
    return 0;
}
