// The ending card every ending object shows: `ending_init`, the shared wait and jingle (the Step
// and Alarm 0 of `ending_doom`, which the roster's objects inherit), the card's drawing with its
// hidden button, and the hand-over to the end-of-run summary; the backdrop `ending_main`.
#include "game/endings/endings.h"

#include "game/festival/festival.h"

namespace {

constexpr int32_t kFillSprite = 75;
constexpr int kCardDepth = -200, kCurtainDepth = -1000;
constexpr int kJingleDelay = 5, kWait = 30;
constexpr int kTextWidth = 640;
// The button: a press strictly inside this rectangle of the card hands the run over.
constexpr int kButtonRight = 550, kButtonBottom = 300;
// The curtains that open the card, at its four quarters.
constexpr int kCurtains[4][2] = {{0, 0}, {512, 0}, {0, 288}, {512, 288}};
// The outline: each text drawn in black at these offsets of its anchor, then in white on it.
constexpr int kTopOutline[5][2] = {{342, 2}, {342, 1}, {341, 0}, {343, 0}, {342, -1}};
constexpr int kBottomOutline[5][2] = {{342, 306}, {342, 307}, {342, 309}, {341, 308}, {343, 308}};
}  // namespace

namespace endings {

void GrantAchievement(int row, int column) {
    if (GVAR(achiev)[row][column] == L_empty) GVAR(achiev)[row][column] = L_yes;
}
void GrantEnding(int ending) {
    if (GVAR(ending)[ending] == L_empty) GVAR(ending)[ending] = L_yes;
}

void HandOver(ZVObjectBase* self, ZVObjectBase* other) {
    //> o_newgod.endscreen = true;
    //> instance_destroy();
    //> with (o_newgod) endgame_check();
    ZVAt(game_objects::o_newgod, g_VAR_endscreen) = true;
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    WITH(game_objects::o_newgod) CALL(endgame_check);
}

//> draw_sprite_ext(75, 0, 0, 0, 683, 336, 0, c_white, 1);
//> draw_sprite(sprite_index, text_art, 0, 0);
//> text_init(2, c_black, 1, 0);
//> draw_text_hext(<x>, <y>, text_top, sep, 640);     // each offset of kTopOutline (650 wide for ending_reason)
//> draw_text_hext(<x>, <y>, text_bottom, sep, 640);  // each offset of kBottomOutline
//> text_init(2, c_white, 1, 0);
//> draw_text_hext(342, 0, text_top, sep, 640);
//> draw_text_hext(342, 308, text_bottom, sep, 640);
//> if (timer == 0) clickable_hidden(0, 0, 550, 300, "end");
//> if (thing_pressed == "end") { thing(); o_newgod.endscreen = true; instance_destroy(); with (o_newgod) endgame_check(); }
void DrawEndingCard(ZVObjectBase* self, ZVObjectBase* other, int topWidth, bool demoAware, bool armed) {
    ZVVQL_draw_sprite_ext(self, kFillSprite, 0, 0, 0, 683, 336, 0, c_white, 1);
    ZVVQL_draw_sprite(self, ZVInt(VAR(sprite_index)), static_cast<float>(ZVReal(VAR(text_art))), 0, 0);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    for (const auto& [x, y] : kTopOutline) CALL(draw_text_hext, x, y, VAR(text_top), VAR(sep), topWidth);
    for (const auto& [x, y] : kBottomOutline)
        CALL(draw_text_hext, x, y, VAR(text_bottom), VAR(sep), kTextWidth);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 342, 0, VAR(text_top), VAR(sep), topWidth);
    CALL(draw_text_hext, 342, 308, VAR(text_bottom), VAR(sep), kTextWidth);
    if (armed || VAR(timer) == 0) CALL(clickable_hidden, 0, 0, kButtonRight, kButtonBottom, L_end);
    if (VAR(thing_pressed) == L_end && (!demoAware || GVAR(paxdemo) == 0)) {
        CALL(thing);
        HandOver(self, other);
    }
    //> (ending_reason, ending_stamina) if (thing_pressed == "end" && global.paxdemo == 1) {
    //>     thing(); audio_stop_all();
    //>     if (global.target_platform == 1) room_goto(2);
    //>     if (global.target_platform == 0) { if (global.debug == 1) game_restart(); else room_goto(2); }
    //> }
    if (demoAware && VAR(thing_pressed) == L_end && GVAR(paxdemo) == 1) festival::LeaveDemo(self, other);
}

}  // namespace endings

