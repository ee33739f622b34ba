/*
 * Keeps the state of one video in g_VideoState and answers the video calls from it, with no
 * decoding behind them. Opening and closing set the state as a whole, while pause and resume
 * change it only when a player exists. Loop and volume are stored at any time, even before an
 * open, and both survive a close.
 */
#include "runner/audio/video_playback.h"

#include "runner/platform/console.h"

VideoState g_VideoState;

void ZVVideoOpen(const char*) {
    VideoState& video = g_VideoState;
    video.surfaceStatus = -2;
    video.playerExists = true;
    // The item fails to become ready: the platform log gets the failure, nothing else changes.
    dbg_csol->Output("Error attempting to play media\n");
    video.status = 1;
}

void ZVVideoClose() {
    g_VideoState.status = 0;
    g_VideoState.playerExists = false;
    g_VideoState.surfaceStatus = -2;
}

bool ZVVideoDraw(void*, int, int) {
    return false;
}

double ZVVideoW() {
    return 0.0;
}

double ZVVideoH() {
    return 0.0;
}

// Without a player the answer is -2, whatever surfaceStatus holds.
double ZVVideoStatus() {
    return g_VideoState.playerExists ? g_VideoState.surfaceStatus : -2.0;
}

void ZVVideoPause() {
    if (g_VideoState.playerExists) g_VideoState.status = 3;
}

void ZVVideoResume() {
    if (g_VideoState.playerExists) g_VideoState.status = 2;
}

// The switch arrives as a double: 0.5 and above turn looping on.
void ZVVideoEnableLoop(double on) {
    g_VideoState.looping = on >= 0.5;
}

void ZVVideoSeekTo(double) {}

double ZVVideoGetDuration() {
    return 0.0;
}

double ZVVideoGetPosition() {
    return 0.0;
}

double ZVVideoGetStatus() {
    return g_VideoState.status;
}

double ZVVideoGetFormat() {
    return 0.0;
}

double ZVVideoIsLooping() {
    return g_VideoState.looping ? 1.0 : 0.0;
}

double ZVVideoGetVolume() {
    return g_VideoState.volume;
}

void ZVVideoSetVolume(double volume) {
    g_VideoState.volume = volume;
}
