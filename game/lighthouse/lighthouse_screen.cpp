// The lighthouse `o_lighthouse`: the outside view under the town's weather ("enter", "leave"; the
// trade-show demo's "start" and "tutorial"), and the door with its five key slots, whose "enter"
// hands over to the interior once every slot is open. The door also pictures the tower with the
// first six cards of the lighthouse deck.
#include <array>

#include "game/lighthouse/lighthouse.h"

namespace {
ZVLiteral L_enter("enter");
ZVLiteral L_tutorial("tutorial");

constexpr int32_t kOutside = 168;
constexpr int32_t kWeatherLayer = 173;
constexpr int32_t kTower = 283;
constexpr int32_t kTownMusic = 56;
constexpr int kStoryDifficulty = 4;
constexpr int32_t kDemoSchool = 126;
constexpr int32_t kDemoPax = 168;

// The key slots A to E: the key item's count, the button's id and the letter of its label.
struct Slot {
    SZVVar* key;
    const ZVLiteral* id;
    const ZVLiteral* letter;
};
ZVLiteral L_keya("keya");
ZVLiteral L_keyb("keyb");
ZVLiteral L_keyc("keyc");
ZVLiteral L_keyd("keyd");
ZVLiteral L_keye("keye");
const std::array<Slot, 5> kSlots = {{{&g_VAR_item_lighthousekeya, &L_keya, &L_sp_A},
                                     {&g_VAR_item_lighthousekeyb, &L_keyb, &L_sp_B},
                                     {&g_VAR_item_lighthousekeyc, &L_keyc, &L_sp_C},
                                     {&g_VAR_item_lighthousekeyd, &L_keyd, &L_sp_D},
                                     {&g_VAR_item_lighthousekeye, &L_keye, &L_sp_E}}};
constexpr int kSlotLeft = 323, kSlotGap = 21, kSlotTop = 230, kSlotSize = 17;

// The tower's frame for each card the lighthouse deck holds (the order roguelite_deck adds them).
struct TowerCard {
    int32_t card;
    int frame;
};
constexpr std::array<TowerCard, 8> kTowerCards = {
    {{365, 0}, {366, 1}, {372, 2}, {373, 3}, {374, 4}, {461, 5}, {375, 6}, {392, 7}}};

ZVRValue Ui(ZVObjectBase* self, ZVObjectBase* other, int row) {
    return CALL(scrScript, row, GVAR(LOC_ui));
}

bool IsOpen(int k) {
    return GVAR(lighthousekey_open)[k] == ZVRValue(true);
}

// A key's count as the door reads it: a number; anything else (a restored run's text among them)
// holds no key and opens nothing.
double KeyCount(const ZVRValue& count) {
    return count.Kind() == VALUE_STRING ? -1 : ZVReal(count);
}

void Outside(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(script_weather_draw, 0);
    bool noneEmpty = true;
    for (int n = 1; n <= 5; ++n) noneEmpty = noneEmpty && !(GVAR(lighthouse_mystery)[n] == L_empty);
    if (noneEmpty) ZVVQL_draw_sprite(self, kWeatherLayer, 7, 0, 0);
    ZVVQL_draw_sprite(self, kOutside, 0, 0, 0);
    CALL(draw_wavy, 0, 0, kOutside, 0, 2, 0.05, VAR(sinus));
    const bool demo = GVAR(paxdemo) == 1;
    if (!demo) {
        ZVVQL_draw_sprite(self, kOutside, 1, 0, 0);
        if (GVAR(doom) > 50) ZVVQL_draw_sprite(self, kOutside, 14, 0, 0);
        CALL(clickable, 376, 267, 509, 284, L_enter);
        CALL(clickable, 376, 248, 509, 265, L_leave);
        CALL(text_init, 2, c_white, fa_center, fa_top);
        if (GVAR(language) == 1) {
            CALL(text_init, 2, c_white, fa_left, fa_top);
            CALL(draw_text_hext, 330, 16, Ui(self, other, 65), VAR(sep), 140);
        } else {
            CALL(text_init, 2, c_white, fa_center, fa_top);
            CALL(draw_text_hext, 400, 16, Ui(self, other, 65), VAR(sep), 140);
        }
        CALL(text_init, 4, c_black, fa_center, fa_top);
        FUNC(draw_text, 442.5, 252, Ui(self, other, 66));
        CALL(text_init, 4, c_white, fa_center, fa_top);
        FUNC(draw_text, 442.5, 270, Ui(self, other, 67));
    } else {
        ZVVQL_draw_sprite(self, kOutside, 10, 0, 0);
        CALL(clickable, 366, 267, 509, 284, L_tutorial);
        CALL(clickable, 366, 248, 509, 265, L_start);
        ZVRValue pax = ZVAt(game_objects::_transl, g_VAR_transl_pax);
        CALL(text_init, 2, c_white, fa_center, fa_top);
        CALL(draw_text_hext, 424, 14, pax[5], VAR(sep), 153);
        CALL(text_init, 4, c_black, fa_center, fa_top);
        CALL(draw_text_hext, 437.5, 251, pax[6], VAR(sep), 163);
        CALL(text_init, 4, c_white, fa_center, fa_top);
        CALL(draw_text_hext, 437.5, 270, GVAR(combat_tutorial) == 0 ? pax[7] : pax[8], VAR(sep), 163);
    }
    if (VAR(thing_pressed) == L_start && demo) {
        CALL(thing);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        ZVAt(game_objects::mac_town, g_VAR_visible) = false;
        if (GVAR(what_demo) == 0) CALL(instance_create, 0, 0, kDemoSchool);
        if (GVAR(what_demo) == 1) CALL(instance_create, 0, 0, kDemoPax);
    }
    if (VAR(thing_pressed) == L_tutorial && demo) {
        CALL(thing);
        GVAR(combat_tutorial) = GVAR(combat_tutorial) == 0 ? 1 : 0;
    }
    if (VAR(thing_pressed) == L_enter && !demo) {
        FUNC(io_clear);
        VAR(thing_pressed) = L_empty;
        VAR(state) = 1;
        CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    }
    if (VAR(thing_pressed) == L_leave && !demo) {
        FUNC(io_clear);
        FUNC(audio_sound_pitch, kTownMusic, 1);
        VAR(thing_pressed) = L_empty;
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, game_objects::o_curtain);
        ZVAt(game_objects::mac_town, g_VAR_visible) = true;
    }
}

