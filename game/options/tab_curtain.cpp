// The run screen's curtain over a tab switch: twelve tiles of the curtain's frame from the
// screen's position, while the screen's animation clock is below 10.
#include "game/options/options.h"

//> function tab_curtain() {
//>     if (!(curtain_image < 10)) exit;
//>     for (var column = 0; column < 2; column++)
//>         for (var row = 0; row < 6; row++)
//>             draw_sprite(73, curtain_image, x + 128 * column, y + 48 * row);
//> }
ZVRValue& vql_Script_tab_curtain(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (!(VAR(curtain_image) < 10)) return result;
    float frame = static_cast<float>(ZVReal(VAR(curtain_image)));
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 6; ++row)
            ZVVQL_draw_sprite(self, 73, frame, static_cast<float>(ZVReal(VAR(x) + 128 * column)),
                              static_cast<float>(ZVReal(VAR(y) + 48 * row)));
    return result;
}
