// The bath `card_housebath`, once a chapter: entering with clean water heals 1 REASON and 1
// STAMINA; "cold" heals a REASON more, "warm" gives 5 experience, "hot" a STAMINA more, and the
// bottle slot fills one empty bottle with water. With oily water only "warm" is offered, and it
// gives nothing.
#include <array>

#include "game/apartment/apartment.h"

namespace {
// The four slot ids: Draw registers each button under one of these and later compares
// `thing_pressed` with the same literal, so both places must use the same one.
ZVLiteral L_cold("cold");
ZVLiteral L_warm("warm");
ZVLiteral L_hot("hot");
ZVLiteral L_bottle("bottle");

// A sprite with several frames: Draw uses frame 1 as the base, frame 0 or 2 for the wavy layer and
// `kOilyOverlay` on top.
constexpr int32_t kBathroom = 64;
constexpr int32_t kApartmentMusic = 56;
constexpr int32_t kOilyOverlay = 3;
constexpr int32_t kBottleOfWater = 658;  // itm_107_bottlewater
constexpr int kExperience = 5;
constexpr int kLateDoom = 80;

// A button's rectangle in screen coordinates, shared by the hover test and the click registration
// so that the two cannot drift apart.
struct Slot {
    int left, top, right, bottom;
};
constexpr Slot kCold = {4, 200, 21, 217};
constexpr Slot kWarm = {28, 200, 45, 217};
constexpr Slot kHot = {52, 200, 69, 217};
constexpr Slot kBottle = {4, 224, 21, 241};

ZVRValue Home(ZVObjectBase* self, ZVObjectBase* other, int row) {
    return CALL(scrScript, row, GVAR(LOC_home));
}

bool Over(ZVObjectBase* self, ZVObjectBase* other, const Slot& s) {
    return ZVBool(CALL(check_mousehover, s.left, s.top, s.right, s.bottom));
}

void Button(ZVObjectBase* self, ZVObjectBase* other, const Slot& s, ZVLiteral& id) {
    CALL(clickable, s.left, s.top, s.right, s.bottom, id);
}

// A bath taken: the music back to full, the bath gone behind the white curtain.
void Leave(ZVObjectBase* self, ZVObjectBase* other) {
    //> thing(); audio_sound_gain(56, 1 * global.volume_ini, 0); instance_create(0, 0, o_curtain_white); instance_destroy();
    CALL(thing);
    // The hub lowers this music to 0.8 of the volume setting before it opens the bath, so each way
    // out has to restore it.
    FUNC(audio_sound_gain, kApartmentMusic, 1 * GVAR(volume_ini), 0);
    CALL(instance_create, 0, 0, game_objects::o_curtain_white);
    // Destroying the bath does not end the handler: the caller still runs its healing, its log
    // line and the creation of the hub.
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}
}  // namespace

//> (card_housebath: Create)
void vql_Object_card_housebath_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    // `drank` hides the bottle button and changes its hover line, while `was_filled` stops a
    // second bottle from being filled; both are set together in Draw.
    VAR(drank) = false;
    VAR(was_filled) = false;
    const ZVRValue oily = Home(self, other, 31);
    const ZVRValue early = Home(self, other, 32);
    const ZVRValue late = Home(self, other, 33);
    CALL(click_init);
    VAR(sinus) = 0;
    VAR(thing_pressed) = L_empty;
    // A loss of -1 is a gain of 1, so entering heals before any slot is chosen.
    if (GVAR(townstatus_oilywater) == 0) {
        CALL(event_reason_loss, -1);
        CALL(event_stamina_loss, -1);
    }
    // Marks the bath as used: the hub opens it only while this entry is 0, and otherwise just logs
    // a line.
    GVAR(house)[0] = 1;
    CALL(instance_create, 0, 0, game_objects::o_curtain_white);
    VAR(img) = ZVChoose(0, 2);
    //> text = global.townstatus_oilywater == 1 ? oily : (global.doom < 80 ? early : late);
    VAR(text) = GVAR(townstatus_oilywater) == 1 ? oily : (GVAR(doom) < kLateDoom ? early : late);
}

//> (card_housebath: Step)
void vql_Object_card_housebath_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    // The phase of the wavy layer, passed to `draw_wavy`; it grows by 1 every 20 steps.
    VAR(sinus) += 0.05;
}

