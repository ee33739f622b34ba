// The setup screen's newspaper page (`state` 4): the five ways to start a run, and the rules
// panel of its right column (death rule, difficulty, timeline).
#include "game/achievements/unlock_codes.h"
#include "game/runsetup/runsetup.h"

namespace {
ZVLiteral L_scissor("scissor");
ZVLiteral L_quickplay("quickplay");
ZVLiteral L_customize("customize");
ZVLiteral L_challenge("challenge");
ZVLiteral L_nolol("nolol");
ZVLiteral L_pax22("pax22");
ZVLiteral L_quick("quick");

// A rectangle on the screen; handed to the scripts relative to the instance.
struct Box {
    int x1, y1, x2, y2;
};
bool Hover(ZVObjectBase* self, ZVObjectBase* other, const Box& box) {
    return ZVBool(CALL(check_mousehover, box.x1 - VAR(x), box.y1 - VAR(y), box.x2 - VAR(x), box.y2 - VAR(y)));
}

// The articles: id, button, label row, extra label drop, hover area, highlight frame, description row.
struct Article {
    ZVLiteral* id;
    Box button;
    int label;
    int drop;
    Box hover;
    int highlight;
    int description;
};
const Article kArticles[] = {
    {&L_scissor, {260, 117, 568, 134}, 84, 0, {270, 117, 578, 134}, 7, 91},
    {&L_activity, {260, 145, 568, 164}, 85, 1, {270, 145, 578, 164}, 2, 92},
    {&L_quickplay, {260, 175, 568, 193}, 86, 0, {270, 175, 578, 193}, 6, 93},
    {&L_customize, {260, 202, 568, 222}, 87, 1, {270, 202, 578, 222}, 3, 94},
    {&L_challenge, {260, 231, 568, 253}, 99, 0, {270, 231, 578, 253}, 8, 100},
};
constexpr int kChallenge = 4;
constexpr int kLockedChallengeLabel = 101;

// The death-rule boxes, whose descriptions share the page's description line.
const Box kDeathBoxes[] = {{594, 167, 611, 184}, {615, 167, 632, 184}, {636, 167, 653, 184}};
const int kDeathDescriptions[] = {88, 89, 90};

// "Entry" into an article: the fade starts again on the first frame over it.
void Entry(ZVObjectBase* self) {
    if (VAR(newspaper_entered) == 0) {
        VAR(newspaper_entered) = 1;
        VAR(newspaper_black) = 0;
    }
}

// The quick starts' common part: the music down, a random seed and its word, the run started.
void QuickStart(ZVObjectBase* self, ZVObjectBase* other) {
    FUNC(audio_sound_gain, 51, 0.5, 0);
    FUNC(audio_stop_sound, 57);
}

void StartCurtains(ZVObjectBase* self, ZVObjectBase* other, int32_t object, int y) {
    VAR(a) = CALL(instance_create, 0, y, object);
    if (object == game_objects::o_curtain) ZVAt(VAR(a), g_VAR_depth) = -1000;
    VAR(a) = CALL(instance_create, 512, y, object);
    if (object == game_objects::o_curtain) ZVAt(VAR(a), g_VAR_depth) = -1000;
}

//> (the quickplay start; pax22 leaves out the two skip settings)
//> thing();
//> global.skip_options = true; global.challenge = 0; global.skip_option = "quick";
//> audio_sound_gain(51, 0.5, 0); audio_stop_sound(57);
//> global.diff_newspaper = true;
//> if (!global.loading) audio_play_sound_ext(27, 1, false);
//> global.stat_vary = choose(0, 1);
//> global.seedcode = irandom(1000) + 100;
//> global.seedword = string(global.seedcode);
//> if (global.temp_death == 99) global.temp_death = choose(0, 1);
//> if (global.temp_difficulty == 99) global.temp_difficulty = choose(0, 1, 2);
//> procent = 100; state = 2;
//> if (global.skip_options) {
//>     a = instance_create(0, 32, o_curtain); a.depth = -1000;
//>     a = instance_create(512, 32, o_curtain); a.depth = -1000;
//> }
void QuickPlay(ZVObjectBase* self, ZVObjectBase* other, bool skip) {
    CALL(thing);
    if (skip) {
        GVAR(skip_options) = true;
        GVAR(challenge) = 0;
        GVAR(skip_option) = L_quick;
    } else {
        GVAR(challenge) = 0;
    }
    QuickStart(self, other);
    GVAR(diff_newspaper) = true;
    if (!ZVBool(GVAR(loading))) CALL(audio_play_sound_ext, 27, 1, false);
    GVAR(stat_vary) = ZVChoose(0, 1);
    GVAR(seedcode) = ZVVQL_irandom(1000) + 100;
    GVAR(seedword) = FUNC(string, GVAR(seedcode));
    if (GVAR(temp_death) == 99) GVAR(temp_death) = ZVChoose(0, 1);
    if (GVAR(temp_difficulty) == 99) GVAR(temp_difficulty) = ZVChoose(0, 1, 2);
    VAR(procent) = 100;
    VAR(state) = 2;
    if (GVAR(skip_options)) StartCurtains(self, other, game_objects::o_curtain, 32);
}
}  // namespace

