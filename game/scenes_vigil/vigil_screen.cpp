// The vigil's mansion map q018_map: a fresh map each visit rebuilds its state from the vigil's
// globals (the stage in mystery_timer, the family members, the rooms open, the starting room).
// At stages 5 and 7 an unfinished ritual gives way to a family member's fight before the map is
// ever drawn; stage 8 opens on an intro card that a click left of the screen's edge closes. The
// Draw shows the room the investigator stands in and runs the button bar from its block.
#include "game/scenes_vigil/scenes_vigil.h"
#include "game/tables/card_objects.gen.h"

namespace {
using enum vigil::Room;
using vigil::Slot;

constexpr int32_t kIntroBackdrop = 109;
constexpr int32_t kMarker = 24;
// The action bar has its own kAmbientLoop with the same id and stops the loop when the old man's
// fight starts, so change both together.
constexpr int32_t kAmbientLoop = 6;
constexpr int kHighlightSteps = 30;
constexpr double kSlideFrom = -60;
// The count comes to rest past 11, where FadeTile stops drawing; an end below 11 would leave the
// tile on the screen for good.
constexpr int kFadeEnd = 12;
constexpr double kSinusStep = 0.05;
// The wide pair goes with button layout 0, the narrow one with layout 1. With the slide at rest,
// 180 pixels centred on 96 span 6 to 186, and 124 centred on 67 span 5 to 129.
constexpr double kWideX = 96, kNarrowX = 67;
constexpr double kWideWidth = 180, kNarrowWidth = 124;
constexpr double kHoverY = 230;
// Indexes into mystery_trigger. The action handlers write the same two entries by plain number,
// and a value of 2 marks the offer as spent.
constexpr int kCorridorStage3Trigger = 0, kStudyTrigger = 2;

// The family members' fights by member id.
constexpr int32_t kMemberFights[] = {card_objects::nenm_053_heiress, card_objects::nenm_054_hawado,
                                     card_objects::nenm_055_sotomura};

// A frame stays still unless the caller passes `xx` as its offset, which is how the front layers
// slide over a fixed background.
void Frame(ZVObjectBase* self, const ZVRValue& frame, double x = 0) {
    ZVVQL_draw_sprite(self, ZVInt(ZVRValue(ZVSpriteIndex(self))), static_cast<float>(ZVReal(frame)),
                      static_cast<float>(x), 0);
}

void Wavy(ZVObjectBase* self, ZVObjectBase* other, int frame) {
    CALL(draw_wavy, 0, 0, ZVInt(ZVRValue(ZVSpriteIndex(self))), frame, 2, kSinusStep, VAR(sinus));
}

// The fight with the member of family row `row`: the map gives way to it before it is drawn.
void MemberFight(ZVObjectBase* self, ZVObjectBase* other, int row) {
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    // Counts the stage as played: 5 becomes 6 and 7 becomes 8. Otherwise the next map would meet
    // the same condition and open the fight again.
    GVAR(mystery_timer) += 1;
    GVAR(q18family_member)[row][1] = false;
    const ZVRValue member = GVAR(q18family_member)[row][0];
    // The ids index kMemberFights in the order of the member table in Look, so the two must be
    // kept in step.
    for (int id = 0; id < 3; ++id)
        if (member == id) CALL(instance_create, 0, 0, kMemberFights[id]);
}

// Call this after the bar, which sets `shown` for the current pointer position; drawn earlier, the
// text would lag one frame behind.
void Hover(ZVObjectBase* self, ZVObjectBase* other, double x, double width) {
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, VAR(xx) + x, kHoverY, VAR(shown), VAR(sep), width);
}

