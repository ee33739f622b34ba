// The title menu's mods tab (option_tab_mods), drawn and handled once per frame by the menu's Draw
// event while `tab` is 4, with the menu as self: the list page (drag scrolling, the rows of the
// custom files, the side panel with the pack buttons, counts, custom-only switch, row details and
// the buttons that close the tab), then the preview page that `mod_preview` names.
#include "game/modstab/modstab.h"

namespace {
// The list's rows span x 378 to 664; the list's side of the screen begins right of x 370.
constexpr int kRowLeft = 378, kRowRight = 664, kListSide = 370;
// A row whose top lies strictly inside this window is drawn and can be opened (row 0 always).
constexpr int kWindowTop = -20, kWindowBottom = 280;
// The rows the detail line looks at.
constexpr int kDetailRows = 31;
constexpr int kLeftButton = 1, kRightButton = 2;

ZVLiteral L_quote_sp_lbracket_by_sp("\" [by ");
ZVLiteral L_rbracket_sp_lparen("] (");
ZVLiteral L_u3002("。");
ZVLiteral L_modevents("modevents");

// A word of a summary column and the icon it draws (a sprite's frame).
struct Icon {
    const char* word;
    int sprite;
    int frame;
};
// Column 1 of an event row, before the character icon: the locations, then the other words.
const Icon kPlaceIcons[] = {
    {"downtown", 1, 0}, {"school", 2, 0},    {"hospital", 3, 0}, {"seaside", 5, 0},
    {"forest", 7, 0},   {"mansion", 8, 0},   {"village", 9, 0},  {"apartment", 10, 0},
    {"global", 13, 0},  {"disabled", 14, 0}, {"linked", 0, 62},
};
// Column 1 of an event row, after the character icon: the old gods and the joined locations.
const Icon kGodIcons[] = {
    {"athyola", 15, 0},  {"atorasu", 18, 0},       {"gozu", 17, 0},         {"ithotu", 16, 0},
    {"ygothaeg", 22, 0}, {"schoolhospital", 4, 0}, {"seasideforest", 6, 0},
};
const Icon kDisabledIcon = {"disabled", 14, 0};
// Column 56: the investigator the event is linked to.
const Icon kCharacterIcons[] = {
    {"vezad", 313, 0},   {"zazi", 312, 0},  {"dava", 299, 0},    {"vavuvo", 305, 0},
    {"vedid", 320, 0},   {"duvo", 309, 0},  {"rioter", 306, 0},  {"ruduzi", 315, 0},
    {"ravevad", 310, 0}, {"zidev", 129, 0}, {"toshiaki", 11, 0}, {"juri", 321, 0},
};
// Column 59: the game mode.
const Icon kModeIcons[] = {{"skeptic", 0, 178}, {"harbinger of doom", 0, 179}};
// Column 53 of an enemy row: the enemy's type.
const Icon kTypeIcons[] = {
    {"human", 0, 6},   {"monster", 0, 9}, {"ghost", 0, 8},    {"eldritch", 0, 7},
    {"undead", 0, 11}, {"plant", 0, 152}, {"vampire", 0, 36}, {"circle", 0, 59},
};
// Column 22: the pack letters, frames 0 to 8 of sprite 27.
const char* const kPackLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};

// The pack buttons: id, label, rectangle, the folder a press tests first (none for "custom").
struct Pack {
    const char* id;
    const char* label;
    int x1, y1, x2, y2;
    bool tested;
};
const Pack kPacks[] = {
    {"custom", "CUSTOM", 265, 4, 355, 15, false},
    {"sandbox", "SANDBOX A", 265, 20, 355, 31, true},
    {"test", "TEST", 265, 36, 355, 47, true},
};

// The way to the event editor: a button under the pack buttons whose press the title menu's
// dispatch answers in the next frame by opening the editor's tab.
const Pack kEditorButton = {"eventedit", "EVENT EDITOR", 265, 52, 355, 63, false};

bool Pressed(ZVObjectBase* self, const ZVRValue& id) {
    return VAR(thing_pressed) == id;
}

void Sprite(ZVObjectBase* self, int sprite, int frame, double x, double y) {
    ZVVQL_draw_sprite(self, sprite, static_cast<float>(frame), static_cast<float>(x), static_cast<float>(y));
}

