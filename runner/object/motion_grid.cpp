/*
 * Keeps numbered occupancy grids, lets callers block or clear their cells, and finds routes across
 * them. The Motion_Grid_ functions turn an index into a CGrid and act on its cells, where -1 is
 * blocked and 0 is free. A search floods outward from the start, writing rising step numbers into
 * those same cells, then walks the numbers back down from the goal to fill a path. The flood's
 * queue lives in g_MotionGrids and is shared by the grids, so one search must finish before
 * another begins. Positive numbers exist only during a search and are wiped at its end.
 */
#include "runner/object/motion_grid.h"

#include <cmath>
#include <cstring>

#include "runner/core/errors.h"
#include "runner/data/ds_grid.h"
#include "runner/data/ds_registry.h"
#include "runner/draw/primitives.h"
#include "runner/object/instance.h"
#include "runner/object/path.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/sprite/sprite_table.h"

MotionGridState g_MotionGrids;

namespace {

// Must be a power of two: the ring indices wrap by masking with capacity - 1, and doubling keeps
// that property.
constexpr int32_t kFirstQueueSize = 4096;
constexpr int32_t kBlocked = -1;
constexpr uint32_t kBlockedColour = 255;
constexpr uint32_t kFreeColour = 0x8000;

// Null for a negative or too large index and for the slot of a destroyed grid, so callers need one
// test for all three.
CGrid* GridAt(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= g_MotionGrids.grids.size()) return nullptr;
    return g_MotionGrids.grids[static_cast<size_t>(index)];
}

// The cell range a rectangle covers on one axis; false when empty.
bool CellRange(int32_t a, int32_t b, int32_t origin, int32_t size, int32_t cells, int32_t& first,
               int32_t& last) {
    // Widened to 64 bits before subtracting, so that far apart coordinates cannot overflow. The
    // corners may come in either order. With origin 0, size 32 and 10 cells, 100 and 40 give low 1
    // and high 3, so cells 1 to 3 are covered, both ends included.
    int64_t low = (static_cast<int64_t>(a < b ? a : b) - origin) / size;
    int64_t high = (static_cast<int64_t>(a < b ? b : a) - origin) / size;
    if (low < 0) low = 0;
    // With no cells at all this makes high -1, below the clamped low of 0, so an empty grid yields
    // false and its cell array is not touched.
    if (high > cells - 1) high = cells - 1;
    if (low > high) return false;
    first = static_cast<int32_t>(low);
    last = static_cast<int32_t>(high);
    return true;
}

void SetRectangle(int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t value) {
    CGrid* grid = GridAt(index);
    if (grid == nullptr) return;
    int32_t h0, h1, v0, v1;
    if (!CellRange(x1, x2, grid->m_left, grid->m_cellWidth, grid->m_hcells, h0, h1) ||
        !CellRange(y1, y2, grid->m_top, grid->m_cellHeight, grid->m_vcells, v0, v1)) {
        return;
    }
    for (int32_t h = h0; h <= h1; ++h) {
        for (int32_t v = v0; v <= v1; ++v) grid->m_cells[h * grid->m_vcells + v] = value;
    }
}

// Positions outside the grid are ignored; without the test a v equal to m_vcells would land in the
// next column.
void SetCell(int32_t index, int32_t h, int32_t v, int32_t value) {
    CGrid* grid = GridAt(index);
    if (grid == nullptr || h < 0 || v < 0 || h >= grid->m_hcells || v >= grid->m_vcells) return;
    grid->m_cells[h * grid->m_vcells + v] = value;
}

// Truncation of a float coordinate to a cell index, held inside int32.
int32_t CellOf(double value) {
    double t = std::trunc(value);
    // Written as a negated comparison so that NaN, which fails every comparison, also ends up here
    // and not in the undefined cast below.
    if (!(t > -2147483648.0)) return INT32_MIN;
    if (t > 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(t);
}

}  // namespace

