// The extras screen's endings page (21 endings, paged with arrows or Q and E) and its enemy and
// event galleries (twenty entries at a time, listed while the pointer rests on a page button).
#include <cstdio>
#include <string>

#include "game/extras/extras.h"

namespace {
ZVLiteral L_xxa("xxa");
ZVLiteral L_percent_rparen_crlf_tab("%)\r\n\t");
ZVLiteral L_dash_sp("- ");
ZVLiteral L_hash_dash_sp("#- ");
ZVLiteral L_crlf_tab_dash_sp("\r\n\t- ");

constexpr int32_t kKeyQ = 81, kKeyE = 69;
// The endings page: its background, the arrows, the covers, the page marker, the pictures and the
// rule under the heading.
constexpr int kEndingsFrame = 30;
constexpr int32_t kArrows = 303, kCover = 26, kMarkerSprite = 0, kPictures = 102, kFill = 75;
constexpr int kMarkerFrame = 175;
constexpr int kEndingCount = 21;
// The galleries' background frame.
constexpr int kGalleryFrame = 20;

// An ending's cell in the strip, its picture's frame and where its text is: element `element` of a
// text record on the text holder, or (record null) row `element` of LOC_chl.
struct EndingEntry {
    int x, y, art;
    const SZVVar* record;
    int element;
};
const EndingEntry kEndings[kEndingCount + 1] = {
    {0, 0, 0, nullptr, 0},
    {319, 56, 5, &g_VAR_trnsl_ending, 0},
    {336, 56, 4, &g_VAR_trnsl_ending, 1},
    {353, 56, 12, &g_VAR_trnsl_ending, 4},
    {370, 56, 19, &g_VAR_trnsl_ending, 11},
    {387, 56, 14, &g_VAR_trnsl_ending, 8},
    {404, 56, 11, &g_VAR_trnsl_ending, 5},
    {421, 56, 9, &g_VAR_trnsl_ending, 36},
    {438, 56, 13, &g_VAR_trnsl_ending, 37},
    {455, 56, 15, &g_VAR_trnsl_ending, 38},
    {472, 56, 18, &g_VAR_trnsl_ending, 40},
    {319, 74, 8, &g_VAR_trnsl_ending, 41},
    {336, 74, 17, &g_VAR_trnsl_ending, 9},
    {353, 74, 20, &g_VAR_trnsl_ending, 12},
    {370, 74, 27, &g_VAR_trnsl_ending, 39},
    {387, 74, 28, &g_VAR_trnsl_ending, 13},
    {404, 74, 31, &g_VAR_trnsl_ending, 19},
    {421, 74, 33, &g_VAR_trnsl_ending, 42},
    {438, 74, 34, &g_VAR_trnsl_ending, 51},
    {455, 74, 35, &g_VAR_transl_endingtext, 36},
    {302, 56, 37, &g_VAR_oldgod_endingc, 7},
    {472, 74, 32, nullptr, 161},
};
// The order the covers are drawn in, and the order the pages are looked at.
constexpr int kCoverOrder[kEndingCount] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                           12, 13, 14, 15, 16, 17, 18, 20, 19, 21};
constexpr int kPageOrder[kEndingCount] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                          12, 13, 14, 15, 16, 17, 18, 19, 21, 20};

bool EndingRecorded(int k) {
    return ZVGlobal(g_VAR_ending)[k] == ZVString(unlock_codes::Ending(k).c_str());
}

// The page cycle: 1 to 19, then 21, then 20, then 1 again.
//> if (endtab == 1) endtab = 20; else if (endtab == 20) endtab = 21; else if (endtab == 21) endtab = 19; else if (endtab > 1) endtab -= 1;
//> if (endtab == 21) endtab = 20; else if (endtab == 20) endtab = 1; else if (endtab == 19) endtab = 21; else if (endtab < 21) endtab += 1;
void PageBack(ZVObjectBase* self) {
    if (VAR(endtab) == 1)
        VAR(endtab) = 20;
    else if (VAR(endtab) == 20)
        VAR(endtab) = 21;
    else if (VAR(endtab) == 21)
        VAR(endtab) = 19;
    else if (VAR(endtab) > 1)
        VAR(endtab) -= 1;
}
void PageForward(ZVObjectBase* self) {
    if (VAR(endtab) == 21)
        VAR(endtab) = 20;
    else if (VAR(endtab) == 20)
        VAR(endtab) = 1;
    else if (VAR(endtab) == 19)
        VAR(endtab) = 21;
    else if (VAR(endtab) < 21)
        VAR(endtab) += 1;
}

