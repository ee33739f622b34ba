// The panels that offer the custom mysteries: the apartment card's list of rows (name, author,
// art, and a detail box with the place, the step count and the description) and the mystery
// board's markers; a click on either starts the slot's mystery through its controller.
#include "game/custommysteries/custommysteries.h"
#include "game/tables/card_objects.gen.h"

namespace {
ZVLiteral L_crlf_dash5_crlf("\r\n-----\r\n");
ZVLiteral L_mystery01("mystery01");

constexpr int32_t kPanelSprite = 52;
constexpr int32_t kMarkerSprite = 75;
constexpr int32_t kHoverFrame = 16;
// lighthouse_mystery's mark of a free entry.
constexpr int kFreeEntry = 999;

// A slot's tag: the mystery number it plays as, the letter and marker of the apartment's map,
// and the board's marker frame, its placement and button.
struct Tag {
    const char* word;
    int number;
    const char* letter;  // the place caption's ending
    int marker_x, marker_y;
    int frame, frame_y;
    int left, top, right, bottom;
};
// In the order the tags are tested.
const Tag kTags[] = {
    {"1", 1, " A)", 340, 16, 11, 0, 249, 54, 269, 74},
    {"2", 2, " B)", 359, 57, 12, 0, 283, 125, 303, 145},
    {"3", 3, " C)", 411, 74, 13, 0, 373, 155, 393, 175},
    {"4", 4, " D)", 465, 57, 14, 0, 467, 125, 487, 145},
    {"5", 5, " E)", 480, 11, 15, 0, 427, 45, 447, 65},
    {"11", 1, " A)", 340, 16, 17, 0, 249, 81, 269, 101},
    {"12", 2, " B)", 359, 57, 12, 27, 283, 152, 303, 172},
    {"13", 3, " C)", 411, 74, 13, 27, 373, 182, 393, 202},
    {"14", 4, " D)", 465, 57, 14, 27, 467, 152, 487, 172},
    {"15", 5, " E)", 480, 11, 15, 27, 427, 72, 447, 92},
};

// The slot's tag row (from `custommystery_order`), or null when the tag is none of the ten.
const Tag* TagOf(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& slot) {
    ZVRValue tag = FUNC(ds_list_find_value, GVAR(custommystery_order), slot);
    for (const Tag& row : kTags)
        if (tag == ZVString(row.word)) return &row;
    return nullptr;
}

// Whether the slot's mystery number has been solved in this run.
bool Solved(const Tag* tag) {
    return tag != nullptr && GVAR(mystery_solved)[tag->number] != 0;
}

}  // namespace

bool CustomSpriteLoaded(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& sprite) {
    return sprite.Kind() == VALUE_NUMBER && ZVInt(sprite) >= 0 && ZVBool(FUNC(sprite_exists, sprite));
}

namespace {
// The apartment's and the board's click: the controller sees the slot first; the number and the
// name of the started mystery are written after the card has gone.
//> thing(); global.cusMys_active = true; global.cusMys_id = slot;
//> instance_create(0, 0, o_quest_xxx_custom); instance_destroy();
//> if (<tag> == "<word>") global.chosen_mystery = <number>;  // each row of kTags
//> for (var i = 1; i <= 5; i++) if (global.lighthouse_mystery[i] == 999) { global.lighthouse_mystery[i] = global.custom_mystery[slot, 0]; break; }
void StartMystery(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& slot, const Tag* tag) {
    CALL(thing);
    GVAR(cusMys_active) = true;
    GVAR(cusMys_id) = slot;
    CALL(instance_create, 0, 0, card_objects::o_quest_xxx_custom);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    if (tag != nullptr) GVAR(chosen_mystery) = tag->number;
    for (int i = 1; i <= 5; ++i) {
        if (GVAR(lighthouse_mystery)[i] != kFreeEntry) continue;
        GVAR(lighthouse_mystery)[i] = GVAR(custom_mystery)[slot][0];
        break;
    }
}

// A loaded sprite, drawn; a picture that failed to load (or none named) leaves its place empty.
void DrawPicture(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& sprite, int x, int y) {
    if (CustomSpriteLoaded(self, other, sprite)) ZVVQL_draw_sprite(self, ZVInt(sprite), 0, x, y);
}

ZVRValue HomeText(int entry) {
    return ZVAt(game_objects::_transl, g_VAR_trnsl_home)[entry];
}
}  // namespace

