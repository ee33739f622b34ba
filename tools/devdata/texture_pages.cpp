/*
 * Places images left to right in rows. When a row is full the next one starts below it, when a
 * page is full a new page is begun, and space left in earlier rows or pages is not used again.
 */
#include "tools/devdata/texture_pages.h"

#include "tools/gamedata_writer/image_encoders.h"

namespace devdata {

namespace {
constexpr int32_t kSpacing = 1;
}  // namespace

PagePlace TexturePacker::Add(const Image& image) {
    // The spacing counts towards the size, so with 256-pixel pages a side of 255 fits and one of
    // 256 is refused.
    if (image.width + kSpacing > m_pageSize || image.height + kSpacing > m_pageSize)
        return PagePlace{-1, 0, 0};
    if (m_pages.empty()) m_pages.emplace_back(m_pageSize, m_pageSize);
    if (m_x + image.width + kSpacing > m_pageSize) {
        m_x = 0;
        m_y += m_rowHeight;
        m_rowHeight = 0;
    }
    if (m_y + image.height + kSpacing > m_pageSize) {
        m_pages.emplace_back(m_pageSize, m_pageSize);
        m_x = m_y = m_rowHeight = 0;
    }
    PagePlace place{static_cast<int32_t>(m_pages.size()) - 1, m_x, m_y};
    m_pages.back().Blit(image, m_x, m_y);
    m_x += image.width + kSpacing;
    m_rowHeight = std::max(m_rowHeight, image.height + kSpacing);
    return place;
}

std::vector<uint8_t> EncodePng(const Image& image) {
    return gamedata::EncodePng(image.rgba.data(), image.width, image.height);
}

}  // namespace devdata
