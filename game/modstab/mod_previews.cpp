// The mods tab's two preview pages: a custom enemy file shown with the fight screen's own art and
// type icon, and a custom event file shown in the layout of an event window, with the outcome
// buttons that show each option's success or failure as a run would, rewards summarised but none
// given.
#include <span>
#include <utility>

#include "game/customevents/customevents.h"
#include "game/modstab/modstab.h"

using namespace game_objects;

namespace {
ZVLiteral L_flavor("flavor");
ZVLiteral L_bloodsplat("bloodsplat");
ZVLiteral L_whiteflash("whiteflash");
ZVLiteral L_itempool("itempool");
ZVLiteral L_sp_STAMINA(" STAMINA");
ZVLiteral L_sp_REASON(" REASON");
ZVLiteral L_percent_sp_DOOM("% DOOM");
ZVLiteral L_sp_EXPERIENCE(" EXPERIENCE");
ZVLiteral L_sp_FUNDS(" FUNDS");
ZVLiteral L_hash_lparen_plussign_CURSE("#(+CURSE");
ZVLiteral L_hash_lparen_plussign_INJURY("#(+INJURY");
ZVLiteral L_hash_lparen_plussign_ITEM("#(+ITEM");
ZVLiteral L_hash_lparen_plussign_SPELL("#(+SPELL");
ZVLiteral L_hash_lparen_plussign_ALLY("#(+ALLY");
ZVLiteral L_file_colon_sp("file: ");
ZVLiteral L_crlf_tab_image_path_colon_sp("\r\n\timage path: ");
ZVLiteral L_INTRO_colon_sp("INTRO: ");
ZVLiteral L_hit1_colon_sp("hit1: ");
ZVLiteral L_crlf_tab_hit2_colon_sp("\r\n\thit2: ");
ZVLiteral L_crlf_tab_hit3_colon_sp("\r\n\thit3: ");
ZVLiteral L_by_colon_sp("by: ");

constexpr int32_t kRow = kCustomEventRow;
constexpr int32_t kBackLabel = 392;
// The sprites: the front menu's screen art (10 the page, 33 the event window, 41 the enemy card's
// frame), the location backgrounds, the subtitle strips, the option panels, the threat icons, the
// mark over an outcome pair not offered (sprite 0 frame 78).
constexpr int32_t kMenuArt = 130, kPageFrame = 10, kEventWindow = 33, kCardFrame = 41, kBackgrounds = 104,
                  kSubtitleStrips = 187, kOptionPanels = 114, kThreatIcons = 243, kMarks = 0,
                  kNotOffered = 78;

//> if (thing_pressed == "back") { thing(); mod_preview = 0; newmouse_y = new_y; }
void BackAction(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(thing_pressed) == L_back) {
        CALL(thing);
        VAR(mod_preview) = 0;
        VAR(newmouse_y) = VAR(new_y);
    }
}

//> text_init(2, c_black, fa_center, fa_top); draw_text(596, 7, scrScript(392, global.LOC_ui));
//> clickable(511, 4, 664, 23, "back");
void BackButton(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(text_init, 2, c_black, fa_center, fa_top);
    FUNC(draw_text, 596, 7, CALL(scrScript, kBackLabel, GVAR(LOC_ui)));
    CALL(clickable, 511, 4, 664, 23, L_back);
}

// An outcome button: its id, its rectangle, the option it shows and whether its success.
struct OutcomeButton {
    ZVLiteral id;
    int32_t x1, y1;
    int32_t option;
    bool win;
    int32_t effect, prize, number, extraPrize, extraNumber;
};
const OutcomeButton kOutcomeButtons[] = {
    {ZVLiteral("win1"), 582, 177, 1, true, 32, 9, 10, 40, 41},
    {ZVLiteral("fail1"), 582, 198, 1, false, 33, 12, 13, 42, 43},
    {ZVLiteral("win2"), 603, 177, 2, true, 34, 17, 18, 44, 45},
    {ZVLiteral("fail2"), 603, 198, 2, false, 35, 20, 21, 46, 47},
    {ZVLiteral("win3"), 624, 177, 3, true, 36, 27, 28, 48, 49},
    {ZVLiteral("fail3"), 624, 198, 3, false, 37, 30, 31, 50, 51},
};
constexpr int32_t kButtonSize = 17;

// The words the summary writes after an amount's sign and number, by the outcome's number kind
// (stamina, reason, doom, experience, funds; funds on the first line alone).
const ZVLiteral* const kAmountWords[] = {&L_sp_STAMINA, &L_sp_REASON, &L_percent_sp_DOOM, &L_sp_EXPERIENCE,
                                         &L_sp_FUNDS};
