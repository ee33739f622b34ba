// The tilemap builtins over a room's layers: a map without cells, words stored unmasked and read
// back unsigned, the masks in the index check, resizing that keeps cells, the room position of a
// cell (the right and bottom edges outside), the tilemap found by its layer's name, the tile word
// composed and split, draw_tile's checks, and the counts and messages of each builtin.
#include <gtest/gtest.h>

#include <cmath>

#include "runner/object/layer.h"
#include "runner/object/layer_manager.h"
#include "runner/object/tilemap_draw.h"
#include "runner/sprite/backgrounds.h"
#include "tests/object/layer_fixture.h"
#include "tests/support/scoped_value.h"

namespace {

// Calls the tilemap and tile builtins by name against a room with live layers, and checks three
// outcomes: the returned value, the console text and the raised script error. Create yields a
// numeric element id, which Set and Get pass back with a column and a row. Tileset 0, installed by
// SetUp, supplies the cell size for pixel lookups and the limit of 6 for index checks. Console
// text builds up from call to call, so a test clears it before comparing a message that follows
// earlier output.
class LayerTilemapTest : public layer_test::LayerBuiltinsTest {
protected:
    void SetUp() override {
        LayerBuiltinsTest::SetUp();
        // A tileset of 16 x 8 tiles, 6 of them, 4 frames each (no texture: nothing is drawn).
        auto* tileset = new CBackground;
        // These numbers carry the expectations below: cells are 16 by 8 room units, and tile
        // indices 0 to 5 pass the count check while 6 is the first refused.
        tileset->tileWidth = 16;
        tileset->tileHeight = 8;
        tileset->columns = 6;
        tileset->framesPerTile = 4;
        tileset->tileCount = 6;
        tileset->frameTime = 100000;
        // The list is replaced whole, so this tileset sits at index 0, the value Create passes as
        // its tileset argument. Any other index, such as 5 or 7 in the tests below, finds no
        // tileset.
        g_Backgrounds.items = {tileset};
        g_Backgrounds.names = {"tsWalls"};
    }
    void TearDown() override {
        // Undoes SetUp in reverse order: the tileset list goes first, then the base fixture
        // restores the console and the layer state.
        Background_FreeAll();
        LayerBuiltinsTest::TearDown();
    }
    // A map made by script on the front layer at (x, y).
    double Create(double width, double height, double x = 0, double y = 0) {
        // The builtin takes the layer, x, y, tileset, width and height, so the size that comes
        // first in this helper goes last here. The layer is given by id; other tests pass its name
        // instead.
        return Num("layer_tilemap_create", {N(m_front->m_id), N(x), N(y), N(0), N(width), N(height)});
    }
    bool Set(double map, double word, double column, double row) {
        // Folds the result to a bool, so a refused word and a cell outside the grid both read as
        // false. Tests tell them apart by the console text.
        return Run("tilemap_set", {N(map), N(word), N(column), N(row)}).val != 0;
    }
    double Get(double map, double column, double row) {
        // Gives -1 outside the grid and 0 for an empty cell, so the two must not be confused. A
        // map without cells raises a script error instead of returning.
        return Num("tilemap_get", {N(map), N(column), N(row)});
    }

