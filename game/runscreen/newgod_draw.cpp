// The run screen's frame: the input layer it publishes, the developer pickers, the tab bar with
// its highlight, presses and hover help, the covers of two mystery endings, the give-up hold and
// the end-of-run summary.
#include <array>

#include "game/runscreen/tab_sections.h"

namespace {
ZVLiteral L_ALLIES_AND_PERKS("ALLIES AND PERKS");
ZVLiteral L_TOWN("TOWN");
ZVLiteral L_GAME("GAME");
ZVLiteral L_OLD_GOD("OLD GOD");
ZVLiteral L_OPTIONS("OPTIONS");
ZVLiteral L_debug("debug");
ZVLiteral L_DEBUG_ITEM_colon_sp("DEBUG ITEM: ");
ZVLiteral L_DEBUG_SPELL_colon_sp("DEBUG SPELL: ");
ZVLiteral L_DEBUG_PERK_colon_sp("DEBUG PERK: ");
ZVLiteral L_DEBUG_STATUS_colon_sp("DEBUG STATUS: ");
ZVLiteral L_DEBUG_EVENT_colon_sp("DEBUG EVENT: ");

constexpr int32_t kSheetSprite = 284;
constexpr int32_t kPickerSprite = 75;
constexpr int32_t kHighlightSprite = 84;
constexpr int32_t kEndingCoverSprite = 127;
constexpr int32_t kTabSound = 27;
constexpr int32_t kGamepadDeveloperTab = 32778;
constexpr int32_t kKeyQ = 81;

// A tab of the bar: its name, its button's left and right (relative to the screen, between y 299
// and 318), its highlight's left and right, and whether the demo set-up hides it.
struct Tab {
    const ZVLiteral& name;
    int left, right;
    int highlightFrom, highlightTo;
    bool demoHidden;
};
const std::array<Tab, 8> kTabs = {{
    {L_ITEMS, 1, 18, 1, 18, false},
    {L_SPELLS, 21, 38, 21, 38, false},
    {L_STATUS, 41, 58, 41, 58, false},
    {L_ALLIES_AND_PERKS, 61, 78, 62, 78, true},
    {L_TOWN, 81, 98, 81, 98, true},
    {L_GAME, 101, 118, 101, 118, true},
    {L_OLD_GOD, 121, 138, 121, 138, true},
    {L_OPTIONS, 141, 158, 141, 158, false},
}};
// The order in which a press on the tab bar is tested.
const std::array<const ZVLiteral*, 8> kPressOrder = {
    &L_TOWN, &L_ALLIES_AND_PERKS, &L_ITEMS, &L_SPELLS, &L_STATUS, &L_GAME, &L_OPTIONS, &L_OLD_GOD};

// The hover help: the first rectangle under the pointer whose condition holds gives its row.
enum class When { Always, ItemsWithHelp, TownTutorial, NotDemo };
struct Help {
    int left, top, right, bottom;
    When when;
    int row;
};
const std::array<Help, 12> kHelp = {{
    {130, 97, 170, 107, When::ItemsWithHelp, 34},  // the item count of the basic panel
    {130, 86, 170, 96, When::ItemsWithHelp, 35},   // the spell count
    {131, 1, 169, 16, When::ItemsWithHelp, 36},    // the level
    {131, 20, 169, 35, When::ItemsWithHelp, 37},   // the experience
    {81, 299, 98, 318, When::TownTutorial, 43},    // the "TOWN" button
    {1, 299, 18, 318, When::Always, 38},           // the "ITEMS" button
    {21, 299, 38, 318, When::Always, 39},          // the "SPELLS" button
    {41, 299, 58, 318, When::Always, 40},          // the "STATUS" button
    {61, 299, 78, 318, When::NotDemo, 44},         // the "ALLIES AND PERKS" button
    {101, 299, 118, 318, When::NotDemo, 41},       // the "GAME" button
    {121, 299, 138, 318, When::NotDemo, 42},       // the "OLD GOD" button
    {141, 299, 158, 318, When::Always, 3},         // the "OPTIONS" button
}};

// A sprite's frame drawn at the run screen's position.
void DrawAtScreen(ZVObjectBase* self, int32_t sprite, float frame) {
    ZVVQL_draw_sprite(self, sprite, frame, static_cast<float>(ZVReal(VAR(x))),
                      static_cast<float>(ZVReal(VAR(y))));
}

bool HelpApplies(ZVObjectBase* self, When when) {
    switch (when) {
        case When::ItemsWithHelp:
            return VAR(tab) == L_ITEMS && GVAR(display_ui_plus) == 1;
        case When::TownTutorial:
            return GVAR(paxdemo) == 0 && GVAR(general_tutorial)[1] == 0;
        case When::NotDemo:
            return GVAR(paxdemo) == 0;
        case When::Always:
            break;
    }
    return true;
}

// The developer pickers, each on the same strip at the top of the screen.
void DrawPickers(ZVObjectBase* self, ZVObjectBase* other) {
    const std::array<std::pair<SZVVar*, const ZVLiteral*>, 5> pickers = {{
        {&g_VAR_debug_item, &L_DEBUG_ITEM_colon_sp},
        {&g_VAR_debug_spell, &L_DEBUG_SPELL_colon_sp},
        {&g_VAR_debug_perk, &L_DEBUG_PERK_colon_sp},
        {&g_VAR_debug_status, &L_DEBUG_STATUS_colon_sp},
        {&g_VAR_debug_command, &L_DEBUG_EVENT_colon_sp},
    }};
    for (const auto& [flag, label] : pickers) {
        //> if (debug_item) {
        if (!ZVBool(ZVVar(self, *flag))) continue;
        //>     draw_sprite_ext(spr_backdrop, 0, 0, 0, 512, 13, 0, c_white, 1);
        ZVVQL_draw_sprite_ext(self, kPickerSprite, 0, 0, 0, 512, 13, 0, c_white, 1);
        CALL(text_init, 4, c_white, fa_left, fa_top);
        //>     draw_text(2, 2, string_hash_to_newline("DEBUG ITEM: " + key_input));
        FUNC(draw_text, 2, 2, FUNC(string_hash_to_newline, *label + VAR(key_input)));
    }
}

// The tab bar: buttons, highlight, the developer's tab, presses; then the hover help and covers.
void DrawTabBar(ZVObjectBase* self, ZVObjectBase* other, int gx, int gy) {
    //> if (global.paxdemo == 0) draw_sprite(spr_sheet, 1, x, y);
    if (GVAR(paxdemo) == 0) DrawAtScreen(self, kSheetSprite, 1);
    //> if (global.paxdemo == 1) draw_sprite(spr_sheet, 10, x, y);
    if (GVAR(paxdemo) == 1) DrawAtScreen(self, kSheetSprite, 10);
    if (!ZVBool(VAR(shut))) {
        //>     clickable(<left>, 299, <right>, 318, <name>, gx, gy);  // each row of kTabs; in the demo set-up not the four hidden
        for (const Tab& tab : kTabs) {
            if (tab.demoHidden && GVAR(paxdemo) != 0) continue;
            CALL(clickable, tab.left, 299, tab.right, 318, tab.name, gx, gy);
        }
    }
    //> if (tab == <name>) draw_sprite_tiled_area(spr_tabmark, 0, 0, 300, x + <from>, 300, x + <to>, 319);  // each row of kTabs
    for (const Tab& tab : kTabs) {
        if (VAR(tab) != tab.name) continue;
        CALL(draw_sprite_tiled_area, kHighlightSprite, 0, 0, 300, VAR(x) + tab.highlightFrom, 300,
             VAR(x) + tab.highlightTo, 319);
    }
    //> if (gamepad_button_check_pressed(global.device, gp_select) && global.debug == 1) tab = "debug";
    if (ZVBool(FUNC(gamepad_button_check_pressed, GVAR(device), kGamepadDeveloperTab)) && GVAR(debug) == 1)
        VAR(tab) = L_debug;
    //> if (thing_pressed == <name>) {
    //>     thing_pressed = ""; curtain_image = 0; tab = <name>;
    //>     audio_play_sound_ext(snd_tab, 1, 0); clicked_exit = false;
    //> }  // each name of kPressOrder
    for (const ZVLiteral* name : kPressOrder) {
        if (VAR(thing_pressed) != *name) continue;
        VAR(thing_pressed) = L_empty;
        VAR(curtain_image) = 0;
        VAR(tab) = *name;
        CALL(audio_play_sound_ext, kTabSound, 1, 0);
        VAR(clicked_exit) = false;
    }
    //> var help = [scrScript(<row>, global.LOC_ui)];  // one element for the row of each entry of kHelp, in order
    std::array<ZVRValue, kHelp.size()> texts;
    for (size_t i = 0; i < kHelp.size(); ++i) texts[i] = CALL(scrScript, kHelp[i].row, GVAR(LOC_ui));
    //> if (check_mousehover(<left>, <top>, <right>, <bottom>) && <when>) shown = help[<i>];  // each entry i of kHelp, as else-ifs
    //> else shown = "";
    VAR(shown) = L_empty;
    for (size_t i = 0; i < kHelp.size(); ++i) {
        const Help& help = kHelp[i];
        if (ZVBool(CALL(check_mousehover, help.left, help.top, help.right, help.bottom)) &&
            HelpApplies(self, help.when)) {
            VAR(shown) = texts[i];
            break;
        }
    }
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_zur, VAR(x) + 86, VAR(y) + 325, VAR(shown), 1, -2);
    //> if (instance_exists(q007_goodending)) draw_sprite(spr_cover, 3, x, y);
    if (ZVVQL_instance_exists(self, other, game_objects::q007_goodending))
        DrawAtScreen(self, kEndingCoverSprite, 3);
    //> if (instance_exists(q018_ending)) draw_sprite(spr_cover, 3, x, y);
    if (ZVVQL_instance_exists(self, other, game_objects::q018_ending))
        DrawAtScreen(self, kEndingCoverSprite, 3);
}

