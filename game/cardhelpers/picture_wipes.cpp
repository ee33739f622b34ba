// Pictures wiped in band by band: the picture's rectangle is cut into equal horizontal bands, the
// top band grows from the left edge by a fixed number of pixels per frame and each further band
// starts when the one above it is whole; every revealed area is the sprite frame tiled. The reverse
// wipe takes a whole picture away from the bottom band up.
#include "game/cardhelpers/cardhelpers.h"

namespace {
// The bands a picture can have.
constexpr int32_t kMaxBands = 12;

//> aid = id;
//> asprite[aid] = sprite; asizex[aid] = width; asizey[aid] = height; aimage[aid] = frame;
//> aspeedx[aid] = speed; axstart[aid] = x; aystart[aid] = y; aypart[aid] = parts;
void PictureFields(ZVObjectBase* self, ZVLocalArgs& arg) {
    VAR(aid) = arg[0];
    VAR(asprite)[VAR(aid)] = arg[1];
    VAR(asizex)[VAR(aid)] = arg[3];
    VAR(asizey)[VAR(aid)] = arg[4];
    VAR(aimage)[VAR(aid)] = arg[2];
    VAR(aspeedx)[VAR(aid)] = arg[5];
    VAR(axstart)[VAR(aid)] = arg[6];
    VAR(aystart)[VAR(aid)] = arg[7];
    VAR(aypart)[VAR(aid)] = arg[8];
}
}  // namespace

//> function pc88_image_init(id, sprite, frame, width, height, speed, x, y, parts) {
//>     (the picture's fields: PictureFields)
//>     for (var b = 1; b <= 12; b++) axx[aid][b] = 0;
//>     ayy[aid][1] = true;
//>     for (var b = 2; b <= 12; b++) ayy[aid][b] = false;
//> }
ZVRValue& vql_Script_pc88_image_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(9);
    result = ZVRValue();
    PictureFields(self, arg);
    for (int32_t b = 1; b <= kMaxBands; ++b) VAR(axx)[VAR(aid)][b] = 0;
    VAR(ayy)[VAR(aid)][1] = true;
    for (int32_t b = 2; b <= kMaxBands; ++b) VAR(ayy)[VAR(aid)][b] = false;
    return result;
}

//> function pc88_update(id, sprite, frame) {
//>     aid = id;
//>     asprite[aid] = sprite; aimage[aid] = frame;
//>     for (var b = 1; b <= 12; b++) axx[aid][b] = 0;
//>     ayy[aid][1] = true;
//>     for (var b = 2; b <= 12; b++) ayy[aid][b] = false;
//> }
ZVRValue& vql_Script_pc88_update(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    VAR(aid) = arg[0];
    VAR(asprite)[VAR(aid)] = arg[1];
    VAR(aimage)[VAR(aid)] = arg[2];
    for (int32_t b = 1; b <= kMaxBands; ++b) VAR(axx)[VAR(aid)][b] = 0;
    VAR(ayy)[VAR(aid)][1] = true;
    for (int32_t b = 2; b <= kMaxBands; ++b) VAR(ayy)[VAR(aid)][b] = false;
    return result;
}

