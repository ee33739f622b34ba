// Two short scenes of the train mysteries: mystery 16's school entrance o_pax_school (a picture
// that slides aside at "start", then the school's next card) and mystery 17's barrels o_q17_barrel
// (two barrels opened in either order, then back to the path map).
#include "game/scenes_train/scenes_train.h"

namespace {
ZVLiteral L_b1("b1");
ZVLiteral L_b2("b2");

constexpr int32_t kSchoolPictures = 223;
constexpr int32_t kStartSound = 25;
constexpr int kSchoolDeck = 2;
// The sliding layer leaves by this many pixels a step, up to this far.
constexpr double kSlideX = 4.4, kSlideY = 1, kSlideEnd = -155;

constexpr int32_t kBarrels = 262;
constexpr int32_t kBarrelSound = 36;
constexpr int32_t kPathMap = 172;  // q017_pax02_map
// The barrels: button, rectangle and the layer of the barrel while closed.
struct Barrel {
    const ZVLiteral* id;
    double x1, y1, x2, y2;
    int closedFrame;
};
const Barrel kBarrelRow[] = {{&L_b1, 274, 185, 386, 285, 3}, {&L_b2, 392, 167, 504, 286, 4}};
}  // namespace

void vql_Object_o_pax_school_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(move) = 0;
    VAR(xxx) = 0;
    VAR(yyy) = 0;
    CALL(click_init);
}

void vql_Object_o_pax_school_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
}

void vql_Object_o_pax_school_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
}

void vql_Object_o_pax_school_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite(self, kSchoolPictures, 18, 0, 0);
    ZVVQL_draw_sprite(self, kSchoolPictures, 17, static_cast<float>(ZVReal(VAR(xxx))),
                      static_cast<float>(ZVReal(VAR(yyy))));
    CALL(clickable, 123, 0, 333, 288, L_start);
    ZVVQL_draw_sprite(self, kSchoolPictures, 19, 0, 0);
    if (VAR(thing_pressed) == L_start && VAR(move) == 0) {
        CALL(thing);
        CALL(audio_play_sound_ext, kStartSound, 1, 0);
        VAR(move) = 1;
    }
    if (VAR(move) == 1) {
        if (VAR(xxx) > kSlideEnd) {
            VAR(xxx) -= kSlideX;
            VAR(yyy) -= kSlideY;
        } else {
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            CALL(draw_card, kSchoolDeck);
        }
    }
}

void vql_Object_o_q17_barrel_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FUNC(io_clear);
    CALL(click_init);
    VAR(thing_pressed) = L_empty;
    CALL(new_card);
    VAR(barrel_open)[0] = false;
    VAR(barrel_open)[1] = false;
    VAR(sinus) = 0;
    VAR(open) = 0;
    VAR(xx) = 0;
    VAR(yy) = 0;
}

void vql_Object_o_q17_barrel_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    VAR(sinus) += 0.05;
    if (VAR(xx) > 0) VAR(xx) -= 0.5;
    if (VAR(yy) > 0) VAR(yy) -= 0.5;
}

void vql_Object_o_q17_barrel_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(open) < 2) {
        const float x = static_cast<float>(ZVReal(VAR(xx))), y = static_cast<float>(ZVReal(VAR(yy)));
        CALL(draw_wavy, VAR(xx), VAR(yy), kBarrels, 0, 1, 0.05, VAR(sinus));
        ZVVQL_draw_sprite(self, kBarrels, 1, x, y);
        for (int k = 0; k < 2; ++k)
            if (VAR(barrel_open)[k] == ZVRValue(false))
                ZVVQL_draw_sprite(self, kBarrels, kBarrelRow[k].closedFrame, x, y);
        for (int k = 0; k < 2; ++k) {
            const Barrel& b = kBarrelRow[k];
            if (VAR(barrel_open)[k] == ZVRValue(false)) CALL(clickable, b.x1, b.y1, b.x2, b.y2, *b.id);
        }
        //> if (thing_pressed == "b<k>") { thing(); audio_play_sound_ext(36, 1, 0); barrel_open[<k>] = true; xx += 2;
        //>     yy += 2; open += 1; instance_create(0, 0, o_curtain_event);
        //>     if (open == 2) { instance_create(0, 0, o_curtain_white); instance_create(0, 0, o_effect_bloodsplat); } }
        //> // each barrel of kBarrelRow
        for (int k = 0; k < 2; ++k) {
            if (!(VAR(thing_pressed) == *kBarrelRow[k].id)) continue;
            CALL(thing);
            CALL(audio_play_sound_ext, kBarrelSound, 1, 0);
            VAR(barrel_open)[k] = true;
            VAR(xx) += 2;
            VAR(yy) += 2;
            VAR(open) += 1;
            CALL(instance_create, 0, 0, game_objects::o_curtain_event);
            if (VAR(open) == 2) {
                CALL(instance_create, 0, 0, game_objects::o_curtain_white);
                CALL(instance_create, 0, 0, game_objects::o_effect_bloodsplat);
            }
        }
    }
    if (VAR(open) == 2) {
        CALL(clickable, 0, 0, 512, 288, L_end);
        ZVVQL_draw_sprite(self, kBarrels, 2, 0, 0);
        if (VAR(thing_pressed) == L_end) {
            CALL(thing);
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            CALL(instance_create, 0, 0, kPathMap);
        }
    }
}