    // The mask sits in CLayerManager's shared state, which outlives a fixture, and tests here set
    // it to 0 and 0x1234. Starting each test at 0x7FFFFFFF keeps the index checks independent of
    // test order.
    ScopedValue<uint32_t> m_globalMask{CLayerManager::g_State.tiledataMask, 0x7FFFFFFFu};
};

TEST_F(LayerTilemapTest, AMapWithoutCellsSetsNothingAndCannotBeRead) {
    // One zero or negative dimension is enough to leave a map without cells: 3 by 0 and -2 by 4
    // behave like 0 by 0, and the message says "0 by 0" for each of them.
    for (auto [width, height] : {std::pair{0.0, 0.0}, {3.0, 0.0}, {-2.0, 4.0}}) {
        double map = Create(width, height);
        m_console->text.clear();
        RValue result = Run("tilemap_set", {N(map), N(1), N(0), N(0)});
        EXPECT_EQ(result.kind, VALUE_BOOL);
        EXPECT_EQ(result.val, 0);
        EXPECT_EQ(m_console->text, "tilemap_set() - tilemap is 0 by 0, not setting anything\n") << width;
        // Only tilemap_set tolerates such a map, with a message and false. The read, the clear and
        // both pixel builtins raise a script error, and the text from tilemap_set_at_pixel alone
        // ends in a newline.
        EXPECT_EQ(CaptureScriptError([&] { Get(map, 0, 0); }), "tilemap_get() - tilemap element corrupted");
        EXPECT_EQ(CaptureScriptError([&] {
                      Run("tilemap_clear", {N(map), N(1)});
                  }),
                  "tilemap_clear() - tilemap element corrupted");
        EXPECT_EQ(CaptureScriptError([&] {
                      Run("tilemap_get_at_pixel", {N(map), N(0), N(0)});
                  }),
                  "tilemap_get_at_pixel() - tilemap element corrupted");
        EXPECT_EQ(CaptureScriptError([&] {
                      Run("tilemap_set_at_pixel", {N(map), N(1), N(0), N(0)});
                  }),
                  "tilemap_set_at_pixel() - tilemap element corrupted\n");
    }
}

TEST_F(LayerTilemapTest, WordsAreStoredAsGivenAndCheckedThroughTheMasks) {
    double map = Create(3, 2);
    ASSERT_GE(map, 0);
    // 0x80000005 under the masks is 5, the last valid index. The cell is also the last one of a 3
    // by 2 map, so both upper limits are touched at once.
    EXPECT_TRUE(Set(map, 0x80000005u, 2, 1)) << "bit 31 is cleared by the default masks before the check";
    EXPECT_EQ(Get(map, 2, 1), 2147483653.0) << "stored unmasked, read back unsigned";
    EXPECT_EQ(Get(map, 0, 0), 0) << "new cells are empty";

    m_console->text.clear();
    // The masks leave 6 as it is, and 6 equals the tile count, so the word is refused and the cell
    // keeps its old value.
    EXPECT_FALSE(Set(map, 6, 0, 0));
    EXPECT_EQ(m_console->text, "tilemap_set() - tile index outside tile set size\n");
    EXPECT_EQ(Get(map, 0, 0), 0);

    // Outside the grid: false without a message, the word not even read.
    m_console->text.clear();
    EXPECT_FALSE(Run("tilemap_set", {N(map), S("not a number"), N(3), N(0)}).val);
    EXPECT_FALSE(Set(map, 1, 0, -1));
    EXPECT_EQ(m_console->text, "");
    EXPECT_EQ(Get(map, 3, 0), -1);
    EXPECT_EQ(Get(map, 0, 2), -1);

    // The map's own mask takes part, and so does the global one; reads are never masked.
    Run("tilemap_set_mask", {N(map), N(0x7FFFFFF0u)});
    EXPECT_EQ(Num("tilemap_get_mask", {N(map)}), 0x7FFFFFF0u);
    // 0x8000000B loses bit 31 and its low four bits under 0x7FFFFFF0, leaving 0. Without the map's
    // own mask, index 11 would fail against a count of 6.
    EXPECT_TRUE(Set(map, 0x8000000Bu, 1, 0)) << "index 11 masks to 0";
    EXPECT_EQ(Get(map, 1, 0), 0x8000000Bu);
    // The map's own mask goes back to its default first, so that the next success can only come
    // from the global mask.
    Run("tilemap_set_mask", {N(map), N(0x7FFFFFFFu)});
    Run("tilemap_set_global_mask", {N(0)});
    EXPECT_EQ(Num("tilemap_get_global_mask", {}), 0);
    EXPECT_TRUE(Set(map, 0x7FFFF, 0, 1)) << "every index passes under a global mask of 0";
    EXPECT_EQ(Get(map, 0, 1), 0x7FFFF) << "and the word is kept";
    // This word was stored before the masks changed. Reading it whole while the global mask is 0
    // shows that reads bypass the mask.
    EXPECT_EQ(Get(map, 2, 1), 2147483653.0);
    Create(1, 1);
    EXPECT_EQ(Num("tilemap_get_global_mask", {}), 0) << "making elements leaves the global mask alone";

    // tilemap_clear writes every cell, unchecked.
    Run("tilemap_clear", {N(map), N(4000000000.0)});
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 2; ++row) EXPECT_EQ(Get(map, column, row), 4000000000.0);
}

