// The vigil's drawing: a room's background, the fade tile and the front layer shifted by the
// slide `xx`; the panel's two text blocks centred on x + `xx`; the screen frame and the title.
#include "game/scenes_vigil/scenes_vigil.h"

namespace {
constexpr int32_t kFadeTileSprite = 77;
constexpr int32_t kFrame = 4;
constexpr int kFadeFrames = 11;
constexpr double kPanelWidth = 180;
constexpr double kUpperTop = 40, kLowerBottom = 225;
}  // namespace

namespace vigil {

void Slot(ZVObjectBase* self, const SZVVar& table, int k, int icon, const ZVRValue& label) {
    ZVVar(self, table)[k][1] = icon;
    ZVVar(self, table)[k][2] = label;
}

void FadeTile(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(fade) < kFadeFrames)
        CALL(draw_sprite_tiled_area, kFadeTileSprite, VAR(fade), 0, 0, 0, 0, kWidth, kHeight);
}

void BasicDraw(ZVObjectBase* self, ZVObjectBase* other, int back, int front) {
    const int32_t sprite = ZVInt(ZVRValue(ZVSpriteIndex(self)));
    ZVVQL_draw_sprite(self, sprite, static_cast<float>(back), 0, 0);
    FadeTile(self, other);
    ZVVQL_draw_sprite(self, sprite, static_cast<float>(front), static_cast<float>(ZVReal(VAR(xx))), 0);
}

void TextDraw(ZVObjectBase* self, ZVObjectBase* other, double x, const ZVRValue& upper,
              const ZVRValue& lower) {
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, x + VAR(xx), kUpperTop, upper, VAR(sep), kPanelWidth);
    CALL(text_init, 4, c_white, fa_center, fa_bottom);
    CALL(draw_text_hext, x + VAR(xx), kLowerBottom, lower, VAR(sep), kPanelWidth);
}

void Overlay(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& title) {
    ZVVQL_draw_sprite(self, ZVInt(ZVRValue(ZVSpriteIndex(self))), kFrame, 0, 0);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 37, 11, title, 0);
}

}  // namespace vigil