constexpr int32_t kFundsKind = 4;
// The card words the summary knows, on the first line alone, and the piece each writes.
struct RewardWord {
    const ZVLiteral& word;
    const ZVLiteral& shown;
};
const RewardWord kRewardWords[] = {
    {L_curse, L_hash_lparen_plussign_CURSE}, {L_injury, L_hash_lparen_plussign_INJURY},
    {L_item, L_hash_lparen_plussign_ITEM},   {L_itempool, L_hash_lparen_plussign_ITEM},
    {L_spell, L_hash_lparen_plussign_SPELL}, {L_ally, L_hash_lparen_plussign_ALLY},
};

// "+" for a number above 0; a value that holds no number gets no sign and is shown as written.
ZVRValue RewardSign(const ZVRValue& number) {
    double parsed = 0;
    if (number.Kind() != VALUE_STRING || !tryParseDouble(ZVText(number), &parsed)) return L_empty;
    return ZVRValue(parsed) > 0 ? ZVRValue(L_plussign) : ZVRValue(L_empty);
}

}  // namespace

//> <prize piece> = "#(" + sign + number + " STAMINA" (" REASON", "% DOOM", " EXPERIENCE", " FUNDS"),
//>                 or "#(+CURSE", "#(+INJURY", "#(+ITEM" (item, itempool), "#(+SPELL", "#(+ALLY"
//> <extra piece> = " / " + extra sign + extra number + " STAMINA" (" REASON", "% DOOM", " EXPERIENCE")
ZVRValue RewardPiece(const ZVRValue& word, const ZVRValue& number, bool extra) {
    if (const int32_t amount = AmountKindOf(word); amount >= 0) {
        if (extra && amount == kFundsKind) return L_empty;
        return (extra ? L_sp_slash_sp : L_hash_lparen) + RewardSign(number) + number + *kAmountWords[amount];
    }
    if (extra) return L_empty;
    for (const RewardWord& reward : kRewardWords)
        if (word == reward.word) return reward.shown;
    return L_empty;
}

namespace {

//> if (thing_pressed == "flavor") { thing(); event_choices = custom_fanevent[999][23];
//>     event_flavor = custom_fanevent[999][4]; event[1][0] = custom_fanevent[999][6]; }
//> if (thing_pressed == <id>) {  // each row of kOutcomeButtons
//>     thing();
//>     if (<effect> == "bloodsplat") instance_create(0, 0, o_effect_bloodsplat);
//>     if (<effect> == "whiteflash") instance_create(0, 0, o_curtain_white);
//>     event_success(<option>, "resolve");   // event_failure for a "fail" id
//>     <the prize piece>; if (<extra prize> != "") <the extra piece>;
//>     if (<prize piece> != "") event_flavor = event_flavor + <prize piece> + <extra piece> + ")";
//> }
// Nothing of the run is given or taken: the pieces are text only.
void OutcomePreview(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(thing_pressed) == L_flavor) {
        CALL(thing);
        VAR(event_choices) = VAR(custom_fanevent)[kRow][23];
        VAR(event_flavor) = VAR(custom_fanevent)[kRow][4];
        VAR(event)[1][0] = VAR(custom_fanevent)[kRow][6];
    }
    for (const OutcomeButton& button : kOutcomeButtons) {
        if (VAR(thing_pressed) != button.id) continue;
        CALL(thing);
        const ZVRValue effect = VAR(custom_fanevent)[kRow][button.effect];
        const ZVRValue prize = VAR(custom_fanevent)[kRow][button.prize];
        const ZVRValue number = VAR(custom_fanevent)[kRow][button.number];
        const ZVRValue extraPrize = VAR(custom_fanevent)[kRow][button.extraPrize];
        const ZVRValue extraNumber = VAR(custom_fanevent)[kRow][button.extraNumber];
        if (effect == L_bloodsplat) CALL(instance_create, 0, 0, o_effect_bloodsplat);
        if (effect == L_whiteflash) CALL(instance_create, 0, 0, o_curtain_white);
        if (button.win)
            CALL(event_success, button.option, L_resolve);
        else
            CALL(event_failure, button.option, L_resolve);
        const ZVRValue piece = RewardPiece(prize, number, false);
        const ZVRValue extraPiece =
            extraPrize != L_empty ? RewardPiece(extraPrize, extraNumber, true) : ZVRValue(L_empty);
        if (piece != L_empty) VAR(event_flavor) = VAR(event_flavor) + piece + extraPiece + L_rparen;
    }
}

// The option panel's frame by the option layout (any other layout: frame 0).
int32_t PanelFrame(const ZVRValue& choices) {
    for (int32_t layout : {1, 2, 3, 5, 7, 8, 9})
        if (choices == layout) return layout <= 3 ? layout - 1 : layout;
    return 0;
}

