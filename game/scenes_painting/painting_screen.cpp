// The painting mystery's screen q011_map: a fresh instance each visit shows the chapter that
// mystery_timer holds as pages of text over a scene, then the map on which the next place is
// picked. A screen made at step 14 ends the mystery at once.
#include <iterator>

#include "game/scenes_painting/scenes_painting.h"

namespace {
ZVLiteral L_main("main");
ZVLiteral L_timer_colon_sp("timer: ");
ZVLiteral L_spacer_colon_sp("spacer: ");
ZVLiteral L_slash_EIMI_is_at_sp("/EIMI is at ");

constexpr int32_t kSolved = 617;        // q011_painting_END
constexpr int32_t kIchiro = 8;          // nenm_080_ichirosan
constexpr int32_t kPaintingEnemy = 29;  // nenm_081_painting
constexpr int kLastStep = 14;
constexpr int kNowhere = 99;
constexpr int kMostDrops = 500;
constexpr double kScreenWidth = 512, kScreenHeight = 288;
constexpr int kPlaces = 6;

// A chapter's scene: its picture and text position (talk), its pages (texts of trn_mystery11, -1
// the empty text), the places offered and the chapter's story place (99 none).
struct Scene {
    int talk, pages;
    int texts[6];
    bool offered[kPlaces];
    int story;
};
// The rows in the order they are tested; row 3 reached after its own step shows text 11 alone.
enum Condition { kTimerIs, kChapterSixSearching, kChapterSixOver, kTimerAbove };
struct SceneRow {
    Condition condition;
    int timer;
    Scene scene;
};
constexpr int x = -2;  // no text set
const SceneRow kScenes[] = {
    {kTimerIs, 1, {0, 2, {0, 1, 2, x, x, x}, {1, 0, 0, 0, 0, 0}, 0}},
    {kTimerIs, 2, {0, 1, {3, 4, -1, x, x, x}, {1, 1, 0, 0, 0, 0}, 1}},
    {kTimerIs, 3, {1, 5, {5, 6, 7, 8, 9, 10}, {1, 1, 1, 0, 0, 0}, 0}},
    {kTimerIs, 4, {0, 2, {12, 13, 14, x, x, x}, {1, 1, 1, 1, 1, 0}, 4}},
    {kTimerIs, 5, {0, 1, {17, 18, x, x, x, x}, {1, 0, 1, 0, 1, 1}, 5}},
    {kChapterSixSearching, 6, {3, 3, {19, 20, 21, 22, x, x}, {1, 0, 0, 0, 0, 1}, 0}},
    {kTimerIs, 7, {0, 0, {23, x, x, x, x, x}, {0, 0, 0, 0, 0, 1}, 5}},
    {kTimerIs, 8, {4, 3, {24, 25, 26, -1, x, x}, {0, 0, 0, 0, 0, 1}, kNowhere}},
    {kChapterSixOver, 6, {4, 3, {27, 28, 29, -1, x, x}, {1, 0, 0, 0, 0, 1}, 0}},
    {kTimerAbove, 10, {4, 3, {30, 31, 32, -1, x, x}, {0, 0, 0, 0, 0, 1}, kNowhere}},
};
constexpr int kThirdChapter = 2, kChapterSixRow = 5;
// The chapter-3 scene reached after its own step: text 11 alone, the map at once.
constexpr int kLateChapterThreeText = 11;
constexpr int kLateChapterThreeStep = 3;

ZVRValue Painting(int k) {
    return ZVRValue(ZVAt(game_objects::_transl, g_VAR_trn_mystery11)[k]);
}

void SetScene(ZVObjectBase* self, ZVObjectBase* other, const Scene& scene, const ZVRValue& step, bool late) {
    VAR(talk) = scene.talk;
    VAR(ttxt_max) = late ? 0 : scene.pages;
    if (late) {
        VAR(ttxt)[0] = Painting(kLateChapterThreeText);
    } else {
        for (int k = 0; k < 6; ++k)
            if (scene.texts[k] != x)
                VAR(ttxt)[k] = scene.texts[k] < 0 ? ZVRValue(L_empty) : Painting(scene.texts[k]);
    }
    for (int n = 0; n < kPlaces; ++n)
        if (scene.offered[n]) VAR(allow)[n] = true;
    VAR(my_progress) = scene.story;
    VAR(eimi) = painting::EimiAt(self, other, step);
}

bool Matches(ZVObjectBase* self, ZVObjectBase* other, const SceneRow& row, bool searching,
             const ZVRValue& step) {
    const ZVRValue timer = GVAR(mystery_timer);
    switch (row.condition) {
        case kTimerIs:
            return timer == row.timer;
        case kChapterSixSearching:
            return timer == row.timer && searching && painting::EimiAt(self, other, step) == 5;
        case kChapterSixOver:
            return timer == row.timer && !searching;
        case kTimerAbove:
            return timer > row.timer;
    }
    return false;
}

// The pictures of a scene while pages remain, by talk (0, 1, 3, 4), and under the map.
int PagePicture(const ZVRValue& talk) {
    if (talk == 1) return 17;
    if (talk == 3) return 29;
    if (talk == 4) return 31;
    return 3;
}

void Sheet(ZVObjectBase* self, int frame) {
    ZVVQL_draw_sprite(self, painting::kSheet, static_cast<float>(frame), 0, 0);
}

// The pages, the endings after the last page of chapters 6, 8 and 11, and the page text; answers
// whether the map is on.
bool Pages(ZVObjectBase* self, ZVObjectBase* other, bool searching) {
    const ZVRValue talk = VAR(talk);
    const bool knownTalk = talk == 0 || talk == 1 || talk == 3 || talk == 4;
    bool map = false;
    if (VAR(ttxt_teraz) < VAR(ttxt_max) && knownTalk) {
        Sheet(self, PagePicture(talk));
        CALL(clickable, 474, 259, 495, 280, L_forward);
    } else if (GVAR(mystery_timer) == 8 && VAR(ttxt_teraz) == 3) {
        GVAR(mystery_end_choice) = 1;
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, kSolved);
    } else if (GVAR(mystery_timer) == 6 && !searching && VAR(ttxt_teraz) == 3) {
        GVAR(mystery_end_choice) = 2;
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, kIchiro);
    } else if (GVAR(mystery_timer) > 10) {
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        GVAR(mystery_end_choice) = 0;
        CALL(instance_create, 0, 0, kPaintingEnemy);
    } else {
        map = true;
        Sheet(self, talk == 3 ? 30 : 4);
    }
    if (VAR(thing_pressed) == L_forward) {
        CALL(thing);
        VAR(ttxt_teraz) += 1;
        CALL(instance_create, 0, 0, game_objects::o_curtain_event);
    }
    double x0 = 414;
    if (GVAR(language) == 1) {
        CALL(text_init, 2, c_white, fa_left, fa_top);
        x0 = 323;
    } else {
        CALL(text_init, 4, c_white, fa_center, fa_top);
    }
    const double y0 = talk == 3 ? 157 : 198;
    CALL(draw_text_hext, x0, y0, FUNC(string_hash_to_newline, VAR(ttxt)[VAR(ttxt_teraz)]), VAR(sep), 185);
    return map;
}
}  // namespace

