/*
 * Stores script grids as one block of values, row after row, and runs whole-cell, rectangle and
 * disk operations over it. Storage goes through a shared cell budget: room is reserved before a
 * block is allocated and handed back when it is freed, so the counter must always match the
 * capacities held. Region work first clips its bounds to the grid, then walks the columns and,
 * inside each, the rows; searches, ties and the saved text all depend on that order. Writes pass
 * the grid's proxy along as holder of the stored values. Sizes and cells must change together,
 * since the cell count is computed from the sizes.
 */
#include "runner/data/ds_grid.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "runner/core/builtin_args.h"
#include "runner/core/context_stack.h"
#include "runner/core/random.h"
#include "runner/core/value_compare.h"
#include "runner/data/ds_proxy.h"
#include "runner/data/ds_registry.h"
#include "runner/data/ds_text.h"
#include "runner/data/ds_value_ops.h"
#include "runner/data/stream.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/runner_options.h"
#include "runner/platform/safe_sort.h"

namespace {

// Base of the integer that opens a grid's text. WriteToString writes the base plus 3, so 603;
// ReadFromString gives the integer it read and this base to DS_TextRules, where a negative answer
// means the text is refused.
constexpr int32_t kGridHeader = 600;

// An inclusive span of columns or rows. An empty span needs no special case in the loops, because
// a start above the end runs them zero times.
struct Range {
    int32_t from;
    int32_t to;  // inclusive; empty when below from
};

// Accepts the two ends in either order. For size 4, ends 5 and -2 give 0..3; ends 6 and 9 give
// 6..3, which is empty, and so do -5 and -2, which give 0..-2.
Range ClampRange(int32_t a, int32_t b, int32_t size) {
    return {std::max(std::min(a, b), 0), std::min(std::max(a, b), size - 1)};
}

// A disk's bounding range on one axis: floor(centre - r) to ceil(centre + r), clipped.
Range DiskRange(double centre, double r, int32_t size) {
    // With centre 2.5, radius 1 and size 10 this gives 1..4. The box is wider than the disk, so
    // callers still test each cell with InDisk, which drops 1 and 4 here.
    double low = std::floor(centre - r);
    double high = std::ceil(centre + r);
    if (!(low <= high)) return {0, -1};  // NaN
    // Clipping is done while the values are still doubles: a huge or infinite radius would not fit
    // an int32_t, and converting such a value is undefined.
    low = std::max(low, 0.0);
    high = std::min(high, static_cast<double>(size) - 1);
    if (low > high) return {0, -1};
    return {static_cast<int32_t>(low), static_cast<int32_t>(high)};
}

// Distance is measured from the cell's integer coordinates and the edge counts as inside: with
// centre (0, 0) and radius 5, cell (3, 4) gives 25 <= 25 and belongs to the disk.
bool InDisk(int32_t x, int32_t y, double xm, double ym, double r) {
    double dx = x - xm;
    double dy = y - ym;
    return dx * dx + dy * dy <= r * r;
}

}  // namespace

namespace {

struct DsGridFileState {
    // The cells of every grid count against one budget: text of a few kilobytes can describe a grid
    // of hundreds of millions of cells, and neither a file nor a script may take all memory that way.
    std::atomic<int64_t> gridCellsInUse{0};
};
DsGridFileState g_dsGridFile;

}  // namespace

DsGridState g_DsGrid;

namespace {

// Takes room for the cells out of the shared budget, or takes nothing and returns false. A
// successful reservation must later be matched by ReturnCells with the same total.
bool ReserveCells(int64_t count) {
    int64_t used = g_dsGridFile.gridCellsInUse.load(std::memory_order_relaxed);
    do {
        // Written as a subtraction so that adding a large count cannot overflow. A failed exchange
        // reloads `used`, so the limit is tested again against the new total before the next try.
        if (count > g_DsGrid.mostGridCells - used) return false;
    } while (
        !g_dsGridFile.gridCellsInUse.compare_exchange_weak(used, used + count, std::memory_order_relaxed));
    return true;
}

// Relaxed order is enough here and in ReserveCells, as the counter is only a total and publishes
// no other data.
void ReturnCells(int64_t count) {
    g_dsGridFile.gridCellsInUse.fetch_sub(count, std::memory_order_relaxed);
}

void ReportRefusedSize(int32_t width, int32_t height) {
    rel_csol->Output(
        "ds_grid: a grid of %d x %d cells is refused: the grids may hold %lld cells in all, and "
        "%lld are in use\n",
        width, height, static_cast<long long>(g_DsGrid.mostGridCells),
        static_cast<long long>(g_dsGridFile.gridCellsInUse.load(std::memory_order_relaxed)));
}

}  // namespace

