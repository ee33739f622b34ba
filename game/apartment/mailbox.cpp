// The mailbox `card_mailbox`, the way into the apartment: a message chosen from the run's state, a
// "continue" that opens the apartment (and hands out the lighthouse key of a mystery just ended),
// and the box itself, which rattles now and then and logs a line when clicked.
#include <array>

#include "game/apartment/apartment.h"

namespace {
constexpr int32_t kMailbox = 224;
constexpr int32_t kRattle = 36;
constexpr int32_t kApartmentMusic = 56;
constexpr int32_t kMessagesBackstory = 2;

// The lighthouse key of board slots 1 to 5.
const std::array<SZVVar*, 5> kKeys = {&g_VAR_item_lighthousekeya, &g_VAR_item_lighthousekeyb,
                                      &g_VAR_item_lighthousekeyc, &g_VAR_item_lighthousekeyd,
                                      &g_VAR_item_lighthousekeye};

ZVRValue Home(ZVObjectBase* self, ZVObjectBase* other, int row) {
    return CALL(scrScript, row, GVAR(LOC_home));
}

// "continue" acted on: the music back to full, the mailbox gone, the apartment open.
void Enter(ZVObjectBase* self, ZVObjectBase* other) {
    //> audio_sound_gain(56, 1 * global.volume_ini, 0); thing(); instance_destroy(); instance_create(0, 0, card_home);
    FUNC(audio_sound_gain, kApartmentMusic, 1 * GVAR(volume_ini), 0);
    CALL(thing);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    CALL(instance_create, 0, 0, game_objects::card_home);
}
}  // namespace

//> (card_mailbox: Create)
//> click_init(); thing_pressed = ""; xxx = 0; locker = 0; ii = 0; timer = 0; click = 0;
//> instance_create(0, 0, o_curtain_big); image_index = 0; image_speed = 0;
//> audio_sound_gain(56, 0.5 * global.volume_ini, 0);
void vql_Object_card_mailbox_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    VAR(thing_pressed) = L_empty;
    VAR(xxx) = 0;
    VAR(locker) = 0;
    VAR(ii) = 0;
    VAR(timer) = 0;
    VAR(click) = 0;
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    ZVImageIndex(self) = 0;
    ZVImageSpeed(self) = 0;
    FUNC(audio_sound_gain, kApartmentMusic, 0.5 * GVAR(volume_ini), 0);
}

//> (card_mailbox: Step)
void vql_Object_card_mailbox_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    VAR(timer) += 1;
    if (VAR(timer) >= 10 - 5 * VAR(locker)) {
        VAR(timer) = 0;
        VAR(xxx) = ZVChoose(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 1);
    }
    //> if (xxx != 0 && ii == 0) { audio_play_sound_ext(36, 1, 0); ii = 1; }
    if (VAR(xxx) != 0 && VAR(ii) == 0) {
        CALL(audio_play_sound_ext, kRattle, 1, 0);
        VAR(ii) = 1;
    }
    if (VAR(xxx) == 0) VAR(ii) = 0;
}

//> (card_mailbox: Draw)
void vql_Object_card_mailbox_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> var plain = scrScript(12, global.LOC_ui); <LOC_home rows 24 to 29>
    const ZVRValue plainCaption = CALL(scrScript, 12, GVAR(LOC_ui));
    const ZVRValue clickLine = Home(self, other, 24);
    //> locker = check_mousecollision() ? 1 : 0;
    VAR(locker) = ZVBool(CALL(check_mousecollision)) ? 1 : 0;
    //> if (mouse_check_button_pressed(1) && locker == 1) log(scrScript(24, global.LOC_home));
    if (ZVBool(FUNC(mouse_check_button_pressed, 1)) && VAR(locker) == 1) CALL(log, clickLine);
    //> draw_sprite(spr_mailbox, 1, 0, 0);
    ZVVQL_draw_sprite(self, kMailbox, 1, 0, 0);
    //> draw_sprite(spr_mailbox, locker == 1 ? 2 : 0, xxx, 0);
    ZVVQL_draw_sprite(self, kMailbox, VAR(locker) == 1 ? 2.0f : 0.0f, static_cast<float>(ZVReal(VAR(xxx))),
                      0);
    //> if (global.backstory == 2) draw_sprite(spr_mailbox, 3, 0, 0);
    if (GVAR(backstory) == kMessagesBackstory) ZVVQL_draw_sprite(self, kMailbox, 3, 0, 0);
    //> text_init(7, c_black, fa_left, fa_top); draw_text(37, 11, scrScript(30, global.LOC_home));
    CALL(text_init, 7, c_black, fa_left, fa_top);
    FUNC(draw_text, 37, 11, Home(self, other, 30));
    bool nothingSolved = true;
    for (int k = 1; k <= 5; ++k) nothingSolved = nothingSolved && GVAR(mystery_solved)[k] == 0;
    if (GVAR(mystery_ended) > 0) {
        //>     option = scrScript(25, global.LOC_home); flavor = scrScript(27, global.LOC_home);
        VAR(option) = Home(self, other, 25);
        VAR(flavor) = Home(self, other, 27);
        if (VAR(thing_pressed) == L_continue && GVAR(warstwa) == 1) {
            //>         <enter>; global.mystery_ended = 0;
            Enter(self, other);
            GVAR(mystery_ended) = 0;
            //>         switch (global.chosen_mystery) { case <k>: global.<key of slot k> = 1; break; }  // k = 1 to 5, the keys of kKeys
            for (int k = 1; k <= 5; ++k)
                if (GVAR(chosen_mystery) == k) ZVGlobal(*kKeys[static_cast<size_t>(k - 1)]) = 1;
        }
        //> } else if (global.backstory == 2 && <slots 1 to 5 unsolved>) {
    } else if (GVAR(backstory) == kMessagesBackstory && nothingSolved) {
        //>     option = scrScript(26, global.LOC_home); flavor = scrScript(28, global.LOC_home); if (thing_pressed == "continue") <enter>
        VAR(option) = Home(self, other, 26);
        VAR(flavor) = Home(self, other, 28);
        if (VAR(thing_pressed) == L_continue) Enter(self, other);
        //> } else { option = scrScript(12, global.LOC_ui); flavor = scrScript(29, global.LOC_home); if (thing_pressed == "continue") <enter> }
    } else {
        VAR(option) = plainCaption;
        VAR(flavor) = Home(self, other, 29);
        if (VAR(thing_pressed) == L_continue) Enter(self, other);
    }
    if (GVAR(warstwa) == 1) CALL(clickable, 334, 181, 500, 198, L_continue);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 417, 21, VAR(flavor), VAR(sep), 161);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    FUNC(draw_text, 417, 184, VAR(option));
    CALL(gamepad_anchor, L_triangle, 417, 189.5, 334, 181, 0);
}
