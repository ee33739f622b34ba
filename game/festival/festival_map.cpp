// The festival map q010_map, the village festival's one screen: its Create (the stage's intro,
// sound and the ally on offer), its Step, and its Draw in four modes: the intro card, the night
// map of stages 1 to 9 with the places of sq10_clicks and sq10_actions, the hours before sunrise
// (stage 10 on) and the festival grounds.
#include "game/festival/festival.h"
#include "game/tables/card_objects.gen.h"

namespace {
// Create settles what this visit to the map will offer: it advances the ally queue, picks the ally
// and the price asked, and loads an intro text on the stages that have one. Draw then both paints
// and acts, reading the pressed button's id from `thing_pressed`. The instance's own `intro`,
// `festival` and `friends` choose the screen, and `mystery_timer` chooses the stage. Progress that
// must outlive the instance sits in `mystery_trigger`, because many actions destroy the map and a
// later one starts again from Create.
ZVLiteral L_camp("camp");
ZVLiteral L_crlf_tab2_crlf("\r\n\t\t\r\n");
ZVLiteral L_doggo("doggo");
ZVLiteral L_esotericorder("esotericorder");
ZVLiteral L_factory("factory");
ZVLiteral L_friends("friends");
ZVLiteral L_inn("inn");
ZVLiteral L_lbracket_1_sp("[1 ");
ZVLiteral L_lbracket_2_sp("[2 ");
ZVLiteral L_lbracket_3_sp("[3 ");
ZVLiteral L_lbracket_4_sp("[4 ");
ZVLiteral L_money("money");
ZVLiteral L_nikt("nikt");
ZVLiteral L_skip_time("skip time");
ZVLiteral L_staffonly("staffonly");
ZVLiteral L_time("time");
ZVLiteral L_日の出までに実行可能なアクション_残り4回_fd35f725("[日の出までに実行可能なアクション：残り4回]");
ZVLiteral L_日の出までに実行可能なアクション_残り3回_1644f87c("[日の出までに実行可能なアクション：残り3回]");
ZVLiteral L_日の出までに実行可能なアクション_残り2回_4afa8edf("[日の出までに実行可能なアクション：残り2回]");
ZVLiteral L_日の出までに実行可能なアクション_残り1回_4b9ed3b6("[日の出までに実行可能なアクション：残り1回]");

using festival::Festival;
using festival::Rect;

constexpr int32_t kIntroPicture = 107, kUsedOption = 84, kMapSheet = 198, kPlaceIcons = 199, kAllies = 97;
constexpr int32_t kIntroSound = 19;
constexpr int32_t kStageFrameOverlay = 8, kStageOneOverlay = 25;
constexpr int32_t kFestivalIcon = 3, kForestIcon = 4, kCampIcon = 5, kFactoryIcon = 6;
constexpr int32_t kSunriseBackground = 7, kSunriseWaves = 12;
constexpr int32_t kGroundsFrame = 3, kOfferFrame = 23, kNoOfferFrame = 26, kClosingFrame = 6;
constexpr int32_t kVillage = 7, kForest = 5;  // the locations the investigation opens
constexpr int32_t kFrench = 5;
constexpr int32_t kVillageShop = 227;  // card_action_villageshop
constexpr int32_t kLastNight = 9;      // the festival's last evening; above it the hours before sunrise
// What the festival's friend asks for each kind of price.
constexpr double kFundsPrice = 2, kDoomPrice = 4, kStatPrice = 3;

// The ally records the festival's friend can bring, in the order they are tested, with their cards.
struct AllyRecord {
    // Element 0 of this record is the name compared with the entry in the ally queue.
    const SZVVar& record;
    int32_t card;
};
// The ally cards' object indices: fol_001_junko 509 to fol_029_reiko 85, by the table's order.
const AllyRecord kAllyRecords[] = {{g_VAR_ally01, 509}, {g_VAR_ally02, 510}, {g_VAR_ally03, 511},
                                   {g_VAR_ally04, 512}, {g_VAR_ally06, 514}, {g_VAR_ally07, 515},
                                   {g_VAR_ally08, 516}, {g_VAR_ally10, 519}, {g_VAR_ally11, 520},
                                   {g_VAR_ally22, 531}, {g_VAR_ally28, 288}, {g_VAR_ally29, 85}};

// The night's places: button, icon, rectangle.
struct Place {
    // The same id is registered with the button and compared with `thing_pressed` in
    // `sq10_actions`, so the two sides must keep using one literal.
    const ZVLiteral& id;
    int32_t icon;
    // The icon is drawn at the top left corner, and the whole rectangle serves for both the press
    // and the hover test.
    Rect rect;
};
const Place kVillagePlace{L_village, 0, {332, 151, 349, 168}};
const Place kInnPlace{L_inn, 1, {196, 203, 213, 220}};
const Place kSkipTimePlace{L_skip_time, 2, {5, 265, 22, 282}};
const Place kStaffOnlyPlace{L_staffonly, 7, {217, 192, 234, 209}};
const Place kEsotericPlace{L_esotericorder, 8, {454, 73, 471, 90}};
const Place kFestivalPlace{L_festival, kFestivalIcon, {307, 92, 324, 109}};
const Place kForestPlace{L_forest, kForestIcon, {412, 232, 429, 249}};
constexpr Rect kOptionA{5, 258, 221, 279}, kOptionB{290, 258, 506, 279};
// These have their own rectangles because the forest lies elsewhere on the sunrise map than in
// `kForestPlace`, although its button id is the same.
constexpr Rect kCamp{56, 215, 73, 232}, kSunriseForest{284, 143, 301, 160}, kFactory{450, 179, 467, 196};
// The festival grounds' four buttons, side by side (slots 1 to 4 from the left).
constexpr Rect kSlot[] = {
    {363, 236, 379, 253}, {388, 236, 405, 253}, {414, 236, 431, 253}, {440, 236, 457, 253}};

// A night stage of 1 to 8: its pictures, places, labels and titles.
struct NightStage {
    // The first two are frames of the map sheet. `places` is the set handed to `sq10_clicks`: 0
    // adds nothing, 1 the festival, 2 the forest, 3 both.
    int32_t background, waves, places;
    // These switch on the hover labels and must agree with `places`, or a place would be shown
    // without its label, or a label without its place.
    bool festival, forest;
    // The element of the festival's texts shown while no place is hovered.
    int32_t label;
    int32_t title;  // an element of trn_mystery10, or of the intro's texts when introTitle
    bool introTitle;
    int32_t subtitle;
};
// Indexed by the stage less 1. Stage 5 is the fifth row: background 2, waves 10, both extra
// places, label 39, the title from element 6 of the intro's texts and subtitle 34. The backgrounds
// run 0, 2, 1 and repeat; `LastEvening` draws the ninth stage itself with background 1.
constexpr NightStage kNightStages[] = {
    {0, 9, 0, false, false, 19, 20, false, 21}, {2, 10, 1, true, false, 32, 20, false, 34},
    {1, 11, 1, true, false, 33, 20, false, 35}, {0, 9, 2, false, true, 38, 6, true, 21},
    {2, 10, 3, true, true, 39, 6, true, 34},    {1, 11, 3, true, true, 40, 6, true, 35},
    {0, 9, 2, false, true, 41, 11, true, 21},   {2, 10, 3, true, true, 42, 11, true, 34}};

// The titles at 6 and 11 are also the opening texts of the intros for stages 4 and 7, so moving a
// text in this record changes both uses.
ZVRValue Intro(int32_t k) {
    return ZVRValue(ZVAt(game_objects::_transl, g_VAR_trn_mystery10_intro)[k]);
}

void Sprite(ZVObjectBase* self, int32_t sprite, double frame, double x = 0, double y = 0) {
    ZVVQL_draw_sprite(self, sprite, static_cast<float>(frame), static_cast<float>(x), static_cast<float>(y));
}

void Button(ZVObjectBase* self, ZVObjectBase* other, const Rect& r, const ZVRValue& id) {
    CALL(clickable, r.x1, r.y1, r.x2, r.y2, id);
}

bool Over(ZVObjectBase* self, ZVObjectBase* other, const Rect& r) {
    return ZVBool(CALL(check_mousehover, r.x1, r.y1, r.x2, r.y2));
}

void ShowPlace(ZVObjectBase* self, ZVObjectBase* other, const Place& place) {
    Sprite(self, kPlaceIcons, place.icon, place.rect.x1, place.rect.y1);
    Button(self, other, place.rect, place.id);
}

// The stage title in the corner: two lines.
void Title(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& first, const ZVRValue& second) {
    CALL(text_init, 2, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 4, 3, first + L_crlf + second, 0);
}

// The hover label at the top of the map.
void Label(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& text, double lift) {
    // `lift` shifts the text down: one-line labels pass 2, and the two-part label before sunrise
    // passes 0.
    CALL(text_init, 2, c_white, fa_center, fa_middle);
    CALL(draw_text_hext, 303, 15 + GVAR(newvalign)[2] + lift, text, VAR(sep), 390);
}

// The transition into the festival grounds of this same instance.
void EnterGrounds(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(thing);
    CALL(instance_create, 0, 0, game_objects::o_curtain);
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    // Only the flag changes, so the grounds appear in the same instance and still offer the ally
    // that Create picked.
    VAR(festival) = 1;
}

// The night's rest and the camp: a point of stamina and one of reason, each two times in three,
// and the festival's doom price (the map has already given way to the next one).
void Rest(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& stamina, const ZVRValue& reason) {
    CALL(thing);
    CALL(draw_card, 0);
    // The loss scripts are used for a gain by negating the amount: a stamina roll of 1 becomes -1,
    // and a roll of 0 changes nothing.
    CALL(event_stamina_loss, 0 - stamina);
    CALL(event_reason_loss, 0 - reason);
    GVAR(mystery_rested) = 1;
    festival::RestLog(self, other, stamina, reason, GVAR(language) == festival::kJapanese);
    // The payment also raises the price by 1, so each rest makes the next one dearer.
    festival::PayDoomPrice(self, other, Festival(31), festival::Stat(2), GVAR(ouioui), true);
}

void IntroCard(ZVObjectBase* self, ZVObjectBase* other) {
    Sprite(self, kIntroPicture, 0);
    // The first option can be taken once. Afterwards it has no button, and a cover is drawn in its
    // place.
    if (VAR(clicked) == 0)
        Button(self, other, kOptionA, L_A);
    else
        CALL(draw_sprite_tiled_area, kUsedOption, 0, 0, 0, kOptionA.x1, kOptionA.y1, kOptionA.x2,
             kOptionA.y2);
    Button(self, other, kOptionB, L_B);
    CALL(text_init, 2, c_black, fa_left, fa_top);
    CALL(draw_text_hext, 4, 11, VAR(intro_a), VAR(sep), 450);
    VAR(message_drawa) = FUNC(string_copy, VAR(intro_b), 0, VAR(characters));
    // The second string repeats the typed part and adds the rest. Drawn one pixel to the left of
    // the first, it doubles the strokes of `intro_b` alone and leaves `intro_c` thin. The texts
    // after `intro_b` are not typed but shown whole.
    VAR(message_drawb) = FUNC(string_copy, VAR(intro_b), 0, VAR(characters)) + L_crlf2 + VAR(intro_c);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 257, 40, VAR(message_drawa), VAR(sep), 320);
    CALL(draw_text_hext, 256, 40, VAR(message_drawb), VAR(sep), 320);
    CALL(text_init, 4, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 113, 262, VAR(optiona), VAR(sep), 260);
    CALL(draw_text_hext, 398, 262, VAR(optionb), VAR(sep), 260);
    if (VAR(thing_pressed) == L_A && GVAR(warstwa) == 1 && VAR(clicked) == 0) {
        CALL(thing);
        // The extra text is appended to `intro_c` itself, so it must happen once, which `clicked`
        // ensures. Setting `characters` to 0 types `intro_b` out again above the longer text.
        VAR(intro_c) = VAR(intro_c) + L_crlf_tab2_crlf + VAR(intro_d);
        VAR(characters) = 0;
        VAR(clicked) = 1;
        CALL(instance_create, 0, 0, game_objects::o_curtain_event);
    }
    if (VAR(thing_pressed) == L_B && GVAR(warstwa) == 1) {
        // Undoes what Create did for the intro: the mystery's music returns to full volume and the
        // looping sound stops. With `intro` at 0, the next Draw shows the map.
        FUNC(audio_sound_gain, GVAR(music_mystery), 1 * GVAR(volume_ini), 0);
        FUNC(audio_stop_sound, kIntroSound);
        VAR(intro) = 0;
        CALL(thing);
        CALL(instance_create, 0, 0, game_objects::o_curtain);
        CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    }
    // Drawn a second time because the option's label was painted after the first cover and would
    // otherwise stay on top of it.
    if (VAR(clicked) == 1)
        CALL(draw_sprite_tiled_area, kUsedOption, 0, 0, 0, kOptionA.x1, kOptionA.y1, kOptionA.x2,
             kOptionA.y2);
}

