#include "runner/core/run_globals.h"

#include "runner/core/runner_state.h"

RunGlobals g_RunGlobals;

void SetRunCaption(RefString*& caption, RefString* holder) {
    if (holder != nullptr) holder->inc();
    if (caption != nullptr) caption->dec();
    caption = holder;
}

void FINALIZE_Run_Global() {
    SetRunCaption(Score_Caption, nullptr);
    SetRunCaption(Lives_Caption, nullptr);
    SetRunCaption(Health_Caption, nullptr);
}

void INITIALIZE_Run_Global() {
    FINALIZE_Run_Global();
    g_RunGlobals = RunGlobals{};
    Run_Running = false;
    Transition_Kind = 0;
    RValue health;
    RValue_SetUndefined(&health);
    ZVSetString(&health, "Health: ");
    Health_Caption = health.pRefString;
}
