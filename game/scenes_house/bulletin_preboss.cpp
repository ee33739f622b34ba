// The bulletin board's pre-boss scene q020_bulletin_preboss (mystery 20's solution screen): eight
// pages over one picture sheet: the picture's question, the typed dialogue of each answer, and on
// the "yes" branch with the side quest done a second exchange whose three answers solve the
// mystery, or start the boss fight at a price. The exits: the boss fight, the climax card or the
// solved screen. The down-arrow key closes the scene in developer mode only.
#include "game/scenes_house/scenes_house.h"
#include "game/tables/card_objects.gen.h"

namespace {
// Button ids, compared with `thing_pressed` to find what was clicked. The b_ ids serve pages 1 and
// 2, the c_ ids pages 3 to 7. No page acts on `b_lock`, so a button with that id is only a
// placeholder.
ZVLiteral L_b_yes("b_yes");
ZVLiteral L_b_no("b_no");
ZVLiteral L_b_lock("b_lock");
ZVLiteral L_b_end("b_end");
ZVLiteral L_c_continue("c_continue");
ZVLiteral L_c_answera("c_answera");
ZVLiteral L_c_answerb("c_answerb");
ZVLiteral L_c_answerc("c_answerc");
ZVLiteral L_dash_sp_dash_sp_dash("- - -");

// `kSheet` is the sprite, and the other five values are frames within it.
constexpr int32_t kSheet = 219, kQuestion = 0, kPanned = 1, kChoices = 2, kAnswers = 3, kBackground = 4;
constexpr int32_t kTypingSound = 41;
// Elements 0 to 18 of the text table: 0 and 1 are for page 1, 2 and 3 for page 2, 4 for page 3, 5
// to 10 for page 4, then a pair for each of pages 5 to 7 (11 to 16). 17 and 18 are the button
// labels of page 1.
constexpr int32_t kTexts = 19;
constexpr int32_t kBoss = 467;  // nenm_063_together
constexpr int32_t kJapanese = 1;
constexpr double kStatPrice = 5, kMultiplierRise = 0.15;
// Pages 1 and 2: when the lines start typing and the choices appear (Draws of the page).
constexpr double kFirstLineDelay = 30, kSecondLineDelay = 120, kChoicesDelay = 240;

struct Rect {
    double x1, y1, x2, y2;
};
constexpr Rect kYes{127, 215, 251, 229}, kNo{254, 214, 378, 228};
constexpr Rect kLeft{3, 259, 252, 285}, kRight{259, 259, 508, 285};
constexpr Rect kAnswerA{3, 259, 171, 285}, kAnswerB{173, 259, 338, 285}, kAnswerC{340, 259, 508, 285};

ZVRValue Line(ZVObjectBase* self, int32_t k) {
    return ZVRValue(VAR(text)[k]);
}

void Sprite(ZVObjectBase* self, int32_t frame) {
    ZVVQL_draw_sprite_ext(self, kSheet, static_cast<float>(frame), 0, 0, 1, 1, 0, c_white, 1);
}

void TextButton(ZVObjectBase* self, ZVObjectBase* other, const Rect& r, const ZVLiteral& id,
                const ZVRValue& label) {
    CALL(clickable_text, r.x1, r.y1, r.x2, r.y2, id, 0, GVAR(newvalign)[2], label);
}

void Curtain(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(instance_create, 0, 0, game_objects::o_curtain_event);
}

// Uses >= because a counter can step past its length: with a step of 2 and a length of 7 it goes
// 2, 4, 6, 8. Create does not set `length`, so `Typewriter` must run earlier in the same Draw.
bool Complete(ZVObjectBase* self, int k) {
    return VAR(characters)[k] >= VAR(length)[k];
}

// One typed text: its counter grows by `step` while below its length, with the typing blip.
void Grow(ZVObjectBase* self, ZVObjectBase* other, int k, double step, bool blip) {
    if (Complete(self, k)) return;
    // The step may be a fraction: at 0.2 a new character shows about every fifth Draw, while the
    // blip is asked for on each Draw that grows the counter.
    VAR(characters)[k] += step;
    if (blip) CALL(audio_play_sound_ext, kTypingSound, 1, 0);
}

// The typewriter of a page: the Draw counted, the lengths of its texts taken.
void Typewriter(ZVObjectBase* self, ZVObjectBase* other, int32_t first, int32_t second) {
    // Only the pages that type advance this timer. Page 0 doesn't, so page 1 or 2 starts its
    // delays from the 0 set in Create, however long the player waited.
    VAR(timer)[0] += 1;
    VAR(length)[0] = FUNC(string_length, Line(self, first));
    // A negative `second` means the page has a single text, and `length[1]` is left as it was.
    if (second >= 0) VAR(length)[1] = FUNC(string_length, Line(self, second));
}

// `text` picks the line and `k` the counter slot, 0 or 1. The floor turns a fractional counter
// into a whole number of characters, so 3.8 shows three.
ZVRValue Typed(ZVObjectBase* self, ZVObjectBase* other, int32_t text, int k) {
    return FUNC(string_copy, Line(self, text), 0, FUNC(floor, VAR(characters)[k]));
}

void WavyPicture(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(draw_wavy, 0, 0, kSheet, kQuestion, 0.5, 0.1, VAR(sinus) / 4);
}

// Pages 1 and 2: two lines on their delays, drawn in the styled text.
void DelayedLines(ZVObjectBase* self, ZVObjectBase* other, int32_t first, int32_t second) {
    Typewriter(self, other, first, second);
    if (VAR(timer)[0] > kFirstLineDelay) Grow(self, other, 0, 0.2, true);
    if (VAR(timer)[0] > kSecondLineDelay) Grow(self, other, 1, 0.5, true);
}
void DrawLines(ZVObjectBase* self, ZVObjectBase* other, int32_t first, int32_t second) {
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_zur, 256, 92, Typed(self, other, first, 0), 1);
    CALL(draw_text_zur, 256, 152, Typed(self, other, second, 1), 1);
}

