// The main page's pickers: the investigators (built-in and custom) on the left, the backgrounds on
// the right, each a grid of 17-pixel buttons; locked entries show a lock or nothing at all.
#include <algorithm>

#include "game/achievements/achievements.h"
#include "game/charselect/charselect.h"

namespace {
ZVLiteral L_char("char");

// How an entry shows: always its button; lockable, a lock while locked; hidden, nothing while
// locked and its icon under the button once open.
enum class Kind { kAlways, kLockable, kHidden };

constexpr int kLockSprite = 0, kLockFrame = 30;
constexpr int kRowTop[] = {0, 19, 40};          // picker rows 1 and 2
constexpr int kCustomRowTop[] = {61, 82, 103};  // custom rows A, B and C
constexpr int kButtonSize = 17;
constexpr int kCustomSlots = 21;

struct CharacterEntry {
    ZVLiteral id;
    int number;  // the button's number: char06 is 6
    int x1, x2, row;
    int selects;
    Kind kind;
    int icon;
    int sound;
    double pitch;  // 0: the sound's own pitch is left alone
};
// In drawing order (char00 first, though it sits at the right end of row 1).
const CharacterEntry kCharacters[] = {
    {ZVLiteral("char00"), 0, 150, 167, 1, 14, Kind::kAlways, 0, 28, 0},
    {ZVLiteral("char01"), 1, 3, 20, 1, 0, Kind::kAlways, 0, 68, 1},
    {ZVLiteral("char02"), 2, 24, 41, 1, 1, Kind::kAlways, 0, 96, 0},
    {ZVLiteral("char03"), 3, 45, 62, 1, 2, Kind::kAlways, 0, 98, 0},
    {ZVLiteral("char04"), 4, 66, 83, 1, 3, Kind::kAlways, 0, 71, 1},
    {ZVLiteral("char05"), 5, 87, 104, 1, 4, Kind::kAlways, 0, 99, 0},
    {ZVLiteral("char06"), 6, 108, 125, 1, 5, Kind::kLockable, 0, 95, 0},
    {ZVLiteral("char07"), 7, 129, 146, 1, 6, Kind::kLockable, 0, 68, 0.9},
    {ZVLiteral("char08"), 8, 3, 21, 2, 7, Kind::kLockable, 0, 104, 0.9},
    {ZVLiteral("char11"), 11, 24, 41, 2, 10, Kind::kHidden, 162, 105, 1.1},
    {ZVLiteral("char09"), 9, 45, 62, 2, 8, Kind::kHidden, 156, 107, 1},
    {ZVLiteral("char10"), 10, 66, 83, 2, 9, Kind::kHidden, 157, 0, 0.9},
    {ZVLiteral("char12"), 12, 108, 125, 2, 11, Kind::kHidden, 166, 101, 0},
    {ZVLiteral("char13"), 13, 129, 146, 2, 12, Kind::kHidden, 171, 106, 0},
    {ZVLiteral("char14"), 14, 87, 104, 2, 13, Kind::kHidden, 174, 1, 0},
};

struct BackgroundEntry {
    ZVLiteral id;
    int x1, x2, row;
    int argument;
    Kind kind;
    int icon;
};
// In drawing order, which is also the order of the press tests.
const BackgroundEntry kBackgrounds[] = {
    {ZVLiteral("background00"), 279, 296, 1, 16, Kind::kAlways, 0},
    {ZVLiteral("background01"), 300, 317, 1, 1, Kind::kAlways, 0},
    {ZVLiteral("background02"), 321, 338, 1, 2, Kind::kLockable, 0},
    {ZVLiteral("background03"), 342, 359, 1, 3, Kind::kLockable, 0},
    {ZVLiteral("background04"), 363, 380, 1, 4, Kind::kLockable, 0},
    {ZVLiteral("background05"), 384, 401, 1, 5, Kind::kLockable, 0},
    {ZVLiteral("background06"), 405, 422, 1, 6, Kind::kHidden, 153},
    {ZVLiteral("background07"), 426, 444, 1, 7, Kind::kHidden, 159},
    {ZVLiteral("background08"), 447, 464, 1, 8, Kind::kHidden, 158},
    {ZVLiteral("background09"), 447, 464, 2, 9, Kind::kHidden, 154},
    {ZVLiteral("background10"), 426, 444, 2, 10, Kind::kHidden, 167},
    {ZVLiteral("background11"), 405, 422, 2, 11, Kind::kHidden, 168},
    {ZVLiteral("background12"), 384, 401, 2, 12, Kind::kHidden, 72},
};

// Background k's unlock (k = 0 to 12): its achievement cell; 7 to 11 also the developer switch,
// 12 also the tester switch.
bool BackgroundOpen(int k, const CharacterPageFrame& frame, bool dbg) {
    switch (k) {
        case 2:
            return AchievementEarned(7, 2);
        case 3:
            return AchievementEarned(7, 3);
        case 4:
            return AchievementEarned(7, 4);
        case 5:
            return AchievementEarned(7, 5);
        case 6:
            return AchievementEarned(2, 7);
        case 7:
            return AchievementEarned(7, 8) || dbg;
        case 8:
            return AchievementEarned(10, 4) || dbg;
        case 9:
            return AchievementEarned(10, 5) || dbg;
        case 10:
            return AchievementEarned(10, 6) || dbg;
        case 11:
            return AchievementEarned(10, 7) || dbg;
        case 12:
            return frame.tester || AchievementEarned(8, 0);
        default:
            return true;
    }
}

//> if (open) { draw_sprite(0, icon, x1, y1); clickable(x1, y1, x2, y2, id); }   // hidden
//> if (open) clickable(x1, y1, x2, y2, id); else draw_sprite(0, 30, x1, y1);     // lockable
//> clickable(x1, y1, x2, y2, id);                                                 // always
void DrawEntry(ZVObjectBase* self, ZVObjectBase* other, const ZVLiteral& id, int x1, int x2, int row,
               Kind kind, int icon, bool open) {
    int y1 = kRowTop[row], y2 = y1 + kButtonSize;
    if (kind == Kind::kLockable && !open) ZVVQL_draw_sprite(self, kLockSprite, kLockFrame, x1, y1);
    if (kind == Kind::kHidden && open) ZVVQL_draw_sprite(self, kLockSprite, icon, x1, y1);
    if (kind == Kind::kAlways || open) CALL(clickable, x1, y1, x2, y2, id);
}
}  // namespace

