// The school screen's stages 4 to 7: the two ring dials turned on the inset (4), the ritual not
// ready (5), the ritual performed (6), and the knocking, after which "continue" leads on (7).
#include "game/scenes_school/scenes_school.h"

namespace {
// Each stage hands such an id to clickable with a rectangle and, later in the same draw, compares
// thing_pressed with it. The two dial ids are answered by stage 4 alone.
ZVLiteral L_sigil1("sigil1");
ZVLiteral L_sigil2("sigil2");

constexpr int32_t kSchool = 2;
constexpr int32_t kRitualSound = 37;
// The option bar's three slots and the two dials, (x1, y1, x2, y2).
struct Rect {
    double x1, y1, x2, y2;
};
// The slots are 19 wide and start 22 apart, and the dials end at y 218, above the bar's 223. No
// two rectangles touch, so a point can match only one of them and the order of the hover tests
// does not matter.
constexpr Rect kLeft{185, 223, 204, 242}, kMiddle{207, 223, 226, 242}, kRight{229, 223, 248, 242};
constexpr Rect kDial1{208, 201, 225, 218}, kDial2{230, 201, 247, 218};
// The dials' frames on the inset: dial 1 turns through 1 to 5, dial 2 through 6 to 10.
constexpr int kDial1First = 1, kDial1Last = 5, kDial2First = 6, kDial2Last = 10;

void Clickable(ZVObjectBase* self, ZVObjectBase* other, const Rect& r, const ZVLiteral& id) {
    CALL(clickable, r.x1, r.y1, r.x2, r.y2, id);
}

void Bar(ZVObjectBase* self, ZVObjectBase* other, school::Option option, const Rect& r) {
    school::OptionButton(self, other, option, r.x1, r.y1, r.x2, r.y2);
}

bool Mouse(ZVObjectBase* self, const Rect& r) {
    return school::MouseInside(self, r.x1, r.y1, r.x2, r.y2);
}

bool Hover(ZVObjectBase* self, ZVObjectBase* other, const Rect& r) {
    return ZVBool(CALL(check_mousehover, r.x1, r.y1, r.x2, r.y2));
}

// "explore" of stages 4 and 5: the school's investigation, the stage left as it is.
void Explore(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(thing_pressed) == L_explore) {
        VAR(thing_pressed) = 0;
        // Destroying the instance does not leave the function: draw_card_inv still runs, and the
        // stage then goes on to DrawHover with the same self. mystery_timer is not touched, so the
        // next q007_map opens at this stage again.
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(draw_card_inv, kSchool);
    }
}

// A dial's press: one time in four a line of the dial's voices, then the dial turns a step.
void TurnDial(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& dial, int first, int last) {
    VAR(roll) = ZVChoose(0, 0, 0, 1);
    if (VAR(roll) == 1) CALL(log, ZVChoose(school::Text(17), school::Text(18)));
    // Cleared before the turn so that one press moves the dial one step; an id left in place would
    // match again at the next draw.
    VAR(thing_pressed) = 0;
    // Dial 1 goes from 4 to 5 and then back to 1, dial 2 from 10 back to 6. DialBoard uses these
    // values directly as frames of the inset, so each dial has to stay inside its own range.
    if (ZVGlobal(dial) < last)
        ZVGlobal(dial) += 1;
    else
        ZVGlobal(dial) = first;
}

// The dials live in globals, so their positions outlast this instance. Pressing the ritual here
// opens a popup and leaves mystery_timer as it is. The hover text has to be chosen before
// DrawHover, which draws whatever shown holds.
void StageFour(ZVObjectBase* self, ZVObjectBase* other) {
    using namespace school;
    DialBoard(self);
    Shaken(self, kFrame, 1, 0, 0);
    TownScene(self, 0);
    DrawTitle(self, other, 130, Text(13));
    DrawBody(self, other, 12, Text(14));
    Bar(self, other, Option::kStorage, kLeft);
    Clickable(self, other, kMiddle, L_explore);
    Clickable(self, other, kRight, L_ritual);
    Clickable(self, other, kDial1, L_sigil1);
    Clickable(self, other, kDial2, L_sigil2);
    // The mouse alone, strictly inside.
    if (Mouse(self, kLeft))
        VAR(shown) = StorageHover();
    else if (Mouse(self, kMiddle))
        VAR(shown) = Text(2);
    else if (Mouse(self, kRight))
        VAR(shown) = Text(3);
    else if (Mouse(self, kDial1) || Mouse(self, kDial2))
        VAR(shown) = Text(15);
    else
        VAR(shown) = L_empty;
    Explore(self, other);
    if (VAR(thing_pressed) == L_ritual) {
        VAR(thing_pressed) = 0;
        VAR(aaa) = CALL(instance_create, 0, 30, game_objects::o_popup);
        // Set only after instance_create has returned, so whatever the popup does while being
        // created runs before it has this text.
        ZVAt(VAR(aaa), g_VAR_my_text) = Text(16);
    }
    // TurnDial takes the global's identity rather than its value, so one function can write either
    // dial. It also clears thing_pressed, so the second test cannot match the same press.
    if (VAR(thing_pressed) == L_sigil1)
        TurnDial(self, other, g_VAR_mystery07_myring1, kDial1First, kDial1Last);
    if (VAR(thing_pressed) == L_sigil2)
        TurnDial(self, other, g_VAR_mystery07_myring2, kDial2First, kDial2Last);
    DrawHover(self, other, true);
}

