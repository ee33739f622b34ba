/*
 * Resets the language to 0 and prints a debug message unless it is a number equal to a whole value
 * from 0 to 7.
 */
#include "game/save/save.h"

namespace {
ZVLiteral L_settings_language_value_12e6fd61("settings: language value out of range, using 0");
}  // namespace

void Settings_CheckLanguage(ZVObjectBase*, ZVObjectBase*) {
    const ZVRValue& language = GVAR(language);
    for (int i = 0; i < 8; ++i) {
        if (language.Kind() == VALUE_NUMBER && language == i) return;
    }
    GVAR(language) = 0;
    ZVVQL_show_debug_message(L_settings_language_value_12e6fd61);
}