void IntroCard(ZVObjectBase* self, ZVObjectBase* other) {
    ZVVQL_draw_sprite_ext(self, kIntroBackdrop, 0, 0, 0, 1, 1, 0, c_black, 1);
    CALL(text_init, 2, c_white, fa_center, fa_middle);
    const int stage = vigil::Stage();
    if (stage >= 0)
        CALL(draw_text_hext, 256, 144, FUNC(string_hash_to_newline, VAR(intro_text)[stage]), VAR(sep),
             kWideWidth);
    if (ZVBool(FUNC(mouse_check_button_pressed, 1)) && VAR(mouse_x) < vigil::kWidth && VAR(intro) == true) {
        // Drops the click that closes the card, so that the map drawn from the next frame on does
        // not read it as its own.
        FUNC(io_clear);
        CALL(instance_create, 0, 0, game_objects::o_curtain_white);
        VAR(intro) = false;
        VAR(sinus) = 0;
        // The loop has been playing at gain 0 since Alarm 0 and becomes audible here, while the
        // mystery music keeps the zero gain set in Create.
        FUNC(audio_sound_gain, kAmbientLoop, 1 * GVAR(volume_ini), 0);
    }
}

void FirstRoom(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(sq18_basicdraw, 2, 1);
    CALL(sq18_textdraw, kWideX, VAR(texxt_q18)[4], VAR(texxt_q18)[5]);
    CALL(text_init, 4, c_white, fa_left, fa_top);
    CALL(draw_text_hext, VAR(xx) + 4, 254, vigil::Text(40), VAR(sep), kWideWidth);
    CALL(sq18_actions, 0);
    Hover(self, other, kWideX, kWideWidth);
    CALL(sq18_overlay, VAR(name_q18)[0]);
    // The marker needs the column edges that the bar has just computed, here 70 + `xx` for column
    // 1 of layout 0, so it must come after sq18_actions.
    if (VAR(highlight) == true)
        ZVVQL_draw_sprite(self, kMarker, 0, static_cast<float>(ZVReal(VAR(aa)[1][1])), 246);
}

void UncleRoom(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(body_missing) == false) CALL(sq18_basicdraw, 3, 14);
    if (VAR(body_missing) == true) CALL(sq18_basicdraw, 10, 14);
    // A gesture sets `clapped` to 0 or 10 after this test has run, and Step lowers it before the
    // next Draw, so a 10 shows the frame for the nine Draws that follow.
    if (VAR(clapped) > 0) Frame(self, 11);
    vigil::FadeTile(self, other);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    if (VAR(body_missing) == false)
        CALL(draw_text_hext, VAR(xx) + kNarrowX, 40, VAR(texxt_q18)[6], VAR(sep), kNarrowWidth);
    if (VAR(body_missing) == true)
        CALL(draw_text_hext, VAR(xx) + kNarrowX, 40, VAR(texxt_q18)[7], VAR(sep), kNarrowWidth);
    CALL(text_init, 4, c_white, fa_center, fa_bottom);
    if (GVAR(mystery_timer) == 2)
        CALL(draw_text_hext, VAR(xx) + kNarrowX, 225, VAR(texxt_q18)[8], VAR(sep), kNarrowWidth);
    CALL(sq18_actions, 1);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_zur, VAR(xx) + kNarrowX, kHoverY, VAR(shown), 0);
    CALL(sq18_overlay, VAR(name_q18)[1]);
}

// The corridor's action slots as the stage and the family members stand.
void CorridorSlots(ZVObjectBase* self) {
    // Value 0 offers the strength test and 1 the perception test; the third slot's handler picks
    // the test by the label written here. Either test sets the value to 2, which empties the slot
    // on the next Draw. Outside stage 3 the slot keeps what Create or Strike put there.
    const ZVRValue stage3 = GVAR(mystery_trigger)[kCorridorStage3Trigger];
    if (GVAR(mystery_timer) == 3) {
        if (stage3 == 0) Slot(self, g_VAR_i2con, 3, 87, vigil::Text(3));
        if (stage3 == 1) Slot(self, g_VAR_i2con, 3, 33, vigil::Text(4));
        if (stage3 == 2) Slot(self, g_VAR_i2con, 3, 0, L_empty);
    }
    // Slots 1 and 2 belong to family rows 1 and 2 and are rewritten on each corridor Draw. A
    // strike clears the member's presence flag, so its slot empties on the next one.
    const int looks[] = {0, 130, 131};
    for (int row = 1; row <= 2; ++row) {
        const bool present = GVAR(q18family_member)[row][1] == true;
        if (present && GVAR(mystery_timer) < vigil::kLastStage)
            Slot(self, g_VAR_i2con, row, looks[row], vigil::Text(5));
        else if (present && GVAR(mystery_timer) == vigil::kLastStage)
            Slot(self, g_VAR_i2con, row, 105, VAR(texxt_q18)[15]);
        else
            Slot(self, g_VAR_i2con, row, 0, L_empty);
    }
}

