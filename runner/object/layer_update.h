// The per-step movement of a room's layers (CRoom::UpdateLayers, room.h) and what it shares with
// the element builtins: a sprite's frame count and the image index rule of sprite elements.
#pragma once

#include <cstdint>

struct CLayerSpriteElement;

// The frames of a sprite: 0 when it does not exist; for a skeletal sprite 1 without skeleton
// data, else its default animation's frame count (truncated).
int32_t GetSpriteFrames(int32_t spriteIndex);

// Sets a sprite element's image index. For a sprite whose frames come from a sequence the index
// is wrapped into the key count and the head moves to the same fraction of that key; any other
// index is stored as given.
void SetLayerSpriteImageIndex(CLayerSpriteElement* element, float index);