TEST_F(LayerTilemapTest, ResizingKeepsTheOverlappingCells) {
    double map = Create(2, 2);
    Set(map, 1, 0, 0);
    Set(map, 2, 1, 0);
    Set(map, 3, 0, 1);
    Set(map, 4, 1, 1);
    // Widening changes the length of a row, so cells must be moved row by row. In a flat
    // row-by-row buffer that was only extended, the 3 at column 0, row 1 would turn up at column
    // 2, row 0.
    Run("tilemap_set_width", {N(map), N(3)});
    Run("tilemap_set_height", {N(map), N(3)});
    EXPECT_EQ(Num("tilemap_get_width", {N(map)}), 3);
    EXPECT_EQ(Num("tilemap_get_height", {N(map)}), 3);
    const double grown[3][3] = {{1, 2, 0}, {3, 4, 0}, {0, 0, 0}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(Get(map, column, row), grown[row][column]) << column << "," << row;
    // Shrinking to one column keeps 1 and 3 from column 0 and drops the rest, so column 1 now
    // reads as outside the grid.
    Run("tilemap_set_width", {N(map), N(0)});
    EXPECT_EQ(Num("tilemap_get_width", {N(map)}), 1) << "a width of 0 becomes 1";
    EXPECT_EQ(Get(map, 0, 0), 1);
    EXPECT_EQ(Get(map, 0, 1), 3);
    EXPECT_EQ(Get(map, 1, 0), -1);

    // A map without cells gets them by growing.
    double empty = Create(0, 0);
    // Only the height is set, yet the width becomes 1 as well, which gives the map two usable
    // cells. Word 5 then goes into the last of them.
    Run("tilemap_set_height", {N(empty), N(2)});
    EXPECT_EQ(Num("tilemap_get_width", {N(empty)}), 1);
    EXPECT_TRUE(Set(empty, 5, 0, 1));
    EXPECT_EQ(Get(empty, 0, 1), 5);
}

TEST_F(LayerTilemapTest, RoomPositionsMapToCellsWithTheRightAndBottomEdgesOutside) {
    // Three 16-wide columns and two 8-high rows from (10, 20), on a layer offset by (100, 0).
    double map = Create(3, 2, 10, 20);
    // The layer offset adds to the map's own position: the left edge is 100 + 10 = 110 and the
    // right edge 110 + 3 * 16 = 158. Vertically the map runs from 20 to 20 + 2 * 8 = 36.
    m_front->m_xoffset = 100;
    Set(map, 5, 2, 1);
    struct Case {
        float x, y;
        double column, row, word;
    };
    // At (157.99, 35.99) the column is 47.99 / 16, cut to 2, and the row 15.99 / 8, cut to 1. At
    // 109.99 the quotient is just below zero and plain truncation would give column 0, so negative
    // offsets need their own refusal. At (130, 36) the column alone would be valid, but both
    // getters still give -1.
    const Case cases[] = {
        {110, 20, 0, 0, 0},          // the top-left corner
        {157.99f, 35.99f, 2, 1, 5},  // just inside the last column and row
        {158, 30, -1, -1, -1},       // on the right edge
        {130, 36, -1, -1, -1},       // on the bottom edge
        {109.99f, 25, -1, -1, -1},   // left of the map
        {126, 28, 1, 1, 0},          // the second column and row
        {NAN, 25, -1, -1, -1},       // no position at all
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Num("tilemap_get_cell_x_at_pixel", {N(map), N(c.x), N(c.y)}), c.column)
            << c.x << "," << c.y;
        EXPECT_EQ(Num("tilemap_get_cell_y_at_pixel", {N(map), N(c.x), N(c.y)}), c.row) << c.x << "," << c.y;
        EXPECT_EQ(Num("tilemap_get_at_pixel", {N(map), N(c.x), N(c.y)}), c.word) << c.x << "," << c.y;
    }
    // (126, 28) is 16 right and 8 down from the corner, so the word lands in column 1, row 1. The
    // next call, at the right edge, is refused.
    EXPECT_TRUE(Run("tilemap_set_at_pixel", {N(map), N(3), N(126), N(28)}).val);
    EXPECT_EQ(Get(map, 1, 1), 3);
    EXPECT_FALSE(Run("tilemap_set_at_pixel", {N(map), N(3), N(158), N(28)}).val);
    m_console->text.clear();
    EXPECT_FALSE(Run("tilemap_set_at_pixel", {N(map), N(9), N(126), N(28)}).val);
    EXPECT_EQ(m_console->text, "tilemap_set_at_pixel() - tile index outside tile set count\n");

    // No tileset 7 exists. Pixel lookups and the tile width need its cell size and raise an error,
    // while tilemap_set needs it only for the index limit and skips that check.
    Run("tilemap_tileset", {N(map), N(7)});
    EXPECT_EQ(Num("tilemap_get_tileset", {N(map)}), 7) << "set without validation";
    EXPECT_EQ(CaptureScriptError([&] {
                  Run("tilemap_get_at_pixel", {N(map), N(0), N(0)});
              }),
              "tilemap_get_at_pixel() - could not find tileset for this map");
    EXPECT_EQ(CaptureScriptError([&] { Run("tilemap_get_tile_width", {N(map)}); }),
              "tilemap_get_tile_width() - could not find tileset for this map");
    m_console->text.clear();
    EXPECT_TRUE(Set(map, 100, 0, 0)) << "without a tileset the index goes unchecked";
}

