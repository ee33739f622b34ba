// Endless play: the controller of an endless run's one mystery (o_quest_xxx_endless), and its map
// card (o_card_map_endless), on which each visit draws a target place, counts the investigations
// made there and, every ten, offers one of four rewards.
#include "game/mysterycontrollers/mysterycontrollers.h"
#include "game/tables/card_objects.gen.h"
#include "game/townmap/townmap.h"

namespace {
ZVLiteral L_normal("normal");
ZVLiteral L_all("all");
ZVLiteral L_rbracket_crlf("]\r\n");
ZVLiteral L_dash_crlf_lparen("-\r\n(");
ZVLiteral L_rparen_crlf2(")\r\n\r\n");
ZVLiteral L_colon_crlf(":\r\n");
ZVLiteral L_crlf_目に報酬獲得("\r\n目に報酬獲得");
ZVLiteral L_colon_hash2(":##");
// Entry k belongs to the rectangle kOptions[k] and is the id its press is compared with. The two
// arrays must keep the same order, or a press would grant the reward drawn on another button.
ZVLiteral L_options[] = {ZVLiteral("option1"), ZVLiteral("option2"), ZVLiteral("option3"),
                         ZVLiteral("option4")};
// Indexed by the location number itself, so slot 8 has to stay in place for location 9 to find its
// id at index 9.
ZVLiteral L_ids[] = {ZVLiteral("0"), ZVLiteral("1"), ZVLiteral("2"), ZVLiteral("3"), ZVLiteral("4"),
                     ZVLiteral("5"), ZVLiteral("6"), ZVLiteral("7"), ZVLiteral(""),  ZVLiteral("9")};

// Each reward comes after ten more investigations of a cycle's target.
constexpr int kRewardSpacing = 10;
// Written to event_max while event_teraz restarts at 0. draw_card deals nothing once the two are
// equal, so the limit has to stay well above 0.
constexpr int kEndlessSteps = 99;
constexpr int32_t kSheet = 0;
constexpr int32_t kFrame = 121;
constexpr int32_t kBook = 123;
constexpr int32_t kBackground = 124;
constexpr int32_t kThreatMarker = 246;
constexpr int32_t kGazePanel = 296;
constexpr int32_t kPlaces = 324;
constexpr int32_t kTownSound = 56;
constexpr int32_t kStorageSound = 60;
constexpr int32_t kStorageLoop = 67;
// The endless achievements: group 9, entries 2 to 4 at 30, 40 and 50 investigations.
constexpr int kEndlessAchievements = 9;
// Pairs of {progress, entry}. The progress is tested for equality when a card is created, so each
// value has to be one that the counter really stops at.
constexpr int kAchievementProgress[][2] = {{30, 2}, {40, 3}, {50, 4}};

// A reward option's button (the same rectangle is its hover region).
struct Option {
    int left, top, right, bottom;
};
constexpr Option kOptions[] = {
    {406, 220, 423, 237}, {428, 220, 445, 237}, {450, 220, 467, 237}, {483, 220, 500, 237}};
}  // namespace

void vql_Object_o_quest_xxx_endless_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const int32_t texts = game_objects::_transl;
    // The name and both intro texts come from the _transl object, which must exist with these
    // arrays filled before the controller is created.
    CALL(mystery_init_ext, 99, ZVAt(texts, g_VAR_trn_mysteryendless_name)[0], 24, L_grevo);
    CALL(mystery_length, 8, L_nothing);
    CALL(mystery_soundtrack, 7, 8);
    CALL(mystery_text, 0, 24, ZVAt(texts, g_VAR_trn_mysteryendless_intro)[0]);
    CALL(mystery_text, 1, 24, ZVAt(texts, g_VAR_trn_mysteryendless_intro)[1]);
}