int64_t GridCellsInUse() {
    return g_dsGridFile.gridCellsInUse.load(std::memory_order_relaxed);
}

// A constructor cannot report failure, so a refused grid shows up as 0 x 0 without cells; HasCells
// tells the difference.
CDS_Grid::CDS_Grid(int32_t width, int32_t height) {
    SetSize(width, height);
}

CDS_Grid::~CDS_Grid() {
    // Must come before the sizes are zeroed: the number of values to free is computed from them.
    ReleaseCells();
    m_Width = 0;
    m_Height = 0;
    DS_DetachProxy(m_pProxy);
}

// Frees the values, then the block, then its share of the budget. The sizes are left alone, so
// each caller sets them afterwards.
void CDS_Grid::ReleaseCells() {
    int64_t count = CellCount();
    for (int64_t i = 0; i < count; ++i) FREE_RValue(&m_pCells[i]);
    MemoryManager::Free(m_pCells);
    m_pCells = nullptr;
    // The capacity is returned, not the cell count, because a block grown by ResizeInPlace may be
    // larger than the grid. The spare cells are zero and hold nothing to free.
    ReturnCells(m_Capacity);
    m_Capacity = 0;
}

// The count is computed in 64 bits: 50000 x 50000 is 2,500,000,000, past what int32_t can hold.
// `capacity` is written only on success, so callers can keep their old state on null.
RValue* CDS_Grid::AllocateCells(int32_t width, int32_t height, int64_t& capacity) {
    int64_t count = static_cast<int64_t>(width) * height;
    if (!ReserveCells(count)) {
        ReportRefusedSize(width, height);
        return nullptr;
    }
    // All-zero cells are the number 0.
    auto* cells = static_cast<RValue*>(
        MemoryManager::Alloc(sizeof(RValue) * static_cast<size_t>(count), __FILE__, __LINE__, true));
    // The reservation was made before the allocation, so a failed allocation has to give it back
    // or the budget would shrink for good.
    if (cells == nullptr) {
        ReturnCells(count);
        return nullptr;
    }
    capacity = count;
    return cells;
}

void CDS_Grid::SetSize(int32_t width, int32_t height) {
    // Runs while the old sizes still stand, since they say how many values to free. The old
    // block's room is also back in the budget before the new one is asked for.
    ReleaseCells();
    m_Width = width;
    m_Height = height;
    if (width < 1 || height < 1) return;
    m_pCells = AllocateCells(width, height, m_Capacity);
    // A grid refused its cells holds none and says so by its size.
    if (m_pCells == nullptr) m_Width = m_Height = 0;
}

