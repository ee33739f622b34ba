// A writer-built game for drawing goldens: sprites on a texture page, two instance layers, an
// object whose Draw event draws the line of text "HI" at (300, 200), and a tilemap layer at
// (200, 250) over a tileset whose cells include tile indices past its frame table. The page is
// a 32 x 8 strip of four squares: red, green, blue, yellow; the sprites are the first two.
// SceneGame writes it into a folder of its own and runs it through the runner's start-up (load,
// prepare, start) with its game code installed; Stop ends it and frees what the game made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SLLVMVars;

namespace scene_game {

constexpr uint32_t kRoomColour = 0x402010;  // blue 0x40, green 0x20, red 0x10

// Tilemap cells: tile indices 1 and 2 are the tileset's (blue and yellow); 3 (its tile count) and
// the largest index lie past its frame table and draw nothing; index 0 draws nothing whatever its
// bits. The cells of the one-row map at (200, 250), left to right.
constexpr uint32_t kMirrorFlipRotate = 7u << 28;
constexpr uint32_t kCellBlue = 1, kCellYellow = 2, kCellPastTable = 3, kCellFarPastTable = 0x7FFFF,
                   kCellEmptyRotated = kMirrorFlipRotate;
constexpr float kTilemapX = 200, kTilemapY = 250;

std::vector<uint8_t> WriteGame(int32_t roomWidth, int32_t roomHeight);
// The same page, sprites and objects in a 640 x 480 room crowded with `instances` instances of the
// two sprite-drawn objects spread over `layers` instance layers (instance i on layer i mod
// layers), each within the room and drawing its sprite; no tilemap and no text.
std::vector<uint8_t> WriteCrowdGame(int32_t instances, int32_t layers);

// Three rooms of 640 x 480 in the room colour: rTwoViews and rKept (persistent) with two views
// side by side on a 640 x 480 screen, the left one showing the room's left half one to one, the
// right one the area of kRightView* scaled twice; and rPlain, without views. rTwoViews holds the
// red sprite inside the left view's area and the green one inside the right view's.
constexpr int32_t kViewPortWidth = 320, kViewPortHeight = 480;
constexpr int32_t kRightViewX = 400, kRightViewY = 200, kRightViewWidth = 160, kRightViewHeight = 240;
constexpr int32_t kRedInLeftView[2] = {100, 100}, kGreenInRightView[2] = {440, 260};
enum : int32_t { ROOM_TWO_VIEWS, ROOM_KEPT, ROOM_PLAIN };
std::vector<uint8_t> WriteViewsGame();

class SceneGame {
public:
    SceneGame();
    ~SceneGame();
    SceneGame(const SceneGame&) = delete;
    SceneGame& operator=(const SceneGame&) = delete;

    // Writes the game and starts it; the failure's text, or empty.
    std::string Start(int32_t roomWidth = 640, int32_t roomHeight = 480);
    // The same with a game file made by one of the writers above, or by a test with game code of
    // its own (its function table's entry point).
    std::string StartFile(const std::vector<uint8_t>& bytes, void (*initLLVM)(SLLVMVars*) = nullptr);
    void Stop();

private:
    std::string m_folder;
    bool m_started = false;
};

}  // namespace scene_game