void NightStageDraw(ZVObjectBase* self, ZVObjectBase* other, const NightStage& stage, bool first) {
    // The order is the layering: background, moving waves, then the frame overlay on top of both.
    Sprite(self, kMapSheet, stage.background);
    CALL(draw_wavy, 0, 0, kMapSheet, stage.waves, 1, 0.05, VAR(sinus));
    Sprite(self, kMapSheet, kStageFrameOverlay);
    if (first) Sprite(self, kMapSheet, kStageOneOverlay);
    CALL(sq10_clicks, stage.places);
    // The first hovered place wins. The two places that depend on a trigger are tested with the
    // same value 1 that makes `sq10_clicks` show them, so their labels come and go with their
    // icons.
    if (GVAR(mystery_trigger)[4] == 1 && Over(self, other, kEsotericPlace.rect))
        VAR(text_shown) = Festival(27);
    else if (GVAR(mystery_trigger)[1] == 1 && Over(self, other, kStaffOnlyPlace.rect))
        VAR(text_shown) = Festival(25);
    else if (stage.festival && Over(self, other, kFestivalPlace.rect))
        VAR(text_shown) = Festival(22);
    else if (stage.forest && Over(self, other, kForestPlace.rect))
        VAR(text_shown) = Festival(36);
    else if (Over(self, other, kVillagePlace.rect))
        VAR(text_shown) = Festival(16);
    else if (Over(self, other, kInnPlace.rect))
        VAR(text_shown) = Festival(17);
    else if (Over(self, other, kSkipTimePlace.rect))
        VAR(text_shown) = Festival(18);
    else
        VAR(text_shown) = Festival(stage.label);
    Label(self, other, VAR(text_shown), 2);
    Title(self, other, stage.introTitle ? Intro(stage.title) : Festival(stage.title),
          Festival(stage.subtitle));
    if (first) {
        CALL(text_init, 4, c_white, fa_center, fa_top);
        // The French text gets a line spacing one smaller than the other languages.
        CALL(draw_text_hext, 399, 215, Festival(37), GVAR(language) == kFrench ? VAR(sep) - 1 : VAR(sep),
             210);
    }
    // Comes last because an action may destroy this instance or change the triggers that the
    // drawing above reads.
    CALL(sq10_actions);
}

