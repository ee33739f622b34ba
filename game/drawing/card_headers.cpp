// The furniture of event cards: the location icon of the card's header, the content-pack labels,
// the day or night card (each with its hover text in the English game), and the start of the
// glitch effect.
#include "game/drawing/drawing.h"

namespace {
ZVLiteral L_linked("linked");
ZVLiteral L_QUELLMOOR_crlf_tab_BASE_GAME("QUELLMOOR\r\n\tBASE GAME");
ZVLiteral L_NIGHT("NIGHT");
ZVLiteral L_DAY("DAY");
ZVLiteral L_rozu_de_vavevov("rozu de vavevov");
ZVLiteral L_tutorial("tutorial");
ZVLiteral L_zud2018("zud2018");
ZVLiteral L_mod("mod");

// The icon sheet and the content-pack label sheet.
constexpr int32_t kIconSheet = 0, kLabelSheet = 100;

// The location tags and their frames of the icon sheet.
struct LocationIcon {
    const char* tag;
    int32_t frame;
};
constexpr LocationIcon kLocationIcons[] = {
    {"forest", 0},          {"city", 1},       {"downtown", 1},   {"hospital", 12},
    {"school", 20},         {"seaside", 21},   {"mansion", 22},   {"village", 27},
    {"item", 31},           {"festival", 79},  {"apartment", 84}, {"apartments", 84},
    {"global", 61},         {"camp", 38},      {"train", 94},     {"otherworld", 95},
    {"lighthouse", 142},    {"gem", 146},      {"vezad", 63},     {"zazi", 67},
    {"dava", 68},           {"vedid", 70},     {"duvo", 71},      {"rioter", 144},
    {"vavuvo", 69},         {"ravevad", 162},  {"zidev", 156},    {"vadidov", 157},
    {"rarora", 166},        {"nails", 151},    {"ruduzi", 172},   {"schoolhospital", 149},
    {"seasideforest", 150}, {"ithotu", 33},    {"athyola", 35},   {"gozu", 34},
    {"atorasu", 32},        {"ygothaeg", 160}, {"zhectast", 155}, {"herald", 169},
    {"kturufu", 48},        {"linked", 62}};

// The pointer where hover texts are drawn: the mouse, or the gamepad cursor's position.
ZVRValue PointerX(ZVObjectBase* self) {
    return GVAR(device) == 99 ? ZVRValue(VAR(mouse_x)) : ZVRValue(ZVAt(game_objects::o_cursor, g_VAR_x));
}
ZVRValue PointerY(ZVObjectBase* self) {
    return GVAR(device) == 99 ? ZVRValue(VAR(mouse_y)) : ZVRValue(ZVAt(game_objects::o_cursor, g_VAR_y));
}

// A label of the content-pack sheet: the frame of the caller's `card_pack` among the tags the
// drawer knows, or -1.
struct PackFrame {
    ZVLiteral& tag;
    int32_t frame;
};
int32_t LabelFrame(ZVObjectBase* self, std::initializer_list<PackFrame> known) {
    for (const PackFrame& pack : known) {
        if (VAR(card_pack) == pack.tag) return pack.frame;
    }
    return -1;
}

// The hover text of the pack label drawers: the base game's name for its tag, nothing for the
// others, drawn `offset` pixels right of the pointer.
void PackHover(ZVObjectBase* self, ZVObjectBase* other, int32_t offset) {
    VAR(card_text) = VAR(card_pack) == L_dedez ? L_QUELLMOOR_crlf_tab_BASE_GAME : L_empty;
    CALL(draw_text_zur, PointerX(self) + offset, PointerY(self), VAR(card_text), 1, 0, 0);
}
}  // namespace

