// The festival's scenes: the inn q010_inn (hot spring, rest, the painting's discovery), the hot
// spring q010_onsen, the factory morning q010_factorymorning and the factory's cutscene
// q010_factory; and the rest's log lines and doom price that the map, the camp, the inn and the
// hot spring share.
#include "game/festival/festival.h"
#include "game/tables/card_objects.gen.h"

namespace {
ZVLiteral L_INN("INN");
ZVLiteral L_sp_slash_sp_plussign(" / +");
ZVLiteral L_E("E");
ZVLiteral L_painting("painting");
ZVLiteral L_plussign_2_rparen("+2)");
ZVLiteral L_sp_lparen_plussign_2_sp(" (+2 ");
ZVLiteral L_factorycult("factorycult");

using festival::Festival;
using festival::Stat;

constexpr int32_t kInnPicture = 128, kPictures = 93, kWindowFrames = 115, kWindowBack = 18;
constexpr int32_t kShadows = 77, kOptionPanel = 114;
constexpr int32_t kInnLook = 15, kInnLookFound = 17;
constexpr int32_t kMapSheet = 198, kOverlay = 314;
constexpr int32_t kOnsenSound = 39;
constexpr int32_t kFactoryLoop = 5;
constexpr int32_t kRoomWidth = 512;

// First entry of the evt_resolve table, used as the closing button's text when an inn event ends
// and as the label under the hot spring.
ZVRValue ContinueText() {
    return ZVRValue(ZVAt(game_objects::_transl, g_VAR_evt_resolve)[0]);
}

// The inn's option rows by layout: label position, button rectangle, colour and option index.
struct InnOption {
    int32_t layout, button, x, y, x1, y1, x2, y2;
    bool white;
    int32_t index;
};
// Layout 7 and layout 3 share the same three rectangles and differ in the third row: its index is
// 7 with a white label while the painting is undiscovered, and 3 once it has been pressed. The
// mouse event has a branch for 3 but none for 7. A layout added here also needs a row in
// kPanelFrames, or its labels appear without a frame.
constexpr InnOption kInnOptions[] = {
    {7, 1, 90, 248, 5, 223, 170, 274, false, 1},    {7, 2, 258, 248, 173, 223, 338, 274, false, 2},
    {7, 3, 425, 248, 341, 223, 506, 274, true, 7},  {3, 1, 90, 248, 5, 223, 170, 274, false, 1},
    {3, 2, 258, 248, 173, 223, 338, 274, false, 2}, {3, 3, 425, 248, 341, 223, 506, 274, false, 3},
    {2, 1, 128, 248, 5, 223, 254, 274, false, 1},   {2, 2, 384, 248, 257, 223, 506, 274, false, 2},
    {1, 1, 256, 248, 5, 223, 506, 274, false, 1}};
// The option panel's frame by layout.
constexpr std::pair<int32_t, int32_t> kPanelFrames[] = {{1, 0}, {2, 1}, {3, 2}, {7, 7}};
// The shadow over the inn's picture: the level above which each frame shows.
constexpr std::pair<double, int32_t> kShadowLevels[] = {{2, 2},   {1.8, 5}, {1.6, 6}, {1.4, 7},
                                                        {1.2, 8}, {1, 9},   {0.8, 10}};

void Sprite(ZVObjectBase* self, int32_t sprite, double frame, double x = 0, double y = 0) {
    ZVVQL_draw_sprite(self, sprite, static_cast<float>(frame), static_cast<float>(x), static_cast<float>(y));
}
// Blending with c_black at full alpha turns the sprite into a solid silhouette, so its shape still
// matters and its colours do not.
void Black(ZVObjectBase* self, int32_t sprite, double frame, double x, double y) {
    ZVVQL_draw_sprite_ext(self, sprite, static_cast<float>(frame), static_cast<float>(x),
                          static_cast<float>(y), 1, 1, 0, c_black, 1);
}

// The factory's sound effects: once, priority 1, at the effects volume, and their pitch.
void Effects(ZVObjectBase* self, ZVObjectBase* other, std::initializer_list<int32_t> sounds) {
    for (int32_t sound : sounds) CALL(audio_play_sound_ext, sound, 1, false);
}
void LowPitch(ZVObjectBase* self, ZVObjectBase* other, std::initializer_list<int32_t> sounds) {
    for (int32_t sound : sounds) FUNC(audio_sound_pitch, sound, 0.7);
}
// Sprite 314's frame 15 at both halves of the screen.
void Overlay(ZVObjectBase* self, double frame, bool black) {
    // Two copies 256 apart span the 512-wide room. The frame comes from the caller: the factory
    // passes the running img for the animation and a fixed 15 for the flashes and the final cover.
    for (double x : {0.0, 256.0}) {
        if (black)
            Black(self, kOverlay, frame, x, 0);
        else
            Sprite(self, kOverlay, frame, x, 0);
    }
}
}  // namespace