// The festival's last evening: only the festival can be entered.
void LastEvening(ZVObjectBase* self, ZVObjectBase* other) {
    Sprite(self, kMapSheet, 1);
    CALL(draw_wavy, 0, 0, kMapSheet, 11, 1, 0.05, VAR(sinus));
    Sprite(self, kMapSheet, kStageFrameOverlay);
    Sprite(self, kPlaceIcons, kFestivalIcon, kFestivalPlace.rect.x1, kFestivalPlace.rect.y1);
    Button(self, other, kFestivalPlace.rect, L_festival);
    VAR(text_shown) = Over(self, other, kFestivalPlace.rect) ? Festival(43) : Festival(44);
    Label(self, other, VAR(text_shown), 2);
    // At this stage the flag leads to `ClosingScene`, not to the friend, raffle and shop buttons
    // of `Grounds`.
    if (VAR(thing_pressed) == L_festival) EnterGrounds(self, other);
    Title(self, other, Intro(11), Festival(35));
}

// The hours before sunrise: four forest visits, the camp's rests, and the factory once the forest
// has been searched enough (T2 the forest progress, T3 the visits of this stage).
void BeforeSunrise(ZVObjectBase* self, ZVObjectBase* other) {
    Sprite(self, kMapSheet, kSunriseBackground);
    CALL(draw_wavy, 0, 0, kMapSheet, kSunriseWaves, 1, 0.05, VAR(sinus));
    Sprite(self, kMapSheet, kStageFrameOverlay);
    // Trigger 3 counts this stage's forest visits, and the camp closes with the fourth. Resting
    // does not raise the count in `Rest`, so it uses up none of the four actions.
    if (GVAR(mystery_trigger)[3] < 4) Sprite(self, kPlaceIcons, kCampIcon, kCamp.x1, kCamp.y1);
    // At 5 the forest's icon gives way to the factory's. Starting from 3, two visits are enough;
    // starting from 0, four visits give just 4, and the lines further down raise it to 5.
    if (GVAR(mystery_trigger)[2] > 4)
        Sprite(self, kPlaceIcons, kFactoryIcon, kFactory.x1, kFactory.y1);
    else
        Sprite(self, kPlaceIcons, kForestIcon, kSunriseForest.x1, kSunriseForest.y1);
    if (GVAR(mystery_trigger)[3] < 4) Button(self, other, kCamp, L_camp);
    // The buttons follow the icons, except that the forest's button also needs a visit left.
    if (GVAR(mystery_trigger)[2] > 4)
        Button(self, other, kFactory, L_factory);
    else if (GVAR(mystery_trigger)[3] < 4)
        Button(self, other, kSunriseForest, L_forest);
    //> if (global.language == 1) { if (T3 == <n>) zz = "[日の出までに実行可能なアクション：残り<4 - n>回]"; }
    //> else { if (T3 == <n>) zz = "[<4 - n> " + <[45], or [46] for the last>  + "]"; }   // n = 0 to 3
    const ZVLiteral* japanese[] = {&L_日の出までに実行可能なアクション_残り4回_fd35f725,
                                   &L_日の出までに実行可能なアクション_残り3回_1644f87c,
                                   &L_日の出までに実行可能なアクション_残り2回_4afa8edf,
                                   &L_日の出までに実行可能なアクション_残り1回_4b9ed3b6};
    const ZVLiteral* counts[] = {&L_lbracket_4_sp, &L_lbracket_3_sp, &L_lbracket_2_sp, &L_lbracket_1_sp};
    // Counts down the visits left: after one visit n is 1 and the text is "[3 " with element 45
    // and a bracket. The last visit, n = 3, takes element 46 instead.
    for (int32_t n = 0; n < 4; ++n) {
        if (!(GVAR(mystery_trigger)[3] == n)) continue;
        if (GVAR(language) == festival::kJapanese)
            VAR(zz) = *japanese[n];
        else
            VAR(zz) = *counts[n] + Festival(n == 3 ? 46 : 45) + L_rbracket;
    }
    if (GVAR(mystery_trigger)[3] > 3) {
        VAR(zz) = L_lbracket + Festival(47) + L_rbracket;
        // Guarantees a way on: once the four visits are spent the factory opens, however little
        // was found. The icons and buttons were handled above, so they show it from the next Draw.
        GVAR(mystery_trigger)[2] = 5;
    }
    // Hovered places come first. Otherwise the hint follows the search: 0 gives element 54, 1 and
    // 2 give 53, 3 and 4 give 52, and 5 or more gives 51.
    if (Over(self, other, kCamp) && GVAR(mystery_trigger)[3] < 4)
        VAR(text_shown) = Festival(49);
    else if (Over(self, other, kSunriseForest) && GVAR(mystery_trigger)[3] < 4)
        VAR(text_shown) = Festival(36);
    else if (GVAR(mystery_trigger)[2] > 4 && Over(self, other, kFactory))
        VAR(text_shown) = Festival(50);
    else if (GVAR(mystery_trigger)[2] > 4)
        VAR(text_shown) = Festival(51);
    else if (GVAR(mystery_trigger)[2] > 2)
        VAR(text_shown) = Festival(52);
    else if (GVAR(mystery_trigger)[2] > 0)
        VAR(text_shown) = Festival(53);
    else
        VAR(text_shown) = Festival(54);
    Label(self, other, VAR(zz) + L_hash + VAR(text_shown), 0);
    Title(self, other, Intro(11), Festival(35));
    // The two rolls are made only when the camp is pressed. Each gives 1 in two cases of three, so
    // both succeed in 4 of 9 rests and both fail in 1 of 9.
    if (VAR(thing_pressed) == L_camp) Rest(self, other, ZVChoose(0, 1, 1), ZVChoose(0, 1, 1));
    if (VAR(thing_pressed) == L_forest) {
        CALL(thing);
        CALL(draw_card_inv, kForest);
        // Both counters rise, but they differ in reach: trigger 2 also includes the night stages'
        // forest visits, while trigger 3 is raised only here.
        GVAR(mystery_trigger)[2] += 1;
        GVAR(mystery_trigger)[3] += 1;
    }
    // The visits used decide the scene. Reaching 5 with a visit to spare leads to the captured
    // card; after the fourth visit it is the morning at the factory, even if that visit itself
    // brought the search to 5.
    if (VAR(thing_pressed) == L_factory) {
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0,
             GVAR(mystery_trigger)[3] > 3 ? card_objects::q010_factorymorning
                                          : card_objects::q010_endcaptured);
    }
}

