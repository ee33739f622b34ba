// The end-of-run summary `endscreen_draw`, which the run screen draws over itself every frame
// once the run has ended: the investigator's portrait with what the run left on it, the title,
// the statistics in one of four layouts by how the run ended, the last lines of the log, and
// "continue", which saves the progress and leaves the run.
#include "game/endings/endings.h"

#include "game/achievements/unlock_codes.h"

namespace {
ZVLiteral L_crlf_tab_lparen("\r\n\t(");
ZVLiteral L_colon_sp_lbracket(": [");
ZVLiteral L_rbracket_crlf_tab("]\r\n\t");
ZVLiteral L_colon_hash(":#");
ZVLiteral L_colon_crlf_tab(":\r\n\t");
ZVLiteral L_hash4_crlf_tab("####\r\n\t");
ZVLiteral L_hash5("#####");
ZVLiteral L_crlf_tab_dash5_crlf_tab("\r\n\t-----\r\n\t");
ZVLiteral L_crlf_tab_dash3_crlf_tab("\r\n\t---\r\n\t");
ZVLiteral L_crlf_tab_dash6_hash6_dash6_crlf_tab("\r\n\t------######------\r\n\t");
ZVLiteral L_crlf_tab_crlf_tab("\r\n\t\r\n\t");

constexpr int32_t kFrameSprite = 104, kPortraitBack = 161, kCover = 276;
constexpr int32_t kConsoleSave = 884;  // obj_Xbox_save
constexpr int kSaved = 7, kShort = 8, kGood = 99;
constexpr int kPortraitX = 440, kPortraitY = 164;

// Element k of the ending texts.
ZVRValue T(int k) {
    return ZVAt(game_objects::_transl, g_VAR_trnsl_ending)[k];
}
// The display name of an item: element 0 of its text record.
ZVRValue ItemName(const SZVVar& record) {
    return ZVAt(game_objects::_transl, record)[0];
}

// The count line of n from its first text a: a for none, a + 1 for one, else a + 2, n, a + 3.
ZVRValue CountLine(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& n, int a) {
    if (n == 0) return T(a);
    if (n == 1) return T(a + 1);
    return T(a + 2) + L_sp + FUNC(string, n) + L_sp + T(a + 3);
}

// The cause of the end for the full layout (death_screen 0 and the endings' numbers).
struct Cause {
    int screen;
    int text;  // element of the ending texts; -1 the grid row or text record below
};
constexpr Cause kCauses[] = {{1, 4},   {2, 5},   {3, 6},   {4, 7},   {5, 8},   {6, 9},   {9, 10},
                             {10, 11}, {11, 12}, {12, 13}, {13, 14}, {14, 19}, {15, 42}, {16, 51}};

// The portrait's layers in drawing order: a status counter above 0, or a worn item's name.
struct Layer {
    enum Kind { kAlways, kStatus, kUpgrade, kAccessory, kSmall, kBody, kSanity, kOutfit } kind;
    const SZVVar* what;
    int frame;
};
const Layer kLayers[] = {
    {Layer::kAlways, nullptr, 21},
    {Layer::kStatus, &g_VAR_status_stiches, 30},
    {Layer::kUpgrade, &g_VAR_upgrade_irezumi, 4},
    {Layer::kStatus, &g_VAR_status_insmasulook, 2},
    {Layer::kAccessory, &g_VAR_trnsl_karukosamask, 31},
    {Layer::kStatus, &g_VAR_status_brokennose, 34},
    {Layer::kStatus, &g_VAR_status_brokenjaw, 35},
    {Layer::kStatus, &g_VAR_status_insmasulook, 2},
    {Layer::kStatus, &g_VAR_status_faceless, 37},
    {Layer::kOutfit, nullptr, 0},
    {Layer::kBody, nullptr, 26},
    {Layer::kSanity, nullptr, 20},
    {Layer::kStatus, &g_VAR_status_cursedsigns, 28},
    {Layer::kAccessory, &g_VAR_trnsl_backpack, 6},
    {Layer::kStatus, &g_VAR_status_glasseye, 8},
    {Layer::kStatus, &g_VAR_status_frostbite, 10},
    {Layer::kStatus, &g_VAR_status_badlybleeding, 7},
    {Layer::kStatus, &g_VAR_status_slitmouth, 12},
    {Layer::kStatus, &g_VAR_status_tornmuscle, 14},
    {Layer::kStatus, &g_VAR_status_holes, 1},
    {Layer::kStatus, &g_VAR_status_hunger, 3},
    {Layer::kStatus, &g_VAR_status_coughingblood, 29},
    {Layer::kStatus, &g_VAR_status_drenched, 33},
    {Layer::kStatus, &g_VAR_status_burn, 32},
    {Layer::kAccessory, &g_VAR_trnsl_spiralhood, 43},
    {Layer::kAccessory, &g_VAR_trnsl_stalkersmask, 11},
    {Layer::kAccessory, &g_VAR_trnsl_ritualmask, 5},
    {Layer::kAccessory, &g_VAR_trnsl_funnymask, 39},
    {Layer::kSmall, &g_VAR_trnsl_prayerbeads, 27},
    {Layer::kSmall, &g_VAR_trnsl_crestfallenmask, 36},
};

//> draw_sprite(global.char_portrait, <frame>, 440, 164);  // each layer of kLayers whose test holds
//> (the outfit: 19 for the happi coat in slot C, else 18 for the ritual robe, else global.cloth)
void DrawPortrait(ZVObjectBase* self) {
    const int32_t sheet = ZVInt(GVAR(char_portrait));
    for (const Layer& layer : kLayers) {
        double frame = layer.frame;
        bool shown = false;
        switch (layer.kind) {
            case Layer::kAlways:
                shown = true;
                break;
            case Layer::kStatus:
            case Layer::kUpgrade:
                shown = ZVGlobal(*layer.what) > 0;
                break;
            case Layer::kAccessory:
                shown = GVAR(item_acc_name) == ItemName(*layer.what);
                break;
            case Layer::kSmall:
                shown = GVAR(item_sml_name) == ItemName(*layer.what);
                break;
            case Layer::kBody:
                shown = GVAR(body) < 10;
                break;
            case Layer::kSanity:
                shown = GVAR(sanity) < 10;
                break;
            case Layer::kOutfit:
                shown = true;
                if (GVAR(item_sml_name) == ItemName(g_VAR_trnsl_happicoat))
                    frame = 19;
                else if (GVAR(item_sml_name) == ItemName(g_VAR_trnsl_ritualrobe))
                    frame = 18;
                else
                    frame = ZVReal(GVAR(cloth));
                break;
        }
        if (shown) ZVVQL_draw_sprite(self, sheet, static_cast<float>(frame), kPortraitX, kPortraitY);
    }
}

// The texts every layout is made of (built afresh each frame).
struct SummaryTexts {
    ZVRValue equipment, doomLabel, doomValue, difficulty, challenge, level, minutes, seconds;
};

//> (the summary fields; see each statement)
SummaryTexts BuildFields(ZVObjectBase* self, ZVObjectBase* other) {
    //> temp_mysterysolved = global.mystery_solved[1] + global.mystery_solved[2] + global.mystery_solved[3] + global.mystery_solved[4] + global.mystery_solved[5];
    VAR(temp_mysterysolved) = GVAR(mystery_solved)[1] + GVAR(mystery_solved)[2] + GVAR(mystery_solved)[3] +
                              GVAR(mystery_solved)[4] + GVAR(mystery_solved)[5];
    //> switch (global.death_screen) {
    //>     case 0: temp_death = (global.body < 1) ? text 0 : (global.sanity < 1) ? text 1 : (global.doom > 99) ? text 3 : text 2;
    //>     case <screen>: temp_death = <text>;  // each row of kCauses
    //>     case 17: temp_death = scrScript(161, global.LOC_chl);
    //>     case 18: temp_death = scrScript(97, global.LOC_ichi);
    //>     case 19: temp_death = _transl.oldgod_endingc[7];
    //> }
    const ZVRValue screen = GVAR(death_screen);
    if (screen == 0) {
        if (GVAR(body) < 1)
            VAR(temp_death) = T(0);
        else if (GVAR(sanity) < 1)
            VAR(temp_death) = T(1);
        else if (GVAR(doom) > 99)
            VAR(temp_death) = T(3);
        else
            VAR(temp_death) = T(2);
    }
    for (const Cause& cause : kCauses)
        if (screen == cause.screen) VAR(temp_death) = T(cause.text);
    if (screen == 17) VAR(temp_death) = CALL(scrScript, 161, GVAR(LOC_chl));
    if (screen == 18) VAR(temp_death) = CALL(scrScript, 97, GVAR(LOC_ichi));
    if (screen == 19) VAR(temp_death) = ZVAt(game_objects::_transl, g_VAR_oldgod_endingc)[7];
    //> temp_slota = (global.item_eq_name == "No Weapon") ? "-" : global.item_eq_name;
    //> temp_slotb = (global.item_acc_name == "Nothing") ? "-" : global.item_acc_name;
    //> temp_slotc = (global.item_sml_name == "Nothing") ? "-" : global.item_sml_name;
    VAR(temp_slota) = GVAR(item_eq_name) == L_No_Weapon ? ZVRValue(L_dash) : ZVRValue(GVAR(item_eq_name));
    VAR(temp_slotb) = GVAR(item_acc_name) == L_Nothing ? ZVRValue(L_dash) : ZVRValue(GVAR(item_acc_name));
    VAR(temp_slotc) = GVAR(item_sml_name) == L_Nothing ? ZVRValue(L_dash) : ZVRValue(GVAR(item_sml_name));
    //> temp_timeline = text 15 + ": " + (global.timeline == 0 ? "A" : global.timeline == 1 ? "B" : text 16);
    ZVRValue line = GVAR(timeline) == 0 ? ZVRValue(L_A) : GVAR(timeline) == 1 ? ZVRValue(L_B) : T(16);
    VAR(temp_timeline) = T(15) + L_colon_sp + line;
    //> temp_townaction = "" when global.townaction_selected == 0; else text 17 + ": " + (selected == 1 ? text 18 : text 16) + "\r\n\t(" + global.townaction_quene + ")";
    if (GVAR(townaction_selected) == 0)
        VAR(temp_townaction) = L_empty;
    else
        VAR(temp_townaction) = T(17) + L_colon_sp + (GVAR(townaction_selected) == 1 ? T(18) : T(16)) +
                               L_crlf_tab_lparen + GVAR(townaction_quene) + L_rparen;
    //> if (global.tebrakol[8] == <trade-show marker>) { temp_mysterysolved = 1; temp_newachievements = 0; temp_newevents = 0; temp_newenemies = 0; }
    if (GVAR(tebrakol)[8] == edition_markers::kTradeShow) {
        VAR(temp_mysterysolved) = 1;
        VAR(temp_newachievements) = 0;
        VAR(temp_newevents) = 0;
        VAR(temp_newenemies) = 0;
    }
    //> temp_endc = <count line of temp_mysterysolved from 20>; temp_enda = <of temp_newevents from 28>;
    //> temp_endb = <of temp_newenemies from 32>; temp_endd = <of temp_newachievements from 24>;
    VAR(temp_endc) = CountLine(self, other, VAR(temp_mysterysolved), 20);
    VAR(temp_enda) = CountLine(self, other, VAR(temp_newevents), 28);
    VAR(temp_endb) = CountLine(self, other, VAR(temp_newenemies), 32);
    VAR(temp_endd) = CountLine(self, other, VAR(temp_newachievements), 24);
    //> switch (global.difficulty) { case 0: temp_diff = scrScript(118, LOC_ui); case 1: 105; case 2: 117; case 3: 119; case 4: 120; }
    constexpr int kDifficultyRows[] = {118, 105, 117, 119, 120};
    for (int d = 0; d < 5; ++d)
        if (GVAR(difficulty) == d) VAR(temp_diff) = CALL(scrScript, kDifficultyRows[d], GVAR(LOC_ui));
    //> temp_sec = (round(my_second) < 10) ? "0" : "";
    //> temp_min = (my_minute < 10) ? "0" : "";
    VAR(temp_sec) = FUNC(round, VAR(my_second)) < 10 ? ZVRValue(L_0) : ZVRValue(L_empty);
    VAR(temp_min) = VAR(my_minute) < 10 ? ZVRValue(L_0) : ZVRValue(L_empty);
    //> challenge name: 0 "", 1 scrScript(17, LOC_chl), 2 row 7, 3 row 10, 4 row 14, 5 row 20, 6 row 163, 7 _transl.trnsl_december[1]
    // Any other challenge shows none, as the lack of one does.
    ZVRValue name = L_empty;
    constexpr int kChallengeRows[] = {0, 17, 7, 10, 14, 20, 163};
    for (int c = 1; c < 7; ++c)
        if (GVAR(challenge) == c) name = CALL(scrScript, kChallengeRows[c], GVAR(LOC_chl));
    if (GVAR(challenge) == 7) name = ZVAt(game_objects::_transl, g_VAR_trnsl_december)[1];
    SummaryTexts texts;
    //> challenge piece = (name == "") ? "" : text 54 + ": " + name;
    texts.challenge = name == L_empty ? ZVRValue(L_empty) : ZVRValue(T(54) + L_colon_sp + name);
    texts.equipment = FUNC(string_hash_to_newline, T(43));
    texts.doomLabel = FUNC(string_hash_to_newline, T(44));
    texts.doomValue = FUNC(string, GVAR(doom)) + FUNC(string, GVAR(ouioui)) + L_percent;
    texts.difficulty = T(45) + L_colon_sp + VAR(temp_diff);
    texts.level = FUNC(string, GVAR(level));
    texts.minutes = VAR(temp_min) + FUNC(string, VAR(my_minute));
    texts.seconds = VAR(temp_sec) + FUNC(string, FUNC(round, VAR(my_second)));
    //> message_top = (death_screen == 99) ? text 47 : (death_screen == 7) ? text 48 : (death_screen == 8) ? text 49 : text 50;
    VAR(message_top) = screen == kGood ? T(47) : screen == kSaved ? T(48) : screen == kShort ? T(49) : T(50);
    return texts;
}
}  // namespace

