// The four style buttons beside the wheel: offensive, support, defensive and spiritual, narrowed
// by the tutorial's stages and by the escort layout, with their pad anchors and their presses.
#include "game/combat/combat.h"

namespace {
using namespace game_objects;

ZVLiteral L_style1("style1");
ZVLiteral L_style2("style2");
ZVLiteral L_style3("style3");
ZVLiteral L_style4("style4");
ZVLiteral L_L2("L2");
ZVLiteral L_R2("R2");
ZVLiteral L_L1("L1");
ZVLiteral L_R1("R1");

constexpr int32_t kStyleIndicator = 241, kCellCover = 253;
// The special-move mode of the escort, which keeps to the support style.
constexpr int32_t kEscortMode = 5;

// A style button: its id, rectangle, style, and the pad button with its anchor and glyph.
struct StyleButton {
    const ZVLiteral& id;
    int32_t x1, y1, x2, y2, style;
    const ZVLiteral& pad;
    double anchorX, anchorY;
    int32_t glyphX, glyphY;
};
const StyleButton kStyleButtons[] = {
    {L_style1, 312, 210, 329, 227, 0, L_L2, 320.5, 218.5, 290, 209},
    {L_style2, 331, 210, 348, 227, 1, L_R2, 339.5, 218.5, 352, 209},
    {L_style3, 312, 229, 329, 246, 2, L_L1, 320.5, 237.5, 290, 228},
    {L_style4, 331, 229, 348, 246, 3, L_R1, 339.5, 237.5, 352, 228},
};

void Button(ZVObjectBase* self, ZVObjectBase* other, const StyleButton& b) {
    CALL(clickable, b.x1, b.y1, b.x2, b.y2, b.id);
}
}  // namespace

//> function combat_styles() {
//>     if (combat_tutorial == 1) {
//>         clickable(312, 210, 329, 227, "style1");
//>         draw_sprite(253, 0, bxa + 21, bya); draw_sprite(253, 0, bxa + 42, bya);
//>         draw_sprite(253, 0, bxa, bya + 21); draw_sprite(253, 0, bxa + 42, bya + 21);
//>         draw_sprite(253, 0, bxa, bya + 42); draw_sprite(253, 0, bxa, bya + 42);
//>         draw_sprite(253, 0, bxa + 21, bya + 42); draw_sprite(253, 0, bxa + 42, bya + 42);
//>     } else if (combat_tutorial == 2) {
//>         clickable(312, 210, 329, 227, "style1");
//>         clickable(331, 210, 348, 227, "style2");
//>         draw_sprite(241, 5, 310, 204);
//>     } else {
//>         if (combat_specialmoves[0] == 5) { draw_sprite(241, 7, 310, 204); clickable(331, 210, 348, 227, "style2"); }
//>         else { clickable(<style1>); clickable(<style2>); clickable(<style3>); clickable(<style4>); }
//>         gamepad_anchor("L2", 320.5, 218.5, 290, 209, 0);
//>         gamepad_anchor("R2", 339.5, 218.5, 352, 209, 1);
//>         gamepad_anchor("L1", 320.5, 237.5, 290, 228, 2);
//>         gamepad_anchor("R1", 339.5, 237.5, 352, 228, 3);
//>     }
//>     if (thing_pressed == "style1") { thing_pressed = ""; num = 0; style = 0; }
//>     if (thing_pressed == "style2") { thing_pressed = ""; num = 0; style = 1; }
//>     if (thing_pressed == "style3") { thing_pressed = ""; num = 0; style = 2; }
//>     if (thing_pressed == "style4") { thing_pressed = ""; num = 0; style = 3; }
//> }
ZVRValue& vql_Script_combat_styles(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (VAR(combat_tutorial) == 1) {
        Button(self, other, kStyleButtons[0]);
        const int32_t covers[][2] = {{21, 0}, {42, 0}, {0, 21},  {42, 21},
                                     {0, 42}, {0, 42}, {21, 42}, {42, 42}};
        for (const auto& [dx, dy] : covers) CombatSprite(self, kCellCover, 0, VAR(bxa) + dx, VAR(bya) + dy);
    } else if (VAR(combat_tutorial) == 2) {
        Button(self, other, kStyleButtons[0]);
        Button(self, other, kStyleButtons[1]);
        CombatSprite(self, kStyleIndicator, 5, 310, 204);
    } else {
        if (VAR(combat_specialmoves)[0] == kEscortMode) {
            CombatSprite(self, kStyleIndicator, 7, 310, 204);
            Button(self, other, kStyleButtons[1]);
        } else {
            for (const StyleButton& b : kStyleButtons) Button(self, other, b);
        }
        for (const StyleButton& b : kStyleButtons)
            CALL(gamepad_anchor, b.pad, b.anchorX, b.anchorY, b.glyphX, b.glyphY, b.style);
    }
    for (const StyleButton& b : kStyleButtons) {
        if (!(VAR(thing_pressed) == b.id)) continue;
        VAR(thing_pressed) = L_empty;
        VAR(num) = 0;
        VAR(style) = b.style;
    }
    return result;
}