// A value that is neither a tag nor a number names no frame: no icon is drawn for it.
//> function draw_script_event_location() {
//>     switch (event_location) {
//>         case <tag>: location_icon = <frame>; break;  // each row of kLocationIcons
//>         default: location_icon = event_location;
//>     }
//>     if (event_location == "linked" && !instance_exists(omenu_front))
//>         draw_sprite_ext(global.custom_character[global.isCharacter_custom][18], 0, 11, 36 + hh, 1, 1, 0, c_white, 1);
//>     else draw_sprite_ext(spr_icons, location_icon, 11, 36 + hh, 1, 1, 0, c_white, 1);
//>     text_init(2, 0, 0, 0);
//>     if (check_mousehover(11, 36, 29, 54) == 1 && global.language == 0) {
//>         if (global.device == 99) draw_text_zur(mouse_x + 9, mouse_y, event_location, 1, 0, 0);
//>         else draw_text_zur(o_cursor.x + 9, o_cursor.y, event_location, 1, 0, 0);
//>     }
//> }
ZVRValue& vql_Script_draw_script_event_location(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(location_icon) = VAR(event_location);
    for (const LocationIcon& icon : kLocationIcons) {
        if (VAR(event_location) == ZVString(icon.tag)) {
            VAR(location_icon) = icon.frame;
            break;
        }
    }
    ZVRValue y = 36 + VAR(hh);
    if (VAR(event_location) == L_linked && !ZVVQL_instance_exists(self, other, game_objects::omenu_front)) {
        ZVRValue sprite = GVAR(custom_character)[GVAR(isCharacter_custom)][18];
        ZVVQL_draw_sprite_ext(self, ZVInt(sprite), 0, 11, static_cast<float>(ZVReal(y)), 1, 1, 0, c_white, 1);
    } else {
        ZVRValue icon = VAR(location_icon);
        double frame = 0;
        bool numeric = icon.Kind() != VALUE_STRING || tryParseDouble(ZVText(icon), &frame);
        if (numeric) {
            ZVVQL_draw_sprite_ext(self, kIconSheet, static_cast<float>(ZVReal(icon)), 11,
                                  static_cast<float>(ZVReal(y)), 1, 1, 0, c_white, 1);
        }
    }
    CALL(text_init, 2, c_black, fa_left, fa_top);
    if (CALL(check_mousehover, 11, 36, 29, 54) == 1 && GVAR(language) == 0) {
        CALL(draw_text_zur, PointerX(self) + 9, PointerY(self), VAR(event_location), 1, 0, 0);
    }
    return result;
}

//> function draw_cardpack() {
//>     if (card_pack == "dedez") draw_sprite_ext(spr_cardpack, 0, 322, 4 + hh, 1, 1, 0, c_white, 1);
//>     if (card_pack == "rozu de vavevov") draw_sprite_ext(spr_cardpack, 1, 322, 4 + hh, 1, 1, 0, c_white, 1);
//>     if (card_pack == "tutorial") draw_sprite_ext(spr_cardpack, 3, 322, 4 + hh, 1, 1, 0, c_white, 1);
//>     text_init(2, 0, 0, 0);
//>     if (check_mousehover(322, 4, 346, 28) == 1 && global.language == 0) {
//>         card_text = (card_pack == "dedez") ? "QUELLMOOR\r\n\tBASE GAME" : "";
//>         draw_text_zur(<pointer x> + 9, <pointer y>, card_text, 1, 0, 0);
//>     }
//> }
ZVRValue& vql_Script_draw_cardpack(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    int32_t frame = LabelFrame(self, {{L_dedez, 0}, {L_rozu_de_vavevov, 1}, {L_tutorial, 3}});
    if (frame >= 0)
        ZVVQL_draw_sprite_ext(self, kLabelSheet, static_cast<float>(frame), 322,
                              static_cast<float>(ZVReal(4 + VAR(hh))), 1, 1, 0, c_white, 1);
    CALL(text_init, 2, c_black, fa_left, fa_top);
    if (CALL(check_mousehover, 322, 4, 346, 28) == 1 && GVAR(language) == 0) PackHover(self, other, 9);
    return result;
}

//> function draw_cardpack_end() {
//>     if (card_pack == "dedez") draw_sprite_ext(spr_cardpack, 0, 478, 5 + hh, 1, 1, 0, c_white, 1);
//>     if (card_pack == "rozu de vavevov") draw_sprite_ext(spr_cardpack, 1, 478, 5 + hh, 1, 1, 0, c_white, 1);
//>     text_init(2, 0, 0, 0);
//>     if (check_mousehover(478, 5, 502, 29) == 1) {
//>         card_text = (card_pack == "dedez") ? "QUELLMOOR\r\n\tBASE GAME" : "";
//>         draw_text_zur(<pointer x> + 6, <pointer y>, card_text, 1, 0, 0);
//>     }
//> }
ZVRValue& vql_Script_draw_cardpack_end(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    int32_t frame = LabelFrame(self, {{L_dedez, 0}, {L_rozu_de_vavevov, 1}});
    if (frame >= 0)
        ZVVQL_draw_sprite_ext(self, kLabelSheet, static_cast<float>(frame), 478,
                              static_cast<float>(ZVReal(5 + VAR(hh))), 1, 1, 0, c_white, 1);
    CALL(text_init, 2, c_black, fa_left, fa_top);
    if (CALL(check_mousehover, 478, 5, 502, 29) == 1) PackHover(self, other, 6);
    return result;
}

