// Picture files for sprites made at run time from files a player supplies: a file is read and
// measured from its header before anything is decoded, so a caller can refuse a picture too large
// for it at no cost, then decoded once for any number of sprites (each as sprite_add makes one).
// PNG, JPEG and GIF files, read from the save area, else the game folder.
//
//     ZVPictureFile file;
//     if (file.Read(path, kMostBytes) == ZVPictureFile::Status::kMeasured &&
//         int64_t{file.Width()} * file.Height() <= kMostPixels &&
//         file.Decode() == ZVPictureFile::Status::kDecoded)
//         sprite = file.AddSprite(true, 8, 116);  // sprite_add(path, 0, 1, 0, 8, 116)
#pragma once

#include <cstdint>

class DecodedImage;

class ZVPictureFile {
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
    ZVPictureFile() = default;
    ~ZVPictureFile();
    ZVPictureFile(const ZVPictureFile&) = delete;
    ZVPictureFile& operator=(const ZVPictureFile&) = delete;

    // Reads the file whole, when it is at most `mostBytes` long, and measures its picture; any
    // earlier file is released first.
    Status Read(const char* name, int64_t mostBytes);
    // Decodes the pixels (once); kDecoded, or kUndecodable (the status as it is before a read).
    Status Decode();
    // A new sprite from the decoded pixels: its index, or -1 before a decode.
    int32_t AddSprite(bool removeBackground, int32_t xOrigin, int32_t yOrigin);
    // The same for the file's last sprite: the sprite takes the decoded pixels (no copy), and the
    // file is released.
    int32_t AddLastSprite(bool removeBackground, int32_t xOrigin, int32_t yOrigin);
    void Release();

    Status GetStatus() const { return m_status; }
    // The picture's size from its header (-1 before a file was measured).
    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }

private:
    Status m_status = Status::kNone;
    uint8_t* m_data = nullptr;  // the file's bytes until the decode, a memory-manager block
    int64_t m_length = 0;
    int32_t m_width = -1, m_height = -1;
    DecodedImage* m_image = nullptr;
};
