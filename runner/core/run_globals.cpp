/*
 * Holds the run-wide state object and moves caption strings in and out of it while keeping their
 * reference counts right.
 */
#include "runner/core/run_globals.h"

#include "runner/core/runner_state.h"

RunGlobals g_RunGlobals;

void SetRunCaption(RefString*& caption, RefString* holder) {
    // Taking the new reference first keeps the string alive when caption and holder are the same
    // object with one reference.
    if (holder != nullptr) holder->inc();
    if (caption != nullptr) caption->dec();
    caption = holder;
}

void FINALIZE_Run_Global() {
    SetRunCaption(g_RunGlobals.scoreCaption, nullptr);
    SetRunCaption(g_RunGlobals.livesCaption, nullptr);
    SetRunCaption(g_RunGlobals.healthCaption, nullptr);
}

void INITIALIZE_Run_Global() {
    // Captions go first: the assignment below overwrites the three pointers without touching their
    // counts.
    FINALIZE_Run_Global();
    g_RunGlobals = RunGlobals{};
    g_RunnerState.running = false;
    g_RunnerState.transitionKind = 0;
    RValue health;
    RValue_SetUndefined(&health);
    ZVSetString(&health, "Health: ");
    // The caption takes over the reference held in the local cell, so there is no inc here and no
    // release of the cell.
    g_RunGlobals.healthCaption = health.pRefString;
}
