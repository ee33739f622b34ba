// The setup screen's seed-word page (`state` 1): a suitcase lock of five letter dials whose word
// seeds the run, confirmed with "next" or chosen at random when the setting asks for it.
#include "game/runsetup/runsetup.h"

namespace {
ZVLiteral L_randomize("randomize");
// The arrows' button ids, dial 1 to 5 up, then down.
ZVLiteral L_arrows[2][5] = {{ZVLiteral("butup_1"), ZVLiteral("butup_2"), ZVLiteral("butup_3"),
                             ZVLiteral("butup_4"), ZVLiteral("butup_5")},
                            {ZVLiteral("butdown_1"), ZVLiteral("butdown_2"), ZVLiteral("butdown_3"),
                             ZVLiteral("butdown_4"), ZVLiteral("butdown_5")}};
// The dials' letters, A to Z.
ZVLiteral L_letters[26] = {ZVLiteral("A"), ZVLiteral("B"), ZVLiteral("C"), ZVLiteral("D"), ZVLiteral("E"),
                           ZVLiteral("F"), ZVLiteral("G"), ZVLiteral("H"), ZVLiteral("I"), ZVLiteral("J"),
                           ZVLiteral("K"), ZVLiteral("L"), ZVLiteral("M"), ZVLiteral("N"), ZVLiteral("O"),
                           ZVLiteral("P"), ZVLiteral("Q"), ZVLiteral("R"), ZVLiteral("S"), ZVLiteral("T"),
                           ZVLiteral("U"), ZVLiteral("V"), ZVLiteral("W"), ZVLiteral("X"), ZVLiteral("Y"),
                           ZVLiteral("Z")};

SZVVar* const kDials[] = {&g_VAR_num1, &g_VAR_num2, &g_VAR_num3, &g_VAR_num4, &g_VAR_num5};
SZVVar* const kLifts[] = {&g_VAR_a1, &g_VAR_a2, &g_VAR_a3, &g_VAR_a4, &g_VAR_a5};

// The five dials rolled, each a whole number from 1 to 26.
void Roll(ZVObjectBase* self) {
    for (SZVVar* dial : kDials) ZVVar(self, *dial) = ZVVQL_irandom(25) + 1;
}

// The word the dials spell.
ZVRValue Word(ZVObjectBase* self) {
    ZVRValue word = VAR(num)[1][VAR(num1)];
    for (int k = 1; k < 5; ++k) word = word + VAR(num)[1][ZVVar(self, *kDials[k])];
    return word;
}

// The seed number: the dials weighed by powers of ten.
ZVRValue Final(ZVObjectBase* self) {
    return 10000 * VAR(num1) + 1000 * VAR(num2) + 100 * VAR(num3) + 10 * VAR(num4) + VAR(num5);
}
}  // namespace