void Corridor(ZVObjectBase* self, ZVObjectBase* other, bool bigFont) {
    const bool last = GVAR(mystery_timer) == vigil::kLastStage;
    if (last) {
        Wavy(self, other, 19);
        Frame(self, 20);
    } else {
        if (GVAR(q18missing) == false) Frame(self, 6);
        if (GVAR(q18missing) == true) Frame(self, 15);
    }
    if (GVAR(q18family_member)[1][1] == true) Frame(self, 16);
    if (GVAR(q18family_member)[2][1] == true) Frame(self, 17);
    // A look at a member sets this picture, and it stays up until a room move resets it to 0.
    if (!(VAR(extra_image) == 0)) Frame(self, VAR(extra_image));
    vigil::FadeTile(self, other);
    if (VAR(lock) == false) Frame(self, 1, ZVReal(VAR(xx)));
    if (VAR(lock) == true) Frame(self, 13, ZVReal(VAR(xx)));
    if (last) Frame(self, 1, ZVReal(VAR(xx)));
    // Must run before the bar, which draws its icons from these slots and takes the hover labels
    // from them.
    CorridorSlots(self);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, VAR(xx) + kWideX, 40, VAR(corridor_text), VAR(sep), kWideWidth);
    CALL(text_init, 4, c_white, fa_center, fa_bottom);
    // Replaces only the font, so it has to follow text_init and leaves the alignment and colour as
    // they were set.
    if (bigFont) ZVVQL_draw_set_font(5);
    const int stage = vigil::Stage();
    if (stage >= 0)
        CALL(draw_text_hext, VAR(xx) + kWideX, 225, VAR(corridor_progress)[stage], VAR(sep), kWideWidth);
    CALL(sq18_actions, 0);
    Hover(self, other, kWideX, kWideWidth);
    CALL(sq18_overlay, VAR(corridor_title));
    if (VAR(highlight) == true && GVAR(mystery_timer) == 1)
        ZVVQL_draw_sprite(self, kMarker, 0, static_cast<float>(ZVReal(VAR(aa)[5][1])), 246);
}

void Cellar(ZVObjectBase* self, ZVObjectBase* other) {
    const bool late = GVAR(mystery_timer) >= 6;
    if (!late) {
        CALL(sq18_basicdraw, 9, 14);
    } else {
        // Builds by hand the layers of the early branch (background, fade tile, sliding front),
        // because the background here is the wavy one.
        Wavy(self, other, 22);
        Frame(self, 21);
        vigil::FadeTile(self, other);
        Frame(self, 14, ZVReal(VAR(xx)));
    }
    CALL(text_init, 2, c_white, fa_center, fa_top);
    // The choice is made anew on each Draw, so from stage 6 on the text keeps switching among the
    // four lines.
    const ZVRValue top =
        late ? ZVChoose(vigil::Text(44), vigil::Text(45), vigil::Text(46), vigil::Text(47)) : vigil::Text(48);
    CALL(draw_text_hext, VAR(xx) + kNarrowX, 40, top, VAR(sep), kNarrowWidth);
    CALL(sq18_actions, 1);
    Hover(self, other, kNarrowX, kNarrowWidth);
    CALL(sq18_overlay, VAR(name_q18)[2]);
}