// The slot's label when it is hovered, or "" (the first hovered slot of the list wins).
ZVRValue Hovered(ZVObjectBase* self, ZVObjectBase* other,
                 std::initializer_list<std::pair<int, int32_t>> slots) {
    // Slots are numbered from 1 in the lists and from 0 in `kSlot`, hence the subtraction.
    for (const auto& [slot, text] : slots)
        if (Over(self, other, kSlot[slot - 1])) return Festival(text);
    return ZVRValue(L_empty);
}

void Leave(ZVObjectBase* self, ZVObjectBase* other) {
    // Callers create the next screen after this returns, so their code runs on past the
    // destruction of the instance.
    CALL(thing);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}

// The friend's offer taken: the price of its kind, then the ally (money only while there is any).
void TakeOffer(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(thing);
    const ZVRValue& kind = VAR(follower_test);
    bool joins = true;
    // Money is the one price that can turn the ally away: with no funds nothing is paid and nobody
    // joins. The other kinds are charged without a check, 4 doom or 3 of the stat.
    if (kind == L_money) {
        joins = GVAR(funds) > 0;
        if (joins) GVAR(funds) = GVAR(funds) - kFundsPrice;
    } else if (kind == L_time) {
        CALL(doom_add, kDoomPrice);
    } else if (kind == L_stamina) {
        CALL(event_stamina_loss, kStatPrice);
    } else if (kind == L_reason) {
        CALL(event_reason_loss, kStatPrice);
    }
    if (joins) CALL(newcard_ally_fromname, VAR(follower_name));
    // Runs whether or not the ally joined, so accepting ends the visit just as refusing does.
    CALL(draw_card, 0);
}