// A gallery: its table, counts, title row, range caption row, pages and how each page's two texts
// are made and drawn.
struct Gallery {
    const SZVVar& table;
    const SZVVar& teraz;
    const SZVVar& max;
    int titleRow, rangeRow, pages;
};
const Gallery kEnemyGallery = {
    g_VAR_check_enemy, g_VAR_check_enemy_teraz, g_VAR_check_enemy_max, 391, 390, 5};
const Gallery kEventGallery = {
    g_VAR_check_event, g_VAR_check_event_teraz, g_VAR_check_event_max, 389, 388, 9};

// A page button's id: its first and last entries run together, the enemies' last page "8100".
std::string PageId(bool enemies, int k) {
    const int first = 20 * (k - 1) + 1, last = 20 * k;
    if (enemies && k == 5) return "8100";
    char id[24];
    snprintf(id, sizeof(id), "%02d%d", first, last);  // the first entry as two digits at least
    return id;
}
// A page's numbers column: the numbers as three digits, ten joined by "#", "\r\n\t", ten more by
// "#" (or, on pages 3 to 6 of the events, all twenty joined by "\r\n\t").
std::string Numbers(int k, bool stacked) {
    std::string text;
    for (int e = 20 * (k - 1) + 1; e <= 20 * k; ++e) {
        const int r = e - 20 * (k - 1);
        if (r > 1) text += stacked ? "\r\n\t" : (r == 11 ? "\r\n\t" : "#");
        text += ZVText(codex::ThreeDigits(e));
    }
    return text;
}

//> <P = round(teraz / max * 100)>
//> if (check_mousehover(<x1>, 56, <x1> + 15, 71)) { shown = "(" + scrScript(387, global.LOC_ui) + ": " + string(P) + "%)\r\n\t" + scrScript(<range row>, global.LOC_ui) + <range>; extra_show = k; }  // the first page button under the pointer
//> else { shown = "(" + scrScript(387, global.LOC_ui) + ": " + string(P) + "%)"; extra_show = 0; }
void CompletionLine(ZVObjectBase* self, ZVObjectBase* other, const Gallery& gallery) {
    const ZVRValue percent = FUNC(round, ZVGlobal(gallery.teraz) / ZVGlobal(gallery.max) * 100);
    const ZVRValue head =
        L_lparen + Extras_Text(self, other, 387, GVAR(LOC_ui)) + L_colon_sp + FUNC(string, percent);
    VAR(shown) = head + L_percent_rparen;
    VAR(extra_show) = 0;
    for (int k = 1; k <= gallery.pages; ++k) {
        const int x1 = 319 + 17 * (k - 1);
        if (!ZVBool(CALL(check_mousehover, x1, 56, x1 + 15, 71))) continue;
        char range[40];
        snprintf(range, sizeof(range), " %d - %d", 20 * (k - 1) + 1, 20 * k);
        VAR(shown) = head + L_percent_rparen_crlf_tab +
                     Extras_Text(self, other, gallery.rangeRow, GVAR(LOC_ui)) + ZVString(range);
        VAR(extra_show) = k;
        break;
    }
}

// A page's list: "- " and the first entry's text, then each further entry after "#- " (the 2nd,
// 4th, ... entry) or "\r\n\t- " (the 3rd, 5th, ...); `lines` joins every one with "\r\n\t- ".
ZVRValue EntryList(ZVObjectBase* self, ZVObjectBase* other, const Gallery& gallery, int k, bool lines) {
    ZVRValue list = L_dash_sp + FUNC(string, ZVGlobal(gallery.table)[20 * (k - 1) + 1][1]);
    for (int r = 2; r <= 20; ++r) {
        const ZVRValue& joiner = lines || r % 2 == 1 ? L_crlf_tab_dash_sp : L_hash_dash_sp;
        list = list + joiner + FUNC(string, ZVGlobal(gallery.table)[20 * (k - 1) + r][1]);
    }
    return list;
}

