#include "runner/builtins/vql_functions.h"

#include "runner/builtins/builtin_groups.h"
#include "runner/platform/console.h"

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
    {"Multiplayer..", {Rollback::InitMultiplayerFunctions}},
};
}  // namespace

void InitVQLFunctions() {
    for (const BuiltinGroup& group : kBuiltinGroups) {
        init_csol->Output("%s", group.label);
        for (Registrar registrar : group.registrars) {
            if (registrar == nullptr) break;
            registrar();
        }
    }
    init_csol->Output("Fini\n");
}