//> function draw_cardpack_outland() {
//>     if (card_pack == "dedez") draw_sprite_ext(spr_cardpack, 0, 7, 36 + hh, 1, 1, 0, merge_color(c_black, c_white, alfa), 1);
//>     if (card_pack == "rozu de vavevov") draw_sprite_ext(spr_cardpack, 1, 7, 36 + hh, 1, 1, 0, merge_color(c_black, c_white, alfa), 1);
//> }
ZVRValue& vql_Script_draw_cardpack_outland(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    int32_t frame = LabelFrame(self, {{L_dedez, 0}, {L_rozu_de_vavevov, 1}});
    if (frame >= 0) {
        ZVRValue colour = FUNC(merge_color, 0, c_white, VAR(alfa));
        ZVVQL_draw_sprite_ext(self, kLabelSheet, static_cast<float>(frame), 7,
                              static_cast<float>(ZVReal(36 + VAR(hh))), 1, 1, 0, ZVInt(colour), 1);
    }
    return result;
}

//> function draw_cardpack_quest() {
//>     if (card_pack == "dedez") draw_sprite_ext(spr_cardpack, 0, 254, 4, 1, 1, 0, merge_color(c_black, c_white, alfa), 1);
//>     if (card_pack == "rozu de vavevov") draw_sprite_ext(spr_cardpack, 1, 254, 4, 1, 1, 0, merge_color(c_black, c_white, alfa), 1);
//> }
ZVRValue& vql_Script_draw_cardpack_quest(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    int32_t frame = LabelFrame(self, {{L_dedez, 0}, {L_rozu_de_vavevov, 1}});
    if (frame >= 0) {
        ZVRValue colour = FUNC(merge_color, 0, c_white, VAR(alfa));
        ZVVQL_draw_sprite_ext(self, kLabelSheet, static_cast<float>(frame), 254, 4, 1, 1, 0, ZVInt(colour),
                              1);
    }
    return result;
}

//> function draw_cardpack_queststart() {
//>     if (card_pack == "dedez") draw_sprite_ext(spr_cardpack, 0, 264, 6, 1, 1, 0, c_white, 1);
//>     if (card_pack == "rozu de vavevov") draw_sprite_ext(spr_cardpack, 1, 264, 6, 1, 1, 0, c_white, 1);
//>     if (card_pack == "zud2018") draw_sprite_ext(spr_cardpack, 2, 264, 6, 1, 1, 0, c_white, 1);
//>     if (card_pack == "mod") draw_sprite_ext(spr_cardpack, 5, 264, 6, 1, 1, 0, c_white, 1);
//> }
ZVRValue& vql_Script_draw_cardpack_queststart(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    int32_t frame = LabelFrame(self, {{L_dedez, 0}, {L_rozu_de_vavevov, 1}, {L_zud2018, 2}, {L_mod, 5}});
    if (frame >= 0)
        ZVVQL_draw_sprite_ext(self, kLabelSheet, static_cast<float>(frame), 264, 6, 1, 1, 0, c_white, 1);
    return result;
}

//> function draw_timecard() {
//>     var night = global.time_hour < 7 || global.time_hour > 21;
//>     draw_sprite(spr_icons, night ? 26 : 24, xx + 11, yy + 59);
//>     text_init(2, 0, 0, 0);
//>     if (check_mousehover(11, 59, 29, 77) == 1 && global.language == 0) {
//>         card_text = night ? "NIGHT" : "DAY";
//>         draw_text_zur(<pointer x> + 9, <pointer y>, card_text, 1, 0, 0);
//>     }
//> }
ZVRValue& vql_Script_draw_timecard(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    bool night = GVAR(time_hour) < 7 || GVAR(time_hour) > 21;
    ZVVQL_draw_sprite(self, kIconSheet, night ? 26 : 24, static_cast<float>(ZVReal(VAR(xx) + 11)),
                      static_cast<float>(ZVReal(VAR(yy) + 59)));
    CALL(text_init, 2, c_black, fa_left, fa_top);
    if (CALL(check_mousehover, 11, 59, 29, 77) == 1 && GVAR(language) == 0) {
        VAR(card_text) = night ? L_NIGHT : L_DAY;
        CALL(draw_text_zur, PointerX(self) + 9, PointerY(self), VAR(card_text), 1, 0, 0);
    }
    return result;
}

// The fragments' region reaches their Create through `glitch_target`, set only while they are made
// (fragments made elsewhere take the whole screen).
//> function create_glitch(count) {
//>     targ = choose(0, 1, 2);
//>     global.glitch_target = targ;
//>     repeat (count) {
//>         a = instance_create(0, 0, o_glitch);
//>         a.target = targ;
//>     }
//>     global.glitch_target = 0;
//> }
ZVRValue& vql_Script_create_glitch(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    VAR(targ) = ZVChoose(0, 1, 2);
    GVAR(glitch_target) = VAR(targ);
    for (int64_t n = static_cast<int64_t>(ZVReal(arg[0])), k = 0; k < n; ++k) {
        VAR(a) = CALL(instance_create, 0, 0, game_objects::o_glitch);
        ZVAt(VAR(a), g_VAR_target) = VAR(targ);
    }
    GVAR(glitch_target) = 0;
    return result;
}
