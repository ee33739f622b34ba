// The summoning picture of the god page: the line figure of the candle arrangement, the candles,
// and the picked god's picture rippling into view.
#include <vector>

#include "game/godselect/godselect.h"

namespace {
struct Segment {
    int dx, dy;
    float angle, xscale;
};
// The line figure of each candle arrangement (0 to 3), in drawing order; arrangement 2 has none.
const std::vector<Segment> kFigures[] = {
    {{414, 196, 0, 1}, {255, 250, 270, 0.5f}, {96, 196, 180, 1}, {257, 146, 90, 0.5f}},
    {{257, 146, 90, 0.5f}, {351, 239, 315, 1}, {150, 237, 225, 1}},
    {},
    {{404, 183, 15, 1}, {346, 238, 310, 0.5f}, {166, 239, 235, 1}, {107, 182, 165, 1}, {255, 146, 90, 0.5f}},
};

// The picture frame of sprite 67 of each god (1 to 10); -1 for none.
constexpr int kPicture[] = {-1, 11, 2, 1, 0, 12, 10, 7, -1, 13, 14};
}  // namespace

//> switch (s_candle) {
//>     case <arrangement>:
//>         draw_sprite_ext(71, 0, x + <dx>, y + <dy>, <xscale>, 1, <angle> + shadow, c_white, 1);  // each segment of its row
//>         break;
//> }  // each row of kFigures
//> draw_sprite(70, s_candle, x, y);
//> if (<god has a picture>) draw_wavy(x, y, 67, <picture>, 2 - 2 * amp_mix, freq, 0);
void SummoningPicture(ZVObjectBase* self, ZVObjectBase* other) {
    float x = static_cast<float>(ZVReal(VAR(x))), y = static_cast<float>(ZVReal(VAR(y)));
    float shadow = static_cast<float>(ZVReal(VAR(shadow)));
    int candles = ZVInt(VAR(s_candle));
    if (candles >= 0 && candles <= 3)
        for (const Segment& s : kFigures[candles])
            ZVVQL_draw_sprite_ext(self, 71, 0, x + s.dx, y + s.dy, s.xscale, 1, s.angle + shadow, c_white, 1);
    ZVVQL_draw_sprite(self, 70, static_cast<float>(candles), x, y);
    int god = ZVInt(VAR(god));
    if (god >= 1 && god <= 10 && kPicture[god] >= 0)
        CALL(draw_wavy, VAR(x), VAR(y), 67, kPicture[god], 2 - 2 * VAR(amp_mix), VAR(freq), 0);
}
