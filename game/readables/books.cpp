// The two books read as a page with a close button: the cookbook (one page of text) and the
// forbidden book, whose tabs 2 to 6 hold the pages its occult perks add; hovering a page's tab shows
// the perk, pressing it performs the page's rite for doom (one rite lowers doom instead).
#include <array>

#include "game/readables/readables.h"

namespace {
ZVLiteral L_page1("page1");

constexpr int32_t kBackdrop = 72;
constexpr int32_t kPictures = 179;
constexpr int32_t kCookbookArt = 27;
constexpr int32_t kBookArt = 22;
constexpr int32_t kLock = 30;
constexpr int32_t kRiteSound = 49;
constexpr int32_t kTrulyEvil = 463;  // nenm_059_somethingtrulyevil
constexpr int kPages = 5;
constexpr int kPageText = 41;  // the page name and text of code c: elements 41 + c of the perk texts
// The rites' costs.
constexpr int kRageDoom = 6;
constexpr int kFlashExperience = 15;
constexpr int kFlashDoom = -3;
constexpr int kSurgeDoom = 3;
constexpr int kKillDoom = 15;
constexpr int kKillSpell = 39;
constexpr int kCureDoom = 7;
constexpr int kCure = -3;
constexpr int kGlitches = 20;

// Tabs 1 to 6: left edges, 21 by 21 from y 160.
constexpr std::array<int, 6> kTabLeft = {4, 28, 52, 76, 100, 124};
std::array<ZVLiteral, kPages> kPageIds = {ZVLiteral("page2"), ZVLiteral("page3"), ZVLiteral("page4"),
                                          ZVLiteral("page5"), ZVLiteral("page6")};

ZVRValue Small(ZVObjectBase* self, ZVObjectBase* other, int row) {
    return CALL(scrScript, row, GVAR(LOC_small));
}

// The page's text box and its close button, as the cookbook lays them out.
void Page(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& text) {
    CALL(text_init, 4, c_black, fa_center, fa_top);
    CALL(draw_text_hext, ZVX(self) + 284, ZVY(self) + 17, text, VAR(sep), 152);
    CALL(clickable, 389, 162, 410, 183, L_bye, ZVX(self), ZVY(self));
}

bool Over(ZVObjectBase* self, ZVObjectBase* other, int tab) {
    const int left = kTabLeft[static_cast<size_t>(tab - 1)];
    return ZVBool(CALL(check_mousehover, left, 160, left + 21, 181));
}

// Code 4's rite: the enemy of the current combat killed, or the book closed without a kill.
void Kill(ZVObjectBase* self, ZVObjectBase* other) {
    if (!ZVVQL_instance_exists(self, other, game_objects::parent_newcombat)) {
        CALL(log, ZVAt(game_objects::_transl, g_VAR_combat_moveenemy)[0]);
        CALL(new_card);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
    } else if (ZVAt(game_objects::parent_newcombat, g_VAR_enemy_health) < 1) {
        CALL(log, ZVAt(game_objects::_transl, g_VAR_trnsl_spellgeneric)[0]);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(new_card);
    } else if (ZVVQL_instance_exists(self, other, kTrulyEvil)) {
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(create_glitch, kGlitches);
    } else {
        CALL(log, Small(self, other, 596));
        CALL(casting_spell, kKillSpell);
        CALL(doom_add, kKillDoom);
        ZVAt(game_objects::parent_newcombat, g_VAR_enemy_health) = 0;
        ZVAt(game_objects::parent_newcombat, g_VAR_s_enemy_health) = 0;
    }
}

void Rite(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& code) {
    CALL(thing);
    CALL(instance_create, 0, 0, game_objects::o_curtain_white);
    CALL(audio_play_sound_ext, kRiteSound, 1, 0);
    if (code == 1) {
        GVAR(mystery_damage) += 1;
        CALL(doom_add, kRageDoom);
        CALL(log, Small(self, other, 592));
    }
    if (code == 2) {
        if (GVAR(experience) > kFlashExperience) {
            CALL(doom_add, kFlashDoom);
            CALL(log, Small(self, other, 593));
            GVAR(experience) -= kFlashExperience;
        } else {
            CALL(log, Small(self, other, 594));
        }
    }
    if (code == 3) {
        CALL(doom_add, kSurgeDoom);
        CALL(log, Small(self, other, 595));
        //> <dexterity, strength, knowledge, charisma, perception and their bonus counters, each += 1>
        for (SZVVar* stat : {&g_VAR_dexterity, &g_VAR_bonus_dexterity, &g_VAR_strength, &g_VAR_bonus_strength,
                             &g_VAR_knowledge, &g_VAR_bonus_knowledge, &g_VAR_charisma, &g_VAR_bonus_charisma,
                             &g_VAR_perception, &g_VAR_bonus_perception})
            ZVGlobal(*stat) += 1;
    }
    if (code == 4) Kill(self, other);
    if (code == 5) {
        CALL(event_reason_loss, kCure);
        CALL(event_stamina_loss, kCure);
        CALL(doom_add, kCureDoom);
        CALL(log, Small(self, other, 597));
    }
}
}  // namespace