//> var unlocked = global.achiev[3][8] == <its code> || global.debug == 1;
//> if (newspaper_x > 0) newspaper_x -= 0.5;
//> if (newspaper_black < 10) newspaper_black += 0.5;
//> draw_wavy(0, 0, 273, 1, 2, 0.05, sinus);
//> if (newspaper_black < 11) for (var i = 0; i < 2; i++) for (var j = 0; j < 5; j++)
//>     draw_sprite(77, newspaper_black, 148 * i, 64 * j);
//> <each article's highlight while the pointer is in its hover area (challenge: only unlocked)>
//> draw_sprite(273, 0, 0, 0);
//> draw_sprite(273, 4, newspaper_x, 0);
//> if (global.language == 1) { text_init(2, c_black, 0, 0); draw_text_hext(193 + newspaper_x, 32, scrScript(73, global.LOC_ui), sep, 335); }
//> else { text_init(2, c_black, 1, 0); draw_text_hext(360 + newspaper_x, 32, scrScript(73, global.LOC_ui), sep, 335); }
//> text_init(4, c_black, 1, 0);
//> draw_text_zur(228, 101, scrScript(78, global.LOC_ui), 0);
//> text_init(4, c_black, 1, 0);
//> draw_text_hext(624, 126, scrScript(74, global.LOC_ui), sep, 95);
//> draw_text_hext(625, 126, scrScript(74, global.LOC_ui), sep, 95);
//> draw_text_hext(624, 152, scrScript(75, global.LOC_ui), sep - 2, 87);
//> draw_text_hext(624, 206, scrScript(76, global.LOC_ui), sep - 2, 87);
//> draw_text_hext(624, 283, scrScript(77, global.LOC_ui), sep - 2, 87);
//> var drop = 2; if (global.language >= 1 && global.language <= 4) drop = 3;
//> text_init(2, c_black, 1, 1);
//> <each article: clickable_text(left - x, top - y, right - x, bottom - y, id, x, y + global.newvalign[0] + drop + its drop, label)>
//>     (draw_set_colour(c_white) before "customize", draw_set_colour(c_black) after it;
//>      the last row "challenge" while unlocked, else "nolol" with row 101 and draw_sprite_tiled_area(84, 0, 0, 0, 260, 231, 568, 253))
//> text_init(2, c_white, 1, 0);
//> <text: the first of the death-rule boxes (rows 88-90), the articles (rows 91-94, 100 while unlocked) under the pointer, else "">
//> draw_text_hext(395, 264, text, sep, 352);
//> if (thing_pressed == "scissor") {
//>     thing(); global.challenge = 0; audio_sound_gain(51, 0.5, 0); audio_stop_sound(57);
//>     audio_play_sound_ext(27, 1, false); global.paxdemo = 1; global.timeline = 0; global.my_timeline = 0;
//>     procent = 100; global.seedcode = 0; state = 2;
//> }
//> if (global.loading) thing_pressed = "quickplay";
//> if (thing_pressed == "quickplay") <the quickplay start>;
//> if (global.tebrakol[8] == TRADESHOW) thing_pressed = "pax22";
//> if (thing_pressed == "pax22") <the quickplay start without the skip settings>;
//> if (thing_pressed == "activity") {
//>     thing(); global.skip_options = true; global.challenge = 0; global.skip_option = "activity";
//>     audio_sound_gain(51, 0.5, 0); audio_stop_sound(57); audio_play_sound_ext(27, 1, false);
//>     global.seedcode = irandom(1000) + 100; global.stat_vary = 0; global.seedword = string(global.seedcode);
//>     global.temp_difficulty = 4; global.diff_newspaper = true; global.difficulty = 4; procent = 100; state = 2;
//>     if (global.skip_options) <the two curtains>;
//> }
//> if (thing_pressed == "customize") {
//>     thing(); state = 0; global.challenge = 0;
//>     instance_create(0, 0, o_curtain_white); instance_create(512, 0, o_curtain_white);
//> }
//> if (thing_pressed == "challenge") {
//>     thing(); state = 0; global.challenge = 99; global.cardpack_init = 1;
//>     instance_create(0, 0, o_curtain_white); instance_create(512, 0, o_curtain_white);
//> }
void SetupNewspaperPage(ZVObjectBase* self, ZVObjectBase* other) {
    bool unlocked =
        GVAR(achiev)[3][8] == ZVString(unlock_codes::Achievement(3, 8).c_str()) || GVAR(debug) == 1;
    if (VAR(newspaper_x) > 0) VAR(newspaper_x) -= 0.5;
    if (VAR(newspaper_black) < 10) VAR(newspaper_black) += 0.5;
    CALL(draw_wavy, 0, 0, 273, 1, 2, 0.05, VAR(sinus));
    if (VAR(newspaper_black) < 11) {
        float frame = static_cast<float>(ZVReal(VAR(newspaper_black)));
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 5; ++j)
                ZVVQL_draw_sprite(self, 77, frame, static_cast<float>(148 * i), static_cast<float>(64 * j));
    }
    for (int k = 0; k < 5; ++k)
        if ((k != kChallenge || unlocked) && Hover(self, other, kArticles[k].hover))
            ZVVQL_draw_sprite(self, 273, static_cast<float>(kArticles[k].highlight), 0, 0);
    ZVVQL_draw_sprite(self, 273, 0, 0, 0);
    ZVVQL_draw_sprite(self, 273, 4, static_cast<float>(ZVReal(VAR(newspaper_x))), 0);
    if (GVAR(language) == 1) {
        CALL(text_init, 2, c_black, fa_left, fa_top);
        CALL(draw_text_hext, 193 + VAR(newspaper_x), 32, CALL(scrScript, 73, GVAR(LOC_ui)), VAR(sep), 335);
    } else {
        CALL(text_init, 2, c_black, fa_center, fa_top);
        CALL(draw_text_hext, 360 + VAR(newspaper_x), 32, CALL(scrScript, 73, GVAR(LOC_ui)), VAR(sep), 335);
    }
    CALL(text_init, 4, c_black, fa_center, fa_top);
    CALL(draw_text_zur, 228, 101, CALL(scrScript, 78, GVAR(LOC_ui)), 0);
    CALL(text_init, 4, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 624, 126, CALL(scrScript, 74, GVAR(LOC_ui)), VAR(sep), 95);
    CALL(draw_text_hext, 625, 126, CALL(scrScript, 74, GVAR(LOC_ui)), VAR(sep), 95);
    CALL(draw_text_hext, 624, 152, CALL(scrScript, 75, GVAR(LOC_ui)), VAR(sep) - 2, 87);
    CALL(draw_text_hext, 624, 206, CALL(scrScript, 76, GVAR(LOC_ui)), VAR(sep) - 2, 87);
    CALL(draw_text_hext, 624, 283, CALL(scrScript, 77, GVAR(LOC_ui)), VAR(sep) - 2, 87);
    int drop = GVAR(language) >= 1 && GVAR(language) <= 4 ? 3 : 2;
    CALL(text_init, 2, c_black, fa_center, fa_middle);
    for (int k = 0; k < 5; ++k) {
        const Article& article = kArticles[k];
        bool locked = k == kChallenge && !unlocked;
        if (article.id == &L_customize) ZVVQL_draw_set_colour(c_white);
        const Box& b = article.button;
        CALL(clickable_text, b.x1 - VAR(x), b.y1 - VAR(y), b.x2 - VAR(x), b.y2 - VAR(y),
             locked ? ZVRValue(L_nolol) : ZVRValue(*article.id), VAR(x),
             VAR(y) + GVAR(newvalign)[0] + drop + article.drop,
             CALL(scrScript, locked ? kLockedChallengeLabel : article.label, GVAR(LOC_ui)));
        if (article.id == &L_customize) ZVVQL_draw_set_colour(c_black);
        if (locked) CALL(draw_sprite_tiled_area, 84, 0, 0, 0, b.x1, b.y1, b.x2, b.y2);
    }
    CALL(text_init, 2, c_white, fa_center, fa_top);
    VAR(text) = L_empty;
    bool chosen = false;
    for (int k = 0; k < 3 && !chosen; ++k) {
        if (Hover(self, other, kDeathBoxes[k])) {
            VAR(text) = CALL(scrScript, kDeathDescriptions[k], GVAR(LOC_ui));
            chosen = true;
        }
    }
    for (int k = 0; k < 5 && !chosen; ++k) {
        if ((k != kChallenge || unlocked) && Hover(self, other, kArticles[k].button)) {
            VAR(text) = CALL(scrScript, kArticles[k].description, GVAR(LOC_ui));
            Entry(self);
            chosen = true;
        }
    }
    if (!chosen) VAR(newspaper_entered) = 0;
    CALL(draw_text_hext, 395, 264, VAR(text), VAR(sep), 352);
    if (VAR(thing_pressed) == L_scissor) {
        CALL(thing);
        GVAR(challenge) = 0;
        QuickStart(self, other);
        CALL(audio_play_sound_ext, 27, 1, false);
        GVAR(paxdemo) = 1;
        GVAR(timeline) = 0;
        GVAR(my_timeline) = 0;
        VAR(procent) = 100;
        GVAR(seedcode) = 0;
        VAR(state) = 2;
    }
    if (GVAR(loading)) VAR(thing_pressed) = L_quickplay;
    if (VAR(thing_pressed) == L_quickplay) QuickPlay(self, other, true);
    if (GVAR(tebrakol)[8] == edition_markers::kTradeShow) VAR(thing_pressed) = L_pax22;
    if (VAR(thing_pressed) == L_pax22) QuickPlay(self, other, false);
    if (VAR(thing_pressed) == L_activity) {
        CALL(thing);
        GVAR(skip_options) = true;
        GVAR(challenge) = 0;
        GVAR(skip_option) = L_activity;
        QuickStart(self, other);
        CALL(audio_play_sound_ext, 27, 1, false);
        GVAR(seedcode) = ZVVQL_irandom(1000) + 100;
        GVAR(stat_vary) = 0;
        GVAR(seedword) = FUNC(string, GVAR(seedcode));
        GVAR(temp_difficulty) = 4;
        GVAR(diff_newspaper) = true;
        GVAR(difficulty) = 4;
        VAR(procent) = 100;
        VAR(state) = 2;
        if (GVAR(skip_options)) StartCurtains(self, other, game_objects::o_curtain, 32);
    }
    if (VAR(thing_pressed) == L_customize) {
        CALL(thing);
        VAR(state) = 0;
        GVAR(challenge) = 0;
        StartCurtains(self, other, game_objects::o_curtain_white, 0);
    }
    if (VAR(thing_pressed) == L_challenge) {
        CALL(thing);
        VAR(state) = 0;
        GVAR(challenge) = 99;
        GVAR(cardpack_init) = 1;
        StartCurtains(self, other, game_objects::o_curtain_white, 0);
    }
}
