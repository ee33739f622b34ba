// The title menu's version line (omenu_version) and its one-shot curtain (o_curtain_menu).
#include "game/achievements/unlock_codes.h"
#include "game/frontmenu/frontmenu.h"

namespace {
// The names of the three updates that open the version line.
ZVLiteral L_THE_LIGHTHOUSE_UPDATE("THE LIGHTHOUSE UPDATE");
ZVLiteral L_THE_QUELLMOOR_RELEASE("THE QUELLMOOR RELEASE");
ZVLiteral L_THE_CONSOLE_EDITION("THE CONSOLE EDITION");
ZVLiteral L_0_dot_9_dot_92f3("0.9.92f3");
ZVLiteral L_1_dot_0("1.0");
ZVLiteral L_1_dot_2x("1.2x");
ZVLiteral L_QUELLMOOR_1_0e_This_7c4f3fe1(
    "QUELLMOOR (1.0e)\r\n"
    "-----\r\n"
    "This update brings QUELLMOOR out of the early access stage, major changes including:\r\n"
    "- four new mysteries, bringing new events and enemies\r\n"
    "- two new characters with their own set of new upgrades\r\n"
    "- two new OLD GODS, each bringing new strategies to the game\r\n"
    "- save/load system, take a break without losing any progress\r\n"
    "\r\n"
    "- additional translations of the game, including Japanese, Chinese (traditional), Chinese "
    "(simplified), Korean, French and German.");
}  // namespace

//> function omenu_version() {
//>     if (global.target_platform == 0) {
//>         if (global.tebrakol[7] != RELEASE) {
//>             version = "THE LIGHTHOUSE UPDATE" + "\r\n\t" + "0.9.92f3";
//>             global.current_version = "0.9.92f3";
//>         } else {
//>             version = "THE QUELLMOOR RELEASE" + "\r\n\t" + "1.0";
//>             global.current_version = "1.0";
//>         }
//>         version_new = <the changelog>;
//>     }
//>     if (global.target_platform == 1) {
//>         version = "THE CONSOLE EDITION" + "\r\n\t" + "1.2x";
//>         global.current_version = "1.2x";
//>         version_new = "";
//>     }
//> }
ZVRValue& vql_Script_omenu_version(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (GVAR(target_platform) == 0) {
        if (GVAR(tebrakol)[7] != edition_markers::kVersionText) {
            VAR(version) = L_THE_LIGHTHOUSE_UPDATE + L_crlf_tab + L_0_dot_9_dot_92f3;
            GVAR(current_version) = L_0_dot_9_dot_92f3;
        } else {
            VAR(version) = L_THE_QUELLMOOR_RELEASE + L_crlf_tab + L_1_dot_0;
            GVAR(current_version) = L_1_dot_0;
        }
        VAR(version_new) = L_QUELLMOOR_1_0e_This_7c4f3fe1;
    }
    if (GVAR(target_platform) == 1) {
        VAR(version) = L_THE_CONSOLE_EDITION + L_crlf_tab + L_1_dot_2x;
        GVAR(current_version) = L_1_dot_2x;
        VAR(version_new) = L_empty;
    }
    return result;
}

void vql_Object_o_curtain_menu_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVImageSpeed(self) = 0.5;
}

void vql_Object_o_curtain_menu_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FUNC(draw_sprite_tiled, ZVRValue(ZVSpriteIndex(self)), ZVRValue(ZVImageIndex(self)), 0, 0);
}

void vql_Object_o_curtain_menu_Other_7(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}