//> draw_sprite(spr, 5 + k, 0, 0) for an open slot A to C; D and E: frame 11 (E alone), 12 (D alone), 13 (both)
void DoorPicture(ZVObjectBase* self) {
    const int32_t own = ZVInt(VAR(sprite_index));
    ZVVQL_draw_sprite(self, own, 4, 0, 0);
    if (GVAR(doom) > 33) ZVVQL_draw_sprite(self, own, 15, 0, 0);
    if (GVAR(doom) > 66) ZVVQL_draw_sprite(self, own, 16, 0, 0);
    for (int k = 0; k < 3; ++k) {
        if (!IsOpen(k)) continue;
        ZVVQL_draw_sprite(self, own, static_cast<float>(5 + k), 0, 0);
        ZVVQL_draw_sprite(self, 0, 99, static_cast<float>(kSlotLeft + kSlotGap * k), kSlotTop);
    }
    if (IsOpen(4) && !IsOpen(3)) ZVVQL_draw_sprite(self, own, 11, 0, 0);
    if (IsOpen(3) && !IsOpen(4)) ZVVQL_draw_sprite(self, own, 12, 0, 0);
    if (IsOpen(3) && IsOpen(4)) ZVVQL_draw_sprite(self, own, 13, 0, 0);
    for (int k = 3; k < 5; ++k)
        if (IsOpen(k)) ZVVQL_draw_sprite(self, 0, 99, static_cast<float>(kSlotLeft + kSlotGap * k), kSlotTop);
}

