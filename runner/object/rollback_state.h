// What the instance and room code read of rollback play, set by the rollback runtime
// (runner/run/rollback_runtime.h): whether a rollback game runs (destroying a managed instance is
// then provisional), the rollback frame being simulated and the last one every player confirmed
// (the room removes a provisionally destroyed instance once its frame is confirmed), whether
// managed objects follow the rollback rules, the guard against touching managed instances, and
// the guard on the random seed while rollback play owns the generator.
#pragma once

#include <cstdint>

struct RollbackRunnerState {
    bool inRollbackMultiplayer = false;
    int64_t currentFrame = 0;
    int64_t confirmedFrame = 0;
    // Set while a rollback game is created or joined: object definitions may then be managed.
    bool enableManagedObjects = false;
    // Non-zero while managed instances may not be created, changed or destroyed (Draw events,
    // before the rollback start event), and the text that explains the current guard.
    int32_t managedObjectGuard = 0;
    const char* managedObjectGuardError = "No error";
    // Set while rollback play owns the random generator's state: reseeding is then an error.
    bool randomSeedGuard = false;
};
extern RollbackRunnerState g_RollbackRunnerState;

inline bool GetInRollbackMultiplayer() {
    return g_RollbackRunnerState.inRollbackMultiplayer;
}
inline void SetInRollbackMultiplayer(bool on) {
    g_RollbackRunnerState.inRollbackMultiplayer = on;
}
inline int64_t GetCurrentRollbackFrame() {
    return g_RollbackRunnerState.currentFrame;
}
inline void SetCurrentRollbackFrame(int64_t frame) {
    g_RollbackRunnerState.currentFrame = frame;
}
inline int64_t GetConfirmedRollbackFrame() {
    return g_RollbackRunnerState.confirmedFrame;
}
inline void SetConfirmedRollbackFrame(int64_t frame) {
    g_RollbackRunnerState.confirmedFrame = frame;
}

// Raises the managed-object guard with its reason for the scope (nested guards count).
class ManagedObjectGuard {
public:
    explicit ManagedObjectGuard(const char* reason)
        : m_savedReason(g_RollbackRunnerState.managedObjectGuardError) {
        ++g_RollbackRunnerState.managedObjectGuard;
        g_RollbackRunnerState.managedObjectGuardError = reason;
    }
    ~ManagedObjectGuard() {
        --g_RollbackRunnerState.managedObjectGuard;
        g_RollbackRunnerState.managedObjectGuardError = m_savedReason;
    }
    ManagedObjectGuard(const ManagedObjectGuard&) = delete;
    ManagedObjectGuard& operator=(const ManagedObjectGuard&) = delete;

private:
    const char* m_savedReason;
};
