// Texture pages: the images of sprite frames, palettes and font atlases packed onto square pages
// in rows (each image keeps a pixel of space around it), and the pages as PNG files.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/devdata/placeholders.h"

namespace devdata {

struct PagePlace {
    int32_t page = 0;
    int32_t x = 0;
    int32_t y = 0;
};

class TexturePacker {
public:
    explicit TexturePacker(int32_t pageSize) : m_pageSize(pageSize) {}
    // Puts the image on the current page, or on a new one when it is full; an image larger than
    // a page is refused (answers page -1).
    PagePlace Add(const Image& image);
    const std::vector<Image>& Pages() const { return m_pages; }

private:
    int32_t m_pageSize;
    std::vector<Image> m_pages;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_rowHeight = 0;
};

// The image as a PNG file of 8-bit RGBA (libpng).
std::vector<uint8_t> EncodePng(const Image& image);

}  // namespace devdata
