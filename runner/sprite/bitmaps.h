// Bitmaps: the platform bitmap (IBitmap, a pixel block with a fixed header and locked-row
// access), the loader that wraps decoded 32-bit pixels as a single frame (IBitmapLoader), and the
// runner's in-memory 32-bit image CBitmap32 (alpha in the top byte of each pixel word), which
// sprites built at run time keep per frame: made from a platform bitmap with or without its
// alpha, the bottom-left pixel's colour removed and the edges softened when asked.
#pragma once

#include <cstdint>

struct tagZVRECT;

enum TPixelFormat : int32_t {
    PIXEL_FORMAT_1 = 1,
    PIXEL_FORMAT_4 = 2,
    PIXEL_FORMAT_8 = 3,
    PIXEL_FORMAT_15 = 4,
    PIXEL_FORMAT_16 = 5,
    PIXEL_FORMAT_24 = 6,
    PIXEL_FORMAT_32 = 7,
};
// The format a bit depth stands for (any depth not listed: 32-bit).
TPixelFormat GetTPixelFormat(int32_t bits);

// Bytes before the pixels of a pixel block: 8 bytes, the pixel offset, a 40-byte image header.
constexpr int32_t kBitmapHeaderSize = 52;

class IBitmap {
public:
    virtual ~IBitmap() = default;
    virtual void SetWidth(int32_t width) = 0;
    virtual int32_t GetWidth() = 0;
    virtual void SetHeight(int32_t height) = 0;
    virtual int32_t GetHeight() = 0;
    virtual void SetPixelFormat(TPixelFormat format) = 0;
    virtual TPixelFormat GetPixelFormat() = 0;
    // The start of the pixels; the row's address and the row size through the out arguments.
    // A bitmap without a block gets a cleared one first.
    virtual void* LockBits(int32_t row, void** rowPointer, int32_t* rowSize) = 0;
    virtual void UnlockBits(void* pixels) = 0;
    virtual void FromBitmap(IBitmap* other) = 0;
    virtual void Clear() = 0;
    virtual void* GetNative() = 0;
    // Adopts a pixel block (header included).
    virtual void SetDIB(uint8_t* block, int32_t length) = 0;

    static IBitmap* Create();
};

class TBitmap : public IBitmap {
public:
    TBitmap() = default;
    explicit TBitmap(void*) {}
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    void SetWidth(int32_t width) override;
    int32_t GetWidth() override { return m_width; }
    void SetHeight(int32_t height) override;
    int32_t GetHeight() override { return m_height; }
    void SetPixelFormat(TPixelFormat format) override;
    TPixelFormat GetPixelFormat() override { return m_format; }
    void* LockBits(int32_t row, void** rowPointer, int32_t* rowSize) override;
    void UnlockBits(void*) override {}
    void FromBitmap(IBitmap* other) override;
    void Clear() override;
    void* GetNative() override { return nullptr; }
    void SetDIB(uint8_t* block, int32_t length) override;
    // Recomputes the row size.
    void Create();

    uint8_t* Block() const { return m_block; }
    int32_t BlockLength() const { return m_blockLength; }
    int32_t RowSize() const { return m_rowSize; }
    int32_t Changes() const { return m_changes; }

private:
    void Recompute();

    uint8_t* m_block = nullptr;
    int32_t m_blockLength = 0;
    uint8_t* m_pixels = nullptr;
    TPixelFormat m_format = PIXEL_FORMAT_32;
    int32_t m_width = 0, m_height = 0, m_rowSize = 0;
    int32_t m_changes = -1;
};

class IBitmapLoader {
public:
    virtual ~IBitmapLoader() = default;
    virtual bool Animated() = 0;
    virtual int32_t GetFrameCount() = 0;
    // A new platform bitmap of the frame (the caller owns it), or null.
    virtual IBitmap* Create(int32_t frame) = 0;

    // One frame of 32-bit pixels (copied).
    static IBitmapLoader* Create(const uint32_t* pixels, int32_t width, int32_t height);
    // Compressed images and files are not read by this layer: loaders without frames.
    static IBitmapLoader* Create(const char* path);
    static IBitmapLoader* Create(const uint8_t* data, int32_t length);
};