// True means the request is dealt with, even when it was refused and nothing changed; Resize then
// stops. False sends Resize on to build a new block.
bool CDS_Grid::ResizeInPlace(int32_t width, int32_t height) {
    // Cell (x, y) stays where it is when the width does not change, or when only row 0 is there
    // and it widens.
    bool keepsLayout = width == m_Width || (m_Height <= 1 && width > m_Width);
    if (m_pCells == nullptr || width < 1 || height < 1 || !keepsLayout) return false;
    int64_t count = CellCount();
    int64_t wanted = static_cast<int64_t>(width) * height;
    if (wanted > m_Capacity) {
        // Grown by half again at least, so that a grid grown a row at a time costs each cell once.
        int64_t capacity = std::max(wanted, m_Capacity + m_Capacity / 2);
        // Only the growth is reserved, as the old block's share is already counted. A 10 x 10 grid
        // going to 11 rows asks for 150 cells, enough for rows up to 15; if the budget lacks that,
        // exactly 110 is tried.
        if (!ReserveCells(capacity - m_Capacity)) {
            capacity = wanted;
            if (!ReserveCells(capacity - m_Capacity)) {
                ReportRefusedSize(width, height);
                return true;  // the grid keeps its size
            }
        }
        auto* cells = static_cast<RValue*>(
            MemoryManager::Alloc(sizeof(RValue) * static_cast<size_t>(capacity), __FILE__, __LINE__, true));
        // On failure only the extra room is returned; the old block and its share stay with the
        // grid.
        if (cells == nullptr) {
            ReturnCells(capacity - m_Capacity);
            return true;
        }
        // The cells move as they are: the grid still holds them.
        memcpy(static_cast<void*>(cells), m_pCells, sizeof(RValue) * static_cast<size_t>(count));
        MemoryManager::Free(m_pCells);
        m_pCells = cells;
        m_Capacity = capacity;
    }
    // Cells past the grid's end are kept zero, so a grid that grows again finds 0 there.
    for (int64_t i = wanted; i < count; ++i) {
        // Runs when the grid shrinks: from 4 x 5 to 4 x 3 the cells 12 to 19 are freed and zeroed,
        // while the capacity stays 20. Zeroing also stops a later release from meeting a value
        // already freed.
        FREE_RValue(&m_pCells[i]);
        memset(static_cast<void*>(&m_pCells[i]), 0, sizeof(RValue));
    }
    m_Width = width;
    m_Height = height;
    return true;
}

// Tries the in-place path first. Otherwise cell positions shift, because the width is part of
// every index, and the cells are carried over to a new block.
void CDS_Grid::Resize(int32_t width, int32_t height) {
    if (ResizeInPlace(width, height)) return;
    if (width < 1 || height < 1 || m_pCells == nullptr) {
        SetSize(width, height);
        return;
    }
    int64_t capacity = 0;
    // The old block is still counted here, so the budget needs room for both blocks for a moment.
    RValue* cells = AllocateCells(width, height, capacity);
    if (cells == nullptr) return;  // the grid keeps its size and cells
    // The kept cells move as they are; the rest are released.
    for (int32_t y = 0; y < m_Height; ++y) {
        for (int32_t x = 0; x < m_Width; ++x) {
            RValue* cell = Cell(x, y);
            if (x < width && y < height) {
                // The raw copy hands the value over to the new block, which is why the old block
                // is later freed without freeing these values. The index uses the new width, while
                // Cell uses the old one.
                memcpy(static_cast<void*>(&cells[x + static_cast<int64_t>(y) * width]), cell, sizeof(RValue));
            } else {
                FREE_RValue(cell);
            }
        }
    }
    MemoryManager::Free(m_pCells);
    ReturnCells(m_Capacity);
    m_pCells = cells;
    m_Capacity = capacity;
    m_Width = width;
    m_Height = height;
}

// Stores through the proxy and the grid itself, so DS_StoreValue has the holder at hand. An index
// outside the grid would write outside the block.
void CDS_Grid::Set(int32_t x, int32_t y, const RValue* value) {
    DS_StoreValue(m_pProxy, DS_KIND_GRID, this, Cell(x, y), value);
}

void CDS_Grid::Clear(const RValue* value) {
    if (m_pCells == nullptr) return;
    for (int32_t x = 0; x < m_Width; ++x) {
        for (int32_t y = 0; y < m_Height; ++y) Set(x, y, value);
    }
}

namespace {
// Applies an operation to a cell with the grid's proxy (made when the operand needs one) as the
// holder of the store.
void Apply(DS_GCProxy*& proxy, void* grid, int operation, RValue* cell, const RValue* value, bool needProxy) {
    // `proxy` is a reference to the grid's own member, so a proxy made here stays with the grid
    // and serves later calls.
    if (proxy == nullptr && needProxy) proxy = new DS_GCProxy(DS_KIND_GRID, grid);
    ZVContextScope holder(proxy);
    DoOperation(operation, cell, value);
}
}  // namespace