namespace festival {

// Reads the same table that the inn keeps in its card variable, so Festival(4) and card[4] name
// the same entry.
ZVRValue Festival(int32_t k) {
    return ZVRValue(ZVAt(game_objects::_transl, g_VAR_trn_mystery10)[k]);
}

ZVRValue Stat(int32_t k) {
    return ZVRValue(ZVAt(game_objects::_transl, g_VAR_transl_stats)[k]);
}

// Writes the log line and changes no stats, so the caller applies the gain itself. The flag alone
// picks the word order, without a look at the language: with 1 and 1, false gives "(+1 stamina
// name / +1 reason name)", true puts each name before its amount.
void RestLog(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& stamina, const ZVRValue& reason,
             bool japanese) {
    if (japanese)
        CALL(log, Festival(30) + L_sp_lparen + Stat(0) + L_plussign + FUNC(string, stamina) + L_sp_slash_sp +
                      Stat(1) + L_plussign + FUNC(string, reason) + L_rparen);
    else
        CALL(log, Festival(30) + L_sp_lparen_plussign + FUNC(string, stamina) + L_sp + Stat(0) +
                      L_sp_slash_sp_plussign + FUNC(string, reason) + L_sp + Stat(1) + L_rparen);
}

// Logs the current price, adds it to doom and raises the stored price by one, so a price of 3 logs
// +3, adds 3 and leaves 4 for the next rest anywhere that shares it. The Japanese order needs both
// the flag and the language, and that branch ignores word and spacer.
void PayDoomPrice(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& lead, const ZVRValue& word,
                  const ZVRValue& spacer, bool japaneseOrder) {
    // Read once up front, so the logged amount, the amount added and the base of the next price
    // agree.
    const ZVRValue price = GVAR(mystery_trigger)[5];
    if (japaneseOrder && GVAR(language) == kJapanese)
        CALL(log, lead + L_sp_lparen + CALL(scrScript, 91, GVAR(LOC_add)) + L_plussign + FUNC(string, price) +
                      L_percent_rparen);
    else
        CALL(log, lead + L_sp_lparen_plussign + FUNC(string, price) + FUNC(string, spacer) + L_percent_sp +
                      word + L_rparen);
    CALL(doom_add, price);
    GVAR(mystery_trigger)[5] = price + 1;
}

}  // namespace festival