TEST_F(LayerTilemapTest, MapsAreFoundByTheirLayersNameAndDestroyedWhateverTheirKind) {
    // As the room data builds it: named after its layer.
    CLayer* walls = CLayerManager::AddLayer(m_room, 10, "Walls");
    auto* built = CLayerManager::GetNewTilemapElement();
    // The element shares the layer's name pointer. The lookup by layer name matches on this name
    // and ignores case, so "WALLS" finds it.
    built->m_pName = walls->m_pName;
    built->m_backgroundIndex = 0;
    CLayerManager::AddNewElement(m_room, walls, built, true);
    EXPECT_EQ(Num("layer_tilemap_get_id", {S("WALLS")}), built->m_id);
    EXPECT_EQ(Num("layer_tilemap_exists", {S("walls"), N(built->m_id)}), 1);
    EXPECT_EQ(Num("tilemap_get_tile_width", {N(built->m_id)}), 16);
    EXPECT_EQ(Num("tilemap_get_tile_height", {N(built->m_id)}), 8);

    // A map made by script has no name; a first element named like the layer that is no map hides
    // the map after it.
    double created = Create(1, 1);
    // Looking up a map by layer name depends on the element's own name, while the exists check
    // goes by layer and id. The unnamed map therefore fails the first and passes the second.
    EXPECT_EQ(Num("layer_tilemap_get_id", {S("Front")}), -1);
    EXPECT_EQ(Num("layer_tilemap_exists", {S("Front"), N(created)}), 1);
    auto* sprite = CLayerManager::GetNewSpriteElement();
    sprite->m_pName = m_front->m_pName;
    CLayerManager::AddNewElement(m_room, m_front, sprite, true);
    auto* named = CLayerManager::GetNewTilemapElement();
    named->m_pName = m_front->m_pName;
    // This element goes in through AddElementToLayer, so it draws its id from the shared counter
    // by hand; the sprite above went through AddNewElement.
    named->m_id = CLayerManager::g_State.currentElementId++;
    CLayerManager::AddElementToLayer(m_room, m_front, named, true);
    EXPECT_EQ(Num("layer_tilemap_get_id", {S("Front")}), -1);
    EXPECT_EQ(Num("layer_tilemap_exists", {S("Front"), N(sprite->m_id)}), 0);
    CLayerManager::RemoveElement(m_room, m_front, named, false);

    m_console->text.clear();
    // An unknown layer name only prints a message here, with -1 or 0 as the result. The same name
    // given to layer_tilemap_create raises a script error.
    EXPECT_EQ(Num("layer_tilemap_get_id", {S("nowhere")}), -1);
    EXPECT_EQ(Num("layer_tilemap_exists", {S("nowhere"), N(created)}), 0);
    EXPECT_EQ(m_console->text,
              "layer_tilemap_get_id() - specified tilemap not found\n"
              "layer_tilemap_exists() - specified tilemap not found\n");

    Run("layer_tilemap_destroy", {N(sprite->m_id)});
    EXPECT_EQ(CLayerManager::GetElementFromID(m_room, sprite->m_id), nullptr) << "a sprite element goes too";
    Run("layer_tilemap_destroy", {N(created)});
    EXPECT_EQ(Num("layer_tilemap_exists", {S("Front"), N(created)}), 0);
    m_console->text.clear();
    // The mask getter reports an id that no longer exists, unlike the tileset, width and x
    // getters, which return -1 silently.
    EXPECT_EQ(Num("tilemap_get_mask", {N(created)}), -1);
    EXPECT_EQ(m_console->text, "tilemap_get_mask() - couldn't find specified tilemap\n");
    EXPECT_EQ(CaptureScriptError([&] {
                  Run("layer_tilemap_create", {S("nowhere"), N(0), N(0), N(0), N(1), N(1)});
              }),
              "layer_tilemap_create() - could not find specified layer in current room\n");
}

