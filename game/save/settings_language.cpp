#include <cmath>
#include <string>

#include "game/save/save.h"
#include "game/save/save_layout.h"

namespace {
ZVLiteral L_settings_language_value_12e6fd61("settings: language value out of range, using 0");

// The settings whose values are gains: a gain outside 0 to 1 is no loudness the mixer takes.
const SZVVar* const kVolumes[] = {&g_VAR_volume_ini, &g_VAR_sfxvolume_ini};
}  // namespace

void Settings_CheckLanguage(ZVObjectBase*, ZVObjectBase*) {
    const ZVRValue& language = GVAR(language);
    for (int i = 0; i < 8; ++i) {
        if (language.Kind() == VALUE_NUMBER && language == i) return;
    }
    GVAR(language) = 0;
    ZVVQL_show_debug_message(L_settings_language_value_12e6fd61);
}

void Settings_CheckNumbers(ZVObjectBase*, ZVObjectBase*) {
    for (const save_layout::Setting& setting : save_layout::kSettings) {
        if (std::isfinite(ZVReal(ZVGlobal(setting.global)))) continue;
        ZVGlobal(setting.global) = setting.firstStart;
        ZVVQL_show_debug_message(
            ZVString((std::string("settings: ") + setting.key + " is not a finite number, using its default")
                         .c_str()));
    }
    for (const SZVVar* volume : kVolumes) {
        double value = ZVReal(ZVGlobal(*volume));
        if (value >= 0 && value <= 1) continue;
        ZVGlobal(*volume) = value < 0 ? 0.0 : 1.0;
        ZVVQL_show_debug_message(ZVString("settings: a volume outside 0 to 1, kept within it"));
    }
}
