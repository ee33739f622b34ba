/*
 * Reads image files and decodes PNG, JPEG or GIF bytes into a pixel block held by a DecodedImage.
 * The image frees its block on Release, on the next Decode or on destruction, unless TakePixels
 * has handed it over.
 */
#include "runner/sprite/image_files.h"

#include "runner/data/save_area_files.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/image_decode.h"

uint8_t* ReadImageFile(const char* name, int64_t* length) {
    *length = 0;
    if (name == nullptr) return nullptr;
    std::string path;
    if (!LoadSave::ReadPath(name, path)) return nullptr;
    // The size limit goes along with the read.
    return LoadSave::_ReadFile(path.c_str(), length, static_cast<uint64_t>(kLargestImageFile));
}

DecodedImage::~DecodedImage() {
    Release();
}

void DecodedImage::Release() {
    MemoryManager::Free(m_pixels);
    m_pixels = nullptr;
    m_width = m_height = 0;
}

uint32_t* DecodedImage::TakePixels() {
    auto* pixels = reinterpret_cast<uint32_t*>(m_pixels);
    // Forgetting the pointer passes ownership to the caller; Release will not free that block.
    m_pixels = nullptr;
    m_width = m_height = 0;
    return pixels;
}

bool DecodedImage::Decode(const uint8_t* data, int32_t length, eImageKind kind) {
    Release();
    if (data == nullptr || length <= 0) return false;
    eImageKind found = ImageKindOf(data, static_cast<uint32_t>(length));
    // The kind is judged from the data; a caller that names one gets a failure when the two
    // differ.
    if (kind != eImage_Unknown && found != kind) return false;
    switch (found) {
        case eImage_PNG: {
            // A decode of its own, not the shared slot: the image may live on while other PNGs decode.
            zvPNGFile record;
            record.checks = PNGChecks::kVerify;
            m_pixels = ReadPNGFileCustomContext(&record, data, length, &m_width, &m_height, false);
            FreePNG(&record, false);
            break;
        }
        case eImage_JPEG:
            m_pixels = ReadJPEGFile(data, length, &m_width, &m_height, false);
            break;
        case eImage_GIF:
            m_pixels = ReadGIFFile(data, length, &m_width, &m_height, false);
            break;
        default:
            return false;
    }
    // Also clears a size left behind by a failed decode.
    if (m_pixels == nullptr || m_width <= 0 || m_height <= 0) {
        Release();
        return false;
    }
    return true;
}