ZVRValue PriceText(ZVObjectBase* self) {
    const ZVRValue& kind = VAR(follower_test);
    if (kind == L_money) return Festival(64);
    if (kind == L_time) return Festival(65);
    if (kind == L_stamina) return Festival(66);
    // Reason needs no test, since `ChooseAlly` sets one of just four kinds.
    return Festival(67);
}

void ShownLabel(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(text_init, 4, c_black, fa_center, fa_top);
    // The conversion turns each "#" in the text into a line break before it is drawn.
    CALL(draw_text_hext, 436, 264, FUNC(string_hash_to_newline, VAR(shown)), VAR(sep), 148);
}

void Grounds(ZVObjectBase* self, ZVObjectBase* other) {
    // The name `nikt` is the marker `ChooseAlly` leaves when there is nobody to meet. The picture
    // is read only when it is absent, because that case sets no picture.
    const bool offer = !(VAR(follower_name) == L_nikt);
    if (VAR(friends) == 0) {
        Sprite(self, kMapSheet, kGroundsFrame);
    } else if (offer) {
        Sprite(self, kMapSheet, kOfferFrame);
        Sprite(self, kAllies, ZVReal(VAR(follower_image)), 42, 156);
    } else {
        Sprite(self, kMapSheet, kNoOfferFrame);
    }
    if (VAR(friends) == 0) {
        Button(self, other, kSlot[2], L_friends);
        Button(self, other, kSlot[0], L_festival);
        Button(self, other, kSlot[1], L_doggo);
        Button(self, other, kSlot[3], L_back);
        // The slots do not overlap, so the order of this list does not affect the label.
        VAR(shown) = Hovered(self, other, {{3, 55}, {1, 56}, {2, 57}, {4, 58}});
    }
    if (VAR(friends) == 1 && offer) {
        Button(self, other, kSlot[0], L_yes);
        Button(self, other, kSlot[1], L_no);
        VAR(shown) = Hovered(self, other, {{1, 59}, {2, 60}});
        if (VAR(thing_pressed) == L_yes) TakeOffer(self, other);
        if (VAR(thing_pressed) == L_no) {
            CALL(thing);
            CALL(draw_card, 0);
        }
    }
    if (VAR(friends) == 1 && !offer) {
        Button(self, other, kSlot[0], L_leave);
        VAR(shown) = Hovered(self, other, {{1, 61}});
        if (VAR(thing_pressed) == L_leave) {
            CALL(thing);
            CALL(draw_card, 0);
        }
    }
    if (VAR(thing_pressed) == L_back) {
        Leave(self, other);
        // A new map is created instead of clearing `festival`, so Create runs again: the queue may
        // move on and the offer is picked afresh.
        CALL(instance_create, 0, 0, game_objects::q010_map);
    }
    if (VAR(thing_pressed) == L_festival) {
        Leave(self, other);
        // Either event comes up with equal chance.
        CALL(instance_create, 0, 0,
             ZVChoose(card_objects::evt_115_blackcoatraffle, card_objects::evt_093_streetvendor));
    }
    if (VAR(thing_pressed) == L_doggo) {
        Leave(self, other);
        CALL(instance_create, 0, 0, kVillageShop);
    }
    if (VAR(thing_pressed) == L_friends) {
        CALL(thing);
        CALL(instance_create, 0, 0, game_objects::o_curtain_square);
        // The instance stays, and the offer's buttons are registered from the next Draw, because
        // the blocks that handle them stand above.
        VAR(friends) = 1;
    }
    CALL(text_init, 2, c_white, fa_center, fa_top);
    if (VAR(friends) == 0)
        CALL(draw_text_hext, 436, 8, Festival(15), VAR(sep), 145);
    else if (offer)
        CALL(draw_text_hext, 436, 8,
             Festival(62) + L_sp + FUNC(string, VAR(follower_name)) + L_hash2 + PriceText(self), VAR(sep),
             148);
    else
        CALL(draw_text_hext, 436, 8, Festival(63), VAR(sep), 145);
    ShownLabel(self, other);
}