// Draws the icon of every entry whose word the value equals.
template <size_t N>
void Icons(ZVObjectBase* self, const Icon (&icons)[N], const ZVRValue& value, double x, double line) {
    for (const Icon& icon : icons)
        if (value == ZVString(icon.word)) Sprite(self, icon.sprite, icon.frame, x, line);
}

// Row k's top.
double RowTop(ZVObjectBase* self, int k) {
    return ZVReal(81 + k * VAR(tyy) - VAR(new_y));
}

//> mouse_check_button_pressed(mb_right) && check_mousehover(378, top, 664, bottom)
bool Opened(ZVObjectBase* self, ZVObjectBase* other, double top) {
    return ZVBool(FUNC(mouse_check_button_pressed, kRightButton)) &&
           ZVBool(CALL(check_mousehover, kRowLeft, top, kRowRight, top + 24));
}

//> text_init(4, c_black, 0, 0);
//> clickable(378, top, 664, bottom, string(k));
//> draw_text(402, line, string_hash_to_newline(string("\"" + string_upper(custom_fanevent[k, 0]) + "\" " + "[by " + custom_fanevent[k, 2] + "]")));
//> if (global.debug == 1) draw_text(402, line, string_hash_to_newline(string("\"" + string_upper(custom_fanevent[k, 0]) + "\" " + "[by "
//>     + custom_fanevent[k, 2] + "] (" + string(custom_fanevent[k, 5]) + ")")));
//> draw_sprite(23, 0, 379, line);
//> if (custom_fanevent[k, 22] == <letter>) draw_sprite(27, <n>, 370, line);  // each letter n of kPackLetters
//> if (custom_fanevent[k, 1] == <word>) draw_sprite(<sprite>, <frame>, 379, line);
//>     // each row of kPlaceIcons; in row 0 "disabled" is drawn after the joined locations (kDisabledIcon)
//> if (custom_fanevent[k, 56] != "") { if (custom_fanevent[k, 56] == <word>) draw_sprite(<sprite>, <frame>, 370, line); }  // each row of kCharacterIcons
//> if (custom_fanevent[k, 1] == <word>) draw_sprite(<sprite>, <frame>, 379, line);  // each row of kGodIcons
//> if (custom_fanevent[k, 59] == <word>) draw_sprite(<sprite>, <frame>, 379, line);  // each row of kModeIcons
//> if (<opened>) { global.mechanics_threat = false; event_index = choose(0, 1, 2); mod_preview = 1;
//>                 customevent_init(custom_event[k]); }
void EventRow(ZVObjectBase* self, ZVObjectBase* other, int k) {
    double top = RowTop(self, k), line = top + 3;
    CALL(text_init, 4, c_black, fa_left, fa_top);
    CALL(clickable, kRowLeft, top, kRowRight, top + 24, FUNC(string, k));
    ZVRValue title = L_quote + FUNC(string_upper, VAR(custom_fanevent)[k][0]) + L_quote_sp_lbracket_by_sp +
                     VAR(custom_fanevent)[k][2];
    FUNC(draw_text, 402, line, FUNC(string_hash_to_newline, FUNC(string, title + L_rbracket)));
    if (GVAR(debug) == 1) {
        ZVRValue big = title + L_rbracket_sp_lparen + FUNC(string, VAR(custom_fanevent)[k][5]) + L_rparen;
        FUNC(draw_text, 402, line, FUNC(string_hash_to_newline, FUNC(string, big)));
    }
    Sprite(self, 23, 0, 379, line);
    for (int letter = 0; letter < 9; ++letter)
        if (VAR(custom_fanevent)[k][22] == ZVString(kPackLetters[letter]))
            Sprite(self, 27, letter, 370, line);
    ZVRValue place = VAR(custom_fanevent)[k][1];
    for (const Icon& icon : kPlaceIcons)
        if (!(k == 0 && &icon == &kPlaceIcons[9]) && place == ZVString(icon.word))
            Sprite(self, icon.sprite, icon.frame, 379, line);
    if (VAR(custom_fanevent)[k][56] != L_empty)
        Icons(self, kCharacterIcons, VAR(custom_fanevent)[k][56], 370, line);
    Icons(self, kGodIcons, place, 379, line);
    if (k == 0 && place == L_disabled) Sprite(self, kDisabledIcon.sprite, kDisabledIcon.frame, 379, line);
    Icons(self, kModeIcons, VAR(custom_fanevent)[k][59], 379, line);
    if (Opened(self, other, top)) {
        GVAR(mechanics_threat) = false;
        VAR(event_index) = static_cast<int>(ZVVQL_irandom(2));
        VAR(mod_preview) = 1;
        CALL(customevent_init, VAR(custom_event)[k]);
    }
}

