// The painting screen's map, once a chapter's pages are read: up to six places, Eimi's marker while
// the search goes on, and the picks, which open a town visit, the shed's card or the peek view,
// move Eimi one step along her schedule and cost a chance where she is not. The peek view's layers
// follow the mouse over the right of the screen.
#include <iterator>

#include "game/scenes_painting/scenes_painting.h"

namespace {
ZVLiteral L_peek("peek");
ZVLiteral L_shed("shed");
ZVLiteral L_dark("dark");
ZVLiteral L_painter("painter");
ZVLiteral L_main("main");

constexpr int32_t kInvestigating = 870;
constexpr int32_t kShedCard = 31;  // evt_q11_workshed
// Before this step Eimi is nowhere and no pick is tested.
constexpr int kFirstTestedStep = 2;
constexpr int kPainterChapter = 6;
// The painter's pick in chapter 6 sets this, so the next visit opens chapter 11.
constexpr int kPainterEnding = 10;

// A place of the map: its button, rectangle, frames (story place, otherwise; Eimi's marker, -1
// none), name (an element of trn_mystery11) and the town location a pick visits (-1 none).
struct Place {
    const ZVLiteral* id;
    double x1, y1, x2, y2;
    int storyFrame, otherFrame, marker, name, town;
};
enum { kMansion, kForest, kPeek, kShed, kDark, kPainter };
const Place kPlaces[] = {
    {&L_mansion, 67, 102, 84, 119, 7, 5, 23, 40, 6},  {&L_forest, 464, 113, 481, 130, 9, 8, 18, 39, 5},
    {&L_peek, 274, 91, 291, 108, 16, 15, -1, 38, -1}, {&L_shed, 286, 162, 303, 179, 22, 22, -1, 37, -1},
    {&L_dark, 144, 114, 161, 131, 19, 20, 24, 36, 6}, {&L_painter, 236, 124, 253, 141, 26, 25, 27, 35, 6},
};
// The order the picks are handled in.
constexpr int kPickOrder[] = {kMansion, kForest, kDark, kPeek, kShed, kPainter};

ZVRValue Painting(int k) {
    return ZVRValue(ZVAt(game_objects::_transl, g_VAR_trn_mystery11)[k]);
}

void Sheet(ZVObjectBase* self, double frame, double x = 0) {
    ZVVQL_draw_sprite(self, painting::kSheet, static_cast<float>(frame), static_cast<float>(x), 0);
}

// A chance lost in the search.
void Missed(ZVObjectBase* self, ZVObjectBase* other) {
    GVAR(mystery_trigger)[2] -= 1;
    CALL(log, Painting(42));
}

void TownPick(ZVObjectBase* self, ZVObjectBase* other, int n, const ZVRValue& step, bool searching) {
    CALL(thing);
    GVAR(location) = kPlaces[n].town;
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    CALL(instance_create, 0, 0, kInvestigating);
    if (!(VAR(my_progress) == n)) GVAR(mystery_timer) -= 1;
    painting::NextStep();
    if (step > kFirstTestedStep && searching) {
        if (painting::EimiAt(self, other, step) == n)
            CALL(log, ZVChoose(Painting(47), Painting(46)));
        else
            Missed(self, other);
    }
}

void Pick(ZVObjectBase* self, ZVObjectBase* other, int n, const ZVRValue& step, bool searching) {
    if (n == kPainter && GVAR(mystery_timer) == kPainterChapter) {
        CALL(thing);
        GVAR(location) = kPlaces[n].town;
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, kInvestigating);
        painting::NextStep();
        GVAR(mystery_timer) = kPainterEnding;
    } else if (n == kShed) {
        CALL(thing);
        GVAR(mystery_trigger)[3] = true;
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, kShedCard);
        painting::NextStep();
        if (step > kFirstTestedStep && searching) Missed(self, other);
        GVAR(mystery_timer) -= 1;
    } else if (n == kPeek) {
        CALL(thing);
        CALL(instance_create, 0, 0, game_objects::o_curtain);
        VAR(tab) = L_peek;
        if (searching) Missed(self, other);
    } else {
        TownPick(self, other, n, step, searching);
    }
}
}  // namespace

namespace painting {

void MapPlaces(ZVObjectBase* self, ZVObjectBase* other) {
    // What the picks see is read once, before any of them.
    bool offered[std::size(kPlaces)];
    for (size_t n = 0; n < std::size(kPlaces); ++n) offered[n] = ZVBool(VAR(allow)[static_cast<int>(n)]);
    offered[kShed] = offered[kShed] && !ZVBool(GVAR(mystery_trigger)[3]);
    const ZVRValue step = GVAR(mystery_trigger)[4];
    const bool searching = Searching();
    CALL(text_init, 2, c_white, fa_center, fa_top);
    for (int n = 0; n < static_cast<int>(std::size(kPlaces)); ++n) {
        if (!offered[n]) continue;
        const Place& p = kPlaces[n];
        const bool story = VAR(my_progress) == n, eimiHere = VAR(eimi) == n && searching;
        int frame = story ? p.storyFrame : p.otherFrame;
        if (n == kShed) frame = VAR(eimi) == kShed ? 21 : 22;
        Sheet(self, frame);
        if (ZVBool(CALL(check_mousehover, p.x1, p.y1, p.x2, p.y2))) {
            ZVRValue suffix = L_empty;
            if (story)
                suffix = eimiHere ? Painting(44) : Painting(45);
            else if (eimiHere)
                suffix = Painting(43);
            Sheet(self, 6);
            FUNC(draw_text, 201, 35, Painting(p.name) + L_sp + suffix);
        }
        CALL(clickable, p.x1, p.y1, p.x2, p.y2, *p.id);
        if (eimiHere && p.marker >= 0) Sheet(self, p.marker);
    }
    for (int n : kPickOrder)
        if (VAR(thing_pressed) == *kPlaces[n].id) Pick(self, other, n, step, searching);
}

bool Peeking(ZVObjectBase* self) {
    return VAR(tab) == L_peek;
}

void PeekView(ZVObjectBase* self, ZVObjectBase* other) {
    double nearOffset = 0, farOffset = 0;
    const double mx = ZVReal(VAR(mouse_x));
    if (349 < mx && mx < 512) {
        nearOffset = (mx - 430) / 4;
        farOffset = (mx - 430) / 3;
    }
    Sheet(self, 10, 40 + nearOffset);
    Sheet(self, 11, 40 + nearOffset);
    Sheet(self, 13, farOffset);
    Sheet(self, 14, nearOffset);
    Sheet(self, 12, 0);
    CALL(text_init, 4, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 430, 21, Painting(33), VAR(sep), 150);
    const ZVRValue language = GVAR(language);
    if (!(language == 1 || language == 2 || language == 3 || language == 4))
        CALL(draw_text_hext, 431, 21, Painting(33), VAR(sep), 150);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 430, 55, Painting(34), VAR(sep), 150);
    CALL(clickable, 488, 264, 509, 285, L_bback);
    if (VAR(thing_pressed) == L_bback) {
        CALL(thing);
        VAR(tab) = L_main;
    }
}

}  // namespace painting