CGrid::CGrid(int32_t left, int32_t top, int32_t hcells, int32_t vcells, int32_t cellWidth, int32_t cellHeight)
    : m_left(left),
      m_top(top),
      m_cellWidth(cellWidth > 0 ? cellWidth : 1),
      m_cellHeight(cellHeight > 0 ? cellHeight : 1),
      m_hcells(hcells > 0 ? hcells : 0),
      m_vcells(vcells > 0 ? vcells : 0) {
    // Sizes of 0 or less would divide by zero, and counts of 0 or less make an empty grid.
    int64_t count = static_cast<int64_t>(m_hcells) * m_vcells;
    // The product is taken in 64 bits, so the check sees the true count: 50000 x 50000 is
    // 2500000000, above INT32_MAX, and leaves an empty grid. Zeroing both counts makes the bounds
    // tests elsewhere reject every cell.
    if (count > INT32_MAX) {
        dbg_csol->Output("mp_grid_create: %d x %d cells is too many\n", hcells, vcells);
        m_hcells = m_vcells = 0;
        count = 0;
    }
    m_cellCount = static_cast<int32_t>(count);
    if (m_cellCount > 0) {
        m_cells = static_cast<int32_t*>(MemoryManager::Alloc(
            static_cast<size_t>(m_cellCount) * sizeof(int32_t), __FILE__, __LINE__, true));
    }
}

CGrid::~CGrid() {
    MemoryManager::Free(m_cells);
}

// Makes the first buffer, or doubles the ring, moving the waiting entries to the front in order. A
// plain block copy would not do, since they may wrap round the end: with capacity 4096, tail 4000
// and head 3999, the 4095 entries go to 0 to 4094 and head becomes 4095.
void CGrid::ReallocQueue() {
    MotionGridState& q = g_MotionGrids;
    int32_t capacity = q.capacity < 0 ? kFirstQueueSize : q.capacity * 2;
    auto* buffer = static_cast<int32_t*>(
        MemoryManager::Alloc(static_cast<size_t>(capacity) * sizeof(int32_t), __FILE__, __LINE__, false));
    int32_t n = 0;
    if (q.pathBuffer != nullptr) {
        for (int32_t i = q.tail; i != q.head; i = (i + 1) & (q.capacity - 1)) buffer[n++] = q.pathBuffer[i];
    }
    MemoryManager::Free(q.pathBuffer);
    q.pathBuffer = buffer;
    q.capacity = capacity;
    q.head = n;
    q.tail = 0;
}

void CGrid::Push(int32_t cell) {
    MotionGridState& q = g_MotionGrids;
    // One slot is kept unused, because head equal to tail has to mean empty; the copy loop in
    // ReallocQueue would otherwise move nothing out of a full ring. At capacity 4096 with tail 0,
    // a push at head 4095 grows the ring first. The negative capacity is tested first because it
    // is no valid mask.
    if (q.capacity < 0 || ((q.head + 1) & (q.capacity - 1)) == q.tail) ReallocQueue();
    q.pathBuffer[q.head] = cell;
    q.head = (q.head + 1) & (q.capacity - 1);
    ++q.count;
}

// Blocks the cells the instance covers and leaves the others as they are; it does not free cells,
// so a moved instance keeps its old ones blocked until they are cleared.
void CGrid::AddInstance(CInstance* instance, bool precise) {
    if (instance == nullptr || m_cellCount == 0) return;
    // Pulls the box in slightly so that an edge lying exactly on a cell border does not claim the
    // neighbour. With m_left 0 and 32 wide cells, a right edge of 64 gives 1.99 and so cell 1; in
    // compatibility mode it gives cell 2.
    float e = g_SpriteSettings.collision_Compatibility_Mode ? 0.0f : 0.0001f;
    // The box is recomputed when marked stale, since the cell range below is taken straight from
    // it.
    if ((instance->m_Instflags & INSTANCE_BBOX_DIRTY) != 0) instance->Compute_BoundingBox(true);
    const SInstanceBBox& box = instance->i_bbox;
    int32_t h0 = CellOf((box.left + e - static_cast<float>(m_left)) / static_cast<float>(m_cellWidth));
    int32_t h1 = CellOf((box.right - e - static_cast<float>(m_left)) / static_cast<float>(m_cellWidth));
    int32_t v0 = CellOf((box.top + e - static_cast<float>(m_top)) / static_cast<float>(m_cellHeight));
    int32_t v1 = CellOf((box.bottom - e - static_cast<float>(m_top)) / static_cast<float>(m_cellHeight));
    if (h0 < 0) h0 = 0;
    if (v0 < 0) v0 = 0;
    if (h1 > m_hcells - 1) h1 = m_hcells - 1;
    if (v1 > m_vcells - 1) v1 = m_vcells - 1;
    // No such test is needed for v0 and v1: when they are reversed the inner loop simply does not
    // run.
    if (h0 > h1) return;
    CSprite* sprite = Sprite_Data(instance->i_spriteindex);
    // When this holds and precise is off, the bounding box alone decides and no collision test is
    // made. A sprite with m_rotatedRect set and no separate mask is tested cell by cell instead,
    // as its box can cover cells its shape does not meet.
    bool outright = instance->i_maskindex >= 0 || sprite == nullptr || !sprite->m_rotatedRect;
    for (int32_t h = h0; h <= h1; ++h) {
        for (int32_t v = v0; v <= v1; ++v) {
            int32_t& cell = m_cells[h * m_vcells + v];
            if (!precise && outright) {
                cell = kBlocked;
                continue;
            }
            if (cell == kBlocked) continue;
            auto x1 = static_cast<float>(m_left + h * m_cellWidth),
                 y1 = static_cast<float>(m_top + v * m_cellHeight);
            // The last pixel of the cell, not the first of the next: a 32 wide cell at 32 is
            // tested from 32 to 63.
            float x2 = x1 + static_cast<float>(m_cellWidth) - 1.0f,
                  y2 = y1 + static_cast<float>(m_cellHeight) - 1.0f;
            if (instance->Collision_Rectangle(x1, y1, x2, y2, precise)) cell = kBlocked;
        }
    }
}