//> function endscreen_draw() {
//>     if (endscreen != true) exit;
//>     text_init(2, c_white, 1, 1);
//>     draw_sprite(104, 2, 200, 30);
//>     draw_sprite(161, 0, 440, 164);
//>     <the portrait>
//>     draw_sprite(276, global.death_screen == 99 ? 1 : 0, 2, 0);
//>     text_init(2, c_white, 1, 0);
//>     <the summary fields>
//>     draw_text_zur(global.death_screen == 8 ? 232 : 248, 30, message_top, 0);
//>     <the statistics by global.death_screen; each text below as composed>
//>     text_init(4, c_white, 1, 2);
//>     draw_text_zur(333, 323, text 55 + "\r\n\t" + string(o_popup_up.line04) + "\r\n\t" + string(o_popup_up.line03) + "\r\n\t" + string(o_popup_up.line02) + "\r\n\t" + string(o_popup_up.line01), 0);
//>     text_init(2, c_black, 1, 1);
//>     draw_text_zur(529, 179 + global.newvalign[1] + 2, scrScript(12, global.LOC_ui), 0);
//>     draw_text_zur(530, 179 + global.newvalign[1] + 2, scrScript(12, global.LOC_ui), 0);
//>     clickable(470 - x, 169, 587 - x, 186, "continue", x, 0);  // the target over the drawn button
//>     if (thing_pressed == "continue") {
//>         thing();
//>         if (endscreen == true && endscreen_lock == false && global.target_platform == 1) instance_create(0, 0, obj_Xbox_save);
//>         if (global.target_platform == 0) with (o_newgod) alarm[9] = 5;
//>         scr_systemsave();
//>     }
//> }
ZVRValue& vql_Script_endscreen_draw(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (!(VAR(endscreen) == ZVRValue(true))) return result;
    CALL(text_init, 2, c_white, fa_center, fa_middle);
    ZVVQL_draw_sprite(self, kFrameSprite, 2, 200, 30);
    ZVVQL_draw_sprite(self, kPortraitBack, 0, kPortraitX, kPortraitY);
    DrawPortrait(self);
    const ZVRValue screen = GVAR(death_screen);
    ZVVQL_draw_sprite(self, kCover, screen == kGood ? 1 : 0, 2, 0);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    const SummaryTexts t = BuildFields(self, other);
    CALL(draw_text_zur, screen == kShort ? 232 : 248, 30, VAR(message_top), 0);
    const ZVRValue slots = t.equipment + L_colon_sp + VAR(temp_slota) + L_sp_slash_sp + VAR(temp_slotb) +
                           L_sp_slash_sp + VAR(temp_slotc);
    const ZVRValue clock = T(59) + L_colon_sp + t.minutes + L_colon + t.seconds;
    const ZVRValue story = T(56) + L_colon_sp_lbracket + GVAR(backstory_saved)[0] + L_rbracket_crlf_tab +
                           T(57) + L_colon_sp + GVAR(god_name) + t.doomLabel + L_colon_sp + t.doomValue;
    const ZVRValue levelLine =
        L_crlf_tab + T(60) + L_colon_sp + t.level + L_sp_slash_sp + t.difficulty + slots;
    if (screen == kShort) {
        CALL(draw_text_zur, 233, 30,
             VAR(message_top) + slots + t.challenge + t.doomLabel + L_colon_sp + t.doomValue +
                 L_crlf_tab_dash5_crlf_tab + clock + L_crlf_tab + T(62),
             0);
    } else if (screen == kSaved) {
        CALL(draw_text_hext, 249, 30,
             VAR(message_top) + levelLine + L_crlf_tab_dash3_crlf_tab + story + L_crlf_tab +
                 VAR(temp_timeline) + L_hash + VAR(temp_townaction) + L_crlf_tab_dash5_crlf_tab + clock +
                 L_crlf_tab + T(63),
             12, 430);
    } else {
        ZVRValue centre, label;
        if (screen == kGood) {
            centre = VAR(message_top) + levelLine + L_crlf_tab_dash6_hash6_dash6_crlf_tab + clock +
                     L_crlf_tab_crlf_tab + T(58) + L_colon_hash + VAR(temp_endc) + L_hash + VAR(temp_enda) +
                     L_hash + VAR(temp_endb) + L_hash + VAR(temp_endd);
            label = L_hash5 + T(56);
        } else {
            ZVVQL_draw_set_halign(fa_center);
            const ZVRValue heading = GVAR(language) == 1 ? ZVRValue(L_crlf_tab) : ZVRValue(L_colon_crlf_tab);
            centre = VAR(message_top) + L_crlf_tab + T(61) + L_colon_sp + VAR(temp_death) + levelLine +
                     L_crlf_tab_dash6_hash6_dash6_crlf_tab + clock + L_crlf_tab_crlf_tab + T(58) + heading +
                     VAR(temp_endc) + L_crlf_tab + VAR(temp_enda) + L_crlf_tab + VAR(temp_endb) + L_crlf_tab +
                     VAR(temp_endd);
            label = FUNC(string_hash_to_newline, L_hash4_crlf_tab + T(56));
        }
        CALL(draw_text_hext, 249, 30, centre, 12, 500);
        ZVVQL_draw_set_halign(fa_left);
        CALL(draw_text_hext, 43, 30, FUNC(string_hash_to_newline, L_hash4_crlf_tab + story), 12, 500);
        CALL(draw_text_hext, 42, 30, label, 12, 500);
        ZVVQL_draw_set_halign(fa_right);
        CALL(draw_text_hext, 456, 30,
             FUNC(string_hash_to_newline,
                  L_hash4_crlf_tab + VAR(temp_timeline) + L_crlf_tab + VAR(temp_townaction) + t.challenge),
             12, 500);
    }
    CALL(text_init, 4, c_white, fa_center, fa_bottom);
    const ZVRValue log = T(55) + L_crlf_tab + FUNC(string, ZVAt(game_objects::o_popup_up, g_VAR_line04)) +
                         L_crlf_tab + FUNC(string, ZVAt(game_objects::o_popup_up, g_VAR_line03)) +
                         L_crlf_tab + FUNC(string, ZVAt(game_objects::o_popup_up, g_VAR_line02)) +
                         L_crlf_tab + FUNC(string, ZVAt(game_objects::o_popup_up, g_VAR_line01));
    CALL(draw_text_zur, 333, 323, log, 0);
    CALL(text_init, 2, c_black, fa_center, fa_middle);
    const ZVRValue labelY = 179 + GVAR(newvalign)[1] + 2;
    CALL(draw_text_zur, 529, labelY, CALL(scrScript, 12, GVAR(LOC_ui)), 0);
    CALL(draw_text_zur, 530, labelY, CALL(scrScript, 12, GVAR(LOC_ui)), 0);
    // The run screen stands at x 512 by now: the rectangle is given relative to it, and the
    // button's gamepad target is moved back by x to stand where the button is drawn.
    CALL(clickable, 470 - VAR(x), 169, 587 - VAR(x), 186, L_continue, VAR(x), 0);
    if (VAR(thing_pressed) == L_continue) {
        CALL(thing);
        if (VAR(endscreen) == ZVRValue(true) && VAR(endscreen_lock) == ZVRValue(false) &&
            GVAR(target_platform) == 1)
            CALL(instance_create, 0, 0, kConsoleSave);
        if (GVAR(target_platform) == 0) WITH(game_objects::o_newgod) ZVAlarm(self, 9) = 5;
        CALL(scr_systemsave);
    }
    return result;
}
