// The extras screen's frame (option_tab_achievements), its overview page with the page buttons,
// the hover tips and the progress reset behind a confirmation, and the credits page.
#include "game/extras/extras.h"
#include "game/pointer/pointer.h"

namespace {
ZVLiteral L_credits("credits");
ZVLiteral L_cheevo("cheevo");
ZVLiteral L_endings("endings");
ZVLiteral L_reset("reset");
ZVLiteral L_purge("purge");
ZVLiteral L_bang2("!!");

constexpr int32_t kChoiceSound = 27;
// The overview's background frames: the page, the cover while no reset is armed, the console's.
constexpr int kOverviewFrame = 9, kDisarmedFrame = 21, kConsoleFrame = 15;
// The credits' background and its scroll per frame.
constexpr int32_t kCreditsSprite = 130;
constexpr int kCreditsFrame = 52;
constexpr double kCreditsScroll = 0.4;

// A page button of the overview: its id, top and bottom, and its label's row and grid.
struct PageButton {
    const ZVLiteral& id;
    int top, bottom;
    int row;
    bool december;  // the label is a row of LOC_dec, not LOC_ui
};
const PageButton kPageButtons[6] = {
    {L_credits, 53, 67, 47, false}, {L_cheevo, 70, 84, 48, false},    {L_events, 87, 101, 49, false},
    {L_enemy, 104, 118, 50, false}, {L_endings, 121, 135, 53, false}, {L_mysteries, 138, 152, 121, true},
};
// The hover tips in the order they are tested: the rectangle's top and bottom (x 336 to 483) and
// the tip's row and grid.
struct Tip {
    int top, bottom, row;
    bool december;
};
const Tip kTips[6] = {{189, 203, 55, false}, {70, 84, 57, false},   {87, 101, 58, false},
                      {104, 118, 59, false}, {121, 135, 122, true}, {138, 152, 123, true}};
// The page buttons that disarm the reset, play the choice sound and open their page on entry 1.
const ZVLiteral* const kOpeningButtons[4] = {&L_endings, &L_cheevo, &L_enemy, &L_events};

// The credits: the program's own text, the same in every language.
constexpr const char* kCreditsText =
    "「QUELLMOOR」\r\nA game by the Quellmoor team\r\n\r\n"
    "-----\r\n「Design」\r\nThe Quellmoor team\r\n\r\n「Programming」\r\nThe Quellmoor team\r\n\r\n"
    "\r\n-----\r\n「Art」\r\n「Illustration」\r\nThe Quellmoor team\r\n\r\n"
    "\r\n-----\r\n「Writing」\r\n「Story and events」\r\nThe Quellmoor team\r\n\r\n"
    "\r\n-----\r\n「Sound」\r\n「Music and effects」\r\nThe Quellmoor team\r\n\r\n"
    "\r\n-----\r\n「Translation」\r\n「Languages」\r\nThe translators of every language\r\n\r\n"
    "\r\n-----\r\n「Testing」\r\n「Quality」\r\nThe testers, the players of the demos\r\n\r\n"
    "\r\n-----\r\n「Publishing」\r\n「Release」\r\nThe Quellmoor team\r\n\r\n"
    "\r\n-----\r\n「Thanks」\r\n「Special thanks」\r\n Everyone who played, reported and waited\r\n \r\n"
    " ... and you.\r\n";

bool CjkOrJapanese() {
    return GVAR(language) == 1 || GVAR(language) == 2 || GVAR(language) == 3 || GVAR(language) == 4;
}
}  // namespace

void Extras_Background(ZVObjectBase* self, int frame) {
    ZVVQL_draw_sprite(self, ZVInt(ZVRValue(ZVSpriteIndex(self))), static_cast<float>(frame), 0, 0);
}
bool Extras_Pressed(ZVObjectBase* self, const ZVRValue& id) {
    return VAR(thing_pressed) == id;
}
ZVRValue Extras_Text(ZVObjectBase* self, ZVObjectBase* other, int row, const ZVRValue& grid) {
    return CALL(scrScript, row, grid);
}
void Extras_ReturnLabel(ZVObjectBase* self, ZVObjectBase* other, int x, const ZVRValue& y) {
    CALL(draw_text_hext, x, y, Extras_Text(self, other, 393, GVAR(LOC_ui)), VAR(sep), 66);
}
bool Extras_ReturnButton(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(text_init, 4, c_black, fa_center, fa_middle);
    Extras_ReturnLabel(self, other, 426, 280 + GVAR(newvalign)[2]);
    CALL(clickable, 461, 270, 482, 292, L_back, 0, 0);
    if (!Extras_Pressed(self, L_back)) return false;
    CALL(thing);
    VAR(subtab) = L_A;
    return true;
}

