// Video playback, one video at a time, as the video builtins call it.
//
// This platform has no media framework behind it: every item fails the way an item the framework
// cannot play fails. Opening creates the player object, sets the status to 1 (preparing) and
// logs "Error attempting to play media"; no frame is ever ready (ZVVideoStatus stays -2, the
// size 0, ZVVideoDraw false) and no start or end event is posted. Pause, resume, loop, volume and
// close change their stored values.
#pragma once

#include <cstdint>

struct VideoState {
    bool playerExists = false;  // mVideo
    bool looping = false;
    int32_t status = 0;          // video_status: 0 closed, 1 preparing, 2 playing, 3 paused
    int32_t surfaceStatus = -2;  // VideoToSurfaceStatus
    double volume = 1.0;
};
extern VideoState g_VideoState;

void ZVVideoOpen(const char* path);
void ZVVideoClose();
bool ZVVideoDraw(void* buffer, int width, int height);
double ZVVideoW();
double ZVVideoH();
double ZVVideoStatus();
void ZVVideoPause();
void ZVVideoResume();
void ZVVideoEnableLoop(double on);
void ZVVideoSeekTo(double milliseconds);
double ZVVideoGetDuration();
double ZVVideoGetPosition();
double ZVVideoGetStatus();
double ZVVideoGetFormat();
double ZVVideoIsLooping();
double ZVVideoGetVolume();
void ZVVideoSetVolume(double volume);
