// The vigil's button bar: "explore", the six room buttons and the current room's four action
// slots, laid out in six columns that slide with `xx`. Each press reaches one handler, in this
// order: the fourth and third slots (the end of the vigil, the old man's challenge, the corridor's
// stage-3 test, copying the pamphlet), the first and second slots (the study ritual, the clap
// ritual's two gestures, the meat cleaver, the strikes and looks at the family members), the room
// moves, then the hover text, then "explore". The action handlers tell the pressed action by the
// hover text, which at a press still holds the label the pointer stood on in the previous frame.
#include "game/scenes_vigil/scenes_vigil.h"
#include "game/tables/card_objects.gen.h"

namespace {
using enum vigil::Room;
using vigil::Slot;

ZVLiteral L_uncle("uncle");
ZVLiteral L_corridor("corridor");
ZVLiteral L_cellar("cellar");
ZVLiteral L_room5("room5");
ZVLiteral L_room6("room6");
ZVLiteral L_action1("action1");
ZVLiteral L_action2("action2");
ZVLiteral L_action3("action3");
ZVLiteral L_action4("action4");

constexpr int32_t kIcons = 0;
constexpr int32_t kLockMark = 133;
constexpr int32_t kOldManFight = card_objects::nenm_058_horribleoldman;
constexpr int32_t kMeatCleaver = card_objects::itm_092_meatcleaver;
constexpr int32_t kPamphlet = card_objects::itm_091_vigilpamphlet;
constexpr int32_t kSteak = card_objects::itm_022_longpigsteak;
constexpr int32_t kFirstGestureSound = 66, kSecondGestureSound = 65;
constexpr int32_t kStrikeSound = 74, kRitualSound = 28;
constexpr int32_t kAmbientLoop = 6, kMysteryLoop = 5;
constexpr int kFirstGestureRow = 406, kSecondGestureRow = 407;
constexpr int kGestures = 4;
constexpr int kTestSides = 12;
constexpr int kInvestigatingLocation = 6;

// The columns' left edges in the two layouts; each is 17 pixels wide.
constexpr double kColumns[2][6] = {{70, 89, 108, 127, 151, 170}, {13, 32, 51, 70, 94, 113}};
constexpr double kColumnWidth = 17;

// A button's cell: its column (1 to 6) and row (0 top, 1 bottom).
struct Cell {
    int column, row;
};
double Left(ZVObjectBase* self, const Cell& c) {
    return ZVReal(VAR(aa)[c.column][1]);
}
double Right(ZVObjectBase* self, const Cell& c) {
    return ZVReal(VAR(aa)[c.column][2]);
}
double Top(const Cell& c) {
    return c.row == 0 ? vigil::kTopRow : vigil::kBottomRow;
}
double Bottom(const Cell& c) {
    return c.row == 0 ? vigil::kTopRowEnd : vigil::kBottomRowEnd;
}

constexpr Cell kExplore = {1, 0};
// The room buttons, by their open flag's number (1 to 6): uncle, corridor, cellar, study, room 5,
// room 6.
constexpr Cell kRoomCells[7] = {{0, 0}, {2, 0}, {3, 0}, {4, 0}, {2, 1}, {3, 1}, {4, 1}};
const ZVLiteral* const kRoomIds[7] = {nullptr,  &L_uncle, &L_corridor, &L_cellar,
                                      &L_study, &L_room5, &L_room6};
// The action slots 1 to 4.
constexpr Cell kSlotCells[5] = {{0, 0}, {5, 0}, {6, 0}, {5, 1}, {6, 1}};
const ZVLiteral* const kSlotIds[5] = {nullptr, &L_action1, &L_action2, &L_action3, &L_action4};

// The action table of a room, or null in the first room (and in a room that is none).
const SZVVar* ActionTable(ZVObjectBase* self) {
    const ZVRValue room = VAR(my_location);
    if (room == kUncle) return &g_VAR_i1con;
    if (room == kCorridor) return &g_VAR_i2con;
    if (room == kCellar) return &g_VAR_i3con;
    if (room == kStudy) return &g_VAR_i4con;
    return nullptr;
}

bool Pressed(ZVObjectBase* self, const ZVLiteral& id) {
    return VAR(thing_pressed) == id;
}

bool Hovered(ZVObjectBase* self, ZVObjectBase* other, const Cell& c) {
    return ZVBool(CALL(check_mousehover, Left(self, c), Top(c), Right(self, c), Bottom(c)));
}

bool Open(int room) {
    return GVAR(q18location)[room] == true;
}

ZVRValue Message(ZVObjectBase* self, ZVObjectBase* other, int text) {
    const ZVRValue window = CALL(instance_create, 0, 0, game_objects::o_combat_message);
    ZVAt(window, g_VAR_my_text) = vigil::Text(text);
    return window;
}

bool Gone(int row) {
    return GVAR(q18family_member)[row][1] == false;
}

// The vigil screen leaves for its ending scene.
void Ending(ZVObjectBase* self, ZVObjectBase* other) {
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    CALL(instance_create, 0, 0, game_objects::q018_ending);
}

// The fourth slot: the end of the vigil.
void ActionFour(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(thing);
    VAR(fade) = 6;
    if (VAR(shown) == vigil::Text(0)) {
        if (Gone(2) && Gone(1)) GVAR(mystery_end_choice) = 2;
        Ending(self, other);
    }
}

// A test of the corridor at stage 3 against `stat`: passed on a roll of 0 to 12 at most the stat.
bool StatTest(ZVObjectBase* self, const ZVRValue& stat) {
    GVAR(mystery_trigger)[0] = 2;
    VAR(roll) = ZVVQL_irandom(kTestSides);
    VAR(passed) = VAR(roll) <= stat;
    return VAR(passed) == true;
}

// The third slot: the old man's challenge, the corridor's stage-3 tests, the pamphlet's copy, and
// the ending keyed to text 2.
void ActionThree(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(thing);
    VAR(fade) = 6;
    const bool inCorridor = VAR(my_location) == kCorridor;
    if (inCorridor && VAR(i2con)[3][2] == vigil::Text(6)) {
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        FUNC(audio_stop_sound, kAmbientLoop);
        FUNC(audio_stop_sound, kMysteryLoop);
        GVAR(mystery_end_choice) = 0;
        CALL(instance_create, 0, 0, kOldManFight);
    }
    if (VAR(i2con)[3][2] == vigil::Text(3) && VAR(my_location) == kCorridor) {
        if (StatTest(self, GVAR(strength))) {
            VAR(bbb) = Message(self, other, 11);
            CALL(newcard_item, kSteak);
        } else {
            VAR(bbb) = Message(self, other, 12);
            CALL(event_stamina_loss, 1);
        }
    }
    if (VAR(i2con)[3][2] == vigil::Text(4) && VAR(my_location) == kCorridor) {
        if (StatTest(self, GVAR(perception))) {
            VAR(bbb) = Message(self, other, 13);
            CALL(event_reason_loss, -1);
        } else {
            VAR(bbb) = Message(self, other, 14);
            CALL(event_stamina_loss, 1);
        }
    }
    if (VAR(shown) == VAR(texxt_q18)[9]) {
        if (GVAR(q18pamphletcopy) == false) {
            CALL(log, VAR(texxt_q18)[10]);
            CALL(log, VAR(texxt_q18)[11]);
            GVAR(q18pamphletcopy) = true;
        } else if (GVAR(q18pamphletcopy) == true) {
            CALL(log, vigil::Text(15));
        }
    }
    if (VAR(shown) == vigil::Text(2)) {
        GVAR(mystery_end_choice) = !Gone(1) && !Gone(2) ? 1 : 2;
        Ending(self, other);
    }
}

// The partaking of the study ritual, in its variant's `message`; `reason` says which loss it costs.
void Partake(ZVObjectBase* self, ZVObjectBase* other, int message, bool reason) {
    VAR(bbb) = Message(self, other, message);
    if (reason) CALL(event_reason_loss, 1);
    if (!reason) CALL(event_stamina_loss, 1);
    CALL(instance_create, 0, 0, game_objects::o_curtain_white);
    CALL(audio_play_sound_ext, kRitualSound, 1, 0);
    GVAR(q18ritual_drugipart) = true;
    // The corridor's stage-3 test retires with the partaking.
    GVAR(mystery_trigger)[0] = 2;
}

// The study ritual's other choice, for its variant (0 or 1) and `message`.
void OtherChoice(ZVObjectBase* self, ZVObjectBase* other, int message, bool spell) {
    VAR(bbb) = Message(self, other, message);
    GVAR(experience) += 10;
    if (spell) CALL(newcard_spell);
    if (!spell) CALL(doom_add, -3);
    CALL(instance_create, 0, 0, game_objects::o_curtain_white);
    CALL(audio_play_sound_ext, kRitualSound, 1, 0);
    GVAR(mystery_trigger)[2] = 2;
}

// A gesture of the clap ritual: `row` names it in the small texts, `logged` is its own text.
void Gesture(ZVObjectBase* self, ZVObjectBase* other, int32_t sound, int row, int logged) {
    VAR(fade) = 2;
    if (!(VAR(claps_total) < kGestures)) {
        CALL(log, vigil::Text(21));
        return;
    }
    CALL(audio_play_sound_ext, sound, 1, 0);
    if (GVAR(q18ritual)[0][ZVInt(VAR(claps_total))] == CALL(scrScript, row, GVAR(LOC_small)))
        VAR(clap_correct) += 1;
    CALL(log, vigil::Text(logged));
    VAR(clapped) = ZVChoose(0, 0, 10);
    VAR(claps_total) += 1;
    if (VAR(claps_total) == kGestures && VAR(clap_correct) == kGestures) CALL(log, vigil::Text(19));
    if (VAR(claps_total) == kGestures && VAR(clap_correct) < kGestures) CALL(log, vigil::Text(20));
    if (GVAR(q18ritual_success)[0] == false && VAR(clap_correct) == kGestures)
        GVAR(q18ritual_success)[0] = true;
}

// A strike at the family member of `row`: the member leaves; the corridor's last slots follow.
void Strike(ZVObjectBase* self, ZVObjectBase* other, int row) {
    GVAR(q18family_member)[row][1] = false;
    CALL(instance_create, 0, 0, game_objects::o_effect_bloodsplat);
    CALL(instance_create, 0, 0, game_objects::o_curtain_white);
    CALL(audio_play_sound_ext, kStrikeSound, 1, 0);
    VAR(bbb) = Message(self, other, 24);
    const bool challenge =
        GVAR(mystery_timer) == vigil::kLastStage && GVAR(q18pamphletcopy) == true && !Gone(2) && !Gone(1);
    Slot(self, g_VAR_i2con, 3, challenge ? 45 : 0, challenge ? vigil::Text(6) : ZVRValue(L_empty));
    if (Gone(2) && Gone(1)) Slot(self, g_VAR_i2con, 4, 7, vigil::Text(0));
}

// A look at the family member of `row`: the corridor shows the member; from stage 2 on the first
// look with no pamphlet held hands one out.
void Look(ZVObjectBase* self, ZVObjectBase* other, int row) {
    struct Member {
        const SZVVar* texts;
        int picture;
    };
    const Member members[] = {{&g_VAR_fm_heiress, 7}, {&g_VAR_fm_hawado, 8}, {&g_VAR_fm_eye, 12}};
    const ZVRValue member = GVAR(q18family_member)[row][0];
    for (int m = 0; m < 3; ++m) {
        if (!(member == m)) continue;
        const SZVVar& f = *members[m].texts;
        VAR(extra_image) = members[m].picture;
        VAR(corridor_title) = ZVVar(self, f)[0];
        VAR(corridor_text) = ZVVar(self, f)[1];
        VAR(corridor_progress)[1] = ZVVar(self, f)[2];
        const int stage = vigil::Stage();
        if (GVAR(mystery_timer) > 1 && stage >= 0) {
            if (GVAR(item_vigilpamphlet) == 0 && GVAR(q18pamphletgot) == false) {
                VAR(corridor_progress)[stage] = ZVVar(self, f)[3];
                GVAR(q18pamphletgot) = true;
                CALL(newcard_item, kPamphlet);
            } else {
                VAR(corridor_progress)[stage] = ZVVar(self, f)[4];
            }
        }
    }
}

// The first slot.
void ActionOne(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(thing);
    VAR(fade) = 6;
    if (VAR(shown) == vigil::Text(7) && GVAR(q18ritual_drugipart) == false) Partake(self, other, 16, true);
    if (VAR(shown) == vigil::Text(10) && GVAR(q18ritual_drugipart) == false) Partake(self, other, 17, false);
    if (VAR(shown) == VAR(texxt_q18)[2]) Gesture(self, other, kFirstGestureSound, kFirstGestureRow, 18);
    if (VAR(shown) == VAR(texxt_q18)[1]) {
        if (GVAR(q18trigger)[0] == false) {
            CALL(log, vigil::Text(22));
            CALL(newcard_item, kMeatCleaver);
            GVAR(q18trigger)[0] = true;
        } else if (GVAR(q18trigger)[0] == true) {
            CALL(log, vigil::Text(23));
        }
    }
    if (VAR(shown) == VAR(texxt_q18)[15]) Strike(self, other, 1);
    if (VAR(shown) == VAR(texxt_q18)[0]) Look(self, other, 1);
}

// The second slot.
void ActionTwo(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(thing);
    VAR(fade) = 6;
    const bool open = GVAR(q18ritual_drugipart) == false;
    if (VAR(shown) == vigil::Text(8) && open && GVAR(mystery_trigger)[2] == 0)
        OtherChoice(self, other, 26, true);
    if (VAR(shown) == vigil::Text(9) && open && GVAR(mystery_trigger)[2] == 1)
        OtherChoice(self, other, 27, false);
    if (VAR(shown) == VAR(texxt_q18)[15]) Strike(self, other, 2);
    if (VAR(shown) == VAR(texxt_q18)[3]) Gesture(self, other, kSecondGestureSound, kSecondGestureRow, 25);
    if (VAR(shown) == VAR(texxt_q18)[0]) Look(self, other, 2);
}

// The lock marks over the rooms not open yet, then the moves to an open room the player is not in.
void RoomMoves(ZVObjectBase* self, ZVObjectBase* other) {
    for (int room = 1; room <= 6; ++room)
        if (GVAR(q18location)[room] == false)
            ZVVQL_draw_sprite(self, kIcons, kLockMark, static_cast<float>(Left(self, kRoomCells[room])),
                              static_cast<float>(Top(kRoomCells[room])));
    // The buttons' order of handling, by room number.
    for (int room : {kUncle, kCorridor, kStudy, kCellar}) {
        if (!Pressed(self, *kRoomIds[room]) || !Open(room) || VAR(my_location) == room) continue;
        CALL(thing);
        if (room != kCellar) CALL(sq18_basetext);
        VAR(xx) = -5;
        VAR(fade) = 5;
        if (room == kUncle && VAR(body_missing) == true && GVAR(q18missing) == false) {
            FUNC(audio_sound_pitch, GVAR(music_mystery), 0.1);
            CALL(instance_create, 0, 0, game_objects::tentacle_up);
            GVAR(q18missing) = true;
            GVAR(q18family_member)[1][1] = false;
            GVAR(q18family_member)[2][1] = false;
        }
        if (room == kUncle && GVAR(q18missing) == false && GVAR(item_vigilpamphlet) > 0)
            Slot(self, g_VAR_i1con, 3, 45, VAR(texxt_q18)[9]);
        VAR(extra_image) = 0;
        VAR(my_location) = room;
        if (room == kUncle) VAR(lock) = false;
    }
}

// The hover text: a room button's name or hint ("??" while it is closed), else the label of the
// action slot under the pointer.
void HoverText(ZVObjectBase* self, ZVObjectBase* other) {
    const ZVRValue here = VAR(my_location);
    const bool unlocked = VAR(lock) == false;
    if (Hovered(self, other, kExplore)) {
        if ((here == kFirstRoom || here == kCorridor) && unlocked) {
            VAR(shown) = vigil::Text(28);
            return;
        }
        if (!(here == kCorridor)) {
            VAR(shown) = vigil::Text(29);
            return;
        }
    }
    // Rooms 1 to 4: the hint over the room the player is in, else the room's name.
    const int names[] = {0, 30, 31, 33, 34};
    for (int room : {kUncle, kCorridor, kCellar, kStudy}) {
        if (!Hovered(self, other, kRoomCells[room])) continue;
        if (!Open(room)) {
            VAR(shown) = L_question2;
            return;
        }
        if (!(here == room)) {
            VAR(shown) = vigil::Text(names[room]);
            return;
        }
        if (room == kCorridor) {
            if (GVAR(mystery_timer) < vigil::kLastStage) VAR(shown) = vigil::Text(1);
            if (GVAR(mystery_timer) == vigil::kLastStage) VAR(shown) = vigil::Text(32);
            return;
        }
        VAR(shown) = vigil::Text(1);
        return;
    }
    for (int room : {5, 6}) {
        if (!Hovered(self, other, kRoomCells[room])) continue;
        VAR(shown) = Open(room) ? vigil::Text(30 + room) : ZVRValue(L_question2);
        return;
    }
    if (here == kFirstRoom) {
        VAR(shown) = L_empty;
        return;
    }
    const SZVVar* table = ActionTable(self);
    if (table == nullptr) return;
    VAR(shown) = L_empty;
    for (int k = 1; k <= 4; ++k) {
        if (!Hovered(self, other, kSlotCells[k])) continue;
        VAR(shown) = ZVVar(self, *table)[k][2];
        return;
    }
}

// "explore": the stage ends; the investigation takes over and the next stage opens one more room.
void Explore(ZVObjectBase* self, ZVObjectBase* other) {
    if (!Pressed(self, L_explore) || GVAR(mystery_timer) == vigil::kLastStage) return;
    CALL(thing);
    FUNC(audio_sound_pitch, GVAR(music_mystery), 1);
    CALL(sq18_basetext);
    GVAR(q18family_member)[1][1] = true;
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    VAR(ii) = CALL(instance_create, 0, 0, game_objects::o_investigating);
    GVAR(location) = kInvestigatingLocation;
    const ZVRValue starting = GVAR(q18starting);
    if (starting == 0)
        GVAR(q18starting) = kCorridor;
    else if (starting == kCorridor && GVAR(mystery_timer) < 3)
        GVAR(q18starting) = kUncle;
    else
        GVAR(q18starting) = kCorridor;
    for (int room : {2, 1, 3, 4}) {
        if (GVAR(q18location)[room] == false) {
            GVAR(q18location)[room] = true;
            break;
        }
    }
    GVAR(mystery_timer) += 1;
}
}  // namespace