// The boss fight's exit.
void ToTheBoss(ZVObjectBase* self, ZVObjectBase* other) {
    // Destroying the instance does not end the running event, so the lines below, and the rest of
    // the calling page, still run.
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    // Undoes the pitch of 0.7 set in Create.
    FUNC(audio_sound_pitch, GVAR(music_mystery), 1);
    CALL(instance_create, 0, 0, kBoss);
    // Records how the scene ended: 1 for the boss fight, 2 for the normal ending of page 2, 0 for
    // the solved ending of page 5.
    GVAR(mystery_end_choice) = 1;
}

// A text's passes: black first, then white, at the given places.
struct Pass {
    double x, y;
};
// The black copies, shifted by a pixel or two, form an outline, so they must all be drawn before
// the white ones. With an empty `black` list the text has no outline. The text style is left at
// white, centred and top-aligned for whatever is drawn next.
void Passes(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& text, std::initializer_list<Pass> black,
            std::initializer_list<Pass> white, double width) {
    if (black.size() > 0) CALL(text_init, 2, c_black, fa_center, fa_top);
    for (const Pass& p : black) CALL(draw_text_hext, p.x, p.y, text, VAR(sep), width);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    for (const Pass& p : white) CALL(draw_text_hext, p.x, p.y, text, VAR(sep), width);
}

void PageZero(ZVObjectBase* self, ZVObjectBase* other, bool live) {
    WavyPicture(self, other);
    CALL(pc88_image_draw, 0);
    if (live) {
        CALL(clickable, kYes.x1, kYes.y1, kYes.x2, kYes.y2, L_yes);
        CALL(clickable, kNo.x1, kNo.y1, kNo.x2, kNo.y2, L_no);
    }
    if (VAR(thing_pressed) == L_yes) {
        CALL(thing);
        VAR(frame) = 1;
        Curtain(self, other);
    }
    if (VAR(thing_pressed) == L_no) {
        CALL(thing);
        VAR(frame) = 2;
        Curtain(self, other);
    }
    CALL(text_init, 4, c_white, fa_center, fa_top);
    // Every language but Japanese gets a subtitle.
    if (!(GVAR(language) == kJapanese))
        CALL(draw_text_hext, 256, 262, ZVAt(game_objects::_transl, g_VAR_trn_mystery20_sub)[0], VAR(sep),
             512);
}

void PageOne(ZVObjectBase* self, ZVObjectBase* other, bool live) {
    WavyPicture(self, other);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    DelayedLines(self, other, 0, 1);
    // The choices go by the timer, not by the typing. By Draw 241 the first line has had 211 steps
    // of 0.2, about 42 characters, and the second 121 steps of 0.5, about 60, so longer lines are
    // still being typed when the buttons appear.
    if (VAR(timer)[0] > kChoicesDelay) {
        ZVVQL_draw_sprite(self, kSheet, kChoices, 0, 0);
        CALL(text_init, 2, c_white, fa_center, fa_middle);
        if (live) TextButton(self, other, kLeft, L_b_yes, Line(self, 17));
        // The ids don't describe the outcome: `b_no` continues the dialogue on page 3 and needs
        // the side quest, while `b_yes` starts the boss fight. Without the side quest the same
        // place shows the dashes under `b_lock`.
        if (live && GVAR(sidequest) == 1) TextButton(self, other, kRight, L_b_no, Line(self, 18));
        if (live && !(GVAR(sidequest) == 1))
            TextButton(self, other, kRight, L_b_lock, L_dash_sp_dash_sp_dash);
        if (VAR(thing_pressed) == L_b_no) {
            CALL(thing);
            CALL(instance_create, 0, 0, game_objects::o_curtain_white);
            VAR(frame) = 3;
            // Page 3 types in slot 0 only, so slot 1 keeps its old count here and is cleared on
            // leaving page 3.
            VAR(timer)[0] = 0;
            VAR(characters)[0] = 0;
            Curtain(self, other);
        }
        if (VAR(thing_pressed) == L_b_yes) {
            CALL(thing);
            ToTheBoss(self, other);
        }
    }
    DrawLines(self, other, 0, 1);
}