// Holding Q gives the run up: glitches while held, the end of the run on the 46th frame.
void GiveUpHold(ZVObjectBase* self, ZVObjectBase* other) {
    //> if (keyboard_check(ord("Q")) && !instance_exists(cardgod_character) && !instance_exists(cardgod_godselect)
    //>     && endscreen == false && !instance_exists(cardgod_intro)) {
    if (ZVVQL_keyboard_check(kKeyQ) && !ZVVQL_instance_exists(self, other, game_objects::cardgod_character) &&
        !ZVVQL_instance_exists(self, other, game_objects::cardgod_godselect) &&
        VAR(endscreen) == ZVRValue(false) &&
        !ZVVQL_instance_exists(self, other, game_objects::cardgod_intro)) {
        CALL(create_glitch, FUNC(floor, VAR(death_timer) / 1.5));
        VAR(death_timer) += 0.2;
    }
    //> if (keyboard_check_released(ord("Q"))) death_timer = 0;
    if (ZVBool(FUNC(keyboard_check_released, kKeyQ))) {
        VAR(death_timer) = 0;
    } else if (VAR(endscreen) == ZVRValue(true)) {
        VAR(death_timer) = 0;
    }
    //> if (death_timer > 9) {
    if (!(VAR(death_timer) > 9)) return;
    if (GVAR(paxdemo) == 0 && !ZVVQL_instance_exists(self, other, game_objects::cardgod_character) &&
        VAR(endscreen) == ZVRValue(false)) {
        VAR(endscreen) = true;
        CALL(endgame_check);
        GVAR(can_load) = 0;
    } else if (VAR(endscreen) == ZVRValue(false)) {
        ZVAlarm(self, 9) = 1;
    }
}
}  // namespace

