#include "runner/sprite/image_files.h"

#include "runner/data/save_area_files.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/image_decode.h"
#include "runner/sprite/sprite_runtime.h"

uint8_t* ReadImageFile(const char* name, int64_t* length) {
    *length = 0;
    if (name == nullptr) return nullptr;
    std::string path;
    if (!LoadSave::ReadPath(name, path)) return nullptr;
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

bool DecodedImage::Decode(const uint8_t* data, int32_t length, eImageKind kind) {
    Release();
    if (data == nullptr || length <= 0) return false;
    eImageKind found = ImageKindOf(data, static_cast<uint32_t>(length));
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
    if (m_pixels == nullptr || m_width <= 0 || m_height <= 0) {
        Release();
        return false;
    }
    return true;
}

PictureFile::~PictureFile() {
    Release();
}

void PictureFile::Release() {
    delete m_image;
    m_image = nullptr;
    MemoryManager::Free(m_data);
    m_data = nullptr;
    m_length = 0;
    m_width = m_height = -1;
    m_status = Status::kNone;
}

PictureFile::Status PictureFile::Read(const char* name, int64_t mostBytes) {
    Release();
    std::string path;
    int64_t size = name != nullptr && LoadSave::ReadPath(name, path) ? LoadSave::_GetSize(path.c_str()) : -1;
    if (size < 0) return m_status = Status::kMissing;
    if (size > mostBytes || size > INT32_MAX) return m_status = Status::kTooLarge;
    m_data = LoadSave::_ReadFile(path.c_str(), &m_length, static_cast<uint64_t>(mostBytes));
    if (m_data == nullptr) return m_status = Status::kUnreadable;
    if (!ReadImageSize(m_data, static_cast<int32_t>(m_length), &m_width, &m_height)) {
        MemoryManager::Free(m_data);
        m_data = nullptr;
        m_length = 0;
        return m_status = Status::kNotAnImage;
    }
    return m_status = Status::kMeasured;
}

PictureFile::Status PictureFile::Decode() {
    if (m_status != Status::kMeasured) return m_status;
    m_image = new DecodedImage();
    // The decode must give the size the header promised: that size was what the caller let in.
    if (!m_image->Decode(m_data, static_cast<int32_t>(m_length)) || m_image->Width() != m_width ||
        m_image->Height() != m_height) {
        delete m_image;
        m_image = nullptr;
        return m_status = Status::kUndecodable;
    }
    MemoryManager::Free(m_data);
    m_data = nullptr;
    m_length = 0;
    return m_status = Status::kDecoded;
}

int32_t PictureFile::AddSprite(bool removeBackground, int32_t xOrigin, int32_t yOrigin) {
    if (m_status != Status::kDecoded || m_image == nullptr) return -1;
    return Sprite_AddDecoded(m_image->Pixels(), m_image->Width(), m_image->Height(), removeBackground,
                             xOrigin, yOrigin);
}
