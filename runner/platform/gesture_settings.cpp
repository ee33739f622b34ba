/*
 * Defines the one shared settings object, starting from the header's defaults.
 */
#include "runner/platform/gesture_settings.h"

GestureSettings g_GestureSettings;
