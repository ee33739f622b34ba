// The mods tab's information text for the listed file under the pointer.
#include "game/customevents/customevents.h"

namespace {
ZVLiteral L_event_disabled("event disabled");
}  // namespace

//> function scriptmod_display(row) {
//>     if (custom_fanevent[row][1] == "disabled") shown = "event disabled";
//>     else shown = string(custom_fanevent[row][2]) + "\r\n\t" + string(custom_fanevent[row][20]);
//> }
ZVRValue& vql_Script_scriptmod_display(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    int32_t row = ZVInt(arg[0]);
    if (VAR(custom_fanevent)[row][1] == L_disabled)
        VAR(shown) = L_event_disabled;
    else
        VAR(shown) = FUNC(string, VAR(custom_fanevent)[row][2]) + L_crlf_tab +
                     FUNC(string, VAR(custom_fanevent)[row][20]);
    return result;
}