void vql_Object_q010_inn_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    CALL(event_status_ini);
    CALL(event_init, L_INN, L_festival, kInnPicture, 0, L_dedez, 3);
    VAR(event_look) = kInnLook;
    VAR(thing_pressed) = L_empty;
    VAR(eye_shadow) = 0;
    VAR(card) = ZVAt(game_objects::_transl, g_VAR_trn_mystery10);
    VAR(event_name) = VAR(card)[4];
    VAR(event_flavor) = VAR(card)[5];
    CALL(event_button, 1, VAR(card)[9], 12, L_story);
    CALL(event_button, 2, VAR(card)[10], 12, L_story);
    // Slot 0 becomes 1 when the painting is pressed and slot 1 becomes 1 when its option is taken.
    // Together they choose the layout: 7 before the press, 3 after it, 2 once the discovery is
    // over. Other values of slot 1 leave event_choices as it was.
    if (GVAR(mystery_trigger)[1] == 0 && GVAR(mystery_trigger)[0] > 0) {
        VAR(event_choices) = 3;
        CALL(event_button, 3, VAR(card)[8], 12, L_story);
    } else if (GVAR(mystery_trigger)[1] == 0) {
        VAR(event_choices) = 7;
        CALL(event_button, 3, VAR(card)[7], 12, L_story);
    } else if (GVAR(mystery_trigger)[1] == 1 || GVAR(mystery_trigger)[1] == 2) {
        VAR(event_choices) = 2;
    }
    // Outcome texts for the event_success calls in the mouse event, which pass the same numbers 2
    // and 3.
    VAR(flavor_success)[2] = Festival(13);
    VAR(flavor_success)[3] = Festival(12);
}

void vql_Object_q010_inn_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    CALL(event_step);
    // Drives the darkening in the draw event. At 0.08 a step it passes the lowest level, 0.8, on
    // the eleventh step with 0.88, and the highest, 2, on the twenty-sixth with 2.08.
    VAR(eye_shadow) += 0.08;
}

// This is the global left press, which fires for a click anywhere in the room, so the branches
// depend on button_pressed and the layout rather than on the pointer.
void vql_Object_q010_inn_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!(GVAR(warstwa) == 1)) return;
    CALL(event_choice);
    if (VAR(event_choices) == 1 && VAR(button_pressed) == 1) CALL(event_generic);
    if (!(VAR(event_choices) > 1)) return;
    if (VAR(button_pressed) == 1) {
        CALL(new_card);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, card_objects::q010_onsen);
    } else if (VAR(button_pressed) == 2) {
        VAR(text_up) = L_empty;
        CALL(new_card);
        CALL(event_success, 2, L_resolve);
        // A negative loss is a gain: these two calls give the +1 and +1 that RestLog reports
        // below. Change the amounts in both places.
        CALL(event_stamina_loss, -1);
        CALL(event_reason_loss, -1);
        CALL(event_end, ContinueText());
        GVAR(mystery_rested) = 1;
        festival::RestLog(self, other, L_1, L_1, false);
        festival::PayDoomPrice(self, other, Festival(31), Stat(2), L_empty, false);
    } else if (VAR(button_pressed) == 3 && VAR(event_choices) == 3) {
        // The discovery costs 2 reason, restarts the shadow from zero and swaps the picture's
        // frame. Setting slot 1 makes every later creation of the inn skip layouts 3 and 7, and it
        // also keeps the painting from being clickable again.
        VAR(text_up) = L_empty;
        CALL(new_card);
        if (GVAR(achiev)[1][4] == L_empty) CALL(achievement_unlock, 1, 4);
        CALL(event_success, 3, L_resolve);
        VAR(text_up) = L_empty;
        CALL(event_reason_loss, 2);
        CALL(instance_create, 0, 0, game_objects::o_splatter);
        VAR(eye_shadow) = 0;
        GVAR(mystery_trigger)[1] = 1;
        VAR(event_look) = kInnLookFound;
        CALL(event_end, ContinueText());
    }
}

