// The remote debugger's service: a TCP server (bound to 127.0.0.1) whose one logged-in connection
// sends command packets that the runner answers (pause, resume, step, breakpoints, watches, the
// game's structure, snapshots of its state), the per-frame tick, the message loops that serve the
// debugger while the game is held, and the run controls. In this system nothing starts the server
// (the start-up hook is empty): tests start it.
//
// Packets are little-endian without padding. A request: u32 magic 0xBE11C0DE, u32 header size 44,
// u32 total size, u32 command, then the command's body. An answer: u32 magic, u32 total length,
// u32 command, then the answer body.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class IBuffer;
class zvServer;
class zvSocket;

constexpr uint32_t kDebugMagic = 0xBE11C0DE;
constexpr int32_t kDebugRequestHeader = 44;
constexpr int32_t kDebugRequestBodyOffset = 16;

enum : uint32_t {
    kDebugCommandPing = 1,
    kDebugCommandGameStructure = 2,
    kDebugCommandPause = 3,
    kDebugCommandResume = 4,
    kDebugCommandStep = 6,
    kDebugCommandInstances = 7,
    kDebugCommandObjects = 8,
    kDebugCommandBreakpoints = 9,
    kDebugCommandWatches = 10,
    kDebugCommandUpdate = 11,
    kDebugCommandArrays = 12,
    kDebugCommandStructures = 13,
    kDebugCommandRestart = 14,
    kDebugCommandSelectedInstance = 15,
    kDebugCommandBuffers = 16,
    kDebugCommandPokeStructure = 17,
    kDebugCommandTextures = 18,
    kDebugCommandBatch = 19,
    kDebugCommandQuit = 20,
    kDebugCommandDebugFile = 21,
    kDebugCommandLast = 21,
};

// The game-structure packet's section tags and versions.
enum : uint32_t {
    kDebugTagVersion = 0x5645525F,
    kDebugTagCode = 0x434F4445,
    kDebugTagObjects = 0x4F424A5F,
    kDebugTagScripts = 0x53435254,
    kDebugTagFunctions = 0x46554E43,
    kDebugTagCreationCode = 0x43434F44,
    kDebugTagTimelines = 0x544D4C4E,
    kDebugStructureVersion = 17,
    kDebugPlatform = 1,
};

// Buffer pages the buffers command sends.
constexpr int32_t kDebugBufferPage = 1024;
// Frame-rate samples kept between two pings.
constexpr int32_t kDebugFrameSamples = 128;
// Ports tried from the first one.
constexpr int32_t kDebugServerPortsTried = 5;
constexpr int32_t kDebugServerFirstPort = 6502;
// The beacon: how often it is sent at most (microseconds), and its datagram (8 bytes, no terminating
// zero), which tells a listening debugger that a runner waits for it.
constexpr int64_t kDebugBeaconInterval = 500000;
constexpr char kDebugBeacon[8] = {'Z', 'V', 'R', 'U', 'N', 'N', 'E', 'R'};
// The background message loop's pause between two passes (milliseconds).
constexpr int32_t kDebugBackgroundPassMs = 16;
// Text a watch or condition gives when it cannot be evaluated.
constexpr const char kDebugUnableToEvaluate[] = "Unable to evaluate";

// What the floors above lend the debugger (installed at start-up; unset entries read as none).
struct DebuggerLink {
    bool* roomSpeedSync = nullptr;        // the main loop's frame pacing switch
    int32_t (*fps)() = nullptr;           // the frames drawn in the last second
    void (*restartGame)() = nullptr;      // requests the game's restart
    void (*processMessages)() = nullptr;  // pumps the platform's messages
    // The debug-information file loaded beside the game data (null when none) and its size.
    const uint8_t* (*debugFile)(size_t* size) = nullptr;
    // Watches and break conditions run their bytecode (false: they read as "Unable to evaluate",
    // for a reader that must not run what it was sent).
    bool runExpressions = true;
};
extern DebuggerLink g_DebuggerLink;

// The instance names of the debug information: entry k is an offset into `base` at which the 32-bit
// offset of the k-th instance creation code's name is stored.
struct DebugInstanceNames {
    const uint8_t* base = nullptr;
    size_t size = 0;
    const uint32_t* offsets = nullptr;
    int32_t count = 0;
};
extern DebugInstanceNames g_DebugInstanceNames;

