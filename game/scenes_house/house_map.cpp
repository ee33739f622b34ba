// The house map o_velda_map, mystery 21's own screen: five rooms on a floor plan, the view through
// the front door's peephole and the final scene. Its Create reads the stage (mystery_trigger[0],
// 0 to 6) and sets which rooms open, their descriptions and the pictures' overlays; its Draw
// shows the room, moves between rooms, runs the searches of stages 4 and 5, and ends the visit with
// an investigation (the stage + 1), the storage panel or a choice of the final scene.
#include "game/scenes_house/scenes_house.h"
#include "game/tables/card_objects.gen.h"

namespace {
// Draw is the hub of this screen: it paints the room held in velda_local, offers the buttons, acts
// on the name found in thing_pressed and then runs the search that belongs to the stage. Create
// prepares what Draw reads by copying one row of kStages and the script's texts into instance
// variables. The two searches share the flag clicked and rewrite entries of opis, which Draw
// prints as descriptions. The stage is a global that outlives the map, so an investigation raises
// it, destroys the map, and leaves the new number for the next Create.
ZVLiteral L_butHome("butHome");
ZVLiteral L_butFront("butFront");
ZVLiteral L_butPeep("butPeep");
ZVLiteral L_butCloset("butCloset");
ZVLiteral L_butKitchen("butKitchen");
ZVLiteral L_butBedroom("butBedroom");
ZVLiteral L_butStorage("butStorage");
ZVLiteral L_butTop("butTop");
ZVLiteral L_butBtm("butBtm");
ZVLiteral L_butInvestigate("butInvestigate");
ZVLiteral L_change_loc("change loc");
ZVLiteral L_current_mystery_trigger_colon_sp("current mystery trigger: ");

// Frames 0 to 5 of kRooms are the rooms by number, 6 to 8 the sights BedroomSearch can match, 9
// the overlay and 10 the sight of stage 4. In kFrames, 2 goes with a single option and 3 with two,
// 4 is the final scene's picture and 5 lies behind the closet's extra text.
constexpr int32_t kRooms = 328, kFrames = 230, kMarkers = 326;
// The numbers 0 to 5 serve as kRooms frame, velda_allow index and opis index at once, so
// renumbering a room touches the tables and the sprite order too. kFinal has an opis entry but
// none in velda_allow, and opis[7] is taken by the closet's second text.
constexpr int32_t kHome = 0, kFront = 1, kPeephole = 2, kCloset = 3, kKitchen = 4, kBedroom = 5, kFinal = 6;
constexpr int32_t kPlainView = 2, kStageFourSight = 10, kEffectOverlay = 9;
constexpr int32_t kFinalStage = 6;
constexpr int32_t kLockedApartmentDeck = 1408;  // the special deck the house's visits deal
constexpr int32_t kHouseLocation = 10;
constexpr int32_t kStuffedToy = 91;     // itm_142_stuffedtoy
constexpr int32_t kRoommate = 508;      // nenm_097_roomate
constexpr int32_t kStoragePanel = 232;  // o_card_storage
constexpr int32_t kWrongGuessDoom = 2;
// The blocks of rows follow each other without gaps: labels 17 to 37, hiding places 38 to 40, room
// descriptions 41 to 63, then the final scene's text at 64.
constexpr int32_t kTitleRow = 16, kLabelRow = 17, kHidingRow = 38, kFinalRow = 64;

// What a stage opens: overlay level, the peephole's sight (-1: the controller's), the rooms that
// can be entered and the rows of their descriptions (0: the empty text).
struct Stage {
    int32_t effect, peep;
    bool allow[6];
    int32_t rows[6];
};
// The index is the stage, so the table needs kFinalStage + 1 = 7 rows in stage order. Row 2, for
// example, sets overlay 1, takes the peephole's frame from mystery_trigger[1] and opens rooms 0 to
// 2 with texts 45 to 47. The zeros of the last row are not looked up, as Create puts L_dot3 there.
constexpr Stage kStages[] = {
    {0, kPlainView, {true, false, false, false, false, false}, {41, 0, 0, 0, 0, 0}},
    {0, kPlainView, {true, true, true, false, false, false}, {42, 43, 44, 0, 0, 0}},
    {1, -1, {true, true, true, false, false, false}, {45, 46, 47, 0, 0, 0}},
    {1, kPlainView, {true, true, true, true, true, false}, {48, 49, 50, 51, 52, 0}},
    {2, kStageFourSight, {true, true, true, true, true, true}, {53, 54, 55, 56, 57, 58}},
    {2, kPlainView, {true, true, false, true, true, true}, {59, 60, 0, 61, 62, 63}},
    {2, kPlainView, {true, true, false, true, true, true}, {0, 0, 0, 0, 0, 0}}};

struct Rect {
    double x1, y1, x2, y2;
};
// The floor plan's rooms, in the order they are offered.
struct PlanRoom {
    // A reference to the literal itself, so the name given to the button is the one Draw compares
    // with thing_pressed.
    const ZVLiteral& id;
    int32_t room, marker;
    Rect rect;
    int32_t hover;  // element of velda_trnsl
};
// The peephole has no entry because it is entered through the front room's own option. Marker and
// hover do not follow the room number: the bedroom is room 5 with marker 3 and label 4.
const PlanRoom kPlan[] = {{L_butHome, kHome, 0, {11, 100, 28, 117}, 5},
                          {L_butFront, kFront, 1, {70, 84, 87, 101}, 0},
                          {L_butCloset, kCloset, 2, {6, 134, 23, 151}, 2},
                          {L_butKitchen, kKitchen, 4, {63, 169, 80, 186}, 3},
                          {L_butBedroom, kBedroom, 3, {8, 169, 25, 186}, 4}};
constexpr Rect kStorage{100, 196, 117, 213};
constexpr Rect kUpper{334, 221, 509, 238}, kLower{334, 240, 509, 257}, kInvestigate{335, 260, 508, 282};

ZVRValue Row(ZVObjectBase* self, ZVObjectBase* other, int32_t row) {
    return CALL(scrScript, row, GVAR(LOC_yon));
}

// Room pictures are shifted 122 to the right, which keeps them clear of the floor plan's buttons,
// whose right edges end at 117 or less.
void Sprite(ZVObjectBase* self, int32_t sprite, double frame) {
    ZVVQL_draw_sprite(self, sprite, static_cast<float>(frame), sprite == kRooms ? 122.0f : 0.0f, 0);
}

// The caller sets the text style with OptionStyle first, because Draw changes font and alignment
// between its blocks.
void Option(ZVObjectBase* self, ZVObjectBase* other, const Rect& r, const ZVLiteral& id, double nudge,
            const ZVRValue& label) {
    CALL(clickable_text, r.x1, r.y1, r.x2, r.y2, id, 0, GVAR(newvalign)[2] + nudge, label);
}

void OptionStyle(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(text_init, 2, c_black, fa_center, fa_middle);
}

void Curtain(ZVObjectBase* self, ZVObjectBase* other, int32_t curtain) {
    CALL(instance_create, 0, 0, curtain);
}

// The room changes at once and the curtain merely plays over it, so code further down the same
// Draw already sees the new velda_local.
void MoveTo(ZVObjectBase* self, ZVObjectBase* other, int32_t room) {
    CALL(thing);
    VAR(velda_local) = room;
    Curtain(self, other, game_objects::o_curtain_event);
}

// A final choice: the roommate's fight, which closes the mystery.
void FinalChoice(ZVObjectBase* self, ZVObjectBase* other, int choice) {
    GVAR(mystery_end_choice) = choice;
    CALL(thing);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    CALL(instance_create, 0, 0, kRoommate);
}

// The lower option, choice 1, is offered only while item_stuffedtoy is above 0. The flag live
// governs the drawing of the options, not the tests of thing_pressed.
void FinalScene(ZVObjectBase* self, ZVObjectBase* other, bool live) {
    const bool toy = GVAR(item_stuffedtoy) > 0;
    Sprite(self, kFrames, toy ? 3 : 2);
    OptionStyle(self, other);
    if (live) {
        Option(self, other, kUpper, L_butTop, 0, VAR(velda_trnsl)[7]);
        if (toy) Option(self, other, kLower, L_butBtm, 1, VAR(velda_trnsl)[8]);
    }
    if (VAR(thing_pressed) == L_butTop) FinalChoice(self, other, 0);
    if (VAR(thing_pressed) == L_butBtm) {
        FinalChoice(self, other, 1);
        const ZVRValue toyName = ZVAt(game_objects::_transl, g_VAR_trnsl_stuffedtoy)[0];
        // Inside WITH, self is one small item at a time, so the destroy hits the items whose name
        // equals the toy's text and not the map.
        WITH(game_objects::o_item_small) {
            if (VAR(spell_name) == toyName) ZVVQL_instance_destroy(self, other, 0, nullptr);
        }
    }
}

// At stage 6 in the bedroom the map stays and turns into the final scene. Otherwise it is
// destroyed and the stage goes up by one, say from 3 to 4. Draw offers the button at stage 6 in
// the bedroom alone, which keeps the stage from passing 6.
void Investigate(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(thing);
    if (VAR(velda_local) == kBedroom && GVAR(mystery_trigger)[0] == kFinalStage) {
        VAR(velda_local) = kFinal;
        VAR(velda_effect) = 0;
        Curtain(self, other, game_objects::o_curtain_big);
        // With rooms 0 to 5 closed, Draw skips the whole of kPlan and the final scene cannot be
        // left through the floor plan.
        for (int32_t room = 0; room < 6; ++room) VAR(velda_allow)[room] = false;
        return;
    }
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    GVAR(mystery_trigger)[0] += 1;
    ZVVQL_show_debug_message(L_current_mystery_trigger_colon_sp + FUNC(string, GVAR(mystery_trigger)[0]));
    GVAR(location) = kHouseLocation;
    CALL(instance_create, 0, 0, game_objects::o_investigating);
}

// The search has two steps. The first press of the upper option sets clicked and changes the
// description; from the next Draw on, frame 3 and the lower option appear. Pressing the upper
// option again logs a line instead.
void ClosetSearch(ZVObjectBase* self, ZVObjectBase* other, bool live) {
    Sprite(self, kFrames, 2);
    if (ZVBool(VAR(clicked))) Sprite(self, kFrames, 3);
    OptionStyle(self, other);
    if (live) {
        Option(self, other, kUpper, L_butTop, 0, VAR(velda_trnsl)[13]);
        if (ZVBool(VAR(clicked))) Option(self, other, kLower, L_butBtm, 1, VAR(velda_trnsl)[14]);
    }
    if (VAR(thing_pressed) == L_butTop) {
        CALL(thing);
        if (ZVBool(VAR(clicked))) {
            CALL(log, VAR(velda_trnsl)[16]);
        } else {
            // BedroomSearch uses the same flag without a clash, as it belongs to stage 4 and this
            // search to stage 5, and Create clears the flag for each new map.
            VAR(clicked) = true;
            Curtain(self, other, game_objects::o_curtain_event);
            VAR(opis)[kCloset] = VAR(velda_trnsl)[15];
        }
    }
    if (VAR(thing_pressed) == L_butBtm) {
        CALL(thing);
        Curtain(self, other, game_objects::o_curtain_event);
        // Draw has already passed the place where opis[7] is printed, so the text shows from the
        // next frame on, whenever the closet is the current room.
        VAR(opis)[7] = VAR(velda_trnsl)[17];
    }
}

// The bedroom's search: the hiding place the peephole's sight told is always the upper option.
void BedroomSearch(ZVObjectBase* self, ZVObjectBase* other, bool live) {
    Sprite(self, kFrames, 3);
    OptionStyle(self, other);
    // This is the same value that stage 2 shows as a frame through the peephole, so the clue and
    // the right answer cannot drift apart.
    const ZVRValue sight = GVAR(mystery_trigger)[1];
    if (live) {
        //> if (global.mystery_trigger[1] == <6 + k>) { <butTop: velda_sear[k]>; <butBtm: velda_sear[(k + 1) mod 3]> }
        for (int32_t k = 0; k < 3; ++k) {
            // With sight 8, k is 2: the upper option gets velda_sear[2] and the lower one
            // velda_sear[3 % 3], that is element 0. A sight outside 6 to 8 matches no k and offers
            // nothing.
            if (!(sight == 6 + k)) continue;
            Option(self, other, kUpper, L_butTop, 0, VAR(velda_sear)[k]);
            Option(self, other, kLower, L_butBtm, 1, VAR(velda_sear)[(k + 1) % 3]);
        }
    }
    const bool right = VAR(thing_pressed) == L_butTop, wrong = VAR(thing_pressed) == L_butBtm;
    if (!right && !wrong) return;
    CALL(thing);
    // One guess counts. A right and a wrong answer both set clicked, so a later press gives
    // neither a second toy nor more doom.
    if (ZVBool(VAR(clicked))) {
        CALL(log, VAR(velda_trnsl)[19]);
        return;
    }
    VAR(clicked) = true;
    Curtain(self, other, right ? game_objects::o_curtain_event : game_objects::o_curtain_big);
    VAR(opis)[kBedroom] = VAR(velda_trnsl)[right ? 15 : 20];
    if (right)
        CALL(newcard_item, kStuffedToy);
    else
        CALL(doom_add, kWrongGuessDoom);
}
}  // namespace

