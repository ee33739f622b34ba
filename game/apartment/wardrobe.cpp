// The wardrobe `card_clothes`: nine outfit slots for the investigator (the table of
// wardrobe_outfits.tsv), the preview of the outfit worn, the poster, the "jacko" spot that gives 1
// money once a run, and "back" to the apartment. Choosing an outfit only changes the outfit code.
#include "game/apartment/wardrobe.h"

#include <array>

#include "game/achievements/achievements.h"
#include "game/apartment/wardrobe_outfits.gen.h"

namespace {
ZVLiteral L_me("me");
ZVLiteral L_poster("poster");
ZVLiteral L_jacko("jacko");

constexpr int32_t kPreviews = 164;
constexpr int32_t kLockSprite = 0;
constexpr int32_t kLockFrame = 30;
constexpr int32_t kJackoTaken = 63;
constexpr int32_t kShelf = 46;
constexpr int32_t kCoinSound = 66;
constexpr int32_t kBuiltIn = 99;
constexpr int32_t kOverlayPortrait = 158;
constexpr int kSlots = 9;
constexpr int kWornSlots = 7;  // slots 8 and 9 name no outfit
// A slot whose row set no preview frame (an investigator without rows, an achievement no longer
// held) shows the base frame.
constexpr int32_t kNoPreview = -1;
// The debug shortcut's investigator and outfit code.
constexpr int kDebugInvestigator = 5;
constexpr int kDebugOutfit = 3;

struct Slot {
    ZVLiteral id;
    int left, top, right, bottom;
    int lockX, lockY;
    int code;  // the outfit code it puts on
};
std::array<Slot, kSlots> kSlotTable = {{
    {ZVLiteral("ciuchone"), 30, 198, 47, 215, 30, 198, 0},
    {ZVLiteral("ciuchtwo"), 30, 219, 47, 236, 30, 219, 13},
    {ZVLiteral("ciuchtre"), 30, 240, 47, 257, 30, 240, 15},
    {ZVLiteral("ciuchfou"), 51, 198, 68, 215, 51, 198, 22},
    {ZVLiteral("ciuchfiv"), 51, 219, 68, 236, 51, 219, 23},
    {ZVLiteral("ciuchsix"), 51, 240, 68, 257, 51, 240, 38},
    {ZVLiteral("ciuchsev"), 70, 198, 89, 215, 72, 198, 41},
    {ZVLiteral("ciucheig"), 70, 219, 89, 236, 72, 219, -1},
    {ZVLiteral("ciuchnin"), 70, 240, 89, 257, 72, 240, -1},
}};
const std::array<SZVVar*, kSlots> kNames = {&g_VAR_outfit1, &g_VAR_outfit2, &g_VAR_outfit3,
                                            &g_VAR_outfit4, &g_VAR_outfit5, &g_VAR_outfit6,
                                            &g_VAR_outfit7, &g_VAR_outfit8, &g_VAR_outfit9};

ZVRValue Home(ZVObjectBase* self, ZVObjectBase* other, int row) {
    return CALL(scrScript, row, GVAR(LOC_home));
}

// Slot k's preview frame, or the base frame where the table set none.
ZVRValue Preview(ZVObjectBase* self, int k) {
    const ZVRValue frame = VAR(image)[k][0];
    return frame == kNoPreview ? ZVRValue(VAR(image)[0]) : frame;
}

void SetSlot(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& extras, int32_t slot, int32_t frame,
             const ZVRValue& name, int32_t ach_row, int32_t ach_column, bool extras_only) {
    const bool guarded = ach_row >= 0;
    const bool earned = guarded && AchievementEarned(ach_row, ach_column);
    if (!guarded || earned) VAR(image)[slot][0] = frame;
    ZVVar(self, *kNames[static_cast<size_t>(slot - 1)]) = name;
    VAR(cloth)[slot] = extras_only ? ZVBool(extras) : (!guarded || earned);
    static_cast<void>(other);
}

bool BaseRow(ZVObjectBase* self, int32_t slot, int32_t frame, int32_t late_doom, int32_t late_frame) {
    if (slot != 0) return false;
    const ZVRValue base = late_doom != 0 && GVAR(doom) >= late_doom ? late_frame : frame;
    VAR(subimag) = base;
    VAR(image)[0] = base;
    for (int k = 1; k <= kSlots; ++k) VAR(cloth)[k] = false;
    return true;
}
}  // namespace

ZVRValue OutfitName::Text(ZVObjectBase* self, ZVObjectBase* other, int32_t row) const {
    if (m_names == nullptr) return *m_text;
    //> <name> = scrScript(<row>, global.<grid>);  (or _transl.trnsl_december[<row>])
    return m_names == &g_VAR_trnsl_december ? ZVRValue(ZVAt(game_objects::_transl, *m_names)[row])
                                            : CALL(scrScript, row, ZVGlobal(*m_names));
}