//> draw_sprite(sprite_index, 20, 0, 0);
//> text_init(4, c_black, 1, 1); clickable_text(319, 39, 483, 53, "xxa", 0, global.newvalign[2], scrScript(<title row>, global.LOC_ui));
//> clickable(319 + 17 * (k - 1), 56, 334 + 17 * (k - 1), 71, <id of k>, 0, 0);  // each page k
//> <the completion line>
//> if (extra_show == k) { text_init(2, c_black, 0, 0); draw_text_hext(514, 40, <list of k>, sep, 400);
//>                        text_init(2, c_black, 2, 0); <the numbers of k at (512, 40)>; }
//> text_init(2, c_black, 1, 0); draw_text_zur(401, 101, shown, 0);
//> text_init(4, c_black, 1, 1); draw_text_hext(426, 280 + global.newvalign[2], scrScript(393, global.LOC_ui), sep, 66);
//> clickable(461, 270, 482, 292, "back", 0, 0);
//> if (thing_pressed == "back") { thing(); subtab = "A"; }
void GalleryPage(ZVObjectBase* self, ZVObjectBase* other, const Gallery& gallery) {
    const bool enemies = &gallery == &kEnemyGallery;
    Extras_Background(self, kGalleryFrame);
    CALL(text_init, 4, c_black, fa_center, fa_middle);
    CALL(clickable_text, 319, 39, 483, 53, L_xxa, 0, GVAR(newvalign)[2],
         Extras_Text(self, other, gallery.titleRow, GVAR(LOC_ui)));
    for (int k = 1; k <= gallery.pages; ++k) {
        const int x1 = 319 + 17 * (k - 1);
        CALL(clickable, x1, 56, x1 + 15, 71, ZVString(PageId(enemies, k).c_str()), 0, 0);
    }
    CompletionLine(self, other, gallery);
    for (int k = 1; k <= gallery.pages; ++k) {
        if (VAR(extra_show) != k) continue;
        // The event pages: line joiners but on the last; stacked numbers on 3 to 6, drawn plainly
        // there and from 7 on (after their "#" are turned into line breaks).
        const bool lines = !enemies && k < 9;
        const bool stacked = !enemies && k >= 3 && k <= 6;
        ZVRValue list = EntryList(self, other, gallery, k, lines);
        if (!enemies && k == 9) list = FUNC(string_hash_to_newline, list);
        CALL(text_init, 2, c_black, fa_left, fa_top);
        CALL(draw_text_hext, 514, 40, list, VAR(sep), 400);
        CALL(text_init, 2, c_black, fa_right, fa_top);
        const ZVRValue numbers = ZVString(Numbers(k, stacked).c_str());
        if (enemies || k <= 2)
            CALL(draw_text_hext, 512, 40, numbers, VAR(sep), 400);
        else if (stacked)
            CALL(draw_text_zur, 512, 40, numbers, 0);
        else
            CALL(draw_text_zur, 512, 40, FUNC(string_hash_to_newline, numbers), 0);
    }
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_zur, 401, 101, VAR(shown), 0);
    Extras_ReturnButton(self, other);
}
}  // namespace

