// The extras screen's mystery page: six tabs of up to four mysteries, each with its mystery's name
// and one line per listed ending, the ending's name once reached and "???" until then.
#include <string>

#include "game/extras/extras.h"

namespace {

constexpr int32_t kKeyQ = 81, kKeyE = 69;
constexpr int32_t kPageSprite = 130, kArrows = 303, kMarkerSprite = 0;
constexpr int kPageFrame = 50, kMarkerFrame = 175;
constexpr int kTabs = 6;
const SZVVar* const kTallies[5] = {&g_VAR_ending1, &g_VAR_ending2, &g_VAR_ending3, &g_VAR_ending4,
                                   &g_VAR_ending5};

// A mystery's place on its tab: its name's text record (null: mystery 17, "???" alone) and how many
// endings it lists.
struct MysteryPlace {
    const SZVVar* name;
    int endings;
};
const MysteryPlace kPlaces[22] = {
    {&g_VAR_trn_mystery01_name, 5},
    {&g_VAR_trn_mystery02_name, 3},
    {&g_VAR_trn_mystery03_name, 2},
    {&g_VAR_trn_mystery04_name, 2},
    {&g_VAR_trn_mystery05_name, 3},
    {&g_VAR_trn_mystery06_name, 3},
    {&g_VAR_trn_mystery07_name, 4},
    {&g_VAR_trn_mystery08_name, 2},
    {&g_VAR_trn_mystery09_name, 2},
    {&g_VAR_trn_mystery10_name, 3},
    {&g_VAR_trn_mystery11_name, 3},
    {&g_VAR_trn_mystery12_name, 3},
    {&g_VAR_trn_mystery13_name, 1},
    {&g_VAR_trn_mystery14_name, 2},
    {&g_VAR_trn_mystery15_name, 2},
    {&g_VAR_trn_mystery16_name, 3},
    {nullptr, 0},
    {&g_VAR_trn_mystery18_name, 3},
    {&g_VAR_trn_mystery19_name, 4},
    {&g_VAR_trn_mystery20_name, 3},
    {&g_VAR_trn_mystery21_name, 2},
    {&g_VAR_trnsl_mystery22, 2},
};
// The rows' heights on a tab.
constexpr int kRowY[4] = {58, 127, 185, 243};
}  // namespace

