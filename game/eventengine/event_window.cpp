// The event window, drawn every frame: the parent's Draw (the picture panel, the card's panned
// picture, the window frame), the window's fixed parts that cards with a Draw of their own draw
// too (event_draw_basic: the option area, title, typewritten body, threat badge, option lines,
// card number and header badges), and one option line (event_option: its label with the
// premonition hint, and its immediate-mode button).
#include "game/eventengine/eventengine.h"

namespace {
ZVLiteral L_mechanics_threat("mechanics_threat");
ZVLiteral L_spell_shroud("spell_shroud");
ZVLiteral L_upgrade_premonition("upgrade_premonition");
ZVLiteral L_E("E");
ZVLiteral L_21("21");

constexpr int32_t kTitleFont = 7, kLabelFont = 2, kNumberFont = 4, kRequirementFont = 6;
// The sprites: event pictures (frame 149 the panel's backdrop), the option area, the window frames
// (frame 77 the overlay), the layer between picture and frame, the threat badge.
constexpr int32_t kPictures = 93, kPanelBackdrop = 149, kOptionArea = 114, kWindowFrames = 115,
                  kWindowOverlay = 77, kPictureLayer = 117, kThreatBadge = 243;
constexpr int32_t kFrench = 5;
// The premonition hints of the five tested stats, rows of LOC_ui.
constexpr int32_t kStrengthHint = 158;
// The mystery-choice event's labels "0" to "20" name mysteries 1 to 21, "21" the 22nd.
constexpr int32_t kNamedMysteries = 21, kCustomNamedMysteries = 20;

// One option line of a layout: the label's centre and the button's rectangle.
struct OptionLine {
    int32_t x, y;
    EventButton button;
};
constexpr OptionLine kOneLine[] = {{256, 248, {5, 223, 506, 274}}};
constexpr OptionLine kTwoLines[] = {{128, 248, {5, 223, 254, 274}}, {384, 248, {257, 223, 506, 274}}};
constexpr OptionLine kThreeLines[] = {
    {90, 248, {5, 223, 170, 274}}, {258, 248, {173, 223, 338, 274}}, {425, 248, {341, 223, 506, 274}}};
constexpr OptionLine kFourLines[] = {{128, 236, {5, 223, 254, 247}},
                                     {384, 236, {257, 223, 506, 247}},
                                     {128, 262, {5, 249, 254, 273}},
                                     {384, 262, {257, 249, 506, 273}}};

// A layout code's option area frame, its lines and whether its last option is the marked one
// (white, registered under the layout code, which keeps the hint off it).
struct WindowLayout {
    int32_t code, frame;
    std::span<const OptionLine> lines;
    bool marked;
};
constexpr WindowLayout kLayouts[] = {
    {1, 0, kOneLine, false},   {2, 1, kTwoLines, false},  {3, 2, kThreeLines, false}, {5, 5, kTwoLines, true},
    {7, 7, kThreeLines, true}, {8, 8, kFourLines, false}, {9, 9, kFourLines, true}};

const WindowLayout* FindLayout(const ZVRValue& code) {
    for (const WindowLayout& layout : kLayouts)
        if (code == layout.code) return &layout;
    return nullptr;
}

// The wrap width of an option's label by the layout code.
int32_t LabelWidth(const ZVRValue& code) {
    if (code == 1) return 270;
    if (code == 8 || code == 9) return 245;
    if (code == 3 || code == 7) return 160;
    return 240;
}

// The premonition hint's row for an option's stat, or 0.
int32_t HintRow(const ZVRValue& stat) {
    const ZVLiteral* const kStats[] = {&L_strength, &L_dexterity, &L_perception, &L_knowledge, &L_charisma};
    for (int32_t n = 0; n < 5; ++n)
        if (stat == *kStats[n]) return kStrengthHint + n;
    return 0;
}

// An option's label as shown: with the premonition hint of its stat when the perk or a vanity
// mirror is held, "#" turned into line breaks.
ZVRValue ShownLabel(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& label, const ZVRValue& id) {
    if (ZVBool(FUNC(variable_global_exists, L_upgrade_premonition)) && id < 5 &&
        (GVAR(upgrade_premonition) > 0 || GVAR(item_vanitymirror) > 0)) {
        if (const int32_t row = HintRow(VAR(event)[id][2]); row > 0)
            return FUNC(string_hash_to_newline, label + CALL(scrScript, row, GVAR(LOC_ui)));
    }
    return FUNC(string_hash_to_newline, label);
}

// The name of the mystery a label of the mystery-choice event stands for, or undefined.
// `named` is how many of the labels "0", "1", ... name a mystery (the custom events' lines know 20).
ZVRValue MysteryName(const ZVRValue& label, int32_t named = kNamedMysteries) {
    static SZVVar* const kNames[kNamedMysteries] = {
        &g_VAR_trn_mystery01_name, &g_VAR_trn_mystery02_name, &g_VAR_trn_mystery03_name,
        &g_VAR_trn_mystery04_name, &g_VAR_trn_mystery05_name, &g_VAR_trn_mystery06_name,
        &g_VAR_trn_mystery07_name, &g_VAR_trn_mystery08_name, &g_VAR_trn_mystery09_name,
        &g_VAR_trn_mystery10_name, &g_VAR_trn_mystery11_name, &g_VAR_trn_mystery12_name,
        &g_VAR_trn_mystery13_name, &g_VAR_trn_mystery14_name, &g_VAR_trn_mystery15_name,
        &g_VAR_trn_mystery16_name, &g_VAR_trn_mystery17_name, &g_VAR_trn_mystery18_name,
        &g_VAR_trn_mystery19_name, &g_VAR_trn_mystery20_name, &g_VAR_trn_mystery21_name};
    if (named == kNamedMysteries && label == L_21)
        return ZVAt(game_objects::_transl, g_VAR_trnsl_mystery22)[0];
    for (int32_t n = 0; n < named; ++n)
        if (label == ZVString(std::to_string(n))) return ZVAt(game_objects::_transl, *kNames[n])[0];
    return ZVRValue();
}
}  // namespace

