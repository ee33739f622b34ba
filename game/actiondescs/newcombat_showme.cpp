// The preview of a hovered action on the turn timeline: a patterned bar as long as the action's
// cost after the queued rows (one bar after each filled row among the first seven, the last on
// top), drawn only while the cost still fits the turn; and always the counter of the time the
// rows take against the turn's length.
#include "game/actiondescs/actiondescs.h"

namespace {
// The bar's pattern; where the timeline starts (one time unit a pixel) and the bar's rows above
// the timeline's offset.
constexpr int32_t kPattern = 84, kTimeline = 312, kBarTop = 186, kBarBottom = 191;
// The rows that start a bar, and the rows the counter sums.
constexpr int32_t kBarRows = 7, kCountedRows = 8;
// The counter's place, and the turn's length it names, less 20 for each level of the weird lump.
constexpr int32_t kCounterX = 510, kCounterY = 182, kTurn = 200, kLumpCut = 20;
}  // namespace

ZVRValue& vql_Script_newcombat_showme(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    const ZVRValue& cost = arg[0];
    //> if (slot_taken + cost <= slot_max) draw_sprite_tiled_area(84, 0, 0, 0, 313 + temp_value, 186 - height, 312 + temp_value + cost, 191 - height);
    auto bar = [&] {
        if (VAR(slot_taken) + cost <= VAR(slot_max))
            CALL(draw_sprite_tiled_area, kPattern, 0, 0, 0, kTimeline + 1 + VAR(temp_value),
                 kBarTop - VAR(height), kTimeline + VAR(temp_value) + cost, kBarBottom - VAR(height));
    };
    if (VAR(slot)[1][0] == 0) {
        VAR(temp_value) = 0;
        bar();
    }
    ZVRValue widths = 0;
    for (int32_t k = 1; k <= kBarRows; ++k) {
        widths += VAR(slot)[k][0];
        if (VAR(slot)[k][0] > 0) {
            VAR(temp_value) = widths;
            bar();
        }
    }
    ZVRValue used = 0;
    for (int32_t k = 1; k <= kCountedRows; ++k) used += VAR(slot)[k][0];
    CALL(text_init, 4, c_black, fa_right, fa_top);
    CALL(draw_text_outline, kCounterX, kCounterY,
         FUNC(string, used) + L_sp_slash + FUNC(string, kTurn - kLumpCut * GVAR(status_weirdlump)));
    return result;
}
