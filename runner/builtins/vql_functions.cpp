#include "runner/builtins/vql_functions.h"

#include "runner/builtins/ds_builtins.h"
#include "runner/builtins/game_builtins.h"
#include "runner/builtins/input_builtins.h"
#include "runner/platform/console.h"

namespace {
using Registrar = void (*)();

// A group of builtins: its label and the registrars it runs, in order (null ends the list).
struct BuiltinGroup {
    const char* label;
    Registrar registrars[4];
};

// The groups in registration order. Each area's registrar joins its group as the area is
// built; a group whose registrars do not exist yet only prints its label.
const BuiltinGroup kBuiltinGroups[] = {
    {"HighScore..", {}},
    {"Game..", {InitGameFunctions}},
    {"Math..", {}},
    {"Graphic..", {}},
    {"Action..", {}},
    {"File..", {}},
    {"Resource..", {}},
    {"Interaction..", {InitInteractionFunctions, InitIAPFunctions}},
    {"3D..", {}},
    {"Particle..", {}},
    {"Misc..", {}},
    {"Time..", {}},
    {"DS..", {InitDataStructuresFunctions}},
    {"Sound..", {}},
    {"Physics..", {}},
    {"Gamepad..", {InitGamepadFunctions}},
    {"Buffers..", {}},
    {"Networking..", {}},
    {"Shaders..", {}},
    {"Zorvo..", {}},
    {"Multiplayer..", {}},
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