TEST_F(LayerTilemapTest, CreatedMapsTakeTheirArgumentsAndTheDefaults) {
    double map = Num("layer_tilemap_create", {S("front"), N(12.5), N(-3.25), N(0), N(4), N(2)});
    // 12.5 and -3.25 are exact in binary floating point, so exact comparison holds whatever
    // precision stores them.
    EXPECT_EQ(Num("tilemap_get_x", {N(map)}), 12.5);
    EXPECT_EQ(Num("tilemap_get_y", {N(map)}), -3.25);
    EXPECT_EQ(Num("tilemap_get_tileset", {N(map)}), 0);
    EXPECT_EQ(Num("tilemap_get_width", {N(map)}), 4);
    EXPECT_EQ(Num("tilemap_get_height", {N(map)}), 2);
    EXPECT_EQ(Num("tilemap_get_mask", {N(map)}), 0x7FFFFFFF);
    EXPECT_EQ(Num("tilemap_get_frame", {N(map)}), 0);
    Run("tilemap_x", {N(map), N(7)});
    Run("tilemap_y", {N(map), N(8)});
    EXPECT_EQ(Num("tilemap_get_x", {N(map)}), 7);
    EXPECT_EQ(Num("tilemap_get_y", {N(map)}), 8);
    // Ids that name no map: silent presets.
    for (const char* getter : {"tilemap_get_tileset", "tilemap_get_width", "tilemap_get_x"})
        EXPECT_EQ(Num(getter, {N(m_front->m_id + 5000)}), -1) << getter;
    // The console is new for each test and is not cleared here, so this covers every call above.
    EXPECT_EQ(m_console->text, "");
}

