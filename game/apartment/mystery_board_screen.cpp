// The mystery board `card_mysteryboard`: its set-up (the run's first five mysteries, their
// endings seen and their ending counts, the demo's fixed board), its step, and its screen in
// three modes (the special mystery's board, the endless board, the normal board with its five
// mystery cards, details on hover, reroll, return and back), the first visit's introduction panel
// and the starts of the mysteries.
#include <array>

#include "game/achievements/unlock_codes.h"
#include "game/apartment/apartment.h"
#include "game/custommysteries/custommysteries.h"
#include "game/mysteryflow/mysteryflow.h"
#include "game/tables/card_objects.gen.h"

namespace {
ZVLiteral L_CHILLING_CHRONICLE_OF_CRIMSON_CAPE("CHILLING CHRONICLE OF CRIMSON CAPE");
ZVLiteral L_dash2_not_enough_clues_dash2("--not enough clues--");
ZVLiteral L_endless("endless");
ZVLiteral L_return("return");
ZVLiteral L_reroll("reroll");
ZVLiteral L_butt("butt");

constexpr int32_t kCards = 116;
constexpr int32_t kEndingBox = 251;
constexpr int32_t kIntroPanel = 51;
constexpr int32_t kDemoBoard = 4;
constexpr int32_t kSpecialBoard = 1;
constexpr int32_t kRerollFrame = 10;
constexpr int32_t kAllSolvedFrame = 19;
constexpr int32_t kSlotFiveClosed = 9;
constexpr int32_t kClosedSlotDifficulty = 4;
constexpr int32_t kHiddenCardsBackstory = 11;
constexpr int32_t kPaxMystery16 = 15;
constexpr int32_t kPaxMystery21 = 20;
constexpr int32_t kEndlessController = 96;  // o_quest_xxx_endless

// A slot of the board: its variables, button, rectangle, card place and solved overlay.
struct Slot {
    SZVVar* name;    // mystery_one .. mystery_fiv: the number, then the name
    SZVVar* number;  // mys_one .. mys_fiv: the number
    ZVLiteral& button;
    int left, top, right, bottom;
    int cardX, cardY;
    int solvedFrame;
};
ZVLiteral L_mysterya("mysterya");
ZVLiteral L_mysteryb("mysteryb");
ZVLiteral L_mysteryc("mysteryc");
ZVLiteral L_mysteryd("mysteryd");
ZVLiteral L_mysterye("mysterye");
const std::array<Slot, 5> kSlots = {{
    {&g_VAR_mystery_one, &g_VAR_mys_one, L_mysterya, 207, 53, 244, 103, 206, 49, 7},
    {&g_VAR_mystery_two, &g_VAR_mys_two, L_mysteryb, 241, 124, 278, 174, 240, 120, 8},
    {&g_VAR_mystery_thr, &g_VAR_mys_thr, L_mysteryc, 331, 154, 368, 204, 330, 150, 6},
    {&g_VAR_mystery_fou, &g_VAR_mys_fou, L_mysteryd, 425, 124, 462, 174, 424, 120, 4},
    {&g_VAR_mystery_fiv, &g_VAR_mys_fiv, L_mysterye, 452, 44, 489, 94, 451, 40, 3},
}};
constexpr int kEndingCells = 6;

ZVRValue Slots(ZVObjectBase* self, int k) {
    return ZVVar(self, *kSlots[static_cast<size_t>(k - 1)].name);
}
bool Solved(int k) {
    return GVAR(mystery_solved)[k] != 0;
}
// Slot 5 is closed on the hardest difficulty.
bool Open(int k) {
    return k != 5 || GVAR(difficulty) != kClosedSlotDifficulty;
}
// What the board may offer in a slot: a mystery's name (or the demo board's texts), or a mystery
// number the set-up left there. A restored run's key that names no mystery (37, -1, 2.5, "junk")
// gives the slot nothing to show and nothing to start.
bool Offered(ZVObjectBase* self, int k) {
    const ZVRValue slot = Slots(self, k);
    if (GVAR(demo) == 1 || mysteryflow::MysteryNumber(slot) >= 0) return true;
    for (int number = 0; number < static_cast<int>(mysteryflow::kMysteries.size()); ++number)
        if (slot == mysteryflow::MysteryName(number)) return true;
    return false;
}
bool TradeShowMarker() {
    return GVAR(tebrakol)[8] == edition_markers::kTradeShow;
}
bool Ended() {
    return !(ZVAt(game_objects::o_newgod, g_VAR_endscreen) == ZVRValue(false));
}
bool Hover(ZVObjectBase* self, ZVObjectBase* other, int left, int top, int right, int bottom) {
    return ZVBool(CALL(check_mousehover, left, top, right, bottom));
}
void Frame(ZVObjectBase* self, int frame) {
    ZVVQL_draw_sprite(self, ZVInt(ZVSpriteIndex(self)), static_cast<float>(frame), 0, 0);
}
void BackHome(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(thing);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    CALL(instance_create, 0, 0, game_objects::card_home);
    CALL(instance_create, 0, 0, game_objects::o_curtain_square);
}

// The details of slot k: its name and ending boxes, and the endings seen over its endings.
void Details(ZVObjectBase* self, ZVObjectBase* other, int k) {
    const Slot& slot = kSlots[static_cast<size_t>(k - 1)];
    //> scr_mysteryboard_display(k, mystery_<k>, mys_<k>);
    CALL(scr_mysteryboard_display, k, ZVVar(self, *slot.name), ZVVar(self, *slot.number));
    CALL(text_init, 4, c_white, fa_left, fa_top);
    FUNC(draw_text, 216, 240,
         CALL(scrScript, 23, GVAR(LOC_home)) + L_colon_sp + FUNC(string, VAR(ending_seen_total)[k]) +
             L_sp_slash_sp + FUNC(string, VAR(ending)[k][99]));
}

// The special mystery's and the endless mode's boards: one button, "endless", and "back".
void SingleBoard(ZVObjectBase* self, ZVObjectBase* other, bool special, const ZVRValue& hoverPrompt,
                 const ZVRValue& idlePrompt) {
    //> draw_wavy(x, y, sprite_index, 1, 8 - 8 * amp_mix, freq, 0); mysteryboard_backs(); text_init(2, c_black, fa_center, fa_top);
    CALL(draw_wavy, ZVX(self), ZVY(self), ZVSpriteIndex(self), kSpecialBoard, 8 - 8 * VAR(amp_mix), VAR(freq),
         0);
    CALL(mysteryboard_backs);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    if (GVAR(warstwa) == 1) {
        //>     if (!ended) clickable(319, 80, 364, 108, "endless");
        if (!Ended()) CALL(clickable, 319, 80, 364, 108, L_endless);
        //>     if (check_mousehover(319, 80, 364, 108)) <slot 1's details, or the hover prompt> else draw_text_zur(357, 260, idle, 1);
        if (Hover(self, other, 319, 80, 364, 108)) {
            if (special)
                Details(self, other, 1);
            else
                CALL(draw_text_zur, 357, 260, hoverPrompt, 1);
        } else {
            CALL(draw_text_zur, 357, 260, idlePrompt, 1);
        }
        //>     if (thing_pressed == "endless") { <the special mystery's start, or the endless one's> }
        if (VAR(thing_pressed) == L_endless) {
            //> thing();
            CALL(thing);
            if (special) {
                //> if (global.tebrakol_paxmystery == 15) instance_create(0, 0, o_quest_016_pax);
                if (GVAR(tebrakol_paxmystery) == kPaxMystery16)
                    CALL(instance_create, 0, 0, card_objects::o_quest_016_pax);
                //> if (global.tebrakol_paxmystery == 20) instance_create(0, 0, o_quest_021_velda);
                if (GVAR(tebrakol_paxmystery) == kPaxMystery21)
                    CALL(instance_create, 0, 0, card_objects::o_quest_021_velda);
            } else {
                //> instance_create(0, 0, o_quest_xxx_endless);
                CALL(instance_create, 0, 0, kEndlessController);
            }
            GVAR(chosen_mystery) = 1;
            CALL(curtain_combo);
            ZVVQL_instance_destroy(self, other, 0, nullptr);
        }
    }
    //> clickable(9, 266, 22, 279, "back"); if (thing_pressed == "back") { <back home> }
    CALL(clickable, 9, 266, 22, 279, L_back);
    if (VAR(thing_pressed) == L_back) BackHome(self, other);
}

void NormalBoard(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& idlePrompt) {
    const int32_t run = game_objects::overload;
    CALL(draw_wavy, ZVX(self), ZVY(self), ZVSpriteIndex(self), ZVImageIndex(self), 8 - 8 * VAR(amp_mix),
         VAR(freq), 0);
    CALL(mysteryboard_backs);
    //> if (global.mystery_solved[<k>] == 0) draw_sprite(spr_cards, ds_list_find_value(overload.mysteries, <k> - 1), <card x>, <card y>);  // each slot of kSlots; slots 1, 3, 5 not with backstory 11, slot 5 not on difficulty 4
    for (int k = 1; k <= 5; ++k) {
        const Slot& slot = kSlots[static_cast<size_t>(k - 1)];
        if (Solved(k) || !Open(k)) continue;
        if (GVAR(backstory) == kHiddenCardsBackstory && (k == 1 || k == 3 || k == 5)) continue;
        const int number =
            mysteryflow::MysteryNumber(FUNC(ds_list_find_value, ZVAt(run, g_VAR_mysteries), k - 1));
        if (number < 0) continue;
        ZVVQL_draw_sprite(self, kCards, static_cast<float>(number), static_cast<float>(slot.cardX),
                          static_cast<float>(slot.cardY));
    }
    //> if (global.warstwa == 1 && intro_trigger == true && !ended) { if (global.mystery_solved[<k>] == 0) clickable(<left>, <top>, <right>, <bottom>, <button>); }  // each slot of kSlots (slot 5 not on difficulty 4)
    if (GVAR(warstwa) == 1 && VAR(intro_trigger) == ZVRValue(true) && !Ended()) {
        for (int k = 1; k <= 5; ++k) {
            const Slot& slot = kSlots[static_cast<size_t>(k - 1)];
            if (!Solved(k) && Open(k) && Offered(self, k))
                CALL(clickable, slot.left, slot.top, slot.right, slot.bottom, slot.button);
        }
    }
    int solvedOfFour = 0;
    for (int k = 1; k <= 4; ++k) solvedOfFour += ZVInt(GVAR(mystery_solved)[k]);
    const bool hardest = GVAR(difficulty) == kClosedSlotDifficulty;
    //> if (<the sum of global.mystery_solved[1] to [4]> == 4 && (global.mystery_solved[5] == 1 || global.difficulty == 4)) {
    if (solvedOfFour == 4 && (GVAR(mystery_solved)[5] == 1 || hardest)) {
        //>     draw_sprite(sprite_index, 19, 0, 0); clickable(318, 79, 365, 109, "return");
        Frame(self, kAllSolvedFrame);
        CALL(clickable, 318, 79, 365, 109, L_return);
        if (VAR(thing_pressed) == L_return) {
            CALL(thing);
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            ZVAt(game_objects::mac_town, g_VAR_visible) = true;
        }
    }
    //> if (<slots 1 to 4 unsolved> && (global.mystery_solved[5] == 0 || global.difficulty == 4)) {
    if (solvedOfFour == 0 && (GVAR(mystery_solved)[5] == 0 || hardest)) {
        //>     draw_sprite(sprite_index, 10, 0, 0); text_init(4, c_black, fa_center, fa_middle);
        Frame(self, kRerollFrame);
        CALL(text_init, 4, c_black, fa_center, fa_middle);
        CALL(clickable_text, 6, 8, 128, 24, L_reroll, 0, GVAR(newvalign)[2],
             CALL(scrScript, 22, GVAR(LOC_home)));
        if (VAR(thing_pressed) == L_reroll) {
            CALL(thing);
            GVAR(goddebug_mystery) = 0;
            GVAR(mysteries_chosen) = true;
            //>         global.ritual[0][0] = 1; global.ritual[0][<i>] = choose(0, 1); global.ritual[1][0] = false;  // i = 1 to 5
            GVAR(ritual)[0][0] = 1;
            for (int i = 1; i <= 5; ++i) GVAR(ritual)[0][i] = ZVChoose(0, 1);
            GVAR(ritual)[1][0] = false;
            WITH(game_objects::overload) CALL(roguelite_mysteries);
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            VAR(nbn) = CALL(instance_create, 0, 0, game_objects::card_mysteryboard);
            ZVAt(VAR(nbn), g_VAR_intro_trigger) = true;
        }
    }
    //> if (!checkfor_smallcards() && !ended) { clickable(9, 266, 22, 279, "back"); if (thing_pressed == "back") <back home> }
    if (!ZVBool(CALL(checkfor_smallcards)) && !Ended()) {
        CALL(clickable, 9, 266, 22, 279, L_back);
        if (VAR(thing_pressed) == L_back) BackHome(self, other);
    }
    CALL(text_init, 2, c_black, fa_center, fa_top);
    if (GVAR(warstwa) == 1) {
        //>     <the first hovered unsolved slot's details, or the idle prompt and six empty ending boxes>
        int hovered = 0;
        for (int k = 1; k <= 5 && hovered == 0; ++k) {
            const Slot& slot = kSlots[static_cast<size_t>(k - 1)];
            if (!Solved(k) && Open(k) && Offered(self, k) && VAR(intro_trigger) == ZVRValue(true) &&
                Hover(self, other, slot.left, slot.top, slot.right, slot.bottom))
                hovered = k;
        }
        if (hovered > 0 && GVAR(backstory) == kHiddenCardsBackstory) {
            //>     with backstory 11: text_init(2, c_black, fa_center, fa_top); draw_text_zur(359, 254, scrScript(79, global.LOC_cha), 1, -1, 0);
            CALL(text_init, 2, c_black, fa_center, fa_top);
            CALL(draw_text_zur, 359, 254, CALL(scrScript, 79, GVAR(LOC_cha)), 1, -1, 0);
        } else if (hovered > 0) {
            Details(self, other, hovered);
        } else {
            //>     draw_text(357, 260, idle); draw_sprite(spr_endingbox, 1, 496 - 8 * <e>, 244);  // e = 0 to 5
            FUNC(draw_text, 357, 260, idlePrompt);
            for (int e = 0; e < kEndingCells; ++e)
                ZVVQL_draw_sprite(self, kEndingBox, 1, static_cast<float>(496 - 8 * e), 244);
        }
        //>     if (thing_pressed == <button>) { if (<slot> == _transl.<name record>[0]) mysteryboard_new(<controller>, <slot>, <k>); }  // each slot k of kSlots, each mystery of mysteryflow::kMysteries
        for (int k = 1; k <= 5; ++k) {
            const Slot& slot = kSlots[static_cast<size_t>(k - 1)];
            if (VAR(thing_pressed) != slot.button) continue;
            for (int number = 0; number < static_cast<int>(mysteryflow::kMysteries.size()); ++number)
                if (ZVVar(self, *slot.name) == mysteryflow::MysteryName(number))
                    CALL(mysteryboard_new, mysteryflow::kMysteries[static_cast<size_t>(number)].controller,
                         ZVVar(self, *slot.name), k);
        }
        //>     if (global.havemods == 1 && !is_undefined(global.custom_mysteries[0])) for (var k = 0; k < 8; k++) if (global.custom_mysteries[k] != "") mod_mysteryboard(k);
        if (GVAR(havemods) == 1 && !ZVBool(FUNC(is_undefined, GVAR(custom_mysteries)[0]))) {
            for (int k = 0; k < 8; ++k)
                if (GVAR(custom_mysteries)[k] != L_empty) CALL(mod_mysteryboard, k);
        }
    }
    //> if (global.mystery_solved[<k>] == 1) draw_sprite(sprite_index, <solved frame>, 0, 0); if (global.difficulty == 4) draw_sprite(sprite_index, 9, 0, 0);  // each slot k of kSlots
    for (int k = 1; k <= 5; ++k)
        if (GVAR(mystery_solved)[k] == 1) Frame(self, kSlots[static_cast<size_t>(k - 1)].solvedFrame);
    if (hardest) Frame(self, kSlotFiveClosed);
}
}  // namespace

