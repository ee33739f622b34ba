// The vigil's five script files, each binding its name to the piece of the mansion map it runs:
// the room's picture layers, its panel's texts, the frame and title, every text of the stage, and
// the button bar.
#include "game/scenes_vigil/scenes_vigil.h"

ZVRValue& vql_Script_sq18_basicdraw(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    vigil::BasicDraw(self, other, ZVInt(arg[0]), ZVInt(arg[1]));
    return result;
}

ZVRValue& vql_Script_sq18_textdraw(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    vigil::TextDraw(self, other, ZVReal(arg[0]), arg[1], arg[2]);
    return result;
}

ZVRValue& vql_Script_sq18_overlay(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    vigil::Overlay(self, other, arg[0]);
    return result;
}

ZVRValue& vql_Script_sq18_basetext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    vigil::BaseText(self, other);
    return result;
}

ZVRValue& vql_Script_sq18_actions(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    vigil::Actions(self, other, arg[0]);
    return result;
}