//> (card_housebath: Draw)
void vql_Object_card_housebath_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    // By index: 0 cold, 1 warm, 2 hot, 3 warm in oily water, 4 a bottle can be filled, 5 no empty
    // bottle, 6 already filled.
    std::array<ZVRValue, 7> rows;  // LOC_home rows 34 to 40
    for (size_t k = 0; k < rows.size(); ++k) rows[k] = Home(self, other, 34 + static_cast<int>(k));
    const bool clean = GVAR(townstatus_oilywater) != 1;
    ZVVQL_draw_sprite(self, kBathroom, 1, 0, 0);
    CALL(draw_wavy, 0, 0, kBathroom, VAR(img), 0.5, 0.05, VAR(sinus));
    if (!clean) ZVVQL_draw_sprite(self, kBathroom, kOilyOverlay, 0, 0);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 294, 198, FUNC(string_hash_to_newline, FUNC(string, VAR(text))), VAR(sep), 400);
    // Only the buttons depend on this check; the hover lines below are chosen either way.
    if (!ZVBool(CALL(checkfor_smallcards))) {
        if (clean) Button(self, other, kCold, L_cold);
        Button(self, other, kWarm, L_warm);
        if (clean) Button(self, other, kHot, L_hot);
        if (clean && VAR(drank) == false) Button(self, other, kBottle, L_bottle);
    }
    //> <shown: the first row that matches of the slots' descriptions>
    if (clean) {
        // The rectangles do not overlap, so order matters only among the bottle's rows; with no
        // empty bottles row 5 is shown, whatever `drank` says.
        if (Over(self, other, kBottle) && GVAR(item_emptybottle) > 0 && VAR(drank) == false)
            VAR(shown) = rows[4];
        else if (Over(self, other, kBottle) && GVAR(item_emptybottle) > 0 && VAR(drank) == true)
            VAR(shown) = rows[6];
        else if (Over(self, other, kBottle) && GVAR(item_emptybottle) == 0)
            VAR(shown) = rows[5];
        else if (Over(self, other, kCold))
            VAR(shown) = rows[0];
        else if (Over(self, other, kWarm))
            VAR(shown) = rows[1];
        else if (Over(self, other, kHot))
            VAR(shown) = rows[2];
        else
            VAR(shown) = L_empty;
    } else {
        // The explicit `ZVRValue` gives both arms of the conditional the same type.
        VAR(shown) = Over(self, other, kWarm) ? rows[3] : ZVRValue(L_empty);
    }
    CALL(text_init, 4, c_black, fa_center, fa_middle);
    CALL(clickable_text, 1, 261, 507, 284, L_nothing, 0, GVAR(newvalign)[2], VAR(shown));
    if (VAR(thing_pressed) == L_bottle) {
        CALL(thing);
        //> if (!was_filled) with (o_item_small) if (spell_name == _transl.trnsl_emptybottle[0] && !card_housebath.was_filled) {
        //>     instance_destroy(); card_housebath.drank = true; newcard_item(658); card_housebath.was_filled = true; }
        if (VAR(was_filled) == false) {
            // Inside the loop `self` is the item, so the bath's flags are reached through
            // `card_housebath`. The flag is tested again for each item: with three empty bottles,
            // the first is replaced and the other two are left alone.
            WITH(game_objects::o_item_small) {
                if (VAR(spell_name) == ZVAt(game_objects::_transl, g_VAR_trnsl_emptybottle)[0] &&
                    ZVAt(game_objects::card_housebath, g_VAR_was_filled) == false) {
                    ZVVQL_instance_destroy(self, other, 0, nullptr);
                    ZVAt(game_objects::card_housebath, g_VAR_drank) = true;
                    CALL(newcard_item, kBottleOfWater);
                    ZVAt(game_objects::card_housebath, g_VAR_was_filled) = true;
                }
            }
        }
        // Outside the `was_filled` test, so the curtain appears on a bottle press even when no
        // bottle was changed. The bath stays open.
        CALL(instance_create, 0, 0, game_objects::o_curtain_event);
    }
    if (VAR(thing_pressed) == L_cold) {
        Leave(self, other);
        // Comes on top of the entry healing, making 2 REASON and 1 STAMINA in all for a cold bath
        // in clean water.
        CALL(event_reason_loss, -1);
        CALL(log, ZVAt(game_objects::_transl, g_VAR_trnsl_add_other)[8]);
        // The hub destroyed itself when it opened the bath, so a new one has to be created on the
        // way out.
        CALL(instance_create, 0, 0, game_objects::card_home);
    }
    if (VAR(thing_pressed) == L_warm) {
        Leave(self, other);
        // Warm is also offered in oily water, hence the test here; the bath is still left and the
        // hub still opened.
        if (GVAR(townstatus_oilywater) == 0) GVAR(experience) += kExperience;
        CALL(instance_create, 0, 0, game_objects::card_home);
    }
    if (VAR(thing_pressed) == L_hot) {
        Leave(self, other);
        CALL(event_stamina_loss, -1);
        CALL(log, ZVAt(game_objects::_transl, g_VAR_trnsl_add_other)[9]);
        CALL(instance_create, 0, 0, game_objects::card_home);
    }
}