//> (card_mysteryboard: Create)
void vql_Object_card_mysteryboard_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const int32_t run = game_objects::overload;
    CALL(click_init);
    VAR(thing_pressed) = L_empty;
    //> for (var i = 1; i < 6; i++) ending_seen_total[i] = 0;
    for (int k = 1; k <= 5; ++k) VAR(ending_seen_total)[k] = 0;
    VAR(freq) = 0;
    VAR(amp_mix) = 0;
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    CALL(instance_create, 0, 0, game_objects::o_curtain);
    ZVImageSpeed(self) = 0;
    VAR(xx) = -32;
    //> if (global.tebrakol[8] == <the trade-show marker>) mystery_one = global.tebrakol_paxmystery; else mystery_one = ds_list_find_value(overload.mysteries, 0);
    if (TradeShowMarker())
        VAR(mystery_one) = GVAR(tebrakol_paxmystery);
    else
        VAR(mystery_one) = FUNC(ds_list_find_value, ZVAt(run, g_VAR_mysteries), 0);
    //> <slot k> = ds_list_find_value(overload.mysteries, <k> - 1);  // k = 2 to 5: mystery_two to mystery_fiv
    for (int k = 2; k <= 5; ++k)
        ZVVar(self, *kSlots[static_cast<size_t>(k - 1)].name) =
            FUNC(ds_list_find_value, ZVAt(run, g_VAR_mysteries), k - 1);
    //> <number of slot k> = <slot k>;  // each slot of kSlots: mys_one = mystery_one to mys_fiv = mystery_fiv
    for (const Slot& slot : kSlots) ZVVar(self, *slot.number) = ZVVar(self, *slot.name);
    // A slot that names no mystery (a restored run's junk key) has seen no ending.
    //> for (var e = 0; e < 6; e++) ending_seen[<k>][e] = global.mystery_ending[<number of slot k>][e + 1];  // k = 1 to 5
    for (int k = 1; k <= 5; ++k) {
        const int number =
            mysteryflow::MysteryNumber(ZVVar(self, *kSlots[static_cast<size_t>(k - 1)].number));
        for (int e = 0; e < kEndingCells; ++e) {
            const ZVRValue seen =
                number >= 0 ? ZVRValue(GVAR(mystery_ending)[number][e + 1]) : ZVRValue(false);
            VAR(ending_seen)[k][e] = seen;
        }
    }
    //> for (var i = 1; i < 6; i++) for (var e = 0; e < 6; e++) if (ending_seen[i][e] == true) ending_seen_total[i] += 1;
    for (int k = 1; k <= 5; ++k)
        for (int e = 0; e < kEndingCells; ++e)
            if (VAR(ending_seen)[k][e] == ZVRValue(true)) VAR(ending_seen_total)[k] += 1;
    // Every slot's ending row exists, so that a slot with no mystery shows no ending rather than
    // failing its read.
    for (int k = 1; k <= 5; ++k) VAR(ending)[k][99] = 0;
    //> if (global.demo == 0) { image_index = 0; mysteryboard_init(<slot k>, <k>); }  // k = 1 to 5
    if (GVAR(demo) == 0) {
        ZVImageIndex(self) = 0;
        for (int k = 1; k <= 5; ++k) CALL(mysteryboard_init, Slots(self, k), k);
    }
    //> if (global.demo == 1) { image_index = 4; mystery_one = "CHILLING CHRONICLE OF CRIMSON CAPE"; <slot k> = "--not enough clues--"; }  // k = 2 to 5
    if (GVAR(demo) == 1) {
        ZVImageIndex(self) = kDemoBoard;
        VAR(mystery_one) = L_CHILLING_CHRONICLE_OF_CRIMSON_CAPE;
        for (int k = 2; k <= 5; ++k)
            ZVVar(self, *kSlots[static_cast<size_t>(k - 1)].name) = L_dash2_not_enough_clues_dash2;
    }
    VAR(intro_trigger) = false;
}

