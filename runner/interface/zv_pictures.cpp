/*
 * Turns a picture file into sprites in steps that m_status guards: Read loads the bytes and
 * measures the header, Decode swaps those bytes for pixels, and the add methods need those pixels.
 * A call out of turn changes nothing and answers the current status or -1. Release returns the
 * object to its empty state, so it can be reused.
 */
#include "runner/interface/zv_pictures.h"

#include <cstdint>
#include <string>

#include "runner/data/save_area_files.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/image_decode.h"
#include "runner/sprite/image_files.h"
#include "runner/sprite/sprite_runtime.h"

ZVPictureFile::~ZVPictureFile() {
    Release();
}

void ZVPictureFile::Release() {
    delete m_image;
    m_image = nullptr;
    MemoryManager::Free(m_data);
    m_data = nullptr;
    m_length = 0;
    m_width = m_height = -1;
    m_status = Status::kNone;
}

ZVPictureFile::Status ZVPictureFile::Read(const char* name, int64_t mostBytes) {
    Release();
    std::string path;
    // A null name and a path that does not resolve both become -1, so they report kMissing.
    int64_t size = name != nullptr && LoadSave::ReadPath(name, path) ? LoadSave::_GetSize(path.c_str()) : -1;
    if (size < 0) return m_status = Status::kMissing;
    // The length is cast to int32_t below, so a 3,000,000,000-byte file is refused even when
    // mostBytes is 4,000,000,000.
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

ZVPictureFile::Status ZVPictureFile::Decode() {
    // A second call after a success answers kDecoded without decoding again.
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

int32_t ZVPictureFile::AddSprite(bool removeBackground, int32_t xOrigin, int32_t yOrigin) {
    if (m_status != Status::kDecoded || m_image == nullptr) return -1;
    return Sprite_AddDecoded(m_image->Pixels(), m_image->Width(), m_image->Height(), removeBackground,
                             xOrigin, yOrigin);
}

int32_t ZVPictureFile::AddLastSprite(bool removeBackground, int32_t xOrigin, int32_t yOrigin) {
    if (m_status != Status::kDecoded || m_image == nullptr) return -1;
    int32_t width = m_image->Width(), height = m_image->Height();
    // Size and pixels are taken before Release, which deletes the image and sets the status to
    // kNone; later adds answer -1.
    uint32_t* pixels = m_image->TakePixels();
    Release();
    return Sprite_AddDecodedBlock(pixels, width, height, removeBackground, xOrigin, yOrigin);
}