// The dials are still drawn but have no clickable area any more, which freezes them at their last
// positions. Unlike stage 4, the hover test goes through check_mousehover.
void StageFive(ZVObjectBase* self, ZVObjectBase* other) {
    using namespace school;
    DialBoard(self);
    Shaken(self, kFrame, 2, 0, 0);
    TownScene(self, 0);
    DrawTitle(self, other, 130, Text(13));
    DrawBody(self, other, 12, Text(19));
    Bar(self, other, Option::kStorage, kLeft);
    Clickable(self, other, kMiddle, L_explore);
    Bar(self, other, Option::kRitualNotReady, kRight);
    if (Hover(self, other, kLeft))
        VAR(shown) = StorageHover();
    else if (Hover(self, other, kMiddle))
        VAR(shown) = Text(2);
    else if (Hover(self, other, kRight))
        VAR(shown) = Text(3);
    else
        VAR(shown) = L_empty;
    Explore(self, other);
    DrawHover(self, other, false);
}

void StageSix(ZVObjectBase* self, ZVObjectBase* other) {
    using namespace school;
    Shaken(self, kFrame, 3, 0, 0);
    Shaken(self, kScene, 2, kSceneX, 0);
    // draw_wavy does not go through Shaken, so the shake is added by hand to keep this layer
    // moving with the others. Step advances sinus by 0.2 each time, which drives the wave.
    CALL(draw_wavy, kSceneX + VAR(shake_x), VAR(shake_y), kScene, 7, 1, 0.5, VAR(sinus));
    DrawTitle(self, other, 130, Text(20));
    DrawBody(self, other, 12, Text(21));
    Bar(self, other, Option::kStorage, kMiddle);
    Clickable(self, other, kRight, L_ritual);
    if (Hover(self, other, kMiddle))
        VAR(shown) = StorageHover();
    else if (Hover(self, other, kRight))
        VAR(shown) = Text(3);
    else
        VAR(shown) = L_empty;
    // The ritual performed: the screen made again at stage 7, which starts the knocking.
    if (VAR(thing_pressed) == L_ritual) {
        CALL(audio_play_sound_ext, kRitualSound, 1, 0);
        VAR(thing_pressed) = L_empty;
        // Has to be 7 before the new q007_map is created: its Create arms the first knock and
        // halves the music only when it reads 7 there.
        GVAR(mystery_timer) = 7;
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, game_objects::q007_map);
        FUNC(io_clear);
    }
    DrawHover(self, other, false);
}

void StageSeven(ZVObjectBase* self, ZVObjectBase* other) {
    using namespace school;
    DialBoard(self);
    // Alarm 2 sets knocked at the first knock. Until then frame 4 is shown and there is no
    // continue button; afterwards the frame is 5 and the button is offered.
    Shaken(self, kFrame, VAR(knocked) == 1 ? 5 : 4, 0, 0);
    TownScene(self, ZVInt(VAR(imm)));
    CALL(text_init, 2, c_black, fa_center, fa_middle);
    CALL(draw_text_hext, 130, 144, FUNC(string_hash_to_newline, Text(22)), VAR(sep), 240);
    if (VAR(knocked) == 1) {
        CALL(clickable, 14, 259, 246, 277, L_continue);
        CALL(text_init, 2, c_white, fa_center, fa_top);
        CALL(draw_text_hext, 130, 261, FUNC(string_hash_to_newline, Text(23)), VAR(sep), 240);
    }
    if (VAR(thing_pressed) == L_continue) {
        GVAR(mystery_timer) = 8;
        CALL(thing);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        // Brings the music back from the half volume that Create set for stage 7.
        FUNC(audio_sound_gain, GVAR(music_mystery), 1 * GVAR(volume_ini), 15);
        CALL(instance_create, 0, 0, game_objects::q007_map);
        FUNC(io_clear);
        FUNC(mouse_clear, 1);
    }
}
}  // namespace

namespace school {

// The global is read afresh by each test. When StageSix sets 7, StageSeven therefore also runs
// once in the same draw, still on the old instance.
void RitualStages(ZVObjectBase* self, ZVObjectBase* other) {
    if (GVAR(mystery_timer) == 4) StageFour(self, other);
    if (GVAR(mystery_timer) == 5) StageFive(self, other);
    if (GVAR(mystery_timer) == 6) StageSix(self, other);
    if (GVAR(mystery_timer) == 7) StageSeven(self, other);
}

}  // namespace school