// Breadth-first flood from the start cell, then a walk back from the goal. Returns false for a
// null path, an end outside the grid, a blocked end or no route, and in these cases the path keeps
// its old contents.
bool CGrid::FindPath(CPath* path, int32_t startX, int32_t startY, int32_t goalX, int32_t goalY,
                     bool allowDiagonal) {
    if (path == nullptr) return false;
    MotionGridState& q = g_MotionGrids;
    // An earlier search stops as soon as it meets its goal and can leave entries behind, so the
    // ring is emptied here; its buffer is kept for reuse.
    q.head = q.tail = q.count = 0;
    auto inside = [this](int64_t x, int64_t y) {
        return x >= m_left && x < m_left + static_cast<int64_t>(m_cellWidth) * m_hcells && y >= m_top &&
               y < m_top + static_cast<int64_t>(m_cellHeight) * m_vcells;
    };
    // Also turns away an empty grid, and ensures that the divisions below work on non-negative
    // offsets and give indices within range.
    if (!inside(startX, startY) || !inside(goalX, goalY)) return false;
    int32_t sx = static_cast<int32_t>((static_cast<int64_t>(startX) - m_left) / m_cellWidth);
    int32_t sy = static_cast<int32_t>((static_cast<int64_t>(startY) - m_top) / m_cellHeight);
    int32_t gx = static_cast<int32_t>((static_cast<int64_t>(goalX) - m_left) / m_cellWidth);
    int32_t gy = static_cast<int32_t>((static_cast<int64_t>(goalY) - m_top) / m_cellHeight);
    auto at = [this](int32_t x, int32_t y) -> int32_t& { return m_cells[x * m_vcells + y]; };
    if (at(sx, sy) == kBlocked || at(gx, gy) == kBlocked) return false;
    // Numbering starts at 1 because 0 means free; a start left at 0 would be entered again from
    // its neighbours.
    at(sx, sy) = 1;
    Push(sx * m_vcells + sy);
    bool found = false;
    while (q.count > 0) {
        int32_t cell = q.pathBuffer[q.tail];
        q.tail = (q.tail + 1) & (q.capacity - 1);
        --q.count;
        int32_t x = cell / m_vcells, y = cell % m_vcells;
        if (x == gx && y == gy) {
            found = true;
            break;
        }
        int32_t value = at(x, y) + 1;
        auto freeAt = [&](int32_t cx, int32_t cy) {
            return cx >= 0 && cy >= 0 && cx < m_hcells && cy < m_vcells && at(cx, cy) == 0;
        };
        // All eight flags are read before any cell is taken. Taking a side cell overwrites its 0,
        // so testing it afterwards would rule out every diagonal.
        bool left = freeAt(x - 1, y), right = freeAt(x + 1, y), up = freeAt(x, y - 1),
             down = freeAt(x, y + 1);
        bool downLeft = freeAt(x - 1, y + 1), upLeft = freeAt(x - 1, y - 1);
        bool downRight = freeAt(x + 1, y + 1), upRight = freeAt(x + 1, y - 1);
        auto take = [&](bool free, int32_t cx, int32_t cy) {
            if (!free) return;
            // Numbered when queued, not when dequeued, so no cell enters the queue twice.
            at(cx, cy) = value;
            Push(cx * m_vcells + cy);
        };
        take(left, x - 1, y);
        take(right, x + 1, y);
        take(up, x, y - 1);
        take(down, x, y + 1);
        if (allowDiagonal) {
            // A diagonal step also needs both cells beside it free, so the flood does not slip
            // past the corner of a blocked cell.
            take(downLeft && down && left, x - 1, y + 1);
            take(upLeft && up && left, x - 1, y - 1);
            take(downRight && down && right, x + 1, y + 1);
            take(upRight && up && right, x + 1, y - 1);
        }
    }
    if (found) {
        path->Clear();
        path->SetKind(0);
        path->SetClosed(false);
        // Points are added from goal to start and reversed at the end. The two ends keep their
        // exact coordinates, the cells between give their centres. With 32 pixel cells from 0,0,
        // going from 10,10 to 80,10 numbers the cells 1, 2, 3 and gives 10,10, then 48,16, then
        // 80,10. When both ends share a cell the loop is skipped and just the two ends remain.
        path->AddPoint(static_cast<float>(goalX), static_cast<float>(goalY), 100.0f);
        int32_t x = gx, y = gy;
        while (!(x == sx && y == sy)) {
            int32_t want = at(x, y) - 1;
            auto is = [&](int32_t cx, int32_t cy) {
                return cx >= 0 && cy >= 0 && cx < m_hcells && cy < m_vcells && at(cx, cy) == want;
            };
            // The straight steps come first, so a diagonal is used only where no straight
            // neighbour has the wanted number.
            const int32_t steps[8][2] = {{-1, 0}, {1, 0}, {0, -1},  {0, 1},
                                         {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
            int32_t options = allowDiagonal ? 8 : 4;
            int32_t k = 0;
            for (; k < options; ++k) {
                if (is(x + steps[k][0], y + steps[k][1])) break;
            }
            if (k == options) break;  // cannot happen: every reached cell has a parent
            x += steps[k][0];
            y += steps[k][1];
            if (x == sx && y == sy) break;
            path->AddPoint(static_cast<float>(m_left + x * m_cellWidth + m_cellWidth / 2),
                           static_cast<float>(m_top + y * m_cellHeight + m_cellHeight / 2), 100.0f);
        }
        path->AddPoint(static_cast<float>(startX), static_cast<float>(startY), 100.0f);
        path->Reverse();
    }
    // Wipes the step numbers after success and failure alike and keeps the -1 cells. Left in
    // place, they would look occupied to the next search.
    for (int32_t i = 0; i < m_cellCount; ++i) {
        if (m_cells[i] > 0) m_cells[i] = 0;
    }
    return found;
}

// Reuses the first slot emptied by a destroy before growing the list, so an old index can come to
// name a new grid.
int32_t Motion_Grid_Create(int32_t left, int32_t top, int32_t hcells, int32_t vcells, int32_t cellWidth,
                           int32_t cellHeight) {
    auto* grid = new CGrid(left, top, hcells, vcells, cellWidth, cellHeight);
    std::vector<CGrid*>& grids = g_MotionGrids.grids;
    for (size_t i = 0; i < grids.size(); ++i) {
        if (grids[i] == nullptr) {
            grids[i] = grid;
            return static_cast<int32_t>(i);
        }
    }
    grids.push_back(grid);
    return static_cast<int32_t>(grids.size() - 1);
}

void Motion_Grid_Destroy(int32_t index) {
    CGrid* grid = GridAt(index);
    if (grid == nullptr) return;
    delete grid;
    // The slot is emptied, not erased, so the indices of the other grids stay valid.
    g_MotionGrids.grids[static_cast<size_t>(index)] = nullptr;
}

void Motion_Grid_ClearAll(int32_t index) {
    CGrid* grid = GridAt(index);
    if (grid != nullptr && grid->m_cells != nullptr) {
        memset(grid->m_cells, 0, static_cast<size_t>(grid->m_cellCount) * sizeof(int32_t));
    }
}

void Motion_Grid_ClearCell(int32_t index, int32_t h, int32_t v) {
    SetCell(index, h, v, 0);
}

void Motion_Grid_AddCell(int32_t index, int32_t h, int32_t v) {
    SetCell(index, h, v, kBlocked);
}

// Returns -1 for a missing grid or a position outside it, which a caller cannot tell from a
// blocked cell.
int32_t Motion_Grid_GetCell(int32_t index, int32_t h, int32_t v) {
    CGrid* grid = GridAt(index);
    if (grid == nullptr || h < 0 || v < 0 || h >= grid->m_hcells || v >= grid->m_vcells) return -1;
    return grid->m_cells[h * grid->m_vcells + v];
}

void Motion_Grid_ClearRectangle(int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    SetRectangle(index, x1, y1, x2, y2, 0);
}

void Motion_Grid_AddRectangle(int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    SetRectangle(index, x1, y1, x2, y2, kBlocked);
}

void Motion_Grid_AddInstance(int32_t index, CInstance* instance, bool precise) {
    CGrid* grid = GridAt(index);
    if (grid != nullptr) grid->AddInstance(instance, precise);
}

bool Motion_Grid_Path(int32_t index, CPath* path, int32_t startX, int32_t startY, int32_t goalX,
                      int32_t goalY, bool allowDiagonal) {
    CGrid* grid = GridAt(index);
    return grid != nullptr && grid->FindPath(path, startX, startY, goalX, goalY, allowDiagonal);
}

void Motion_Grid_Draw(int32_t index) {
    CGrid* grid = GridAt(index);
    if (grid == nullptr) return;
    for (int32_t h = 0; h < grid->m_hcells; ++h) {
        for (int32_t v = 0; v < grid->m_vcells; ++v) {
            auto x1 = static_cast<float>(grid->m_left + h * grid->m_cellWidth);
            auto y1 = static_cast<float>(grid->m_top + v * grid->m_cellHeight);
            uint32_t colour =
                grid->m_cells[h * grid->m_vcells + v] == kBlocked ? kBlockedColour : kFreeColour;
            GR_Draw_Rectangle_Ext(x1, y1, x1 + static_cast<float>(grid->m_cellWidth),
                                  y1 + static_cast<float>(grid->m_cellHeight), colour, colour, colour, colour,
                                  false);
        }
    }
}

// Copies each cell as a number, -1 or 0, at the same column and row. The target is not resized:
// both dimensions must match, or an error is raised and nothing is written.
void Motion_Grid_to_dsGrid(int32_t gridIndex, int32_t dsGridIndex) {
    CGrid* grid = GridAt(gridIndex);
    CDS_Grid* target = g_DataStructures.grids.Get(dsGridIndex);
    if (grid == nullptr || target == nullptr) {
        ZVError("Invalid source or destination grid");
        return;
    }
    if (target->GetWidth() != grid->m_hcells || target->GetHeight() != grid->m_vcells) {
        ZVError("Error, grid sizes do not match (mp_grid_to_ds_grid) ");
        return;
    }
    for (int32_t v = 0; v < grid->m_vcells; ++v) {
        for (int32_t h = 0; h < grid->m_hcells; ++h) {
            RValue value = {{0}, 0, VALUE_NUMBER};
            value.val = grid->m_cells[h * grid->m_vcells + v];
            target->Set(h, v, &value);
        }
    }
}

// After creating three grids and destroying the middle one, this returns 2 with highest 2 and
// slots 3. With no live grid highest is -1.
int32_t CountMpGridEntries(int32_t& highest, int32_t& slots) {
    int32_t live = 0;
    highest = -1;
    const std::vector<CGrid*>& grids = g_MotionGrids.grids;
    for (size_t i = 0; i < grids.size(); ++i) {
        if (grids[i] == nullptr) continue;
        ++live;
        highest = static_cast<int32_t>(i);
    }
    slots = static_cast<int32_t>(grids.size());
    return live;
}

void FINALIZE_Motion_Grid() {
    for (CGrid* grid : g_MotionGrids.grids) delete grid;
    g_MotionGrids.grids.clear();
    // Has to come before the assignment below, which overwrites the only pointer to the buffer.
    MemoryManager::Free(g_MotionGrids.pathBuffer);
    g_MotionGrids = MotionGridState();
}
