/*
 * Stores paths as control points with a speed each and answers where a given fraction of the way
 * along a path lies. An edit changes the control points and then calls ComputeInternal, which
 * rebuilds a derived list of points, straight or smoothed, and measures the distance along it.
 * GetPosition, and Draw through it, read only that derived list, so code that writes control
 * points directly must recompute before sampling. The second half keeps the paths in a global
 * table addressed by slot index. Deleting a path empties its slot without moving the others, so
 * indices held elsewhere stay valid.
 */
#include "runner/object/path.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/colours.h"
#include "runner/render/device_state.h"
#include "runner/render/transform_3d.h"
#include "runner/render/vertex_batch.h"

// Paths and names are parallel arrays of the same capacity, and the table owns both. The number
// counts slots handed out, including emptied ones.
PathTable g_PathTable;

namespace {

constexpr float kPi = 3.1415927f;
// Handed out by reference for a bad point index, so it has to outlive the call.
const SPathPoint g_wayPoint = {0.0f, 0.0f, 1.0f};
// Five four-byte fields: name offset, kind, closed flag, precision and point count. The points
// follow, each of three floats.
constexpr uint32_t kRecordHeaderSize = 20;
constexpr uint32_t kPointSize = 12;
// Compared with squared distances, so it amounts to 4 pixels.
constexpr float kPieceStopDistance = 16.0f;
constexpr float kCentreStart = 100000000.0f;

SPathPoint Mid(const SPathPoint& a, const SPathPoint& b) {
    return {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, (a.speed + b.speed) / 2.0f};
}

float SquaredDistance(const SPathPoint& a, const SPathPoint& b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Null stays null, which the table uses for an unnamed slot. The copy comes from MemoryManager and
// must go back through it.
char* CopyText(const char* text) {
    if (text == nullptr) return nullptr;
    size_t length = strlen(text);
    auto* copy = static_cast<char*>(MemoryManager::Alloc(length + 1, __FILE__, __LINE__, false));
    memcpy(copy, text, length + 1);
    return copy;
}

char* NewPathName(int32_t index) {
    char name[32];
    snprintf(name, sizeof(name), "__newpath%d", index);
    return CopyText(name);
}

// Resizes both arrays together but leaves number and capacity alone; callers keep those in step.
// The local pointers are needed because SetLength may replace the block and takes a void pointer's
// address.
void SizeTable(int32_t capacity) {
    void* paths = g_PathTable.paths;
    void* names = g_PathTable.names;
    MemoryManager::SetLength(&paths, static_cast<size_t>(capacity) * sizeof(CPath*), __FILE__, __LINE__);
    MemoryManager::SetLength(&names, static_cast<size_t>(capacity) * sizeof(char*), __FILE__, __LINE__);
    g_PathTable.paths = static_cast<CPath**>(paths);
    g_PathTable.names = static_cast<char**>(names);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The path

const SPathPoint& CPath::GetPoint(int32_t index) const {
    if (index < 0 || index >= m_count) return g_wayPoint;
    return m_points[index];
}

// Values other than 1 fall back to 0, the straight kind.
void CPath::SetKind(int32_t kind) {
    m_kind = kind == 1 ? 1 : 0;
    ComputeInternal();
}

void CPath::SetClosed(bool closed) {
    m_closed = closed;
    ComputeInternal();
}

void CPath::SetPrecision(int32_t precision) {
    m_precision = precision < 0 ? 0 : (precision > kMaxPrecision ? kMaxPrecision : precision);
    ComputeInternal();
}

// Only ever grows, and leaves m_count alone, so the added room holds no valid points until a
// caller fills it and raises the count.
void CPath::ReservePoints(int32_t count) {
    if (count <= m_capacity) return;
    void* points = m_points;
    MemoryManager::SetLength(&points, static_cast<size_t>(count) * sizeof(SPathPoint), __FILE__, __LINE__);
    m_points = static_cast<SPathPoint*>(points);
    m_capacity = count;
}

// An index equal to the count appends. Inserting at 1 in a path of 4 moves three points up from
// slots 1 to 3 into 2 to 4; the ranges overlap, hence memmove.
void CPath::InsertPoint(int32_t index, float x, float y, float speed) {
    if (index < 0 || index > m_count) return;
    if (m_count >= m_capacity) ReservePoints(m_count + 6);
    memmove(&m_points[index + 1], &m_points[index],
            static_cast<size_t>(m_count - index) * sizeof(SPathPoint));
    m_points[index] = {x, y, speed};
    ++m_count;
    ComputeInternal();
}

void CPath::ChangePoint(int32_t index, float x, float y, float speed) {
    if (index < 0 || index >= m_count) return;
    m_points[index] = {x, y, speed};
    ComputeInternal();
}

void CPath::DeletePoint(int32_t index) {
    if (index < 0 || index >= m_count) return;
    // For the last point the length is zero and only the count changes.
    memmove(&m_points[index], &m_points[index + 1],
            static_cast<size_t>(m_count - index - 1) * sizeof(SPathPoint));
    --m_count;
    ComputeInternal();
}

// Kind, closed flag and precision survive. Zeroing the capacities with the pointers makes the next
// insertion allocate afresh.
void CPath::Clear() {
    MemoryManager::Free(m_points);
    MemoryManager::Free(m_internal);
    m_points = nullptr;
    m_internal = nullptr;
    m_capacity = m_internalCapacity = 0;
    m_count = m_internalCount = 0;
    m_length = 0.0f;
}

// Copies the control points and settings and rebuilds the derived points instead of copying them.
// The two paths share no memory afterwards.
void CPath::Assign(const CPath* other) {
    if (other == nullptr || other == this) return;
    m_kind = other->m_kind;
    m_closed = other->m_closed;
    m_precision = other->m_precision;
    ReservePoints(other->m_count);
    if (other->m_count > 0)
        memcpy(m_points, other->m_points, static_cast<size_t>(other->m_count) * sizeof(SPathPoint));
    m_count = other->m_count;
    ComputeInternal();
}

void CPath::Append(const CPath* other) {
    if (other == nullptr || other->m_count == 0) return;
    int32_t count = other->m_count;  // the other may be this path
    ReservePoints(m_count + count);
    // Reads other->m_points only after the reserve: when a path is appended to itself, the reserve
    // may have moved that very array. A path of 3 points appended to itself ends with 6.
    memmove(&m_points[m_count], other->m_points, static_cast<size_t>(count) * sizeof(SPathPoint));
    m_count += count;
    ComputeInternal();
}

void CPath::AddInternal(float x, float y, float speed) {
    if (m_internalCount >= m_internalCapacity) {
        int32_t capacity = m_internalCount + 11;
        void* internal = m_internal;
        MemoryManager::SetLength(&internal, static_cast<size_t>(capacity) * sizeof(SPathInternalPoint),
                                 __FILE__, __LINE__);
        m_internal = static_cast<SPathInternalPoint*>(internal);
        m_internalCapacity = capacity;
    }
    // The distance is a placeholder until ComputeLength fills it in.
    m_internal[m_internalCount++] = {x, y, speed, 0.0f};
}

void CPath::ComputeInternal() {
    // Resets only the count, so the allocation is reused by the rebuild. The length must come last
    // because it walks the finished list.
    m_internalCount = 0;
    if (m_kind == 1) {
        ComputeCurved();
    } else {
        ComputeLinear();
    }
    ComputeLength();
}

void CPath::ComputeLinear() {
    for (int32_t i = 0; i < m_count; ++i) AddInternal(m_points[i].x, m_points[i].y, m_points[i].speed);
    // Repeating the first point gives the closing segment: a closed square has 4 control points, 5
    // derived points and 4 sides.
    if (m_closed && m_count > 0) AddInternal(m_points[0].x, m_points[0].y, m_points[0].speed);
}

void CPath::ComputeCurved() {
    int32_t n = m_count;
    if (n == 0) return;
    // A precision from the game data is kept as given; the subdivision goes at most 8 deep.
    int32_t depth = m_precision < 0 ? 0 : (m_precision > kMaxPrecision ? kMaxPrecision : m_precision);
    if (!m_closed) {
        AddInternal(m_points[0].x, m_points[0].y, m_points[0].speed);
        // Each inner control point pulls one quadratic curve that runs between the midpoints of
        // its two neighbouring segments. Adjacent pieces share a midpoint and its tangent, so they
        // join smoothly. Four points give two pieces, and the ends connect straight to the first
        // and last control points.
        for (int32_t i = 0; i + 2 < n; ++i) {
            HandlePiece(depth, Mid(m_points[i], m_points[i + 1]), m_points[i + 1],
                        Mid(m_points[i + 1], m_points[i + 2]));
        }
        AddInternal(m_points[n - 1].x, m_points[n - 1].y, m_points[n - 1].speed);
        return;
    }
    // A closed path has one piece per control point, with indices wrapping round: of 4 points, the
    // last piece uses 3, 0 and 1. The curve need not pass through the first control point.
    for (int32_t i = 0; i < n; ++i) {
        const SPathPoint& a = m_points[i];
        const SPathPoint& b = m_points[(i + 1) % n];
        const SPathPoint& c = m_points[(i + 2) % n];
        HandlePiece(depth, Mid(a, b), b, Mid(b, c));
    }
    // With no piece point there is nothing to repeat: the path stays empty.
    if (m_internalCount > 0) {
        SPathInternalPoint first = m_internal[0];
        AddInternal(first.x, first.y, first.speed);
    }
}

// Halves a quadratic curve from a to c with control point b, where m is the curve's own middle.
// Points are emitted as left half, middle, right half, which keeps them in path order. The ends a
// and c are never emitted, so a piece of depth 2 gives at most 3 points and one of depth 8 at most
// 255.
void CPath::HandlePiece(int32_t depth, SPathPoint a, SPathPoint b, SPathPoint c) {
    if (depth == 0) return;
    SPathPoint m = {(a.x + 2.0f * b.x + c.x) / 4.0f, (a.y + 2.0f * b.y + c.y) / 4.0f,
                    (a.speed + 2.0f * b.speed + c.speed) / 4.0f};
    // A half is refined only while its end is more than 4 pixels from the control point, so short
    // pieces stay cheap at high precision.
    if (SquaredDistance(a, b) > kPieceStopDistance) HandlePiece(depth - 1, a, Mid(a, b), m);
    AddInternal(m.x, m.y, m.speed);
    if (SquaredDistance(b, c) > kPieceStopDistance) HandlePiece(depth - 1, m, Mid(b, c), c);
}

void CPath::ComputeLength() {
    m_length = 0.0f;
    if (m_internalCount == 0) return;
    // Distances are a running sum from the first point and never decrease, which the segment
    // search in GetPosition depends on.
    m_internal[0].distance = 0.0f;
    for (int32_t i = 1; i < m_internalCount; ++i) {
        float dx = m_internal[i].x - m_internal[i - 1].x;
        float dy = m_internal[i].y - m_internal[i - 1].y;
        m_internal[i].distance = m_internal[i - 1].distance + std::sqrt(dx * dx + dy * dy);
    }
    m_length = m_internalCount >= 2 ? m_internal[m_internalCount - 1].distance : 0.0f;
}

// The fraction t measures distance travelled, not the number of points passed. An empty path
// answers the origin with speed 100.
void CPath::GetPosition(float t, float& x, float& y, float& speed) const {
    x = 0.0f;
    y = 0.0f;
    speed = 100.0f;
    if (m_internalCount == 0) return;
    // Without length there is no segment to interpolate in, so the first point is the answer for
    // all t.
    if (m_internalCount == 1 || m_length == 0.0f) {
        x = m_internal[0].x;
        y = m_internal[0].y;
        speed = m_internal[0].speed;
        return;
    }
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    const SPathInternalPoint* last = &m_internal[m_internalCount - 1];
    // Both ends return the stored point exactly, free of rounding from the interpolation.
    if (t == 0.0f || t == 1.0f) {
        const SPathInternalPoint* p = t == 0.0f ? &m_internal[0] : last;
        x = p->x;
        y = p->y;
        speed = p->speed;
        return;
    }
    float d = t * m_length;
    // Starts at the last segment, which stands when no earlier end lies beyond d. With distances
    // 0, 10 and 30 and t = 0.5, d is 15, the search finds nothing, and the last segment is used
    // with f = (15 - 10) / 20 = 0.25.
    int32_t i = m_internalCount - 2;
    for (int32_t k = 1; k <= m_internalCount - 2; ++k) {
        if (d < m_internal[k].distance) {
            i = k - 1;
            break;
        }
    }
    const SPathInternalPoint& a = m_internal[i];
    const SPathInternalPoint& b = m_internal[i + 1];
    // Coincident points would make the division below divide by zero.
    if (b.distance == a.distance) {
        x = a.x;
        y = a.y;
        speed = a.speed;
        return;
    }
    float f = (d - a.distance) / (b.distance - a.distance);
    x = a.x + (b.x - a.x) * f;
    y = a.y + (b.y - a.y) * f;
    speed = a.speed + (b.speed - a.speed) * f;
}

float CPath::XPosition(float t) const {
    float x, y, s;
    GetPosition(t, x, y, s);
    return x;
}
float CPath::YPosition(float t) const {
    float x, y, s;
    GetPosition(t, x, y, s);
    return y;
}
float CPath::Speed(float t) const {
    float x, y, s;
    GetPosition(t, x, y, s);
    return s;
}

void CPath::Center(float& cx, float& cy) const {
    // The centre is that of the control points' bounding box, not of the smoothed curve. For an
    // empty path the opposite starting values cancel and give 0, 0.
    float minx = kCentreStart, miny = kCentreStart, maxx = -kCentreStart, maxy = -kCentreStart;
    for (int32_t i = 0; i < m_count; ++i) {
        minx = std::fmin(minx, m_points[i].x);
        maxx = std::fmax(maxx, m_points[i].x);
        miny = std::fmin(miny, m_points[i].y);
        maxy = std::fmax(maxy, m_points[i].y);
    }
    cx = (minx + maxx) / 2.0f;
    cy = (miny + maxy) / 2.0f;
}

void CPath::Reverse() {
    if (m_count < 2) return;
    for (int32_t i = 0, j = m_count - 1; i < j; ++i, --j) {
        // Whole points are swapped, so each speed travels with its position.
        SPathPoint swap = m_points[i];
        m_points[i] = m_points[j];
        m_points[j] = swap;
    }
    ComputeInternal();
}

void CPath::Mirror() {
    float cx, cy;
    Center(cx, cy);
    // With the centre at 50, a point at 30 goes to 70. The bounding box stays the same, so
    // mirroring twice restores the path apart from rounding.
    for (int32_t i = 0; i < m_count; ++i) m_points[i].x = cx - (m_points[i].x - cx);
    ComputeInternal();
}

void CPath::Flip() {
    float cx, cy;
    Center(cx, cy);
    for (int32_t i = 0; i < m_count; ++i) m_points[i].y = cy - (m_points[i].y - cy);
    ComputeInternal();
}

void CPath::Shift(float dx, float dy) {
    for (int32_t i = 0; i < m_count; ++i) {
        m_points[i].x += dx;
        m_points[i].y += dy;
    }
    ComputeInternal();
}

void CPath::Rotate(float angle) {
    float cx, cy;
    Center(cx, cy);
    float s = std::sin(angle * kPi / 180.0f), c = std::cos(angle * kPi / 180.0f);
    for (int32_t i = 0; i < m_count; ++i) {
        // Both offsets are taken before either coordinate is written, since each result needs the
        // two old values.
        float x = m_points[i].x - cx, y = m_points[i].y - cy;
        // Positive angles turn counter-clockwise on a y-down screen: at 90 degrees a point 10 to
        // the right of the centre ends up 10 above it.
        m_points[i].x = cx + (c * x + s * y);
        m_points[i].y = cy + (c * y - s * x);
    }
    ComputeInternal();
}

void CPath::Scale(float xscale, float yscale) {
    float cx, cy;
    Center(cx, cy);
    for (int32_t i = 0; i < m_count; ++i) {
        // The centre stays fixed. A negative factor also mirrors the path, and factors of 0
        // collapse it onto one point.
        m_points[i].x = cx + (m_points[i].x - cx) * xscale;
        m_points[i].y = cy + (m_points[i].y - cy) * yscale;
    }
    ComputeInternal();
}

void CPath::Draw(float x, float y, bool absolute) const {
    float ox = x, oy = y;
    // Relative drawing moves the path so that its start falls on x, y. Absolute drawing keeps the
    // path's own coordinates and adds x, y as an offset.
    if (!absolute) {
        float sx, sy, speed;
        GetPosition(0.0f, sx, sy, speed);
        ox = x - sx;
        oy = y - sy;
    }
    // About one vertex per 4 pixels, so a length of 100 gives 25. Very short paths round to 0 and
    // draw nothing.
    int32_t n = ZVTruncToInt32(std::nearbyint(static_cast<double>(m_length) / 4.0));
    if (n <= 0) return;
    int32_t count = m_closed ? n + 1 : n;
    if (count > Graphics::GetMaxDynamicVertexCount()) count = Graphics::GetMaxDynamicVertexCount();
    auto* v = static_cast<Vertex16*>(
        Graphics::AllocVerts(ePrimType_LineStrip, g_DeviceState.solidWhiteTexturePtr, 16, count));
    if (v == nullptr) return;
    // Computed after the cap, so a very long path gets wider spacing instead of losing its far
    // part.
    float step = 1.0f / static_cast<float>(count);
    float t = 0.0f;
    for (int32_t k = 0; k < count; ++k, t += step) {
        float px, py, speed;
        GetPosition(t, px, py, speed);
        v[k] = {px + ox, py + oy, g_Transform3D.depth, g_DrawColour.drawColour};
    }
}

bool CPath::LoadFromChunk(const GameDataFile& file, uint32_t recordOffset) {
    Clear();
    if (!file.Contains(recordOffset, kRecordHeaderSize)) {
        GameData_Fail("PATH: a path record at offset %u lies outside the file", recordOffset);
        return false;
    }
    GameDataReader record(file, recordOffset, file.Length() - recordOffset, "PATH record");
    record.Skip(4);  // the name, kept by the table
    m_kind = record.S32();
    m_closed = record.S32() != 0;
    m_precision = record.S32();
    uint32_t count = record.Count(kPointSize);
    if (!record.ok()) return false;
    // A smooth path may add up to 2^8 - 1 points per control point: that work is charged first.
    int32_t depth = m_precision < 0 ? 0 : (m_precision > kMaxPrecision ? kMaxPrecision : m_precision);
    // An upper bound on the derived points, taken in 64 bits so the shift cannot overflow. Ten
    // points at precision 4 count as 162; the 2 covers the end points of an open curve. A straight
    // path needs one extra at most, for closing.
    uint64_t internal =
        m_kind == 1 ? (static_cast<uint64_t>(count) << depth) + 2 : static_cast<uint64_t>(count) + 1;
    if (!file.Charge(internal * sizeof(SPathInternalPoint), "PATH internal points")) return false;
    ReservePoints(static_cast<int32_t>(count));
    for (uint32_t j = 0; j < count; ++j) {
        float px = record.F32(), py = record.F32(), speed = record.F32();
        m_points[j] = {px, py, speed};
    }
    if (!record.ok()) return false;
    // Set only after all the points were read, so a record that fails midway leaves a path with no
    // points.
    m_count = static_cast<int32_t>(count);
    ComputeInternal();
    return true;
}

// ---------------------------------------------------------------------------------------------
// The table

void INITIALIZE_Path() {
    // Drops the pointers without freeing anything, so it must run only while the table owns
    // nothing. Path_Init is the one that releases.
    g_PathTable = PathTable();
}

void Path_Init() {
    for (int32_t i = 0; i < g_PathTable.number; ++i) {
        delete g_PathTable.paths[i];
        MemoryManager::Free(g_PathTable.names[i]);
    }
    MemoryManager::Free(g_PathTable.paths);
    MemoryManager::Free(g_PathTable.names);
    g_PathTable = PathTable();
}

void Path_Quit() {
    Path_Init();
}

bool Path_Load(const GameDataChunk& chunk) {
    GameDataReader payload(g_GameData, chunk);
    uint32_t count = payload.Count(4);
    if (!payload.ok()) return false;
    // The old table is released only once the new count has been read successfully.
    Path_Init();
    if (count == 0) return true;
    SizeTable(static_cast<int32_t>(count));
    g_PathTable.number = g_PathTable.capacity = static_cast<int32_t>(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = payload.U32();
        // A zero offset leaves the slot empty but still uses up its index, so the paths after it
        // keep their numbers.
        if (offset == 0) continue;
        if (!g_GameData.Contains(offset, kRecordHeaderSize)) {
            GameData_Fail("PATH: the record of path %u at offset %u lies outside the file", i, offset);
            return false;
        }
        uint32_t nameOffset;
        memcpy(&nameOffset, g_GameData.Base() + offset, sizeof(nameOffset));
        const char* name = g_GameData.String(nameOffset, "path name");
        // A path may have no name, with offset 0; a nonzero offset that yields no string fails the
        // load.
        if (nameOffset != 0 && name == nullptr) return false;
        auto* path = new CPath();
        // Stored in the table before loading, so if the record fails the path is still owned and a
        // later Path_Init frees it.
        g_PathTable.paths[i] = path;
        g_PathTable.names[i] = CopyText(name);
        if (!path->LoadFromChunk(g_GameData, offset)) return false;
    }
    return payload.ok();
}

int32_t Path_Number() {
    return g_PathTable.number;
}

int32_t CountPaths() {
    int32_t count = 0;
    // Counts only filled slots, unlike Path_Number, which includes the emptied ones and so is the
    // bound for index loops.
    for (int32_t i = 0; i < g_PathTable.number; ++i) count += g_PathTable.paths[i] != nullptr ? 1 : 0;
    return count;
}

bool Path_Exists(int32_t index) {
    return Path_Data(index) != nullptr;
}

CPath* Path_Data(int32_t index) {
    if (index < 0 || index >= g_PathTable.number) return nullptr;
    return g_PathTable.paths[index];
}

const char* Path_Name(int32_t index) {
    // A slot refilled by Path_Assign has a path but no name: it reads as unnamed.
    if (!Path_Exists(index) || g_PathTable.names[index] == nullptr) return "<undefined>";
    return g_PathTable.names[index];
}

int32_t Path_Find(const char* name) {
    if (name == nullptr) return -1;
    for (int32_t i = 0; i < g_PathTable.number; ++i) {
        // With duplicate names the lowest index wins, and the comparison is case-sensitive.
        if (g_PathTable.paths[i] != nullptr && g_PathTable.names[i] != nullptr &&
            strcmp(g_PathTable.names[i], name) == 0) {
            return i;
        }
    }
    return -1;
}

int32_t Path_Add() {
    // New paths go to the end; emptied slots are not reused, so an old index cannot silently come
    // to mean a new path.
    int32_t index = g_PathTable.number;
    if (index >= g_PathTable.capacity) {
        // Grows by half: 20 becomes 30. Tiny tables would not grow that way, so an empty one,
        // where half again is still 0, gets 11 slots.
        int32_t grown = g_PathTable.capacity * 3 / 2;
        g_PathTable.capacity = index < grown ? grown : index + 11;
        SizeTable(g_PathTable.capacity);
    }
    g_PathTable.number = index + 1;
    g_PathTable.names[index] = NewPathName(index);
    g_PathTable.paths[index] = new CPath();
    return index;
}

bool Path_Delete(int32_t index) {
    if (!Path_Exists(index)) return false;
    delete g_PathTable.paths[index];
    MemoryManager::Free(g_PathTable.names[index]);
    g_PathTable.paths[index] = nullptr;
    g_PathTable.names[index] = nullptr;
    return true;
}

int32_t Path_Duplicate(int32_t index) {
    CPath* source = Path_Data(index);
    if (source == nullptr) return -1;
    int32_t copy = g_PathTable.number;
    // The arrays grow to hold the copy and never shrink below the capacity that Path_Add relies on.
    if (g_PathTable.capacity < copy + 1) g_PathTable.capacity = copy + 1;
    // May move the arrays, but source stays valid because each CPath is allocated on its own. The
    // copy gets a generated name, not that of its source.
    SizeTable(g_PathTable.capacity);
    g_PathTable.number = copy + 1;
    g_PathTable.names[copy] = NewPathName(copy);
    auto* path = new CPath();
    path->Assign(source);
    g_PathTable.paths[copy] = path;
    return copy;
}

bool Path_Assign(int32_t destination, int32_t source) {
    CPath* from = Path_Data(source);
    if (from == nullptr || destination < 0 || destination >= g_PathTable.number) return false;
    if (destination == source) {
        ZVError("ERROR: Can not assign a path to itself!");
        return false;
    }
    // An emptied slot may be a destination and gets a new path, but an index past the end is
    // refused. The destination keeps its own name.
    if (g_PathTable.paths[destination] == nullptr) g_PathTable.paths[destination] = new CPath();
    g_PathTable.paths[destination]->Assign(from);
    return true;
}