//> (itm_144_cookbook: Create)
void vql_Object_itm_144_cookbook_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    PageCreate(self, other, CALL(scrScript, 166, GVAR(LOC_chl)));
}

//> (itm_144_cookbook: Step)
void vql_Object_itm_144_cookbook_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    DocumentStep(self, other);
}

//> (itm_144_cookbook: Draw)
void vql_Object_itm_144_cookbook_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite(self, kBackdrop, 2, 0, 0);
    ZVVQL_draw_sprite(self, kPictures, kCookbookArt, CardX(self), CardY(self));
    Page(self, other, CALL(scrScript, 167, GVAR(LOC_chl)));
    if (VAR(thing_pressed) == L_bye) {
        CALL(thing);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
    }
}

//> (itm_117_necronomicon: Create)
void vql_Object_itm_117_necronomicon_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    PageCreate(self, other, ZVAt(game_objects::_transl, g_VAR_trnsl_necronomicon)[0]);
    //> for (var i = 0; i <= 5; i++) { var c = global.necronomicon[i];  (slot 5 is never filled: slots 0 to 4 are read)
    //>     if (c >= 1 && c <= 5) text[i] = _transl.trnsl_upgrade[41 + c] + "\r\n\r\n" + _transl.trnsl_upgrade_name[41 + c]; }
    for (int i = 0; i < kPages; ++i) {
        const ZVRValue code = GVAR(necronomicon)[i];
        if (code < 1 || code > kPages) continue;
        const int element = kPageText + ZVInt(code);
        VAR(text)
        [i] = ZVAt(game_objects::_transl, g_VAR_trnsl_upgrade)[element] + L_crlf2 +
              ZVAt(game_objects::_transl, g_VAR_trnsl_upgrade_name)[element];
    }
}

//> (itm_117_necronomicon: Step)
void vql_Object_itm_117_necronomicon_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
}

//> (itm_117_necronomicon: Draw)
void vql_Object_itm_117_necronomicon_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite(self, kBackdrop, 2, 0, 0);
    ZVVQL_draw_sprite(self, kPictures, kBookArt, CardX(self), CardY(self));
    CALL(clickable, 4, 160, 25, 181, L_page1, ZVX(self), ZVY(self));
    //> <tabs 2 to 6: a lock over an empty slot's tab, else its button "page<t>">
    for (int t = 2; t <= 6; ++t) {
        const int left = kTabLeft[static_cast<size_t>(t - 1)];
        if (GVAR(necronomicon)[t - 2] == 0)
            ZVVQL_draw_sprite(self, kLock, 0, ZVX(self) + left, ZVY(self) + 160);
        else
            CALL(clickable, left, 160, left + 21, 181, kPageIds[static_cast<size_t>(t - 2)], ZVX(self),
                 ZVY(self));
    }
    //> <text_shown: row 590 over tab 1, a filled tab's page over it, else "##" + row 591>
    bool found = false;
    if (Over(self, other, 1)) {
        VAR(text_shown) = Small(self, other, 590);
        found = true;
    }
    for (int t = 2; t <= 6 && !found; ++t) {
        if (!Over(self, other, t) || GVAR(necronomicon)[t - 2] == 0) continue;
        VAR(text_shown) = VAR(text)[t - 2];
        found = true;
    }
    if (!found) VAR(text_shown) = L_hash2 + Small(self, other, 591);
    Page(self, other, VAR(text_shown));
    if (VAR(thing_pressed) == L_bye) {
        CALL(thing);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
    }
    //> <each tab t from 2 to 6: if (thing_pressed == "page<t>") <the rite of global.necronomicon[t - 2]>>
    for (int t = 2; t <= 6; ++t)
        if (VAR(thing_pressed) == kPageIds[static_cast<size_t>(t - 2)])
            Rite(self, other, GVAR(necronomicon)[t - 2]);
}
