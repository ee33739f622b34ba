// The challenge page of the character screen (`challenge` 99): seven preset runs, four of them
// covered until the achievement that opens their investigator; a stamp on each one completed; the
// description panel of the challenge under the pointer; the boost to difficulty 3. A choice sets
// the run and hands it to the old-god screen.
#include <iterator>

#include "game/achievements/achievements.h"
#include "game/charselect/charselect.h"

namespace {
constexpr int kNoPortrait = 16;
ZVLiteral L_boost_diff("boost_diff");
ZVLiteral L_X("X");
ZVLiteral L_O("O");
ZVLiteral L_hash_dash10_hash2("#----------##");
ZVLiteral L_colon_sp2(":  ");
ZVLiteral L_hash_dash4_hash("#----#");

// A text of the panel: a row of a text grid, or an element of `trnsl_december`.
enum class Grid { kChl, kDecember };
struct PanelText {
    Grid grid;
    int row;
};

// One challenge: its button and cover, its unlock (none: always offered) and completion cells,
// its stamp, what choosing it sets, and its panel.
struct Challenge {
    const char* key;
    int button[4];
    int unlock[2];  // {-1, -1}: always offered
    int cover[4];
    int completed[2];
    int stamp[2];
    int investigator, background, difficulty, number;
    int hover[4];
    PanelText title, summary;
    const char* rating;
    int difficultyRow;                   // of LOC_ui
    int investigatorRow, backgroundRow;  // of LOC_cha
    PanelText closing;
};
// In the order the buttons are drawn.
const Challenge kChallenges[] = {
    {"turkey",
     {105, 21, 153, 83},
     {-1, -1},
     {},
     {4, 7},
     {137, 67},
     2,
     1,
     1,
     2,
     {105, 21, 153, 83},
     {Grid::kChl, 7},
     {Grid::kChl, 8},
     ": *",
     105,
     43,
     2,
     {Grid::kChl, 9}},
    {"butdad",
     {157, 21, 206, 83},
     {10, 3},
     {156, 20, 207, 85},
     {4, 8},
     {190, 68},
     7,
     1,
     2,
     3,
     {157, 21, 206, 83},
     {Grid::kChl, 10},
     {Grid::kChl, 11},
     ": *",
     117,
     63,
     2,
     {Grid::kChl, 12}},
    {"ghastl",
     {210, 21, 258, 83},
     {-1, -1},
     {},
     {5, 7},
     {242, 66},
     0,
     1,
     1,
     1,
     {210, 21, 258, 83},
     {Grid::kChl, 17},
     {Grid::kChl, 18},
     ": **",
     105,
     35,
     2,
     {Grid::kChl, 19}},
    // The money challenge's panel names difficulty 2, the difficulty choosing it sets.
    {"moneyy",
     {262, 21, 311, 83},
     {-1, -1},
     {},
     {5, 8},
     {294, 66},
     3,
     4,
     2,
     5,
     {262, 21, 311, 83},
     {Grid::kChl, 20},
     {Grid::kChl, 21},
     ": **",
     117,
     47,
     11,
     {Grid::kChl, 22}},
    {"parolee",
     {50, 20, 101, 84},
     {8, 1},
     {50, 20, 101, 85},
     {9, 7},
     {83, 66},
     6,
     1,
     2,
     4,
     {50, 21, 101, 83},
     {Grid::kChl, 14},
     {Grid::kChl, 15},
     ": **",
     117,
     59,
     2,
     {Grid::kChl, 16}},
    {"wrongbook",
     {316, 20, 364, 83},
     {7, 7},
     {316, 20, 364, 83},
     {12, 1},
     {349, 66},
     9,
     1,
     2,
     6,
     {316, 20, 364, 83},
     {Grid::kChl, 163},
     {Grid::kChl, 164},
     ": *",
     117,
     71,
     2,
     {Grid::kChl, 165}},
    {"littleproject",
     {370, 21, 418, 83},
     {6, 2},
     {370, 21, 418, 83},
     {6, 0},
     {404, 68},
     5,
     1,
     2,
     7,
     {370, 21, 418, 83},
     {Grid::kDecember, 1},
     {Grid::kDecember, 20},
     ": ***",
     117,
     55,
     2,
     {Grid::kDecember, 21}},
};
enum Index { kTurkey, kButdad, kGhastl, kMoneyy, kParolee, kWrongbook, kLittleproject };
constexpr Index kStampOrder[] = {kWrongbook, kTurkey, kButdad, kGhastl, kMoneyy, kParolee, kLittleproject};
constexpr Index kChoiceOrder[] = {kLittleproject, kWrongbook, kGhastl, kTurkey, kButdad, kParolee, kMoneyy};
constexpr Index kPanelOrder[] = {kLittleproject, kWrongbook, kTurkey, kButdad, kParolee, kGhastl, kMoneyy};

bool Offered(const Challenge& c) {
    return c.unlock[0] < 0 || AchievementEarned(c.unlock[0], c.unlock[1]) || ZVGlobal(g_VAR_debug) == 1;
}

ZVRValue Lookup(ZVObjectBase* self, ZVObjectBase* other, const PanelText& text) {
    switch (text.grid) {
        case Grid::kChl:
            return CALL(scrScript, text.row, GVAR(LOC_chl));
        case Grid::kDecember:
            return ZVAt(game_objects::_transl, g_VAR_trnsl_december)[text.row];
    }
    return L_empty;
}

// The panel's body:
//> summary + "#----------##" + CR LF + LOC_chl 1 + rating + CR LF + LOC_chl 2 + ": " + difficulty + CR LF
//>   + LOC_chl 3 + ": " + investigator + CR LF + LOC_chl 4 + ":  " + background   ("moneyy": ":" + " " or "#" in Japanese)
//>   + "#" + LOC_chl 5 + ": " + LOC_chl 6 + "#----#" + LOC_chl 13 + ": " + closing
ZVRValue PanelBody(ZVObjectBase* self, ZVObjectBase* other, const Challenge& c, bool money) {
    auto chl = [&](int row) { return CALL(scrScript, row, GVAR(LOC_chl)); };
    ZVRValue background = L_colon_sp2;
    if (money) background = L_colon + (GVAR(language) == 1 ? L_hash : L_sp);
    return Lookup(self, other, c.summary) + L_hash_dash10_hash2 + L_crlf + chl(1) + ZVString(c.rating) +
           L_crlf + chl(2) + L_colon_sp + CALL(scrScript, c.difficultyRow, GVAR(LOC_ui)) + L_crlf + chl(3) +
           L_colon_sp + CALL(scrScript, c.investigatorRow, GVAR(LOC_cha)) + L_crlf + chl(4) + background +
           CALL(scrScript, c.backgroundRow, GVAR(LOC_cha)) + L_hash + chl(5) + L_colon_sp + chl(6) +
           L_hash_dash4_hash + chl(13) + L_colon_sp + Lookup(self, other, c.closing);
}
}  // namespace

