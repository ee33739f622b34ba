// The custom events' window, drawn every frame once the file is read: the picture in its layout
// ("0" small and framed, "1" full, "2" full with a text box), the option strip, the title and the
// typed-out text, the threat badge, the options with their locks, the author line and the card's
// status labels.
#include <cmath>
#include <span>

#include "game/customevents/customevents.h"

using namespace game_objects;

namespace {
ZVLiteral L_2("2");
ZVLiteral L_by_colon_sp("by: ");

constexpr int32_t kRow = kCustomEventRow;
constexpr int32_t kAuthor = 2, kLayout = 5, kWavyArt = 38, kWavySpeed = 39, kDrawUi = 60, kBoxLeft = 61;
// The sprites: the default picture, the small layout's overlay, the window frames (76 the text
// box layout's), the option strip (12 to 17 the locked covers), the text box fill, the threat badge.
constexpr int32_t kDefaultPicture = 108, kPictureLayer = 117, kWindowFrames = 115, kBoxFrame = 76,
                  kOptionStrip = 114, kBoxFill = 75, kThreatBadge = 243;
constexpr int32_t kTitleFont = 7, kLabelFont = 2, kAuthorFont = 4;
// The text box's corners when the file gives none (or no number).
constexpr double kBoxDefaults[4] = {100, 100, 150, 150};

// One option of a layout: its lock, the label's x, the button's x edges and the locked cover.
struct OptionPlace {
    SZVVar* allowed;
    int32_t x, x1, x2, cover;
};
const OptionPlace kOne[] = {{&g_VAR_allowA, 256, 5, 506, 12}};
const OptionPlace kTwo[] = {{&g_VAR_allowA, 128, 5, 254, 13}, {&g_VAR_allowB, 384, 257, 506, 14}};
const OptionPlace kThree[] = {
    {&g_VAR_allowA, 90, 5, 170, 15}, {&g_VAR_allowB, 258, 173, 338, 16}, {&g_VAR_allowC, 425, 341, 506, 17}};

// A record cell read as a number; one that holds none, or NaN or an infinite one, gives `fallback`.
double CellNumber(const ZVRValue& cell, double fallback) {
    double parsed = 0;
    if (cell.Kind() == VALUE_STRING)
        return tryParseDouble(ZVText(cell), &parsed) && std::isfinite(parsed) ? parsed : fallback;
    return cell.Kind() == VALUE_NUMBER && std::isfinite(ZVReal(cell)) ? ZVReal(cell) : fallback;
}

//> text_init(7, c_black, fa_left, fa_top);
//> draw_text_zur(37, 11, string_hash_to_newline(string_upper(event_name)), 0, 2, 0);
void Title(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(text_init, kTitleFont, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 37, 11, FUNC(string_hash_to_newline, FUNC(string_upper, VAR(event_name))), 0, 2, 0);
}
}  // namespace

//> if (big == "0") {
//>     if (has_image && wavy_art == "0") draw_sprite(event_image, 0, 16, 53);
//>     if (has_image && wavy_art == "1") draw_wavy(16, 53, event_image, 0, 1, 0.05, sinus * real(wavy_speed));
//>     if (!has_image) draw_wavy(16, 53, 108, event_index, 4 - 4 * amp_mix, freq, 0);
//> }
//> if (big == "1" || big == "2") {
//>     if (wavy_art == "0") draw_sprite_ext(event_image, 0, 3, 3, 1, 1, 0, c_white, 1);
//>     else draw_wavy(3, 3, event_image, 0, 1, 0.05, sinus * real(wavy_speed));
//> }
bool CustomEventPicture(ZVObjectBase* self, ZVObjectBase* other) {
    const ZVRValue layout = VAR(custom_fanevent)[kRow][kLayout];
    const ZVRValue wavy = VAR(custom_fanevent)[kRow][kWavyArt];
    const double phase = ZVReal(VAR(sinus)) * CellNumber(VAR(custom_fanevent)[kRow][kWavySpeed], 0);
    if (layout == L_0) {
        const bool own = ZVBool(VAR(has_image));
        if (own && wavy == L_0) ZVVQL_draw_sprite(self, ZVInt(VAR(event_image)), 0, 16, 53);
        if (own && wavy == L_1) CALL(draw_wavy, 16, 53, VAR(event_image), 0, 1, 0.05, phase);
        if (!own)
            CALL(draw_wavy, 16, 53, kDefaultPicture, VAR(event_index), 4 - 4 * VAR(amp_mix), VAR(freq), 0);
        return true;
    }
    if (layout == L_1 || layout == L_2) {
        if (wavy == L_0)
            ZVVQL_draw_sprite_ext(self, ZVInt(VAR(event_image)), 0, 3, 3, 1, 1, 0, c_white, 1);
        else
            CALL(draw_wavy, 3, 3, VAR(event_image), 0, 1, 0.05, phase);
    }
    return false;
}