//> draw_sprite_ext(75, 0, 378, top, 286, bottom - top, 0, c_white, 1);
//> text_init(4, c_white, 0, 0);
//> clickable(378, top, 664, bottom, string(k));
//> draw_text(402, line, string_hash_to_newline(string("\"" + string_upper(custom_fanevent[k, 52]) + "\" " + "[by " + custom_fanevent[k, 54] + "]")));
//> draw_sprite(23, 0, 379, line);
//> if (custom_fanevent[k, 55] == <word>) draw_sprite(<sprite>, <frame>, 379, line);  // each location row of kPlaceIcons
//> if (custom_fanevent[k, 53] == <word>) draw_sprite(<sprite>, <frame>, 370, line);  // each row of kTypeIcons
//> if (<opened>) { global.mechanics_threat = false; mod_preview = 2; customenemy_init(custom_event[k]); }
void EnemyRow(ZVObjectBase* self, ZVObjectBase* other, int k) {
    double top = RowTop(self, k), line = top + 3;
    ZVVQL_draw_sprite_ext(self, 75, 0, kRowLeft, static_cast<float>(top), 286, 24, 0, c_white, 1);
    CALL(text_init, 4, c_white, fa_left, fa_top);
    CALL(clickable, kRowLeft, top, kRowRight, top + 24, FUNC(string, k));
    ZVRValue title = L_quote + FUNC(string_upper, VAR(custom_fanevent)[k][52]) + L_quote_sp_lbracket_by_sp +
                     VAR(custom_fanevent)[k][54] + L_rbracket;
    FUNC(draw_text, 402, line, FUNC(string_hash_to_newline, FUNC(string, title)));
    Sprite(self, 23, 0, 379, line);
    for (int place = 0; place < 8; ++place)
        if (VAR(custom_fanevent)[k][55] == ZVString(kPlaceIcons[place].word))
            Sprite(self, kPlaceIcons[place].sprite, 0, 379, line);
    Icons(self, kTypeIcons, VAR(custom_fanevent)[k][53], 370, line);
    if (Opened(self, other, top)) {
        GVAR(mechanics_threat) = false;
        VAR(mod_preview) = 2;
        CALL(customenemy_init, VAR(custom_event)[k]);
    }
}

void Row(ZVObjectBase* self, ZVObjectBase* other, int k) {
    if (VAR(custom_fanevent)[k][52] != L_empty)
        EnemyRow(self, other, k);
    else
        EventRow(self, other, k);
}

//> if (custom_event[0] != "") <row 0>;
//> for (m = 1; m < n - 1; m++) {
//>     var top = 81 + m * tyy - new_y;
//>     if (top > -20 && top < 280) <row m>;
//> }
void ContentList(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(custom_event)[0] != L_empty) Row(self, other, 0);
    for (VAR(m) = 1; VAR(m) < VAR(n) - 1; VAR(m) += 1) {
        int k = ZVInt(VAR(m));
        double top = RowTop(self, k);
        if (top > kWindowTop && top < kWindowBottom) Row(self, other, k);
    }
}

//> if (mouse_x > 370) {
//>     if (mouse_check_button_pressed(mb_left)) { newmouse_y = new_y + mouse_y; t_clicked = true; }
//>     if (mouse_check_button_released(mb_left) && t_clicked) t_clicked = false;
//>     if (mouse_check_button(mb_left) && t_clicked && new_y > 49) new_y = newmouse_y - mouse_y;
//>     if (new_y < 51) new_y = 50;
//> }
void DragScrolling(ZVObjectBase* self, ZVObjectBase* other) {
    if (!(VAR(mouse_x) > kListSide)) return;
    if (ZVBool(FUNC(mouse_check_button_pressed, kLeftButton))) {
        VAR(newmouse_y) = VAR(new_y) + VAR(mouse_y);
        VAR(t_clicked) = true;
    }
    if (ZVBool(FUNC(mouse_check_button_released, kLeftButton)) && ZVBool(VAR(t_clicked)))
        VAR(t_clicked) = false;
    if (ZVBool(FUNC(mouse_check_button, kLeftButton)) && ZVBool(VAR(t_clicked)) && VAR(new_y) > 49)
        VAR(new_y) = VAR(newmouse_y) - VAR(mouse_y);
    if (VAR(new_y) < 51) VAR(new_y) = 50;
}