// Settles everything random about one visit: the reward kind, the gaze, the target, the starting
// place and the look. The draw code only reads these values, so the card stays the same from frame
// to frame.
void vql_Object_o_card_map_endless_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const int32_t run = game_objects::overload;
    CALL(click_init);
    CALL(check_threat);
    VAR(extra_show) = L_empty;
    VAR(bonus) = 0;
    // With progress 10 and target 10 the card offers reward kind 1 or 2, and the target moves on
    // to 20. Moving it here keeps another card created at progress 10 from offering the reward
    // again. The test is an equality, so progress has to land on the target exactly.
    if (GVAR(endless_progress) == GVAR(target_endless)) {
        VAR(bonus) = ZVChoose(1, 2);
        GVAR(target_endless) += kRewardSpacing;
    }
    ZVAt(run, g_VAR_event_teraz) = 0;
    ZVAt(run, g_VAR_event_max) = kEndlessSteps;
    // Only a gaze already at work moves to a new value from 1 to 8; at 0 it stays off.
    if (GVAR(ygothaeg_gaze) > 0) GVAR(ygothaeg_gaze) = ZVChoose(1, 2, 3, 4, 5, 6, 7, 8);
    GVAR(quest_story) = 0;
    // With this value and endless_mode at 1, draw_card(0) leads back to a new card of this kind.
    GVAR(mystery_location) = L_nothing;
    VAR(hour) = 0;
    VAR(day) = 1;
    VAR(sinus) = 0;
    VAR(thing_pressed) = L_nothing;
    VAR(quest_progress) = 0;
    // Puts the music back at its normal pitch, whatever the screen before left it at.
    FUNC(audio_sound_pitch, GVAR(music_mystery), 1);
    // Selects the branch StoragePage takes when its back button is pressed; the normal one returns
    // to this map.
    VAR(back) = L_normal;
    // Also the frame number of the opening animation. From 5, at 0.25 a step, it reaches 14 after
    // 36 steps, and MapPage then stops drawing it.
    VAR(move) = 5;
    CALL(instance_create, VAR(x), 288, game_objects::o_curtain);
    VAR(page) = 0;
    VAR(hh) = 0;
    VAR(death) = 0;
    // The target and the investigator's place are drawn separately, so they can be the same.
    // Location 8 is left out of both draws.
    VAR(loc_01) = ZVChoose(1, 2, 3, 4, 5, 6, 7, 9);
    VAR(my_location) = ZVChoose(1, 2, 3, 4, 5, 6, 7, 9);
    VAR(target_location) = VAR(loc_01);
    // The investigator stands where the map shows them, so that an investigation made before any
    // journey on this card is made there.
    GVAR(location) = VAR(my_location);
    // Frame 5 of the backgrounds is the card's frame overlay.
    VAR(s_back) = ZVChoose(0, 1, 2, 3, 4, 6, 7, 8, 9, 10);
    VAR(s_book) = ZVChoose(2, 3);
    //> flavora = choose(scrScript(a, global.LOC_chl), scrScript(a + 1, global.LOC_chl));  // a = 126 + 2 × (loc_01 − 1), 140 for 9
    const int target = ZVInt(VAR(loc_01));
    if ((target >= 1 && target <= 7) || target == 9) {
        // Each place owns two consecutive rows, one of which is picked. Target 3 gives a = 130, so
        // row 130 or 131; target 9 takes the eighth pair, 140 and 141, because there is no
        // location 8 to use it.
        const int a = 126 + 2 * (target == 9 ? 7 : target - 1);
        VAR(flavora) = ZVChoose(CALL(scrScript, a, GVAR(LOC_chl)), CALL(scrScript, a + 1, GVAR(LOC_chl)));
    } else {
        VAR(flavora) = L_empty;
    }
    // Put together once, at creation, so the progress shown here is the one the card opened with.
    VAR(flavor) = L_lbracket + FUNC(string, GVAR(endless_progress)) + L_rbracket_crlf + VAR(flavora);
    // The test on the entry passes over an achievement that is already filled in when a card is
    // created again at the same progress.
    for (const auto& [progress, entry] : kAchievementProgress)
        if (GVAR(endless_progress) == progress && GVAR(achiev)[kEndlessAchievements][entry] == L_empty)
            CALL(achievement_unlock, kEndlessAchievements, entry);
}

void vql_Object_o_card_map_endless_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
}

void vql_Object_o_card_map_endless_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    VAR(sinus) += 0.05;
    VAR(move) += 0.25;
}

