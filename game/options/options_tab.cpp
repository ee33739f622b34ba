// The title menu's options tab (option_tab_options): its frame and page buttons, the display and
// sound page, the interface and play switches, the language page, the hover help and the status
// lines. One call per frame draws the tab and handles its presses, with the menu as self.
#include "game/options/options.h"

namespace {
// The tab's origin on the screen.
constexpr int kX0 = 307;
constexpr int kY0 = 63;

ZVLiteral L_ex("ex");

// A rectangle as offsets from the tab's origin.
struct Box {
    int l, t, r, b;
};

void Button(ZVObjectBase* self, ZVObjectBase* other, const Box& box, const ZVRValue& id) {
    CALL(clickable, kX0 + box.l, kY0 + box.t, kX0 + box.r, kY0 + box.b, id);
}
bool Pressed(ZVObjectBase* self, const char* id) {
    return VAR(thing_pressed) == ZVString(id);
}
void Tick(ZVObjectBase* self, const Box& box) {
    ZVVQL_draw_sprite(self, 92, 0, static_cast<float>(kX0 + box.l), static_cast<float>(kY0 + box.t));
}
// A switch's press: anything but 1 becomes 1, 1 becomes 0, through the scratch `new_value`.
void Toggle(ZVObjectBase* self, ZVObjectBase* other, SZVVar& global) {
    CALL(thing);
    VAR(new_value) = ZVGlobal(global) == 1 ? 0 : 1;
    ZVGlobal(global) = VAR(new_value);
}

// The on/off switches: id, global, box, whether the tick stands for 0, whether a change re-applies
// the screen set-up.
struct Switch {
    const char* id;
    SZVVar* global;
    Box box;
    bool tick_on_zero;
    bool screen;
};
const Switch kStretch = {"stretch", &g_VAR_fullscreen_stretch, {110, 97, 121, 108}, false, true};
const Switch kPlaySwitches[] = {
    {"uiplus", &g_VAR_display_ui_plus, {36, 50, 47, 61}, false, false},
    {"math", &g_VAR_display_math_event, {36, 73, 47, 84}, false, false},
    {"pal_ask", &g_VAR_askagain_ini, {36, 97, 47, 108}, false, false},
    {"trail", &g_VAR_screen_trail, {36, 121, 47, 132}, false, true},
    {"mysteryhelp", &g_VAR_mystery_tip, {110, 50, 121, 61}, false, false},
    {"intro", &g_VAR_intro_ini, {110, 73, 121, 84}, true, false},
    {"wavy", &g_VAR_wavy_ini, {110, 97, 121, 108}, false, false},
    {"controller", &g_VAR_controller_init, {110, 120, 121, 131}, false, false},
    {"neighbor", &g_VAR_neighbor_init, {110, 143, 121, 154}, false, false},
    {"suitcase", &g_VAR_suitcase_init, {184, 50, 195, 61}, false, false},
    {"cardpack", &g_VAR_cardpack_init, {184, 73, 195, 84}, false, false},
};

//> clickable(x0 + l, y0 + t, x0 + r, y0 + b, id);
//> if (thing_pressed == id) {
//>     thing();
//>     if (global.<setting> == 1) new_value = 0; else new_value = 1;
//>     global.<setting> = new_value;
//>     (stretch and trail) screen_check();
//> }
//> if (global.<setting> == 1) draw_sprite(92, 0, x0 + l, y0 + t);   (intro: == 0)
void SwitchRow(ZVObjectBase* self, ZVObjectBase* other, const Switch& s) {
    Button(self, other, s.box, ZVString(s.id));
    if (Pressed(self, s.id)) {
        Toggle(self, other, *s.global);
        if (s.screen) CALL(screen_check);
    }
    if (ZVGlobal(*s.global) == (s.tick_on_zero ? 0 : 1)) Tick(self, s.box);
}

// The language rows: id, folder, label, top, extra label drop, language number.
struct Language {
    const char* id;
    const char* folder;
    const char* label;
    int top;
    int drop;
    int language;
};
const Language kLanguages[] = {
    {"tEng", "language/engLanguage", "ENGLISH", 48, 1, 0},
    {"tJap", "language/japLanguage", "日本語", 67, 2, 1},
    {"tCht", "language/chtLanguage", "繁體中文", 86, 2, 3},
    {"tChs", "language/chsLanguage", "简体中文", 105, 2, 2},
    {"tKor", "language/korLanguage", "한국어", 124, 2, 4},
    {"tFra", "language/fraLanguage", "FRANÇAIS", 143, 1, 5},
    {"tGer", "language/gerLanguage", "DEUTSCH", 162, 1, 6},
};
// The order in which the presses are tested.
const char* const kLanguagePressOrder[] = {"tEng", "tJap", "tChs", "tCht", "tKor", "tFra", "tGer"};

//> text_init(2, c_black, 1, 1);
//> if (directory_exists(working_directory + <folder>))
//>     clickable_text(x0 + 6, y0 + <top>, x0 + 120, y0 + <top> + 17, <id>, 0, global.newvalign[2] + <drop>, <label>);  // each row of kLanguages
//> if (thing_pressed == <id>) { global.language = <language>; scr_systemsave_quick(); alarm[5] = 1; }  // each id of kLanguagePressOrder
void LanguagePage(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(text_init, 2, c_black, fa_center, fa_middle);
    for (const Language& row : kLanguages) {
        if (ZVBool(FUNC(directory_exists, VAR(working_directory) + ZVString(row.folder))))
            CALL(clickable_text, kX0 + 6, kY0 + row.top, kX0 + 120, kY0 + row.top + 17, ZVString(row.id), 0,
                 GVAR(newvalign)[2] + row.drop, ZVString(row.label));
    }
    for (const char* id : kLanguagePressOrder) {
        if (!Pressed(self, id)) continue;
        for (const Language& row : kLanguages)
            if (std::string_view(row.id) == id) GVAR(language) = row.language;
        CALL(scr_systemsave_quick);
        ZVAlarm(self, 5) = 1;
    }
}

//> clickable(x0 + 110, y0 + 121, x0 + 121, y0 + 132, "fps");
//> if (thing_pressed == "fps") { thing(); if (global.screen_fps == 1) new_value = 0; else new_value = 1; global.screen_fps = new_value; }
//> if (global.screen_fps == 1) draw_sprite(92, 0, x0 + 110, y0 + 121);
//> clickable(<sfxvoldown>); clickable(<sfxvolup>);
//> if (thing_pressed == "sfxvoldown") options_sfxvolume("down");
//> if (thing_pressed == "sfxvolup") options_sfxvolume("up");
//> clickable(<voldown>); clickable(<volup>);
//> if (thing_pressed == "voldown") options_volume("down");
//> if (thing_pressed == "volup") options_volume("up");
//> clickable(<ful>);
//> if (thing_pressed == "ful") { thing(); <toggle screen_full>; screen_check(); }
//> if (global.screen_full == 1) draw_sprite(92, 0, x0 + 36, y0 + 73);
//> clickable(<bordera>); clickable(<borderb>);
//> if (thing_pressed == "bordera") { thing(); global.fullscreen_display = 1; }
//> if (thing_pressed == "borderb") { thing(); global.fullscreen_display = 0; }
//> if (global.fullscreen_display == 1) draw_sprite(92, 0, x0 + 49, y0 + 73);
//> if (global.fullscreen_display == 0) draw_sprite(92, 0, x0 + 62, y0 + 73);
//> clickable(<scale1>); if (thing_pressed == "scale1") { thing(); new_value = 1; global.screen_scale = new_value; screen_check(); }
//> clickable(<scale2>); if (thing_pressed == "scale2") { thing(); new_value = 2; global.screen_scale = new_value; screen_check(); }
//> clickable(<scale3>); if (thing_pressed == "scale3") { thing(); new_value = 3; global.screen_scale = new_value; screen_check(); }
//> if (global.screen_scale == 1) draw_sprite(92, 0, x0 + 36, y0 + 97);
//> if (global.screen_scale == 2) draw_sprite(92, 0, x0 + 36, y0 + 121);
//> if (global.screen_scale == 3) draw_sprite(92, 0, x0 + 36, y0 + 145);
//> clickable(<pal0>); clickable(<pal->); clickable(<pal+>); clickable(<pal1>);
//> if (thing_pressed == "pal0") options_palette("zero");
//> if (thing_pressed == "pal-") options_palette("minus");
//> if (thing_pressed == "pal+") options_palette("plus");
//> if (thing_pressed == "pal1") options_palette("max");
//> clickable(<1bit>); clickable(<2bit>);
//> if (thing_pressed == "1bit") { thing(); global.bit_ini = 1; }
//> if (thing_pressed == "2bit") { thing(); global.bit_ini = 2; }
//> if (global.bit_ini == 1) draw_sprite(92, 0, x0 + 110, y0 + 73);
//> if (global.bit_ini == 2) draw_sprite(92, 0, x0 + 123, y0 + 73);
//> <the stretch switch>
void DisplayPage(ZVObjectBase* self, ZVObjectBase* other) {
    const Box fps = {110, 121, 121, 132};
    Button(self, other, fps, ZVString("fps"));
    if (Pressed(self, "fps")) Toggle(self, other, g_VAR_screen_fps);
    if (GVAR(screen_fps) == 1) Tick(self, fps);
    Button(self, other, {109, 144, 122, 157}, ZVString("sfxvoldown"));
    Button(self, other, {123, 144, 135, 157}, ZVString("sfxvolup"));
    if (Pressed(self, "sfxvoldown")) CALL(options_sfxvolume, L_down);
    if (Pressed(self, "sfxvolup")) CALL(options_sfxvolume, L_up);
    Button(self, other, {36, 50, 47, 61}, ZVString("voldown"));
    Button(self, other, {49, 50, 60, 61}, ZVString("volup"));
    if (Pressed(self, "voldown")) CALL(options_volume, L_down);
    if (Pressed(self, "volup")) CALL(options_volume, L_up);
    const Box ful = {36, 73, 47, 84};
    Button(self, other, ful, ZVString("ful"));
    if (Pressed(self, "ful")) {
        Toggle(self, other, g_VAR_screen_full);
        CALL(screen_check);
    }
    if (GVAR(screen_full) == 1) Tick(self, ful);
    const Box bordera = {49, 73, 60, 84}, borderb = {62, 73, 73, 84};
    Button(self, other, bordera, ZVString("bordera"));
    Button(self, other, borderb, ZVString("borderb"));
    if (Pressed(self, "bordera")) {
        CALL(thing);
        GVAR(fullscreen_display) = 1;
    }
    if (Pressed(self, "borderb")) {
        CALL(thing);
        GVAR(fullscreen_display) = 0;
    }
    if (GVAR(fullscreen_display) == 1) Tick(self, bordera);
    if (GVAR(fullscreen_display) == 0) Tick(self, borderb);
    const Box scales[] = {{36, 97, 47, 108}, {36, 121, 47, 132}, {36, 145, 47, 156}};
    const char* const scale_ids[] = {"scale1", "scale2", "scale3"};
    for (int k = 0; k < 3; ++k) {
        Button(self, other, scales[k], ZVString(scale_ids[k]));
        if (Pressed(self, scale_ids[k])) {
            CALL(thing);
            VAR(new_value) = k + 1;
            GVAR(screen_scale) = VAR(new_value);
            CALL(screen_check);
        }
    }
    for (int k = 0; k < 3; ++k)
        if (GVAR(screen_scale) == k + 1) Tick(self, scales[k]);
    Button(self, other, {110, 50, 121, 61}, ZVString("pal0"));
    Button(self, other, {123, 50, 134, 61}, ZVString("pal-"));
    Button(self, other, {136, 50, 147, 61}, ZVString("pal+"));
    Button(self, other, {149, 50, 160, 61}, ZVString("pal1"));
    if (Pressed(self, "pal0")) CALL(options_palette, L_zero);
    if (Pressed(self, "pal-")) CALL(options_palette, L_minus);
    if (Pressed(self, "pal+")) CALL(options_palette, L_plus);
    if (Pressed(self, "pal1")) CALL(options_palette, L_max);
    const Box bit1 = {110, 73, 121, 84}, bit2 = {123, 73, 134, 84};
    Button(self, other, bit1, ZVString("1bit"));
    Button(self, other, bit2, ZVString("2bit"));
    if (Pressed(self, "1bit")) {
        CALL(thing);
        GVAR(bit_ini) = 1;
    }
    if (Pressed(self, "2bit")) {
        CALL(thing);
        GVAR(bit_ini) = 2;
    }
    if (GVAR(bit_ini) == 1) Tick(self, bit1);
    if (GVAR(bit_ini) == 2) Tick(self, bit2);
    SwitchRow(self, other, kStretch);
}

// The hover help: a box and its text, the text as one or two rows of a table joined by a space.
struct Help {
    Box box;
    SZVVar* grid;
    int row;
    int second;  // 0: none
};
const Help kDisplayHelp[] = {
    {{110, 97, 121, 108}, &g_VAR_LOC_ui, 15, 0},    {{110, 73, 121, 84}, &g_VAR_LOC_ui, 16, 0},
    {{123, 73, 134, 84}, &g_VAR_LOC_ui, 17, 0},     {{149, 50, 160, 61}, &g_VAR_LOC_ui, 18, 0},
    {{136, 50, 147, 61}, &g_VAR_LOC_ui, 20, 0},     {{123, 50, 134, 61}, &g_VAR_LOC_ui, 19, 0},
    {{110, 50, 121, 61}, &g_VAR_LOC_ui, 21, 0},     {{110, 121, 121, 132}, &g_VAR_LOC_ui, 22, 0},
    {{36, 97, 47, 108}, &g_VAR_LOC_ui, 23, 0},      {{36, 121, 47, 132}, &g_VAR_LOC_ui, 24, 0},
    {{36, 145, 47, 156}, &g_VAR_LOC_ui, 25, 0},     {{49, 73, 60, 84}, &g_VAR_LOC_ui, 26, 0},
    {{62, 73, 73, 84}, &g_VAR_LOC_ui, 27, 0},       {{36, 73, 47, 84}, &g_VAR_LOC_ui, 28, 0},
    {{109, 144, 122, 157}, &g_VAR_LOC_ui, 141, 10}, {{123, 144, 135, 157}, &g_VAR_LOC_ui, 141, 11},
    {{49, 50, 60, 61}, &g_VAR_LOC_ui, 140, 11},     {{36, 50, 47, 61}, &g_VAR_LOC_ui, 140, 10},
};
const Help kPlayHelp[] = {
    {{184, 50, 195, 61}, &g_VAR_LOC_hal, 83, 0},   {{184, 73, 195, 84}, &g_VAR_LOC_hal, 84, 0},
    {{110, 143, 121, 154}, &g_VAR_LOC_hal, 85, 0}, {{110, 120, 121, 131}, &g_VAR_LOC_hal, 86, 0},
    {{110, 97, 121, 108}, &g_VAR_LOC_hal, 87, 0},  {{110, 73, 121, 84}, &g_VAR_LOC_hal, 88, 0},
    {{110, 50, 121, 61}, &g_VAR_LOC_hal, 89, 0},   {{36, 121, 47, 132}, &g_VAR_LOC_hal, 90, 0},
    {{36, 97, 47, 108}, &g_VAR_LOC_hal, 91, 0},    {{36, 73, 47, 84}, &g_VAR_LOC_hal, 92, 0},
    {{36, 50, 47, 61}, &g_VAR_LOC_hal, 93, 0},
};

// Two rows of `LOC_ui` joined by a space.
ZVRValue Joined(ZVObjectBase* self, ZVObjectBase* other, int first, int second) {
    return CALL(scrScript, first, GVAR(LOC_ui)) + L_sp + CALL(scrScript, second, GVAR(LOC_ui));
}

//> shown = "";
//> if (check_mousehover(x0 + l, y0 + t, x0 + r, y0 + b)) shown = <its text>;   (the first box, in order)
template <size_t N>
void HoverHelp(ZVObjectBase* self, ZVObjectBase* other, const Help (&list)[N]) {
    VAR(shown) = L_empty;
    for (const Help& help : list) {
        const Box& b = help.box;
        if (ZVBool(CALL(check_mousehover, kX0 + b.l, kY0 + b.t, kX0 + b.r, kY0 + b.b))) {
            if (help.second == 0)
                VAR(shown) = CALL(scrScript, help.row, ZVGlobal(*help.grid));
            else
                VAR(shown) = Joined(self, other, help.row, help.second);
            return;
        }
    }
}

//> var music = scrScript(140, global.LOC_ui) + " " + scrScript(29, global.LOC_ui);
//> var effects = scrScript(141, global.LOC_ui) + " " + scrScript(29, global.LOC_ui);
//> text_init(2, c_white, 2, 0);
//> draw_text(626, 174, scrScript(global.my_palette, global.LOC_pal));
//> if (global.language != 1 && global.language != 2 && global.language != 3)
//>     draw_text(625, 174, scrScript(global.my_palette, global.LOC_pal));
//> draw_text(626, 186, music + ": " + string(global.volume_ini));
//> draw_text(626, 199, effects + ": " + string(global.sfxvolume_ini));
//> text_init(4, c_black, 1, 1);
//> draw_text_hext(536, 234 + global.newvalign[0] - 2, shown, sep, 170);
void StatusLines(ZVObjectBase* self, ZVObjectBase* other) {
    ZVRValue music = Joined(self, other, 140, 29);
    ZVRValue effects = Joined(self, other, 141, 29);
    CALL(text_init, 2, c_white, fa_right, fa_top);
    ZVRValue palette = CALL(scrScript, GVAR(my_palette), GVAR(LOC_pal));
    ZVVQL_draw_text(626, 174, ZVText(palette));
    if (GVAR(language) != 1 && GVAR(language) != 2 && GVAR(language) != 3)
        ZVVQL_draw_text(625, 174, ZVText(palette));
    ZVVQL_draw_text(626, 186, ZVText(music + L_colon_sp + FUNC(string, GVAR(volume_ini))));
    ZVVQL_draw_text(626, 199, ZVText(effects + L_colon_sp + FUNC(string, GVAR(sfxvolume_ini))));
    CALL(text_init, 4, c_black, fa_center, fa_middle);
    CALL(draw_text_hext, 536, 234 + GVAR(newvalign)[0] - 2, VAR(shown), VAR(sep), 170);
}
}  // namespace

