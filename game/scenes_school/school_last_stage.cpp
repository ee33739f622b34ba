// The school screen's stage 8, in the mystery's two timelines: the ritual judged by the dials and
// the fight with the scissor woman (timeline 0), or the five sacred symbols checked one by one
// against the run's ritual before the solved screen (timeline 1).
#include "game/scenes_school/scenes_school.h"
#include "game/tables/card_objects.gen.h"

namespace {
ZVLiteral L_scissorwoman("scissorwoman");
ZVLiteral L_movea("movea");
ZVLiteral L_moveb("moveb");
ZVLiteral L_movec("movec");
ZVLiteral L_moved("moved");
ZVLiteral L_movee("movee");
ZVLiteral L_run("run");

constexpr int kGlitches = 20;
// A check of the sequence every this many frames once it runs.
constexpr int kCheckFrames = 60;
constexpr int kSymbolCount = 5;
constexpr int kExperiencePerSymbol = 5;
// The symbols a to e: their variables, buttons, places and the losses of a wrong one.
struct Symbol {
    const SZVVar* variable;
    const ZVLiteral* id;
    double x;
    int loss;
};
const Symbol kSymbolRow[kSymbolCount] = {{&g_VAR_icona, &L_movea, 80, 2},
                                         {&g_VAR_iconb, &L_moveb, 100, 2},
                                         {&g_VAR_iconc, &L_movec, 120, 1},
                                         {&g_VAR_icond, &L_moved, 140, 1},
                                         {&g_VAR_icone, &L_movee, 160, 1}};
constexpr double kSymbolY = 228;
// A symbol's value: its two signs, then judged right or wrong (each its own frame).
constexpr int kRight = 27, kWrong = 28;

// The fight's button and its label; a press starts the scissor woman `enemy` fights (the burned
// town's whatever the ritual).
void FightButton(ZVObjectBase* self, ZVObjectBase* other, int32_t enemy) {
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 123, 260,
         FUNC(string_hash_to_newline, ZVAt(game_objects::_transl, g_VAR_evt_resolve)[3]), VAR(sep), 240);
    CALL(clickable, 13, 258, 247, 278, L_scissorwoman);
    if (VAR(thing_pressed) == L_scissorwoman) {
        CALL(thing);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        if (GVAR(town_burned) == 1)
            CALL(instance_create, 0, 0, card_objects::nenm_044_scissorwomanburn);
        else
            CALL(instance_create, 0, 0, enemy);
        FUNC(mouse_clear, 1);
    }
}

// Twenty glitches, all placed by one draw of their placement.
void GlitchBurst(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(targ) = ZVChoose(0, 1, 2);
    for (int k = 0; k < kGlitches; ++k) {
        VAR(a) = CALL(instance_create, 0, 0, game_objects::o_glitch);
        ZVAt(VAR(a), g_VAR_target) = VAR(targ);
    }
}

void RitualOutcome(ZVObjectBase* self, ZVObjectBase* other) {
    using namespace school;
    const bool worked =
        GVAR(mystery07_myring1) == GVAR(mystery_diary1) && GVAR(mystery07_myring2) == GVAR(mystery_diary2);
    Shaken(self, kFrame, 5, 0, 0);
    if (worked) {
        Shaken(self, kScene, VAR(ttimage), kSceneX, 0);
        CALL(text_init, 2, c_black, fa_left, fa_top);
        CALL(draw_text_hext, 12, 12, FUNC(string_hash_to_newline, Text(24)), VAR(sep), 240);
        FightButton(self, other, card_objects::nenm_009_scissorwoman);
    } else {
        Shaken(self, kScene, ZVVQL_random(2) + 20, kSceneX, 0);
        CALL(text_init, 2, c_black, fa_left, fa_top);
        CALL(draw_text_hext, 12, 12, FUNC(string_hash_to_newline, Text(25)), VAR(sep), 240);
        if (VAR(peek) == 0) {
            VAR(peek) = 1;
            GlitchBurst(self, other);
        }
        FightButton(self, other, card_objects::nenm_029_scissorwomanhalf);
    }
    Shaken(self, kScene, 6, kSceneX, -ZVReal(VAR(yyy)));
}

// Step k (1 to 5) of the run's ritual, or undefined while the run holds no such step (the ritual
// is set up with the run's apartment, and a restored run may hold anything): no symbol matches it.
ZVRValue RitualStep(ZVObjectBase* self, ZVObjectBase* other, int k) {
    const ZVRValue ritual = GVAR(ritual);
    if (ritual.Kind() != VALUE_ARRAY || ZVReal(FUNC(array_length_1d, ritual)) < 1) return ZVRValue();
    const ZVRValue row = GVAR(ritual)[0];
    if (row.Kind() != VALUE_ARRAY || ZVReal(FUNC(array_length_1d, row)) <= k) return ZVRValue();
    return ZVRValue(GVAR(ritual)[0][k]);
}