void vql_Object_q010_inn_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
    CALL(draw_wavy, 16, 53 + VAR(hh), kPictures, VAR(event_image), 4 - 4 * VAR(amp_mix), VAR(freq), 0);
    const ZVRValue x = VAR(xx), y = VAR(yy) + VAR(hh);
    Sprite(self, kWindowFrames, kWindowBack, ZVReal(x), ZVReal(y));
    // There is no break, so the frames pile up: at 1.3 the frames for 1.2, 1 and 0.8 are drawn, in
    // that order, and above 2 all seven are. Each frame is drawn twice, 64 pixels apart, to cover
    // the picture's height.
    for (const auto& [level, frame] : kShadowLevels) {
        if (!(VAR(eye_shadow) > level)) continue;
        Sprite(self, kShadows, frame, ZVReal(x) + 74, ZVReal(y) + 54);
        Sprite(self, kShadows, frame, ZVReal(x) + 74, ZVReal(y) + 118);
    }
    Sprite(self, kWindowFrames, ZVReal(VAR(event_look)), ZVReal(x), ZVReal(y));
    for (const auto& [layout, frame] : kPanelFrames)
        if (VAR(event_choices) == layout) Sprite(self, kOptionPanel, frame, ZVReal(x), ZVReal(y) + 223);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 37, 11, FUNC(string_hash_to_newline, VAR(event_name)), 0, 2, 0);
    CALL(text_init, 2, c_white, fa_center, fa_middle);
    // Takes just the leading part of the flavour text, as long as characters says, so the text can
    // appear gradually.
    VAR(message_draw) = FUNC(string_copy, VAR(event_flavor), 0, VAR(characters));
    CALL(draw_text_event, 362, 140 + VAR(hh), FUNC(string_hash_to_newline, VAR(message_draw)), 0);
    if (GVAR(mystery_trigger)[1] == 0 && GVAR(mystery_trigger)[0] == 0)
        CALL(clickable, 153, 30, 193, 112, L_painting);
    // The press is handled by replacing the inn with a new instance. Slot 0 must be set before the
    // creation, because Create reads it to choose layout 3 with the extra option.
    if (VAR(thing_pressed) == L_painting) {
        CALL(log, Festival(11));
        GVAR(mystery_trigger)[0] = 1;
        VAR(thing_pressed) = L_empty;
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, card_objects::q010_inn);
    }
    ZVVQL_draw_set_colour(c_black);
    // Labels are held back while a card upgrade is on screen, but the script_button pass at the
    // end of this event runs regardless.
    const bool labels = !ZVVQL_instance_exists(self, other, game_objects::o_cardupgrade);
    for (const InnOption& o : kInnOptions) {
        if (!labels || !(VAR(event_choices) == o.layout)) continue;
        CALL(event_option, o.x, o.y, VAR(event)[o.button][0], o.x1, o.y1, o.x2, o.y2,
             o.white ? c_white : c_black, o.index);
    }
    CALL(text_init, 4, c_black, fa_right, fa_top);
    // Right-aligned, ending 5 pixels left of the middle of the 512-wide room: x + 256 - 5.
    CALL(draw_text_zur, x + kRoomWidth / 2 - 5, y + 275,
         L_E + FUNC(string, VAR(numer)) + L_slash + FUNC(string, GVAR(eventcards)), 0);
    CALL(draw_script_event_location);
    CALL(draw_cardpack);
    CALL(draw_timecard);
    for (const InnOption& o : kInnOptions)
        if (VAR(event_choices) == o.layout) CALL(script_button, o.x1, o.y1, o.x2, o.y2);
}

void vql_Object_q010_onsen_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    VAR(thing_pressed) = L_empty;
    VAR(sinus) = 0;
    CALL(audio_play_sound_ext, kOnsenSound, 1, false);
    CALL(instance_create, 0, 0, game_objects::o_curtain_white);
}

void vql_Object_q010_onsen_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    VAR(sinus) += 0.05;
}

