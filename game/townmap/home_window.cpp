// The view through the apartment's window, which follows the town's weather, with its curtain; and
// the city history picture.
#include <array>

#include "game/townmap/townmap.h"

namespace {
ZVLiteral L_curtain("curtain");
ZVLiteral L_open("open");

constexpr int32_t kWindow = 66;
constexpr int32_t kCurtainSound = 64;
constexpr int32_t kCityHistory = 279;
// The window's frame for each weather 0 to 6; the weather's code (`day`) is the weather plus 1.
constexpr std::array<int, 7> kWindowFrames = {0, 3, 4, 5, 6, 7, 1};
}  // namespace

ZVRValue& vql_Script_shouse_window(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    //>     var weather = mac_town.weather;
    const ZVRValue weather = ZVAt(game_objects::mac_town, g_VAR_weather);
    //>     switch (weather) { case <w>: draw_sprite(spr_window, <frame>, 263, 48); day = <w> + 1; break; }  // w = 0 to 6 of kWindowFrames
    for (int w = 0; w < static_cast<int>(kWindowFrames.size()); ++w) {
        if (weather != w) continue;
        ZVVQL_draw_sprite(self, kWindow, static_cast<float>(kWindowFrames[static_cast<size_t>(w)]), 263, 48);
        VAR(day) = w + 1;
    }
    //>     if (thing_pressed == "curtain") {
    if (VAR(thing_pressed) != L_curtain) return result;
    VAR(thing_pressed) = L_empty;
    //>         if (curtain == "closed") { audio_play_sound_ext(64, 1, 0); curtain = "open"; log(_transl.trnsl_home[26 - day]); }
    if (VAR(curtain) == L_closed) {
        CALL(audio_play_sound_ext, kCurtainSound, 1, 0);
        VAR(curtain) = L_open;
        const ZVRValue day = VAR(day);
        if (day >= 1 && day <= 7) CALL(log, ZVAt(game_objects::_transl, g_VAR_trnsl_home)[26 - day]);
        //>         else { curtain = "closed"; audio_play_sound_ext(64, 1, 0); }
    } else {
        VAR(curtain) = L_closed;
        CALL(audio_play_sound_ext, kCurtainSound, 1, 0);
    }
    //>     }
    //> }
    return result;
}

//> function cityhistory_draw(dx, dy, frame, label) {
//>     draw_sprite(spr_cityhistory, frame, base_xx + dx, base_yy + dy);
//>     draw_text(-20, -20, string(label));
//> }
ZVRValue& vql_Script_cityhistory_draw(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = ZVRValue();
    ZVVQL_draw_sprite(self, kCityHistory, static_cast<float>(ZVReal(arg[2])),
                      static_cast<float>(ZVReal(VAR(base_xx) + arg[0])),
                      static_cast<float>(ZVReal(VAR(base_yy) + arg[1])));
    FUNC(draw_text, -20, -20, FUNC(string, arg[3]));
    return result;
}