//> draw_sprite(130, 50, 0, 0);
//> text_init(4, c_black, 1, 0);
//> draw_sprite(303, 0, 321, 34); draw_sprite(303, 1, 474, 34);
//> clickable(321, 34, 338, 51, "back"); clickable(475, 34, 492, 51, "forward");
//> clickable(344 + 22 * (k - 1), 35, 359 + 22 * (k - 1), 50, "tab" + string(k));  // k = 1 to 6
//> if (thing_pressed == "back" || keyboard_check_pressed(ord("Q"))) { thing(); if (endtab == 1) endtab = 6; else if (endtab > 1) endtab -= 1; }
//> if (thing_pressed == "forward" || keyboard_check_pressed(ord("E"))) { thing(); if (endtab == 6) endtab = 1; else if (endtab < 6) endtab += 1; }
//> if (thing_pressed == "tab" + string(k)) { thing(); endtab = k; }  // k = 1 to 6
//> if (endtab == k) draw_sprite(0, 175, 344 + 22 * (k - 1), 35);  // k = 1 to 6
//> text_init(4, c_black, 1, 1); draw_text_hext(607, 20 + global.newvalign[2], scrScript(393, global.LOC_ui), sep, 66);
//> clickable(642, 12, 661, 32, "bback", 0, 0);
//> text_init(4, c_black, 0, 0);
//> ending<j>[i] = global.mystery_ending[i][j] == true ? global.mystery_endname[i][j] : "???";  // i 0 to 21, j 1 to 4 (5 for i = 0)
//> var bold_names = !(global.language == 1 || global.language == 2 || global.language == 3);
//> for each row of the tab endtab (tested 2, 3, 4, 5, 6, 1): <name> = _transl.<name record>[0];
//>     if (bold_names) draw_text_hext(334, y, <name>, sep, 500);
//>     draw_text_hext(333, y, <name> + "#" + ending<j>[i] for each listed ending j, global.line_separation[1], 500);
//>     (mystery 17: draw_text_hext(334, 58, "???", sep, 500))
//> if (thing_pressed == "bback") { thing(); subtab = "A"; }
void Extras_Mysteries(ZVObjectBase* self, ZVObjectBase* other) {
    ZVVQL_draw_sprite(self, kPageSprite, kPageFrame, 0, 0);
    CALL(text_init, 4, c_black, fa_center, fa_top);
    ZVVQL_draw_sprite(self, kArrows, 0, 321, 34);
    ZVVQL_draw_sprite(self, kArrows, 1, 474, 34);
    CALL(clickable, 321, 34, 338, 51, L_back);
    CALL(clickable, 475, 34, 492, 51, L_forward);
    for (int k = 1; k <= kTabs; ++k) {
        const int x1 = 344 + 22 * (k - 1);
        CALL(clickable, x1, 35, x1 + 15, 50, ZVString(("tab" + std::to_string(k)).c_str()));
    }
    if (Extras_Pressed(self, L_back) || ZVBool(FUNC(keyboard_check_pressed, kKeyQ))) {
        CALL(thing);
        if (VAR(endtab) == 1)
            VAR(endtab) = kTabs;
        else if (VAR(endtab) > 1)
            VAR(endtab) -= 1;
    }
    if (Extras_Pressed(self, L_forward) || ZVBool(FUNC(keyboard_check_pressed, kKeyE))) {
        CALL(thing);
        if (VAR(endtab) == kTabs)
            VAR(endtab) = 1;
        else if (VAR(endtab) < kTabs)
            VAR(endtab) += 1;
    }
    for (int k = 1; k <= kTabs; ++k) {
        if (!Extras_Pressed(self, ZVString(("tab" + std::to_string(k)).c_str()))) continue;
        CALL(thing);
        VAR(endtab) = k;
    }
    for (int k = 1; k <= kTabs; ++k) {
        if (VAR(endtab) == k)
            ZVVQL_draw_sprite(self, kMarkerSprite, kMarkerFrame, static_cast<float>(344 + 22 * (k - 1)), 35);
    }
    CALL(text_init, 4, c_black, fa_center, fa_middle);
    Extras_ReturnLabel(self, other, 607, 20 + GVAR(newvalign)[2]);
    CALL(clickable, 642, 12, 661, 32, L_bback, 0, 0);
    CALL(text_init, 4, c_black, fa_left, fa_top);
    for (int i = 0; i < 22; ++i) {
        for (int j = 1; j <= (i == 0 ? 5 : 4); ++j) {
            const SZVVar& tally = *kTallies[j - 1];
            if (GVAR(mystery_ending)[i][j] == true)
                ZVVar(self, tally)[i] = GVAR(mystery_endname)[i][j];
            else
                ZVVar(self, tally)[i] = L_question3;
        }
    }
    const bool boldNames = !(GVAR(language) == 1 || GVAR(language) == 2 || GVAR(language) == 3);

    for (int tab : {2, 3, 4, 5, 6, 1}) {
        if (VAR(endtab) != tab) continue;
        for (int row = 0; row < 4; ++row) {
            const int mystery = 4 * (tab - 1) + row;  // mystery number minus one
            if (mystery >= 22) break;
            const MysteryPlace& place = kPlaces[mystery];
            const int y = kRowY[row];
            if (place.name == nullptr) {
                CALL(draw_text_hext, 334, y, L_question3, VAR(sep), 500);
                continue;
            }
            const ZVRValue name = ZVAt(game_objects::_transl, *place.name)[0];
            if (boldNames) CALL(draw_text_hext, 334, y, name, VAR(sep), 500);
            ZVRValue text = name;
            for (int j = 1; j <= place.endings; ++j)
                text = text + L_hash + ZVVar(self, *kTallies[j - 1])[mystery];
            CALL(draw_text_hext, 333, y, text, GVAR(line_separation)[1], 500);
        }
        break;
    }
    if (Extras_Pressed(self, L_bback)) {
        CALL(thing);
        VAR(subtab) = L_A;
    }
}
