// The neighbour's flat q012_neighborapartment, the eel mystery's solution card: the living room,
// the bedroom and the bathroom, moved between by buttons, and the choices that end the mystery:
// run (living room), save or stab (bedroom). The bathroom costs a point of reason and of stamina
// the first time it is entered from the living room, and every time from the bedroom.
#include "game/scenes_neighbour/scenes_neighbour.h"

namespace {
// Each frame, Step advances the animation counters and Draw passes control to the function of the
// room held in trig. That function paints the room, registers its buttons, picks a caption by
// mouse position and handles thing_pressed, either by changing trig through Move or by closing the
// scene through End. The rooms share shown for captions and one sprite, my_sprite, whose frames
// supply their backgrounds.
ZVLiteral L_bathroom("bathroom");
ZVLiteral L_bedroom("bedroom");
ZVLiteral L_run("run");
ZVLiteral L_stab("stab");

constexpr int32_t kScene = 223;
constexpr int32_t kCrawler = 213, kWatcher = 215;
constexpr int32_t kSolved = 161;    // q012_eels_END
constexpr int32_t kClimax = 160;    // q012_eels_endnormal
constexpr int32_t kEyeScene = 157;  // card_eyescene
constexpr int kLivingRoom = 0, kBedroom = 1, kBathroom = 2;
// The living room's small animated sprites: frame offset from xx and place.
struct Animated {
    int32_t sprite;
    double offset, x, y;
};
// The offsets keep copies of one sprite out of step. When xx is 3, the crawler with offset 1.5 is
// asked for frame 4.5 while the one with offset 0 shows frame 3.
constexpr Animated kAnimated[] = {{kCrawler, 0, 344, 231},    {kCrawler, 1.5, 289, 138},
                                  {kCrawler, -1.3, 480, 135}, {kCrawler, 2.5, 416, 230},
                                  {kCrawler, -2.2, 385, 234}, {kWatcher, 0, 207, 136},
                                  {kWatcher, 1.5, 24, 136}};

struct Rect {
    double x1, y1, x2, y2;
};
// The slots are shared between rooms but change meaning: the first is the bathroom's button in two
// rooms and the way back in the bathroom, and the second leads back from the bedroom but to the
// bedroom elsewhere.
constexpr Rect kFirst{8, 253, 25, 270}, kSecond{31, 253, 48, 270}, kThird{54, 253, 71, 270};
constexpr Rect kSave{361, 166, 387, 192}, kStab{476, 166, 502, 192};

// Entry k of the flat's texts.
ZVRValue House(int k) {
    return ZVRValue(ZVAt(game_objects::_transl, g_VAR_trn_mystery12_house)[k]);
}

void Button(ZVObjectBase* self, ZVObjectBase* other, const Rect& r, const ZVLiteral& id) {
    CALL(clickable, r.x1, r.y1, r.x2, r.y2, id);
}

bool Over(ZVObjectBase* self, ZVObjectBase* other, const Rect& r) {
    return ZVBool(CALL(check_mousehover, r.x1, r.y1, r.x2, r.y2));
}

void Sprite(ZVObjectBase* self, int32_t sprite, double frame, double x = 0, double y = 0) {
    ZVVQL_draw_sprite(self, sprite, static_cast<float>(frame), static_cast<float>(x), static_cast<float>(y));
}

// A move to another room, with the short curtain.
void Move(ZVObjectBase* self, ZVObjectBase* other, int room) {
    CALL(thing);
    VAR(trig) = room;
    CALL(instance_create, 0, 0, game_objects::o_curtain_event);
}

// The bathroom's price: a point of reason and one of stamina.
void Price(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(event_reason_loss, 1);
    CALL(event_stamina_loss, 1);
}

// An ending: the scene gives way to the next object, the choice recorded.
void End(ZVObjectBase* self, ZVObjectBase* other, int choice, int32_t next) {
    CALL(thing);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    GVAR(mystery_end_choice) = choice;
    CALL(instance_create, 0, 0, next);
}

void LivingRoom(ZVObjectBase* self, ZVObjectBase* other) {
    const int32_t scene = ZVInt(VAR(my_sprite));
    // The wavy frame 0 goes down first, then frame 1, the animated sprites and frame 3 over them;
    // another order would hide or expose the wrong layers.
    CALL(draw_wavy, 0, 0, scene, 0, 1, 0.05, VAR(sinus));
    Sprite(self, scene, 1);
    for (const Animated& a : kAnimated) Sprite(self, a.sprite, ZVReal(VAR(xx)) + a.offset, a.x, a.y);
    Sprite(self, scene, 3);
    Button(self, other, kFirst, L_bathroom);
    Button(self, other, kSecond, L_bedroom);
    Button(self, other, kThird, L_run);
    // The last branch clears the caption, which would otherwise stay on screen after the mouse
    // leaves the buttons.
    if (Over(self, other, kFirst))
        VAR(shown) = House(0);
    else if (Over(self, other, kSecond))
        VAR(shown) = House(1);
    else if (Over(self, other, kThird))
        VAR(shown) = House(2);
    else
        VAR(shown) = L_empty;
    CALL(text_init, 2, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 7, 275, VAR(shown), 0);
    if (VAR(thing_pressed) == L_bathroom) {
        Move(self, other, kBathroom);
        // The flag makes the price fall due once on this route: the first entry costs one reason
        // and one stamina, the second nothing.
        if (VAR(checked_bathroom) == ZVRValue(false)) {
            VAR(checked_bathroom) = true;
            Price(self, other);
        }
    }
    if (VAR(thing_pressed) == L_run) End(self, other, 2, kSolved);
    if (VAR(thing_pressed) == L_bedroom) Move(self, other, kBedroom);
    CALL(text_init, 2, c_white, fa_left, fa_top);
    CALL(draw_text_hext, 95, 250, House(5), VAR(sep), 414);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 37, 10, House(4), 0, 2, 0);
}