void vql_Object_q010_onsen_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(draw_wavy, 0, 0, kMapSheet, 19, 1, 0.05, VAR(sinus));
    Sprite(self, kMapSheet, 18);
    CALL(clickable, 315, 259, 506, 280, L_resolve);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 266, 151, Festival(14), VAR(sep), 470);
    CALL(draw_text_zur, 410.5, 262, ContinueText(), 0);
    // The reward is given from the draw event, once the press on the label's rectangle shows up in
    // thing_pressed. The 2 stamina given here is also spelled out in the two "+2" literals of the
    // log line, so they have to change together.
    if (!(VAR(thing_pressed) == L_resolve)) return;
    CALL(event_stamina_loss, -2);
    CALL(thing);
    CALL(draw_card, 0);
    if (GVAR(language) == festival::kJapanese)
        CALL(log, Festival(69) + L_sp_lparen + Festival(70) + L_plussign_2_rparen);
    else
        CALL(log, Festival(69) + L_sp_lparen_plussign_2_sp + Festival(70) + L_rparen);
    // Asks for the Japanese order, unlike the inn. The word and spacer passed here matter just for
    // the other languages.
    festival::PayDoomPrice(self, other, Festival(71), CALL(scrScript, 33, GVAR(LOC_ui)), GVAR(ouioui), true);
}

void vql_Object_q010_factorymorning_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    CALL(instance_create, 0, 0, game_objects::o_curtain);
    CALL(click_init);
}

void vql_Object_q010_factorymorning_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
}

// Any left press in the room moves on to the ending, with no button to hit.
void vql_Object_q010_factorymorning_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    CALL(instance_create, 0, 0, card_objects::q010_endingb);
}

void vql_Object_q010_factorymorning_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    Sprite(self, ZVInt(VAR(sprite_index)), 5);
    CALL(text_init, 2, c_black, fa_left, fa_top);
    CALL(draw_text_hext, 5, 5, Festival(72), VAR(sep), 200);
}

// yy is the scene's clock and not a position; the picture is offset by xx and yyy, which serve as
// the shake. trig holds, in order: animation finished, steps since then, and a latch for the final
// blow.
void vql_Object_q010_factory_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    VAR(thing_pressed) = L_empty;
    VAR(start) = 0;
    VAR(yy) = 0;
    VAR(xx) = 0;
    VAR(yyy) = 0;
    VAR(sinus) = 0;
    VAR(img) = 0;
    VAR(immg) = 14;
    VAR(immmg) = 13;
    VAR(trig) = ZVArray({0, 0, 0});
    // A gain of zero with no fade silences both tracks at once, while they keep their place as
    // playing sounds.
    FUNC(audio_sound_gain, GVAR(music_mystery), 0 * GVAR(volume_ini), 0);
    FUNC(audio_sound_gain, GVAR(music_combat), 0 * GVAR(volume_ini), 0);
    CALL(unlockables_check, L_factorycult);
}

void vql_Object_q010_factory_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    if (VAR(start) == 0) VAR(sinus) += 0.01;
    // The clock starts at 3 and moves by 3, so it lands exactly on 99 and 297, which the equality
    // tests here and in the draw event rely on. Another start value or speed could step over them.
    // At 318 it becomes 321, and the next block adds 2 in the same step, giving 323; from there it
    // moves by 2.
    if (VAR(start) == 1 && VAR(yy) < 320) {
        VAR(yy) += 3;
        VAR(sinus) += 0.05;
    }
    if (VAR(start) == 1 && VAR(yy) >= 320) {
        VAR(yy) += 2;
        VAR(sinus) += 0.08;
    }
    // True for a single step, so the sounds play once. The frame swap lasts, while the shake of 3
    // fades by 0.5 a step and is gone after six steps, starting with this one.
    if (VAR(yy) == 99) {
        VAR(immmg) = 21;
        Effects(self, other, {30, 28});
        LowPitch(self, other, {28, 30});
        VAR(xx) += 3;
        VAR(yyy) += 3;
    }
    if (VAR(yy) == 297) {
        VAR(immg) = 20;
        Effects(self, other, {30, 40});
        LowPitch(self, other, {40, 30});
        VAR(xx) += 3;
        VAR(yyy) += 3;
    }
    // Begins when the clock reaches 441. At 0.2 a step each overlay frame lasts five steps, and
    // img passes 15 after about 76 steps.
    if (VAR(yy) > 440) VAR(img) += 0.2;
    if (VAR(xx) > 0) VAR(xx) -= 0.5;
    if (VAR(yyy) > 0) VAR(yyy) -= 0.5;
    if (VAR(trig)[0] == 1) VAR(trig)[1] += 1;
    // The latch in slot 2 makes this run once, on the 31st step after the animation ends. It also
    // stops the factory loop, which was started as a looping sound and would otherwise play on
    // into the next scene.
    if (VAR(trig)[1] > 30 && VAR(trig)[2] == 0) {
        VAR(trig)[2] = 1;
        CALL(audio_play_sound_ext, 58, 0, false);
        FUNC(audio_sound_pitch, 58, 0.7);
        FUNC(audio_stop_sound, kFactoryLoop);
        if (GVAR(my_timeline) == 0) CALL(instance_create, 0, 0, game_objects::o_effect_bloodsplat);
        // On this timeline the scene gives way to a fight here, so the count never gets to the
        // ending below. For other values it runs on to 181 steps and then opens the ending.
        if (GVAR(my_timeline) == 1) {
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            CALL(instance_create, 0, 0, card_objects::nenm_072_namelesshorror);
        }
    }
    if (VAR(trig)[1] > 180) {
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, game_objects::q010_endinga);
    }
}