class BitmapLoader : public IBitmapLoader {
public:
    BitmapLoader(uint8_t* block, int32_t length, int32_t frames)
        : m_block(block), m_length(length), m_frames(frames) {}
    ~BitmapLoader() override;
    BitmapLoader(const BitmapLoader&) = delete;
    BitmapLoader& operator=(const BitmapLoader&) = delete;
    bool Animated() override { return false; }
    int32_t GetFrameCount() override { return m_frames; }
    IBitmap* Create(int32_t frame) override;

private:
    uint8_t* m_block;
    int32_t m_length;
    int32_t m_frames;
};

// A pixel block (header and cleared pixels) of a 32-bit image.
uint8_t* NewPixelBlock(int32_t width, int32_t height, int32_t* length);

class CBitmap32 {
public:
    explicit CBitmap32(const CBitmap32* source);
    CBitmap32(const CBitmap32* source, int32_t x, int32_t y, int32_t width, int32_t height);
    CBitmap32(int32_t width, int32_t height, uint32_t colour);
    // From a platform bitmap: opaque (its alpha dropped), then the background removed and the
    // edges smoothed when asked; with keepAlpha the pixels are copied with their alpha.
    CBitmap32(IBitmap* bitmap, bool removeBackground, bool smooth, bool keepAlpha = false);
    // The same from 32-bit pixels (rows top to bottom, no padding), copied once; invalid for no
    // pixels or an empty size.
    CBitmap32(const uint32_t* pixels, int32_t width, int32_t height, bool removeBackground, bool smooth,
              bool keepAlpha);
    // The same, taking the memory-manager block of those pixels and preparing them in place: the
    // bitmap frees it (at once when it is invalid).
    static CBitmap32* Taking(uint32_t* block, int32_t width, int32_t height, bool removeBackground,
                             bool smooth, bool keepAlpha);
    virtual ~CBitmap32();
    CBitmap32(const CBitmap32&) = delete;
    CBitmap32& operator=(const CBitmap32&) = delete;

    void Assign(const CBitmap32* source);
    void RemoveBackground();
    void ImproveBoundary();
    void SmoothEdges();
    void SetAlpha(uint8_t alpha);
    void SetAlphaFromBitmap(const CBitmap32* other);
    void Stretch(int32_t width, int32_t height);
    // A new rectangle (freed by the caller with MemoryManager::Free) of the visible pixels.
    tagZVRECT* BoundingBox() const;
    // A new 32-bit platform bitmap copy, or null when invalid.
    IBitmap* CreateBitmap32() const;
    // Writes the pixels as an RGBA PNG file of that name in the save area (its folder made when
    // missing); false, with the failed step on the debug console, when it could not.
    bool SaveToFile(const char* name) const;
    void Free();

    bool IsValid() const { return m_valid; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    // Writing through it leaves a box found while the bitmap was prepared (BoundingBox) as it was.
    uint32_t* GetData() const { return m_pixels; }
    uint32_t Pixel(int32_t x, int32_t y) const { return m_pixels[static_cast<int64_t>(y) * m_width + x]; }

private:
    CBitmap32() = default;
    void Allocate(int32_t width, int32_t height);
    void FromPlatform(IBitmap* bitmap, bool keepAlpha);
    // One row of m_width pixels of `step` bytes (4 or 3: R, G, B first) into `out`.
    void CopyRow(const uint8_t* bytes, uint32_t* out, int32_t step, bool keepAlpha) const;
    // The background removed and the edges smoothed, when asked; the box known when the pass
    // found it or the pixels were made opaque.
    void Finish(bool removeBackground, bool smooth, bool keepAlpha);
    void KnowBox(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // With the rows known to hold a visible pixel (one flag a row), or null to read them.
    void ImproveBoundary(const uint8_t* visibleRows);

    bool m_valid = false;
    int32_t m_width = 0, m_height = 0;
    int32_t m_length = 0;
    uint32_t* m_pixels = nullptr;
    // The visible pixels' box as the pass that prepared the pixels found it (left, top, right,
    // bottom; right < left when nothing is visible), while m_boxKnown; a change of the pixels forgets it.
    int32_t m_box[4] = {0, 0, 0, 0};
    bool m_boxKnown = false;
};

// A texture page holding the bitmap's pixels: its id, or -1 for a null or invalid bitmap.
int32_t GR_Texture_Create_Direct(const CBitmap32* bitmap);
// The same, the page reading the bitmap's own pixels: for a bitmap that outlives the page and is
// not changed while the page lives.
int32_t GR_Texture_Create_On_Bitmap(const CBitmap32* bitmap);