void OutfitSlot(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& extras, const OutfitRow& row) {
    if (GVAR(char_portrait) != row.portrait ||
        BaseRow(self, row.slot, row.frame, row.lateDoom, row.lateFrame))
        return;
    SetSlot(self, other, extras, row.slot, row.frame, row.names.Text(self, other, row.row), row.achRow,
            row.achColumn, row.extrasOnly);
}

//> (card_clothes: Create)
void vql_Object_card_clothes_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> var extras = global.debug == 1 || global.timeline == 1;
    const bool extras = GVAR(debug) == 1 || GVAR(timeline) == 1;
    CALL(click_init);
    VAR(subimag) = 0;
    VAR(thing_pressed) = L_empty;
    for (int k = 1; k <= kSlots; ++k) VAR(cloth)[k] = k <= 6;
    // Slots 7 to 9 start without a name; so do 1 to 6, which the table names for every investigator
    // with rows (one without rows, portrait 160, shows them nameless rather than failing).
    for (SZVVar* name : kNames) ZVVar(self, *name) = L_empty;
    VAR(lil_nug) = ZVChoose(0, 0, 0, 0, 1);
    // No preview yet: what an investigator without rows shows.
    VAR(image)[0] = 0;
    for (int k = 1; k <= kSlots; ++k) VAR(image)[k][0] = kNoPreview;
    //> <the outfit table: each row of wardrobe_outfits.tsv>
    OutfitTable(self, other, ZVRValue(extras));
    //> if (global.isCharacter_custom != 99) { var k = global.isCharacter_custom;
    if (GVAR(isCharacter_custom) != kBuiltIn) {
        const int k = ZVInt(GVAR(isCharacter_custom));
        //>     if (global.custom_character[k][9] != "") { cloth[1] = true; outfit1 = global.custom_character[k][10]; } else cloth[1] = false;
        const bool first = GVAR(custom_character)[k][9] != L_empty;
        VAR(cloth)[1] = first;
        if (first) VAR(outfit1) = GVAR(custom_character)[k][10];
        //>     if (global.custom_character[k][11] != "") { cloth[2] = true; outfit2 = global.custom_character[k][12]; } else cloth[2] = false;
        const bool second = GVAR(custom_character)[k][11] != L_empty;
        VAR(cloth)[2] = second;
        if (second) VAR(outfit2) = GVAR(custom_character)[k][12];
        for (int slot = 3; slot <= 6; ++slot) VAR(cloth)[slot] = false;
        return;
    }
    //> switch (global.cloth) { case <code>: subimag = image[<slot>][0]; break; }  // each worn slot of kSlotTable
    for (int k = 1; k <= kWornSlots; ++k)
        if (GVAR(cloth) == kSlotTable[static_cast<size_t>(k - 1)].code) VAR(subimag) = Preview(self, k);
}

//> (card_clothes: Step)
void vql_Object_card_clothes_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
}

