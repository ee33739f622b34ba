// The vigil's texts, rewritten whole on every call: the time of night, the rooms' titles and
// panels, the corridor's title, description and one progress line per stage, and the five texts
// of each of the three family members the corridor can show. A stage the texts do not know
// leaves the time and the corridor's description as they were.
#include "game/scenes_vigil/scenes_vigil.h"

namespace {
// The time of night by stage.
constexpr int kTimeTexts[vigil::kStages] = {41, 42, 43, 49, 50, 51, 52, 53, 54, 55};
// The corridor's description by stage; -1 where it depends on the mystery (stages 3 and 4).
constexpr int kCorridorTexts[vigil::kLastStage + 1] = {74, 75, 77, -1, -1, 83, 84, 85, 86};
constexpr int kPamphletCorridor = 79, kOtherPamphletCorridor = 80;
constexpr int kBodyCorridor = 81, kMissingCorridor = 82;

// One fixed text: element `element` of the variable gets text `text`.
struct Fixed {
    const SZVVar* variable;
    int element, text;
};
const Fixed kFixed[] = {
    {&g_VAR_intro_text, 8, 56}, {&g_VAR_texxt_q18, 4, 57}, {&g_VAR_texxt_q18, 5, 58},
    {&g_VAR_texxt_q18, 0, 5},   {&g_VAR_texxt_q18, 1, 62}, {&g_VAR_texxt_q18, 2, 63},
    {&g_VAR_texxt_q18, 3, 64},  {&g_VAR_texxt_q18, 14, 7}, {&g_VAR_texxt_q18, 15, 73},
    {&g_VAR_texxt_q18, 16, 73}, {&g_VAR_name_q18, 0, 59},  {&g_VAR_name_q18, 1, 60},
    {&g_VAR_name_q18, 2, 61},   {&g_VAR_name_q18, 13, 72},
};
// texxt_q18[6 + n] gets text 65 + n.
constexpr int kRoomTextsFrom = 6, kRoomTextsTo = 12, kRoomTextsFirst = 65;

// A family member's five texts: title, description, and three progress lines (the middle one,
// the visit that hands out the pamphlet, is the same for all three).
struct Member {
    const SZVVar* variable;
    int title, description, first, later;
};
const Member kMembers[] = {{&g_VAR_fm_heiress, 90, 91, 92, 94},
                           {&g_VAR_fm_hawado, 95, 96, 97, 98},
                           {&g_VAR_fm_eye, 99, 100, 101, 102}};
constexpr int kPamphletLine = 93;
}  // namespace

namespace vigil {

void BaseText(ZVObjectBase* self, ZVObjectBase* other) {
    const int stage = Stage();
    if (stage >= 0) VAR(fm_time) = Text(kTimeTexts[stage]);
    for (const Fixed& f : kFixed) ZVVar(self, *f.variable)[f.element] = Text(f.text);
    for (int k = kRoomTextsFrom; k <= kRoomTextsTo; ++k)
        VAR(texxt_q18)[k] = Text(kRoomTextsFirst + k - kRoomTextsFrom);

    const ZVRValue time = FUNC(string, VAR(fm_time));
    auto line = [&](int text) { return Text(text) + L_hash2 + time; };
    if (stage >= 0 && stage <= kLastStage && kCorridorTexts[stage] >= 0)
        VAR(corridor_text) = Text(kCorridorTexts[stage]);
    if (stage == 3) {
        if (GVAR(mystery_trigger)[1] == ZVAt(game_objects::_transl, g_VAR_trnsl_vigilpamphlet)[8])
            VAR(corridor_text) = Text(kPamphletCorridor);
        if (GVAR(mystery_trigger)[1] == ZVAt(game_objects::_transl, g_VAR_trnsl_vigilpamphlet)[9])
            VAR(corridor_text) = Text(kOtherPamphletCorridor);
    }
    if (stage == 4) {
        if (GVAR(q18missing) == false) VAR(corridor_text) = Text(kBodyCorridor);
        if (GVAR(q18missing) == true) VAR(corridor_text) = Text(kMissingCorridor);
    }
    VAR(corridor_progress)[1] = line(76);
    VAR(corridor_progress)[2] = line(78);
    VAR(corridor_title) = Text(87);
    VAR(corridor_progress)[3] = line(88);
    if (GVAR(q18missing) == false) VAR(corridor_progress)[4] = line(88);
    if (GVAR(q18missing) == true) VAR(corridor_progress)[4] = time;
    for (int k = 5; k <= 7; ++k) VAR(corridor_progress)[k] = time;
    VAR(corridor_progress)[8] = line(89);

    for (const Member& m : kMembers) {
        ZVVar(self, *m.variable)[0] = Text(m.title);
        ZVVar(self, *m.variable)[1] = Text(m.description);
        ZVVar(self, *m.variable)[2] = line(m.first);
        ZVVar(self, *m.variable)[3] = line(kPamphletLine);
        ZVVar(self, *m.variable)[4] = line(m.later);
    }
}

}  // namespace vigil