// The service's state.
struct DebuggerState {
    class DbgServer* server = nullptr;
    bool connected = false;
    bool killServer = false;
    bool restartingGame = false;
    bool gotBreakpoints = false;
    int32_t serverPort = kDebugServerFirstPort;
    float frameSamples[kDebugFrameSamples] = {};
    int32_t frameSampleCount = 0;
    float frameRateSum = 0.0f;
    int32_t frameRateCount = 0;
    bool waitForConnect = false;  // the run waits paused until a debugger resumes it
    // The beacon: where it goes (empty: none), the socket-table index of its socket (-1 for none),
    // whether it is on, and when it was last sent (microseconds).
    std::string beaconAddress;
    int32_t beaconPort = 0;
    int32_t beaconSocket = -1;
    bool beaconEnabled = false;
    int64_t lastBeacon = 0;
    // The loop that serves the debugger while a modal message holds the main thread (null when
    // not running).
    class CThread* backgroundLoop = nullptr;
};
extern DebuggerState g_Debugger;

class DbgServer {
public:
    explicit DbgServer(bool force);
    ~DbgServer();
    DbgServer(const DbgServer&) = delete;
    DbgServer& operator=(const DbgServer&) = delete;
    // Listens on the first free port of five from g_Debugger.serverPort; false when none.
    bool Init();
    void Process();
    int32_t GetBufferSize() const;
    int32_t Port() const { return m_port; }

private:
    zvServer* m_pServer;
    bool m_active;
    int32_t m_port = -1;
};

// Creates and starts the server (what a build's start-up hook would do); false when no port of the
// five could be had. The hooks of the socket layer are installed.
bool Debug_StartServer(int32_t firstPort);
// Deletes the server (nothing when none).
void Debug_StopServer();
// The start-up hook of the runner: the service stays dormant.
void Debug_InitRemoteInterface();

struct DebugServerState {
    // The error text an error window hands to the debugger while it holds the game (null otherwise).
    const char* pszDebuggerErrorMsg = nullptr;
};
extern DebugServerState g_DebugServer;

void TickDebugger();
bool DebuggerIsConnected();
void DebuggerSetConnected(bool connected);
// Serves the debugger until it resumes (0) or asks for a step (1).
int DebuggerMessageLoop();
void DebuggerMessageLoopTick();
// Serve the debugger from a thread of its own while a modal message is shown (the profiler is
// paused meanwhile); a second start only pauses the profiler again.
void DebuggerRunBackgroundMessageLoop();
void DebuggerStopBackgroundMessageLoop();

// The beacon's UDP socket (made when a beacon address is set), its removal, and one beacon at most
// every kDebugBeaconInterval.
void DebuggerCreateIPSocket();
void DebuggerDestroyIPSocket();
void DebuggerPingIP();

void Debug_StartStopTarget(bool paused);
void Debug_DoSingleStep(int32_t kind);
void Debug_RestartTarget();
void Debug_RestartedTarget();
void Debug_QuitDebugger();
void Debug_DeleteALLBreakPoints();
void Debug_SetRoomSpeedWait(bool wait);

// One whole packet of a debugger connection (its size word already checked against `size`); the
// answer, when the command has one, is built in `answer` and sent on the socket.
void ProcessDebugPacket(zvSocket* socket, IBuffer* answer, const uint8_t* packet, size_t size);
// Writes one command's answer body from the request's body (used by the batch command too).
void Debug_ReadCommand(uint32_t command, IBuffer* answer, struct DebugRequest& request);
// The whole game-structure packet, from the buffer's start.
void Debug_WriteGameStructure(IBuffer* buffer);
// Evaluates a breakpoint's condition record; *failed when the evaluation raised an error.
double Debug_ExecuteBreakCondition(const uint8_t* record, uint32_t length, bool* failed);
// Writes the answer's total length at offset 4.
void Debug_PatchLength(IBuffer* buffer);

// The sections of the game-structure packet.
void AddVMCodeBuffers(IBuffer* buffer);
void TraverseObjects(IBuffer* buffer);
void AddScripts(IBuffer* buffer);
void AddFunctionNames(IBuffer* buffer);
void AddCreationCode(IBuffer* buffer);
void AddTimelineCode(IBuffer* buffer);

// The string and data records.
void WriteStringTruncated(IBuffer* buffer, const char* text);
void WriteData(IBuffer* buffer, const uint8_t* bytes, uint32_t length);

// A request's body, read in place. Reads past the end give zeros and mark the request failed, so a
// count read from the packet cannot lead a loop past its bytes.
struct DebugRequest {
    const uint8_t* data;
    size_t size;
    size_t at;
    bool failed = false;

    DebugRequest(const uint8_t* bytes, size_t length, size_t start) : data(bytes), size(length), at(start) {}
    bool Has(size_t bytes) const { return !failed && at <= size && size - at >= bytes; }
    uint32_t U32();
    int32_t S32() { return static_cast<int32_t>(U32()); }
    uint64_t U64();
    double F64();
    // The string record: u32 count with the terminating zero, then the bytes.
    std::string String();
    // `length` bytes, or null (failed) when fewer remain.
    const uint8_t* Bytes(size_t length);
};
