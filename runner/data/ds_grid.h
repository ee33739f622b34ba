// The grid behind the ds_grid builtins and CSV loading: width x height values in one block,
// cell (x, y) at x + y * width, with operations over cells, rectangles and disks.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

// The most cells all grids together may hold (16 bytes each): a grid that would take the total
// past it is refused with a message on the release console (a new grid is then 0 x 0 and a grid
// being resized keeps its size).
constexpr int64_t kMostGridCells = int64_t{1} << 25;
struct DsGridState {
    // The limit in force (tests lower it).
    int64_t mostGridCells = kMostGridCells;
};
extern DsGridState g_DsGrid;
// The cells the grids hold now (their capacity included).
int64_t GridCellsInUse();

class CGCGeneration;
class DS_GCProxy;
class ZVObjectBase;

class CDS_Grid {
public:
    CDS_Grid(int32_t width, int32_t height);
    ~CDS_Grid();
    CDS_Grid(const CDS_Grid&) = delete;
    CDS_Grid& operator=(const CDS_Grid&) = delete;

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    bool HasCells() const { return m_pCells != nullptr; }
    bool Inside(int32_t x, int32_t y) const {
        return m_pCells != nullptr && x >= 0 && y >= 0 && x < m_Width && y < m_Height;
    }
    RValue* Cell(int32_t x, int32_t y) const { return &m_pCells[x + static_cast<int64_t>(y) * m_Width]; }

    // Every cell released; sizes below 1 leave no cells (the sizes are kept), else all 0.
    void SetSize(int32_t width, int32_t height);
    // Keeps the cells inside both sizes; new cells are 0. A grid that grows a row at a time (or
    // while it has one row) grows its storage by half again, so the growth costs each cell once.
    void Resize(int32_t width, int32_t height);
    // No bounds check: callers check.
    void Set(int32_t x, int32_t y, const RValue* value);
    void Clear(const RValue* value);

    // Operation codes of DoOperation: 1 set, 2 add, 3 multiply.
    void Cell_Operation(int32_t handle, int operation, int32_t x, int32_t y, const RValue* value);
    void Region_Operation(int operation, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const RValue* value);
    void Disk_Operation(int operation, double xm, double ym, double r, const RValue* value);
    void Grid_Operation(int operation, const CDS_Grid* source, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                        int32_t x, int32_t y);

    void Get_Sum(RValue* result, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    void Get_Max(RValue* result, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    void Get_Min(RValue* result, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    void Get_Mean(RValue* result, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    void Get_Disk_Sum(RValue* result, double xm, double ym, double r) const;
    void Get_Disk_Max(RValue* result, double xm, double ym, double r) const;
    void Get_Disk_Min(RValue* result, double xm, double ym, double r) const;
    void Get_Disk_Mean(RValue* result, double xm, double ym, double r) const;
    void Value_Exists(RValue* result, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                      const RValue* value) const;
    void Value_X(RValue* result, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const RValue* value) const;
    void Value_Y(RValue* result, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const RValue* value) const;
    void Value_Disk_Exists(RValue* result, double xm, double ym, double r, const RValue* value) const;
    void Value_Disk_X(RValue* result, double xm, double ym, double r, const RValue* value) const;
    void Value_Disk_Y(RValue* result, double xm, double ym, double r, const RValue* value) const;

    void Shuffle();
    // Rows by a column's values: direction +1 ascending, -1 descending; a column outside the
    // grid does nothing.
    void Sort(int32_t column, int direction);
    void Assign(const CDS_Grid* other);
    void WriteToString(const char*& text) const;
    bool ReadFromString(const char* text, bool legacy);

    void Mark4GC(ZVObjectBase* holder);
    void Add4GC(CGCGeneration* generation);
    void MarkOnlyChildren4GC(uint32_t* bitmap, int32_t slotCount);

    RValue* m_pCells = nullptr;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    DS_GCProxy* m_pProxy = nullptr;

private:
    int64_t m_Capacity = 0;  // cells allocated (those past the grid's end are zero)
    int64_t CellCount() const { return m_pCells ? static_cast<int64_t>(m_Width) * m_Height : 0; }
    // New zeroed cells for the size within the grids' budget (their count in `capacity`); null,
    // after the message, when the budget or the memory has no room.
    static RValue* AllocateCells(int32_t width, int32_t height, int64_t& capacity);
    // Resizes without moving the cells that stay, when the layout allows it; false when not.
    bool ResizeInPlace(int32_t width, int32_t height);
    void Extreme(RValue* result, bool maximum, bool disk, double a, double b, double c, double d) const;
    void Search(RValue* result, int what, bool disk, double a, double b, double c, double d,
                const RValue* value) const;
    void ReleaseCells();
};