namespace {
void Sprite(ZVObjectBase* self, int32_t sprite, const ZVRValue& frame, double x, double y) {
    ZVVQL_draw_sprite(self, sprite, static_cast<float>(ZVReal(frame)), static_cast<float>(x),
                      static_cast<float>(y));
}

// The endless progress and the progress of the next reward.
void RewardStatus(ZVObjectBase* self, ZVObjectBase* other) {
    auto Challenge = [&](int row) { return CALL(scrScript, row, GVAR(LOC_chl)); };
    ZVRValue text;
    // Language 1 puts the number before the word and needs its own text_init; the other languages
    // keep the setting MapPage made just before the call and put the number last.
    if (GVAR(language) == 1) {
        CALL(text_init, 2, c_black, fa_center, fa_top);
        text = Challenge(142) + L_crlf_lparen + FUNC(string, GVAR(endless_progress)) + L_sp + Challenge(143) +
               L_rparen_crlf2 + FUNC(string, GVAR(target_endless)) + L_sp + Challenge(143) +
               L_crlf_目に報酬獲得;
    } else {
        text = L_dash + Challenge(142) + L_dash_crlf_lparen + Challenge(143) + L_sp +
               FUNC(string, GVAR(endless_progress)) + L_rparen_crlf2 + Challenge(144) + L_colon_crlf +
               Challenge(143) + L_sp + FUNC(string, GVAR(target_endless));
    }
    CALL(draw_text_hext, 450, 133 + VAR(hh), text, VAR(sep), 106);
}

// The pending reward's four options: the one under the pointer explained, the one pressed granted.
void RewardPanel(ZVObjectBase* self, ZVObjectBase* other) {
    auto Challenge = [&](int row) { return CALL(scrScript, row, GVAR(LOC_chl)); };
    //> if (check_mousehover(<option k>) && bonus == <kind>) extra_show = scrScript(145 + 4 * (kind - 1) + k - 1, global.LOC_chl);  (in the chain's order) else extra_show = "";
    VAR(extra_show) = L_empty;
    // Ends both loops at the first match. Rows run from 145 to 152, four for each kind: with bonus
    // 2 and the pointer on the third option, k is 2 and the row is 145 + 4 + 2 = 151.
    bool found = false;
    for (int kind = 1; kind <= 2 && !found; ++kind)
        for (int k = 0; k < 4 && !found; ++k) {
            const Option& o = kOptions[k];
            if (ZVBool(CALL(check_mousehover, o.left, o.top, o.right, o.bottom)) && VAR(bonus) == kind) {
                VAR(extra_show) = Challenge(145 + 4 * (kind - 1) + k);
                found = true;
            }
        }
    for (int k = 0; k < 4; ++k) {
        const Option& o = kOptions[k];
        CALL(clickable, o.left, o.top, o.right, o.bottom, L_options[k]);
    }
    // thing() clears the press, so one press grants one reward.
    auto chosen = [&](int option, int kind) {
        // Options are counted from 1 here, the arrays from 0. Kind 0 accepts either reward, which
        // is how the fourth option serves both. It relies on the panel being called only while
        // bonus is above 0.
        if (!(VAR(thing_pressed) == L_options[option - 1] && (kind == 0 || VAR(bonus) == kind))) return false;
        CALL(thing);
        VAR(bonus) = 0;
        return true;
    };
    // The first three options depend on the kind: stamina, reason or funds for kind 1, new cards
    // for kind 2. The fourth takes off doom in both. Losses and doom are passed as negative
    // amounts to turn them into gains for the player.
    if (chosen(1, 1)) CALL(event_stamina_loss, -4);
    if (chosen(2, 1)) CALL(event_reason_loss, -4);
    if (chosen(3, 1)) GVAR(funds) += 2;
    if (chosen(1, 2)) CALL(newcard_random, L_all);
    if (chosen(2, 2)) CALL(newcard_item, card_objects::itm_108_medicalkit);
    if (chosen(3, 2)) CALL(newcard_spell);
    if (chosen(4, 0)) CALL(doom_add, -5);
    // extra_show was set before the grant cleared bonus, so the explanation still shows in the
    // frame of the press; RewardStatus takes over at the next draw.
    const ZVRValue text = Challenge(153) +
                          (GVAR(language) == 1 ? ZVRValue(L_hash2) : ZVRValue(L_colon_hash2)) +
                          FUNC(string, VAR(extra_show));
    CALL(draw_text_hext, 450, 133 + VAR(hh), text, VAR(sep), 105);
}

void MapPage(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(hh) == 0) {
        CALL(script_map_timelocation);
        CALL(draw_wavy, 0, 0, kBackground, VAR(s_back), 0, 0.05, VAR(sinus));
        Sprite(self, kBackground, 5, 0, 0);
        // Later sprites cover earlier ones: the background, its overlay, the book, then the frame
        // that depends on the pending reward.
        Sprite(self, kBook, VAR(s_book), 0, 0);
        //> draw_sprite(121, 15 + bonus, 0, 0);  (15, 16 or 17 for bonus 0, 1 or 2)
        Sprite(self, kFrame, 15 + VAR(bonus), 0, 0);
        CALL(text_init, 2, c_black, fa_center, fa_top);
        CALL(draw_text_hext, 400, 11 + VAR(hh), VAR(flavor), VAR(sep), 188);
        Sprite(self, kPlaces, VAR(my_location), 144, 173 + ZVReal(VAR(hh)));
        // With a reward pending, neither the location cells nor the gaze markers are put up here,
        // and RewardPanel replaces RewardStatus below.
        if (VAR(bonus) == 0) {
            //> clickable(<location k's cell>, "k");  (each location of the small map)
            for (int location : townmap::kMapLocations) {
                // kCells is indexed by location number, as L_ids is, so one index gives both the
                // rectangle and its id.
                const townmap::Cell& cell = townmap::kCells[static_cast<size_t>(location)];
                CALL(clickable, cell.left, cell.top, cell.right, cell.bottom, L_ids[location]);
            }
            //> draw_sprite(0, 161, <the cell's marker point>);  (each location the gaze rests on)
            for (int location : townmap::kMapLocations) {
                const townmap::Cell& cell = townmap::kCells[static_cast<size_t>(location)];
                if (townmap::Gazed(ZVInt(GVAR(ygothaeg_gaze)), location))
                    Sprite(self, kSheet, 161, cell.markerX, cell.markerY);
            }
        }
        CALL(mapdraw_travel);
        CALL(mapdraw_additionalaction);
        CALL(script_button, 296, 170, 306, 239);
        // The marker rises 17 pixels for each level of threat at the investigator's place: 0 puts
        // it at 221, 2 at 187.
        Sprite(self, kThreatMarker, 0, 296, 221 - 17 * ZVReal(GVAR(map_threat)[VAR(my_location)]));
        if (VAR(move) < 14) Sprite(self, ZVInt(VAR(sprite_index)), VAR(move), 0, 0);
        CALL(text_init, 4, c_black, fa_center, fa_top);
        if (VAR(bonus) == 0) {
            RewardStatus(self, other);
            // The gaze panel covers the reward status, so it gives way while the pointer is over
            // that area or over the threat strip. Its text row follows the gaze: 3 reads row 108.
            if (GVAR(ygothaeg_gaze) > 0 && GVAR(map_travel)[VAR(quest_progress)] == 0 &&
                !ZVBool(CALL(check_mousehover, 393, 105, 503, 248)) &&
                !ZVBool(CALL(check_mousehover, 296, 170, 306, 239))) {
                CALL(text_init, 4, c_white, fa_center, fa_top);
                const ZVRValue text = CALL(scrScript, 105 + GVAR(ygothaeg_gaze), GVAR(LOC_home));
                Sprite(self, kGazePanel, 0, 392, 104);
                CALL(draw_text_hext, 447, 134, text, VAR(sep), 104);
            }
        }
        if (VAR(bonus) > 0) RewardPanel(self, other);
    }
    CALL(text_init, 4, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 68, 255, CALL(scrScript, 4, GVAR(LOC_add)), VAR(sep), 300);
    CALL(script_button, 5, 254 + VAR(hh), 132, 266 + VAR(hh));
    // These bounds repeat the button's rectangle and have to change with it. The comparison is
    // strict, so a press on the edge does not count.
    if (ZVBool(FUNC(mouse_check_button_pressed, 1)) && GVAR(warstwa) == 1 && VAR(mouse_x) > 5 &&
        VAR(mouse_x) < 132 && VAR(mouse_y) > 254 + VAR(hh) && VAR(mouse_y) < 266 + VAR(hh)) {
        VAR(page) = 1;
        // A gain of 0 silences the music without stopping it, so StoragePage only has to raise the
        // gain again for it to go on.
        FUNC(audio_sound_gain, GVAR(music_mystery), 0 * GVAR(volume_ini), 0);
        CALL(audio_play_sound_ext, kStorageSound, 1, 0);
        FUNC(audio_play_sound, kStorageLoop, 1, 1);
        FUNC(audio_sound_gain, kStorageLoop, 1 * GVAR(volume_ini), 0);
    }
}