// Defaults come first and the stage's row then overrides them. The stage must be 0 to 6: for
// another value no row applies, and velda_allow and velda_effect, which Draw reads, are not set
// here.
void vql_Object_o_velda_map_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    VAR(velda_peep) = kPlainView;
    VAR(velda_local) = kHome;
    VAR(clicked) = false;
    // Draw compares this entry with the empty text in the closet, so it needs a value before
    // anything has been found.
    VAR(opis)[7] = L_empty;
    ZVAt(game_objects::overload, g_VAR_special_location)[1] = kLockedApartmentDeck;
    VAR(velda_name)[0] = Row(self, other, kTitleRow);
    // Element i is row 17 + i, so the closet's upper option, velda_trnsl[13], comes from row 30.
    for (int32_t i = 0; i <= 20; ++i) VAR(velda_trnsl)[i] = Row(self, other, kLabelRow + i);
    for (int32_t i = 0; i <= 2; ++i) VAR(velda_sear)[i] = Row(self, other, kHidingRow + i);
    //> if (global.mystery_trigger[0] == <stage>) {   // each row of kStages
    //>     velda_effect = <effect>; velda_peep = <peep>;
    //>     velda_allow[<room>] = <allowed>; opis[<room>] = scrScript(<row>, global.LOC_yon);   // rooms 0 to 5
    //> }
    for (int32_t stage = 0; stage <= kFinalStage; ++stage) {
        if (!(GVAR(mystery_trigger)[0] == stage)) continue;
        const Stage& s = kStages[stage];
        // The last argument is the fade time in milliseconds; with 0 the music drops to a tenth of
        // the set volume at once.
        if (stage == kFinalStage) FUNC(audio_sound_gain, GVAR(music_mystery), 0.1 * GVAR(volume_ini), 0);
        VAR(velda_effect) = s.effect;
        VAR(velda_peep) = s.peep < 0 ? ZVRValue(GVAR(mystery_trigger)[1]) : ZVRValue(s.peep);
        for (int32_t room = 0; room < 6; ++room) {
            VAR(velda_allow)[room] = s.allow[room];
            if (stage == kFinalStage)
                VAR(opis)[room] = L_dot3;
            else
                VAR(opis)[room] = s.rows[room] > 0 ? Row(self, other, s.rows[room]) : ZVRValue(L_empty);
        }
        // The loop stops at room 5, so the final scene's text is loaded here, ready for
        // Investigate to switch to it without a new Create.
        if (stage == kFinalStage) VAR(opis)[kFinal] = Row(self, other, kFinalRow);
    }
}

