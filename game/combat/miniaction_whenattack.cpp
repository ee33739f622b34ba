// What a hit of the investigator sets off besides its damage: the scissors that cost doom, the
// mangled hand that hurts, and two enemies whose art changes when they are struck.
#include "game/combat/combat.h"

namespace {
using namespace game_objects;

// The swimmer's bloated art and the frame it bursts into; the sound of the burst.
constexpr int32_t kSwimmerFrame = 29, kBurstFrame = 30, kBurstSound = 69;
}  // namespace

ZVRValue& vql_Script_miniaction_whenattack(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (GVAR(item_eq_name) == ZVAt(_transl, g_VAR_trnsl_scissors)[0]) {
        VAR(miniroll) = ZVChoose(0, 0, 0, 0, 0, 1, 1, 1);
        if (VAR(miniroll) == 1) {
            CALL(log, ZVAt(_transl, g_VAR_trnsl_scissors)[4]);
            CALL(doom_add, 1);
        }
    }
    if (GVAR(status_mangledhand) > 0) {
        VAR(miniroll) = ZVChoose(0, 0, 1);
        if (VAR(miniroll) == 1) {
            CALL(log, ZVAt(_transl, g_VAR_trnsl_stat_mangledhand)[4]);
            CALL(event_stamina_loss, 1);
        }
    }
    //> if (monster_skill_name == _transl.e11_setup[2] && enemy_sprite[0][0] == 29) {
    //>     miniroll = choose(0, 0, 1);
    //>     if (miniroll == 1) {
    //>         enemy_sprite[0][0] = 30; enemy_sprite[0][1] = 30; enemy_sprite[0][3] = 30;
    //>         sprite_timer[0] = 0; specialsprite_timer[0] = 0;
    //>         instance_create(0, 0, o_effect_bloodsplat);
    //>         audio_play_sound_ext(69, 1, 0);
    //>         event_stamina_loss(1);
    //>     }
    //> }
    if (VAR(monster_skill_name) == ZVAt(_transl, g_VAR_e11_setup)[2] &&
        VAR(enemy_sprite)[0][0] == kSwimmerFrame) {
        VAR(miniroll) = ZVChoose(0, 0, 1);
        if (VAR(miniroll) == 1) {
            VAR(enemy_sprite)[0][0] = kBurstFrame;
            VAR(enemy_sprite)[0][1] = kBurstFrame;
            VAR(enemy_sprite)[0][3] = kBurstFrame;
            VAR(sprite_timer)[0] = 0;
            VAR(specialsprite_timer)[0] = 0;
            CALL(instance_create, 0, 0, o_effect_bloodsplat);
            CALL(audio_play_sound_ext, kBurstSound, 1, 0);
            CALL(event_stamina_loss, 1);
        }
    }
    //> if (enemy_name == _transl.e23_setup[0] && enemy_sprite[1][3] != 0) {
    //>     enemy_sprite[1][0] = 0; enemy_sprite[1][1] = 0; enemy_sprite[1][3] = 0;
    //>     sprite_timer[1] = 0; specialsprite_timer[0] = 0;
    //>     instance_create(0, 0, o_effect_bloodsplat);
    //>     log(_transl.e23[8]);
    //> }
    if (VAR(enemy_name) == ZVAt(_transl, g_VAR_e23_setup)[0] && VAR(enemy_sprite)[1][3] != 0) {
        VAR(enemy_sprite)[1][0] = 0;
        VAR(enemy_sprite)[1][1] = 0;
        VAR(enemy_sprite)[1][3] = 0;
        VAR(sprite_timer)[1] = 0;
        VAR(specialsprite_timer)[0] = 0;
        CALL(instance_create, 0, 0, o_effect_bloodsplat);
        CALL(log, ZVAt(_transl, g_VAR_e23)[8]);
    }
    return result;
}
