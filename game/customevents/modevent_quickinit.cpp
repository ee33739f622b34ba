// The mods tab's rescan of the custom folder that `mod_folder` names: every custom-content list
// emptied in place, then every custom file summarised and filed again.
#include "game/customevents/customevents.h"
#include "game/modloader/modloader.h"

//> function modevent_quickinit() {
//>     ds_list_clear(global.<list>);  // each list of kAllLists (mod_init.cpp) but kturufu_fanlist
//>     dir = working_directory + global.mod_folder + "\\";
//>     if (!directory_exists(dir)) exit;
//>     <the scan of the custom folder, every row filed as the first>
//> }
ZVRValue& vql_Script_modevent_quickinit(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ClearCustomLists(self, other);
    VAR(dir) = VAR(working_directory) + GVAR(mod_folder) + L_backslash;
    if (!ZVBool(FUNC(directory_exists, VAR(dir)))) return result;
    ScanCustomFolder(self, other, true);
    return result;
}
