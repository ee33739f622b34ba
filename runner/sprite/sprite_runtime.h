// The sprite table's run-time operations: sprites added from image files (the save area first,
// then the game folder) or from pixels, empty slots, copies, assignment and deletion. New slots
// are named "__newsprite<index>"; a slot given back after a failed add takes its name out of the
// name map.
#pragma once

#include <cstdint>

// An added sprite from a file or a URL: its index, or -1.
int32_t Sprite_Add(const char* name, int32_t frames, bool precise, bool removeBackground, bool smooth,
                   bool fourth, int32_t xOrigin, int32_t yOrigin, bool placeholder);
// Reloads a slot from a file; true on success (a URL answers false at once).
bool Sprite_Replace(int32_t index, const char* name, int32_t frames, bool precise, bool removeBackground,
                    bool smooth, bool fourth, int32_t xOrigin, int32_t yOrigin);
int32_t Sprite_Add_Alpha(const char* name, int32_t frames, bool precise, bool ignored, int32_t xOrigin,
                         int32_t yOrigin);
bool Sprite_Replace_Alpha(int32_t index, const char* name, int32_t frames, bool precise, bool ignored,
                          int32_t xOrigin, int32_t yOrigin);
// From 32-bit pixels (alpha kept).
int32_t Sprite_Add_BIN(const uint32_t* pixels, int32_t width, int32_t height, int32_t frames, bool precise,
                       bool smooth, int32_t xOrigin, int32_t yOrigin);
// From decoded pixels, as Sprite_Add makes a sprite from an image file holding them (one frame,
// not precise, not smoothed, the bottom-left pixel's colour cleared when asked).
int32_t Sprite_AddDecoded(const uint32_t* pixels, int32_t width, int32_t height, bool removeBackground,
                          int32_t xOrigin, int32_t yOrigin);
// The same, the sprite taking the pixels' memory-manager block (freed at once when no sprite is made).
int32_t Sprite_AddDecodedBlock(uint32_t* block, int32_t width, int32_t height, bool removeBackground,
                               int32_t xOrigin, int32_t yOrigin);
int32_t Sprite_AddEmpty();
// Fills a sprite with the placeholder picture: a white disc on a clear 64 x 64 square, its origin
// at the centre (a player's avatar before its own arrives).
void Sprite_CreatePlaceholder(int32_t index);
bool Sprite_Delete(int32_t index);
int32_t Sprite_Duplicate(int32_t index);
bool Sprite_Assign(int32_t destination, int32_t source);
// Takes the name of a slot out of the name map (when it names that slot).
void Sprite_RemoveName(int32_t index);
// Gives back the last slot after a failed add.
void Sprite_GiveBackLast();

// A sprite whose image arrives later (an HTTP transfer, or a caller that delivers the image
// itself): the slot and how to build its frames.
struct SpriteLoadRequest {
    int32_t index = -1;
    int32_t frames = 1;
    int32_t xOrigin = 0, yOrigin = 0;
    int32_t options = 0;  // SPRITE_LOAD_* bits
};
enum : int32_t {
    SPRITE_LOAD_PRECISE = 1,
    SPRITE_LOAD_REMOVE_BACKGROUND = 2,
    SPRITE_LOAD_SMOOTH = 4,
    SPRITE_LOAD_FOURTH = 8,  // carried, not used by the loader
};
// The Other subtype of the image-loaded asynchronous event.
constexpr int32_t kImageLoadedEvent = 60;

// Appends an empty sprite, writes its index, and returns a new request for it (the caller deletes
// it when the image has been delivered).
SpriteLoadRequest* ZVCreateSpriteAsync(int32_t* index, int32_t xOrigin, int32_t yOrigin, int32_t frames,
                                       int32_t options);
// Delivers a transfer's outcome to the request's slot: always a new result map ("filename",
// "id", "http_status", "status": 0 with data, -1 without) whose handle goes to mapIndex; with
// status 200, data and a sprite still in the slot, the frames are built from the PNG, JPEG or
// GIF bytes (a failure is reported on the debug console) and the room's instances using the
// sprite get new boxes. Returns the image-loaded event.
int32_t Sprite_DeliverImage(const SpriteLoadRequest& request, const char* url, int32_t httpStatus,
                            const uint8_t* data, int32_t length, int32_t* mapIndex);

// The instances of the current room that use a sprite get a new box: lent by the object floor.
using SpriteRefreshHook = void (*)(int32_t spriteIndex);
extern SpriteRefreshHook g_SpriteRefreshHook;
