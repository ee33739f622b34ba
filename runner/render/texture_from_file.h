// Textures made from an image file held in memory (the engine's raw form or PNG).
#pragma once

#include <cstdint>

struct Texture;
struct ImageInfo;

// A texture over the image bytes; `info`, when given, receives its size and format. Null data
// gives a texture from no data.
Texture* Graphics_CreateTextureFromFile(const unsigned char* data, uint32_t size, ImageInfo* info, int format,
                                        bool scaled);
