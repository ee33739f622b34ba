/*
 * Holds the one shared factory table, both entries null until installed.
 */
#include "runner/platform/audio_output.h"

PlatformAudioHooks g_PlatformAudio;