//> draw_sprite(sprite_index, 22, 0, 0);
//> <each challenge: clickable(x1, y1, x2, y2, key) when offered, else draw_sprite_tiled_area(84, 0, 0, 0, <cover>)>
//> <stamps: if (global.achiev[a, b] == <code>) draw_sprite(133, 23, <stamp>)>
//> if (thing_pressed == key) { thing(); options_character(i); options_background(b);
//>     if (challenge_diff == 0) global.difficulty = d; if (challenge_diff == 1) global.difficulty = 3;
//>     global.challenge = n; global.random_game = 0; audio_stop_sound(51); instance_destroy(); instance_create(0, 0, 195); }
//> text_init(2, c_white, 1, 0); draw_text_hext(230, 90, scrScript(138, global.LOC_ui), sep, 200);
//> if (global.language >= 1 && global.language <= 4) text_init(2, 0, 1, 1); else text_init(4, 0, 1, 1);
//> clickable(460, 298, 622, 330, "boost_diff");
//> draw_text_hext(541, 313 + global.newvalign[2], scrScript(139, global.LOC_ui), sep, 158);
//> draw_set_font(5);
//> if (thing_pressed == "boost_diff") { thing(); if (challenge_diff == 0) challenge_diff = 1; else challenge_diff = 0; }
//> var mark = "X"; if (challenge_diff == 1) mark = "O";
//> draw_text(644, 325, mark); draw_text(643, 325, mark);
//> <the panel of the first challenge under the pointer: challenge_portrait, challenge_up, challenge_string>
//> else { challenge_string = ""; challenge_up = ""; challenge_portrait = 16; }
//> text_init(2, 0, 1, 0); draw_text_hext(568, 10, challenge_up, sep, 190); draw_text_hext(567, 10, challenge_up, sep, 190);
//> text_init(2, c_white, 1, 0); draw_text_hext(568, 30, challenge_string, sep, 193);
//> draw_sprite(165, challenge_portrait, 270, 136);
void ChallengePage(ZVObjectBase* self, ZVObjectBase* other, const CharacterPageFrame&) {
    bool offered[std::size(kChallenges)];
    for (size_t i = 0; i < std::size(kChallenges); ++i) offered[i] = Offered(kChallenges[i]);
    ZVVQL_draw_sprite(self, ZVInt(ZVRValue(ZVSpriteIndex(self))), 22, 0, 0);
    for (size_t i = 0; i < std::size(kChallenges); ++i) {
        const Challenge& c = kChallenges[i];
        if (offered[i]) {
            CALL(clickable, c.button[0], c.button[1], c.button[2], c.button[3], ZVString(c.key));
        } else {
            CALL(draw_sprite_tiled_area, 84, 0, 0, 0, c.cover[0], c.cover[1], c.cover[2], c.cover[3]);
        }
    }
    for (Index i : kStampOrder) {
        const Challenge& c = kChallenges[i];
        if (AchievementEarned(c.completed[0], c.completed[1]))
            ZVVQL_draw_sprite(self, 133, 23, c.stamp[0], c.stamp[1]);
    }
    for (Index i : kChoiceOrder) {
        const Challenge& c = kChallenges[i];
        if (!offered[i] || !(VAR(thing_pressed) == ZVString(c.key))) continue;
        CALL(thing);
        CALL(options_character, c.investigator);
        CALL(options_background, c.background);
        if (VAR(challenge_diff) == 0) GVAR(difficulty) = c.difficulty;
        if (VAR(challenge_diff) == 1) GVAR(difficulty) = 3;
        GVAR(challenge) = c.number;
        GVAR(random_game) = 0;
        FUNC(audio_stop_sound, 51);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, game_objects::cardgod_godselect);
        break;
    }
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 230, 90, CALL(scrScript, 138, GVAR(LOC_ui)), VAR(sep), 200);
    bool narrowFont = GVAR(language) >= 1 && GVAR(language) <= 4;
    CALL(text_init, narrowFont ? 2 : 4, c_black, fa_center, fa_middle);
    CALL(clickable, 460, 298, 622, 330, L_boost_diff);
    CALL(draw_text_hext, 541, 313 + GVAR(newvalign)[2], CALL(scrScript, 139, GVAR(LOC_ui)), VAR(sep), 158);
    ZVVQL_draw_set_font(5);
    if (VAR(thing_pressed) == L_boost_diff) {
        CALL(thing);
        VAR(challenge_diff) = VAR(challenge_diff) == 0 ? 1 : 0;
    }
    ZVRValue mark = VAR(challenge_diff) == 1 ? L_O : L_X;
    FUNC(draw_text, 644, 325, mark);
    FUNC(draw_text, 643, 325, mark);
    VAR(challenge_string) = L_empty;
    VAR(challenge_up) = L_empty;
    VAR(challenge_portrait) = kNoPortrait;
    for (Index i : kPanelOrder) {
        const Challenge& c = kChallenges[i];
        if (!offered[i] || !ZVBool(CALL(check_mousehover, c.hover[0], c.hover[1], c.hover[2], c.hover[3])))
            continue;
        VAR(challenge_portrait) = c.investigator;
        VAR(challenge_up) = Lookup(self, other, c.title);
        VAR(challenge_string) = PanelBody(self, other, c, i == kMoneyy);
        break;
    }
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 568, 10, VAR(challenge_up), VAR(sep), 190);
    CALL(draw_text_hext, 567, 10, VAR(challenge_up), VAR(sep), 190);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 568, 30, VAR(challenge_string), VAR(sep), 193);
    ZVVQL_draw_sprite(self, 165, static_cast<float>(ZVReal(VAR(challenge_portrait))), 270, 136);
}