// The study's two offers at stage 6 while a pamphlet is held, by the study ritual's variant.
void StudySlots(ZVObjectBase* self) {
    // The other choice sets the variant to 2, which empties both slots and with them the chance to
    // partake. Partaking leaves the variant alone: the labels stay, but both handlers check
    // q18ritual_drugipart and ignore further presses.
    const ZVRValue variant = GVAR(mystery_trigger)[kStudyTrigger];
    if (variant == 0) {
        Slot(self, g_VAR_i4con, 1, 90, vigil::Text(7));
        Slot(self, g_VAR_i4con, 2, 53, vigil::Text(8));
    }
    if (variant == 1) {
        Slot(self, g_VAR_i4con, 1, 105, vigil::Text(10));
        Slot(self, g_VAR_i4con, 2, 58, vigil::Text(9));
    }
    if (variant == 2) {
        Slot(self, g_VAR_i4con, 1, 0, L_empty);
        Slot(self, g_VAR_i4con, 2, 0, L_empty);
    }
}

void Study(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(sq18_basicdraw, 18, 14);
    if (VAR(clapped) > 0) Frame(self, 17);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, VAR(xx) + kNarrowX, 40, VAR(texxt_q18)[12], VAR(sep), kNarrowWidth);
    CALL(sq18_actions, 1);
    Hover(self, other, kNarrowX, kNarrowWidth);
    // After the bar: the offers show from the next frame on.
    if (GVAR(mystery_timer) == 6 && GVAR(item_vigilpamphlet) > 0) StudySlots(self);
    CALL(sq18_overlay, VAR(name_q18)[13]);
}
}  // namespace

namespace vigil {

ZVRValue Text(int k) {
    return ZVRValue(ZVAt(game_objects::_transl, g_VAR_trn_mystery18)[k]);
}

// Gives the stage as a plain array index, or -1 when the timer matches no known stage; callers
// must test for -1 before indexing.
int Stage() {
    const ZVRValue timer = ZVGlobal(g_VAR_mystery_timer);
    for (int k = 0; k < kStages; ++k)
        if (timer == k) return k;
    return -1;
}

}  // namespace vigil

void vql_Object_q018_map_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(intro) = false;
    VAR(highlight) = false;
    VAR(highlight_timer) = kHighlightSteps;
    CALL(click_init);
    // A stage the texts do not know (a restored run's) leaves the time and the corridor's
    // description empty rather than unset.
    VAR(fm_time) = L_empty;
    VAR(corridor_text) = L_empty;
    CALL(sq18_basetext);
    if (GVAR(mystery_timer) == 1) GVAR(q18family_member)[1][1] = true;
    if (GVAR(mystery_timer) == 2) GVAR(q18family_member)[2][1] = true;
    if (GVAR(mystery_timer) == 7 && GVAR(q18ritual_drugipart) == true) GVAR(q18family_member)[2][1] = true;
    // Four right gestures out of four avert the stage 5 fight, and partaking in the study averts
    // the one at stage 7. The tests must stay one chain: MemberFight raises 7 to 8, and a separate
    // last-stage test would then also set up the intro. Create runs on after the fight starts, so
    // the code below sees the raised stage.
    if (GVAR(mystery_timer) == 5 && GVAR(q18ritual_success)[0] == false) {
        MemberFight(self, other, 1);
    } else if (GVAR(mystery_timer) == 7 && GVAR(q18ritual_drugipart) == false) {
        MemberFight(self, other, 2);
    } else if (GVAR(mystery_timer) == vigil::kLastStage) {
        CALL(create_glitch, 10);
        VAR(intro) = true;
        // Of rooms 1 to 4 only the corridor is left as it was, and "explore" does nothing at the
        // last stage, so it cannot reopen the others.
        for (int room : {1, 3, 4}) GVAR(q18location)[room] = false;
        FUNC(audio_sound_gain, GVAR(music_mystery), 0 * GVAR(volume_ini), 0);
        ZVAlarm(self, 0) = 1;
    }
    // "explore" chose this room just before raising the stage: the corridor from 0, the uncle's
    // room when it left the corridor before stage 3, otherwise the corridor.
    VAR(my_location) = GVAR(q18starting);
    VAR(xx) = kSlideFrom;
    VAR(thing_pressed) = L_empty;
    // The hover text is drawn before a hover rule may have set it (none does past the last stage).
    VAR(shown) = L_empty;
    VAR(fade) = 0;
    VAR(extra_image) = 0;
    VAR(clapped) = 0;
    // The gesture counts last for one visit, so each new map allows four fresh gestures, while a
    // success is kept in a global.
    VAR(claps_total) = 0;
    VAR(clap_correct) = 0;
    VAR(sinus) = 0;
    VAR(lock) = false;
    // At stage 4 "explore" is not offered until the player enters the uncle's room, which clears
    // the lock. The body is missing by then, so that first visit also sets off the tentacle scene.
    if (GVAR(mystery_timer) == 4) VAR(lock) = true;
    VAR(body_missing) = GVAR(mystery_timer) > 3;

    const bool body = VAR(body_missing) == false;
    Slot(self, g_VAR_i1con, 1, body ? 134 : 0, body ? VAR(texxt_q18)[2] : ZVRValue(L_empty));
    Slot(self, g_VAR_i1con, 2, body ? 135 : 0, body ? VAR(texxt_q18)[3] : ZVRValue(L_empty));
    const bool copy = body && GVAR(item_vigilpamphlet) > 0;
    // A pamphlet received later in the visit fills this slot on the next move into the uncle's
    // room.
    Slot(self, g_VAR_i1con, 3, copy ? 45 : 0, copy ? VAR(texxt_q18)[9] : ZVRValue(L_empty));
    Slot(self, g_VAR_i1con, 4, 0, L_empty);
    // Slot 3 is left to the challenge test below; Strike fills slot 4 once both members are gone.
    for (int k : {1, 2, 4}) Slot(self, g_VAR_i2con, k, 0, L_empty);
    Slot(self, g_VAR_i3con, 1, 60, VAR(texxt_q18)[1]);
    for (int k = 2; k <= 4; ++k) Slot(self, g_VAR_i3con, k, 0, L_empty);
    for (int k = 1; k <= 4; ++k) Slot(self, g_VAR_i4con, k, 0, L_empty);
    // Strike repeats this test after each blow, so losing either member withdraws the challenge.
    const bool challenge = GVAR(mystery_timer) == vigil::kLastStage && GVAR(q18pamphletcopy) == true &&
                           GVAR(q18family_member)[1][1] == true && GVAR(q18family_member)[2][1] == true;
    Slot(self, g_VAR_i2con, 3, challenge ? 45 : 0, challenge ? vigil::Text(6) : ZVRValue(L_empty));
}

