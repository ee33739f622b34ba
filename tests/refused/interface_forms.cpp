// Forms of game code that compiled and did the wrong thing, refused by the interface. Built once
// with ZV_REFUSED_CASE 0, the forms to write instead (which must compile), and once per refused
// case (which must not: tests/CMakeLists.txt).
#include "runner/interface/zorvo.h"

// clang-format off
#define FORMS_GLOBALS(V) V(doom)
#define FORMS_VARIABLES(V) V(hp) V(name) V(list) V(x)
#define FORMS_BUILTINS(F) F(string)
#define FORMS_CODE(S, E) S(forms)
// clang-format on
ZV_GAME_DECLARE(FORMS_GLOBALS, FORMS_VARIABLES, FORMS_BUILTINS, FORMS_CODE)

namespace {
ZVLiteral L_Magician("Magician");
}

ZVRValue& vql_Script_forms(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
#if ZV_REFUSED_CASE == 0
    ZVRValue text = L_Magician;            // a string is a literal ...
    ZVRValue made = ZVString("Magician");  // ... or made from a C string
    bool same = VAR(name) == L_Magician;   // compared with a literal
    ZVRValue hp = VAR(hp);                 // a variable's value kept
    const ZVRValue& held = VAR(list)[0];   // a copy of the element, kept as long as `held`
    VAR(x) = 50;                           // x through its setter
    ZVBuiltin(self, g_VAR_x) = 50;
    ZVX(self) += 1;
    ZVRValue copy = ZVCall(self, other, g_FUNC_string, VAR(list)[0]);
    result = same ? text + made + hp + held + copy : ZVRValue(0);
#elif ZV_REFUSED_CASE == 1
    ZVRValue text = "Magician";  // a C string converted to the boolean true
#elif ZV_REFUSED_CASE == 2
    bool same = VAR(name) == "Magician";  // compared with true
    result = same;
#elif ZV_REFUSED_CASE == 3
    ZVRValue id = self;  // an object pointer converted to the boolean true
#elif ZV_REFUSED_CASE == 4
    auto hp = VAR(hp);  // a live proxy, not a value
    hp = 3;
#elif ZV_REFUSED_CASE == 5
    auto hp = VAR(hp);
    ZVRValue later = hp;
#elif ZV_REFUSED_CASE == 6
    auto item = VAR(list)[0];
    result = ZVCall(self, other, g_FUNC_string, item);
#elif ZV_REFUSED_CASE == 7
    auto x = ZVX(self);
    x += 1;
#elif ZV_REFUSED_CASE == 8
    ZVSetVar(self, g_VAR_x, ZVRValue(50));  // an ordinary cell under a built-in's id
#elif ZV_REFUSED_CASE == 9
    GVAR(x) = 1;  // a built-in is no global
#endif
    return result;
}