// The closing scene of the festival's last evening: "continue" leads to the hours before sunrise.
void ClosingScene(ZVObjectBase* self, ZVObjectBase* other) {
    Sprite(self, kMapSheet, kClosingFrame);
    Button(self, other, kSlot[0], L_continue);
    VAR(shown) = Over(self, other, kSlot[0]) ? CALL(scrScript, 12, GVAR(LOC_ui)) : ZVRValue(L_empty);
    if (VAR(thing_pressed) == L_continue) {
        CALL(thing);
        // Create lowered the music to a fifth for this evening; it returns to full volume on the
        // way out.
        FUNC(audio_sound_gain, GVAR(music_mystery), 1 * GVAR(volume_ini), 0);
        CALL(draw_card, 0);
    }
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 436, 8, Festival(48), VAR(sep), 145);
    ShownLabel(self, other);
}

// The ally on offer: the list's entry at the queue's place, known by the card its record makes.
void ChooseAlly(ZVObjectBase* self, ZVObjectBase* other) {
    const ZVRValue entry =
        FUNC(ds_list_find_value, ZVAt(game_objects::overload, g_VAR_random_allies), GVAR(ally_queue));
    bool matched = false;
    // The first record with the same name wins. Its card is created merely to read the name and
    // picture from it and is destroyed at the end of this function.
    for (const AllyRecord& ally : kAllyRecords) {
        if (!(entry == ZVAt(game_objects::_transl, ally.record)[0])) continue;
        VAR(zz) = CALL(instance_create, 0, 0, ally.card);
        VAR(follower_name) = ZVAt(ZVRValue(VAR(zz)), g_VAR_name);
        VAR(follower_image) = ZVAt(ZVRValue(VAR(zz)), g_VAR_item_image);
        matched = true;
        break;
    }
    // No record matched, which includes `ally05`, as it is not in the table. A card is still
    // created so that `zz` holds an instance for the clean-up below.
    if (!matched) {
        VAR(zz) = CALL(instance_create, 0, 0, game_objects::fol_005_dog);
        VAR(follower_name) = L_nikt;
    }
    // Each kind of price has one chance in four. It is fixed here, so the text shown and the price
    // later taken agree.
    VAR(follower_test) = ZVChoose(L_money, L_time, L_stamina, L_reason);
    if (entry == ZVAt(game_objects::_transl, g_VAR_ally05)[0]) VAR(follower_name) = L_nikt;
    if (ZVVQL_instance_exists(self, other, ZVInt(VAR(zz)))) {
        // The card is passed as an argument because the call without one, as used elsewhere here,
        // destroys the map itself.
        ZVRValue card = VAR(zz);
        ZVVQL_instance_destroy(self, other, 1, &card);
    }
}
}  // namespace