//> function option_tab_options() {
//>     palette_basic();
//>     draw_sprite(295, options_tab, x0, y0);
//>     text_init(4, c_black, 1, 0);
//>     draw_text(x0 + 42, y0 + 23, scrScript(400, global.LOC_ui));
//>     draw_text(x0 + 120, y0 + 23, scrScript(401, global.LOC_ui));
//>     draw_text(x0 + 198, y0 + 23, scrScript(402, global.LOC_ui));
//>     draw_text(x0 + 43 + 78 * options_tab, y0 + 23, scrScript(400 + options_tab, global.LOC_ui));
//>     clickable(x0 + 11, y0 + 6, x0 + 21, y0 + 16, "ex");
//>     if (thing_pressed == "ex") { thing(); audio_play_sound_ext(27, 1, 0); tab = 0; }
//>     clickable(x0 + 4, y0 + 22, x0 + 80, y0 + 36, "tab1");
//>     clickable(x0 + 82, y0 + 22, x0 + 158, y0 + 36, "tab2");
//>     clickable(x0 + 160, y0 + 22, x0 + 236, y0 + 36, "tab3");
//>     if (thing_pressed == "tab1") { thing(); audio_play_sound_ext(27, 1, 0); options_tab = 0; }
//>     if (thing_pressed == "tab2") { thing(); audio_play_sound_ext(27, 1, 0); options_tab = 1; }
//>     if (thing_pressed == "tab3") { thing(); audio_play_sound_ext(27, 1, 0); options_tab = 2; }
//>     if (options_tab == 2) <the language page>;
//>     if (options_tab == 0) { <the display and sound page>; <its hover help>; }
//>     if (options_tab == 1) { <the interface and play switches>; <their hover help>; }
//>     <the status lines and the help text>;
//> }
ZVRValue& vql_Script_option_tab_options(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    CALL(palette_basic);
    ZVVQL_draw_sprite(self, 295, static_cast<float>(ZVReal(VAR(options_tab))), kX0, kY0);
    CALL(text_init, 4, c_black, fa_center, fa_top);
    for (int page = 0; page < 3; ++page)
        ZVVQL_draw_text(static_cast<float>(kX0 + 42 + 78 * page), kY0 + 23,
                        ZVText(CALL(scrScript, 400 + page, GVAR(LOC_ui))));
    for (int page = 0; page < 3; ++page)
        if (VAR(options_tab) == page)
            ZVVQL_draw_text(static_cast<float>(kX0 + 43 + 78 * page), kY0 + 23,
                            ZVText(CALL(scrScript, 400 + page, GVAR(LOC_ui))));
    Button(self, other, {11, 6, 21, 16}, L_ex);
    if (VAR(thing_pressed) == L_ex) {
        CALL(thing);
        CALL(audio_play_sound_ext, 27, 1, 0);
        VAR(tab) = 0;
    }
    const char* const pages[] = {"tab1", "tab2", "tab3"};
    for (int page = 0; page < 3; ++page)
        Button(self, other, {4 + 78 * page, 22, 80 + 78 * page, 36}, ZVString(pages[page]));
    for (int page = 0; page < 3; ++page) {
        if (Pressed(self, pages[page])) {
            CALL(thing);
            CALL(audio_play_sound_ext, 27, 1, 0);
            VAR(options_tab) = page;
        }
    }
    if (VAR(options_tab) == 2) LanguagePage(self, other);
    if (VAR(options_tab) == 0) {
        DisplayPage(self, other);
        HoverHelp(self, other, kDisplayHelp);
    }
    if (VAR(options_tab) == 1) {
        for (const Switch& s : kPlaySwitches) SwitchRow(self, other, s);
        HoverHelp(self, other, kPlayHelp);
    }
    StatusLines(self, other);
    return result;
}
