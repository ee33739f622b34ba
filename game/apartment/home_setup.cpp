// The apartment hub `card_home`'s opening: the hub's screen state, the apartment as the current
// place and the investigator's standing figure; on the run's first opening also the rest of the
// run's set-up (the item and enemy tables rebuilt, the ritual pattern, the run's mysteries, the
// investigator's own events shuffled into the decks, the custom mysteries' slot order).
#include <array>
#include <vector>

#include "game/apartment/apartment.h"
#include "game/tables/card_objects.gen.h"

namespace {
ZVLiteral L_item_randomization_colon_sp("item randomization: ");
ZVLiteral L_global_maxdeck_colon_sp("global maxdeck: ");
ZVLiteral L_duvo_s_little_project_af8541df("[duvo's little project]: five mysteries solved!");

constexpr int32_t kFirstBlinkTimer = 30;
constexpr int32_t kFigureSlide = 32;
constexpr int32_t kLateFigurePortrait = 316;
constexpr int32_t kLateFigureDoom = 49;

// One character event shuffled into a deck on the run holder.
struct Addition {
    SZVVar* deck;
    int32_t event;
};
struct CharacterEvents {
    std::vector<int> portraits;
    ZVLiteral* line;
    std::vector<Addition> additions;
};
ZVLiteral L_Vezad_events_shuffled_in_bang("Vezad events shuffled in!");
ZVLiteral L_Zazi_events_shuffled_in_bang("Zazi events shuffled in!");
ZVLiteral L_Dava_events_shuffled_in_bang("Dava events shuffled in!");
ZVLiteral L_Vedid_events_shuffled_in_bang("Vedid events shuffled in!");
ZVLiteral L_Duvo_events_shuffled_in_bang("Duvo events shuffled in!");
ZVLiteral L_Rioter_events_shuffled_in_bang("Rioter events shuffled in!");
ZVLiteral L_Ravevad_events_shuffled_in_bang("Ravevad events shuffled in!");
ZVLiteral L_Zidev_events_shuffled_in_bang("Zidev events shuffled in!");
ZVLiteral L_Vavuvo_events_shuffled_in_bang("Vavuvo events shuffled in!");
ZVLiteral L_VADIDOV_events_shuffled_in_bang("VADIDOV events shuffled in!");
ZVLiteral L_RARORA_events_shuffled_in_bang("RARORA events shuffled in!");
ZVLiteral L_RUDUZI_events_shuffled_in_bang("RUDUZI events shuffled in!");
const std::array<CharacterEvents, 12> kCharacterEvents = {{
    {{307},
     &L_Vezad_events_shuffled_in_bang,
     {{&g_VAR_school_deck, 629}, {&g_VAR_global_deck, 722}, {&g_VAR_manor_deck, 33}}},
    {{156}, &L_Zazi_events_shuffled_in_bang, {{&g_VAR_school_deck, 360}, {&g_VAR_global_deck, 12}}},
    {{157},
     &L_Dava_events_shuffled_in_bang,
     {{&g_VAR_seaside_deck, 88}, {&g_VAR_global_deck, 86}, {&g_VAR_manor_deck, 87}}},
    {{152}, &L_Vedid_events_shuffled_in_bang, {{&g_VAR_apartments_deck, 202}, {&g_VAR_global_deck, 568}}},
    {{153},
     &L_Duvo_events_shuffled_in_bang,
     {{&g_VAR_hospital_deck, 82}, {&g_VAR_global_deck, 805}, {&g_VAR_seaside_deck, 686}}},
    {{158}, &L_Rioter_events_shuffled_in_bang, {{&g_VAR_downtown_deck, 42}, {&g_VAR_global_deck, 123}}},
    {{154}, &L_Ravevad_events_shuffled_in_bang, {{&g_VAR_apartments_deck, 44}, {&g_VAR_global_deck, 81}}},
    {{301}, &L_Zidev_events_shuffled_in_bang, {{&g_VAR_downtown_deck, 57}, {&g_VAR_global_deck, 507}}},
    {{159, 311}, &L_Vavuvo_events_shuffled_in_bang, {{&g_VAR_downtown_deck, 431}, {&g_VAR_global_deck, 780}}},
    {{151}, &L_VADIDOV_events_shuffled_in_bang, {{&g_VAR_downtown_deck, 299}, {&g_VAR_global_deck, 738}}},
    {{245}, &L_RARORA_events_shuffled_in_bang, {{&g_VAR_seaside_deck, 3}, {&g_VAR_apartments_deck, 348}}},
    {{155}, &L_RUDUZI_events_shuffled_in_bang, {{&g_VAR_village_deck, 37}}},
}};

// The standing figure's frames by portrait, tested in this order (316 by doom, below).
struct Standing {
    std::vector<int> portraits;
    std::vector<int> frames;
};
const std::array<Standing, 14> kStanding = {{
    {{57}, {9}},
    {{151}, {23}},
    {{157}, {16, 30}},
    {{158}, {0, 1, 2, 3, 4, 17}},
    {{307}, {8, 29}},
    {{301}, {22}},
    {{156}, {14}},
    {{152}, {11}},
    {{159, 311}, {12, 15}},
    {{153}, {19, 18}},
    {{155}, {21}},
    {{154}, {24}},
    {{245}, {25}},
    {{150}, {26}},
}};

bool Portrait(const std::vector<int>& portraits) {
    for (int p : portraits)
        if (GVAR(char_portrait) == p) return true;
    return false;
}

// A frame with equal chance among the row's frames.
ZVRValue Pick(const std::vector<int>& frames) {
    const int n = static_cast<int>(frames.size());
    return frames[static_cast<size_t>(ZVVQL_irandom(n - 1))];
}

// The run's first opening of the apartment.
void FirstOpening(ZVObjectBase* self, ZVObjectBase* other) {
    const int32_t run = game_objects::overload;
    WITH(game_objects::dtb) ZVVQL_instance_destroy(self, other, 0, nullptr);
    CALL(instance_create, 0, 0, game_objects::dtb);
    ZVVQL_show_debug_message(L_item_randomization_colon_sp + FUNC(string, GVAR(stat_vary)));
    GVAR(mysteries_chosen) = true;
    //> global.ritual[0][0] = 1; global.ritual[0][<i>] = choose(0, 1); global.ritual[1][0] = false;  // i = 1 to 5
    GVAR(ritual)[0][0] = 1;
    for (int i = 1; i <= 5; ++i) GVAR(ritual)[0][i] = ZVChoose(0, 1);
    GVAR(ritual)[1][0] = false;
    //> with (overload) roguelite_mysteries();
    WITH(run) CALL(roguelite_mysteries);
    //> switch (global.char_portrait) { case <portraits>: show_debug_message(<line>); ds_list_add(overload.<deck>, <event>); ds_list_shuffle(overload.<deck>); break; }  // each row of kCharacterEvents, each of its additions
    for (const CharacterEvents& row : kCharacterEvents) {
        if (!Portrait(row.portraits)) continue;
        ZVVQL_show_debug_message(*row.line);
        for (const Addition& addition : row.additions) {
            FUNC(ds_list_add, ZVAt(run, *addition.deck), addition.event);
            FUNC(ds_list_shuffle, ZVAt(run, *addition.deck));
        }
        break;
    }
    //> ds_list_add(global.custommystery_order, "1", "2", "3", "4", "5", "11", "12", "13", "14", "15"); ds_list_shuffle(global.custommystery_order);
    for (const char* slot : {"1", "2", "3", "4", "5", "11", "12", "13", "14", "15"})
        FUNC(ds_list_add, GVAR(custommystery_order), ZVString(slot));
    FUNC(ds_list_shuffle, GVAR(custommystery_order));
}
}  // namespace

