#include "runner/builtins/vql_functions.h"

#include <cstdint>

#include "runner/builtins/builtin_groups.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/runner_state.h"
#include "runner/platform/console.h"
#include "runner/platform/runner_options.h"

namespace {
using Registrar = void (*)();

// A group of builtins: its label and the registrars it runs, in order (null ends the list).
struct BuiltinGroup {
    const char* label;
    Registrar registrars[4];
};

// The groups in registration order; a name registered twice is found at its first place.
const BuiltinGroup kBuiltinGroups[] = {
    {"HighScore..", {HighScore_InitLoad}},
    {"Game..", {InitGameFunctions}},
    {"Math..", {InitMathFunctions}},
    {"Graphic..", {InitGraphicFunctions}},
    {"Action..", {InitActionFunctions}},
    {"File..", {InitFileFunctions}},
    {"Resource..", {InitResourceFunctions}},
    {"Interaction..", {InitInteractionFunctions, InitIAPFunctions}},
    {"3D..", {Init3DFunctions}},
    {"Particle..", {InitParticlesFunctions}},
    {"Misc..", {InitMiscFunctions}},
    {"Time..", {InitTimeFunctions}},
    {"DS..", {InitDataStructuresFunctions}},
    {"Sound..", {InitSoundFunctions}},
    {"Physics..", {InitPhysicsFunctions}},
    {"Gamepad..", {InitGamepadFunctions}},
    {"Buffers..", {InitBufferFunctions, InitBufferVertexFunctions}},
    {"Networking..", {InitNetworkingFunctions}},
    {"Shaders..", {InitShaderFunctions, InitVertexFormats}},
    {"Zorvo..", {InitZorvoFunctions, InitMetroFunctions, InitLayerFunctions}},
    {"Multiplayer..", {InitMultiplayerGroup}},
};
}  // namespace

void (*g_MultiplayerFunctionsRegistrar)() = nullptr;

void InitMultiplayerGroup() {
    if (g_MultiplayerFunctionsRegistrar != nullptr) g_MultiplayerFunctionsRegistrar();
}

namespace {
// The library as the last registration left it: where it ends in the table, the flags that chose
// its rows, and the routine of its last row.
struct RegisteredLibrary {
    int32_t end = -1;
    bool newRuntime = false;
    bool communityContent = false;
    TRoutine lastRoutine = nullptr;
};
RegisteredLibrary g_registeredLibrary;

bool LibraryStillRegistered() {
    const RegisteredLibrary& library = g_registeredLibrary;
    if (library.end <= 0 || library.end > g_BuiltinRegistry.the_numb) return false;
    if (library.newRuntime != g_RunnerState.newRuntime ||
        library.communityContent != g_CommandLineOptions.communityContent)
        return false;
    const char* name = nullptr;
    TRoutine routine = nullptr;
    int32_t count = 0;
    Code_Function_GET_the_function(library.end - 1, &name, &routine, &count);
    return routine == library.lastRoutine;
}
}  // namespace

void InitVQLFunctions() {
    // A game read again in the same process finds its library in the table already; registering
    // it once more would only grow the table (a look-up finds the first row anyway).
    bool registered = LibraryStillRegistered();
    for (const BuiltinGroup& group : kBuiltinGroups) {
        init_csol->Output("%s", group.label);
        if (registered) continue;
        for (Registrar registrar : group.registrars) {
            if (registrar == nullptr) break;
            registrar();
        }
    }
    init_csol->Output("Fini\n");
    if (registered || g_BuiltinRegistry.the_numb == 0) return;
    const char* name = nullptr;
    TRoutine routine = nullptr;
    int32_t count = 0;
    Code_Function_GET_the_function(g_BuiltinRegistry.the_numb - 1, &name, &routine, &count);
    g_registeredLibrary = {g_BuiltinRegistry.the_numb, g_RunnerState.newRuntime,
                           g_CommandLineOptions.communityContent, routine};
}