//> draw_sprite(sprite_index, 30, 0, 0);
//> draw_sprite(303, 0, 319, 15); draw_sprite(303, 1, 341, 15);
//> clickable(319, 15, 336, 32, "back"); clickable(341, 15, 358, 32, "forward");
//> text_init(4, c_black, 1, 1); draw_text_hext(607, 20 + global.newvalign[2], scrScript(393, global.LOC_ui), sep, 66);
//> clickable(642, 12, 661, 32, "bback", 0, 0);
//> text_init(2, c_black, 0, 0);
//> draw_text_hext(381, 10, "(" + scrScript(63, global.LOC_ui) + ": " + string(round(global.endings[0] / 21 * 100)) + "%)", sep, 300);
//> if (thing_pressed == "back" || keyboard_check_pressed(ord("Q"))) { thing(); <page back> }
//> if (thing_pressed == "forward" || keyboard_check_pressed(ord("E"))) { thing(); <page forward> }
//> text_init(4, c_black, 1, 1); clickable_text(319, 39, 483, 53, "xxa", 0, global.newvalign[2], scrScript(53, global.LOC_ui));
//> if (global.ending[k] != <its code>) draw_sprite(26, 0, <x of k>, <y of k>);  // k in kCoverOrder
//> if (endtab == k) { draw_sprite(0, 175, <x of k>, <y of k>); if (global.ending[k] == <its code>) { recorded = true; art = <art of k>; detail = <text of k>; } }  // k in kPageOrder
//> if (recorded) { text_init(2, c_black, 1, 0); draw_text_hext(581, 42, detail, sep, 170);
//>                 draw_sprite_tiled_area(102, art, 86, 53, 180, 100, 692, 380);
//>                 draw_sprite_ext(75, 0, 169, 99, 505, 1, 0, c_white, 1); }
//> if (thing_pressed == "bback") { thing(); subtab = "A"; }
void Extras_Endings(ZVObjectBase* self, ZVObjectBase* other) {
    const ZVRValue heading = Extras_Text(self, other, 53, GVAR(LOC_ui));
    const ZVRValue word = Extras_Text(self, other, 63, GVAR(LOC_ui));
    bool recorded = false;
    int art = 0;
    ZVRValue detail = L_empty;
    Extras_Background(self, kEndingsFrame);
    ZVVQL_draw_sprite(self, kArrows, 0, 319, 15);
    ZVVQL_draw_sprite(self, kArrows, 1, 341, 15);
    CALL(clickable, 319, 15, 336, 32, L_back);
    CALL(clickable, 341, 15, 358, 32, L_forward);
    CALL(text_init, 4, c_black, fa_center, fa_middle);
    Extras_ReturnLabel(self, other, 607, 20 + GVAR(newvalign)[2]);
    CALL(clickable, 642, 12, 661, 32, L_bback, 0, 0);
    CALL(text_init, 2, c_black, fa_left, fa_top);
    const ZVRValue percent = FUNC(round, GVAR(endings)[0] / kEndingCount * 100);
    CALL(draw_text_hext, 381, 10, L_lparen + word + L_colon_sp + FUNC(string, percent) + L_percent_rparen,
         VAR(sep), 300);
    if (Extras_Pressed(self, L_back) || ZVBool(FUNC(keyboard_check_pressed, kKeyQ))) {
        CALL(thing);
        PageBack(self);
    }
    if (Extras_Pressed(self, L_forward) || ZVBool(FUNC(keyboard_check_pressed, kKeyE))) {
        CALL(thing);
        PageForward(self);
    }
    CALL(text_init, 4, c_black, fa_center, fa_middle);
    CALL(clickable_text, 319, 39, 483, 53, L_xxa, 0, GVAR(newvalign)[2], heading);
    for (int k : kCoverOrder) {
        if (!EndingRecorded(k))
            ZVVQL_draw_sprite(self, kCover, 0, static_cast<float>(kEndings[k].x),
                              static_cast<float>(kEndings[k].y));
    }
    for (int k : kPageOrder) {
        if (VAR(endtab) != k) continue;
        const EndingEntry& entry = kEndings[k];
        ZVVQL_draw_sprite(self, kMarkerSprite, kMarkerFrame, static_cast<float>(entry.x),
                          static_cast<float>(entry.y));
        if (!EndingRecorded(k)) continue;
        recorded = true;
        art = entry.art;
        detail = entry.record != nullptr ? ZVRValue(ZVAt(game_objects::_transl, *entry.record)[entry.element])
                                         : Extras_Text(self, other, entry.element, GVAR(LOC_chl));
    }
    if (recorded) {
        CALL(text_init, 2, c_black, fa_center, fa_top);
        CALL(draw_text_hext, 581, 42, detail, VAR(sep), 170);
        CALL(draw_sprite_tiled_area, kPictures, art, 86, 53, 180, 100, 692, 380);
        ZVVQL_draw_sprite_ext(self, kFill, 0, 169, 99, 505, 1, 0, c_white, 1);
    }
    if (Extras_Pressed(self, L_bback)) {
        CALL(thing);
        VAR(subtab) = L_A;
    }
}

void Extras_EnemyGallery(ZVObjectBase* self, ZVObjectBase* other) {
    GalleryPage(self, other, kEnemyGallery);
}
void Extras_EventGallery(ZVObjectBase* self, ZVObjectBase* other) {
    GalleryPage(self, other, kEventGallery);
}