void CDS_Grid::Cell_Operation(int32_t handle, int operation, int32_t x, int32_t y, const RValue* value) {
    // Inside is also false when the grid has no cells, so this one test covers that case too. The
    // handle is used only in the message.
    if (!Inside(x, y)) {
        rel_csol->Output("Grid %d, index out of bounds writing [%d,%d] - size is [%d,%d]\n", handle, x, y,
                         m_Width, m_Height);
        return;
    }
    Apply(m_pProxy, this, operation, Cell(x, y), value, DS_NeedsProxy(*value));
}

void CDS_Grid::Region_Operation(int operation, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                const RValue* value) {
    if (m_pCells == nullptr) return;
    // Corners may come in any order and reach past the grid; a rectangle wholly outside gives an
    // empty range and changes nothing.
    Range xs = ClampRange(x1, x2, m_Width);
    Range ys = ClampRange(y1, y2, m_Height);
    for (int32_t x = xs.from; x <= xs.to; ++x) {
        for (int32_t y = ys.from; y <= ys.to; ++y) {
            Apply(m_pProxy, this, operation, Cell(x, y), value, DS_NeedsProxy(*value));
        }
    }
}

void CDS_Grid::Disk_Operation(int operation, double xm, double ym, double r, const RValue* value) {
    if (m_pCells == nullptr) return;
    Range xs = DiskRange(xm, r, m_Width);
    Range ys = DiskRange(ym, r, m_Height);
    for (int32_t x = xs.from; x <= xs.to; ++x) {
        for (int32_t y = ys.from; y <= ys.to; ++y) {
            if (InDisk(x, y, xm, ym, r))
                Apply(m_pProxy, this, operation, Cell(x, y), value, DS_NeedsProxy(*value));
        }
    }
}

// Combines a source rectangle into this grid with its clipped top-left corner at (x, y). The
// source may be this grid; what falls outside the target is dropped.
void CDS_Grid::Grid_Operation(int operation, const CDS_Grid* source, int32_t x1, int32_t y1, int32_t x2,
                              int32_t y2, int32_t x, int32_t y) {
    if (source == nullptr || source->m_pCells == nullptr || m_pCells == nullptr) return;
    Range xs = ClampRange(x1, x2, source->m_Width);
    Range ys = ClampRange(y1, y2, source->m_Height);
    if (xs.from > xs.to || ys.from > ys.to) return;
    int64_t dx = x;
    int64_t dy = y;
    // A negative destination skips the source columns (rows) that would land before 0.
    if (dx < 0) {
        // For source columns 0..2 and x = -1, the start becomes 1 and that column lands at 0. The
        // cap keeps the start within int32_t when x is hugely negative; the later test then finds
        // the range empty.
        xs.from = static_cast<int32_t>(std::min<int64_t>(xs.from - dx, INT32_MAX));
        dx = 0;
    }
    if (dy < 0) {
        ys.from = static_cast<int32_t>(std::min<int64_t>(ys.from - dy, INT32_MAX));
        dy = 0;
    }
    int64_t offsetX = dx - xs.from;
    int64_t offsetY = dy - ys.from;
    // Trims the end so the last column still fits the target: with width 5 and an offset of 3,
    // source columns past 1 are dropped.
    xs.to = static_cast<int32_t>(std::min<int64_t>(xs.to, m_Width - 1 - offsetX));
    ys.to = static_cast<int32_t>(std::min<int64_t>(ys.to, m_Height - 1 - offsetY));
    if (xs.from > xs.to || ys.from > ys.to) return;
    // Made once up front because the Apply calls below pass false for the proxy need; values held
    // through the source's proxy then have a holder here as well.
    if (m_pProxy == nullptr && source->m_pProxy != nullptr) m_pProxy = new DS_GCProxy(DS_KIND_GRID, this);
    // Overlapping copies within one grid read each source cell before it is overwritten.
    bool xDown = offsetX > 0;
    // Moving columns 0..2 right by one goes 2 to 3, then 1 to 2, then 0 to 1. In ascending order,
    // column 0 would overwrite column 1 before it was read.
    bool yDown = offsetY > 0;
    for (int32_t i = 0; i <= xs.to - xs.from; ++i) {
        int32_t sx = xDown ? xs.to - i : xs.from + i;
        for (int32_t j = 0; j <= ys.to - ys.from; ++j) {
            int32_t sy = yDown ? ys.to - j : ys.from + j;
            int64_t tx = sx + offsetX;
            int64_t ty = sy + offsetY;
            if (!source->Inside(sx, sy) || tx < 0 || ty < 0 || tx >= m_Width || ty >= m_Height) continue;
            RValue operand = *source->Cell(sx, sy);
            RValue copy;
            RValue_SetUndefined(&copy);
            COPY_RValue(&copy, &operand);  // the source cell may be the target
            Apply(m_pProxy, this, operation, Cell(static_cast<int32_t>(tx), static_cast<int32_t>(ty)), &copy,
                  false);
            FREE_RValue(&copy);
        }
    }
}

