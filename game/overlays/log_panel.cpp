// The run's log: each logged message's banner (o_popup), which pushes the message with its time
// onto the 20 lines of the log panel (o_popup_up); the full log's backdrop (o_log), closed by a
// press; and the paranoia messages (o_popup_gen).
#include <array>
#include <string>

#include "game/overlays/overlays.h"

namespace {
using namespace game_objects;

ZVLiteral L_colon_0(":0");
ZVLiteral L_hash6("######");
constexpr int kLines = 20;
// The widest message that keeps its time stamp, in pixels of the font in effect.
constexpr int32_t kStampedWidth = 475;
// Steps a banner shows, and steps the newest line stays marked as new.
constexpr int32_t kBannerSteps = 96;
constexpr int32_t kNewSteps = 30;
// The baseline of the panel's bottom row, and its centre.
constexpr int32_t kBaseline = 337;
constexpr int32_t kCentre = 256;
// The full log's title: a row of the interface texts.
constexpr int32_t kTitleRow = 7;

// The panel's lines, newest first: line01 ... line20.
SZVVar& Line(int n) {
    static const std::array<SZVVar*, kLines> lines = {
        &g_VAR_line01, &g_VAR_line02, &g_VAR_line03, &g_VAR_line04, &g_VAR_line05,
        &g_VAR_line06, &g_VAR_line07, &g_VAR_line08, &g_VAR_line09, &g_VAR_line10,
        &g_VAR_line11, &g_VAR_line12, &g_VAR_line13, &g_VAR_line14, &g_VAR_line15,
        &g_VAR_line16, &g_VAR_line17, &g_VAR_line18, &g_VAR_line19, &g_VAR_line20};
    return *lines[static_cast<size_t>(n - 1)];
}

//> (n < 10 ? ":0" : ":") + string(n)
ZVRValue TwoDigits(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& n) {
    return (n < 10 ? ZVRValue(L_colon_0) : ZVRValue(L_colon)) + FUNC(string, n);
}

//> line<newest> + "#" + line<n>  // then "#" and each line n from newest - 1 down to 01
ZVRValue Block(ZVObjectBase* self, int newest) {
    ZVRValue block = ZVVar(self, Line(newest));
    for (int n = newest - 1; n >= 1; n--) block = block + L_hash + ZVVar(self, Line(n));
    return block;
}

//> draw_text_zur(x, 337 + global.newvalign[3], string_hash_to_newline(text), 0);
void BottomText(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& x, const ZVRValue& text) {
    CALL(draw_text_zur, x, kBaseline + GVAR(newvalign)[3], FUNC(string_hash_to_newline, text), 0);
}
}  // namespace

// o_popup: one message's banner.

//> alarm[0] = 96;
//> alarm[1] = 1;
void vql_Object_o_popup_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVAlarm(self, 0) = kBannerSteps;
    ZVAlarm(self, 1) = 1;
}

void vql_Object_o_popup_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}

// Without a panel in the room the message is shown on its banner only.
//> if (my_text != "") {
//>     with (o_popup_up) { line<n> = line<n - 1>; }  // n = 20 down to 2
//>     var separator = global.language == 1 ? "" : ":";
//>     if (string_width(my_text) > 475) o_popup_up.line01 = my_text;
//>     else o_popup_up.line01 = "[" + string(current_hour) + <minutes> + <seconds> + "]" + separator + " " + my_text;
//> }
//> o_popup_up.timer = 30;
void vql_Object_o_popup_Alarm_1(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(my_text) != L_empty) {
        ZVRValue separator = GVAR(language) == 1 ? ZVRValue(L_empty) : ZVRValue(L_colon);
        ZVRValue line = VAR(my_text);
        if (!(FUNC(string_width, VAR(my_text)) > kStampedWidth))
            line = L_lbracket + FUNC(string, VAR(current_hour)) +
                   TwoDigits(self, other, VAR(current_minute)) + TwoDigits(self, other, VAR(current_second)) +
                   L_rbracket + separator + L_sp + VAR(my_text);
        WITH(o_popup_up) {
            for (int n = kLines; n >= 2; n--) ZVVar(self, Line(n)) = ZVVar(self, Line(n - 1));
            VAR(line01) = line;
        }
    }
    WITH(o_popup_up) VAR(timer) = kNewSteps;
}

//> text_init(2, 16777215, 1, 1);
//> draw_sprite(sprite_index, image_index, x, y);
//> draw_text(x + 256, y + 16, string_hash_to_newline(my_text));
//> draw_set_valign(0);
void vql_Object_o_popup_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(text_init, 2, c_white, fa_center, fa_middle);
    ZVVQL_draw_sprite(self, ZVInt(VAR(sprite_index)), static_cast<float>(ZVReal(VAR(image_index))),
                      static_cast<float>(ZVReal(VAR(x))), static_cast<float>(ZVReal(VAR(y))));
    FUNC(draw_text, VAR(x) + kCentre, VAR(y) + 16, FUNC(string_hash_to_newline, VAR(my_text)));
    ZVVQL_draw_set_valign(fa_top);
}

// o_popup_up: the log panel.

