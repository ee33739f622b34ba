// The hospital map q008_map: the hospital under the town's weather, three lines of the stage's
// text, and four icons: into the treatment screen, the storage, the dog shop and the rest screen.
// Its stage is mystery_trigger[0], which it reads and never changes.
#include "game/scenes_hospital/scenes_hospital.h"
#include "game/tables/card_objects.gen.h"

namespace {
ZVLiteral L_enter("enter");
ZVLiteral L_bag("bag");

constexpr int32_t kWeatherSheet = 173;
constexpr int32_t kHospital = 329;
constexpr int32_t kRainStrip = 65;
constexpr int32_t kBlank = 75;
constexpr int32_t kStorageSound = 27;
constexpr int32_t kTreatment = 230, kShop = 222, kRestScreen = 233;
// The stage that hands over the curious package and offers no rest.
constexpr int kPackageStage = 3;
// The weathers the town draws anew each visit (3 and 5 never), and stage 6's.
constexpr int kStageSixWeather = 4;

struct Rect {
    double x1, y1, x2, y2;
};
constexpr Rect kEnter{332, 266, 349, 283}, kBag{384, 266, 401, 283}, kDog{410, 266, 427, 283},
    kRest{436, 266, 453, 283};

// The stage's texts, by stage 1 to 6: heading, second heading and body (elements of mystery08).
struct StageTexts {
    int header, lowHead, text;
};
constexpr StageTexts kStageTexts[] = {{12, 18, 24}, {13, 19, 11}, {14, 20, 25},
                                      {15, 21, 11}, {16, 22, 11}, {17, 23, 26}};

ZVRValue Hospital(int k) {
    return ZVRValue(ZVAt(game_objects::_transl, g_VAR_mystery08)[k]);
}

ZVRValue Weather() {
    return ZVRValue(ZVAt(game_objects::mac_town, g_VAR_weather));
}

void Sprite(ZVObjectBase* self, int32_t sprite, double frame, double x = 0, double y = 0) {
    ZVVQL_draw_sprite(self, sprite, static_cast<float>(frame), static_cast<float>(x), static_cast<float>(y));
}

void Wavy(ZVObjectBase* self, ZVObjectBase* other, int frame, double amplitude, double step,
          const ZVRValue& phase) {
    CALL(draw_wavy, 0, 0, kWeatherSheet, frame, amplitude, step, phase);
}

// The weather picture under the hospital, by the town's weather.
void WeatherPicture(ZVObjectBase* self, ZVObjectBase* other) {
    const ZVRValue weather = Weather();
    const ZVRValue sinus = VAR(sinus);
    if (weather == 1) {
        Sprite(self, kWeatherSheet, 7);
        Wavy(self, other, 5, 2, 1, sinus);
        Sprite(self, kHospital, 0);
        Sprite(self, kRainStrip, ZVReal(VAR(step)), 0, 10);
        Sprite(self, kRainStrip, ZVReal(VAR(step)), 0, 138);
    } else if (weather == 2) {
        Sprite(self, kWeatherSheet, 0);
        Wavy(self, other, 5, 2, 1, sinus / 2);
        Sprite(self, kHospital, 0);
    } else if (weather == 3) {
        Wavy(self, other, 11, 1, 0.5, sinus / 2);
        Wavy(self, other, 5, 2, 1, sinus / 2);
        Sprite(self, kHospital, 0);
    } else if (weather == 4) {
        ZVVQL_draw_sprite_ext(self, kWeatherSheet, 0, 0, 0, 1, 1, 0, c_black, 1);
        Wavy(self, other, 5, 2, 1, sinus / 2);
        Sprite(self, kHospital, 0);
        ZVVQL_draw_sprite_ext(self, kWeatherSheet, 9, 0, 0, 1, 1, 0, c_black, 1);
    } else if (weather == 5) {
        Sprite(self, kWeatherSheet, 10);
        Wavy(self, other, 5, 2, 1, sinus);
        Sprite(self, kHospital, 0);
    } else if (weather == 6) {
        Sprite(self, kWeatherSheet, 25);
        Wavy(self, other, 5, 2, 1, sinus);
        Wavy(self, other, 26, 2, 1, ZVRValue(-ZVReal(sinus)));
        Sprite(self, kHospital, 0);
    } else {
        Sprite(self, kWeatherSheet, 0);
        Sprite(self, kHospital, 0);
    }
}

bool Hover(ZVObjectBase* self, ZVObjectBase* other, const Rect& r) {
    return ZVBool(CALL(check_mousehover, r.x1, r.y1, r.x2, r.y2));
}

// An icon that is offered is a button; one that is not is blanked.
void Icon(ZVObjectBase* self, ZVObjectBase* other, const Rect& r, const ZVLiteral& id, bool offered) {
    if (offered)
        CALL(clickable, r.x1, r.y1, r.x2, r.y2, id);
    else
        ZVVQL_draw_sprite_ext(self, kBlank, 0, static_cast<float>(r.x1 - 1), static_cast<float>(r.y1 - 1), 19,
                              19, 0, c_white, 1);
}

// The leaving presses that hand over with the big curtain: the treatment screen and the dog shop.
void LeaveWithCurtain(ZVObjectBase* self, ZVObjectBase* other, int32_t screen) {
    ZVAt(game_objects::overload, g_VAR_additonal) = 0;
    CALL(thing);
    CALL(instance_create, 0, 0, screen);
    VAR(death) = 1;
    ZVDepth(self) += 1;
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}

void MapView(ZVObjectBase* self, ZVObjectBase* other) {
    const ZVRValue stage = GVAR(mystery_trigger)[0];
    WeatherPicture(self, other);
    if (stage == kPackageStage) Sprite(self, kHospital, 2);
    Sprite(self, kHospital, 1);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 37, 11, VAR(my_header), 0);
    CALL(text_init, 4, c_white, fa_center, fa_top);
    CALL(draw_text_zur, 189, 28, VAR(low_head), 0);
    CALL(text_init, 4, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 133, 209, FUNC(string_hash_to_newline, VAR(my_text)), VAR(sep), 245);
    const bool dog = GVAR(townstatus_dog) == ZVRValue(false) && GVAR(townaction)[1][0] == 1;
    const bool rest = GVAR(townaction)[0][0] == 1 && !(stage == kPackageStage);
    Icon(self, other, kEnter, L_enter, true);
    Icon(self, other, kBag, L_bag, true);
    Icon(self, other, kDog, L_dog, dog);
    Icon(self, other, kRest, L_rest, rest);
    if (Hover(self, other, kEnter))
        VAR(shown) = CALL(scrScript, 117, GVAR(LOC_dec));
    else if (Hover(self, other, kBag))
        VAR(shown) = ZVAt(game_objects::_transl, g_VAR_evt_storage)[0];
    else if (dog && Hover(self, other, kDog))
        VAR(shown) = CALL(scrScript, 118, GVAR(LOC_dec));
    else if (rest && Hover(self, other, kRest))
        VAR(shown) = CALL(scrScript, 119, GVAR(LOC_dec));
    else
        VAR(shown) = L_empty;
    CALL(text_init, 4, c_black, fa_left, fa_top);
    CALL(draw_text_hext, 330, 250, VAR(shown), VAR(sep), 245);
    if (VAR(thing_pressed) == L_enter) LeaveWithCurtain(self, other, kTreatment);
    if (VAR(thing_pressed) == L_rest) {
        CALL(thing);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, kRestScreen);
    }
    if (VAR(thing_pressed) == L_dog) LeaveWithCurtain(self, other, kShop);
    if (VAR(thing_pressed) == L_bag) {
        CALL(thing);
        VAR(tab) = 1;
        FUNC(audio_sound_gain, GVAR(music_mystery), 0.6 * GVAR(volume_ini), 0);
        CALL(instance_create, 0, 0, game_objects::o_curtain_square);
        CALL(audio_play_sound_ext, kStorageSound, 1, 0);
    }
}
}  // namespace