namespace {
// Frees what the result held before turning it into a plain number, so the result must already be
// a valid value on entry.
void SetNumber(RValue* result, double number) {
    FREE_RValue(result);
    result->val = number;
    result->flags = 0;
    result->kind = VALUE_NUMBER;
}
}  // namespace

void CDS_Grid::Get_Sum(RValue* result, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    SetNumber(result, 0);
    if (m_pCells == nullptr) return;
    Range xs = ClampRange(x1, x2, m_Width);
    Range ys = ClampRange(y1, y2, m_Height);
    double sum = 0;
    for (int32_t x = xs.from; x <= xs.to; ++x) {
        // Each cell goes through ZVGetReal, unlike the mean and disk totals, which look at the
        // kind and skip cells that are not VALUE_NUMBER.
        for (int32_t y = ys.from; y <= ys.to; ++y) sum += ZVGetReal(Cell(x, y), 0);
    }
    result->val = sum;
}

void CDS_Grid::Get_Mean(RValue* result, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    SetNumber(result, 0);
    if (m_pCells == nullptr) return;
    Range xs = ClampRange(x1, x2, m_Width);
    Range ys = ClampRange(y1, y2, m_Height);
    double sum = 0;
    int64_t count = 0;
    for (int32_t x = xs.from; x <= xs.to; ++x) {
        for (int32_t y = ys.from; y <= ys.to; ++y) {
            const RValue* cell = Cell(x, y);
            // Other kinds are left out of both sum and count: cells 2, 4 and a string average to
            // 3, not 2. With no number in the region the answer is 0, not a division by zero.
            if (cell->kind == VALUE_NUMBER) {
                sum += cell->val;
                ++count;
            }
        }
    }
    result->val = count > 0 ? sum / static_cast<double>(count) : 0;
}

void CDS_Grid::Get_Disk_Sum(RValue* result, double xm, double ym, double r) const {
    SetNumber(result, 0);
    if (m_pCells == nullptr) return;
    Range xs = DiskRange(xm, r, m_Width);
    Range ys = DiskRange(ym, r, m_Height);
    double sum = 0;
    for (int32_t x = xs.from; x <= xs.to; ++x) {
        for (int32_t y = ys.from; y <= ys.to; ++y) {
            const RValue* cell = Cell(x, y);
            // Adds only VALUE_NUMBER cells, the same choice Get_Disk_Mean makes, so the two agree
            // on which cells take part.
            if (InDisk(x, y, xm, ym, r) && cell->kind == VALUE_NUMBER) sum += cell->val;
        }
    }
    SetNumber(result, sum);
}