// The sum of the sizes of the twelve character lists of a location.
ZVRValue CharacterTotal(ZVObjectBase* self, ZVObjectBase* other, std::initializer_list<SZVVar*> lists) {
    ZVRValue total = 0;
    for (SZVVar* list : lists) total += FUNC(ds_list_size, ZVGlobal(*list));
    return total;
}

}  // namespace

ZVRValue ModCounts(ZVObjectBase* self, ZVObjectBase* other) {
    ZVRValue downtown_characters = CharacterTotal(
        self, other,
        {&g_VAR_vezad_downtown_fanlist, &g_VAR_zazi_downtown_fanlist, &g_VAR_dava_downtown_fanlist,
         &g_VAR_vavuvo_downtown_fanlist, &g_VAR_vedid_downtown_fanlist, &g_VAR_duvo_downtown_fanlist,
         &g_VAR_rioter_downtown_fanlist, &g_VAR_ruduzi_downtown_fanlist, &g_VAR_ravevad_downtown_fanlist,
         &g_VAR_zidev_downtown_fanlist, &g_VAR_toshiaki_downtown_fanlist, &g_VAR_juri_downtown_fanlist});
    ZVRValue school_characters = CharacterTotal(
        self, other,
        {&g_VAR_vezad_school_fanlist, &g_VAR_zazi_school_fanlist, &g_VAR_dava_school_fanlist,
         &g_VAR_vavuvo_school_fanlist, &g_VAR_vedid_school_fanlist, &g_VAR_duvo_school_fanlist,
         &g_VAR_rioter_school_fanlist, &g_VAR_ruduzi_school_fanlist, &g_VAR_ravevad_school_fanlist,
         &g_VAR_zidev_school_fanlist, &g_VAR_toshiaki_school_fanlist, &g_VAR_juri_school_fanlist});
    auto size = [&](SZVVar& list) { return FUNC(ds_list_size, ZVGlobal(list)); };
    ZVRValue joined = size(g_VAR_schoolhospital_fanlist);
    struct Entry {
        const char* literal;
        ZVRValue events;
        SZVVar* enemies;
    };
    const Entry entries[] = {
        {"DOWNTOWN: ", size(g_VAR_downtown_fanlist) + downtown_characters, &g_VAR_downtown_fanlist_enemy},
        {")\r\n\tSCHOOL: ", size(g_VAR_school_fanlist) + joined + school_characters,
         &g_VAR_school_fanlist_enemy},
        {")\r\n\tHOSPITAL: ", size(g_VAR_hospital_fanlist) + joined, &g_VAR_hospital_fanlist_enemy},
        {")\r\n\tSEASIDE: ", size(g_VAR_seaside_fanlist), &g_VAR_seaside_fanlist_enemy},
        {")\r\n\tFOREST: ", size(g_VAR_forest_fanlist), &g_VAR_forest_fanlist_enemy},
        {")\r\n\tMANSION: ", size(g_VAR_mansion_fanlist), &g_VAR_mansion_fanlist_enemy},
        {")\r\n\tVILLAGE: ", size(g_VAR_village_fanlist), &g_VAR_village_fanlist_enemy},
        {")\r\n\tAPARTMENT: ", size(g_VAR_apartment_fanlist), &g_VAR_apartments_fanlist_enemy},
        {")\r\n\tATORASU: ", size(g_VAR_atorasu_fanlist), nullptr},
        {"\r\n\tITHOTU: ", size(g_VAR_ithotu_fanlist), nullptr},
        {"\r\n\tATH-YOLAZSTH: ", size(g_VAR_athyola_fanlist), nullptr},
        {"\r\n\tGOIZO: ", size(g_VAR_goizu_fanlist), nullptr},
        {"\r\n\tYGOTHAEG: ", size(g_VAR_ygothaeg_fanlist), nullptr},
    };
    ZVRValue text = L_empty;
    for (const Entry& entry : entries) {
        text = text + ZVString(entry.literal) + FUNC(string, entry.events);
        if (entry.enemies != nullptr) text = text + L_sp_lparen_plussign + FUNC(string, size(*entry.enemies));
    }
    return text;
}