// One check of the running sequence: the symbol of the phase against the ritual's step, or, after
// the fifth, the solved screen.
void Check(ZVObjectBase* self, ZVObjectBase* other) {
    using namespace school;
    const int phase = ZVInt(VAR(icon_phase));
    if (phase >= 0 && phase < kSymbolCount) {
        const Symbol& s = kSymbolRow[phase];
        const ZVRValue step = RitualStep(self, other, phase + 1);
        if (step.Kind() == VALUE_NUMBER && ZVVar(self, *s.variable) == step) {
            GVAR(experience) += kExperiencePerSymbol;
            CALL(instance_create, 0, 0, game_objects::o_curtain_white);
            VAR(sacred_symbol) += 1;
            ZVVar(self, *s.variable) = kRight;
            VAR(tText) = VAR(tText) + Text(37 + phase) + L_sp + Text(42);
        } else {
            ZVVar(self, *s.variable) = kWrong;
            CALL(instance_create, 0, 0, game_objects::o_effect_bloodsplat);
            CALL(event_stamina_loss, s.loss);
            CALL(event_reason_loss, s.loss);
            VAR(tText) = VAR(tText) + Text(37 + phase) + L_sp + Text(43);
        }
    } else if (phase == kSymbolCount) {
        GVAR(mystery_end_choice) = 3;
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, card_objects::q007_school_END);
        GVAR(school_d) = L_yes;
    }
}

void SacredSymbols(ZVObjectBase* self, ZVObjectBase* other) {
    using namespace school;
    Shaken(self, kFrame, 8, 0, 0);
    GVAR(mystery_end_choice) = 3;
    Shaken(self, kScene, 29, kSceneX, 0);
    Shaken(self, kScene, VAR(headpillar), kSceneX, 0);
    Shaken(self, kScene, 6, kSceneX, -ZVReal(VAR(yyy)));
    if (VAR(icon_run) == ZVRValue(false)) {
        CALL(text_init, 2, c_black, fa_left, fa_top);
        CALL(draw_text_hext, 12, 6, Text(35), VAR(sep), 240);
        const ZVRValue language = GVAR(language);
        const bool ownFont = language == 0 || language == 4 || language == 5 || language == 6;
        CALL(text_init, ownFont ? 4 : 2, c_black, fa_center, fa_bottom);
        CALL(draw_text_hext, 130, 232, Text(36), VAR(sep), 240);
    }
    if (VAR(icon_run) == ZVRValue(true)) {
        CALL(text_init, 4, c_black, fa_left, fa_top);
        CALL(draw_text_hext, 12, 6, VAR(tText), VAR(sep), 240);
    }
    //> if (icon<s> == 0) draw_sprite(25, 25, <x>, 228); else if (icon<s> == 1) draw_sprite(25, 26, <x>, 228);
    //> else draw_sprite(25, icon<s>, <x>, 228);  // each symbol of kSymbolRow
    for (const Symbol& s : kSymbolRow) {
        const ZVRValue value = ZVVar(self, *s.variable);
        const ZVRValue frame = value == 0 ? ZVRValue(25) : value == 1 ? ZVRValue(26) : value;
        ZVVQL_draw_sprite(self, kSymbols, static_cast<float>(ZVReal(frame)), static_cast<float>(s.x),
                          static_cast<float>(kSymbolY));
    }
    for (const Symbol& s : kSymbolRow) CALL(clickable, s.x, kSymbolY, s.x + 17, 245, *s.id);
    for (const Symbol& s : kSymbolRow) {
        if (VAR(thing_pressed) == *s.id) {
            CALL(thing);
            ZVVar(self, *s.variable) = ZVVar(self, *s.variable) == 0 ? ZVRValue(1) : ZVRValue(0);
        }
    }
    CALL(text_init, 4, c_white, fa_center, fa_middle);
    if (VAR(icon_run) == ZVRValue(false))
        CALL(clickable_text, 13, 258, 247, 278, L_run, 0, GVAR(newvalign)[2] + 1,
             CALL(scrScript, 83, GVAR(LOC_cbt)));
    if (VAR(thing_pressed) == L_run) {
        CALL(thing);
        GlitchBurst(self, other);
        VAR(icon_run) = true;
    }
    if (VAR(icon_run) == ZVRValue(true)) {
        VAR(icon_timer) += 1;
        if (VAR(icon_timer) > kCheckFrames) {
            VAR(icon_timer) = 0;
            Check(self, other);
            VAR(icon_phase) += 1;
        }
    }
    if (VAR(sacred_symbol) > 0) Shaken(self, kScene, 31 + VAR(sacred_symbol), kSceneX, 0);
    Shaken(self, kScene, 6, kSceneX, -ZVReal(VAR(yyy)));
}
}  // namespace

namespace school {

void LastStage(ZVObjectBase* self, ZVObjectBase* other) {
    if (GVAR(mystery_timer) == 8 && GVAR(my_timeline) == 0) RitualOutcome(self, other);
    if (GVAR(mystery_timer) == 8 && GVAR(my_timeline) == 1) SacredSymbols(self, other);
}

}  // namespace school
