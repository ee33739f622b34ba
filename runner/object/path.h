// Paths: control points (x, y and a speed factor, 100 meaning normal speed), straight or smooth,
// open or closed, with the polyline computed from them (the points themselves, or a subdivided
// quadratic curve through the midpoints) and the length along it, so that a position on the path
// is asked by its fraction 0 to 1 of the length. Instances follow paths; the motion planners and
// the motion grids write their routes into them. Paths live in one table, filled from the game
// data's "PATH" chunk and grown at run time.
#pragma once

#include <cstdint>

struct GameDataChunk;
class GameDataFile;

struct SPathPoint {
    float x, y, speed;
};
struct SPathInternalPoint {
    float x, y, speed, distance;
};

class CPath {
public:
    CPath() = default;
    ~CPath() { Clear(); }
    CPath(const CPath&) = delete;
    CPath& operator=(const CPath&) = delete;

    // The control point, or the fixed point (0, 0, 1) outside 0 .. count - 1.
    const SPathPoint& GetPoint(int32_t index) const;
    // 0 and 1 are kept; any other kind stores 0.
    void SetKind(int32_t kind);
    void SetClosed(bool closed);
    // Clamped to 0 .. 8.
    void SetPrecision(int32_t precision);
    void AddPoint(float x, float y, float speed) { InsertPoint(m_count, x, y, speed); }
    // Before index i for 0 <= i <= count, else nothing.
    void InsertPoint(int32_t index, float x, float y, float speed);
    // For 0 <= i < count, else nothing.
    void ChangePoint(int32_t index, float x, float y, float speed);
    void DeletePoint(int32_t index);
    // Frees both arrays: no points, length 0.
    void Clear();
    // Copies kind, closed, precision and the control points.
    void Assign(const CPath* other);
    // Appends the other path's control points.
    void Append(const CPath* other);

    // The position at a fraction of the length (clamped to 0 .. 1): x, y and the speed factor.
    void GetPosition(float t, float& x, float& y, float& speed) const;
    float XPosition(float t) const;
    float YPosition(float t) const;
    float Speed(float t) const;

    // The middle of the control points' extent ((0, 0) without points).
    void Center(float& cx, float& cy) const;
    void Reverse();
    void Mirror();
    void Flip();
    void Shift(float dx, float dy);
    // Counter-clockwise on the screen for a positive angle, about the centre.
    void Rotate(float angle);
    void Scale(float xscale, float yscale);

    // A line strip along the path, in the draw colour; absolute draws it where it is, otherwise it
    // starts at (x, y).
    void Draw(float x, float y, bool absolute) const;

    float GetPathLength() const { return m_length; }
    int32_t GetCount() const { return m_count; }
    int32_t GetKind() const { return m_kind; }
    bool GetClosed() const { return m_closed; }
    int32_t GetPrecision() const { return m_precision; }
    int32_t GetInternalCount() const { return m_internalCount; }
    const SPathInternalPoint* InternalPoints() const { return m_internal; }

    // Reads one path record at a file offset. False when the record or its points lie outside
    // the file, or its smooth form would take more work than the file allows (the failure is
    // recorded with the game data).
    bool LoadFromChunk(const GameDataFile& file, uint32_t recordOffset);

    // The most internal points a smooth piece may add: 2^8 - 1.
    static constexpr int32_t kMaxPrecision = 8;

private:
    void ComputeInternal();
    void ComputeLinear();
    void ComputeCurved();
    void HandlePiece(int32_t depth, SPathPoint a, SPathPoint b, SPathPoint c);
    void AddInternal(float x, float y, float speed);
    void ComputeLength();
    void ReservePoints(int32_t count);

    int32_t m_capacity = 0;
    SPathPoint* m_points = nullptr;
    int32_t m_internalCapacity = 0;
    SPathInternalPoint* m_internal = nullptr;
    int32_t m_count = 0;
    int32_t m_kind = 0;
    bool m_closed = true;
    int32_t m_precision = 4;
    int32_t m_internalCount = 0;
    float m_length = 0.0f;
};

// The path table: paths and their names by index; a slot may be empty.
struct PathTable {
    CPath** paths = nullptr;
    char** names = nullptr;
    int32_t number = 0;
    int32_t capacity = 0;
};
extern PathTable g_PathTable;

void INITIALIZE_Path();
// Empties the table (before the game data is read; at program end).
void Path_Init();
void Path_Quit();
// The "PATH" chunk reader.
bool Path_Load(const GameDataChunk& chunk);
int32_t Path_Number();
int32_t CountPaths();
bool Path_Exists(int32_t index);
// The name, "<undefined>" when the path does not exist.
const char* Path_Name(int32_t index);
// The lowest index whose path exists and whose name is exactly the text, else -1.
int32_t Path_Find(const char* name);
CPath* Path_Data(int32_t index);
// A new empty path named "__newpath<index>".
int32_t Path_Add();
bool Path_Delete(int32_t index);
// A new copy, or -1.
int32_t Path_Duplicate(int32_t index);
// Copies the source into the destination; false when the source does not exist or the
// destination index is invalid; a path assigned to itself raises a script error.
bool Path_Assign(int32_t destination, int32_t source);