//> if (!global.skip_options) draw_sprite(sprite_index, 25, 0, 0);
//> var heading_char = scrScript(398, global.LOC_ui);
//> var heading_back = scrScript(399, global.LOC_ui);
//> var offset = (global.language >= 1 && global.language <= 4) ? 3 : 2;
//> text_init(2, 0, 1, 1);
//> draw_text_hext(85, 8 + global.newvalign[0] + offset, heading_char, sep + 1, 142);   // and at 86
//> draw_text_hext(382, 8 + global.newvalign[0] + offset, heading_back, sep + 1, 142);  // and at 383
//> if (!global.skip_options) {
//>     <each investigator button by its kind>
//>     for (var c = 0; c < 7; c++) for (var r = 0; r < 3; r++) {
//>         var s = c + 7 * r;
//>         if (global.custom_character[s] != "") {
//>             draw_sprite(319, 10, x1 - 1, y1 - 1);
//>             draw_sprite(global.custom_character[s][18], 0, x1, y1);
//>             clickable(x1, y1, x2, y2, "char" + string(15 + s));
//>         }
//>     }
//>     for (var s = 0; s < 21; s++) if (thing_pressed == "char" + string(15 + s)) moddedcharacter_init(s);
//>     <each background button by its kind>
//> }
//> <the presses: background00 to background12, then char00 to char14>
void CharacterPickers(ZVObjectBase* self, ZVObjectBase* other, const CharacterPageFrame& frame) {
    bool skip = ZVBool(GVAR(skip_options));
    bool dbg = GVAR(debug) == 1;
    if (!skip) ZVVQL_draw_sprite(self, ZVInt(ZVRValue(ZVSpriteIndex(self))), 25, 0, 0);
    ZVRValue headingCharacter = CALL(scrScript, 398, GVAR(LOC_ui));
    ZVRValue headingBackground = CALL(scrScript, 399, GVAR(LOC_ui));
    int offset = GVAR(language) >= 1 && GVAR(language) <= 4 ? 3 : 2;
    CALL(text_init, 2, c_black, fa_center, fa_middle);
    ZVRValue top = 8 + GVAR(newvalign)[0] + offset;
    for (int x : {85, 86}) CALL(draw_text_hext, x, top, headingCharacter, VAR(sep) + 1, 142);
    for (int x : {382, 383}) CALL(draw_text_hext, x, top, headingBackground, VAR(sep) + 1, 142);
    if (!skip) {
        for (const CharacterEntry& e : kCharacters)
            DrawEntry(self, other, e.id, e.x1, e.x2, e.row, e.kind, e.icon,
                      e.number < 6 || frame.characterOpen[e.number]);
        for (int c = 0; c < 7; ++c) {
            for (int r = 0; r < 3; ++r) {
                int s = c + 7 * r;
                if (GVAR(custom_character)[s] == L_empty) continue;
                int x1 = 3 + 21 * c, y1 = kCustomRowTop[r];
                ZVVQL_draw_sprite(self, 319, 10, x1 - 1, y1 - 1);
                ZVVQL_draw_sprite(self, ZVInt(GVAR(custom_character)[s][18]), 0, x1, y1);
                CALL(clickable, x1, y1, x1 + kButtonSize, y1 + kButtonSize, L_char + FUNC(string, 15 + s));
            }
        }
        for (int s = 0; s < kCustomSlots; ++s)
            if (VAR(thing_pressed) == L_char + FUNC(string, 15 + s)) CALL(moddedcharacter_init, s);
        for (int k = 0; const BackgroundEntry& e : kBackgrounds)
            DrawEntry(self, other, e.id, e.x1, e.x2, e.row, e.kind, e.icon, BackgroundOpen(k++, frame, dbg));
    }
    // A press picks at once; each pick clears thing_pressed, so one pick at most in a frame.
    for (const BackgroundEntry& e : kBackgrounds)
        if (VAR(thing_pressed) == e.id) CALL(options_background, e.argument);
    for (int n = 0; n < 15; ++n) {
        auto entry = std::find_if(std::begin(kCharacters), std::end(kCharacters),
                                  [n](const CharacterEntry& e) { return e.number == n; });
        if (VAR(thing_pressed) != entry->id) continue;
        if (n >= 12 && !frame.characterOpen[n]) continue;  // the hidden ones test their unlock again
        CALL(audio_play_sound_ext, entry->sound, 1, 0);
        if (entry->pitch != 0) FUNC(audio_sound_pitch, entry->sound, entry->pitch);
        // char04 switches between investigator 3 and its other outfit, 15.
        int selects = n == 4 && VAR(progress_character) == 3 ? 15 : entry->selects;
        CALL(options_character, selects);
    }
}