// A slot's row on the apartment card (mode 0) and its detail box under the pointer (mode 1).
//> function mod_mysteryhome(mode, slot, id, row) {
//>     var y0 = 31 * row;
//>     if (mode == 0) {
//>         if (!<solved>) {
//>             draw_sprite(52, 6, 31, y0);
//>             draw_text_hext(40, 30 + y0, global.custom_mystery[row, 0], sep, 288);
//>             draw_text_hext(40, 43 + y0, _transl.trnsl_home[35] + ": " + global.custom_mystery[row, 1], sep, 288);
//>             if (sprite_exists(global.custom_mystery[row, 4])) draw_sprite(global.custom_mystery[row, 4], 0, 4, 29 + y0);
//>             clickable(36, 31 + y0, 329, 58 + y0, id, 0, 0);
//>         }
//>         if (thing_pressed == id) <the click>;
//>     }
//>     if (mode == 1 && check_mousehover(36, 31 + y0, 329, 58 + y0) && global.custom_mysteries[slot] != "" && !<solved>) {
//>         var place = "";
//>         if (<tag> == "<word>") { place = "(" + _transl.trnsl_home[37] + "<letter>"; draw_sprite(52, 8, 0, 0);
//>             draw_sprite_ext(75, 0, <marker x>, <marker y>, 21, 28, 0, c_white, 1); }  // each row of kTags
//>         draw_sprite(52, 7, 0, 0);
//>         draw_text_hext(343, 108, place + "\r\n" + _transl.trnsl_home[36] + " " + string(global.custom_mystery[slot, 43]) + "\r\n-----\r\n" + string(global.custom_mystery[slot, 2]), sep, 160);
//>     }
//> }
ZVRValue& vql_Script_mod_mysteryhome(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = ZVRValue();
    const ZVRValue mode = arg[0], slot = arg[1], id = arg[2], row = arg[3];
    const double y0 = 31 * ZVReal(row);
    const Tag* tag = TagOf(self, other, slot);
    const bool solved = Solved(tag);
    if (mode == 0) {
        if (!solved) {
            ZVVQL_draw_sprite(self, kPanelSprite, 6, 31, y0);
            CALL(draw_text_hext, 40, 30 + y0, GVAR(custom_mystery)[row][0], VAR(sep), 288);
            CALL(draw_text_hext, 40, 43 + y0,
                 HomeText(35) + L_colon_sp + ZVRValue(GVAR(custom_mystery)[row][1]), VAR(sep), 288);
            DrawPicture(self, other, GVAR(custom_mystery)[row][4], 4, static_cast<int>(29 + y0));
            CALL(clickable, 36, 31 + y0, 329, 58 + y0, id, 0, 0);
        }
        if (VAR(thing_pressed) == id) StartMystery(self, other, slot, tag);
        return result;
    }
    if (mode != 1) return result;
    if (!ZVBool(CALL(check_mousehover, 36, 31 + y0, 329, 58 + y0)) || GVAR(custom_mysteries)[slot] == L_empty)
        return result;
    if (solved) return result;
    ZVRValue place = L_empty;
    if (tag != nullptr) {
        place = L_lparen + HomeText(37) + ZVString(tag->letter);
        ZVVQL_draw_sprite(self, kPanelSprite, 8, 0, 0);
        ZVVQL_draw_sprite_ext(self, kMarkerSprite, 0, tag->marker_x, tag->marker_y, 21, 28, 0, c_white, 1);
    }
    ZVVQL_draw_sprite(self, kPanelSprite, 7, 0, 0);
    CALL(draw_text_hext, 343, 108,
         place + L_crlf + HomeText(36) + L_sp + FUNC(string, GVAR(custom_mystery)[slot][43]) +
             L_crlf_dash5_crlf + FUNC(string, GVAR(custom_mystery)[slot][2]),
         VAR(sep), 160);
    return result;
}

// A slot's marker on the mystery board, its name under the pointer, and the click.
//> function mod_mysteryboard(slot) {
//>     if (!<solved>) if (<tag> == "<word>") {  // the row of kTags
//>         draw_sprite(sprite_index, <frame>, 0, <frame y>);
//>         clickable(<left>, <top>, <right>, <bottom>, "mystery01", 0, 0);
//>         if (check_mousehover(<left>, <top>, <right>, <bottom>)) { draw_sprite(sprite_index, 16, 0, 0);
//>             draw_text_zur(359, 254, global.custom_mystery[slot, 0], 1, -1, 0); }
//>     }
//>     if (thing_pressed == "mystery01") { <the click>;
//>         show_debug_message(string(global.lighthouse_mystery[1]) + "+" + string(global.lighthouse_mystery[2])); }
//> }
ZVRValue& vql_Script_mod_mysteryboard(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    const ZVRValue slot = arg[0];
    const Tag* tag = TagOf(self, other, slot);
    if (tag != nullptr && !Solved(tag)) {
        ZVVQL_draw_sprite(self, ZVInt(ZVSpriteIndex(self)), tag->frame, 0, tag->frame_y);
        CALL(clickable, tag->left, tag->top, tag->right, tag->bottom, L_mystery01, 0, 0);
        if (ZVBool(CALL(check_mousehover, tag->left, tag->top, tag->right, tag->bottom))) {
            ZVVQL_draw_sprite(self, ZVInt(ZVSpriteIndex(self)), kHoverFrame, 0, 0);
            CALL(draw_text_zur, 359, 254, GVAR(custom_mystery)[slot][0], 1, -1, 0);
        }
    }
    if (VAR(thing_pressed) == L_mystery01) {
        StartMystery(self, other, slot, tag);
        ZVVQL_show_debug_message(FUNC(string, GVAR(lighthouse_mystery)[1]) + L_plussign +
                                 FUNC(string, GVAR(lighthouse_mystery)[2]));
    }
    return result;
}
