// The setting steppers: music volume, effect volume, palette and language, one step per call,
// with the calling screen as self. None of them saves; the caller does.
#include "game/options/options.h"

namespace {
// The levels of each volume, lowest first: a step moves to the neighbouring level, and a value
// off the table to the bottom ("down") or the top ("up").
const double kMusicLevels[] = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1};
const double kEffectLevels[] = {0, 0.15, 0.4, 0.6, 0.8, 1};

template <size_t N>
ZVRValue Step(const double (&levels)[N], const ZVRValue& current, const ZVRValue& word,
              const ZVRValue& kept) {
    if (word == L_down) {
        for (size_t i = N - 1; i > 0; --i)
            if (current == levels[i]) return levels[i - 1];
        return levels[0];
    }
    if (word == L_up) {
        for (size_t i = 0; i + 1 < N; ++i)
            if (current == levels[i]) return levels[i + 1];
        return levels[N - 1];
    }
    // Another word: the volume stays as it is.
    return kept;
}
}  // namespace

//> function options_volume(argument0) {
//>     thing();
//>     if (argument0 == "down") { if (global.volume_ini == <level>) new_value = <the level below>; else new_value = 0; }
//>     if (argument0 == "up") { if (global.volume_ini == <level>) new_value = <the level above>; else new_value = 1; }
//>         // each level of kMusicLevels, as else-ifs
//>     global.volume_ini = new_value;
//>     audio_sound_gain(51, global.volume_ini, 0);
//>     audio_sound_gain(56, global.volume_ini, 0);
//> }
ZVRValue& vql_Script_options_volume(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    CALL(thing);
    VAR(new_value) = Step(kMusicLevels, GVAR(volume_ini), arg[0], GVAR(volume_ini));
    GVAR(volume_ini) = VAR(new_value);
    FUNC(audio_sound_gain, 51, GVAR(volume_ini), 0);
    FUNC(audio_sound_gain, 56, GVAR(volume_ini), 0);
    return result;
}

//> function options_sfxvolume(argument0) {
//>     thing();
//>     if (argument0 == "down") { if (global.sfxvolume_ini == <level>) new_value = <the level below>; else new_value = 0; }
//>     if (argument0 == "up") { if (global.sfxvolume_ini == <level>) new_value = <the level above>; else new_value = 1; }
//>         // each level of kEffectLevels, as else-ifs
//>     global.sfxvolume_ini = new_value;
//>     audio_play_sound_ext(70, 1, 0);
//> }
ZVRValue& vql_Script_options_sfxvolume(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    CALL(thing);
    VAR(new_value) = Step(kEffectLevels, GVAR(sfxvolume_ini), arg[0], GVAR(sfxvolume_ini));
    GVAR(sfxvolume_ini) = VAR(new_value);
    CALL(audio_play_sound_ext, 70, 1, 0);
    return result;
}

//> function options_palette(argument0) {
//>     thing_pressed = "";
//>     pallete_temp = global.my_palette;
//>     if (argument0 == "zero") global.my_palette = 1;
//>     else if (argument0 == "plus" && pallete_temp < pallete_max) global.my_palette = pallete_temp + 1;
//>     else if (argument0 == "minus" && pallete_temp > 1) global.my_palette = pallete_temp - 1;
//>     else if (argument0 == "max") global.my_palette = pallete_max;
//> }
ZVRValue& vql_Script_options_palette(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    VAR(thing_pressed) = L_empty;
    VAR(pallete_temp) = GVAR(my_palette);
    if (arg[0] == L_zero) {
        GVAR(my_palette) = 1;
    } else if (arg[0] == L_plus && VAR(pallete_temp) < VAR(pallete_max)) {
        GVAR(my_palette) = VAR(pallete_temp) + 1;
    } else if (arg[0] == L_minus && VAR(pallete_temp) > 1) {
        GVAR(my_palette) = VAR(pallete_temp) - 1;
    } else if (arg[0] == L_max) {
        GVAR(my_palette) = VAR(pallete_max);
    }
    return result;
}

//> function options_language(argument0) {
//>     thing_pressed = "";
//>     global.language = argument0;
//> }
ZVRValue& vql_Script_options_language(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    VAR(thing_pressed) = L_empty;
    GVAR(language) = arg[0];
    return result;
}