void PageTwo(ZVObjectBase* self, ZVObjectBase* other, bool live) {
    WavyPicture(self, other);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    DelayedLines(self, other, 2, 3);
    if (VAR(timer)[0] > kChoicesDelay) {
        ZVVQL_draw_sprite(self, kSheet, kChoices, 0, 0);
        CALL(text_init, 2, c_white, fa_center, fa_middle);
        if (live) {
            TextButton(self, other, kLeft, L_b_end, CALL(scrScript, 12, GVAR(LOC_ui)));
            TextButton(self, other, kRight, L_b_lock, L_dash_sp_dash_sp_dash);
        }
        // Set on each Draw once the choices are up, so the normal ending is already recorded
        // before the button is pressed.
        GVAR(mystery_end_choice) = 2;
        if (VAR(thing_pressed) == L_b_end) {
            CALL(thing);
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            FUNC(audio_sound_pitch, GVAR(music_mystery), 1);
            GVAR(mystery_end_choice) = 2;
            CALL(instance_create, 0, 0, card_objects::q020_bulletin_endnormal);
        }
    }
    DrawLines(self, other, 2, 3);
}

void PageThree(ZVObjectBase* self, ZVObjectBase* other, bool live) {
    Sprite(self, kBackground);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    Typewriter(self, other, 4, -1);
    Grow(self, other, 0, 2, true);
    CALL(draw_text_hext, 256, 70, Typed(self, other, 4, 0), VAR(sep), 500);
    if (live) CALL(clickable_hidden, 0, 0, 512, 288, L_c_continue);
    if (!(VAR(thing_pressed) == L_c_continue)) return;
    CALL(thing);
    // The first press only fills in the rest of the text; a press on the whole text goes on to
    // page 4.
    if (!Complete(self, 0)) {
        VAR(characters)[0] = VAR(length)[0];
        return;
    }
    VAR(frame) = 4;
    VAR(timer)[0] = 0;
    VAR(characters)[0] = 0;
    VAR(characters)[1] = 0;
    Curtain(self, other);
}

void PageFour(ZVObjectBase* self, ZVObjectBase* other, bool live) {
    Sprite(self, kBackground);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    Typewriter(self, other, 5, 6);
    // Both texts type at the same speed, but only the first makes the blip, so the sound isn't
    // doubled. The answers wait for the first text alone.
    Grow(self, other, 0, 2, true);
    Grow(self, other, 1, 2, false);
    Passes(self, other, Typed(self, other, 5, 0), {{256, 49}, {256, 52}, {255, 50}, {257, 50}}, {{256, 50}},
           500);
    Passes(self, other, Typed(self, other, 6, 1), {}, {{256, 51}}, 500);
    if (!Complete(self, 0)) {
        CALL(clickable_hidden, 0, 0, 512, 288, L_c_continue);
        if (VAR(thing_pressed) == L_c_continue) {
            CALL(thing);
            if (!Complete(self, 0)) VAR(characters)[0] = VAR(length)[0];
        }
    }
    // Tested anew instead of in an else, so that a press which completes the text above shows the
    // answers in the same Draw.
    if (Complete(self, 0)) {
        Sprite(self, kAnswers);
        CALL(text_init, 2, c_black, fa_center, fa_top);
        ZVVQL_draw_text(255, 243, ZVText(Line(self, 7)));
        CALL(text_init, 2, c_white, fa_center, fa_top);
        ZVVQL_draw_text(256, 243, ZVText(Line(self, 7)));
        ZVVQL_draw_text(257, 243, ZVText(Line(self, 7)));
        CALL(text_init, 4, c_white, fa_center, fa_middle);
        if (live) {
            TextButton(self, other, kAnswerA, L_c_answera, Line(self, 8));
            TextButton(self, other, kAnswerB, L_c_answerb, Line(self, 9));
            TextButton(self, other, kAnswerC, L_c_answerc, Line(self, 10));
        }
    }
    const ZVLiteral* answers[] = {&L_c_answera, &L_c_answerb, &L_c_answerc};
    // Answers a, b and c lead to pages 5, 6 and 7. The timer is not reset, since those pages count
    // it but never test it.
    for (int32_t k = 0; k < 3; ++k) {
        if (!(VAR(thing_pressed) == *answers[k])) continue;
        CALL(thing);
        VAR(frame) = 5 + k;
        VAR(characters)[0] = 0;
        VAR(characters)[1] = 0;
        Curtain(self, other);
    }
}