void vql_Object_o_newgod_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(palette_basic);
    if (ZVVQL_instance_exists(self, other, game_objects::o_loading)) {
        GVAR(warstwa) = 3;
    } else if (ZVVQL_instance_exists(self, other, game_objects::o_spell) ||
               ZVVQL_instance_exists(self, other, game_objects::o_item) ||
               ZVVQL_instance_exists(self, other, game_objects::o_status_card)) {
        GVAR(warstwa) = 2;
    } else if (ZVVQL_instance_exists(self, other, game_objects::o_card)) {
        GVAR(warstwa) = 1;
    } else {
        GVAR(warstwa) = 0;
    }
    int gx = 512;
    int gy = 0;
    //> <the developer pickers>
    DrawPickers(self, other);
    if (!ZVVQL_instance_exists(self, other, game_objects::cardgod_atorasu) &&
        !ZVVQL_instance_exists(self, other, game_objects::cardgod_gameintro) &&
        !ZVVQL_instance_exists(self, other, game_objects::cardgod_character)) {
        //>     if (tab == "ITEMS") <the items tab>
        if (VAR(tab) == L_ITEMS) runscreen::ItemsTab(self, other, gx, gy);
        //>     if (tab == "SPELLS") <the spells tab>
        if (VAR(tab) == L_SPELLS) runscreen::SpellsTab(self, other, gx, gy);
        //>     if (tab == "STATUS") <the status tab>
        if (VAR(tab) == L_STATUS) runscreen::StatusTab(self, other);
        //>     if (tab == "OPTIONS") <the options tab>
        if (VAR(tab) == L_OPTIONS) runscreen::OptionsTab(self, other);
        //>     if (tab == "GAME") <the game tab>
        if (VAR(tab) == L_GAME) runscreen::GameTab(self, other);
        //>     if (tab == "OLD GOD") <the old god tab>
        if (VAR(tab) == L_OLD_GOD) runscreen::OldGodTab(self, other);
        //>     if (tab == "ALLIES AND PERKS") <the allies and perks tab>
        if (VAR(tab) == L_ALLIES_AND_PERKS) runscreen::AlliesTab(self, other);
        //>     if (tab == "TOWN") <the town tab>
        if (VAR(tab) == L_TOWN) runscreen::TownTab(self, other);
        //>     <the overlay, the tab bar, the hover help and the ending covers>
        DrawTabBar(self, other, gx, gy);
    }
    //> <the give-up hold>
    GiveUpHold(self, other);
    CALL(endscreen_draw);
}