//> num[1][<k>] = <letter k of the alphabet>;  // k = 1 to 26: "A" to "Z"
//> draw_sprite(141, 6, xx, y + yy);
//> if (walizka == 0) {
//>     draw_sprite(141, 0, xx, y + yy);
//>     for (var k = 1; k <= 5; k++) clickable(35 + 19 * (k - 1) - x, 194, 49 + 19 * (k - 1) - x, 204, "butup_" + string(k), x, y);
//>     for (var k = 1; k <= 5; k++) clickable(35 + 19 * (k - 1) - x, 238, 49 + 19 * (k - 1) - x, 248, "butdown_" + string(k), x, y);
//>     draw_sprite(141, 7, 0, 0);
//>     text_init(2, c_black, 1, 1);
//>     clickable_text(350 - x, 49 - y, 511 - x, 67 - y, "next", x, y + global.newvalign[2], text_continue);
//>     text_init(2, c_black, 1, 1);
//>     clickable_text(350 - x, 68 - y, 511 - x, 86 - y, "randomize", x, y + global.newvalign[2], scrScript(83, global.LOC_ui));
//>     if (thing_pressed == "randomize") {
//>         thing(); audio_play_sound_ext(42, 1, false);
//>         num1 = irandom(25) + 1; num2 = irandom(25) + 1; num3 = irandom(25) + 1; num4 = irandom(25) + 1; num5 = irandom(25) + 1;
//>     }
//>     gamepad_anchor("triangle", abs(430.5 - x), abs(58 - y), 514 - x, 50 - y, 0);
//>     if (thing_pressed == "next") {
//>         word = num[1][num1] + num[1][num2] + num[1][num3] + num[1][num4] + num[1][num5];
//>         audio_play_sound_ext(60, 1, false);
//>         thing_pressed = 0; walizka = 1; alarm[1] = 10;
//>     }
//>     for (var k = 1; k <= 5; k++) if (thing_pressed == "butup_" + string(k)) {
//>         audio_play_sound_ext(61, 1, false); thing_pressed = 0;
//>         if (num<k> == 26) num<k> = 1; else num<k> += 1;
//>         a1 = 2; a2 = 2; a3 = 2; a4 = 2; a5 = 2; a<k> = 4;
//>     }
//>     for (var k = 1; k <= 5; k++) if (thing_pressed == "butdown_" + string(k)) {
//>         audio_play_sound_ext(61, 1, false); thing_pressed = 0;
//>         if (num<k> == 1) num<k> = 26; else num<k> -= 1;
//>         a1 = 2; a2 = 2; a3 = 2; a4 = 2; a5 = 2; a<k> = 4;
//>     }
//>     (with no arrow pressed: a1 = 2; a2 = 2; a3 = 2; a4 = 2; a5 = 2;)
//> }
//> if (walizka == 1) draw_sprite(141, 4, xx, y + yy);
//> final = 10000 * num1 + 1000 * num2 + 100 * num3 + 10 * num4 + num5;
//> suitcase_codedraw();
//> if (walizka > 1) { scale += 0.01 + scale / 2; draw_sprite(141, 5, xx, y + yy); }
//> text_init(2, c_black, 0, 0);
//> draw_text_hext(146, 4, _transl.transl_packscreen[1], sep, 388);
//> if (global.suitcase_init == 1) {
//>     thing(); audio_play_sound_ext(42, 1, false);
//>     num1 = irandom(25) + 1; num2 = irandom(25) + 1; num3 = irandom(25) + 1; num4 = irandom(25) + 1; num5 = irandom(25) + 1;
//>     word = num[1][num1] + num[1][num2] + num[1][num3] + num[1][num4] + num[1][num5];
//>     final = 10000 * num1 + 1000 * num2 + 100 * num3 + 10 * num4 + num5;
//>     suitcase_seedword();
//>     audio_play_sound_ext(60, 1, false);
//>     state = 2; random_set_seed(final); global.game_start = 1;
//> }
//> if (walizka > 1) {
//>     suitcase_codedraw();
//>     draw_sprite_ext(184, 0, 341, y + 187, scale, scale / 2, 0, c_white, 1);
//>     suitcase_seedword();
//> }
void SetupSeedWordPage(ZVObjectBase* self, ZVObjectBase* other) {
    for (int i = 1; i <= 26; ++i) VAR(num)[1][i] = L_letters[i - 1];
    float picture_x = static_cast<float>(ZVReal(VAR(xx)));
    float picture_y = static_cast<float>(ZVReal(VAR(y) + VAR(yy)));
    ZVVQL_draw_sprite(self, 141, 6, picture_x, picture_y);
    if (VAR(walizka) == 0) {
        ZVVQL_draw_sprite(self, 141, 0, picture_x, picture_y);
        for (int k = 1; k <= 5; ++k)
            CALL(clickable, 35 + 19 * (k - 1) - VAR(x), 194, 49 + 19 * (k - 1) - VAR(x), 204,
                 L_arrows[0][k - 1], VAR(x), VAR(y));
        for (int k = 1; k <= 5; ++k)
            CALL(clickable, 35 + 19 * (k - 1) - VAR(x), 238, 49 + 19 * (k - 1) - VAR(x), 248,
                 L_arrows[1][k - 1], VAR(x), VAR(y));
        ZVVQL_draw_sprite(self, 141, 7, 0, 0);
        CALL(text_init, 2, c_black, fa_center, fa_middle);
        CALL(clickable_text, 350 - VAR(x), 49 - VAR(y), 511 - VAR(x), 67 - VAR(y), L_next, VAR(x),
             VAR(y) + GVAR(newvalign)[2], VAR(text_continue));
        CALL(text_init, 2, c_black, fa_center, fa_middle);
        CALL(clickable_text, 350 - VAR(x), 68 - VAR(y), 511 - VAR(x), 86 - VAR(y), L_randomize, VAR(x),
             VAR(y) + GVAR(newvalign)[2], CALL(scrScript, 83, GVAR(LOC_ui)));
        if (VAR(thing_pressed) == L_randomize) {
            CALL(thing);
            CALL(audio_play_sound_ext, 42, 1, false);
            Roll(self);
        }
        CALL(gamepad_anchor, L_triangle, ZVVQL_abs(ZVReal(430.5 - VAR(x))), ZVVQL_abs(ZVReal(58 - VAR(y))),
             514 - VAR(x), 50 - VAR(y), 0);
        if (VAR(thing_pressed) == L_next) {
            VAR(word) = Word(self);
            CALL(audio_play_sound_ext, 60, 1, false);
            VAR(thing_pressed) = 0;
            VAR(walizka) = 1;
            ZVAlarm(self, 1) = 10;
        }
        int pressed = 0;
        for (int k = 1; k <= 10 && pressed == 0; ++k) {
            int dial = (k - 1) % 5;
            bool up = k <= 5;
            if (VAR(thing_pressed) != L_arrows[up ? 0 : 1][dial]) continue;
            CALL(audio_play_sound_ext, 61, 1, false);
            VAR(thing_pressed) = 0;
            if (up) {
                if (ZVVar(self, *kDials[dial]) == 26) {
                    ZVVar(self, *kDials[dial]) = 1;
                } else {
                    ZVVar(self, *kDials[dial]) += 1;
                }
            } else if (ZVVar(self, *kDials[dial]) == 1) {
                ZVVar(self, *kDials[dial]) = 26;
            } else {
                ZVVar(self, *kDials[dial]) -= 1;
            }
            pressed = dial + 1;
        }
        for (int k = 0; k < 5; ++k) ZVVar(self, *kLifts[k]) = pressed == k + 1 ? 4 : 2;
    }
    if (VAR(walizka) == 1) ZVVQL_draw_sprite(self, 141, 4, picture_x, picture_y);
    VAR(final) = Final(self);
    CALL(suitcase_codedraw);
    if (VAR(walizka) > 1) {
        VAR(scale) += 0.01 + VAR(scale) / 2;
        ZVVQL_draw_sprite(self, 141, 5, picture_x, picture_y);
    }
    CALL(text_init, 2, c_black, fa_left, fa_top);
    CALL(draw_text_hext, 146, 4, ZVAt(game_objects::_transl, g_VAR_transl_packscreen)[1], VAR(sep), 388);
    if (GVAR(suitcase_init) == 1) {
        CALL(thing);
        CALL(audio_play_sound_ext, 42, 1, false);
        Roll(self);
        VAR(word) = Word(self);
        VAR(final) = Final(self);
        CALL(suitcase_seedword);
        CALL(audio_play_sound_ext, 60, 1, false);
        VAR(state) = 2;
        FUNC(random_set_seed, VAR(final));
        GVAR(game_start) = 1;
    }
    if (VAR(walizka) > 1) {
        CALL(suitcase_codedraw);
        ZVVQL_draw_sprite_ext(self, 184, 0, 341, static_cast<float>(ZVReal(VAR(y) + 187)),
                              static_cast<float>(ZVReal(VAR(scale))),
                              static_cast<float>(ZVReal(VAR(scale) / 2)), 0, c_white, 1);
        CALL(suitcase_seedword);
    }
}