void Door(ZVObjectBase* self, ZVObjectBase* other) {
    DoorPicture(self);
    if (GVAR(language) == 1) {
        CALL(text_init, 2, c_black, fa_left, fa_top);
        CALL(draw_text_hext, 323, 123, VAR(shown_big), VAR(sep), 180);
    } else {
        CALL(text_init, 2, c_black, fa_center, fa_top);
        CALL(draw_text_hext, 413, 123, VAR(shown_big), VAR(sep), 180);
    }
    //> clickable(323 + 21 * k, 230, 340 + 21 * k, 247, <slot k's id>);  // k = 0 to 4
    for (int k = 0; k < 5; ++k) {
        const int left = kSlotLeft + kSlotGap * k;
        CALL(clickable, left, kSlotTop, left + kSlotSize, kSlotTop + kSlotSize, *kSlots[k].id);
    }
    CALL(clickable, 485, 230, 502, 247, L_enter);
    CALL(clickable, 321, 249, 504, 270, L_back);
    //> if (check_mousehover(<slot k's box>)) shown = scrScript(68, global.LOC_ui) + <" A" to " E">;  // k = 0 to 4
    //> else if (check_mousehover(485, 230, 502, 247)) shown = scrScript(67, global.LOC_ui);
    //> else shown = scrScript(66, global.LOC_ui);
    VAR(shown) = Ui(self, other, 66);
    bool found = false;
    for (int k = 0; k < 5 && !found; ++k) {
        const int left = kSlotLeft + kSlotGap * k;
        if (ZVBool(CALL(check_mousehover, left, kSlotTop, left + kSlotSize, kSlotTop + kSlotSize))) {
            VAR(shown) = Ui(self, other, 68) + *kSlots[k].letter;
            found = true;
        }
    }
    if (!found && ZVBool(CALL(check_mousehover, 485, 230, 502, 247))) VAR(shown) = Ui(self, other, 67);
    CALL(text_init, 4, c_white, fa_center, fa_top);
    CALL(draw_text_zur, 413, 254, FUNC(string_hash_to_newline, VAR(shown)), 0);
    //> // k = 0 to 4, the keys of kSlots; a key that is text counts as none
    //> if (thing_pressed == <slot k's id> && !global.lighthousekey_open[k]) {
    //>     thing(); instance_create(0, 0, o_curtain_white);
    //>     if (<key k> == 0) shown_big = scrScript(69, global.LOC_ui);
    //>     if (<key k> > 0) { shown_big = scrScript(70, global.LOC_ui); <key k> = 0; global.lighthousekey_open[k] = true; }
    //> }
    //> if (thing_pressed == <slot k's id> && global.lighthousekey_open[k]) {
    //>     thing(); instance_create(0, 0, o_curtain_white); shown_big = scrScript(71, global.LOC_ui);
    //> }
    for (int k = 0; k < 5; ++k) {
        const Slot& slot = kSlots[k];
        if (VAR(thing_pressed) == *slot.id && !IsOpen(k)) {
            CALL(thing);
            CALL(instance_create, 0, 0, game_objects::o_curtain_white);
            const double count = KeyCount(ZVGlobal(*slot.key));
            if (count == 0) VAR(shown_big) = Ui(self, other, 69);
            if (count > 0) {
                VAR(shown_big) = Ui(self, other, 70);
                ZVGlobal(*slot.key) = 0;
                GVAR(lighthousekey_open)[k] = true;
            }
        }
        if (VAR(thing_pressed) == *slot.id && IsOpen(k)) {
            CALL(thing);
            CALL(instance_create, 0, 0, game_objects::o_curtain_white);
            VAR(shown_big) = Ui(self, other, 71);
        }
    }
    if (VAR(thing_pressed) == L_enter) {
        CALL(thing);
        bool allOpen = true;
        for (int k = 0; k < 5; ++k) allOpen = allOpen && IsOpen(k);
        if (allOpen || GVAR(debug) == 1) {
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            CALL(instance_create, 0, 0, lighthouse::kInterior);
        } else {
            VAR(shown_big) = Ui(self, other, 72);
        }
    }
    if (VAR(thing_pressed) == L_back) {
        CALL(thing);
        VAR(state) = 0;
        CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    }
    //> for (p = 0; p < 6; p++) switch (ds_list_find_value(overload.lighthouse_deck, p)) { case <card>: draw_sprite(283, <frame>, p < 4 ? 192 : 204, 48 + 24 * p); }  // each row of kTowerCards
    const ZVRValue deck = ZVAt(game_objects::overload, g_VAR_lighthouse_deck);
    for (int p = 0; p < 6; ++p) {
        const ZVRValue card = FUNC(ds_list_find_value, deck, p);
        for (const TowerCard& row : kTowerCards)
            if (card == row.card)
                ZVVQL_draw_sprite(self, kTower, static_cast<float>(row.frame), p < 4 ? 192.0f : 204.0f,
                                  static_cast<float>(48 + 24 * p));
    }
}
}  // namespace

//> (o_lighthouse: Create)
void vql_Object_o_lighthouse_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    VAR(thing_pressed) = L_empty;
    VAR(shown) = L_empty;
    VAR(sinus) = 0;
    VAR(state) = 0;
    VAR(shown_big) = Ui(self, other, 64);
    if (GVAR(paxdemo) == 1) {
        GVAR(combat_tutorial) = 0;
        GVAR(ritual)[0][0] = 1;
        for (int k = 1; k <= 5; ++k) GVAR(ritual)[0][k] = ZVChoose(0, 1);
        GVAR(ritual)[1][0] = false;
    }
    //> if (global.debug == 1) for (N = 1; N <= 5; N++) if (global.lighthouse_enemy[N] == "") global.lighthouse_enemy[N] = _transl.e0<N>_setup[0];
    if (GVAR(debug) == 1) {
        const std::array<SZVVar*, 5> setups = {&g_VAR_e01_setup, &g_VAR_e02_setup, &g_VAR_e03_setup,
                                               &g_VAR_e04_setup, &g_VAR_e05_setup};
        for (int n = 1; n <= 5; ++n)
            if (GVAR(lighthouse_enemy)[n] == L_empty)
                GVAR(lighthouse_enemy)[n] = ZVAt(game_objects::_transl, *setups[n - 1])[0];
    }
    if (GVAR(difficulty) == kStoryDifficulty) GVAR(lighthousekey_open)[4] = true;
}

//> (o_lighthouse: Step)
void vql_Object_o_lighthouse_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    VAR(sinus) += 0.05;
}

//> (o_lighthouse: Draw)
//> if (state == 0) <the outside view>
//> if (state == 1) <the door>
void vql_Object_o_lighthouse_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(state) == 0) Outside(self, other);
    if (VAR(state) == 1) Door(self, other);
}
