// Image files for sprites and backgrounds made at run time: read whole from the save area, else
// the game folder (up to a size limit), and decoded to RGBA pixels by their first bytes (PNG, JPEG
// or GIF) within the decoders' bounds.
#pragma once

#include <cstdint>

#include "runner/render/image_formats.h"

// The largest image file read.
constexpr int64_t kLargestImageFile = int64_t{256} << 20;

class DecodedImage;

// The file's bytes (a memory-manager block the caller frees), or null when it is in neither area
// or larger than the limit.
uint8_t* ReadImageFile(const char* name, int64_t* length);

// An image file read once for several sprites: measured from its header before anything is
// decoded, decoded at most once, and any number of sprites made from that one decode, each as
// sprite_add would make it from the file (one frame, no smoothing, the colour of the bottom-left
// pixel cleared when asked). PNG, JPEG and GIF files, read from the save area, else the game
// folder.
class PictureFile {
public:
    enum class Status {
        kNone,         // nothing read yet
        kMissing,      // no file of that name in either area
        kTooLarge,     // larger than the reader was asked to read
        kUnreadable,   // there, but it could not be read whole
        kNotAnImage,   // no PNG, JPEG or GIF header, or a size beyond the decode bounds
        kMeasured,     // read and measured
        kUndecodable,  // measured, but its data does not decode to that size
        kDecoded,      // its pixels are held
    };
    PictureFile() = default;
    ~PictureFile();
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    // Reads the file whole, when it is at most `mostBytes` long, and measures its picture. The
    // status says how it went; any earlier file is released first.
    Status Read(const char* name, int64_t mostBytes);
    // Decodes the pixels (once); kDecoded, or kUndecodable.
    Status Decode();
    // A new sprite from the decoded pixels: its index, or -1 before a decode.
    int32_t AddSprite(bool removeBackground, int32_t xOrigin, int32_t yOrigin);
    void Release();

    Status GetStatus() const { return m_status; }
    // The picture's size from its header (-1 before a file was measured).
    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }

private:
    Status m_status = Status::kNone;
    uint8_t* m_data = nullptr;
    int64_t m_length = 0;
    int32_t m_width = -1, m_height = -1;
    DecodedImage* m_image = nullptr;
};

// One decoded image; its pixels are released with it.
class DecodedImage {
public:
    DecodedImage() = default;
    ~DecodedImage();
    DecodedImage(const DecodedImage&) = delete;
    DecodedImage& operator=(const DecodedImage&) = delete;

    // Decodes with the decoder of `kind` (eImage_Unknown: the one the first bytes name); false
    // when the data is not such an image or does not decode.
    bool Decode(const uint8_t* data, int32_t length, eImageKind kind = eImage_Unknown);

    const uint32_t* Pixels() const { return reinterpret_cast<const uint32_t*>(m_pixels); }
    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }

private:
    void Release();

    uint8_t* m_pixels = nullptr;  // a memory-manager block
    int32_t m_width = 0, m_height = 0;
};
