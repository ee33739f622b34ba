// Motion grids: a rectangle of the room cut into equal cells that are free (0) or blocked (-1),
// marked one by one, by rectangle or by the instances covering them, and searched for a route
// between two points (a breadth-first flood with optional diagonal moves that never cut a
// blocked or already reached corner). Routes are written into paths. Grids are addressed by
// index from scripts; a destroyed grid leaves its slot empty for the next grid.
#pragma once

#include <cstdint>
#include <vector>

class CInstance;
class CPath;

class CGrid {
public:
    CGrid(int32_t left, int32_t top, int32_t hcells, int32_t vcells, int32_t cellWidth, int32_t cellHeight);
    virtual ~CGrid();
    CGrid(const CGrid&) = delete;
    CGrid& operator=(const CGrid&) = delete;

    void AddInstance(CInstance* instance, bool precise);
    bool FindPath(CPath* path, int32_t startX, int32_t startY, int32_t goalX, int32_t goalY,
                  bool allowDiagonal);
    // Grows the shared search queue (doubling; 4096 the first time).
    static void ReallocQueue();

    int32_t m_left, m_top, m_cellWidth, m_cellHeight, m_hcells, m_vcells;
    int32_t* m_cells = nullptr;  // column-major: column h, row v at h * vcells + v
    int32_t m_cellCount = 0;

private:
    void Push(int32_t cell);
};

// The grid table and the shared search queue.
struct MotionGridState {
    std::vector<CGrid*> grids;
    int32_t* pathBuffer = nullptr;
    int32_t head = 0, tail = 0, count = 0;
    int32_t capacity = -1;
};
extern MotionGridState g_MotionGrids;

int32_t Motion_Grid_Create(int32_t left, int32_t top, int32_t hcells, int32_t vcells, int32_t cellWidth,
                           int32_t cellHeight);
void Motion_Grid_Destroy(int32_t index);
void Motion_Grid_ClearAll(int32_t index);
void Motion_Grid_ClearCell(int32_t index, int32_t h, int32_t v);
void Motion_Grid_AddCell(int32_t index, int32_t h, int32_t v);
// The cell value, or -1 for an invalid grid or cell.
int32_t Motion_Grid_GetCell(int32_t index, int32_t h, int32_t v);
void Motion_Grid_ClearRectangle(int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void Motion_Grid_AddRectangle(int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void Motion_Grid_AddInstance(int32_t index, CInstance* instance, bool precise);
bool Motion_Grid_Path(int32_t index, CPath* path, int32_t startX, int32_t startY, int32_t goalX,
                      int32_t goalY, bool allowDiagonal);
void Motion_Grid_Draw(int32_t index);
// Copies the cells into a data-structure grid; errors for bad indices or sizes.
void Motion_Grid_to_dsGrid(int32_t gridIndex, int32_t dsGridIndex);
int32_t CountMpGridEntries(int32_t& highest, int32_t& slots);
void FINALIZE_Motion_Grid();
