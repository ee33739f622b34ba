// The monument `card_actionmonument`: it asks for one offering drawn when the card opens
// (STAMINA, REASON or money), at a price that grows with every offering of the run; an offering
// lowers doom by 3, leaving without one angers the entity. The music plays lower meanwhile.
#include "game/actioncards/actioncards.h"

namespace {
ZVLiteral L_sacrifice("sacrifice");
ZVLiteral L_hash_lbracket_dash("#[-");

constexpr int32_t kBackdrop = 254;
constexpr int kVeryHard = 3;
// Added before rounding down, so it brings the price steps forward instead of adding a fixed
// amount.
constexpr double kSurcharge = 0.7;
constexpr int kOfferingDoom = 3;
constexpr int kStamina = 0, kReason = 1, kMoney = 2;

ZVRValue Monument(int entry) {
    return actioncards::Text(g_VAR_trnsl_monument, entry);
}

//> if (global.achiev[8][2] == "") achievement_unlock(8, 2);
void Achievement(ZVObjectBase* self, ZVObjectBase* other) {
    if (GVAR(achiev)[8][2] == L_empty) CALL(achievement_unlock, 8, 2);
}

//> audio_sound_gain(global.music_mystery, global.volume_ini * 1, 1); audio_sound_pitch(global.music_mystery, 1);
void RestoreMusic(ZVObjectBase* self, ZVObjectBase* other) {
    // Undoes the half volume and the 0.7 pitch set in Create. The track is a global one that
    // outlives the card, so each way out has to call this.
    FUNC(audio_sound_gain, GVAR(music_mystery), GVAR(volume_ini) * 1, 1);
    FUNC(audio_sound_pitch, GVAR(music_mystery), 1);
}

//> global.monumenthungry += 1; draw_card(0);
void Offered(ZVObjectBase* self, ZVObjectBase* other) {
    // Raises the price for later monuments; the open card keeps the prices it worked out in
    // Create.
    GVAR(monumenthungry) += 1;
    CALL(draw_card, 0);
}
}  // namespace

//> (card_actionmonument: Create)
//> var surcharge = (global.difficulty == 3) ? 0.7 : 0;
//> stat_hunger = 2 + floor(surcharge + global.monumenthungry / 1.5); fund_hunger = 1 + floor(surcharge + global.monumenthungry / 2.5);
void vql_Object_card_actionmonument_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(event_location) = L_empty;
    VAR(hh) = 0;
    CALL(new_card);
    VAR(death) = 0;
    VAR(mov) = 0;
    VAR(sep) = 11;
    const double surcharge = GVAR(difficulty) == kVeryHard ? kSurcharge : 0;
    // Without the surcharge, 0 or 1 earlier offerings give 2, two give 3 and three give 4. On
    // difficulty 3 a single earlier offering already gives 3, since 0.7 + 0.67 passes 1.
    VAR(stat_hunger) = 2 + FUNC(floor, surcharge + GVAR(monumenthungry) / 1.5);
    // Money rises more slowly: 0 to 2 earlier offerings cost 1 and three cost 2, while on
    // difficulty 3 one earlier offering is enough for 2.
    VAR(fund_hunger) = 1 + FUNC(floor, surcharge + GVAR(monumenthungry) / 2.5);
    FUNC(audio_sound_gain, GVAR(music_mystery), GVAR(volume_ini) * 0.5, 1);
    FUNC(audio_sound_pitch, GVAR(music_mystery), 0.7);
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    CALL(instance_create, 0, 0, game_objects::o_curtain_white);
    VAR(thing_pressed) = L_empty;
    VAR(text) = Monument(7);
    // Drawn once and kept, because the hover text built below and the payment in Draw must agree.
    // The value is also an offset into the texts: 2 (money) takes label 153, offer text 10 and the
    // price from fund_hunger.
    VAR(wanted) = ZVChoose(0, 1, 2);
    //> var price = string(wanted == 2 ? fund_hunger : stat_hunger), label = scrScript(151 + wanted, global.LOC_ui);
    const ZVRValue price =
        FUNC(string, VAR(wanted) == kMoney ? ZVRValue(VAR(fund_hunger)) : ZVRValue(VAR(stat_hunger)));
    const ZVRValue label = CALL(scrScript, 151 + VAR(wanted), GVAR(LOC_ui));
    const ZVRValue offer = Monument(8 + ZVInt(VAR(wanted)));
    // Language 1 names the resource before the price, the others put the price first.
    if (GVAR(language) == 1)
        VAR(show1) = offer + L_hash_lbracket + label + L_sp + L_dash + price + L_rbracket;
    else
        VAR(show1) = offer + L_hash_lbracket_dash + price + L_sp + label + L_rbracket;
}