namespace {
//> text_init(2, c_black, 0, 0);
//> draw_text_hext(140, 2, scrScript(12, global.LOC_mod) + "#" + global.mod_folder, sep, 102);
//> text_init(2, c_black, 1, 1);
//> clickable_text(<x1>, <y1>, <x2>, <y2>, <id>, 0, global.newvalign[2] - 1, <label>);  // each row of kPacks
//> clickable_text(265, 52, 355, 63, "eventedit", 0, global.newvalign[2] - 1, "EVENT EDITOR");
//> if (!directory_exists(<id>)) draw_sprite_tiled_area(84, 0, 0, 0, <x1>, <y1>, <x2>, <y2>);  // each row of kPacks
//> if (thing_pressed == "custom") { thing(); global.mod_folder = "custom"; modevent_quickinit(); }
//> if (thing_pressed == "sandbox") { thing(); if (directory_exists("sandbox")) { global.mod_folder = "sandbox"; modevent_quickinit(); } }
//> if (thing_pressed == "test") { thing(); if (directory_exists("test")) { global.mod_folder = "test"; modevent_quickinit(); } }
//> if (directory_exists(dir) && n - 1 > 0) {
//>     text_init(4, c_black, 0, 0);
//>     draw_text_hext(221, 83, scrScript(13, global.LOC_mod), sep, 139);
//>     if (global.justmods == true) {
//>         var c = (global.language >= 1 && global.language <= 4) ? 1 : 0;
//>         draw_text_hext(199, 156, <the counts text>, sep - c, 660);
//>     }
//> }
void PacksAndCounts(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(text_init, 2, c_black, fa_left, fa_top);
    CALL(draw_text_hext, 140, 2, CALL(scrScript, 12, GVAR(LOC_mod)) + L_hash + GVAR(mod_folder), VAR(sep),
         102);
    CALL(text_init, 2, c_black, fa_center, fa_middle);
    for (const Pack& pack : kPacks)
        CALL(clickable_text, pack.x1, pack.y1, pack.x2, pack.y2, ZVString(pack.id), 0, GVAR(newvalign)[2] - 1,
             ZVString(pack.label));
    CALL(clickable_text, kEditorButton.x1, kEditorButton.y1, kEditorButton.x2, kEditorButton.y2,
         ZVString(kEditorButton.id), 0, GVAR(newvalign)[2] - 1, ZVString(kEditorButton.label));
    for (const Pack& pack : kPacks)
        if (!ZVBool(FUNC(directory_exists, ZVString(pack.id))))
            CALL(draw_sprite_tiled_area, 84, 0, 0, 0, pack.x1, pack.y1, pack.x2, pack.y2);
    for (const Pack& pack : kPacks) {
        if (!Pressed(self, ZVString(pack.id))) continue;
        CALL(thing);
        if (pack.tested && !ZVBool(FUNC(directory_exists, ZVString(pack.id)))) continue;
        GVAR(mod_folder) = ZVString(pack.id);
        CALL(modevent_quickinit);
    }
    if (!(ZVBool(FUNC(directory_exists, VAR(dir))) && VAR(n) - 1 > 0)) return;
    CALL(text_init, 4, c_black, fa_left, fa_top);
    CALL(draw_text_hext, 221, 83, CALL(scrScript, 13, GVAR(LOC_mod)), VAR(sep), 139);
    if (!(GVAR(justmods) == true)) return;
    int c = GVAR(language) >= 1 && GVAR(language) <= 4 ? 1 : 0;
    CALL(draw_text_hext, 199, 156, ModCounts(self, other), VAR(sep) - c, 660);
}

//> clickable(346, 128, 357, 139, "modevents");
//> if (thing_pressed == "modevents") { thing(); if (global.justmods == true) global.justmods = false; else global.justmods = true; }
//> if (global.justmods == true) draw_sprite(92, 0, 346, 128);
//> if (custom_event[0] != "") {
//>     clickable(373, 3, 383, 13, "bye");
//>     if (thing_pressed == "bye") { thing(); tab = 0; }
//>     if (n - 1 > 0) {
//>         var found = false;
//>         for (var k = 0; k <= 30 && !found; k++)
//>             if (check_mousehover(378, 81 + k * tyy - new_y, 664, 105 + k * tyy - new_y) && n - 1 > k) { scriptmod_display(k); found = true; }
//>         if (!found) shown = string(n - 1) + " " + scrScript(14, global.LOC_mod) + ((global.language == 1) ? "。" : ".");
//>     }
//> }
//> text_init(2, c_black, 0, 0);
//> if (directory_exists(dir) && n - 1 > 0) draw_text(378, 285, shown);
//> else draw_text_hext(403, 31, scrScript(15, global.LOC_mod), sep, 198);
//> clickable(128, 283, 146, 301, "back");
//> if (thing_pressed == "back") { thing(); tab = 0; }
void SwitchAndDetails(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(clickable, 346, 128, 357, 139, L_modevents);
    if (Pressed(self, L_modevents)) {
        CALL(thing);
        GVAR(justmods) = !(GVAR(justmods) == true);
    }
    if (GVAR(justmods) == true) Sprite(self, 92, 0, 346, 128);
    if (VAR(custom_event)[0] != L_empty) {
        CALL(clickable, 373, 3, 383, 13, L_bye);
        if (Pressed(self, L_bye)) {
            CALL(thing);
            VAR(tab) = 0;
        }
        if (VAR(n) - 1 > 0) {
            bool found = false;
            for (int k = 0; k < kDetailRows && !found; ++k) {
                double top = RowTop(self, k);
                if (ZVBool(CALL(check_mousehover, kRowLeft, top, kRowRight, top + 24)) && VAR(n) - 1 > k) {
                    CALL(scriptmod_display, k);
                    found = true;
                }
            }
            if (!found)
                VAR(shown) = FUNC(string, VAR(n) - 1) + L_sp + CALL(scrScript, 14, GVAR(LOC_mod)) +
                             (GVAR(language) == 1 ? ZVRValue(L_u3002) : ZVRValue(L_dot));
        }
    }
    CALL(text_init, 2, c_black, fa_left, fa_top);
    if (ZVBool(FUNC(directory_exists, VAR(dir))) && VAR(n) - 1 > 0)
        FUNC(draw_text, 378, 285, VAR(shown));
    else
        CALL(draw_text_hext, 403, 31, CALL(scrScript, 15, GVAR(LOC_mod)), VAR(sep), 198);
    CALL(clickable, 128, 283, 146, 301, L_back);
    if (Pressed(self, L_back)) {
        CALL(thing);
        VAR(tab) = 0;
    }
}

}  // namespace