//> (card_clothes: Draw)
void vql_Object_card_clothes_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue locked = Home(self, other, 80);
    const ZVRValue backCaption = Home(self, other, 81);
    const ZVRValue posterLine = Home(self, other, 82);
    const int32_t own = ZVInt(ZVRValue(ZVSpriteIndex(self)));
    const bool builtIn = GVAR(isCharacter_custom) == kBuiltIn;
    ZVVQL_draw_sprite(self, own, 1, 0, 0);
    if (builtIn) {
        ZVVQL_draw_sprite(self, kPreviews, static_cast<float>(ZVReal(VAR(image)[0])), 73, 16);
        ZVVQL_draw_sprite(self, kPreviews, static_cast<float>(ZVReal(VAR(subimag))), 73, 16);
    } else {
        ZVVQL_draw_sprite(self, ZVInt(GVAR(char_portrait)), 0, 81, 132);
    }
    CALL(clickable, 98, 17, 240, 175, L_me);
    ZVVQL_draw_sprite(self, own, 0, 0, 0);
    if (GVAR(char_portrait) == kOverlayPortrait) ZVVQL_draw_sprite(self, own, 3, 0, 0);
    if (VAR(lil_nug) == 1) ZVVQL_draw_sprite(self, own, 2, 0, 0);
    const bool panel = ZVBool(CALL(checkfor_smallcards));
    if (!panel) CALL(clickable, 280, 11, 362, 125, L_poster);
    if (GVAR(additional_action)[0][1] == 1)
        ZVVQL_draw_sprite(self, kJackoTaken, 0, 0, 0);
    else if (!panel)
        CALL(clickable, 60, 43, 76, 57, L_jacko);
    ZVVQL_draw_sprite(self, kShelf, 0, 0, 193);
    CALL(text_init, 2, c_black, fa_left, fa_top);
    FUNC(draw_text, 96, 198, ZVAt(game_objects::_transl, g_VAR_home)[17]);
    if (VAR(thing_pressed) == L_poster) {
        CALL(thing);
        CALL(log, posterLine);
    }
    if (VAR(thing_pressed) == L_me) {
        VAR(thing_pressed) = L_empty;
        CALL(log, ZVAt(game_objects::_transl, g_VAR_home)[18]);
    }
    //> if (thing_pressed == "jacko" && global.additional_action[0][1] == 0) {
    //>     thing_pressed = ""; audio_play_sound_ext(66, 1, 0); global.additional_action[0][1] = 1; global.funds += 1; log(_transl.home[16]); }
    if (VAR(thing_pressed) == L_jacko && GVAR(additional_action)[0][1] == 0) {
        VAR(thing_pressed) = L_empty;
        CALL(audio_play_sound_ext, kCoinSound, 1, 0);
        GVAR(additional_action)[0][1] = 1;
        GVAR(funds) += 1;
        CALL(log, ZVAt(game_objects::_transl, g_VAR_home)[16]);
    }
    //> <each slot k of kSlotTable whose cloth[k] is false: draw_sprite(0, 30, <lock x>, <lock y>)>
    for (int k = 1; k <= kSlots; ++k) {
        const Slot& s = kSlotTable[static_cast<size_t>(k - 1)];
        if (VAR(cloth)[k] == false) ZVVQL_draw_sprite(self, kLockSprite, kLockFrame, s.lockX, s.lockY);
    }
    if (!panel) {
        //>     <each slot k of kSlotTable whose cloth[k] is true: clickable(<its rectangle>, <its id>)>
        for (int k = 1; k <= kSlots; ++k) {
            const Slot& s = kSlotTable[static_cast<size_t>(k - 1)];
            if (VAR(cloth)[k] == true) CALL(clickable, s.left, s.top, s.right, s.bottom, s.id);
        }
        CALL(clickable, 4, 200, 21, 217, L_back);
    }
    CALL(text_init, 2, c_black, fa_center, fa_top);
    //> <shown: the name (or row 80 when locked) of the first slot under the pointer, else row 81 over "back", else "">
    VAR(shown) = L_empty;
    bool found = false;
    for (int k = 1; k <= kSlots && !found; ++k) {
        const Slot& s = kSlotTable[static_cast<size_t>(k - 1)];
        if (!ZVBool(CALL(check_mousehover, s.left, s.top, s.right, s.bottom))) continue;
        found = true;
        VAR(shown) =
            VAR(cloth)[k] == true ? ZVRValue(ZVVar(self, *kNames[static_cast<size_t>(k - 1)])) : locked;
    }
    if (!found && ZVBool(CALL(check_mousehover, 4, 200, 21, 217))) VAR(shown) = backCaption;
    CALL(draw_text_zur, 256, 266, VAR(shown), 0);
    if (builtIn) {
        //> <each worn slot k of kSlotTable: if (thing_pressed == <id>) { subimag = image[k][0]; thing_pressed = ""; global.cloth = <code>; }>
        for (int k = 1; k <= kWornSlots; ++k) {
            const Slot& s = kSlotTable[static_cast<size_t>(k - 1)];
            if (VAR(thing_pressed) != s.id) continue;
            VAR(subimag) = Preview(self, k);
            VAR(thing_pressed) = L_empty;
            GVAR(cloth) = s.code;
        }
    } else {
        const int k = ZVInt(GVAR(isCharacter_custom));
        if (VAR(thing_pressed) == kSlotTable[0].id) {
            VAR(thing_pressed) = L_empty;
            GVAR(char_portrait) = GVAR(custom_character)[k][9];
        }
        if (VAR(thing_pressed) == kSlotTable[1].id) {
            VAR(thing_pressed) = L_empty;
            GVAR(char_portrait) = GVAR(custom_character)[k][11];
        }
    }
    if (VAR(thing_pressed) == L_back) {
        FUNC(mouse_clear, 1);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        VAR(thing_pressed) = L_empty;
        CALL(instance_create, 0, 0, game_objects::card_home);
    }
}

//> (card_clothes: right button pressed)
//> if (global.debug == 1) { subimag = image[6][0]; thing_pressed = ""; global.cloth = 3; progress_character = 5; script_newcharacter(); }
void vql_Object_card_clothes_Mouse_5(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(debug) != 1) return;
    VAR(subimag) = Preview(self, 6);
    VAR(thing_pressed) = L_empty;
    GVAR(cloth) = kDebugOutfit;
    VAR(progress_character) = kDebugInvestigator;
    CALL(script_newcharacter);
}