void vql_Object_q010_map_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue continueLabel = CALL(scrScript, 12, GVAR(LOC_ui));
    CALL(click_init);
    VAR(characters) = 0;
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    CALL(instance_create, 0, 0, game_objects::o_curtain);
    VAR(clicked) = 0;
    GVAR(mystery_location) = L_mystery_10;
    // Clears the left button so that the click which opened this map does not also press something
    // on it.
    FUNC(mouse_clear, 1);
    VAR(festival) = 0;
    VAR(friends) = 0;
    // The queue moves on at stages 2, 3, 5, 6 and 8, which are the stages below 9 whose map has
    // the festival on it. At 1, 4 and 7 there is no way to the friend, so no ally is passed over.
    const ZVRValue& stage = GVAR(mystery_timer);
    //> if (global.mystery_timer > 1 && global.mystery_timer < 9 && global.mystery_timer != 4 && global.mystery_timer != 7) global.ally_queue += 1;
    if (stage > 1 && stage < kLastNight && stage != 4 && stage != 7) GVAR(ally_queue) += 1;
    // Wraps the queue before `ChooseAlly` reads it: with a maximum of 12, a step from 11 to 12
    // reshuffles the list and starts again at 0. The test is for equality, so the queue must not
    // skip past the maximum.
    if (GVAR(ally_queue) == GVAR(ally_quene_max)) {
        FUNC(ds_list_shuffle, ZVAt(game_objects::overload, g_VAR_random_allies));
        GVAR(ally_queue) = 0;
    }
    ChooseAlly(self, other);
    VAR(sinus) = 0;
    CALL(new_card);
    VAR(thing_pressed) = L_empty;
    VAR(shown) = L_empty;
    //> if (global.mystery_timer == <stage>) {   // stage 1, 4, 7, 10 with n = 0, 6, 11, 16
    //>     intro = 1; <sound 19 looping at 0.7 of the music volume, pitch 0.8; the mystery's music silent>
    //>     intro_a = intro[n]; intro_b = intro[n + 1]; intro_c = intro[n + 2]; intro_d = intro[n + 3];
    //>     optiona = intro[n + 4]; optionb = <UI row 12>;
    //> }
    constexpr std::pair<int32_t, int32_t> kIntros[] = {{1, 0}, {4, 6}, {7, 11}, {10, 16}};
    // Stays 0 on the other stages, where Draw goes straight to the map.
    VAR(intro) = 0;
    for (const auto& [introStage, n] : kIntros) {
        if (!(stage == introStage)) continue;
        VAR(intro) = 1;
        // The sound loops until the intro's second option stops it, and the music muted below is
        // restored at the same point.
        FUNC(audio_play_sound, kIntroSound, 1, true);
        FUNC(audio_sound_gain, kIntroSound, 0.7 * GVAR(volume_ini), 0);
        FUNC(audio_sound_pitch, kIntroSound, 0.8);
        FUNC(audio_sound_gain, GVAR(music_mystery), 0 * GVAR(volume_ini), 0);
        // Each intro takes five texts in a row from n: stage 4 reads 6 to 9 for the body and 10
        // for the first option.
        VAR(intro_a) = Intro(n);
        VAR(intro_b) = Intro(n + 1);
        VAR(intro_c) = Intro(n + 2);
        VAR(intro_d) = Intro(n + 3);
        VAR(optiona) = Intro(n + 4);
        VAR(optionb) = continueLabel;
    }
    if (stage == kLastNight) FUNC(audio_sound_gain, GVAR(music_mystery), 0.2 * GVAR(volume_ini), 0);
}

