// Resting at home, `card_action_rest`: a description of what the rest gives and costs, and one
// button that restores STAMINA and REASON, closes the card through the place's deck and adds the
// doom. The amounts follow the difficulty, the old god, the hot-bath perk, the fumes, a broken
// nose, the guitar and the marked bible.
#include "game/actioncards/actioncards.h"

namespace {
ZVLiteral L_sp_crlf(" \r\n");
ZVLiteral L_crlf_lparen_plussign("\r\n(+");
ZVLiteral L_rparen_hash2(")##");
ZVLiteral L_hash_lparen_plussign("#(+");

constexpr int kStory = 4, kEasy = 0, kHard = 2;
constexpr int kGoizo = 4;
constexpr int32_t kPicture = 37;
constexpr int32_t kSide = 35;

ZVRValue Home(int entry) {
    return actioncards::Text(g_VAR_trnsl_add_home, entry);
}

// The description: what the rest restores and what it costs.
ZVRValue Description(ZVObjectBase* self, ZVObjectBase* other) {
    // The two amounts are read from the instance, so Create must have finished adjusting them.
    // With rest_value 2 and ile 3, language 1 puts the name first, as in "(name +2)", while the
    // others put the number first, as in "(+2 name)"; the doom amount also carries a percent sign.
    const ZVRValue head = FUNC(string, VAR(body_roll)) + L_sp_crlf + FUNC(string, VAR(sanity_roll));
    if (GVAR(language) == 1)
        return head + L_crlf + L_lparen + Home(5) + L_sp + L_plussign + FUNC(string, VAR(rest_value)) +
               L_rparen_hash2 + Home(3) + L_hash_lparen + Home(4) + L_sp + L_plussign +
               FUNC(string, VAR(ile)) + L_percent_rparen;
    return head + L_crlf_lparen_plussign + FUNC(string, VAR(rest_value)) + L_sp + Home(5) + L_rparen_hash2 +
           Home(3) + L_hash_lparen_plussign + FUNC(string, VAR(ile)) + L_percent + L_sp + Home(4) + L_rparen;
}
}  // namespace

//> (card_action_rest: Create)
void vql_Object_card_action_rest_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(event_location) = L_home;
    VAR(location) = L_home;
    CALL(new_card);
    VAR(death) = 0;
    VAR(thing_pressed) = L_empty;
    VAR(body_roll) = ZVChoose(Home(7), Home(8), Home(9), Home(10));
    VAR(sanity_roll) = ZVChoose(Home(11), Home(12));
    // Values 0 and 1 leave both the text and the counter alone. From 2 upwards each rest adds a
    // line and raises the counter, so 2 becomes 3, and Draw shows the other picture frame.
    if (GVAR(status_meme) > 1) {
        VAR(sanity_roll) = VAR(sanity_roll) + L_hash + Home(6);
        GVAR(status_meme) += 1;
    }
    // Both flags are set when the card opens, before the button is pressed.
    GVAR(mystery_rested) = 1;
    GVAR(game_rested) = 1;
    // Restores 2 by default. Story and easy cannot hold together, so with the bath the most is 4;
    // with fumes and a broken nose and no bonus it falls to 0, never below.
    VAR(rest_value) = 2;
    VAR(ile) = 3;
    if (GVAR(difficulty) == kStory) VAR(rest_value) += 1;
    if (GVAR(difficulty) == kEasy) VAR(rest_value) += 1;
    if (GVAR(upgrade_hotbath) > 0) VAR(rest_value) += 1;
    if (GVAR(townstatus_fumes) > 0) VAR(rest_value) -= 1;
    if (GVAR(status_brokennose) > 0) VAR(rest_value) -= 1;
    CALL(instance_create, 0, 0, game_objects::o_curtain_white);
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    // Doom starts at 3 and ends between 2 and 7. Easy or story alone gives 2; hard with this god
    // and the guitar gives 3 + 2 + 1 + 1 = 7.
    if (GVAR(chosen_god) == kGoizo) VAR(ile) += 2;
    if (GVAR(difficulty) == kEasy) VAR(ile) -= 1;
    if (GVAR(difficulty) == kHard) VAR(ile) += 1;
    if (GVAR(difficulty) == kStory) VAR(ile) -= 1;
    // Only the doom is raised here. The guitar's extra point of REASON is added in Draw, because
    // rest_value also sets the STAMINA restored.
    if (GVAR(item_guitar) > 0) {
        VAR(ile) += 1;
        CALL(log, actioncards::Text(g_VAR_trnsl_guitar, 4));
    }
    // Takes effect on opening the card, apart from what the button restores. A loss of -1 is a
    // gain of 1: REASON when faith is 1 or more, STAMINA when it is 0 or less.
    if (GVAR(item_markedbible) > 0) {
        if (GVAR(gary_faith) > 0) {
            CALL(log, actioncards::Text(g_VAR_trnsl_bible, 4));
            CALL(event_reason_loss, -1);
        }
        if (GVAR(gary_faith) < 1) {
            CALL(log, actioncards::Text(g_VAR_trnsl_bible, 5));
            CALL(event_stamina_loss, -1);
        }
    }
}

//> (card_action_rest: Alarm 0)
void vql_Object_card_action_rest_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    actioncards::StopJitter(self);
}

//> (card_action_rest: Step)
void vql_Object_card_action_rest_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    actioncards::FrameStep(self, other, 0.01, true);
}

//> (card_action_rest: Draw)
void vql_Object_card_action_rest_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite_ext(self, kPicture, GVAR(status_meme) > 1 ? 1.0f : 0.0f, 0, 0, 1, 1, 0, c_white, 1);
    ZVVQL_draw_sprite_ext(self, kSide, 3, 353, 0, 1, 1, 0, c_white, 1);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    FUNC(draw_text, 37, 11, Home(0));
    CALL(text_init, 7, c_black, fa_center, fa_middle);
    FUNC(draw_text, 423, 248, CALL(scrScript, 12, GVAR(LOC_ui)));
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 432, 5, Home(1), VAR(sep), 140);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    //> var gap = (global.language == 5 || global.language == 6) ? sep - 1 : sep;
    const ZVRValue gap =
        (GVAR(language) == 5 || GVAR(language) == 6) ? ZVRValue(VAR(sep) - 1) : ZVRValue(VAR(sep));
    // Left-aligned text starts at 362, which is 432 less half the wrap width of 140, so it fills
    // the same column as the centred text of the other languages.
    if (GVAR(language) == 1) {
        CALL(text_init, 2, c_black, fa_left, fa_top);
        CALL(draw_text_hext, 362, 41, Description(self, other), gap, 140);
    } else {
        CALL(draw_text_hext, 432, 41, Description(self, other), gap, 140);
    }
    CALL(clickable, 341, 223, 505, 270, L_exit);
    if (VAR(thing_pressed) == L_exit) {
        // The amounts are negated because these calls take losses. With rest_value 3 and the
        // guitar, REASON rises by 4 and STAMINA by 3.
        if (GVAR(item_guitar) > 0)
            CALL(event_reason_loss, 0 - (VAR(rest_value) + 1));
        else
            CALL(event_reason_loss, 0 - VAR(rest_value));
        CALL(event_stamina_loss, 0 - VAR(rest_value));
        VAR(thing_pressed) = L_empty;
        CALL(draw_card, 0);
        // ile is read from this instance after draw_card, so the order matters if draw_card or the
        // way the card closes is changed.
        CALL(doom_add, VAR(ile));
    }
}
