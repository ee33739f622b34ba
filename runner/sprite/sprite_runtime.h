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
int32_t Sprite_AddEmpty();
bool Sprite_Delete(int32_t index);
int32_t Sprite_Duplicate(int32_t index);
bool Sprite_Assign(int32_t destination, int32_t source);
// Takes the name of a slot out of the name map (when it names that slot).
void Sprite_RemoveName(int32_t index);
// Gives back the last slot after a failed add.
void Sprite_GiveBackLast();

// The instances of the current room that use a sprite get a new box: lent by the object floor.
using SpriteRefreshHook = void (*)(int32_t spriteIndex);
extern SpriteRefreshHook g_SpriteRefreshHook;