void CDS_Grid::Get_Disk_Mean(RValue* result, double xm, double ym, double r) const {
    SetNumber(result, 0);
    if (m_pCells == nullptr) return;
    Range xs = DiskRange(xm, r, m_Width);
    Range ys = DiskRange(ym, r, m_Height);
    double sum = 0;
    int64_t count = 0;
    for (int32_t x = xs.from; x <= xs.to; ++x) {
        for (int32_t y = ys.from; y <= ys.to; ++y) {
            const RValue* cell = Cell(x, y);
            if (InDisk(x, y, xm, ym, r) && cell->kind == VALUE_NUMBER) {
                sum += cell->val;
                ++count;
            }
        }
    }
    result->val = count > 0 ? sum / static_cast<double>(count) : 0;
}

// The first extreme cell in scan order of a region (a, b, c, d = x1, y1, x2, y2) or a disk
// (a, b, c = centre x, centre y, radius); the result is left as it is when no cell is visited.
void CDS_Grid::Extreme(RValue* result, bool maximum, bool disk, double a, double b, double c,
                       double d) const {
    if (m_pCells == nullptr) return;
    Range xs = disk ? DiskRange(a, c, m_Width)
                    : ClampRange(static_cast<int32_t>(a), static_cast<int32_t>(c), m_Width);
    Range ys = disk ? DiskRange(b, c, m_Height)
                    : ClampRange(static_cast<int32_t>(b), static_cast<int32_t>(d), m_Height);
    const RValue* best = nullptr;
    bool mixed = false;
    for (int32_t x = xs.from; x <= xs.to; ++x) {
        for (int32_t y = ys.from; y <= ys.to; ++y) {
            if (disk && !InDisk(x, y, a, b, c)) continue;
            const RValue* cell = Cell(x, y);
            if (best == nullptr) {
                best = cell;
                continue;
            }
            // Compares against the best so far, which is enough: until the first cell of the other
            // sort turns up, the best is of the same sort as everything seen.
            if ((best->Kind() == VALUE_STRING) != (cell->Kind() == VALUE_STRING)) mixed = true;
            int order = ZVCompareVal(*best, *cell, g_DsValueOps.DSPrecision, false);
            // The comparison is strict, so on a tie the cell met first stays: the lowest x, then
            // the lowest y.
            if (maximum ? order < 0 : order > 0) best = cell;
        }
    }
    if (mixed && g_CommandLineOptions.debugMode) {
        rel_csol->Output(
            maximum ? "Warning:: ds_grid_get_max called on grid with mix of strings and numerical values\n"
                    : "Warning:: ds_grid_get_min called on grid with mix of strings and numerical values\n");
    }
    if (best != nullptr) COPY_RValue(result, best);
}

void CDS_Grid::Get_Max(RValue* result, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    Extreme(result, true, false, x1, y1, x2, y2);
}
void CDS_Grid::Get_Min(RValue* result, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    Extreme(result, false, false, x1, y1, x2, y2);
}
void CDS_Grid::Get_Disk_Max(RValue* result, double xm, double ym, double r) const {
    Extreme(result, true, true, xm, ym, r, 0);
}
void CDS_Grid::Get_Disk_Min(RValue* result, double xm, double ym, double r) const {
    Extreme(result, false, true, xm, ym, r, 0);
}

// what: 0 exists, 1 x, 2 y.
void CDS_Grid::Search(RValue* result, int what, bool disk, double a, double b, double c, double d,
                      const RValue* value) const {
    // Sets the not-found answer first: 0 for existence, -1 for a coordinate. A grid without cells
    // or an empty range returns just that.
    SetNumber(result, what == 0 ? 0 : -1);
    if (m_pCells == nullptr) return;
    Range xs = disk ? DiskRange(a, c, m_Width)
                    : ClampRange(static_cast<int32_t>(a), static_cast<int32_t>(c), m_Width);
    Range ys = disk ? DiskRange(b, c, m_Height)
                    : ClampRange(static_cast<int32_t>(b), static_cast<int32_t>(d), m_Height);
    for (int32_t x = xs.from; x <= xs.to; ++x) {
        for (int32_t y = ys.from; y <= ys.to; ++y) {
            if (disk && !InDisk(x, y, a, b, c)) continue;
            // Equality uses the shared precision setting. With matches at (2, 0) and (1, 5),
            // column order finds (1, 5) first; separate x and y searches over the same area
            // therefore describe the same cell.
            if (ZVCompareVal(*Cell(x, y), *value, g_DsValueOps.DSPrecision, false) == 0) {
                result->val = what == 0 ? 1 : (what == 1 ? x : y);
                return;
            }
        }
    }
}