// Pages 5 to 7: two texts, the second typing once the first is whole; a press completes the
// first, then the second, then leaves by the page's exit.
void LastPage(ZVObjectBase* self, ZVObjectBase* other, int page) {
    // Each page owns two neighbouring texts: 11 and 12, 13 and 14, or 15 and 16.
    const int32_t first = page == 5 ? 11 : page == 6 ? 13 : 15;
    Sprite(self, kBackground);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    Typewriter(self, other, first, first + 1);
    if (!Complete(self, 0))
        Grow(self, other, 0, 2, true);
    else
        Grow(self, other, 1, 2, true);
    if (page == 5) {
        Passes(self, other, Typed(self, other, first, 0), {{256, 49}, {256, 51}, {255, 50}, {257, 50}},
               {{256, 50}}, 400);
        Passes(self, other, Typed(self, other, first + 1, 1), {}, {{256, 160}, {257, 160}}, 300);
    } else {
        Passes(self, other, Typed(self, other, first, 0), {{256, 51}, {256, 49}}, {{256, 50}, {257, 50}},
               400);
        Passes(self, other, Typed(self, other, first + 1, 1), {}, {{256, page == 6 ? 160.0 : 140.0}}, 300);
    }
    CALL(clickable_hidden, 0, 0, 512, 288, L_c_continue);
    if (!(VAR(thing_pressed) == L_c_continue)) return;
    CALL(thing);
    if (!Complete(self, 0)) {
        VAR(characters)[0] = VAR(length)[0];
    } else if (!Complete(self, 1)) {
        VAR(characters)[1] = VAR(length)[1];
    } else if (page == 5) {
        GVAR(mystery_end_choice) = 0;
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, card_objects::q020_bulletin_END);
        Curtain(self, other);
    } else if (page == 6) {
        // Pages 6 and 7 differ only in what is paid, stamina here and reason below: a loss call
        // with 5 and 0.15 added to the multiplier, for example from 1 to 1.15. Both then go to the
        // boss.
        CALL(event_stamina_loss, kStatPrice);
        GVAR(stamina_multiplier) += kMultiplierRise;
        ToTheBoss(self, other);
    } else {
        CALL(event_reason_loss, kStatPrice);
        GVAR(reason_multiplier) += kMultiplierRise;
        ToTheBoss(self, other);
    }
}
}  // namespace

void vql_Object_q020_bulletin_preboss_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(frame) = 0;
    VAR(thing_pressed) = L_empty;
    VAR(sinus) = 0;
    CALL(click_init);
    CALL(pc88_image_init, 0, kSheet, kPanned, 512, 288, 40, 0, 0, 12);
    VAR(text)[0] = ZVAt(game_objects::_transl, g_VAR_trn_mystery20_end_normal)[0];
    VAR(timer)[0] = 0;
    for (int32_t i = 1; i < kTexts; ++i)
        VAR(text)[i] = ZVAt(game_objects::_transl, g_VAR_trn_mystery20_end_normal)[i];
    VAR(characters)[0] = 0;
    VAR(characters)[1] = 0;
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    // Half of the player's own volume: a setting of 0.8 gives a gain of 0.4.
    FUNC(audio_sound_gain, GVAR(music_mystery), 0.5 * GVAR(volume_ini), 0);
    FUNC(audio_sound_pitch, GVAR(music_mystery), 0.7);
}

void vql_Object_q020_bulletin_preboss_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(sinus) += 0.1;
    CALL(click_load);
}

void vql_Object_q020_bulletin_preboss_KeyPress_40(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(debug) == 1) ZVVQL_instance_destroy(self, other, 0, nullptr);
}

void vql_Object_q020_bulletin_preboss_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    // While any of these four objects exists, most buttons are not offered, but drawing and typing
    // go on.
    const bool live = !ZVVQL_instance_exists(self, other, game_objects::o_item) &&
                      !ZVVQL_instance_exists(self, other, game_objects::o_spell) &&
                      !ZVVQL_instance_exists(self, other, game_objects::o_status_card) &&
                      !ZVVQL_instance_exists(self, other, game_objects::o_cardupgrade);
    // The checks run in ascending order and each page only moves to a higher one, so a page change
    // made in a handler draws the new page within the same Draw.
    if (VAR(frame) == 0) PageZero(self, other, live);
    if (VAR(frame) == 1) PageOne(self, other, live);
    if (VAR(frame) == 2) PageTwo(self, other, live);
    if (VAR(frame) == 3) PageThree(self, other, live);
    if (VAR(frame) == 4) PageFour(self, other, live);
    for (int page = 5; page <= 7; ++page)
        if (VAR(frame) == page) LastPage(self, other, page);
}
