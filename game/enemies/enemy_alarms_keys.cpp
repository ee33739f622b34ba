// The enemies' own alarms and keys: the glitch bursts of something truly evil, the Shiokawa school
// and the roommate, the evil's own music, and the developer's keys of the dream devourer (lose or
// win the story fight at once) and of the gardener (the third layer flies off).
#include "game/enemies/enemies.h"

namespace {
ZVLiteral L_dream_devourer_story_8a3d7229("[dream devourer]: story fight: ");

using namespace game_objects;

// The evil's burst of glitches, and its music: the sound, played looped at a lowered pitch.
constexpr int32_t kEvilGlitches = 4, kEvilMusic = 14;
constexpr double kEvilPitch = 0.8;
}  // namespace

// A delay drawn below 1 stores 0, which never fires: the bursts then end.
//> // nenm_059_somethingtrulyevil: Alarm 2
void vql_Object_nenm_059_somethingtrulyevil_Alarm_2(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVAlarm(self, 2) = ZVVQL_random(300);
    CALL(create_glitch, kEvilGlitches);
}

//> // nenm_059_somethingtrulyevil: Alarm 3
void vql_Object_nenm_059_somethingtrulyevil_Alarm_3(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FUNC(audio_play_sound, kEvilMusic, 1, 1);
    FUNC(audio_sound_gain, kEvilMusic, 1 * GVAR(volume_ini), 0);
    FUNC(audio_sound_pitch, kEvilMusic, kEvilPitch);
}

//> // nenm_088_shiokawaschool: Alarm 2
//> <the glitch burst>
void vql_Object_nenm_088_shiokawaschool_Alarm_2(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    GlitchBurst(self, other);
}

//> // nenm_097_roomate: Alarm 2
//> <the glitch burst>
void vql_Object_nenm_097_roomate_Alarm_2(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    GlitchBurst(self, other);
}

// The combat's step then takes the investigator's collapse as it comes.
//> // nenm_018_dreamdevourer: Key Press M
void vql_Object_nenm_018_dreamdevourer_KeyPress_77(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(debug) != 1) return;
    ZVVQL_show_debug_message(L_dream_devourer_story_8a3d7229 + FUNC(string, VAR(story_combat)));
    GVAR(body) = 0;
    GVAR(sanity) = 0;
    GVAR(mystery_rested) = 0;
    GVAR(mystery_end_choice) = 0;
}

// The combat's step then runs the victory.
//> // nenm_018_dreamdevourer: Key Press N
void vql_Object_nenm_018_dreamdevourer_KeyPress_78(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(debug) != 1) return;
    VAR(enemy_health) = 0;
}

//> // nenm_062_shirothegardener: Key Press U
void vql_Object_nenm_062_shirothegardener_KeyPress_85(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(debug) != 1) return;
    VAR(flyaway)[3] = true;
    CALL(instance_create, 100, -64, o_effect_bloodsplat);
}