void vql_Object_q018_map_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FUNC(audio_play_sound, kAmbientLoop, 1, true);
    FUNC(audio_sound_gain, kAmbientLoop, 0 * GVAR(volume_ini), 0);
}

void vql_Object_q018_map_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    // The entry slide takes 60 steps from -60, a room move only 5 from -5. Step also runs under
    // the intro card, so the slide may be over when the card closes.
    if (VAR(xx) < 0) VAR(xx) += 1;
    // An action sets the count to 6, so the tile shows at 7, 8, 9 and 10 and is gone at 11.
    if (VAR(fade) < kFadeEnd) VAR(fade) += 1;
    if (VAR(clapped) > 0) VAR(clapped) -= 1;
    VAR(sinus) += kSinusStep;
    VAR(highlight_timer) -= 1;
    // The marker flag flips every 30 steps, starting hidden.
    if (VAR(highlight_timer) == 0) {
        VAR(highlight_timer) = kHighlightSteps;
        VAR(highlight) = VAR(highlight) == false;
    }
}

void vql_Object_q018_map_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue language = GVAR(language);
    const bool bigFont = language == 1 || language == 2 || language == 3 || language == 4;
    if (VAR(intro) == true) {
        IntroCard(self, other);
        return;
    }
    // The bar can change my_location in the middle of this Draw. A move to a room tested further
    // down is drawn at once over the old one and runs the bar again, where the move is skipped
    // because the player is already there; a move to a room tested earlier shows on the next
    // frame.
    if (VAR(my_location) == kFirstRoom) FirstRoom(self, other);
    if (VAR(my_location) == kUncle) UncleRoom(self, other);
    if (VAR(my_location) == kCorridor) Corridor(self, other, bigFont);
    if (VAR(my_location) == kCellar) Cellar(self, other);
    if (VAR(my_location) == kStudy) Study(self, other);
}
