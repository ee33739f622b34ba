// The school screen's first three stages: the scene, a body text, the option bar along y 223 to
// 242 and the hover line under it; stage 3 adds the peek view and the clue's own exploration.
#include "game/scenes_school/scenes_school.h"

namespace {
// Create picks one of these two for mystery_item[0], and stage 3 chooses both its body text and
// its exploration by it.
ZVLiteral L_pool("pool");
ZVLiteral L_roof("roof");

constexpr int32_t kSchool = 2;
constexpr int32_t kDeadMansFloat = 349;
constexpr int32_t kDriftingClassroom = 350;
constexpr int32_t kMaru = 450;

// The option bar's slots A to E.
struct Slot {
    double x1, x2;
};
// Stages 1 and 2 use B to E; stage 3 needs all five because the peek button takes B and pushes
// storage to A. The slots do not overlap, so at most one fits a pointer position.
constexpr Slot kA{142, 159}, kB{163, 182}, kC{185, 204}, kD{207, 226}, kE{229, 248};
constexpr double kBarTop = 223, kBarBottom = 242;

void Bar(ZVObjectBase* self, ZVObjectBase* other, school::Option option, const Slot& s) {
    school::OptionButton(self, other, option, s.x1, kBarTop, s.x2, kBarBottom);
}

bool Hover(ZVObjectBase* self, ZVObjectBase* other, const Slot& s) {
    return ZVBool(CALL(check_mousehover, s.x1, kBarTop, s.x2, kBarBottom));
}

// The hover text of the first slot the pointer (or the gamepad cursor) is over, or none.
void HoverText(ZVObjectBase* self, ZVObjectBase* other,
               std::initializer_list<std::pair<Slot, ZVRValue>> slots) {
    // Returning at the first match keeps the line below the loop from wiping the text again. That
    // line is needed because shown lives on the instance and would otherwise keep the last slot's
    // text after the pointer has left.
    for (const auto& [slot, text] : slots) {
        if (Hover(self, other, slot)) {
            VAR(shown) = text;
            return;
        }
    }
    VAR(shown) = L_empty;
}

void StageOne(ZVObjectBase* self, ZVObjectBase* other) {
    using namespace school;
    Shaken(self, kInset, 11, kInsetX, kInsetY);
    Shaken(self, kFrame, 0, 0, 0);
    TownScene(self, 0);
    DrawTitle(self, other, 129, Title(0));
    CALL(text_init, 2, c_black, fa_left, fa_top);
    CALL(draw_text_hext, 7, kBodyY, FUNC(string_hash_to_newline, Title(1)), VAR(sep), 240);
    Bar(self, other, school::Option::kStorage, kB);
    Bar(self, other, school::Option::kExplore, kC);
    Bar(self, other, school::Option::kRitualNotReady, kD);
    Bar(self, other, school::Option::kLockers, kE);
    HoverText(self, other, {{kB, StorageHover()}, {kC, Text(2)}, {kD, Text(3)}, {kE, Text(4)}});
    DrawHover(self, other, true);
}

void StageTwo(ZVObjectBase* self, ZVObjectBase* other) {
    using namespace school;
    Shaken(self, kInset, 11, kInsetX, kInsetY);
    Shaken(self, kFrame, 0, 0, 0);
    // Drawn directly rather than through TownScene, so the burned town's overlay does not appear
    // in this stage.
    Shaken(self, kScene, 28, kSceneX, 0);
    DrawTitle(self, other, 130, Title(11));
    DrawBody(self, other, 12, Title(12));
    Bar(self, other, school::Option::kStorage, kB);
    Bar(self, other, school::Option::kLockers, kE);
    Bar(self, other, school::Option::kRitualNotReady, kD);
    Bar(self, other, school::Option::kExplore, kC);
    // The mouse alone, strictly inside the bar's band.
    VAR(shown) = L_empty;
    const double mx = ZVReal(VAR(mouse_x)), my = ZVReal(VAR(mouse_y));
    // Both edges are excluded. A pointer at (170, 230) lies in slot B and gives the storage text,
    // while (170, 223) or (183, 230) gives none.
    if (kBarTop < my && my < kBarBottom) {
        if (kB.x1 < mx && mx < kB.x2)
            VAR(shown) = StorageHover();
        else if (kC.x1 < mx && mx < kC.x2)
            VAR(shown) = Text(2);
        else if (kD.x1 < mx && mx < kD.x2)
            VAR(shown) = Text(3);
        else if (kE.x1 < mx && mx < kE.x2)
            VAR(shown) = Text(4);
    }
    DrawHover(self, other, true);
}

void StageThree(ZVObjectBase* self, ZVObjectBase* other) {
    using namespace school;
    Shaken(self, kInset, 11, kInsetX, kInsetY);
    Shaken(self, kFrame, 6, 0, 0);
    // PeekView draws its own scene layers and ends by drawing frame 6 of kFrame again, without the
    // shake, so the frame lies over the dragged panel.
    if (VAR(peek) == 1)
        PeekView(self, other);
    else
        TownScene(self, 0);
    DrawTitle(self, other, 129, Title(5));
    ZVRValue body = L_empty;
    if (VAR(mystery_item)[0] == L_pool) body = Title(6);
    if (VAR(mystery_item)[0] == L_roof) body = Title(7);
    // The hash becomes a line break in DrawBody through string_hash_to_newline. With the pool as
    // clue and the peek view open, the body is Title(6), a new line, then Title(9).
    if (VAR(peek) == 1) body = body + L_hash + Title(9);
    DrawBody(self, other, 7, body);
    Bar(self, other, school::Option::kStorage, kA);
    Bar(self, other, school::Option::kPeek, kB);
    // A plain clickable instead of Option::kExplore as in stages 1 and 2, because the press is
    // answered below with a card that depends on the clue.
    CALL(clickable, kC.x1, kBarTop, kC.x2, kBarBottom, L_explore);
    Bar(self, other, school::Option::kRitualNotReady, kD);
    Bar(self, other, school::Option::kLockers, kE);
    HoverText(self, other,
              {{kA, StorageHover()}, {kB, Text(10)}, {kC, Text(2)}, {kD, Text(3)}, {kE, Text(4)}});
    // The clue's own exploration: the pool's drowned man, or the roof's enemy or drifting class.
    if (VAR(thing_pressed) == L_explore) {
        VAR(thing_pressed) = 0;
        // The event goes on after the destroy: mystery_item is still read from this instance to
        // pick the card, and DrawHover still runs.
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        if (VAR(mystery_item)[0] == L_pool) CALL(draw_card_inv_ext, kSchool, kDeadMansFloat);
        if (VAR(mystery_item)[0] == L_roof)
            CALL(draw_card_inv_ext, kSchool, ZVChoose(kMaru, kDriftingClassroom));
    }
    DrawHover(self, other, true);
}
}  // namespace

namespace school {

// The stages exclude each other by the value of mystery_timer. Any value other than 1, 2 or 3
// draws nothing here and is left to RitualStages and LastStage, which Draw calls next.
void StagesOneToThree(ZVObjectBase* self, ZVObjectBase* other) {
    if (GVAR(mystery_timer) == 1) StageOne(self, other);
    if (GVAR(mystery_timer) == 2) StageTwo(self, other);
    if (GVAR(mystery_timer) == 3) StageThree(self, other);
}

}  // namespace school