void vql_Object_o_velda_map_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
}

// Nothing sets the house map's alarms.
void vql_Object_o_velda_map_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
}
void vql_Object_o_velda_map_Alarm_1(ZV_EVENT_PARAMS) {
    ZV_EVENT();
}

void vql_Object_o_velda_map_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    // A copy, so the picture and description stay with one room for this whole frame even when a
    // button below changes velda_local.
    const ZVRValue room = VAR(velda_local);
    // While a card upgrade or an item is on screen, the map is still painted but offers no
    // buttons.
    const bool live = !ZVVQL_instance_exists(self, other, game_objects::o_cardupgrade) &&
                      !ZVVQL_instance_exists(self, other, game_objects::o_item);
    if (room == kFinal) {
        Sprite(self, kFrames, 4);
    } else if (room == kPeephole) {
        Sprite(self, kRooms, kPlainView);
        // The sight is laid over the plain view; when velda_peep is 2 the same frame is simply
        // drawn twice.
        Sprite(self, kRooms, ZVReal(VAR(velda_peep)));
    } else {
        Sprite(self, kRooms, ZVReal(room));
    }
    // Level 2 is level 1 plus the overlay from kRooms. Frame 0 is drawn afterwards so that it lies
    // on top of both.
    if (VAR(velda_effect) == 2) {
        Sprite(self, kFrames, 1);
        Sprite(self, kRooms, kEffectOverlay);
    } else if (VAR(velda_effect) == 1) {
        Sprite(self, kFrames, 1);
    }
    if (room != kFinal) Sprite(self, kFrames, 0);
    if (room == kCloset && VAR(opis)[7] != L_empty) {
        Sprite(self, kFrames, 5);
        CALL(text_init, 2, c_black, fa_center, fa_top);
        CALL(draw_text_hext, 322, 50, VAR(opis)[7], VAR(sep), 258);
    }
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 35, 9, VAR(velda_name)[0], 0, 2, 0);
    CALL(text_init, 4, c_white, fa_center, fa_top);
    if (room == kFinal)
        CALL(draw_text_hext, 166, 197, VAR(opis)[kFinal], VAR(sep), 326);
    else
        CALL(draw_text_hext, 166, 221, VAR(opis)[room], VAR(sep), 326);
    if (room == kFinal) FinalScene(self, other, live);
    CALL(text_init, 4, c_black, fa_center, fa_top);
    if (live) {
        for (const PlanRoom& r : kPlan) {
            if (!ZVBool(VAR(velda_allow)[r.room])) continue;
            ZVVQL_draw_sprite(self, kMarkers, static_cast<float>(r.marker), 0, 0);
            CALL(clickable, r.rect.x1, r.rect.y1, r.rect.x2, r.rect.y2, r.id);
            if (ZVBool(CALL(check_mousehover, r.rect.x1, r.rect.y1, r.rect.x2, r.rect.y2)))
                CALL(draw_text_hext, 48, 198, VAR(velda_trnsl)[r.hover], VAR(sep), 90);
        }
        if (room != kFinal) {
            CALL(clickable, kStorage.x1, kStorage.y1, kStorage.x2, kStorage.y2, L_butStorage);
            if (ZVBool(CALL(check_mousehover, kStorage.x1, kStorage.y1, kStorage.x2, kStorage.y2)))
                CALL(draw_text_hext, 48, 198, CALL(scrScript, 3, GVAR(LOC_add)), VAR(sep), 90);
        }
        OptionStyle(self, other);
        // Before stage 6 the investigation can start from any room; at stage 6 it takes the
        // bedroom, and the label changes to element 10.
        if (GVAR(mystery_trigger)[0] < kFinalStage)
            Option(self, other, kInvestigate, L_butInvestigate, 0, VAR(velda_trnsl)[9]);
        else if (GVAR(mystery_trigger)[0] == kFinalStage && VAR(velda_local) == kBedroom)
            Option(self, other, kInvestigate, L_butInvestigate, 0, VAR(velda_trnsl)[10]);
    }
    // A reference, not a copy, so it follows changes to thing_pressed. The else-if chain ensures
    // that one press leads to one action.
    const ZVRValue& pressed = VAR(thing_pressed);
    if (pressed == L_butHome) {
        CALL(thing);
        ZVVQL_show_debug_message(L_change_loc);
        VAR(velda_local) = kHome;
        Curtain(self, other, game_objects::o_curtain_event);
    } else if (pressed == L_butFront) {
        MoveTo(self, other, kFront);
    } else if (pressed == L_butStorage) {
        // Going to the storage leaves the stage as it is, unlike an investigation.
        CALL(thing);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, kStoragePanel);
    } else if (pressed == L_butCloset) {
        MoveTo(self, other, kCloset);
    } else if (pressed == L_butKitchen) {
        MoveTo(self, other, kKitchen);
    } else if (pressed == L_butBedroom) {
        MoveTo(self, other, kBedroom);
    } else if (pressed == L_butPeep) {
        MoveTo(self, other, kPeephole);
        // Records that the peephole was used at stage 2, the stage in which it shows the hiding
        // place's sight.
        if (GVAR(mystery_trigger)[0] == 2) GVAR(mystery_trigger)[2] = true;
    } else if (pressed == L_butInvestigate) {
        Investigate(self, other);
    }
    // From here on velda_local is read afresh instead of room, so a press on butFront brings up
    // the peephole option in the same frame.
    if (ZVBool(VAR(velda_allow)[kPeephole]) && VAR(velda_local) == kFront) {
        Sprite(self, kFrames, 2);
        OptionStyle(self, other);
        if (live) Option(self, other, kUpper, L_butPeep, 0, VAR(velda_trnsl)[11]);
    }
    if (GVAR(mystery_trigger)[0] == 5 && VAR(velda_local) == kCloset) ClosetSearch(self, other, live);
    if (GVAR(mystery_trigger)[0] == 4 && VAR(velda_local) == kBedroom) BedroomSearch(self, other, live);
}