void Bedroom(ZVObjectBase* self, ZVObjectBase* other) {
    const int32_t scene = ZVInt(VAR(my_sprite));
    Sprite(self, scene, 9);
    // time_trigger is 0 or 1, so this layer alternates between frames 5 and 6 while frames 9 and 7
    // stay fixed below and above it.
    Sprite(self, scene, 5 + ZVReal(VAR(time_trigger)));
    Sprite(self, scene, 7);
    Button(self, other, kFirst, L_bathroom);
    Button(self, other, kSecond, L_back);
    if (Over(self, other, kFirst))
        VAR(shown) = House(0);
    else if (Over(self, other, kSecond))
        VAR(shown) = House(6);
    else
        VAR(shown) = L_empty;
    if (VAR(thing_pressed) == L_bathroom) {
        Move(self, other, kBathroom);
        // This route neither reads nor sets checked_bathroom, so it costs a point of each on every
        // entry and leaves the living room's first price still due.
        Price(self, other);
    }
    if (VAR(thing_pressed) == L_back) Move(self, other, kLivingRoom);
    CALL(text_init, 2, c_black, fa_left, fa_top);
    CALL(draw_text_hext, 7, 275, VAR(shown), VAR(sep), 180);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 403, 11, House(9), VAR(sep), 190);
    CALL(text_init, 4, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 427, 33, House(12), VAR(sep), 148);
    Button(self, other, kSave, L_save);
    Button(self, other, kStab, L_stab);
    // The caption of the lower buttons has been drawn by now, so element 2 can take the separate
    // caption of save and stab. The next Draw assigns shown afresh before using it, and that order
    // must be kept.
    if (Over(self, other, kSave))
        VAR(shown)[2] = House(11);
    else if (Over(self, other, kStab))
        VAR(shown)[2] = House(10);
    else
        VAR(shown)[2] = L_empty;
    CALL(text_init, 4, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 427, 132, VAR(shown)[2], VAR(sep), 150);
    // Both endings go through End but lead to different objects: save records 1 and opens kClimax,
    // stab records 0 and opens kEyeScene.
    if (VAR(thing_pressed) == L_save) End(self, other, 1, kClimax);
    if (VAR(thing_pressed) == L_stab) End(self, other, 0, kEyeScene);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_hext, 37, 11, House(8), VAR(sep), 265);
}

// Entering costs nothing here, because the room that was left has already charged the price.
void Bathroom(ZVObjectBase* self, ZVObjectBase* other) {
    const int32_t scene = ZVInt(VAR(my_sprite));
    CALL(draw_wavy, 0, 0, scene, 14, 1, 0.05, VAR(sinus));
    Sprite(self, scene, 8);
    Button(self, other, kFirst, L_back);
    Button(self, other, kSecond, L_bedroom);
    if (Over(self, other, kFirst))
        VAR(shown) = House(6);
    else if (Over(self, other, kSecond))
        VAR(shown) = House(1);
    else
        VAR(shown) = L_empty;
    if (VAR(thing_pressed) == L_bedroom) Move(self, other, kBedroom);
    if (VAR(thing_pressed) == L_back) Move(self, other, kLivingRoom);
    CALL(text_init, 2, c_black, fa_left, fa_top);
    CALL(draw_text_hext, 7, 275, VAR(shown), VAR(sep), 148);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_hext, 37, 11, House(3), VAR(sep), 141);
    CALL(text_init, 2, c_white, fa_left, fa_top);
    CALL(draw_text_hext, 7, 50, House(7), VAR(sep), 141);
}
}  // namespace

void vql_Object_q012_neighborapartment_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    VAR(trig) = kLivingRoom;
    VAR(checked_bathroom) = false;
    VAR(shown) = L_empty;
    VAR(my_sprite) = kScene;
    VAR(xx) = 0;
    VAR(sinus) = 0;
    // Must match the value Step reloads, or the first swap of the bedroom's frames would come at a
    // different interval from the later ones.
    VAR(timer) = 30;
    VAR(time_trigger) = 0;
    VAR(thing_pressed) = L_empty;
    CALL(instance_create, 0, 0, game_objects::o_curtain);
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
}

void vql_Object_q012_neighborapartment_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    VAR(xx) += 0.3;
    VAR(sinus) += 0.05;
    VAR(timer) -= 1;
    // Counting down by 1 from 30 meets 0 exactly, so the test for equality is enough and
    // time_trigger flips every 30 steps.
    if (VAR(timer) == 0) {
        VAR(timer) = 30;
        VAR(time_trigger) = VAR(time_trigger) == 0 ? ZVRValue(1) : ZVRValue(0);
    }
}

void vql_Object_q012_neighborapartment_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    // The tests run in order on the current trig, so a move to a higher number is painted in the
    // same frame: from living room 0 to bedroom 1, both functions run. A move to a lower number,
    // such as bathroom 2 to living room 0, waits for the next Draw.
    if (VAR(trig) == kLivingRoom) LivingRoom(self, other);
    if (VAR(trig) == kBedroom) Bedroom(self, other);
    if (VAR(trig) == kBathroom) Bathroom(self, other);
}
