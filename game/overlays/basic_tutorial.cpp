// The basic tutorial `obj_basictutorial`: five pages that the town hub's tutorial button opens, each
// a picture with its texts and a "continue" button; the third page's text follows the pointer over
// the things its picture shows, and the last page asks whether to skip the combat tutorial.
#include <array>

#include "game/overlays/overlays.h"

namespace {
using namespace game_objects;

constexpr int32_t kPages = 268;
constexpr int kLastPage = 5;

// Where the page texts come from: variable and element of `transl_tutorial`.
struct Copied {
    SZVVar* name;
    int element;
};
const std::array<Copied, 17> kCopies = {{{&g_VAR_text_a, 0},
                                         {&g_VAR_text_b, 1},
                                         {&g_VAR_text_c, 2},
                                         {&g_VAR_text_d, 3},
                                         {&g_VAR_text_e, 4},
                                         {&g_VAR_text_g, 6},
                                         {&g_VAR_text_h, 7},
                                         {&g_VAR_text_i, 8},
                                         {&g_VAR_tip_a, 9},
                                         {&g_VAR_tip_b, 10},
                                         {&g_VAR_tip_c, 11},
                                         {&g_VAR_tip_d, 12},
                                         {&g_VAR_tip_e, 13},
                                         {&g_VAR_tip_f, 14},
                                         {&g_VAR_tip_g, 15},
                                         {&g_VAR_tip_h, 16},
                                         {&g_VAR_tip_i, 17}}};

// The third page's hover tips, in the order they are tested: rectangle and tip.
struct Tip {
    int x1, y1, x2, y2;
    SZVVar* tip;
};
const std::array<Tip, 8> kTips = {{{512, 197, 551, 221, &g_VAR_tip_a},
                                   {631, 197, 669, 221, &g_VAR_tip_b},
                                   {512, 224, 535, 233, &g_VAR_tip_c},
                                   {512, 235, 535, 243, &g_VAR_tip_d},
                                   {512, 246, 535, 256, &g_VAR_tip_e},
                                   {646, 225, 669, 233, &g_VAR_tip_f},
                                   {646, 236, 669, 244, &g_VAR_tip_g},
                                   {646, 247, 669, 255, &g_VAR_tip_h}}};

bool Japanese() {
    return GVAR(language) == 1;
}

void PageText(ZVObjectBase* self, ZVObjectBase* other, int halign, double x, double y, const ZVRValue& text,
              double width) {
    CALL(text_init, 2, c_white, halign, fa_top);
    CALL(draw_text_hext, x, y, text, VAR(sep), width);
}

// A text at its Japanese place (left-aligned) or its place in the other languages (`halign`).
void Placed(ZVObjectBase* self, ZVObjectBase* other, double japaneseX, double x, int halign, double y,
            const ZVRValue& text, double width) {
    if (Japanese())
        PageText(self, other, fa_left, japaneseX, y, text, width);
    else
        PageText(self, other, halign, x, y, text, width);
}
}  // namespace

void vql_Object_obj_basictutorial_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> text_<letter> = _transl.transl_tutorial[<k>];  // letter = a to i, k = 0 to 8
    //> tip_<letter> = _transl.transl_tutorial[9 + <k>];  // letter = a to i, k = 0 to 8
    for (const Copied& copy : kCopies)
        ZVVar(self, *copy.name) = ZVAt(_transl, g_VAR_transl_tutorial)[copy.element];
    ZVDepth(self) = -999;
    VAR(page) = 1;
    VAR(thing_pressed) = L_empty;
    ZVAt(o_newgod, g_VAR_tab) = L_ITEMS;
    CALL(click_init);
}

void vql_Object_obj_basictutorial_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
}

void vql_Object_obj_basictutorial_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
}