namespace vigil {

void Actions(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& layout) {
    const bool guard = !ZVVQL_instance_exists(self, other, game_objects::o_cardupgrade);
    for (int l = 0; l < 2; ++l) {
        if (!(layout == l)) continue;
        for (int c = 1; c <= 6; ++c) {
            VAR(aa)[c][1] = kColumns[l][c - 1] + VAR(xx);
            VAR(aa)[c][2] = kColumns[l][c - 1] + kColumnWidth + VAR(xx);
        }
    }
    const ZVRValue here = VAR(my_location);
    if (guard) {
        auto button = [&](const Cell& c, const ZVLiteral& id) {
            CALL(clickable, Left(self, c), Top(c), Right(self, c), Bottom(c), id);
        };
        if ((here == kFirstRoom || here == kCorridor) && VAR(lock) == false) button(kExplore, L_explore);
        for (int room = 1; room <= 6; ++room) button(kRoomCells[room], *kRoomIds[room]);
        if (const SZVVar* table = ActionTable(self)) {
            for (int k = 1; k <= 4; ++k) {
                const ZVRValue icon = ZVVar(self, *table)[k][1];
                if (!(icon == 0))
                    ZVVQL_draw_sprite(self, kIcons, static_cast<float>(ZVReal(icon)),
                                      static_cast<float>(Left(self, kSlotCells[k])),
                                      static_cast<float>(Top(kSlotCells[k])));
                button(kSlotCells[k], *kSlotIds[k]);
            }
        }
    }
    if (Pressed(self, L_action4)) ActionFour(self, other);
    if (Pressed(self, L_action3)) ActionThree(self, other);
    if (Pressed(self, L_action1)) ActionOne(self, other);
    if (Pressed(self, L_action2)) ActionTwo(self, other);
    RoomMoves(self, other);
    HoverText(self, other);
    Explore(self, other);
}

}  // namespace vigil