// The sort key does nothing: the summary rows are kept in the order of the scan, which the file
// names in `custom_event` and the lists' entries follow too.
//> function option_tab_mods() {
//>     if (mod_preview == 0) {
//>         draw_sprite(28, 0, 0, 0);
//>         <drag scrolling>
//>         text_init(4, c_black, 0, 0);
//>         if (keyboard_check_pressed(vk_down) && global.debug == 1) <sort key>;
//>         <the content list>
//>         draw_sprite(28, 3, 0, 0);
//>         if (global.justmods == true) draw_sprite(28, 2, 0, 0);
//>         <pack label, pack buttons, counts>
//>         <custom-only switch, detail line, "bye" and "back">
//>     }
//>     if (mod_preview == 2) <the enemy preview>;
//>     if (mod_preview == 1) <the event preview>;
//> }
ZVRValue& vql_Script_option_tab_mods(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (VAR(mod_preview) == 0) {
        Sprite(self, 28, 0, 0, 0);
        DragScrolling(self, other);
        CALL(text_init, 4, c_black, fa_left, fa_top);
        ContentList(self, other);
        Sprite(self, 28, 3, 0, 0);
        if (GVAR(justmods) == true) Sprite(self, 28, 2, 0, 0);
        PacksAndCounts(self, other);
        SwitchAndDetails(self, other);
    }
    if (VAR(mod_preview) == 2) EnemyPreview(self, other);
    if (VAR(mod_preview) == 1) EventPreview(self, other);
    return result;
}