void CDS_Grid::Value_Exists(RValue* r, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                            const RValue* v) const {
    Search(r, 0, false, x1, y1, x2, y2, v);
}
void CDS_Grid::Value_X(RValue* r, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const RValue* v) const {
    Search(r, 1, false, x1, y1, x2, y2, v);
}
void CDS_Grid::Value_Y(RValue* r, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const RValue* v) const {
    Search(r, 2, false, x1, y1, x2, y2, v);
}
void CDS_Grid::Value_Disk_Exists(RValue* r, double xm, double ym, double radius, const RValue* v) const {
    Search(r, 0, true, xm, ym, radius, 0, v);
}
void CDS_Grid::Value_Disk_X(RValue* r, double xm, double ym, double radius, const RValue* v) const {
    Search(r, 1, true, xm, ym, radius, 0, v);
}
void CDS_Grid::Value_Disk_Y(RValue* r, double xm, double ym, double radius, const RValue* v) const {
    Search(r, 2, true, xm, ym, radius, 0, v);
}

void CDS_Grid::Shuffle() {
    if (m_pCells == nullptr) return;
    // Makes eight random swaps per cell, so 800 for a 10 x 10 grid. Drawing the same cell twice
    // uses up a round. Cell checks no bounds, so the draws must stay below the width and height.
    for (int64_t n = 0; n < 8LL * m_Width * m_Height; ++n) {
        auto x1 = static_cast<int32_t>(ZVRandom(m_Width));
        auto x2 = static_cast<int32_t>(ZVRandom(m_Width));
        auto y1 = static_cast<int32_t>(ZVRandom(m_Height));
        auto y2 = static_cast<int32_t>(ZVRandom(m_Height));
        if (x1 == x2 && y1 == y2) continue;
        RValue* a = Cell(x1, y1);
        RValue* b = Cell(x2, y2);
        RValue t = *a;
        *a = *b;
        *b = t;
    }
}

void CDS_Grid::Sort(int32_t column, int direction) {
    if (m_pCells == nullptr || column < 0 || column >= m_Width || m_Height < 2) return;
    // Row numbers are merge-sorted by the column's cells (in bounds whatever the comparison
    // answers); whole rows then move once, as raw cells.
    std::vector<RValue> keys(static_cast<size_t>(m_Height));
    for (int32_t y = 0; y < m_Height; ++y) keys[static_cast<size_t>(y)] = *Cell(column, y);
    std::vector<int32_t> order(static_cast<size_t>(m_Height));
    for (int32_t y = 0; y < m_Height; ++y) order[static_cast<size_t>(y)] = y;
    // Multiplying by the direction flips the order for -1. Equal rows keep their earlier order,
    // also when descending.
    SafeStableSort<1>(order.data(), m_Height, [&](int32_t a, int32_t b) {
        return ZVCompareVal(keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)],
                            g_DsValueOps.DSPrecision, false) *
               direction;
    });
    // Rows are written back from this copy, since writing row 0 in place would destroy a row still
    // needed. These are raw copies: ownership stays with the grid's cells, which end up holding
    // the same values in other places.
    std::vector<RValue> old(m_pCells, m_pCells + CellCount());
    for (int32_t y = 0; y < m_Height; ++y) {
        // `order` says which old row goes to place y: keys 3, 1, 2 ascending give 1, 2, 0, so old
        // row 1 becomes row 0.
        int32_t from = order[static_cast<size_t>(y)];
        memcpy(static_cast<void*>(&m_pCells[static_cast<int64_t>(y) * m_Width]),
               &old[static_cast<size_t>(from) * static_cast<size_t>(m_Width)],
               sizeof(RValue) * static_cast<size_t>(m_Width));
    }
}

