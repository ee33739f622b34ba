#include "tools/devdata/texture_pages.h"

#include <png.h>

#include <stdexcept>

namespace devdata {

namespace {
constexpr int32_t kSpacing = 1;

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}
}  // namespace

PagePlace TexturePacker::Add(const Image& image) {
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
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) throw std::runtime_error("libpng: no write structure");
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng: the page could not be encoded");
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int32_t y = 0; y < image.height; ++y) {
        png_write_row(png, image.rgba.data() + static_cast<size_t>(y) * image.width * 4);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace devdata
