// The scripted mysteries' step tables (scenario_NN_word): each writes its mystery's step records
// from its rows of scenarios.tsv, and a few set the run state that the mystery's travel screens,
// intro cards and ending read.
#include "game/mysteryflow/mysteryflow.h"
#include "game/mysteryflow/scenarios.gen.h"

namespace {
// The forest's, the household's and the botany garden's travel kinds (map_travel codes).
constexpr int32_t kForestTravel = 1;
constexpr int32_t kHouseholdTravel = 2;
constexpr int32_t kBotanyTravel = 3;

// Cells `first` to `last` of map_travel get the travel kind.
void TravelKinds(int first, int last, int kind) {
    for (int cell = first; cell <= last; ++cell) GVAR(map_travel)[cell] = kind;
}

// The intro card of a step: intro_visible[step - 1] = [true, entry of mystery 12's book], flag first.
void IntroCard(int step, int entry) {
    const int32_t run = game_objects::overload;
    ZVAt(run, g_VAR_intro_visible)[step - 1][0] = true;
    ZVAt(run, g_VAR_intro_visible)[step - 1][1] =
        ZVAt(game_objects::_transl, g_VAR_trn_mystery12_book)[entry];
}
}  // namespace

//> function scenario_01_janitor() { script_mystery_ext(<step>, <location>, <text a>, <text b>, <back>, <book>); }  // each row of the table, here and below
ZVRValue& vql_Script_scenario_01_janitor(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    Scenario01Steps(self, other);
    return result;
}

//> function scenario_02_forest() { global.map_travel[3..7] = 1; <rows>; global.mystery_trigger[0] = 11; }
ZVRValue& vql_Script_scenario_02_forest(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    TravelKinds(3, 7, kForestTravel);
    Scenario02Steps(self, other);
    GVAR(mystery_trigger)[0] = 11;
    return result;
}

//> function scenario_03_abnormal() { <rows> }
ZVRValue& vql_Script_scenario_03_abnormal(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    Scenario03Steps(self, other);
    return result;
}

//> function scenario_04_coma() { <rows> }
ZVRValue& vql_Script_scenario_04_coma(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    Scenario04Steps(self, other);
    return result;
}

//> function scenario_05_household() { global.map_travel[4..7] = 2; <rows>;
//>     global.mystery_trigger[0] = 412; global.mystery_trigger[1] = global.premystery_value[0]; global.mystery_trigger[2] = 8; }
ZVRValue& vql_Script_scenario_05_household(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    TravelKinds(4, 7, kHouseholdTravel);
    Scenario05Steps(self, other);
    GVAR(mystery_trigger)[0] = 412;
    GVAR(mystery_trigger)[1] = GVAR(premystery_value)[0];
    GVAR(mystery_trigger)[2] = 8;
    return result;
}

//> function scenario_06_sailor() { <rows> }
ZVRValue& vql_Script_scenario_06_sailor(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    Scenario06Steps(self, other);
    return result;
}

//> function scenario_08_hospital() { script_mystery_ext(<step>, 99, "", "", 7, 4); }  // step = 1 to 8
ZVRValue& vql_Script_scenario_08_hospital(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    Scenario08Steps(self, other);
    return result;
}

//> function scenario_09_crimson() { <rows> }
ZVRValue& vql_Script_scenario_09_crimson(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    Scenario09Steps(self, other);
    return result;
}

//> function scenario_12_eels() { <rows 1-3>; overload.intro_visible[2] = [true, book[6]]; <rows 4-5>;
//>     overload.intro_visible[4] = [true, book[11]]; <rows 6-7>; overload.intro_visible[6] = [true, book[15]]; <row 8> }
ZVRValue& vql_Script_scenario_12_eels(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    Scenario12StepsA(self, other);
    IntroCard(3, 6);
    Scenario12StepsB(self, other);
    IntroCard(5, 11);
    Scenario12StepsC(self, other);
    IntroCard(7, 15);
    Scenario12StepsD(self, other);
    return result;
}

//> function scenario_13_seaside() { <rows> }
ZVRValue& vql_Script_scenario_13_seaside(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    Scenario13Steps(self, other);
    return result;
}

//> function scenario_14_nails() { <rows> }
ZVRValue& vql_Script_scenario_14_nails(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    Scenario14Steps(self, other);
    return result;
}

//> function scenario_15_ramen() { <rows> }
ZVRValue& vql_Script_scenario_15_ramen(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    Scenario15Steps(self, other);
    return result;
}

//> function scenario_16_tutorial() { <rows, literal texts> }
ZVRValue& vql_Script_scenario_16_tutorial(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    Scenario16TutorialSteps(self, other);
    return result;
}

//> function scenario_19_botany() { <rows 1-3>; global.map_travel[3..7] = 3; <rows 4-8> }
ZVRValue& vql_Script_scenario_19_botany(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    Scenario19StepsA(self, other);
    TravelKinds(3, 7, kBotanyTravel);
    Scenario19StepsB(self, other);
    return result;
}

//> function scenario_20_bulletin() { <rows 1-10>; global.mystery_trigger[0] = 8; }
ZVRValue& vql_Script_scenario_20_bulletin(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    Scenario20Steps(self, other);
    GVAR(mystery_trigger)[0] = 8;
    return result;
}