namespace painting {

ZVRValue EimiAt(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& step) {
    // A restored run may hold anything in the step or the schedule: no step, no place.
    const ZVRValue schedule = GVAR(eimi_location);
    if (schedule.Kind() != VALUE_ARRAY || step.Kind() != VALUE_NUMBER) return ZVRValue(kNowhere);
    const double s = ZVReal(step);
    if (s < 0 || s >= ZVReal(FUNC(array_length_1d, schedule)) || s != static_cast<int>(s))
        return ZVRValue(kNowhere);
    return ZVRValue(GVAR(eimi_location)[static_cast<int>(s)]);
}

bool Searching() {
    const ZVRValue chances = GVAR(mystery_trigger)[2];
    return chances.Kind() == VALUE_NUMBER && chances > 0;
}

void NextStep() {
    const ZVRValue step = GVAR(mystery_trigger)[4];
    if (step.Kind() == VALUE_NUMBER) GVAR(mystery_trigger)[4] += 1;
}

}  // namespace painting

void vql_Object_q011_map_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    VAR(thing_pressed) = L_empty;
    VAR(event_location) = L_empty;
    VAR(sinus) = 0;
    const ZVRValue step = GVAR(mystery_trigger)[4];
    const bool searching = painting::Searching();
    if (step == kLastStep) {
        GVAR(mystery_end_choice) = 2;
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, kSolved);
    }
    for (int n = 0; n < kPlaces; ++n) VAR(allow)[n] = false;
    VAR(rainlist) = FUNC(ds_list_create);
    VAR(winddirection) = ZVVQL_random(360);
    VAR(windspeed) = 0;
    VAR(length) = 2;
    VAR(edge) = 0;
    VAR(rain_active) = false;
    ZVAlarm(self, 1) = 5;
    VAR(max_raindrops) = kMostDrops;
    VAR(tab) = L_main;
    VAR(ttxt_teraz) = 0;
    while (FUNC(ds_list_size, VAR(rainlist)) / 3 < VAR(max_raindrops)) {
        FUNC(ds_list_add, VAR(rainlist),
             -ZVReal(VAR(edge)) + ZVVQL_random(kScreenWidth + 2 * ZVReal(VAR(edge))));
        FUNC(ds_list_add, VAR(rainlist),
             -ZVReal(VAR(edge)) + ZVVQL_random(kScreenHeight + 2 * ZVReal(VAR(edge))));
        FUNC(ds_list_add, VAR(rainlist), ZVVQL_random(50));
    }
    //> if (<the row's condition>) { talk = <talk>; ttxt_max = <pages>; ttxt[<k>] = _transl.trn_mystery11[<text>];
    //>     allow[<n>] = true; my_progress = <story>; eimi = global.eimi_location[step]; }  // each row of kScenes
    // A chapter no row knows (a restored run may hold anything) shows the map with no place.
    VAR(talk) = 0;
    VAR(ttxt_max) = 0;
    VAR(ttxt)[0] = L_empty;
    VAR(my_progress) = kNowhere;
    VAR(eimi) = painting::EimiAt(self, other, step);
    bool matched = false;
    for (int row = 0; row < static_cast<int>(std::size(kScenes)); ++row) {
        if (!Matches(self, other, kScenes[row], searching, step)) continue;
        SetScene(self, other, kScenes[row].scene, step,
                 row == kThirdChapter && !(step == kLateChapterThreeStep));
        matched = true;
    }
    // Chapter 6 with chances left while Eimi is not at the painter's: the chapter's scene all the
    // same, so that its two picks still lead on.
    if (!matched && GVAR(mystery_timer) == 6)
        SetScene(self, other, kScenes[kChapterSixRow].scene, step, false);
    ZVVQL_show_debug_message(L_timer_colon_sp + FUNC(string, GVAR(mystery_timer)));
    ZVVQL_show_debug_message(L_spacer_colon_sp + FUNC(string, GVAR(mystery_trigger)[4]) +
                             L_slash_EIMI_is_at_sp +
                             FUNC(string, painting::EimiAt(self, other, GVAR(mystery_trigger)[4])));
}

void vql_Object_q011_map_Alarm_1(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(rain_active) = GVAR(rain_trigger);
}

void vql_Object_q011_map_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    VAR(sinus) += 0.05;
}

void vql_Object_q011_map_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(tab) == L_main) {
        const bool searching = painting::Searching();
        Sheet(self, 0);
        CALL(draw_wavy, 0, 0, painting::kSheet, 1, 1, 0.05, VAR(sinus));
        if (VAR(rain_active) == ZVRValue(true)) CALL(scrRain);
        Sheet(self, 2);
        CALL(text_init, 7, c_black, fa_left, fa_top);
        CALL(draw_text_zur, 37, 11, Painting(41), 0, 2, 0);
        if (Pages(self, other, searching)) painting::MapPlaces(self, other);
        ZVVQL_draw_sprite(self, 261, 0, 0, 288);
        ZVVQL_draw_sprite_ext(self, 100, 0, 322, 4, 1, 1, 0, c_white, 1);
    }
    if (painting::Peeking(self)) painting::PeekView(self, other);
}