//> function pc88_image_draw(id) {
//>     for (mmm = 1; mmm <= aypart[id]; mmm++) {
//>         if (ayy[id][mmm] == true) {
//>             if (axx[id][mmm] < asizex[id]) axx[id][mmm] += aspeedx[id];
//>             else { axx[id][mmm] = asizex[id]; ayy[id][mmm + 1] = true; }
//>         }
//>     }
//>     for (nnn = 1; nnn <= aypart[id]; nnn++) {
//>         if (ayy[id][nnn] == true) {
//>             var w = (axx[id][nnn] <= asizex[id]) ? axx[id][nnn] : asizex[id];
//>             draw_sprite_tiled_area(asprite[id], aimage[id], axstart[id], aystart[id], axstart[id], aystart[id],
//>                                    axstart[id] + w, aystart[id] + asizey[id] / aypart[id] * nnn);
//>         }
//>     }
//> }
ZVRValue& vql_Script_pc88_image_draw(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    ZVRValue id = arg[0];
    for (VAR(mmm) = 1; VAR(mmm) <= VAR(aypart)[id]; VAR(mmm) += 1) {
        ZVRValue b = VAR(mmm);
        if (VAR(ayy)[id][b] == true) {
            if (VAR(axx)[id][b] < VAR(asizex)[id]) {
                VAR(axx)[id][b] += VAR(aspeedx)[id];
            } else {
                VAR(axx)[id][b] = VAR(asizex)[id];
                VAR(ayy)[id][b + 1] = true;
            }
        }
    }
    for (VAR(nnn) = 1; VAR(nnn) <= VAR(aypart)[id]; VAR(nnn) += 1) {
        ZVRValue b = VAR(nnn);
        if (VAR(ayy)[id][b] == true) {
            ZVRValue w =
                VAR(axx)[id][b] <= VAR(asizex)[id] ? ZVRValue(VAR(axx)[id][b]) : ZVRValue(VAR(asizex)[id]);
            CALL(draw_sprite_tiled_area, VAR(asprite)[id], VAR(aimage)[id], VAR(axstart)[id],
                 VAR(aystart)[id], VAR(axstart)[id], VAR(aystart)[id], VAR(axstart)[id] + w,
                 VAR(aystart)[id] + VAR(asizey)[id] / VAR(aypart)[id] * b);
        }
    }
    return result;
}

//> function pc88_imageblack_init(id, sprite, frame, width, height, speed, x, y, parts) {
//>     (the picture's fields: PictureFields)
//>     for (var b = 1; b <= 12; b++) axx[aid][b] = width;
//>     for (var b = 1; b <= 12; b++) ayy[aid][b] = false;
//>     ayy[aid][aypart[aid]] = true;
//> }
ZVRValue& vql_Script_pc88_imageblack_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(9);
    result = ZVRValue();
    PictureFields(self, arg);
    for (int32_t b = 1; b <= kMaxBands; ++b) VAR(axx)[VAR(aid)][b] = arg[3];
    for (int32_t b = 1; b <= kMaxBands; ++b) VAR(ayy)[VAR(aid)][b] = false;
    VAR(ayy)[VAR(aid)][VAR(aypart)[VAR(aid)]] = true;
    return result;
}

//> function pc88_imageblack_draw(id) {
//>     for (mmm = aypart[id]; mmm > 0; mmm--) {
//>         if (ayy[id][mmm] == true) {
//>             if (axx[id][mmm] > 0) axx[id][mmm] -= aspeedx[id];
//>             else { axx[id][mmm] = 0; ayy[id][mmm - 1] = true; }
//>         }
//>     }
//>     for (nnn = aypart[id]; nnn > 0; nnn--) {
//>         if (ayy[id][nnn] != true || axx[id][nnn] > 0)
//>             draw_sprite_tiled_area(asprite[id], aimage[id], x, y, axstart[id], aystart[id],
//>                                    axstart[id] + axx[id][nnn] - 1, aystart[id] + asizey[id] / aypart[id] * nnn);
//>     }
//> }
ZVRValue& vql_Script_pc88_imageblack_draw(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    ZVRValue id = arg[0];
    for (VAR(mmm) = VAR(aypart)[id]; VAR(mmm) > 0; VAR(mmm) -= 1) {
        ZVRValue b = VAR(mmm);
        if (VAR(ayy)[id][b] == true) {
            if (VAR(axx)[id][b] > 0) {
                VAR(axx)[id][b] -= VAR(aspeedx)[id];
            } else {
                VAR(axx)[id][b] = 0;
                VAR(ayy)[id][b - 1] = true;
            }
        }
    }
    for (VAR(nnn) = VAR(aypart)[id]; VAR(nnn) > 0; VAR(nnn) -= 1) {
        ZVRValue b = VAR(nnn);
        if (VAR(ayy)[id][b] != true || VAR(axx)[id][b] > 0) {
            CALL(draw_sprite_tiled_area, VAR(asprite)[id], VAR(aimage)[id], VAR(x), VAR(y), VAR(axstart)[id],
                 VAR(aystart)[id], VAR(axstart)[id] + VAR(axx)[id][b] - 1,
                 VAR(aystart)[id] + VAR(asizey)[id] / VAR(aypart)[id] * b);
        }
    }
    return result;
}