// One option button of the preview: its label point and rectangle.
struct PreviewOption {
    int32_t x, x1, x2;
};
const PreviewOption kThreeOptions[] = {{90, 5, 170}, {258, 173, 338}, {425, 341, 506}};
const PreviewOption kTwoOptions[] = {{128, 5, 254}, {384, 257, 506}};
const PreviewOption kOneOption[] = {{256, 5, 506}};
}  // namespace

//> draw_sprite_ext(130, 10, 0, 0, 1, 1, 0, c_white, 1);
//> draw_wavy(0, 0, 104, my_background, 1, 0.05, sinus);
//> combat_drawenemy();
//> if (subtitle == "") draw_sprite(187, 13, 0, 0);
//> else { draw_sprite(187, 14, 0, 0); text_init(4, c_white, fa_center, fa_top); draw_text_zur(176, 22, subtitle, 0); }
//> draw_sprite(130, 41, 0, 0);
//> <the back label and button>
//> text_init(4, c_black, fa_left, fa_top); draw_text_zur(32, 7, enemy_name, 0);
//> combat_enemytype();
//> text_init(2, c_black, fa_left, fa_top); draw_text_zur(4, 29, string(enemy_health), 0);
//> text_init(2, c_black, fa_left, fa_top);
//> draw_text_zur(4, 50, ((enemy_penalty[0][1] == "DOOM") ? "+" : "-") + string(enemy_penalty[0][0]) + string(enemy_penalty[0][1]), 0);
//> draw_text_zur(4, 71, string(enemy_power), 0);
//> <the back action>
//> text_init(4, c_white, fa_left, fa_top);
//> draw_text_hext(4, 186, "INTRO: " + string_hash_to_newline(custom_fanevent[999][4]), sep - 1, 256);
//> draw_text_hext(260, 186, "hit1: " + string_hash_to_newline(monster_hit01) + "\r\n\thit2: " + string_hash_to_newline(monster_hit02)
//>     + "\r\n\thit3: " + string_hash_to_newline(monster_hit03), sep - 1, 256);
//> draw_text_zur(4, 305, "file: " + string(custom_event[999]), 0);
void EnemyPreview(ZVObjectBase* self, ZVObjectBase* other) {
    ZVVQL_draw_sprite_ext(self, kMenuArt, kPageFrame, 0, 0, 1, 1, 0, c_white, 1);
    CALL(draw_wavy, 0, 0, kBackgrounds, VAR(my_background), 1, 0.05, VAR(sinus));
    CALL(combat_drawenemy);
    if (VAR(subtitle) == L_empty) {
        ZVVQL_draw_sprite(self, kSubtitleStrips, 13, 0, 0);
    } else {
        ZVVQL_draw_sprite(self, kSubtitleStrips, 14, 0, 0);
        CALL(text_init, 4, c_white, fa_center, fa_top);
        CALL(draw_text_zur, 176, 22, VAR(subtitle), 0);
    }
    ZVVQL_draw_sprite(self, kMenuArt, kCardFrame, 0, 0);
    BackButton(self, other);
    CALL(text_init, 4, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 32, 7, VAR(enemy_name), 0);
    CALL(combat_enemytype);
    CALL(text_init, 2, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 4, 29, FUNC(string, VAR(enemy_health)), 0);
    CALL(text_init, 2, c_black, fa_left, fa_top);
    const ZVRValue kind = VAR(enemy_penalty)[0][1];
    CALL(draw_text_zur, 4, 50,
         (kind == L_DOOM ? ZVRValue(L_plussign) : ZVRValue(L_dash)) + FUNC(string, VAR(enemy_penalty)[0][0]) +
             FUNC(string, kind),
         0);
    CALL(draw_text_zur, 4, 71, FUNC(string, VAR(enemy_power)), 0);
    BackAction(self, other);
    CALL(text_init, 4, c_white, fa_left, fa_top);
    CALL(draw_text_hext, 4, 186,
         L_INTRO_colon_sp + FUNC(string_hash_to_newline, VAR(custom_fanevent)[kRow][4]), VAR(sep) - 1, 256);
    CALL(draw_text_hext, 260, 186,
         L_hit1_colon_sp + FUNC(string_hash_to_newline, VAR(monster_hit01)) + L_crlf_tab_hit2_colon_sp +
             FUNC(string_hash_to_newline, VAR(monster_hit02)) + L_crlf_tab_hit3_colon_sp +
             FUNC(string_hash_to_newline, VAR(monster_hit03)),
         VAR(sep) - 1, 256);
    CALL(draw_text_zur, 4, 305, L_file_colon_sp + FUNC(string, VAR(custom_event)[kRow]), 0);
}