//> line01 = _transl.popup_intro[1];
//> line02 = _transl.popup_intro[0];
//> line<n> = "";  // n = 03 to 20
//> timer = 0;
void vql_Object_o_popup_up_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(line01) = ZVAt(_transl, g_VAR_popup_intro)[1];
    VAR(line02) = ZVAt(_transl, g_VAR_popup_intro)[0];
    for (int n = 3; n <= kLines; n++) ZVVar(self, Line(n)) = L_empty;
    VAR(timer) = 0;
}

void vql_Object_o_popup_up_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(timer) > 0) VAR(timer) -= 1;
}

// Without the run screen in the room no summary can be showing: the panel draws.
//> if (o_newgod.endscreen == true) exit;
//> if (instance_exists(o_log)) {
//>     text_init(4, 16777215, 1, 2);
//>     draw_text_zur(256 - aa, 337 + global.newvalign[3], string_hash_to_newline(<line20 to line01, "#" between>), 0);
//>     text_init(2, 16777215, 1, 0);
//>     draw_text_zur(256, 10, string_hash_to_newline(scrScript(7, global.LOC_ui)), 0);
//>     exit;
//> }
//> if (global.language == 0 || global.language == 5 || global.language == 6) text_init(4, 16777215, 1, 2);
//> else text_init(2, 16777215, 1, 2);
//> aa = 0;
//> var flying = instance_exists(o_degradableimage) && o_degradableimage.trafil <= 0;
//> var hit = instance_exists(o_degradableimage) && o_degradableimage.trafil > 0;
//> if (flying) exit;
//> if (hit) draw_set_color(16777215);
//> var block = global.language == 0 ? line04 + "#" + line03 + "#" + line02 + "#" + line01 : line03 + "#" + line02 + "#" + line01;
//> draw_text_zur(256 - aa, 337 + global.newvalign[3], string_hash_to_newline(block), 0);
//> if (global.language == 1 || global.language == 2 || global.language == 3) exit;
//> if (hit) { if (timer > 0) draw_text_zur(255 - aa, 337 + global.newvalign[3], string_hash_to_newline("######" + line01), 0); }
//> else draw_text_zur(255 - aa, 337 + global.newvalign[3], string_hash_to_newline((global.language == 0 ? "###" : "##") + line01), 0);
void vql_Object_o_popup_up_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (ZVVQL_instance_exists(self, other, o_newgod) && ZVAt(o_newgod, g_VAR_endscreen) == true) return;
    if (ZVVQL_instance_exists(self, other, o_log)) {
        CALL(text_init, 4, c_white, fa_center, fa_bottom);
        BottomText(self, other, kCentre - VAR(aa), Block(self, kLines));
        CALL(text_init, 2, c_white, fa_center, fa_top);
        CALL(draw_text_zur, kCentre, 10,
             FUNC(string_hash_to_newline, CALL(scrScript, kTitleRow, GVAR(LOC_ui))), 0);
        return;
    }
    const ZVRValue language = GVAR(language);
    if (language == 0 || language == 5 || language == 6)
        CALL(text_init, 4, c_white, fa_center, fa_bottom);
    else
        CALL(text_init, 2, c_white, fa_center, fa_bottom);
    VAR(aa) = 0;
    const bool picture = ZVVQL_instance_exists(self, other, o_degradableimage);
    const bool hit = picture && ZVAt(o_degradableimage, g_VAR_trafil) > 0;
    if (picture && !hit) return;
    if (hit) ZVVQL_draw_set_colour(c_white);
    BottomText(self, other, kCentre - VAR(aa), Block(self, language == 0 ? 4 : 3));
    if (language == 1 || language == 2 || language == 3) return;
    if (hit) {
        if (VAR(timer) > 0) BottomText(self, other, kCentre - 1 - VAR(aa), L_hash6 + VAR(line01));
    } else {
        BottomText(self, other, kCentre - 1 - VAR(aa),
                   (language == 0 ? ZVRValue(L_hash3) : ZVRValue(L_hash2)) + VAR(line01));
    }
}

// o_log: the full log's backdrop.

void vql_Object_o_log_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite_ext(self, ZVInt(VAR(sprite_index)), 0, 0, 0, 1, 1, 0, c_black, 1);
}

void vql_Object_o_log_Mouse_4(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}

// o_popup_gen: the paranoia messages.

void vql_Object_o_popup_gen_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVAlarm(self, 0) = 300 + ZVVQL_random(300);
}

//> alarm[0] = 450 + random(450);
//> if (global.status_paranoia > 0 && global.allies > 0)
//>     log(choose(_transl.dec_misc[23], _transl.dec_misc[24], _transl.dec_misc[25]));
void vql_Object_o_popup_gen_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVAlarm(self, 0) = 450 + ZVVQL_random(450);
    if (GVAR(status_paranoia) > 0 && GVAR(allies) > 0) {
        ZVRValue a = ZVAt(_transl, g_VAR_dec_misc)[23];
        ZVRValue b = ZVAt(_transl, g_VAR_dec_misc)[24];
        ZVRValue c = ZVAt(_transl, g_VAR_dec_misc)[25];
        ZVRValue* choices[] = {&a, &b, &c};
        ZVRValue picked;
        ZVVQL_choose(picked, 3, choices);
        CALL(log, picked);
    }
}