//> function option_tab_achievements() {
//>     if (subtab == "A") <the overview>;
//>     if (subtab == "endings") <the endings>;
//>     if (subtab == "credits") <the credits>;
//>     if (subtab == "enemy") <the enemy gallery>;
//>     if (subtab == "events") <the event gallery>;
//>     if (subtab == "mystery") <the mystery endings>;
//>     if (subtab == "cheevo") <the achievements>;
//> }
ZVRValue& vql_Script_option_tab_achievements(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (VAR(subtab) == L_A) Extras_Overview(self, other);
    if (VAR(subtab) == L_endings) Extras_Endings(self, other);
    if (VAR(subtab) == L_credits) Extras_Credits(self, other);
    if (VAR(subtab) == L_enemy) Extras_EnemyGallery(self, other);
    if (VAR(subtab) == L_events) Extras_EventGallery(self, other);
    if (VAR(subtab) == L_mystery) Extras_Mysteries(self, other);
    if (VAR(subtab) == L_cheevo) Extras_Achievements(self, other);
    return result;
}

//> draw_sprite(sprite_index, 9, 0, 0);
//> if (purge == false) draw_sprite(sprite_index, 21, 0, 0);
//> if (global.target_platform == 1) draw_sprite(sprite_index, 15, 0, 0);
//> var f = 0;
//> if (global.language == 1 || global.language == 2 || global.language == 3 || global.language == 4) { text_init(2, c_black, 1, 1); f = 2; }
//> else text_init(4, c_black, 1, 1);
//> clickable_text(336, <top>, 483, <bottom>, <id>, 0, global.newvalign[2] + f, <label>); <its target over its button>  // each of kPageButtons
//> draw_set_colour(c_white);
//> clickable_text(336, 189, 483, 203, "reset", 0, global.newvalign[2] + 1, scrScript(54, global.LOC_ui)); <its target over its button>
//> draw_set_colour(c_black);
//> if (purge == true) clickable(511, 128, 546, 163, "purge");
//> if (thing_pressed == "credits") { thing(); subtab = "credits"; }
//> if (thing_pressed == "mysteries") { thing(); subtab = "mystery"; }
//> if (thing_pressed == "reset") { thing(); purge = true; }
//> if (thing_pressed == "purge") { thing(); scr_resetprogress(); instance_create(0, 0, obj_Xbox_Clearcheevo); }
//> if (check_mousehover(511, 128, 546, 163) && purge == true) shown = "!!" + scrScript(54, global.LOC_ui) + "!!";
//> else if (check_mousehover(336, <top>, 483, <bottom>)) shown = <tip>;  // each of kTips
//> else shown = "";
//> text_init(2, c_black, 1, 0); draw_text_hext(401, 206, shown, sep, 164);
//> text_init(4, c_black, 1, 1); draw_text_zur(426, 280 + global.newvalign[0] + 2, scrScript(62, global.LOC_ui), 0);
//> clickable(461, 270, 482, 292, "back", 0, 0);
//> if (thing_pressed == <id>) { thing(); purge = false; audio_play_sound_ext(27, 1, 0); endtab = 1; subtab = <id>; }  // "endings", "cheevo", "enemy", "events"
//> if (thing_pressed == "back") { thing(); purge = false; audio_play_sound_ext(27, 1, 0); endtab = 1; tab = 0; }
void Extras_Overview(ZVObjectBase* self, ZVObjectBase* other) {
    const ZVRValue resetLabel = Extras_Text(self, other, 54, GVAR(LOC_ui));
    Extras_Background(self, kOverviewFrame);
    if (VAR(purge) == false) Extras_Background(self, kDisarmedFrame);
    if (GVAR(target_platform) == 1) Extras_Background(self, kConsoleFrame);
    int f = 0;
    if (CjkOrJapanese()) {
        CALL(text_init, 2, c_black, fa_center, fa_middle);
        f = 2;
    } else {
        CALL(text_init, 4, c_black, fa_center, fa_middle);
    }
    // Their labels sit 7 to 9 pixels low on 14-pixel buttons: each target is put back over its
    // button, where a gamepad press is read.
    for (const PageButton& button : kPageButtons) {
        CALL(clickable_text, 336, button.top, 483, button.bottom, button.id, 0, GVAR(newvalign)[2] + f,
             Extras_Text(self, other, button.row, button.december ? GVAR(LOC_dec) : GVAR(LOC_ui)));
        pointer::TargetOverPress(self);
    }
    ZVVQL_draw_set_colour(c_white);
    CALL(clickable_text, 336, 189, 483, 203, L_reset, 0, GVAR(newvalign)[2] + 1, resetLabel);
    pointer::TargetOverPress(self);
    ZVVQL_draw_set_colour(c_black);
    if (VAR(purge) == true) CALL(clickable, 511, 128, 546, 163, L_purge);

    if (Extras_Pressed(self, L_credits)) {
        CALL(thing);
        VAR(subtab) = L_credits;
    }
    if (Extras_Pressed(self, L_mysteries)) {
        CALL(thing);
        VAR(subtab) = L_mystery;
    }
    if (Extras_Pressed(self, L_reset)) {
        CALL(thing);
        VAR(purge) = true;
    }
    if (Extras_Pressed(self, L_purge)) {
        CALL(thing);
        CALL(scr_resetprogress);
        CALL(instance_create, 0, 0, game_objects::obj_Xbox_Clearcheevo);
    }

    VAR(shown) = L_empty;
    if (ZVBool(CALL(check_mousehover, 511, 128, 546, 163)) && VAR(purge) == true) {
        VAR(shown) = L_bang2 + resetLabel + L_bang2;
    } else {
        for (const Tip& tip : kTips) {
            if (!ZVBool(CALL(check_mousehover, 336, tip.top, 483, tip.bottom))) continue;
            VAR(shown) = Extras_Text(self, other, tip.row, tip.december ? GVAR(LOC_dec) : GVAR(LOC_ui));
            break;
        }
    }
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 401, 206, VAR(shown), VAR(sep), 164);
    CALL(text_init, 4, c_black, fa_center, fa_middle);
    CALL(draw_text_zur, 426, 280 + GVAR(newvalign)[0] + 2, Extras_Text(self, other, 62, GVAR(LOC_ui)), 0);
    CALL(clickable, 461, 270, 482, 292, L_back, 0, 0);

    for (const ZVLiteral* id : kOpeningButtons) {
        if (!Extras_Pressed(self, *id)) continue;
        CALL(thing);
        VAR(purge) = false;
        CALL(audio_play_sound_ext, kChoiceSound, 1, 0);
        VAR(endtab) = 1;
        VAR(subtab) = *id;
    }
    if (Extras_Pressed(self, L_back)) {
        CALL(thing);
        VAR(purge) = false;
        CALL(audio_play_sound_ext, kChoiceSound, 1, 0);
        VAR(endtab) = 1;
        VAR(tab) = 0;
    }
}

//> creditsy -= 0.4;
//> draw_sprite(130, 52, 0, 0);
//> text_init(4, c_black, 1, 0);
//> draw_text_hext(580, 146 + creditsy, <the credits>, sep, 170);
//> text_init(4, c_black, 1, 1);
//> draw_text_hext(426, 280 + global.newvalign[2], scrScript(393, global.LOC_ui), sep, 66);
//> clickable(461, 270, 482, 292, "back", 0, 0);
//> if (thing_pressed == "back") { thing(); subtab = "A"; creditsy = 0; }
void Extras_Credits(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(creditsy) -= kCreditsScroll;
    ZVVQL_draw_sprite(self, kCreditsSprite, kCreditsFrame, 0, 0);
    CALL(text_init, 4, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 580, 146 + VAR(creditsy), ZVString(kCreditsText), VAR(sep), 170);
    if (Extras_ReturnButton(self, other)) VAR(creditsy) = 0;
}