//> draw_sprite_ext(130, 33, 0, 0, 1, 1, 0, c_white, 1);
//> <the picture by its layout>; if (big == "0") draw_sprite_ext(130, 33, 0, 0, 1, 1, 0, c_white, 1);
//> choice_img = <the panel frame of event_choices>; draw_sprite(114, choice_img, 0, 223);
//> <the title and the text, shown whole>
//> if (global.mechanics_threat == true) draw_sprite(243, global.map_threat[my_location], 304, 0);
//> text_init(2, c_black, fa_center, fa_middle);
//> if (event_choices == <n> && !instance_exists(o_cardupgrade)) event_option(<x>, 248, event[i][0], <x1>, 223, <x2>, 274, c_black, i);
//> if (custom_fanevent[999][2] != "") { text_init(4, c_black, fa_left, fa_top); draw_text_zur(5, 275, "by: " + custom_fanevent[999][2], 1); }
//> draw_script_event_location(); draw_cardpack();
//> <the back label and button>
//> clickable(603, 156, 620, 173, "flavor"); clickable(582, 177, 599, 194, "win1"); clickable(582, 198, 599, 215, "fail1");
//> if (real(custom_fanevent[999][23]) > 1) { <"win2", "fail2"> } else { draw_sprite(0, 78, 603, 177); draw_sprite(0, 78, 603, 198); }
//> if (real(custom_fanevent[999][23]) > 2) { <"win3", "fail3"> } else { draw_sprite(0, 78, 624, 177); draw_sprite(0, 78, 624, 198); }
//> <the outcome preview>
//> <the back action>
//> text_init(4, c_white, fa_left, fa_top);
//> draw_text_zur(10, 295, "file: " + string(custom_event[999]) + "\r\n\timage path: " + string(working_directory + global.mod_folder + "\\" + custom_fanevent[999][22]), 0);
// An "options" value that holds no number offers one option's outcomes.
void EventPreview(ZVObjectBase* self, ZVObjectBase* other) {
    ZVVQL_draw_sprite_ext(self, kMenuArt, kEventWindow, 0, 0, 1, 1, 0, c_white, 1);
    if (CustomEventPicture(self, other))
        ZVVQL_draw_sprite_ext(self, kMenuArt, kEventWindow, 0, 0, 1, 1, 0, c_white, 1);
    VAR(choice_img) = PanelFrame(VAR(event_choices));
    ZVVQL_draw_sprite(self, kOptionPanels, static_cast<float>(ZVReal(VAR(choice_img))), 0, 223);
    CustomEventTexts(self, other, VAR(event_flavor));
    if (GVAR(mechanics_threat) == true)
        ZVVQL_draw_sprite(self, kThreatIcons, static_cast<float>(ZVReal(GVAR(map_threat)[VAR(my_location)])),
                          304, 0);
    CALL(text_init, 2, c_black, fa_center, fa_middle);
    const bool upgrading = ZVVQL_instance_exists(self, other, o_cardupgrade);
    const std::pair<int32_t, std::span<const PreviewOption>> layouts[] = {
        {3, kThreeOptions}, {2, kTwoOptions}, {1, kOneOption}};
    for (const auto& [count, options] : layouts) {
        if (VAR(event_choices) != count || upgrading) continue;
        int32_t i = 0;
        for (const PreviewOption& option : options) {
            ++i;
            CALL(event_option, option.x, 248, VAR(event)[i][0], option.x1, 223, option.x2, 274, c_black, i);
        }
    }
    const ZVRValue author = VAR(custom_fanevent)[kRow][2];
    if (author != L_empty) {
        CALL(text_init, 4, c_black, fa_left, fa_top);
        CALL(draw_text_zur, 5, 275, L_by_colon_sp + author, 1);
    }
    CALL(draw_script_event_location);
    CALL(draw_cardpack);
    BackButton(self, other);
    CALL(clickable, 603, 156, 603 + kButtonSize, 156 + kButtonSize, L_flavor);
    double options = 1;
    if (ZVRValue count = VAR(custom_fanevent)[kRow][23]; count.Kind() == VALUE_STRING)
        tryParseDouble(ZVText(count), &options);
    for (const OutcomeButton& button : kOutcomeButtons) {
        if (button.option == 1 || ZVRValue(options) > button.option - 1)
            CALL(clickable, button.x1, button.y1, button.x1 + kButtonSize, button.y1 + kButtonSize,
                 button.id);
        else
            ZVVQL_draw_sprite(self, kMarks, kNotOffered, static_cast<float>(button.x1),
                              static_cast<float>(button.y1));
    }
    OutcomePreview(self, other);
    BackAction(self, other);
    CALL(text_init, 4, c_white, fa_left, fa_top);
    CALL(draw_text_zur, 10, 295,
         L_file_colon_sp + FUNC(string, VAR(custom_event)[kRow]) + L_crlf_tab_image_path_colon_sp +
             FUNC(string,
                  VAR(working_directory) + GVAR(mod_folder) + L_backslash + VAR(custom_fanevent)[kRow][22]),
         0);
}
