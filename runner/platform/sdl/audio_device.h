// The SDL audio devices behind runner/platform/audio_output.h: the runner installs these factories
// into g_PlatformAudio at start-up.
#pragma once

class PlatformAudioOutput;
class PlatformAudioCapture;

PlatformAudioOutput* CreateSDLAudioOutput();
PlatformAudioCapture* CreateSDLAudioCapture();
