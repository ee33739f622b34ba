// The town's weather behind three outdoor screens (script_weather_draw(view)): the lighthouse (view
// 0), the school gossip card (view 1) and the rooftop card (view 2), from the weather sheet.
#include <array>
#include <vector>

#include "game/mysteryflow/mysteryflow.h"

namespace {
constexpr int32_t kSheet = 173;
constexpr int32_t kAnimated = 65;

// One drawing of a weather row: a frame of the sheet at a place, plain or black; the lighthouse's
// own frame of the caller's sprite, the animated layer at the hub's counter, the wavy layer.
struct Layer {
    enum Kind { kFrame, kBlackFrame, kOwnSprite, kAnimatedLayer, kWave } kind;
    int frame;
    int x, y;
};
using Row = std::vector<Layer>;
// By view, the rows of weather kinds 0 to 6; any other kind draws the default row.
const Row kDefault = {{Layer::kFrame, 0, 0, 0}};
const std::array<std::array<Row, 7>, 3> kViews = {{
    {{{{Layer::kFrame, 0, 0, 0}, {Layer::kFrame, 1, 0, 0}},
      {{Layer::kFrame, 7, 0, 0}, {Layer::kAnimatedLayer, 0, 0, 10}, {Layer::kAnimatedLayer, 0, 0, 138}},
      {{Layer::kFrame, 0, 0, 0}},
      {{Layer::kOwnSprite, 3, 0, 0}},
      {{Layer::kBlackFrame, 0, 0, 0}},
      {{Layer::kFrame, 10, 0, 0}},
      {{Layer::kFrame, 25, 0, 0}, {Layer::kWave, 27, 0, 0}}}},
    {{{{Layer::kFrame, 0, 0, 0}, {Layer::kFrame, 1, 218, -57}},
      {{Layer::kFrame, 7, 0, 0}},
      {{Layer::kFrame, 0, 0, 0}},
      {{Layer::kFrame, 0, 0, 0}},
      {{Layer::kBlackFrame, 0, 0, 0}},
      {{Layer::kFrame, 10, 0, -20}},
      {{Layer::kFrame, 25, 0, -20}}}},
    {{{{Layer::kFrame, 0, 0, 0}, {Layer::kFrame, 1, -200, 0}},
      {{Layer::kFrame, 7, 0, 0}},
      {{Layer::kFrame, 0, 0, 0}},
      {{Layer::kFrame, 0, 0, 0}},
      {{Layer::kBlackFrame, 0, 0, 0}},
      {{Layer::kFrame, 10, 0, 0}, {Layer::kFrame, 10, 0, 32}, {Layer::kBlackFrame, 0, 0, 288}},
      {{Layer::kFrame, 25, 0, 0}, {Layer::kFrame, 25, -190, 24}}}},
}};

void Draw(ZVObjectBase* self, ZVObjectBase* other, const Layer& layer) {
    const float x = static_cast<float>(layer.x), y = static_cast<float>(layer.y);
    switch (layer.kind) {
        case Layer::kFrame:
            ZVVQL_draw_sprite(self, kSheet, static_cast<float>(layer.frame), x, y);
            break;
        case Layer::kBlackFrame:
            ZVVQL_draw_sprite_ext(self, kSheet, static_cast<float>(layer.frame), x, y, 1, 1, 0, c_black, 1);
            break;
        case Layer::kOwnSprite:
            ZVVQL_draw_sprite(self, ZVInt(ZVSpriteIndex(self)), static_cast<float>(layer.frame), x, y);
            break;
        case Layer::kAnimatedLayer:
            ZVVQL_draw_sprite(self, kAnimated,
                              static_cast<float>(ZVReal(ZVAt(game_objects::mac_town, g_VAR_step))), x, y);
            break;
        case Layer::kWave:
            CALL(draw_wavy, layer.x, layer.y, kSheet, layer.frame, 2, 0.05, VAR(sinus));
            break;
    }
}
}  // namespace

//> function script_weather_draw(view) {
//>     var weather = mac_town.weather;
//>     switch (view) { case <view>: switch (weather) { case <kind>: <its layers>; break; default: draw_sprite(spr_weather, 0, 0, 0); } break; }  // each view of kViews, each kind 0 to 6, each Layer of the row
//> }
ZVRValue& vql_Script_script_weather_draw(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    const ZVRValue weather = ZVAt(game_objects::mac_town, g_VAR_weather);
    for (int view = 0; view < static_cast<int>(kViews.size()); ++view) {
        if (arg[0] != view) continue;
        const Row* row = &kDefault;
        for (int kind = 0; kind < 7; ++kind)
            if (weather == kind) row = &kViews[static_cast<size_t>(view)][static_cast<size_t>(kind)];
        for (const Layer& layer : *row) Draw(self, other, layer);
    }
    return result;
}