void StoragePage(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(scriptstorage_basic);
    // Nothing below runs until the back button is pressed; until then the page is redrawn each
    // frame.
    if (!(VAR(thing_pressed) == L_back)) return;
    if (VAR(back) == L_normal) {
        CALL(thing);
        VAR(page) = 0;
        FUNC(audio_sound_gain, GVAR(music_mystery), 1 * GVAR(volume_ini), 0);
        FUNC(audio_sound_gain, kTownSound, 1 * GVAR(volume_ini), 0);
        CALL(audio_play_sound_ext, kStorageSound, 1, 0);
        FUNC(audio_sound_gain, kStorageLoop, 1 * GVAR(volume_ini), 0);
        // Ends the looping sound that MapPage started on opening the storage; without this it
        // would go on under the map.
        FUNC(audio_stop_sound, kStorageLoop);
    } else if (VAR(back) == L_die7) {
        CALL(thing);
        // Runs draw_card's ending checks first, so low sanity or body, or high doom, can bring up
        // an ending instead of a new map card. Otherwise this card is destroyed inside the call,
        // and the lines after it still run.
        CALL(draw_card, 0);
        FUNC(audio_sound_gain, GVAR(music_mystery), 1 * GVAR(volume_ini), 0);
        GVAR(mystery_timer) -= 1;
    }
}
}  // namespace

void vql_Object_o_card_map_endless_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(page) == 0) MapPage(self, other);
    // The page is tested again after MapPage, so a press on the storage button shows the storage
    // in the same draw. Going back sets page to 0 too late for this draw, and the map returns with
    // the next one.
    if (VAR(page) == 1) StoragePage(self, other);
}
