/*
 * Times scripts, builtin functions and engine stages as a tree of calls that adds up over frames.
 * BeginFrame turns recording on and returns to the root; Push enters a child of the current node
 * and stacks its start time, and Pop books the elapsed time and returns to the parent. m_overhead
 * collects the time spent inside Push, so that the measured spans can leave it out. EndFrame adds
 * the frame to the totals, then feeds the graph buffer or writes the periodic report. Init must
 * come first, as it allocates the stack and the nodes.
 */
#include "runner/core/profiler.h"

#include <x86intrin.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "runner/core/builtin_registry.h"
#include "runner/core/code_entry.h"
#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/core/scripts.h"
#include "runner/core/vars_table.h"
#include "runner/platform/assert_hook.h"
#include "runner/platform/console.h"
#include "runner/platform/game_paths.h"
#include "runner/platform/paths.h"
#include "runner/platform/timing.h"

ProfilerSwitches g_ProfilerSwitches;
CProfiler g_Profiler;

namespace {

constexpr int32_t kStackGrowth = 10;
constexpr int32_t kFirstNodeCapacity = 128;
constexpr int32_t kFirstGraphWords = 32768;
constexpr uint64_t kMicroseconds = 1000000;
// A node key holds the type in the top 4 bits and the id in the low 28: type 1 with id 5 is
// 0x10000005.
constexpr int32_t kKeyTypeShift = 28;
constexpr uint32_t kKeyIdMask = 0x0FFFFFFFu;
// The report's platform line names the platform number the builtins report (1 here).
constexpr int32_t kPlatformNumber = 1;

// The position in this table is the tag number, so the order of the names has to follow the enum.
const char* const kTagNames[ePRF_TagCount] = {
    "HandleCollision",
    "Collision_Instance",
    "Compute_BoundingBox",
    "PreciseCollision",
    "HandleStep",
    "HandleInstanceMovement",
    "PhysicsWorldUpdate",
    "UpdateActiveLists",
    "HandleAlarm",
    "HandleMouse",
    "HandleOther",
    "ParticleSystem_UpdateAll",
    "DrawRoom",
    "DrawTheRoom",
    "GraphicsFlush",
    "SpriteDraw",
    "SpriteDrawSimple",
    "SoundTick",
    "ProcessMessages",
    "Mainloop_Process",
    "RoomSpeedSync",
    "DoAStep",
    "RoundTrip",
    "ProfileCode",
    "TickDebugger",
    "Start_Frame",
    "End_Frame",
};

const char* const kPlatformNames[] = {
    "Win32", "MacOSX",         "PSP",         "iOS", "Android", "Symbian", "Linux", "WindowsPhone",
    "Tizen", "Windows8Native", "WiiU",        "3DS", "PSVita",  "BB10",    "PS4",   "XboxOne",
    "PS3",   "Xbox360",        "Windows UWP",
};

// The profiler's clock: the engine clock's microseconds, read from the processor's time-stamp
// counter where the kernel keeps its own clock on that counter (a counter read costs a third of a
// clock call, and every profiled call reads the clock three times), scaled by a rate measured
// against the engine clock when profiling first starts. The hand-driven clock of tests and
// benchmarks, or a machine without a steady counter, is read through Timing_Time itself.
struct CounterClock {
    // Set once a calibration has been attempted with real time running, whether it worked or not,
    // so that BeginFrame does not repeat it every frame.
    bool tried = false;
    bool usable = false;
    uint64_t originTicks = 0;
    int64_t originMicroseconds = 0;
    double microsecondsPerTick = 0;
};
CounterClock g_counterClock;
// Calibration waits in a loop for this long, once; a longer wait gives a finer rate but a longer
// pause in the first profiled frame.
constexpr int64_t kCalibrationMicroseconds = 2000;

bool KernelClockOnCounter() {
    FILE* file = fopen("/sys/devices/system/clocksource/clocksource0/current_clocksource", "r");
    if (file == nullptr) return false;
    char name[32] = {};
    // Only the first three characters are compared, because fgets keeps the line end after the
    // name.
    bool tsc = fgets(name, sizeof(name), file) != nullptr && strncmp(name, "tsc", 3) == 0;
    fclose(file);
    return tsc;
}

void CalibrateCounterClock() {
    CounterClock& clock = g_counterClock;
    // The hand-driven clock does not move by itself: it is read as it is, and the counter is
    // measured once real time runs.
    if (g_ManualClock.on) return;
    clock.tried = true;
    if (!KernelClockOnCounter()) return;
    // The counter and the engine clock are read back to back, so the two origins name nearly the
    // same moment.
    uint64_t startTicks = __rdtsc();
    int64_t start = Timing_Time();
    int64_t now;
    while ((now = Timing_Time()) - start < kCalibrationMicroseconds) {
    }
    uint64_t ticks = __rdtsc() - startTicks;
    if (ticks == 0) return;
    // If 2000 microseconds pass in 6000000 ticks, the rate is 1/3000 microsecond per tick. Now()
    // then adds 1000 microseconds to the origin for every 3000000 ticks.
    clock.microsecondsPerTick = static_cast<double>(now - start) / static_cast<double>(ticks);
    clock.originTicks = startTicks;
    clock.originMicroseconds = start;
    // Set last, so that each early return above leaves Now() on Timing_Time.
    clock.usable = true;
}

uint64_t Now() {
    const CounterClock& clock = g_counterClock;
    if (g_ManualClock.on || !clock.usable) return static_cast<uint64_t>(Timing_Time());
    return static_cast<uint64_t>(
        clock.originMicroseconds +
        static_cast<int64_t>(static_cast<double>(__rdtsc() - clock.originTicks) * clock.microsecondsPerTick));
}

// Report values are computed in double precision and kept in single precision.
double Single(double value) {
    return static_cast<float>(value);
}

double Milliseconds(uint64_t microseconds) {
    return Single(static_cast<double>(microseconds) / 1000.0);
}

// One line of the report: formatted into 1024 bytes, then a line end.
void WriteLine(FILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
void WriteLine(FILE* file, const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 1023 characters, and the line end is still written.
    vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    fputs(line, file);
    fputc('\n', file);
}

// The number of code indices the profiler accepts: every code entry's, every entry of the
// compiled function table, and every script's (a compiled script runs under its code index
// without an entry).
int32_t CodeIndexCount() {
    // The result is a count, so a highest index of 41 gives 42. Push takes an id only below it,
    // and BuildCodeNames sizes its table by it.
    int32_t count = std::max(g_CodeEntry.totalCodeBlocks, g_VarsTable.ZVCode);
    for (CCode* code = g_CodeEntry.firstCode; code != nullptr; code = code->m_pNext)
        count = std::max(count, code->i_CodeIndex + 1);
    for (int32_t i = 0; i < g_Scripts.Script_Main_number; ++i) {
        if (g_Scripts.Script_Main_items[i] != nullptr)
            count = std::max(count, g_Scripts.Script_Main_items[i]->CodeIndex() + 1);
    }
    return count;
}

}  // namespace

// Answers null outside the table, which ItemName tests before it formats a name.
const char* Profiler_TagName(int32_t tag) {
    return tag >= 0 && tag < ePRF_TagCount ? kTagNames[tag] : nullptr;
}

// Sets up one of two modes. With a file name the profiler is enabled at once and writes reports;
// without one it stays off until Enable, and gathers graph data unless the new runtime is in use.
void CProfiler::Init(const char* dumpFile, int32_t intervalSeconds) {
    // Frees the buffers of an earlier Init. It has to run before m_initialised is set below,
    // because Clean does nothing while that is false.
    Clean();
    m_initialised = true;
    m_enabled = m_paused = m_inFrame = false;
    m_dumpToFile = dumpFile != nullptr && dumpFile[0] != '\0';
    m_graphWanted = !m_dumpToFile && !g_RunnerState.newRuntime;
    m_lastDumpTime = 0;
    m_frameCount = 0;
    m_frameStart = m_totalFrameTime = m_totalFrameToFrameTime = m_totalStepTime = m_lastStepTime = 0;
    m_overhead = 0;
    m_dumpInterval = m_dumpToFile ? intervalSeconds : 0;
    // Both limits are taken once here, and Push checks ids against them.
    m_funcCount = g_BuiltinRegistry.the_numb;
    m_scriptCount = CodeIndexCount();
    m_stackCapacity = kStackGrowth;
    m_pStack = static_cast<StackEntry*>(ZVAlloc(sizeof(StackEntry) * kStackGrowth));
    m_stackCount = 0;
    m_nodeCapacity = kFirstNodeCapacity;
    m_pNodes = static_cast<Node*>(ZVAlloc(sizeof(Node) * kFirstNodeCapacity));
    ClearNodes();
    // Recording stays off even when enabled; BeginFrame turns it on, so a frame is measured from
    // its start.
    g_ProfilerSwitches.profile = false;
    if (m_graphWanted) {
        m_graphBufferSize = kFirstGraphWords;
        m_pGraphBuffer = static_cast<int32_t*>(ZVAlloc(sizeof(int32_t) * kFirstGraphWords));
    }
    m_graphBufferOffset = 0;
    if (m_dumpToFile) {
        m_enabled = true;
        std::string path = dumpFile;
        // A bare file name goes to the save area. A name with a slash, or one SaveAreaPath cannot
        // place, is used as given.
        if (path.find('/') == std::string::npos && !SaveAreaPath(dumpFile, path)) path = dumpFile;
        m_pDumpFile = ZVStrDup(path.c_str());
    }
}

// Node 0 is the root: it stands for no call and is the parent of calls made with an empty stack.
// The links are indices, with -1 for none.
void CProfiler::ClearNodes() {
    m_nodeCount = 1;
    m_pNodes[0] = Node{0, 0, 0, -1, -1, 0};
    m_currentNode = 0;
    m_stackCount = 0;
}

void CProfiler::BeginFrame() {
    if (!m_enabled) {
        g_ProfilerSwitches.profile = false;
        // Zero marks the chain of frames as broken, so the time spent disabled or paused does not
        // enter the frame-to-frame total.
        m_frameStart = 0;
        return;
    }
    g_ProfilerSwitches.profile = !m_paused;
    if (m_paused) {
        m_frameStart = 0;
        return;
    }
    // Done before the clock is read below, so that the calibration wait is not charged to this
    // frame.
    if (!g_counterClock.tried) CalibrateCounterClock();
    m_inFrame = true;
    // Publishes the overhead gathered since the previous profiled BeginFrame, then starts the sum
    // again.
    g_ProfilerSwitches.profileCodeTime = m_overhead;
    m_overhead = 0;
    // Entries still open from the last frame are dropped, because their start times were taken
    // against the old m_overhead. The nodes stay, so their totals go on adding up.
    m_stackCount = 0;
    m_currentNode = 0;
    uint64_t t = Now();
    if (m_frameStart != 0) m_totalFrameToFrameTime += t - m_frameStart;
    m_frameStart = t;
}

void CProfiler::BeginStep() {
    // Subtracting the overhead so far lets EndStep subtract the overhead of its own time, which
    // leaves only what was added during the step.
    m_stepStart = Now() - m_overhead;
    m_lastStepTime = 0;
    Push(TYPE_ENGINE, ePRF_DoAStep);
}

void CProfiler::EndStep() {
    // Closes the entry that BeginStep pushed, so every Push made inside the step needs its Pop
    // before this.
    Pop();
    m_lastStepTime = Now() - (m_overhead + m_stepStart);
    m_totalStepTime += m_lastStepTime;
}

void CProfiler::Push(int32_t type, int32_t id) {
    uint64_t t0 = Now();
    bool inRange = id >= 0 && ((type == TYPE_SCRIPT && id < m_scriptCount) ||
                               (type == TYPE_FUNCTION && id < m_funcCount) ||
                               (type == TYPE_ENGINE && id < ePRF_TagCount));
    if (!inRange) {
        AssertFailed(
            "(_type == TYPE_SCRIPT && _id < m_scriptCount ) || ( _type == TYPE_FUNCTION && _id < m_funcCount "
            ") || "
            "(_type == TYPE_ENGINE && _id < ePRF_TagCount )",
            __FILE__, __LINE__);
    }
    // The node is looked up under the current node, so this must come before the next line makes
    // it the current one.
    int32_t node = FindOrCreateNode(type, id);
    m_currentNode = node;
    if (m_stackCount == m_stackCapacity) {
        m_stackCapacity += kStackGrowth;
        m_pStack = static_cast<StackEntry*>(ZVRealloc(m_pStack, sizeof(StackEntry) * m_stackCapacity));
    }
    StackEntry& entry = m_pStack[m_stackCount++];
    entry = StackEntry{type, id, node, 0};
    uint64_t t1 = Now();
    m_overhead += t1 - t0;
    // The start is stored with the overhead already taken off. With t0 100, t1 103 and no earlier
    // overhead, m_overhead is 3 and the start is 100. If nested calls raise m_overhead to 5 and
    // Pop reads 120, the elapsed time is 120 - (100 + 5) = 15: the 17 that passed less the 2 spent
    // in nested pushes.
    entry.start = t1 - m_overhead;
}

void CProfiler::Pop() {
    uint64_t t = Now();
    if (m_stackCount == 0) {
        AssertFailed("pNode != NULL", __FILE__, __LINE__);
        return;
    }
    const StackEntry& entry = m_pStack[--m_stackCount];
    // Time spent in nested calls is part of this, so a parent's time includes that of its
    // children.
    uint64_t elapsed = t - (entry.start + m_overhead);
    Node& node = m_pNodes[entry.node];
    node.calls += 1;
    node.totalTime += static_cast<uint32_t>(elapsed);
    node.frameTime += static_cast<int32_t>(elapsed);
    // Goes back to the caller's node, or to the root when the last entry is gone.
    m_currentNode = m_stackCount > 0 ? m_pStack[m_stackCount - 1].node : 0;
}

// Searches only the children of the current node, so one function called from two places gets two
// nodes. DumpProfileData joins them again by key.
int32_t CProfiler::FindOrCreateNode(int32_t type, int32_t id) {
    uint32_t key = static_cast<uint32_t>(type) << kKeyTypeShift | (static_cast<uint32_t>(id) & kKeyIdMask);
    int32_t last = -1;
    for (int32_t child = m_pNodes[m_currentNode].firstChild; child != -1;
         child = m_pNodes[child].nextSibling) {
        if (m_pNodes[child].key == key) return child;
        last = child;
    }
    if (m_nodeCount >= m_nodeCapacity - 1) {
        m_nodeCapacity *= 2;
        // The block may move, so the tree links by index, and callers take a Node reference only
        // after this method returns.
        m_pNodes = static_cast<Node*>(ZVRealloc(m_pNodes, sizeof(Node) * m_nodeCapacity));
    }
    int32_t index = m_nodeCount++;
    m_pNodes[index] = Node{key, 0, 0, -1, -1, 0};
    // Appends at the end of the sibling list, which keeps children in the order of their first
    // call.
    if (last == -1) {
        m_pNodes[m_currentNode].firstChild = index;
    } else {
        m_pNodes[last].nextSibling = index;
    }
    ZV_ASSERT(index >= 0);
    return index;
}

// Books a time measured elsewhere as one call under the current node. Nothing is stacked and the
// current node stays, so no Pop belongs to it.
void CProfiler::AddNodeDirect(int32_t type, int32_t id, uint32_t time) {
    if (!g_ProfilerSwitches.profile) return;
    Node& node = m_pNodes[FindOrCreateNode(type, id)];
    node.calls += 1;
    node.totalTime += time;
    node.frameTime += static_cast<int32_t>(time);
}

// Doubles the buffer until `words` more fit behind the offset. EndFrame takes its write pointer
// after this call, since the block may have moved.
void CProfiler::GrowGraph(int32_t words) {
    int32_t size = m_graphBufferSize;
    while (size - m_graphBufferOffset < words) size *= 2;
    if (size == m_graphBufferSize) return;
    m_pGraphBuffer =
        static_cast<int32_t*>(ZVRealloc(m_pGraphBuffer, sizeof(int32_t) * static_cast<size_t>(size)));
    m_graphBufferSize = size;
}

void CProfiler::EndFrame() {
    m_inFrame = false;
    // A pause or a disable during the frame has cleared the switch, so such a frame is not
    // counted.
    if (!g_ProfilerSwitches.profile) return;
    ++m_frameCount;
    uint64_t t = Now();
    uint64_t frameTime = t - (m_frameStart + m_overhead);
    m_totalFrameTime += frameTime;
    if (m_graphWanted && m_pGraphBuffer != nullptr) {
        int32_t n = m_nodeCount;
        // Room for three header words and three words per node: 5 nodes take 18.
        GrowGraph(3 * n + 3);
        int32_t* words = m_pGraphBuffer + m_graphBufferOffset;
        *words++ = static_cast<int32_t>(frameTime);
        *words++ = static_cast<int32_t>(m_lastStepTime);
        *words++ = n;
        // A tree with only the root writes just the header, so a reader must not expect node
        // records after a count of 1.
        if (n >= 2) {
            for (int32_t i = 0; i < n; ++i) {
                Node& node = m_pNodes[i];
                int32_t type = static_cast<int32_t>(node.key >> kKeyTypeShift);
                *words++ = type * 100000 + static_cast<int32_t>(node.key & kKeyIdMask);
                *words++ = node.frameTime;
                // The graph shows time per frame, so this starts again at 0 while totalTime goes
                // on for the report.
                node.frameTime = 0;
                *words++ = static_cast<int32_t>(static_cast<uint32_t>(node.nextSibling) << 16 |
                                                (static_cast<uint32_t>(node.firstChild) & 0xFFFFu));
            }
        }
        // The next frame's record follows directly after this one.
        m_graphBufferOffset = static_cast<int32_t>(words - m_pGraphBuffer);
        ZV_ASSERT(m_graphBufferOffset <= m_graphBufferSize);
    }
    if (m_dumpToFile && m_dumpInterval > 0) {
        // The first frame only sets the starting point, so the first report comes after a whole
        // interval. An interval of 5 waits until more than 5000000 microseconds have passed.
        if (m_lastDumpTime == 0) m_lastDumpTime = t;
        if (t - m_lastDumpTime > static_cast<uint64_t>(m_dumpInterval) * kMicroseconds) {
            DumpProfileData();
            m_lastDumpTime = t;
        }
    }
}

// Pausing stops recording at once, but resuming only clears the flag: the next BeginFrame turns
// the switch on again.
void CProfiler::Pause(bool paused) {
    m_paused = paused;
    if (paused) g_ProfilerSwitches.profile = false;
}

// Ignored before Init, when there are no nodes or stack to record into. Like Pause, it stops at
// once and starts with the next frame.
void CProfiler::Enable(bool enabled) {
    if (!m_initialised) return;
    m_enabled = enabled;
    if (!enabled) g_ProfilerSwitches.profile = false;
}

// Clears totals and tree but keeps the buffers and settings. The stack is emptied too, so call it
// with no Push still open.
void CProfiler::ResetData() {
    m_frameCount = 0;
    m_totalStepTime = m_totalFrameTime = m_totalFrameToFrameTime = 0;
    if (m_pNodes == nullptr) return;
    if (m_nodeCapacity < 2) {
        m_nodeCapacity *= 2;
        m_pNodes = static_cast<Node*>(ZVRealloc(m_pNodes, sizeof(Node) * m_nodeCapacity));
    }
    ClearNodes();
}

void CProfiler::BuildCodeNames() {
    // The larger of the two counts covers every script id Push accepts, even if the current count
    // has become smaller.
    m_codeNameCount = std::max(m_scriptCount, CodeIndexCount());
    m_ppCodeNames =
        static_cast<const char**>(ZVAlloc(sizeof(const char*) * static_cast<size_t>(m_codeNameCount)));
    for (int32_t i = 0; i < m_codeNameCount; ++i) m_ppCodeNames[i] = nullptr;
    for (CCode* code = g_CodeEntry.firstCode; code != nullptr; code = code->m_pNext) {
        if (code->i_CodeIndex >= 0 && code->i_CodeIndex < m_codeNameCount)
            m_ppCodeNames[code->i_CodeIndex] = code->i_pName;
    }
    // A compiled script has no entry of its own: its name is the function table's.
    if (g_VarsTable.LLVMVars != nullptr && g_VarsTable.LLVMVars->pVQLFuncs != nullptr) {
        for (int32_t i = 0; i < std::min(m_codeNameCount, g_VarsTable.LLVMVars->nZVCode); ++i) {
            // Only gaps are filled, so a name from a code entry wins over the one in the function
            // table.
            if (m_ppCodeNames[i] == nullptr) m_ppCodeNames[i] = g_VarsTable.LLVMVars->pVQLFuncs[i].pName;
        }
    }
}

// Engine tags are formatted into `scratch`, so that result lasts only as long as the caller's
// buffer; the other names are returned as stored pointers.
const char* CProfiler::ItemName(uint32_t key, char* scratch, size_t size) {
    int32_t type = static_cast<int32_t>(key >> kKeyTypeShift);
    int32_t id = static_cast<int32_t>(key & kKeyIdMask);
    if (type == TYPE_SCRIPT) {
        const char* name = id < m_codeNameCount ? m_ppCodeNames[id] : nullptr;
        return name != nullptr ? name : "<?>";
    }
    if (type == TYPE_ENGINE && Profiler_TagName(id) != nullptr) {
        snprintf(scratch, size, "[%s]", Profiler_TagName(id));
        return scratch;
    }
    if (type == TYPE_FUNCTION && id < g_BuiltinRegistry.the_numb)
        return g_BuiltinRegistry.the_functions[id].f_name;
    return "<?>";
}

void CProfiler::DumpProfileData() {
    if (m_pDumpFile == nullptr || m_pNodes == nullptr) return;
    // Each report replaces the one before. The totals are not cleared by it, so a report covers
    // everything since Init or ResetData.
    FILE* file = fopen(m_pDumpFile, "w");
    dbg_csol->Output("Dumping profile data to %s\n", m_pDumpFile);
    if (file == nullptr) {
        dbg_csol->Output("...FAILED to open file\n");
        return;
    }
    // Built for the first report and kept until Clean.
    if (m_ppCodeNames == nullptr) BuildCodeNames();

    struct Item {
        uint32_t key;
        uint64_t calls;
        uint64_t time;
    };
    std::vector<Item> items;
    // Starts at 1 because the root stands for no call.
    for (int32_t i = 1; i < m_nodeCount; ++i) {
        const Node& node = m_pNodes[i];
        // Joins the nodes of one item from all over the tree, so its line shows the sum over all
        // its callers.
        auto found =
            std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.key == node.key; });
        if (found == items.end()) {
            items.push_back({node.key, node.calls, node.totalTime});
        } else {
            found->calls += node.calls;
            found->time += node.totalTime;
        }
    }
    // Longest total first; items with equal times keep the order in which their nodes were made.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.time > b.time; });

    const char* platform = kPlatformNumber < static_cast<int32_t>(std::size(kPlatformNames))
                               ? kPlatformNames[kPlatformNumber]
                               : "?";
    // The line end in the format adds to the one from WriteLine, which leaves a blank line under
    // the title.
    WriteLine(file, "%s (%s)\n", g_GamePaths.gameName != nullptr ? g_GamePaths.gameName : "", platform);
    // A report before the first profiled frame divides by nothing: its averages read 0.
    double frames = m_frameCount > 0 ? m_frameCount : HUGE_VAL;
    WriteLine(file, "%-30s %d", "Frame Count:", m_frameCount);
    WriteLine(file, "%-30s %d", "Frame total ms:", static_cast<int32_t>(Milliseconds(m_totalFrameTime)));
    WriteLine(file, "%-30s %.2f", "Average frame time(ms):", Milliseconds(m_totalFrameTime) / frames);
    WriteLine(file, "%-30s %.2f", "Average step time(ms):", Milliseconds(m_totalStepTime) / frames);
    WriteLine(file, "%s", "");
    WriteLine(file, "%-50s %-12s %-12s %s", "CALL", "MS/FRAME", "MS/CALL", "CALLS/FRAME");
    for (const Item& item : items) {
        char scratch[256];
        double calls = item.calls > 0 ? static_cast<double>(item.calls) : HUGE_VAL;
        // The factor 0.001 turns microseconds into milliseconds. An item with 6000 microseconds
        // and 4 calls over 2 frames shows 3.000 per frame, 1.500 per call and 2.000 calls per
        // frame.
        WriteLine(file, "%-50s %-12.3f %-12.3f %.3f", ItemName(item.key, scratch, sizeof(scratch)),
                  Single(static_cast<double>(item.time) / frames * 0.001),
                  Single(static_cast<double>(item.time) / calls * 0.001),
                  Single(static_cast<double>(item.calls) / frames));
    }
    fclose(file);
}

// Writes a report on request, also when the interval is 0 and EndFrame never does. Without a
// report file it does nothing.
void CProfiler::ProfileDump() {
    if (m_initialised && m_dumpToFile && m_pDumpFile != nullptr) DumpProfileData();
}

// A second call does nothing. The clock calibration is not part of the profiler object and stays
// valid for the next Init.
void CProfiler::Clean() {
    if (!m_initialised) return;
    m_initialised = m_enabled = false;
    g_ProfilerSwitches.profile = false;
    ZVFree(m_pStack);
    ZVFree(m_pNodes);
    ZVFree(m_pGraphBuffer);
    ZVFree(m_ppCodeNames);
    ZVFree(m_pDumpFile);
    // DumpProfileData, ResetData and EndFrame test some of these pointers for null, so they must
    // not keep their freed values.
    m_pStack = nullptr;
    m_pNodes = nullptr;
    m_pGraphBuffer = nullptr;
    m_ppCodeNames = nullptr;
    m_pDumpFile = nullptr;
    m_stackCount = m_stackCapacity = m_nodeCount = m_nodeCapacity = 0;
    m_graphBufferSize = m_graphBufferOffset = 0;
    m_codeNameCount = 0;
}