//> draw_sprite(93, 149, 16, 53);
//> pc88_image_draw(0);
//> draw_sprite(117, 0, 0, 0);
//> draw_sprite(115, event_look, 0, 0);
//> event_draw_basic();
void vql_Object_o_event_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite(self, kPictures, kPanelBackdrop, 16, 53);
    CALL(pc88_image_draw, 0);
    ZVVQL_draw_sprite(self, kPictureLayer, 0, 0, 0);
    ZVVQL_draw_sprite(self, kWindowFrames, static_cast<float>(ZVReal(VAR(event_look))), 0, 0);
    CALL(event_draw_basic);
}

//> function event_draw_basic() {
ZVRValue& vql_Script_event_draw_basic(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    const WindowLayout* layout = FindLayout(VAR(event_choices));
    VAR(choice_img) = layout != nullptr ? layout->frame : 0;
    //>     var correction = (global.language == 5 && (event_name == _transl.evt138[0] || event_name == _transl.evt143[0])) ? 1 : 0;
    int32_t correction = 0;
    if (GVAR(language) == kFrench && (VAR(event_name) == ZVAt(game_objects::_transl, g_VAR_evt138)[0] ||
                                      VAR(event_name) == ZVAt(game_objects::_transl, g_VAR_evt143)[0]))
        correction = 1;
    ZVVQL_draw_sprite(self, kWindowFrames, kWindowOverlay, 0, 0);
    ZVVQL_draw_sprite(self, kOptionArea, static_cast<float>(ZVReal(VAR(choice_img))),
                      static_cast<float>(ZVReal(VAR(xx))), static_cast<float>(ZVReal(VAR(yy) + 223)));
    CALL(text_init, kTitleFont, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 37, 11, FUNC(string_hash_to_newline, VAR(event_name)), 0, 2, 0);
    CALL(text_init, VAR(my_font), c_white, fa_center, fa_middle);
    VAR(message_draw) = FUNC(string_copy, VAR(event_flavor), 0, VAR(characters));
    CALL(draw_text_hext, 365, 142 + VAR(hh), VAR(message_draw), VAR(sep) - correction, 283);
    //>     if (variable_global_exists("mechanics_threat") && variable_global_exists("spell_shroud"))
    //>         draw_sprite(243, (global.mechanics_threat == 1 && global.spell_shroud == 0) ? global.map_threat[my_location] : 0, 304, 0);
    if (ZVBool(FUNC(variable_global_exists, L_mechanics_threat)) &&
        ZVBool(FUNC(variable_global_exists, L_spell_shroud))) {
        ZVRValue badge = GVAR(mechanics_threat) == 1 && GVAR(spell_shroud) == 0
                             ? ZVRValue(GVAR(map_threat)[VAR(my_location)])
                             : ZVRValue(0);
        ZVVQL_draw_sprite(self, kThreatBadge, static_cast<float>(ZVReal(badge)), 304, 0);
    }
    CALL(text_init, kLabelFont, c_black, fa_center, fa_middle);
    //>     if (!instance_exists(o_cardupgrade)) <the option lines of the layout>
    if (!ZVVQL_instance_exists(self, other, game_objects::o_cardupgrade) && layout != nullptr) {
        int32_t id = 0;
        for (const OptionLine& line : layout->lines) {
            ++id;
            const bool marked = layout->marked && id == static_cast<int32_t>(layout->lines.size());
            const EventButton& b = line.button;
            CALL(event_option, line.x, line.y, VAR(event)[id][0], b.x1, b.y1, b.x2, b.y2,
                 marked ? c_white : c_black, marked ? layout->code : id);
        }
    }
    EventWindowFooter(self, other);
    //> }
    return result;
}

