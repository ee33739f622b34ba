// The instrumenting profiler: while a frame is profiled, every frame, game step, call of a code
// entry, builtin called from game code and bracketed engine phase is timed into a call tree
// (one node per distinct call path). Its results leave the runner as a text report written to
// the "-profiledump" file (at game end, and every interval seconds when one is given) and as the
// binary block a debugger reads (WriteProfileData), optionally with a per-frame graph stream.
//
// Off unless a dump file is given or a debugger enables it. Every instrumented site tests
// g_bProfile before it pushes, so a frame that is not profiled costs a few byte tests; the
// ProfileScope helper below is that test and its matching pop.
#pragma once

#include <cstddef>
#include <cstdint>

class IBuffer;

// Node types and the engine tags (the report prints a tag as "[name]").
enum : int32_t { TYPE_FUNCTION = 0, TYPE_SCRIPT = 1, TYPE_ENGINE = 6 };
enum ePRF_Tag : int32_t {
    ePRF_HandleCollision,
    ePRF_Collision_Instance,
    ePRF_Compute_BoundingBox,
    ePRF_PreciseCollision,
    ePRF_HandleStep,
    ePRF_HandleInstanceMovement,
    ePRF_PhysicsWorldUpdate,
    ePRF_UpdateActiveLists,
    ePRF_HandleAlarm,
    ePRF_HandleMouse,
    ePRF_HandleOther,
    ePRF_ParticleSystem_UpdateAll,
    ePRF_DrawRoom,
    ePRF_DrawTheRoom,
    ePRF_GraphicsFlush,
    ePRF_SpriteDraw,
    ePRF_SpriteDrawSimple,
    ePRF_SoundTick,
    ePRF_ProcessMessages,
    ePRF_Mainloop_Process,
    ePRF_RoomSpeedSync,
    ePRF_DoAStep,
    ePRF_RoundTrip,
    ePRF_ProfileCode,
    ePRF_TickDebugger,
    ePRF_Start_Frame,
    ePRF_End_Frame,
    ePRF_TagCount
};
// The tag's name, or null outside the table.
const char* Profiler_TagName(int32_t tag);

struct ProfilerSwitches {
    // True while the current frame is profiled.
    bool profile = false;
    // The profiler's own cost during the previous profiled frame, in microseconds.
    uint64_t profileCodeTime = 0;
};
extern ProfilerSwitches g_ProfilerSwitches;

class CProfiler {
public:
    struct Node {
        uint32_t key;  // type << 28 | id
        uint64_t calls;
        uint64_t totalTime;
        int32_t firstChild;
        int32_t nextSibling;
        int32_t frameTime;
    };

    CProfiler() = default;
    CProfiler(const CProfiler&) = delete;
    CProfiler& operator=(const CProfiler&) = delete;

    // Called once at the game's start with the dump file (or null) and its interval in seconds
    // (0: only at game end). A name without a folder lands in the save area.
    void Init(const char* dumpFile, int32_t intervalSeconds);
    void BeginFrame();
    void EndFrame();
    void BeginStep();
    void EndStep();
    void Push(int32_t type, int32_t id);
    void Pop();
    // One call of the given kind with a given time under the current node, without a push.
    void AddNodeDirect(int32_t type, int32_t id, uint32_t time);
    int32_t FindOrCreateNode(int32_t type, int32_t id);
    void Pause(bool paused);
    void Enable(bool enabled);
    void ResetData();
    // The debugger's profile block; resets the collected data after writing it.
    void WriteProfileData(IBuffer* buffer);
    // The text report at game end, when dumping to a file.
    void ProfileDump();
    void DumpProfileData();
    void Clean();

    bool Initialised() const { return m_initialised; }
    bool Enabled() const { return m_enabled; }
    int32_t FrameCount() const { return m_frameCount; }
    int32_t NodeCount() const { return m_nodeCount; }
    const Node& NodeAt(int32_t index) const { return m_pNodes[index]; }
    const char* DumpFileName() const { return m_pDumpFile; }
    int32_t GraphWords() const { return m_graphBufferOffset; }
    const int32_t* Graph() const { return m_pGraphBuffer; }

private:
    struct StackEntry {
        int32_t type;
        int32_t id;
        int32_t node;
        uint64_t start;
    };

    void ClearNodes();
    void GrowGraph(int32_t words);
    const char* ItemName(uint32_t key, char* scratch, size_t size);
    void BuildCodeNames();

    uint64_t m_overhead = 0;
    StackEntry* m_pStack = nullptr;
    int32_t m_stackCount = 0;
    int32_t m_stackCapacity = 0;
    Node* m_pNodes = nullptr;
    int32_t m_nodeCount = 0;
    int32_t m_nodeCapacity = 0;
    bool m_initialised = false;
    bool m_enabled = false;
    bool m_paused = false;
    bool m_inFrame = false;
    bool m_graphWanted = false;
    bool m_dumpToFile = false;
    char* m_pDumpFile = nullptr;
    uint64_t m_lastDumpTime = 0;
    const char** m_ppCodeNames = nullptr;
    int32_t m_codeNameCount = 0;
    int32_t m_dumpInterval = 0;
    int32_t m_frameCount = 0;
    int32_t m_funcCount = 0;
    int32_t m_scriptCount = 0;
    uint64_t m_frameStart = 0;
    uint64_t m_totalFrameTime = 0;
    uint64_t m_totalFrameToFrameTime = 0;
    uint64_t m_stepStart = 0;
    uint64_t m_totalStepTime = 0;
    uint64_t m_lastStepTime = 0;
    int32_t m_currentNode = 0;
    int32_t* m_pGraphBuffer = nullptr;
    int32_t m_graphBufferSize = 0;
    int32_t m_graphBufferOffset = 0;
};

extern CProfiler g_Profiler;

// Brackets a scope with a push and its pop while the frame is profiled.
class ProfileScope {
public:
    ProfileScope(int32_t type, int32_t id) : m_pushed(g_ProfilerSwitches.profile) {
        if (m_pushed) [[unlikely]]
            g_Profiler.Push(type, id);
    }
    ~ProfileScope() {
        if (m_pushed) [[unlikely]]
            g_Profiler.Pop();
    }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    bool m_pushed;
};
