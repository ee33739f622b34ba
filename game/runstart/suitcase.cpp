// The suitcase lock of the new-run set-up screen: its five dial letters, drawn beside both locks
// (suitcase_codedraw), and the meaning of the word they spell (suitcase_seedword): six words carry
// a message, four of them a code that changes the run, and the word becomes the run's seed word.
#include "game/runstart/runstart.h"

namespace {
// The dials' positions and lifts, and the x of each dial's letter on the left lock; the right
// lock's letters stand 522 pixels further.
SZVVar* const kDialPositions[] = {&g_VAR_num1, &g_VAR_num2, &g_VAR_num3, &g_VAR_num4, &g_VAR_num5};
SZVVar* const kDialLifts[] = {&g_VAR_a1, &g_VAR_a2, &g_VAR_a3, &g_VAR_a4, &g_VAR_a5};
constexpr int kLeftLetterX[] = {42, 61, 80, 99, 118};
constexpr int kRightLockOffset = 522;
constexpr int kLetterY = 212;

// The special words, their messages and codes. "GAMES" stores 0 like every word without an effect
// of its own, so that no code of an earlier run carries over.
struct SeedWord {
    const char* word;
    const char* message;
    int code;
};
const SeedWord kSeedWords[] = {
    {"FENDO",
     "This is a work of fiction.\r\n\tNames, places and events are the author's invention.\r\n\tAny "
     "likeness to real persons is chance.\r\n\tNo old god was summoned in its making.\r\n\tPlay at your "
     "own risk.",
     4},
    {"GLIMB", "t h i c c", 2},
    {"BROSK", "KOCHAM CIE", 0},
    {"RAINY", "black clouds are approaching...", 1},
    {"TOPIL", "baka mitai...", 5},
    {"GAMES", "post progress", 0},
};
// The message is shown once the opening suitcase's zoom has passed this scale.
constexpr double kMessageScale = 12;
}  // namespace

//> function suitcase_codedraw() {
//>     text_init(7, c_black, 1, 0);
//>     draw_text(42, y + 212 + a1, string_hash_to_newline(num[1, num1]));
//>     draw_text(61, y + 212 + a2, string_hash_to_newline(num[1, num2]));
//>     draw_text(80, y + 212 + a3, string_hash_to_newline(num[1, num3]));
//>     draw_text(99, y + 212 + a4, string_hash_to_newline(num[1, num4]));
//>     draw_text(118, y + 212 + a5, string_hash_to_newline(num[1, num5]));
//>     draw_text(564, y + 212 + a1, string_hash_to_newline(num[1, num1]));
//>     draw_text(583, y + 212 + a2, string_hash_to_newline(num[1, num2]));
//>     draw_text(602, y + 212 + a3, string_hash_to_newline(num[1, num3]));
//>     draw_text(621, y + 212 + a4, string_hash_to_newline(num[1, num4]));
//>     draw_text(640, y + 212 + a5, string_hash_to_newline(num[1, num5]));
//> }
ZVRValue& vql_Script_suitcase_codedraw(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    CALL(text_init, 7, c_black, fa_center, fa_top);
    for (int offset : {0, kRightLockOffset}) {
        for (int dial = 0; dial < 5; ++dial) {
            ZVRValue letter =
                FUNC(string_hash_to_newline, VAR(num)[1][FUNC(floor, ZVVar(self, *kDialPositions[dial]))]);
            FUNC(draw_text, kLeftLetterX[dial] + offset, VAR(y) + kLetterY + ZVVar(self, *kDialLifts[dial]),
                 letter);
        }
    }
    return result;
}

//> function suitcase_seedword() {
//>     text_init(2, c_black, 1, 1);
//>     message = "";
//>     if (word == "FENDO") { message = <the disclaimer>; global.seedcode = 4; }
//>     else if (word == "GLIMB") { message = "t h i c c"; global.seedcode = 2; }
//>     else if (word == "BROSK") { message = "KOCHAM CIE"; global.seedcode = 0; }
//>     else if (word == "RAINY") { message = "black clouds are approaching..."; global.seedcode = 1; }
//>     else if (word == "TOPIL") { message = "baka mitai..."; global.seedcode = 5; }
//>     else if (word == "GAMES") { message = "post progress"; global.seedcode = 0; }
//>     else global.seedcode = 0;
//>     if (scale > 12) draw_text_zur(342, 168, message, 0);
//>     global.seedword = word;
//> }
ZVRValue& vql_Script_suitcase_seedword(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    CALL(text_init, 2, c_black, fa_center, fa_middle);
    VAR(message) = ZVString("");
    GVAR(seedcode) = 0;
    for (const SeedWord& special : kSeedWords) {
        if (!(VAR(word) == ZVString(special.word))) continue;
        VAR(message) = ZVString(special.message);
        GVAR(seedcode) = special.code;
        break;
    }
    if (VAR(scale) > kMessageScale) CALL(draw_text_zur, 342, 168, VAR(message), 0);
    GVAR(seedword) = VAR(word);
    return result;
}
