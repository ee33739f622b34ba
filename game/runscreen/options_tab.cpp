// The run screen's options tab: volumes, window and frame, palette, help switches, and leaving the
// run with a confirming second press.
#include <array>

#include "game/runscreen/tab_sections.h"

namespace {
ZVLiteral L_voldown("voldown");
ZVLiteral L_volup("volup");
ZVLiteral L_sfxvoldown("sfxvoldown");
ZVLiteral L_sfxvolup("sfxvolup");
ZVLiteral L_scale1("scale1");
ZVLiteral L_scale2("scale2");
ZVLiteral L_scale3("scale3");
ZVLiteral L_math("math");
ZVLiteral L_ful("ful");
ZVLiteral L_bordera("bordera");
ZVLiteral L_borderb("borderb");
ZVLiteral L_uiplus("uiplus");
ZVLiteral L_pal0("pal0");
ZVLiteral L_pal_dash("pal-");
ZVLiteral L_pal_plussign("pal+");
ZVLiteral L_pal1("pal1");
ZVLiteral L_stretch("stretch");
ZVLiteral L_1bit("1bit");
ZVLiteral L_2bit("2bit");

constexpr int32_t kTickSprite = 92;

// A button of the tab: its id and its rectangle's left and top (each is 11 by 11).
struct Button {
    const ZVLiteral& id;
    int left, top;
};
const Button kVolume[] = {
    {L_voldown, 56, 51}, {L_volup, 69, 51}, {L_sfxvoldown, 56, 75}, {L_sfxvolup, 69, 75}};
const Button kScale[] = {{L_scale1, 137, 51}, {L_scale2, 137, 75}, {L_scale3, 137, 99}, {L_math, 56, 99}};
const Button kFrame[] = {{L_ful, 56, 123}, {L_bordera, 69, 123}, {L_borderb, 82, 123}, {L_uiplus, 137, 123}};
const Button kPalette[] = {{L_pal0, 56, 147},
                           {L_pal_dash, 69, 147},
                           {L_pal_plussign, 82, 147},
                           {L_pal1, 95, 147},
                           {L_stretch, 137, 147}};
const Button kBits[] = {{L_1bit, 56, 171}, {L_2bit, 69, 171}};

template <size_t N>
void Register(ZVObjectBase* self, ZVObjectBase* other, const Button (&buttons)[N]) {
    if (ZVBool(VAR(shut))) return;
    for (const Button& button : buttons)
        CALL(clickable, button.left, button.top, button.left + 11, button.top + 11, button.id, 512, 0);
}

// The tick that marks the active choice, at a button's place.
void Tick(ZVObjectBase* self, bool on, int left, int top) {
    if (on)
        ZVVQL_draw_sprite(self, kTickSprite, 0, static_cast<float>(ZVReal(VAR(x)) + left),
                          static_cast<float>(top));
}

// A switch between 0 and 1 (any other value becomes 1).
void Toggle(ZVObjectBase* self, SZVVar& setting) {
    //> if (global.screen_full == 1) new_value = 0; else new_value = 1;
    VAR(new_value) = ZVGlobal(setting) == 1 ? 0 : 1;
    //> global.screen_full = new_value;
    ZVGlobal(setting) = VAR(new_value);
}

// The hover help: the first rectangle under the pointer, in the order the tab tests them.
void HoverHelp(ZVObjectBase* self, ZVObjectBase* other) {
    auto ui = [&](int row) { return CALL(scrScript, row, GVAR(LOC_ui)); };
    ZVRValue music = ui(140), effects = ui(141), down = ui(10), up = ui(11);
    ZVRValue misc2 = ZVAt(game_objects::_transl, g_VAR_dec_misc)[2],
             misc3 = ZVAt(game_objects::_transl, g_VAR_dec_misc)[3];
    const std::array<std::pair<const Button*, ZVRValue>, 19> help = {{
        {&kVolume[0], music + L_sp + down},
        {&kVolume[1], music + L_sp + up},
        {&kVolume[2], effects + L_sp + down},
        {&kVolume[3], effects + L_sp + up},
        {&kScale[0], ui(23)},
        {&kScale[1], ui(24)},
        {&kScale[2], ui(25)},
        {&kFrame[0], ui(28)},
        {&kFrame[1], ui(26)},
        {&kFrame[2], ui(27)},
        {&kPalette[0], ui(21)},
        {&kPalette[1], ui(19)},
        {&kPalette[2], ui(20)},
        {&kPalette[3], ui(18)},
        {&kPalette[4], ui(15)},
        {&kBits[0], ui(16)},
        {&kBits[1], ui(17)},
        {&kScale[3], misc2},
        {&kFrame[3], misc3},
    }};
    //> if (check_mousehover(<left>, <top>, <left> + 11, <top> + 11)) shown = <text>;  // each row of help, as else-ifs
    //> else shown = "";
    VAR(shown) = L_empty;
    for (const auto& [button, text] : help) {
        if (!ZVBool(CALL(check_mousehover, button->left, button->top, button->left + 11, button->top + 11)))
            continue;
        VAR(shown) = text;
        break;
    }
}
}  // namespace