//> (card_actionmonument: Alarm 0)
void vql_Object_card_actionmonument_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    actioncards::StopJitter(self);
}

//> (card_actionmonument: Step)
void vql_Object_card_actionmonument_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    actioncards::FrameStep(self, other, 0.01, true);
}

//> (card_actionmonument: Draw)
void vql_Object_card_actionmonument_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite_ext(self, kBackdrop, 0, 0, 0, 1, 1, 0, c_white, 1);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_hext, 37, 11, Monument(0), 12, 140);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 432, 5, Monument(1), 12, 140);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 432, 74, FUNC(string_hash_to_newline, VAR(text)), VAR(sep), 140);
    // These two rectangles are repeated in the hover tests below, so a button that moves needs
    // both places changed.
    CALL(clickable, 413, 196, 430, 213, L_sacrifice);
    CALL(clickable, 435, 196, 452, 213, L_leave);
    if (ZVBool(CALL(check_mousehover, 413, 196, 430, 213)))
        VAR(shown) = VAR(show1);
    else if (ZVBool(CALL(check_mousehover, 435, 196, 452, 213)))
        VAR(shown) = Monument(2);
    else
        VAR(shown) = L_empty;
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 432, 224, VAR(shown), VAR(sep), 140);
    if (VAR(thing_pressed) == L_sacrifice) {
        if (VAR(wanted) == kStamina) {
            // Stamina and reason are taken without a check of what is left; only money has to
            // cover its price first.
            CALL(event_stamina_loss, VAR(stat_hunger));
            GVAR(doom) -= kOfferingDoom;
            CALL(thing);
            Achievement(self, other);
            CALL(log, Monument(3));
            RestoreMusic(self, other);
            // Comes last because it leaves the card; the music is already restored by then.
            Offered(self, other);
        } else if (VAR(wanted) == kReason) {
            CALL(event_reason_loss, VAR(stat_hunger));
            GVAR(doom) -= kOfferingDoom;
            CALL(thing);
            Achievement(self, other);
            CALL(log, Monument(4));
            RestoreMusic(self, other);
            Offered(self, other);
        } else if (VAR(wanted) == kMoney && GVAR(funds) > VAR(fund_hunger) - 1) {
            // Reached only when the funds cover the price: a price of 2 needs funds above 1.
            // Otherwise none of the branches runs, nothing is paid and the card stays open, with
            // leaving still possible.
            GVAR(funds) -= VAR(fund_hunger);
            Achievement(self, other);
            GVAR(doom) -= kOfferingDoom;
            CALL(log, Monument(5));
            CALL(thing);
            RestoreMusic(self, other);
            Offered(self, other);
        }
    }
    if (VAR(thing_pressed) == L_leave) {
        CALL(thing);
        CALL(log, Monument(6));
        // Leaving changes neither doom nor monumenthungry, so a refusal does not make the next
        // offering dearer; its cost is this flag.
        GVAR(outerentity_angry) = true;
        RestoreMusic(self, other);
        CALL(draw_card, 0);
    }
}