//> (card_home: Create)
void vql_Object_card_home_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const int32_t run = game_objects::overload;
    GVAR(home_check_save) = true;
    GVAR(can_load) = false;
    //> if (global.mysteries_chosen == false) { <the run's first opening> }
    if (GVAR(mysteries_chosen) == ZVRValue(false)) FirstOpening(self, other);
    GVAR(peeplocation) = game_objects::card_home;
    GVAR(mystery_location) = L_home;
    //> telltale = ""; thing_pressed = ""; show_extra = false; timer_extra = 30; curtain = "closed"; drawer = "closed"; tab = 0; zEh = 0;
    VAR(telltale) = L_empty;
    VAR(thing_pressed) = L_empty;
    VAR(show_extra) = false;
    VAR(timer_extra) = kFirstBlinkTimer;
    VAR(curtain) = L_closed;
    VAR(drawer) = L_closed;
    VAR(tab) = 0;
    VAR(zEh) = 0;
    //> switch (global.char_portrait) { case <portraits>: standing = choose(<frames>); break; case 316: standing = global.doom < 49 ? 27 : 28; }  // each row of kStanding
    for (const Standing& row : kStanding) {
        if (Portrait(row.portraits)) {
            VAR(standing) = Pick(row.frames);
            break;
        }
    }
    if (GVAR(char_portrait) == kLateFigurePortrait) VAR(standing) = GVAR(doom) < kLateFigureDoom ? 27 : 28;
    //> has_mystery = false; xx = 32; click_init();
    VAR(has_mystery) = false;
    VAR(xx) = kFigureSlide;
    CALL(click_init);
    CALL(instance_create, 0, 0, game_objects::o_curtain_square);
    FUNC(ds_list_sort, GVAR(mystery_Fanlist), true);
    FUNC(ds_list_shuffle, GVAR(mystery_Fanlist));
    //> show_debug_message("global maxdeck: " + string(overload.maxcard_global));
    ZVVQL_show_debug_message(L_global_maxdeck_colon_sp + FUNC(string, ZVAt(run, g_VAR_maxcard_global)));
    //> show_debug_message(string(<i> + 1) + " " + string(ds_list_find_value(overload.global_deck, <i>)));  // i = 0 to 6
    for (int i = 0; i < 7; ++i)
        ZVVQL_show_debug_message(ZVString(std::to_string(i + 1) + " ") +
                                 FUNC(string, FUNC(ds_list_find_value, ZVAt(run, g_VAR_global_deck), i)));
    //> if (<global.mystery_solved[k] == 1 for every k>) show_debug_message("[duvo's little project]: five mysteries solved!");  // k = 1 to 5
    bool allSolved = true;
    for (int k = 1; k <= 5; ++k) allSolved = allSolved && GVAR(mystery_solved)[k] == 1;
    if (allSolved) {
        ZVVQL_show_debug_message(L_duvo_s_little_project_af8541df);
    } else if (GVAR(item_mimislittleproject) > 0 && GVAR(duvo_project_done) == 0) {
        CALL(scripted_item_ext, game_objects::itm_161_mimislittleproject, VAR(id), L_empty, L_empty);
    }
}