//> text_init(4, c_white, fa_right, fa_top);
//> draw_text_zur(501, 276, string_hash_to_newline("E" + string(numer) + "/" + string(global.eventcards)), 0);
//> draw_text_zur(500, 276, string(global.eventcards), 0);
//> draw_script_event_location();
//> draw_cardpack();
//> draw_timecard();
void EventWindowFooter(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(text_init, kNumberFont, c_white, fa_right, fa_top);
    CALL(draw_text_zur, 501, 276,
         FUNC(string_hash_to_newline,
              L_E + FUNC(string, VAR(numer)) + L_slash + FUNC(string, GVAR(eventcards))),
         0);
    CALL(draw_text_zur, 500, 276, FUNC(string, GVAR(eventcards)), 0);
    CALL(draw_script_event_location);
    CALL(draw_cardpack);
    CALL(draw_timecard);
}

//> function event_option(x, y, label, x1, y1, x2, y2, colour, id) {
ZVRValue& vql_Script_event_option(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(9);
    result = ZVRValue();
    const ZVRValue &label = arg[2], &id = arg[8];
    ZVVQL_draw_set_colour(ZVInt(arg[7]));
    const int32_t width = LabelWidth(VAR(event_choices));
    CALL(text_init, kLabelFont, arg[7], fa_center, fa_middle);
    //>     if (variable_global_exists("upgrade_premonition") && id < 5 && (global.upgrade_premonition > 0 || global.item_vanitymirror > 0))
    //>         <label + the hint of event[id][2], for the five tested stats>
    ZVRValue shown = ShownLabel(self, other, label, id);
    //>     if (event_name != _transl.evt125[0]) draw_text_hext(x, y + global.newvalign[0] + 1, shown, sep, width);
    //>     else draw_text_hext(x, y + global.newvalign[0], <the mystery's name, or the label>, sep, width);
    if (VAR(event_name) != ZVAt(game_objects::_transl, g_VAR_evt125)[0]) {
        CALL(draw_text_hext, arg[0], arg[1] + GVAR(newvalign)[0] + 1, shown, VAR(sep), width);
    } else {
        ZVRValue name = MysteryName(label);
        CALL(draw_text_hext, arg[0], arg[1] + GVAR(newvalign)[0],
             ZVBool(FUNC(is_undefined, name)) ? FUNC(string_hash_to_newline, label) : name, VAR(sep), width);
    }
    CALL(clickable, arg[3], arg[4], arg[5], arg[6], label);
    //>     if (instance_exists(omenu_front)) {
    //>         text_init(6, c_black, fa_left, fa_top);
    //>         var required = custom_fanevent[999][64 + 2 * id];   (id 1 to 3)
    //>         if (required != "") draw_text_hext(x1 + 2, y1 + global.newvalign[0], required, sep, 500);
    //>     }
    if (ZVVQL_instance_exists(self, other, game_objects::omenu_front)) {
        CALL(text_init, kRequirementFont, c_black, fa_left, fa_top);
        for (int32_t option = 1; option <= 3; ++option) {
            if (id != option) continue;
            const ZVRValue required = VAR(custom_fanevent)[999][64 + 2 * option];
            if (required != L_empty)
                CALL(draw_text_hext, arg[3] + 2, arg[4] + GVAR(newvalign)[0], required, VAR(sep), 500);
        }
    }
    //> }
    return result;
}

// The option line of the custom events' windows: the caller's font and alignment kept, the label at
// the second vertical correction, and a button only for an allowed option.
//> function event_option_ext(x, y, label, x1, y1, x2, y2, colour, id, allowed) {
//>     draw_set_colour(colour);
//>     <the label shown as event_option shows it, the premonition hint included>
//>     if (event_name != _transl.evt125[0]) draw_text_hext(x, y + global.newvalign[2], shown, sep, width);
//>     else draw_text_zur(x, y + global.newvalign[2], <the name of mysteries 1 to 20 for "0" to "19", or the label>, 0);
//>     if (allowed == 1) clickable(x1, y1, x2, y2, label);
//> }
ZVRValue& vql_Script_event_option_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(10);
    result = ZVRValue();
    const ZVRValue &label = arg[2], &id = arg[8];
    ZVVQL_draw_set_colour(ZVInt(arg[7]));
    const int32_t width = LabelWidth(VAR(event_choices));
    ZVRValue shown = ShownLabel(self, other, label, id);
    if (VAR(event_name) != ZVAt(game_objects::_transl, g_VAR_evt125)[0]) {
        CALL(draw_text_hext, arg[0], arg[1] + GVAR(newvalign)[2], shown, VAR(sep), width);
    } else {
        ZVRValue name = MysteryName(label, kCustomNamedMysteries);
        CALL(draw_text_zur, arg[0], arg[1] + GVAR(newvalign)[2],
             ZVBool(FUNC(is_undefined, name)) ? FUNC(string_hash_to_newline, label) : name, 0);
    }
    if (arg[9] == 1) CALL(clickable, arg[3], arg[4], arg[5], arg[6], label);
    return result;
}