//> if (big != "2") {
//>     <the title>
//>     text_init(my_font, c_white, fa_center, fa_middle);
//>     draw_text_event(362, 140 + hh, string_hash_to_newline(<shown>), 1);
//> } else {
//>     if (draw_ui == "1") { draw_sprite(115, 76, 0, 0); <the title> }
//>     var x1 = real(x1), y1 = real(y1), x2 = real(x2), y2 = real(y2);
//>     draw_sprite_ext(75, 0, x1, y1, x2 - x1, y2 - y1, 0, c_white, 1);
//>     text_init(my_font, c_white, fa_center, fa_top);
//>     draw_text_hext(x1 + (x2 - x1) / 2, y1 + 5, string_hash_to_newline(<shown>), sep, (x2 - x1) - 8);
//> }
// A corner that holds no number takes its default, a text box drawn as the file gives it.
void CustomEventTexts(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& shown) {
    if (VAR(custom_fanevent)[kRow][kLayout] != L_2) {
        Title(self, other);
        CALL(text_init, VAR(my_font), c_white, fa_center, fa_middle);
        CALL(draw_text_event, 362, 140 + VAR(hh), FUNC(string_hash_to_newline, shown), 1);
        return;
    }
    if (VAR(custom_fanevent)[kRow][kDrawUi] == L_1) {
        ZVVQL_draw_sprite(self, kWindowFrames, kBoxFrame, 0, 0);
        Title(self, other);
    }
    double box[4];
    for (int32_t k = 0; k < 4; ++k)
        box[k] = CellNumber(VAR(custom_fanevent)[kRow][kBoxLeft + k], kBoxDefaults[k]);
    const double x1 = box[0], y1 = box[1], x2 = box[2], y2 = box[3];
    ZVVQL_draw_sprite_ext(self, kBoxFill, 0, static_cast<float>(x1), static_cast<float>(y1),
                          static_cast<float>(x2 - x1), static_cast<float>(y2 - y1), 0, c_white, 1);
    CALL(text_init, VAR(my_font), c_white, fa_center, fa_top);
    CALL(draw_text_hext, x1 + (x2 - x1) / 2, y1 + 5, FUNC(string_hash_to_newline, shown), VAR(sep),
         (x2 - x1) - 8);
}

//> if (active != 1) exit;
//> <the picture by its layout>; if (big == "0") { draw_sprite(117, 0, 0, 0); draw_sprite(115, 0, 0, 0); }
//> choice_img = event_choices - 1; draw_sprite(114, choice_img, xx, yy + 223);
//> message_draw = string_copy(event_flavor, 0, characters);
//> <the title and the text, shown as message_draw>
//> if (global.mechanics_threat == true && global.spell_shroud == 0) draw_sprite(243, global.map_threat[my_location], 304, 0);
//> else draw_sprite(243, 0, 304, 0);
//> text_init(2, c_black, fa_center, fa_middle);
//> if (!instance_exists(o_cardupgrade)) for each option of the layout:
//>     if (allow<i>) event_option(<x>, 248, event[i][0], <x1>, 223, <x2>, 274, c_black, i);
//>     else { draw_sprite(114, <cover>, xx, yy + 223); event_option_ext(<x>, 248, event[i][0], <x1>, 223, <x2>, 274, c_white, i, allow<i>); }
//> if (author != "") { text_init(4, c_black, fa_left, fa_top); draw_text_zur(5, 275, "by: " + author, 1); }
//> if (draw_ui == "1") { draw_script_event_location(); draw_cardpack(); draw_timecard(); }
void CustomEventWindow(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(active) != 1) return;
    const bool ui = VAR(custom_fanevent)[kRow][kDrawUi] == L_1;
    if (CustomEventPicture(self, other)) {
        ZVVQL_draw_sprite(self, kPictureLayer, 0, 0, 0);
        ZVVQL_draw_sprite(self, kWindowFrames, 0, 0, 0);
    }
    const int32_t choices = ZVInt(VAR(event_choices));
    VAR(choice_img) = choices - 1;
    ZVVQL_draw_sprite(self, kOptionStrip, static_cast<float>(choices - 1),
                      static_cast<float>(ZVReal(VAR(xx))), static_cast<float>(ZVReal(VAR(yy)) + 223));
    VAR(message_draw) = FUNC(string_copy, VAR(event_flavor), 0, VAR(characters));
    CustomEventTexts(self, other, VAR(message_draw));
    if (GVAR(mechanics_threat) == true && GVAR(spell_shroud) == 0)
        ZVVQL_draw_sprite(self, kThreatBadge, static_cast<float>(ZVReal(GVAR(map_threat)[VAR(my_location)])),
                          304, 0);
    else
        ZVVQL_draw_sprite(self, kThreatBadge, 0, 304, 0);
    CALL(text_init, kLabelFont, c_black, fa_center, fa_middle);
    if (!ZVVQL_instance_exists(self, other, o_cardupgrade)) {
        std::span<const OptionPlace> places =
            choices == 1 ? std::span<const OptionPlace>(kOne)
                         : (choices == 2 ? std::span<const OptionPlace>(kTwo)
                                         : (choices == 3 ? std::span<const OptionPlace>(kThree)
                                                         : std::span<const OptionPlace>()));
        int32_t i = 0;
        for (const OptionPlace& place : places) {
            ++i;
            const ZVRValue allowed = ZVVar(self, *place.allowed);
            if (ZVBool(allowed)) {
                CALL(event_option, place.x, 248, VAR(event)[i][0], place.x1, 223, place.x2, 274, c_black, i);
            } else {
                ZVVQL_draw_sprite(self, kOptionStrip, static_cast<float>(place.cover),
                                  static_cast<float>(ZVReal(VAR(xx))),
                                  static_cast<float>(ZVReal(VAR(yy)) + 223));
                CALL(event_option_ext, place.x, 248, VAR(event)[i][0], place.x1, 223, place.x2, 274, c_white,
                     i, allowed);
            }
        }
    }
    const ZVRValue author = VAR(custom_fanevent)[kRow][kAuthor];
    if (author != L_empty) {
        CALL(text_init, kAuthorFont, c_black, fa_left, fa_top);
        CALL(draw_text_zur, 5, 275, L_by_colon_sp + author, 1);
    }
    if (ui) {
        CALL(draw_script_event_location);
        CALL(draw_cardpack);
        CALL(draw_timecard);
    }
}