void vql_Object_q010_map_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    // Together with the later 0.05 the wave phase advances by 0.06 a step.
    VAR(sinus) += 0.01;
    // Types the intro at 20 characters a step, so 400 characters take 20 steps. The count is not
    // capped, as copying more characters than the text has gives the whole text.
    VAR(characters) += 20;
    VAR(sinus) += 0.05;
}

void vql_Object_q010_map_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    // Returning here keeps the map's buttons from being registered under the intro.
    if (VAR(intro) == 1) {
        IntroCard(self, other);
        return;
    }
    if (VAR(festival) == 0) {
        //> if (global.mystery_timer == <stage>) { <the night stage> }   // stages 1 to 8, in order
        for (int32_t stage = 1; stage <= 8; ++stage)
            if (GVAR(mystery_timer) == stage)
                NightStageDraw(self, other, kNightStages[stage - 1], stage == 1);
        if (GVAR(mystery_timer) == kLastNight) LastEvening(self, other);
        if (GVAR(mystery_timer) > kLastNight) BeforeSunrise(self, other);
        return;
    }
    // The grounds split by stage: the buttons and the friend before the last evening, the closing
    // scene on it. The hours after it set no `festival` flag.
    if (GVAR(mystery_timer) < kLastNight) Grounds(self, other);
    if (GVAR(mystery_timer) == kLastNight) ClosingScene(self, other);
}

//> function sq10_clicks(set) {
ZVRValue& vql_Script_sq10_clicks(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    for (const Place* place : {&kVillagePlace, &kInnPlace, &kSkipTimePlace})
        Sprite(self, kPlaceIcons, place->icon, place->rect.x1, place->rect.y1);
    for (const Place* place : {&kVillagePlace, &kInnPlace, &kSkipTimePlace})
        Button(self, other, place->rect, place->id);
    // Just the value 1 shows the place. Using it sets the trigger to 2, which removes it from
    // later maps.
    if (GVAR(mystery_trigger)[1] == 1) ShowPlace(self, other, kStaffOnlyPlace);
    if (GVAR(mystery_trigger)[4] == 1) ShowPlace(self, other, kEsotericPlace);
    const ZVRValue& set = arg[0];
    // Set 0 matches none of these tests and leaves the three standing places.
    if (set == 1) ShowPlace(self, other, kFestivalPlace);
    if (set == 2) ShowPlace(self, other, kForestPlace);
    if (set == 3) {
        ShowPlace(self, other, kFestivalPlace);
        ShowPlace(self, other, kForestPlace);
    }
    //> }
    return result;
}

//> function sq10_actions() {
ZVRValue& vql_Script_sq10_actions(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    // Rolled on every call, pressed or not, and used only by the skip-time branch.
    const ZVRValue stamina = ZVChoose(0, 1, 1), reason = ZVChoose(0, 1, 1);
    // The chain takes at most one branch per call, so a change to `thing_pressed` inside a branch
    // cannot start another one.
    const ZVRValue& pressed = VAR(thing_pressed);
    if (pressed == L_staffonly) {
        CALL(thing);
        GVAR(mystery_trigger)[1] = 2;
        // This visit moves the mystery on by a stage itself; the other branches do not touch the
        // timer directly.
        GVAR(mystery_timer) += 1;
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0,
             ZVChoose(card_objects::evt_121_redinn, card_objects::nenm_056_pervertedinnkeeper));
    } else if (pressed == L_esotericorder) {
        CALL(thing);
        // Asking here only writes a line to the log: the map stays and no trigger changes.
        CALL(instance_create, 0, 0, game_objects::o_curtain_square);
        CALL(log, Festival(68));
    } else if (pressed == L_inn) {
        CALL(thing);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, card_objects::q010_inn);
    } else if (pressed == L_village) {
        CALL(thing);
        CALL(draw_card_inv, kVillage);
    } else if (pressed == L_skip_time) {
        Rest(self, other, stamina, reason);
    } else if (pressed == L_festival) {
        EnterGrounds(self, other);
    } else if (pressed == L_forest) {
        // The press is cleared by hand here, where the other branches call `thing`.
        VAR(thing_pressed) = 0;
        CALL(draw_card_inv, kForest);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        // Adds to the search that `BeforeSunrise` reads later. From a count of 0, three visits by
        // night leave 3, so two more before sunrise open the factory with two actions to spare.
        GVAR(mystery_trigger)[2] += 1;
    }
    //> }
    return result;
}