void vql_Object_q010_factory_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(clickable_hidden, 0, 0, 512, 288, L_start);
    if (VAR(thing_pressed) == L_start) {
        CALL(thing);
        // A later press changes nothing, since start is already 1; otherwise the clock would go
        // back to 3 and the loop would be started a second time.
        if (VAR(start) == 0) {
            FUNC(audio_play_sound, kFactoryLoop, 1, true);
            FUNC(audio_sound_gain, kFactoryLoop, 1 * GVAR(volume_ini), 0);
            VAR(start) = 1;
            VAR(xx) = 3;
            VAR(yy) = 3;
            Effects(self, other, {30, 40, 28});
            LowPitch(self, other, {28, 40, 30});
        }
    }
    const ZVRValue x = VAR(xx), y = VAR(yyy), sinus = VAR(sinus);
    // The background is still until the first blow and wavers after it. Step runs its swap when
    // the clock is at 99, so frame 21 is first shown here in the still form.
    if (VAR(yy) < 100) {
        Sprite(self, kMapSheet, ZVReal(VAR(immmg)), ZVReal(x), ZVReal(y));
        CALL(draw_wavy, x, y, kMapSheet, 15, 1, 0.05, sinus);
    } else {
        CALL(draw_wavy, x, y, kMapSheet, VAR(immmg), 1, 0.05, sinus);
        CALL(draw_wavy, x, y, kMapSheet, 15, 2, 0.05, sinus);
    }
    // Rises half a pixel for each unit of the clock: 286.5 below the offset at 3, 139.5 at 297,
    // level with it at 576.
    CALL(draw_wavy, x, y + 288 - VAR(yy) / 2, kMapSheet, 17, 2, 0.1, sinus + 0.5);
    if (VAR(yy) < 100)
        Sprite(self, kMapSheet, ZVReal(VAR(immg)), ZVReal(x), ZVReal(y));
    else
        CALL(draw_wavy, x, y, kMapSheet, VAR(immg), 1, 0.05, sinus / 2);
    Overlay(self, ZVReal(VAR(img)), false);
    // Drawn after the rising frame, so it blacks out what reaches below row 288.
    Black(self, kMapSheet, 0, 0, 288);
    // The clock stays at 99 and at 297 for one step each, which makes these black covers brief
    // flashes timed with the blows in Step.
    if (VAR(yy) == 99) Overlay(self, 15, true);
    if (VAR(yy) == 297) Overlay(self, 15, true);
    // img goes on growing past 15, so a fixed frame 15 is laid over it to hold the picture.
    // Setting slot 0 here is what starts the count in Step.
    if (VAR(img) > 15) {
        VAR(trig)[0] = 1;
        Overlay(self, 15, false);
    }
    if (VAR(trig)[2] == 1) Overlay(self, 15, true);
}
