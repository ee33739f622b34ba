// What the instance code asks of rollback multiplayer: whether rollback play is on, the
// current and confirmed rollback frames, and the guard against touching managed instances.
// Minimal form: rollback multiplayer replaces it; until then play is never rollback play.
#pragma once

#include <cstdint>

bool GetInRollbackMultiplayer();
int64_t GetCurrentRollbackFrame();
int64_t GetConfirmedRollbackFrame();

// Set while a rollback game is created or joined: object definitions may then be managed.
extern bool g_enableManagedObjects;

// Non-zero while managed instances may not be created, changed or destroyed (Draw and Destroy
// events, before the rollback start event), and the text that explains the current guard.
extern int32_t g_nManagedObjectGuard;
extern const char* g_managedObjectGuardError;
// Set while rollback play owns the random generator's state: reseeding is then an error.
extern bool g_randomSeedGuard;