TEST_F(LayerTilemapTest, TheTileWordIsComposedAndTakenApart) {
    const uint32_t M = kTileMirror, F = kTileFlip, R = kTileRotate;
    struct Case {
        const char* builtin;
        std::vector<double> args;
        double result;
    };
    // Setters replace only their own field: M | 3 with index 7 becomes M | 7. Emptiness looks at
    // the low 19 bits, so 0x80000 counts as empty and 0x40000 does not. NaN is not above 0.5 and
    // clears the flag. With bit 31 set, 2147483653 comes back as the signed value -2147483643 plus
    // the mirror flag.
    const Case cases[] = {
        {"tile_set_index", {static_cast<double>(M | 3), 7}, static_cast<double>(M | 7)},
        {"tile_set_index", {0, 0x80001}, 0x80001},  // the index is not masked
        {"tile_set_empty",
         {
             static_cast<double>(M | F | 7),
         },
         static_cast<double>(M | F)},
        {"tile_set_flip", {static_cast<double>(F | 2), 0.5}, 2},  // only above 0.5 sets it
        {"tile_set_flip", {2, 0.51}, static_cast<double>(F | 2)},
        {"tile_set_flip", {static_cast<double>(F), NAN}, 0},
        {"tile_set_mirror", {1, 1}, static_cast<double>(M | 1)},
        {"tile_set_rotate", {1, 1}, static_cast<double>(R | 1)},
        {"tile_set_mirror", {2147483653.0, 1}, -2147483648.0 + 5 + M},  // bit 31: a negative number
        {"tile_get_empty", {static_cast<double>(M | F | R)}, 1},
        {"tile_get_empty", {0x80000}, 1},
        {"tile_get_empty", {0x40000}, 0},
        {"tile_get_index", {static_cast<double>(M | 0x7FFFF)}, 0x7FFFF},
        {"tile_get_flip", {static_cast<double>(F)}, 1},
        {"tile_get_mirror", {static_cast<double>(F)}, 0},
        {"tile_get_rotate", {static_cast<double>(R | M)}, 1},
    };
    for (const Case& c : cases) {
        std::vector<RValue> args;
        for (double value : c.args) args.push_back(N(value));
        EXPECT_EQ(Num(c.builtin, args), c.result) << c.builtin << "(" << c.args[0] << ")";
    }
}

TEST_F(LayerTilemapTest, DrawTileRefusesMissingTilesetsAndIndicesPastTheCount) {
    m_console->text.clear();
    EXPECT_EQ(Num("draw_tile", {N(5), N(1), N(0), N(0), N(0)}), -1);
    EXPECT_EQ(Num("draw_tile", {N(0), N(6), N(0), N(0), N(0)}), -1);
    // Masked to its index this word is 5, which passes the count check, but the tileset has no
    // texture and the result is -1 again. Three calls with two messages show that the last one was
    // not refused for its index.
    EXPECT_EQ(Num("draw_tile", {N(0), N(static_cast<double>(kTileMirror | 5)), N(0), N(0), N(0)}), -1);
    EXPECT_EQ(m_console->text,
              "draw_tile() - couldn't find specified tilemap\n"
              "draw_tile() - tile index outside tile set count\n");
    m_console->text.clear();
    // An id that names no element gives a message and -1, while a map that exists but has no cells
    // raises a script error.
    EXPECT_EQ(Num("draw_tilemap", {N(4242), N(0), N(0)}), -1);
    EXPECT_EQ(m_console->text, "draw_tilemap() - couldn't find specified tilemap\n");
    double empty = Create(0, 0);
    EXPECT_EQ(CaptureScriptError([&] {
                  Run("draw_tilemap", {N(empty), N(0), N(0)});
              }),
              "draw_tilemap() - tilemap element corrupted");
}

TEST_F(LayerTilemapTest, WrongArgumentCountsRaiseTheBuiltinsMessage) {
    // The arguments are all zeros, so only their number is at fault. Most rows pass too few;
    // tile_get_index gets one too many. The trailing newline belongs to tilemap_set's message
    // alone.
    ExpectCountErrors({
        {"tilemap_set", 3, "tilemap_set() - wrong number of arguments\n"},
        {"tilemap_set_at_pixel", 2, "tilemap_set_at_pixel() - wrong number of arguments"},
        {"layer_tilemap_create", 5, "layer_tilemap_create() - wrong number of arguments"},
        {"tilemap_get", 2, "tilemap_get() - wrong number of arguments"},
        {"tilemap_set_width", 1, "tilemap_set_width() - wrong number of arguments"},
        {"draw_tile", 4, "draw_tile() - wrong number of arguments"},
        {"tile_set_flip", 1, "tile_set_flip() - wrong number of arguments"},
        {"tile_get_index", 2, "tile_get_index() - wrong number of arguments"},
    });
    m_console->text.clear();
    // The fixture starts the mask at 0x7FFFFFFF, so reading 0x1234 back proves both that the
    // setter took effect and that the getter ignores its two surplus arguments.
    Run("tilemap_set_global_mask", {N(0x1234)});
    EXPECT_EQ(Num("tilemap_get_global_mask", {N(1), N(2)}), 0x1234) << "its count is not tested";
}

}  // namespace
