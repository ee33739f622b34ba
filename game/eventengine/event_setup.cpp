// An event card's set-up, which every card's Create runs: the window's and the click's state with
// the opening curtains and the die (event_status_ini), the codex mark (event_cardview_ini), the
// card's identity, picture and layout with what the investigator's statuses, items and allies do
// on every event (event_init, miniscript_event_start), and one option (event_button). A card set
// up while the title menu stands is a preview: it touches nothing of the run, only the codex mark
// of event_cardview_ini is made.
#include "game/eventengine/eventengine.h"

namespace {
ZVLiteral L_New_event_discovered_colon_sp("New event discovered: ");
ZVLiteral L_item_casssetteplayer("item_casssetteplayer");
ZVLiteral L_playing_cassette("playing_cassette");

// The codex holds events 1 to 180; 999 is the custom events' number.
constexpr int32_t kCodexEnd = 181, kCustomNumber = 999;
// The event pictures and picture 0's panning: 195 by 164 at (16, 53), 45 pixels a step, 9 bands.
constexpr int32_t kPictures = 93, kPictureWidth = 195, kPictureHeight = 164, kPictureSpeed = 45,
                  kPictureX = 16, kPictureY = 53, kPictureBands = 9;
constexpr int32_t kInfectedWound = 729;
// The compass counts towards its achievement from the 20th event met with it.
constexpr int32_t kCompassEvents = 19;

bool Preview(ZVObjectBase* self, ZVObjectBase* other) {
    return ZVVQL_instance_exists(self, other, game_objects::omenu_front);
}

ZVRValue Text(SZVVar& record, int32_t element) {
    return ZVAt(game_objects::_transl, record)[element];
}

//> if (n != 999 && n != 0 && n < 181 && global.check_event[n][0] == "") {
//>     global.check_event[n][0] = "yes";
//>     show_debug_message("New event discovered: " + string(n) + "!");
//> }
void CodexMark(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& n) {
    if (n != kCustomNumber && n != 0 && n < kCodexEnd && GVAR(check_event)[n][0] == L_empty) {
        GVAR(check_event)[n][0] = L_yes;
        ZVVQL_show_debug_message(L_New_event_discovered_colon_sp + FUNC(string, n) + L_bang);
    }
}

// The per-event lines of a status or an ally held: on a one-in-`odds` draw the holder's line is
// logged and it costs a doom or a point of stamina.
struct ChanceLine {
    SZVVar &counter, &text;
    int32_t odds;
    bool doom;
};
const ChanceLine kChanceLines[] = {{g_VAR_status_branded, g_VAR_trnsl_branded, 4, true},
                                   {g_VAR_status_leeches, g_VAR_trnsl_leeches, 4, false},
                                   {g_VAR_ally_masako, g_VAR_ally21, 5, false},
                                   {g_VAR_status_badlybleeding, g_VAR_trnsl_badlybleeding, 4, false}};

// A one-in-`odds` draw (4 or 5) into `mini_roll`.
bool Drawn(ZVObjectBase* self, int32_t odds) {
    VAR(mini_roll) = odds == 4 ? ZVChoose(0, 0, 0, 1) : ZVChoose(0, 0, 0, 0, 1);
    return VAR(mini_roll) == 1;
}
}  // namespace