//> function ending_init(jingle) {
//>     click_init();
//>     endscreen = true;
//>     jingle = argument0;
//>     aa = instance_create(<x>, <y>, o_curtain_big); aa.depth = -1000;  // each quarter of kCurtains
//>     overload.hud_sprite = 0;
//>     hh = 0;
//>     audio_stop_all();
//>     alarm[0] = 5;
//>     depth = -200;
//>     timer = 30;
//> }
ZVRValue& vql_Script_ending_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    CALL(click_init);
    VAR(endscreen) = true;
    VAR(jingle) = arg[0];
    for (const auto& [x, y] : kCurtains) {
        VAR(aa) = CALL(instance_create, x, y, game_objects::o_curtain_big);
        ZVAt(VAR(aa), g_VAR_depth) = kCurtainDepth;
    }
    ZVAt(game_objects::overload, g_VAR_hud_sprite) = 0;
    VAR(hh) = 0;
    FUNC(audio_stop_all);
    ZVAlarm(self, 0) = kJingleDelay;
    ZVDepth(self) = kCardDepth;
    VAR(timer) = kWait;
    return result;
}

//> (ending_doom: Alarm 0, which the endings without their own inherit)
//> audio_stop_all();
//> audio_play_sound(jingle, 100, false);
//> audio_sound_gain(jingle, global.volume_ini, 0);
//> with (o_combat_message) instance_destroy();
void vql_Object_ending_doom_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FUNC(audio_stop_all);
    FUNC(audio_play_sound, VAR(jingle), 100, false);
    FUNC(audio_sound_gain, VAR(jingle), GVAR(volume_ini), 0);
    WITH(game_objects::o_combat_message) ZVVQL_instance_destroy(self, other, 0, nullptr);
}

//> (ending_doom: Step, which the endings without their own inherit; ending_scissorwoman's and
//>  ending_otherworld's own do the same)
//> a = 0;
//> if (timer > 0) timer -= 1;
//> click_load();
void vql_Object_ending_doom_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(a) = 0;
    if (VAR(timer) > 0) VAR(timer) -= 1;
    CALL(click_load);
}
void vql_Object_ending_scissorwoman_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(timer) > 0) VAR(timer) -= 1;
    CALL(click_load);
}
void vql_Object_ending_otherworld_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(timer) > 0) VAR(timer) -= 1;
    CALL(click_load);
}

// The Draw of every ending but ending_main: the standard card; ending_reason and ending_stamina
// leave for the title in the demo build, and ending_reason's top text wraps at 650.
void vql_Object_ending_doom_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    EndingCardDraw(self, other);
}
void EndingCardDraw(ZVObjectBase* self, ZVObjectBase* other) {
    endings::DrawEndingCard(self, other, kTextWidth, false, false);
}
void vql_Object_ending_reason_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    endings::DrawEndingCard(self, other, 650, true, false);
}
void vql_Object_ending_stamina_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    endings::DrawEndingCard(self, other, kTextWidth, true, false);
}

//> (ending_acid: left press) o_newgod.endscreen = true; instance_destroy(); with (o_newgod) endgame_check();
void vql_Object_ending_acid_Mouse_4(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    endings::HandOver(self, other);
}

//> (ending_main: Create) x = 85; y = 24;
//> aa = instance_create(x, y, o_curtain_big); aa.depth = -1000;
//> audio_stop_all(); alarm[0] = 5; timer = 30;
void vql_Object_ending_main_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVX(self) = 85;
    ZVY(self) = 24;
    VAR(aa) = CALL(instance_create, VAR(x), VAR(y), game_objects::o_curtain_big);
    ZVAt(VAR(aa), g_VAR_depth) = kCurtainDepth;
    FUNC(audio_stop_all);
    ZVAlarm(self, 0) = kJingleDelay;
    VAR(timer) = kWait;
}
//> (ending_main: Draw) draw_sprite(sprite_index, 8, x, y);
void vql_Object_ending_main_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite(self, ZVInt(VAR(sprite_index)), 8, static_cast<float>(ZVReal(VAR(x))),
                      static_cast<float>(ZVReal(VAR(y))));
}