void vql_Object_obj_basictutorial_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue buttonDy = GVAR(newvalign)[2] + 1;
    //> if (page == 1) { draw_sprite(268, 0, 0, 0); <text_a at y 177, width 450: Japanese x 31, else centred at 256> }
    if (VAR(page) == 1) {
        ZVVQL_draw_sprite(self, kPages, 0, 0, 0);
        Placed(self, other, 31, 256, fa_center, 177, VAR(text_a), 450);
    }
    //> if (page == 2) { draw_sprite(268, 1, 0, 0); <text_b, text_c, text_d: Japanese left, else centred> }
    if (VAR(page) == 2) {
        ZVVQL_draw_sprite(self, kPages, 1, 0, 0);
        Placed(self, other, 31, 256, fa_center, 60, VAR(text_b), 450);
        Placed(self, other, 525, 595, fa_center, 16, VAR(text_c), 140);
        Placed(self, other, 31, 256, fa_center, 298, VAR(text_d), 450);
    }
    if (VAR(page) == 3) {
        //>     draw_sprite(268, 2, 0, 0); text_init(2, c_white, 2, 0);
        ZVVQL_draw_sprite(self, kPages, 2, 0, 0);
        CALL(text_init, 2, c_white, fa_right, fa_top);
        //>     if (check_mousehover(<x1>, <y1>, <x2>, <y2>)) text_shown = <tip>;  // each row of kTips, as else-ifs
        //>     else text_shown = text_e;
        VAR(text_shown) = ZVRValue(VAR(text_e));
        for (const Tip& tip : kTips) {
            if (ZVBool(CALL(check_mousehover, tip.x1, tip.y1, tip.x2, tip.y2))) {
                VAR(text_shown) = ZVRValue(ZVVar(self, *tip.tip));
                break;
            }
        }
        //>     <text_shown at y 220, width 250: Japanese x 247, else right-aligned at 495>
        Placed(self, other, 247, 495, fa_right, 220, VAR(text_shown), 250);
    }
    if (VAR(page) == 4) {
        //>     draw_sprite(268, 4, 0, 0);
        ZVVQL_draw_sprite(self, kPages, 4, 0, 0);
        //>     <text_g at y 16 and text_h at y 110, width 300: Japanese x 197, else right-aligned at 495>
        Placed(self, other, 197, 495, fa_right, 16, VAR(text_g), 300);
        Placed(self, other, 197, 495, fa_right, 110, VAR(text_h), 300);
        //>     <text_i at y 258, width 140: Japanese x 520, else centred at 590>
        Placed(self, other, 520, 590, fa_center, 258, VAR(text_i), 140);
    }
    //> if (page == 5) {
    if (VAR(page) == kLastPage) {
        //>     draw_sprite(268, 3, 0, 0);
        ZVVQL_draw_sprite(self, kPages, 3, 0, 0);
        //>     text_init(2, c_white, 1, 0); draw_text_hext(256, 177, tip_i, sep, 450);
        PageText(self, other, fa_center, 256, 177, VAR(tip_i), 450);
        CALL(text_init, 2, c_black, fa_center, fa_middle);
        //>     clickable_text(200, 238, 254, 251, "yes", 0, global.newvalign[2] + 1, scrScript(163, global.LOC_ui));
        CALL(clickable_text, 200, 238, 254, 251, L_yes, 0, buttonDy, CALL(scrScript, 163, GVAR(LOC_ui)));
        //>     clickable_text(257, 238, 311, 251, "no", 0, global.newvalign[2] + 1, scrScript(164, global.LOC_ui));
        CALL(clickable_text, 257, 238, 311, 251, L_no, 0, buttonDy, CALL(scrScript, 164, GVAR(LOC_ui)));
        if (VAR(thing_pressed) == L_yes) {
            GVAR(combat_tutorial) = 0;
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            CALL(log, ZVAt(_transl, g_VAR_e00_text)[0]);
            CALL(thing);
        }
        if (VAR(thing_pressed) == L_no) {
            GVAR(combat_tutorial) = 1;
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            CALL(thing);
        }
    }
    CALL(text_init, 2, c_black, fa_center, fa_middle);
    //> if (page < 5) clickable_text(14, 14, 155, 35, "continue", 0, global.newvalign[2] + 1, scrScript(12, global.LOC_ui));
    //> else clickable_text(10, 14, 169, 40, "continue", 0, global.newvalign[2] + 1, scrScript(12, global.LOC_ui));
    if (VAR(page) < kLastPage)
        CALL(clickable_text, 14, 14, 155, 35, L_continue, 0, buttonDy, CALL(scrScript, 12, GVAR(LOC_ui)));
    else
        CALL(clickable_text, 10, 14, 169, 40, L_continue, 0, buttonDy, CALL(scrScript, 12, GVAR(LOC_ui)));
    if (VAR(thing_pressed) == L_continue) {
        CALL(thing);
        //>     if (page == 5) instance_destroy(); else { instance_create(0, 0, o_curtain_event); page += 1; }
        if (VAR(page) == kLastPage) {
            ZVVQL_instance_destroy(self, other, 0, nullptr);
        } else {
            CALL(instance_create, 0, 0, o_curtain_event);
            VAR(page) += 1;
        }
    }
}