//> function event_status_ini() {
ZVRValue& vql_Script_event_status_ini(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    //>     if (!instance_exists(omenu_front)) alarm[1] = 1;
    if (!Preview(self, other)) ZVAlarm(self, 1) = 1;
    CALL(click_init);
    CALL(instance_create, 0, 0, game_objects::o_curtain);
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    CALL(new_card);
    VAR(alfa) = 1;
    VAR(hh) = 0;
    VAR(death) = 0;
    VAR(freq) = 0;
    VAR(amp_mix) = 0;
    VAR(button_pressed) = 0;
    VAR(my_font) = 2;
    VAR(additional_card) = 0;
    //>     if (!instance_exists(omenu_front) && variable_global_exists("item_casssetteplayer") && variable_global_exists("playing_cassette")
    //>         && global.item_casssetteplayer > 0 && global.playing_cassette[0] != 0)
    //>         global.playing_cassette[1] += global.playing_cassette[2];
    if (!Preview(self, other) && ZVBool(FUNC(variable_global_exists, L_item_casssetteplayer)) &&
        ZVBool(FUNC(variable_global_exists, L_playing_cassette)) && GVAR(item_casssetteplayer) > 0 &&
        GVAR(playing_cassette)[0] != 0)
        GVAR(playing_cassette)[1] += GVAR(playing_cassette)[2];
    //> }
    return result;
}

//> function event_cardview_ini(n) {
//>     card_number = n;
//>     <the codex mark of card_number>
//> }
ZVRValue& vql_Script_event_cardview_ini(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    VAR(card_number) = arg[0];
    CodexMark(self, other, VAR(card_number));
    return result;
}

//> function event_init(title, tag, frame, number, pack, layout) {
ZVRValue& vql_Script_event_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(6);
    result = ZVRValue();
    const bool preview = Preview(self, other);
    //>     if (!instance_exists(omenu_front)) cassette_test();
    if (!preview) CALL(cassette_test);
    VAR(thing_pressed) = L_empty;
    VAR(event_look) = ZVChoose(0, 1, 2, 3, 4, 22, 58);
    VAR(event_name) = arg[0];
    ZVVQL_show_debug_message(FUNC(string, VAR(event_name)));
    VAR(event_location) = arg[1];
    VAR(event_image) = arg[2];
    CALL(pc88_image_init, 0, kPictures, VAR(event_image), kPictureWidth, kPictureHeight, kPictureSpeed,
         kPictureX, kPictureY, kPictureBands);
    VAR(numer) = arg[3];
    VAR(card_pack) = arg[4];
    VAR(event_choices) = arg[5];
    if (preview) return result;
    //>     <outside the title menu: the codex mark of numer>
    CodexMark(self, other, VAR(numer));
    //>     if (!instance_exists(omenu_front) && global.status_bite > 0 && choose(0, 0, 0, 0, 1) == 1) {
    //>         with (o_status_small) if (spell_name == _transl.trnsl_bite[0]) {
    //>             newcard_injury(729); instance_destroy(); log(_transl.trnsl_bite[3]);
    //>         }
    //>     }
    if (GVAR(status_bite) > 0 && ZVChoose(0, 0, 0, 0, 1) == 1) {
        WITH(game_objects::o_status_small) {
            if (VAR(spell_name) == Text(g_VAR_trnsl_bite, 0)) {
                CALL(newcard_injury, kInfectedWound);
                ZVVQL_instance_destroy(self, other, 0, nullptr);
                CALL(log, Text(g_VAR_trnsl_bite, 3));
            }
        }
    }
    //>     if (global.item_sml_name == _transl.trnsl_compass[0]) {
    if (GVAR(item_sml_name) == Text(g_VAR_trnsl_compass, 0)) {
        GVAR(experience) += 2;
        GVAR(temp_achievement)[0] += 1;
        VAR(temp_chance) = ZVChoose(0, 0, 0, 0, 1);
        if (VAR(temp_chance) == 1) CALL(log, Text(g_VAR_trnsl_compass, 3));
        if (GVAR(temp_achievement)[0] > kCompassEvents && GVAR(achiev)[2][1] == L_empty)
            CALL(achievement_unlock, 2, 1);
    }
    //>     global.experience += 2;
    GVAR(experience) += 2;
    CALL(miniscript_event_start);
    //> }
    return result;
}