namespace runscreen {

void OptionsTab(ZVObjectBase* self, ZVObjectBase* other) {
    const float left = static_cast<float>(ZVReal(VAR(x))), top = static_cast<float>(ZVReal(VAR(y)));
    //> draw_sprite(sprite_index, 9, x, y);
    ZVVQL_draw_sprite(self, ZVInt(VAR(sprite_index)), 9, left, top);
    CALL(tab_curtain);
    //> draw_sprite(sprite_index, 8, x, y);
    ZVVQL_draw_sprite(self, ZVInt(VAR(sprite_index)), 8, left, top);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    //> draw_text(x + 78, 25, clicked_exit ? _transl.dec_misc[1] : _transl.dec_misc[0]);
    FUNC(draw_text, VAR(x) + 78, 25,
         ZVAt(game_objects::_transl, g_VAR_dec_misc)[ZVBool(VAR(clicked_exit)) ? 1 : 0]);
    if (!ZVBool(VAR(shut))) CALL(clickable, 23, 21, 166, 37, L_exit, 512, 0);
    if (VAR(thing_pressed) == L_exit) {
        CALL(thing);
        if (VAR(clicked_exit) == ZVRValue(false)) {
            VAR(clicked_exit) = true;
        } else {
            VAR(endscreen) = true;
            CALL(endgame_check);
        }
    }
    //> <the hover help>
    HoverHelp(self, other);
    CALL(text_init, 4, c_black, fa_center, fa_middle);
    CALL(draw_text_hext, VAR(x) + 78, 238 + GVAR(newvalign)[2], VAR(shown), VAR(sep), 150);
    //> <voldown, volup, sfxvoldown, sfxvolup>
    Register(self, other, kVolume);
    //> if (thing_pressed == "voldown") options_volume("down");
    //> if (thing_pressed == "volup") options_volume("up");
    //> if (thing_pressed == "sfxvoldown") options_sfxvolume("down");
    //> if (thing_pressed == "sfxvolup") options_sfxvolume("up");
    if (VAR(thing_pressed) == L_voldown) CALL(options_volume, L_down);
    if (VAR(thing_pressed) == L_volup) CALL(options_volume, L_up);
    if (VAR(thing_pressed) == L_sfxvoldown) CALL(options_sfxvolume, L_down);
    if (VAR(thing_pressed) == L_sfxvolup) CALL(options_sfxvolume, L_up);
    //> <scale1, scale2, scale3, math>
    Register(self, other, kScale);
    //> draw_sprite(spr_tick, 0, x + 137, <51, 75 or 99 for scale 1, 2 or 3>);
    for (int scale = 1; scale <= 3; ++scale)
        Tick(self, GVAR(screen_scale) == scale, 137, kScale[scale - 1].top);
    //> if (thing_pressed == "scale1") { thing(); global.screen_scale = 1; screen_check(); }
    //> if (thing_pressed == "scale2") { thing(); global.screen_scale = 2; screen_check(); }
    //> if (thing_pressed == "scale3") { thing(); global.screen_scale = 3; screen_check(); }
    for (int scale = 1; scale <= 3; ++scale) {
        if (VAR(thing_pressed) != kScale[scale - 1].id) continue;
        CALL(thing);
        GVAR(screen_scale) = scale;
        CALL(screen_check);
    }
    //> if (thing_pressed == "math") { thing(); <toggle display_math_event> }
    if (VAR(thing_pressed) == L_math) {
        CALL(thing);
        Toggle(self, g_VAR_display_math_event);
    }
    //> if (global.display_math_event == 1) draw_sprite(spr_tick, 0, x + 56, 99);
    Tick(self, GVAR(display_math_event) == 1, 56, 99);
    //> <ful, bordera, borderb, uiplus>
    Register(self, other, kFrame);
    //> <their ticks>
    Tick(self, GVAR(screen_full) == 1, 56, 123);
    Tick(self, GVAR(fullscreen_display) == 1, 69, 123);
    Tick(self, GVAR(fullscreen_display) == 0, 82, 123);
    Tick(self, GVAR(display_ui_plus) == 1, 137, 123);
    if (VAR(thing_pressed) == L_bordera) {
        CALL(thing);
        GVAR(fullscreen_display) = 1;
    }
    if (VAR(thing_pressed) == L_borderb) {
        CALL(thing);
        GVAR(fullscreen_display) = 0;
    }
    //> if (thing_pressed == "ful") { thing(); <toggle screen_full>; screen_check(); }
    if (VAR(thing_pressed) == L_ful) {
        CALL(thing);
        Toggle(self, g_VAR_screen_full);
        CALL(screen_check);
    }
    //> if (thing_pressed == "uiplus") { thing(); <toggle display_ui_plus> }
    if (VAR(thing_pressed) == L_uiplus) {
        CALL(thing);
        Toggle(self, g_VAR_display_ui_plus);
    }
    //> <pal0, pal-, pal+, pal1, stretch>
    Register(self, other, kPalette);
    //> if (thing_pressed == "pal0") options_palette("zero");
    //> if (thing_pressed == "pal-") options_palette("minus");
    //> if (thing_pressed == "pal+") options_palette("plus");
    //> if (thing_pressed == "pal1") options_palette("max");
    if (VAR(thing_pressed) == L_pal0) CALL(options_palette, L_zero);
    if (VAR(thing_pressed) == L_pal_dash) CALL(options_palette, L_minus);
    if (VAR(thing_pressed) == L_pal_plussign) CALL(options_palette, L_plus);
    if (VAR(thing_pressed) == L_pal1) CALL(options_palette, L_max);
    //> if (thing_pressed == "stretch") { thing(); <toggle fullscreen_stretch>; screen_check(); }
    if (VAR(thing_pressed) == L_stretch) {
        CALL(thing);
        Toggle(self, g_VAR_fullscreen_stretch);
        CALL(screen_check);
    }
    //> if (global.fullscreen_stretch == 1) draw_sprite(spr_tick, 0, x + 137, 147);
    Tick(self, GVAR(fullscreen_stretch) == 1, 137, 147);
    //> <1bit, 2bit>
    Register(self, other, kBits);
    if (VAR(thing_pressed) == L_1bit) {
        CALL(thing);
        GVAR(bit_ini) = 1;
    }
    if (VAR(thing_pressed) == L_2bit) {
        CALL(thing);
        GVAR(bit_ini) = 2;
    }
    //> <their ticks>
    Tick(self, GVAR(bit_ini) == 1, 56, 171);
    Tick(self, GVAR(bit_ini) == 2, 69, 171);
    CALL(text_init, 4, c_black, fa_right, fa_top);
    FUNC(draw_text, VAR(x) + 156, 188, CALL(scrScript, GVAR(my_palette), GVAR(LOC_pal)));
    FUNC(draw_text, VAR(x) + 156, 198,
         CALL(scrScript, 140, GVAR(LOC_ui)) + L_sp + CALL(scrScript, 29, GVAR(LOC_ui)) + L_colon_sp +
             FUNC(string, GVAR(volume_ini)));
    FUNC(draw_text, VAR(x) + 156, 210,
         CALL(scrScript, 141, GVAR(LOC_ui)) + L_sp + CALL(scrScript, 29, GVAR(LOC_ui)) + L_colon_sp +
             FUNC(string, GVAR(sfxvolume_ini)));
}
}  // namespace runscreen