void vql_Object_q008_map_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    VAR(sinus) = 0;
    VAR(step) = 0;
    VAR(thing_pressed) = L_empty;
    ZVRValue shared = Hospital(11);
    ZVAt(game_objects::mac_town, g_VAR_weather) = ZVChoose(0, 1, 2, 4, 6);
    // A stage outside 1 to 6 (a restored run may hold anything) shows no texts.
    VAR(my_header) = L_empty;
    VAR(low_head) = L_empty;
    VAR(my_text) = L_empty;
    //> if (global.mystery_trigger[0] == <stage>) { my_header = _transl.mystery08[<header>];
    //>     low_head = _transl.mystery08[<low>]; my_text = _transl.mystery08[<text>]; <the stage's effect> }
    //> // each stage 1 to 6 of kStageTexts
    for (int stage = 1; stage <= 6; ++stage) {
        if (!(GVAR(mystery_trigger)[0] == stage)) continue;
        const StageTexts& t = kStageTexts[stage - 1];
        VAR(my_header) = Hospital(t.header);
        VAR(low_head) = Hospital(t.lowHead);
        VAR(my_text) = t.text == 11 ? shared : Hospital(t.text);
        // Stage 3 hands the curious package over once, while none is held.
        if (stage == kPackageStage && GVAR(item_curiouspackage) == 0 &&
            GVAR(mystery_trigger)[3] == ZVRValue(false)) {
            CALL(newcard_item, card_objects::itm_048_curiouspackage);
            GVAR(mystery_trigger)[3] = true;
        }
        if (stage == 6) ZVAt(game_objects::mac_town, g_VAR_weather) = kStageSixWeather;
    }
    VAR(tab) = 0;
}

void vql_Object_q008_map_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    VAR(sinus) += 0.1;
    VAR(step) += 0.5;
}

void vql_Object_q008_map_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(tab) == 0) MapView(self, other);
    if (VAR(tab) == 1) {
        CALL(scriptstorage_basic);
        if (VAR(thing_pressed) == L_back) {
            CALL(thing);
            VAR(tab) = 0;
            FUNC(audio_sound_gain, GVAR(music_mystery), 1 * GVAR(volume_ini), 0);
            CALL(instance_create, 0, 0, game_objects::o_curtain_square);
        }
    }
}

// The developer key D cycles the town's weather.
void vql_Object_q008_map_KeyPress_68(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(debug) == 1) {
        const ZVRValue weather = Weather();
        ZVAt(game_objects::mac_town, g_VAR_weather) = weather < 5 ? ZVRValue(weather + 1) : ZVRValue(0);
    }
}