//> function event_button(i, label, threshold, stat) {
//>     event[i][0] = label; event[i][1] = threshold; event[i][2] = stat;
//>     if (!instance_exists(omenu_front) && global.upgrade_starsareright > 0 && event[i][2] == "luck") event[i][1] = 12;
//> }
ZVRValue& vql_Script_event_button(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = ZVRValue();
    VAR(event)[arg[0]][0] = arg[1];
    VAR(event)[arg[0]][1] = arg[2];
    VAR(event)[arg[0]][2] = arg[3];
    if (!Preview(self, other) && GVAR(upgrade_starsareright) > 0 && VAR(event)[arg[0]][2] == L_luck)
        VAR(event)[arg[0]][1] = 12;
    return result;
}

//> function miniscript_event_start() {
ZVRValue& vql_Script_miniscript_event_start(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    //>     if (global.status_branded > 0) { mini_roll = choose(0, 0, 0, 1); if (mini_roll == 1) { log(_transl.trnsl_branded[4]); doom_add(1); } }
    //>     if (global.status_leeches > 0) { mini_roll = choose(0, 0, 0, 1); if (mini_roll == 1) { log(_transl.trnsl_leeches[4]); event_stamina_loss(1); } }
    //>     if (global.ally_masako > 0) { mini_roll = choose(0, 0, 0, 0, 1); if (mini_roll == 1) { log(_transl.ally21[4]); event_stamina_loss(1); } }
    //>     if (global.status_badlybleeding > 0) { mini_roll = choose(0, 0, 0, 1); if (mini_roll == 1) { log(_transl.trnsl_badlybleeding[4]); event_stamina_loss(1); } }
    for (const ChanceLine& line : kChanceLines) {
        if (ZVGlobal(line.counter) <= 0 || !Drawn(self, line.odds)) continue;
        CALL(log, Text(line.text, 4));
        if (line.doom)
            CALL(doom_add, 1);
        else
            CALL(event_stamina_loss, 1);
    }
    //>     if (global.item_sml_name == _transl.trnsl_map[0]) {
    //>         mini_roll = choose(0, 0, 0, 1);
    //>         if (mini_roll == 1 && (event_location == "village" || event_location == "forest")) {
    //>             log(choose(_transl.trnsl_map[4], _transl.trnsl_map[5])); doom_add(-2);
    //>         }
    //>     }
    if (GVAR(item_sml_name) == Text(g_VAR_trnsl_map, 0) && Drawn(self, 4) &&
        (VAR(event_location) == L_village || VAR(event_location) == L_forest)) {
        CALL(log, ZVChoose(Text(g_VAR_trnsl_map, 4), Text(g_VAR_trnsl_map, 5)));
        CALL(doom_add, -2);
    }
    //>     if (global.status_cutartery > 0) { log(_transl.trnsl_stat_cutartery[4]); event_stamina_loss(1); }
    if (GVAR(status_cutartery) > 0) {
        CALL(log, Text(g_VAR_trnsl_stat_cutartery, 4));
        CALL(event_stamina_loss, 1);
    }
    // A custom mystery's modifiers on every event (nothing sets them yet; the run reset makes
    // them 0).
    //>     if (global.custMys_invdoom != 0) doom_add(global.custMys_invdoom);
    if (GVAR(custMys_invdoom) != 0) CALL(doom_add, GVAR(custMys_invdoom));
    //>     if (global.custMys_invexp != 0) global.experience += global.custMys_invexp;
    if (GVAR(custMys_invexp) != 0) GVAR(experience) += GVAR(custMys_invexp);
    //>     if (global.custMys_invsta != 0) event_stamina_loss(-global.custMys_invsta);
    if (GVAR(custMys_invsta) != 0) CALL(event_stamina_loss, 0 - GVAR(custMys_invsta));
    //>     if (global.custMys_invrea != 0) event_reason_loss(-global.custMys_invrea);
    if (GVAR(custMys_invrea) != 0) CALL(event_reason_loss, 0 - GVAR(custMys_invrea));
    //> }
    return result;
}