// Replaces the sizes and values with the other grid's. Assigning a grid to itself must stop here,
// as SetSize would release the very cells to be copied.
void CDS_Grid::Assign(const CDS_Grid* other) {
    if (other == this || other == nullptr) return;
    SetSize(other->m_Width, other->m_Height);
    if (m_pProxy == nullptr && other->m_pProxy != nullptr) m_pProxy = new DS_GCProxy(DS_KIND_GRID, this);
    // A refused allocation ends here with this grid at 0 x 0, its old values already gone.
    if (m_pCells == nullptr || other->m_pCells == nullptr) return;
    int64_t count = CellCount();
    for (int64_t i = 0; i < count; ++i)
        DS_StoreValue(m_pProxy, DS_KIND_GRID, this, &m_pCells[i], &other->m_pCells[i]);
}

void CDS_Grid::WriteToString(const char*& text) const {
    CStream stream(0);
    stream.WriteInteger(kGridHeader + 3);
    stream.WriteInteger(m_Width);
    stream.WriteInteger(m_Height);
    if (m_pCells != nullptr) {
        // Values are written column by column although memory is row by row: a 2 x 2 grid gives
        // (0,0), (0,1), (1,0), (1,1). ReadFromString must loop the same way or the grid comes back
        // transposed.
        for (int32_t x = 0; x < m_Width; ++x) {
            for (int32_t y = 0; y < m_Height; ++y) WriteValue(stream, *Cell(x, y));
        }
    }
    stream.ConvertToString(text);
}

bool CDS_Grid::ReadFromString(const char* text, bool legacy) {
    CStream stream(0);
    stream.ConvertFromString(text);
    int rules = DS_TextRules(stream.ReadInteger(), kGridHeader, legacy);
    // A refused header leaves the grid as it was; failures after this point leave it 0 x 0.
    if (rules < 0) return false;
    int32_t width = stream.ReadInteger();
    int32_t height = stream.ReadInteger();
    int64_t cells = width > 0 && height > 0 ? static_cast<int64_t>(width) * height : 0;
    int64_t remaining = stream.GetSize() - stream.GetPosition();
    // Each cell needs at least kDsMinimumRecordBytes of text, so sizes the remaining text cannot
    // fill are turned down before any memory is taken. Dividing rather than multiplying avoids
    // overflow.
    if (cells > remaining / kDsMinimumRecordBytes) {
        SetSize(0, 0);
        return false;
    }
    SetSize(width, height);
    DS_DetachProxy(m_pProxy);
    // No cells is a success when the text itself described an empty grid, and a failure when the
    // allocation was refused.
    if (m_pCells == nullptr) return cells == 0;
    for (int32_t x = 0; x < m_Width; ++x) {
        for (int32_t y = 0; y < m_Height; ++y) {
            RValue value;
            RValue_SetUndefined(&value);
            bool ok = ReadValue(value, stream, rules);
            // Stored even when the read failed; SetSize below then frees it along with the cells
            // already read.
            Set(x, y, &value);
            FREE_RValue(&value);
            if (!ok) {
                SetSize(0, 0);
                return false;
            }
        }
    }
    return true;
}

void CDS_Grid::Mark4GC(ZVObjectBase* holder) {
    // The count is 0 without cells, so the loop is skipped. Spare capacity is not visited, as its
    // zero cells refer to nothing; the two methods below rely on the same.
    int64_t count = CellCount();
    for (int64_t i = 0; i < count; ++i) DS_MarkValue(&m_pCells[i], holder);
}
void CDS_Grid::Add4GC(CGCGeneration* generation) {
    int64_t count = CellCount();
    for (int64_t i = 0; i < count; ++i) DS_AddValueRoot(&m_pCells[i], generation);
}
void CDS_Grid::MarkOnlyChildren4GC(uint32_t* bitmap, int32_t slotCount) {
    int64_t count = CellCount();
    for (int64_t i = 0; i < count; ++i) DS_MarkValueOnly(&m_pCells[i], bitmap, slotCount);
}
