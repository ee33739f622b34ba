// Duvo's little project `itm_161_mimislittleproject`: the workbench with eight body parts. While a
// build is due the player must build one part not yet built (its cost in stats, doom, stamina limit
// or nothing, and most parts an effect flag); then only "bye" is offered until the next mystery
// ends. Opened before the mysteries are chosen, it closes at the next step with a log line.
#include <array>

#include "game/readables/readables.h"

namespace {
ZVLiteral L_hash_dash3_hash("#---#");

constexpr int32_t kBackdrop = 72;
constexpr int32_t kPictures = 179;
constexpr int32_t kBenchArt = 28;
constexpr int32_t kParts = 119;
constexpr int32_t kCover = 84;
constexpr int32_t kBloodSplat = 859;  // o_effect_bloodsplat
constexpr int kNoFlag = -1;
// Languages whose panel takes font 5: Japanese, simplified and traditional Chinese, Korean.
constexpr int kFirstWideLanguage = 1, kLastWideLanguage = 4;

struct Part {
    int slot;
    ZVLiteral id;
    int left, top, right, bottom;
    SZVVar* stat;  // the stat the part costs, or none
    int cost;
    int flag;            // its duvo_effect flag, or kNoFlag
    int title, details;  // elements of trnsl_december
};
// In the order presses and hovers are tested: the feet first, then slots 0 to 6.
std::array<Part, 8> kPartsInOrder = {{
    {7, ZVLiteral("pro_feet"), 149, 116, 171, 138, nullptr, 0, 5, 27, 28},
    {0, ZVLiteral("pro_brain"), 80, 10, 102, 32, &g_VAR_knowledge, -2, 0, 6, 7},
    {1, ZVLiteral("pro_eye"), 142, 10, 164, 32, &g_VAR_perception, -1, 1, 8, 9},
    {2, ZVLiteral("pro_ear"), 76, 37, 96, 57, &g_VAR_luck, -1, 2, 10, 11},
    {3, ZVLiteral("pro_heart"), 146, 37, 166, 57, &g_VAR_charisma, -1, kNoFlag, 12, 13},
    {4, ZVLiteral("pro_joint"), 70, 63, 90, 83, &g_VAR_strength, -1, 3, 14, 15},
    {5, ZVLiteral("pro_kidney"), 149, 63, 169, 83, &g_VAR_maxstamina_mod, -3, kNoFlag, 16, 17},
    {6, ZVLiteral("pro_knee"), 152, 89, 172, 109, &g_VAR_dexterity, -2, 4, 18, 19},
}};
constexpr int kHeartDoom = 5;
constexpr int kKidneyFunds = 1;

ZVRValue December(int element) {
    return ZVAt(game_objects::_transl, g_VAR_trnsl_december)[element];
}
}  // namespace

//> (itm_161_mimislittleproject: Create)
void vql_Object_itm_161_mimislittleproject_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    PageCreate(self, other, December(1));
    if (GVAR(mysteries_chosen) == false) ZVAlarm(self, 2) = 1;
}

//> (itm_161_mimislittleproject: Alarm 2)
void vql_Object_itm_161_mimislittleproject_Alarm_2(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    CALL(log, December(22));
}

//> (itm_161_mimislittleproject: Step)
void vql_Object_itm_161_mimislittleproject_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
}

//> (itm_161_mimislittleproject: Draw)
void vql_Object_itm_161_mimislittleproject_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue x = ZVX(self), y = ZVY(self);
    ZVVQL_draw_sprite(self, kBackdrop, 2, 0, 0);
    ZVVQL_draw_sprite(self, kPictures, kBenchArt, CardX(self), CardY(self));
    //> for (var slot = 0; slot < 8; slot++) { if (global.duvo_project[slot] == 0) { if (global.duvo_project_done == 0) clickable(<its rectangle>, <its id>, x, y); }
    //>     else draw_sprite(119, slot, x, y); }
    for (int slot = 0; slot < 8; ++slot) {
        const Part* part = nullptr;
        for (const Part& p : kPartsInOrder)
            if (p.slot == slot) part = &p;
        if (GVAR(duvo_project)[slot] == 0) {
            if (GVAR(duvo_project_done) == 0)
                CALL(clickable, part->left, part->top, part->right, part->bottom, part->id, x, y);
        } else {
            ZVVQL_draw_sprite(self, kParts, static_cast<float>(slot), CardX(self), CardY(self));
        }
    }
    //> <each part of kPartsInOrder: if (thing_pressed == <id>) { thing(); global.duvo_project[<slot>] = 1; global.duvo_project_done = 1;
    //>     <its cost>; global.duvo_effect[<flag>] = 1; instance_create(0, 0, o_effect_bloodsplat); }>
    for (const Part& p : kPartsInOrder) {
        if (VAR(thing_pressed) != p.id) continue;
        CALL(thing);
        GVAR(duvo_project)[p.slot] = 1;
        GVAR(duvo_project_done) = 1;
        if (p.stat != nullptr) ZVGlobal(*p.stat) += p.cost;
        if (p.stat == &g_VAR_charisma) CALL(doom_add, kHeartDoom);
        if (p.stat == &g_VAR_maxstamina_mod) GVAR(funds) += kKidneyFunds;
        if (p.flag != kNoFlag) GVAR(duvo_effect)[p.flag] = 1;
        CALL(instance_create, 0, 0, kBloodSplat);
    }
    CALL(text_init, 2, c_white, fa_left, fa_top);
    if (GVAR(duvo_project_done) == 0) {
        CALL(draw_text_hext, x + 9, y + 166, December(4), VAR(sep), 360);
        CALL(draw_sprite_tiled_area, kCover, 0, 0, 0, x + 389, y + 160, x + 410, y + 183);
    }
    if (GVAR(duvo_project_done) == 1) {
        CALL(draw_text_hext, x + 9, y + 166, December(5), VAR(sep), 360);
        CALL(clickable, 389, 160, 410, 181, L_bye, x, y);
    }
    //> <shown: the first part under the pointer (built or not): title + "#---#" + description; else "">
    VAR(shown) = L_empty;
    VAR(shown_double) = L_empty;
    for (const Part& p : kPartsInOrder) {
        if (!ZVBool(CALL(check_mousehover, p.left, p.top, p.right, p.bottom))) continue;
        VAR(shown) = December(p.title) + L_hash_dash3_hash + December(p.details);
        VAR(shown_double) = December(p.title);
        break;
    }
    CALL(text_init, 4, c_black, fa_center, fa_top);
    if (GVAR(language) >= kFirstWideLanguage && GVAR(language) <= kLastWideLanguage) ZVVQL_draw_set_font(5);
    CALL(draw_text_hext, x + 285, y + 24, VAR(shown_double), VAR(sep), 147);
    CALL(draw_text_hext, x + 286, y + 24, VAR(shown), VAR(sep), 147);
    if (VAR(thing_pressed) == L_bye) {
        CALL(thing);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
    }
}
