// Nine-slice settings of a sprite: four borders cut each frame into a 3 x 3 grid whose corners
// keep their size while the edges and the centre stretch, repeat, mirror, show once or vanish
// when the sprite is drawn at another size. Layouts with repeated parts are computed once per
// size, frame and sprite and replayed from a vertex cache; the all-stretch layout is nine quads
// written straight into the batch.
//
// Minimal form of the script-visible object: the settings and drawing are here; the collected
// object with its "left" ... "tilemode" properties joins with the sprite builtins.
#pragma once

#include <cstdint>
#include <vector>

class CSprite;

enum : int32_t {
    NINESLICE_STRETCH = 0,
    NINESLICE_REPEAT = 1,
    NINESLICE_MIRROR = 2,
    NINESLICE_BLANK = 3,
    NINESLICE_HIDE = 4,
};
// Tile-mode slots: the four edges, then the centre.
enum : int32_t {
    NINESLICE_LEFT = 0,
    NINESLICE_TOP = 1,
    NINESLICE_RIGHT = 2,
    NINESLICE_BOTTOM = 3,
    NINESLICE_CENTRE = 4
};

struct CNineSliceData {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool enabled = false;
    int32_t tileModes[5] = {};
    bool dirty = true;

    // The cache of the tiled layouts: its keys, the origin offset and the vertices (position
    // and texture coordinate).
    float cachedWidth = 0.0f, cachedHeight = 0.0f;
    int32_t cachedSprite = -1, cachedFrame = -1;
    float originX = 0.0f, originY = 0.0f;
    std::vector<float> positions;  // x, y per vertex
    std::vector<float> uvs;        // u, v per vertex

    // Draws frame `frame` of the sprite at the target size (negative: mirrored), rotated by the
    // angle (degrees) about the origin point placed at (x, y); with ignoreOrigin the frame's
    // top-left corner is placed there.
    void Draw(float x, float y, float width, float height, float angle, uint32_t colour, float alpha,
              int32_t frame, CSprite* sprite, bool ignoreOrigin);
    // The cached route alone.
    void DrawComplex(float x, float y, float width, float height, float angle, uint32_t colour, float alpha,
                     int32_t frame, CSprite* sprite, bool ignoreOrigin);
    void GenerateCacheData(float width, float height, int32_t frame, CSprite* sprite);
    void DrawFromCache(float x, float y, float angle, uint32_t colour, float alpha, CSprite* sprite,
                       bool ignoreOrigin);
};
