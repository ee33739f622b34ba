// The television `card_rumors` with the telephone keypad beside it: one channel's picture and
// rumour for the visit (channel 99 while the mast stands), the power button, the video recorder's
// log line, and the keypad, whose two numbers unlock an achievement and the alternative portrait.
#include <array>

#include "game/apartment/apartment.h"

namespace {
ZVLiteral L_on("on");
ZVLiteral L_off("off");
ZVLiteral L_turn("turn");
ZVLiteral L_vcr("vcr");
ZVLiteral L_ruduzi_TV_rumor_65943993("[ruduzi]: TV rumor ");
ZVLiteral L_83014("83014");
ZVLiteral L_6135590("6135590");

constexpr int32_t kSet = 58;
constexpr int32_t kSwitchOff = 59;
constexpr int32_t kInsets = 60;
constexpr int32_t kNewsBackground = 61;
constexpr int32_t kPictures = 232;
constexpr int32_t kPortraitSound = 54;
constexpr int32_t kMastChannel = 99;
constexpr int32_t kRuduziChannel = 8;
constexpr int kAlternativePortrait = 9;
constexpr double kLastSwitchFrame = 8.3;

struct Channel {
    int number;
    bool news;
    int32_t frame;
    int row;  // LOC_home row of its rumour
};
const std::array<Channel, 10> kChannels = {{{0, true, 0, 10},
                                            {1, true, 2, 9},
                                            {2, false, 0, 8},
                                            {3, false, 1, 7},
                                            {4, true, 4, 6},
                                            {5, true, 4, 5},
                                            {6, true, 5, 12},
                                            {7, true, 6, 13},
                                            {8, true, 8, 14},
                                            {kMastChannel, false, 2, 11}}};

struct Key {
    ZVLiteral id;
    int left, top, right, bottom;
    int32_t sound;
    ZVLiteral digit;  // "" for "cnl" and "hash"
};
// In the order the presses are tested.
std::array<Key, 12> kKeys = {{
    {ZVLiteral("1"), 446, 183, 454, 192, 84, ZVLiteral("1")},
    {ZVLiteral("2"), 461, 183, 469, 192, 85, ZVLiteral("2")},
    {ZVLiteral("3"), 476, 183, 484, 192, 86, ZVLiteral("3")},
    {ZVLiteral("4"), 446, 202, 454, 211, 87, ZVLiteral("4")},
    {ZVLiteral("5"), 461, 202, 469, 211, 88, ZVLiteral("5")},
    {ZVLiteral("6"), 476, 202, 484, 211, 88, ZVLiteral("6")},
    {ZVLiteral("7"), 446, 221, 454, 230, 89, ZVLiteral("7")},
    {ZVLiteral("8"), 461, 221, 469, 230, 90, ZVLiteral("8")},
    {ZVLiteral("9"), 476, 221, 484, 230, 91, ZVLiteral("9")},
    {ZVLiteral("0"), 461, 240, 469, 249, 93, ZVLiteral("0")},
    {ZVLiteral("cnl"), 446, 240, 454, 249, 92, ZVLiteral("")},
    {ZVLiteral("hash"), 476, 240, 484, 249, 93, ZVLiteral("")},
}};

ZVRValue Home(ZVObjectBase* self, ZVObjectBase* other, int row) {
    return CALL(scrScript, row, GVAR(LOC_home));
}
}  // namespace

//> (card_rumors: Create)
void vql_Object_card_rumors_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    ZVImageSpeed(self) = 0.05f;
    VAR(sinus) = 0;
    VAR(turn) = L_on;
    VAR(thing_pressed) = L_empty;
    VAR(frame) = 0;
    //> channel = global.townstatus_mast == 0 ? choose(0, 1, 2, 3, 4, 5, 6, 7, 8) : 99;
    // Any other value of the status (a restored run's junk) reads as the mast standing.
    if (GVAR(townstatus_mast) == 0)
        VAR(channel) = ZVChoose(0, 1, 2, 3, 4, 5, 6, 7, 8);
    else
        VAR(channel) = kMastChannel;
    //> switch (channel) { case <n>: channel_news = <news>; channel_image = <frame>; break; }  // each row of kChannels
    for (const Channel& c : kChannels) {
        if (VAR(channel) != c.number) continue;
        VAR(channel_news) = c.news;
        VAR(channel_image) = c.frame;
    }
    if (VAR(channel) == kRuduziChannel) GVAR(ruduzi_unlock) = true;
    VAR(call) = L_empty;
    ZVVQL_show_debug_message(L_ruduzi_TV_rumor_65943993 + FUNC(string, GVAR(ruduzi_unlock)));
}