//> (card_mysteryboard: Step) click_load(); if (xx < 0) xx += 1; if (freq > 0) { freq -= 0.02; amp_mix += 0.02; }
void vql_Object_card_mysteryboard_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    if (VAR(xx) < 0) VAR(xx) += 1;
    if (VAR(freq) > 0) {
        VAR(freq) -= 0.02;
        VAR(amp_mix) += 0.02;
    }
}

//> (card_mysteryboard: Draw)
void vql_Object_card_mysteryboard_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> var hover = scrScript(19, global.LOC_home), idle = scrScript(20, global.LOC_home), intro = scrScript(21, global.LOC_home);
    const ZVRValue hoverPrompt = CALL(scrScript, 19, GVAR(LOC_home));
    const ZVRValue idlePrompt = CALL(scrScript, 20, GVAR(LOC_home));
    const ZVRValue introText = CALL(scrScript, 21, GVAR(LOC_home));
    //> if (global.tebrakol[8] == <the trade-show marker>) <the special board> else if (global.endless_mode == 1) <the endless board> else <the normal board>
    if (TradeShowMarker())
        SingleBoard(self, other, true, hoverPrompt, idlePrompt);
    else if (GVAR(endless_mode) == 1)
        SingleBoard(self, other, false, hoverPrompt, idlePrompt);
    else
        NormalBoard(self, other, idlePrompt);
    //> if (global.endless_mode == 0) {
    if (GVAR(endless_mode) != 0) return;
    bool nothingSolved = true;
    for (int k = 1; k <= 5; ++k) nothingSolved = nothingSolved && GVAR(mystery_solved)[k] == 0;
    //>     if (<all five unsolved> && intro_trigger == false) {
    if (nothingSolved && VAR(intro_trigger) == ZVRValue(false)) {
        //>         draw_sprite(spr_intropanel, 5, 0, 0); text_init(2, c_white, fa_left, fa_top); draw_text_hext(13, 75, intro, sep, 191);
        ZVVQL_draw_sprite(self, kIntroPanel, 5, 0, 0);
        CALL(text_init, 2, c_white, fa_left, fa_top);
        CALL(draw_text_hext, 13, 75, introText, VAR(sep), 191);
        CALL(clickable, 184, 236, 205, 257, L_butt);
        if (VAR(thing_pressed) == L_butt) {
            CALL(thing);
            VAR(intro_trigger) = true;
            CALL(instance_create, 0, 0, game_objects::o_curtain_event);
        }
    } else {
        VAR(intro_trigger) = true;
    }
}