//> (card_rumors: Step)
void vql_Object_card_rumors_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    VAR(sinus) += 0.1;
    if (VAR(frame) < kLastSwitchFrame) VAR(frame) += 0.5;
}

//> (card_rumors: Draw)
void vql_Object_card_rumors_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVRValue rumour = L_empty;
    for (const Channel& c : kChannels)
        if (VAR(channel) == c.number) rumour = Home(self, other, c.row);
    if (VAR(channel_news) == true) {
        CALL(draw_wavy, 0, 0, kNewsBackground, ZVRValue(ZVImageIndex(self)), 0.5, 0.1, VAR(sinus) / 2);
        CALL(draw_wavy, 163, 35, kInsets, VAR(channel_image), 0.5, 0.1, VAR(sinus) / 2);
    } else {
        CALL(draw_wavy, 0, 0, kPictures, VAR(channel_image), 0.5, 0.1, VAR(sinus) / 2);
    }
    if (VAR(turn) == L_off) ZVVQL_draw_sprite(self, kSwitchOff, static_cast<float>(ZVReal(VAR(frame))), 0, 0);
    ZVVQL_draw_sprite(self, kSet, 0, 0, 0);
    CALL(text_init, 2, c_black, fa_left, fa_top);
    if (VAR(turn) == L_on) CALL(draw_text_hext, 30, 198, rumour, VAR(sep), 324);
    const bool panel = ZVBool(CALL(checkfor_smallcards));
    if (!panel) {
        CALL(clickable, 232, 164, 238, 170, L_turn);
        CALL(clickable, 51, 161, 62, 172, L_vcr);
        //>     if (global.townstatus_mast == 0) <each key of kKeys: clickable(<its rectangle>, <its id>)>
        if (GVAR(townstatus_mast) == 0)
            for (const Key& k : kKeys) CALL(clickable, k.left, k.top, k.right, k.bottom, k.id);
    }
    //> <each key of kKeys: if (thing_pressed == <id>) { thing(); audio_play_sound_ext(<sound>, 1, 0); call += <digit>; }>
    for (const Key& k : kKeys) {
        if (VAR(thing_pressed) != k.id) continue;
        CALL(thing);
        CALL(audio_play_sound_ext, k.sound, 1, 0);
        VAR(call) += k.digit;
    }
    CALL(text_init, 4, c_white, fa_right, fa_top);
    CALL(draw_text_zur, 504, 15, VAR(call), 1);
    //> if (global.achiev[3][4] == "" && call == "83014") achievement_unlock(3, 4);
    if (GVAR(achiev)[3][4] == L_empty && VAR(call) == L_83014) CALL(achievement_unlock, 3, 4);
    //> if (call == "6135590") { call = ""; global.character[0] = 9; audio_play_sound_ext(54, 1, 0); }
    if (VAR(call) == L_6135590) {
        VAR(call) = L_empty;
        GVAR(character)[0] = kAlternativePortrait;
        CALL(audio_play_sound_ext, kPortraitSound, 1, 0);
    }
    if (VAR(turn) == L_off) {
        CALL(text_init, 2, c_black, fa_left, fa_top);
        CALL(draw_text_hext, 30, 198, Home(self, other, 3), VAR(sep), 324);
    }
    if (VAR(thing_pressed) == L_turn) {
        VAR(thing_pressed) = L_empty;
        if (VAR(turn) == L_on) {
            VAR(turn) = L_off;
            VAR(frame) = 0;
        } else {
            VAR(turn) = L_on;
        }
    }
    //> telltale = check_mousehover(232, 164, 238, 170) ? (turn == "on" ? scrScript(2, LOC_home) : scrScript(1, LOC_home)) : _transl.home[13];
    if (ZVBool(CALL(check_mousehover, 232, 164, 238, 170)))
        VAR(telltale) = Home(self, other, VAR(turn) == L_on ? 2 : 1);
    else
        VAR(telltale) = ZVAt(game_objects::_transl, g_VAR_home)[13];
    if (VAR(thing_pressed) == L_vcr) {
        VAR(thing_pressed) = L_empty;
        CALL(log, Home(self, other, 4));
    }
    CALL(text_init, 4, c_black, fa_center, fa_top);
    FUNC(draw_text, 179, 265, FUNC(string_hash_to_newline, VAR(telltale)));
    if (!panel) CALL(clickable, 4, 200, 21, 217, L_back);
    if (VAR(thing_pressed) == L_back) {
        FUNC(io_clear);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        VAR(thing_pressed) = L_empty;
        CALL(instance_create, 0, 0, game_objects::card_home);
    }
}
