// The debugger's service: its server and connection, the per-frame tick, the message loops that
// serve it while the game is held, and the run controls.
#include <cstring>

#include "runner/core/builtin_registry.h"
#include "runner/core/conversions.h"
#include "runner/core/profiler.h"
#include "runner/core/run_globals.h"
#include "runner/core/runner_state.h"
#include "runner/data/buffer.h"
#include "runner/debugger/debugger.h"
#include "runner/net/network_manager.h"
#include "runner/net/server.h"
#include "runner/net/socket.h"
#include "runner/platform/console.h"
#include "runner/platform/mutex.h"
#include "runner/platform/thread.h"
#include "runner/platform/timing.h"
#include "runner/render/graphics_perf.h"
#include "runner/vm/vm.h"

DebuggerLink g_DebuggerLink;
DebuggerState g_Debugger;
DebugServerState g_DebugServer;

namespace {

void PacketHook(zvSocket* socket, const uint8_t* data, size_t length) {
    // The answer is built in the socket's own debug buffer.
    ProcessDebugPacket(socket, socket->m_pDebugBuffer, data, length);
}

void ConnectedHook(zvSocket*) {
    // The beacon has done its work once a debugger is connected, so its socket goes first.
    DebuggerDestroyIPSocket();
    DebuggerSetConnected(true);
}

void DisconnectedHook(zvSocket*) {
    // With nobody left to resume it, the game must not stay held: breakpoints are dropped and the
    // run is released before the connection is marked closed.
    Debug_DeleteALLBreakPoints();
    Debug_StartStopTarget(false);
    DebuggerSetConnected(false);
}

int BreakpointMessageLoop() {
    // Without a connection a breakpoint returns 0 at once instead of holding the game.
    return DebuggerIsConnected() ? DebuggerMessageLoop() : 0;
}

// The background loop: one service pass, then the stop flag under the stop mutex, then a pause.
void* BackgroundLoop(CThread* thread) {
    for (;;) {
        if (DbgServer* server = g_Debugger.server) server->Process();
        thread->m_pTermMutex->Lock();
        bool stop = thread->m_bTerminate;
        thread->m_pTermMutex->Unlock();
        if (stop) return nullptr;
        // The flag is next read after this pause and another service pass, so a stop request may
        // wait that long.
        CThread::Sleep(kDebugBackgroundPassMs);
    }
}

}  // namespace

DbgServer::DbgServer(bool force)
    : m_pServer(new zvServer(false)), m_active(force || g_NetworkManager.socketInitDone) {}

DbgServer::~DbgServer() {
    delete m_pServer;
}

bool DbgServer::Init() {
    if (!m_active) {
        rel_csol->Output("m_Debugger already set\n");
        return false;
    }
    // Set before Init, which opens the listening port.
    m_pServer->m_bLoopbackOnly = true;
    for (int32_t attempt = 0; attempt < kDebugServerPortsTried; ++attempt) {
        // The shared port is advanced on failure, so it ends on the port in use. Starting at 6502,
        // the tries are 6502 to 6506, and it stands at 6507 when all five fail.
        int32_t port = g_Debugger.serverPort;
        rel_csol->Output("Creating Debugger server port:%d\n", port);
        if (m_pServer->Init(0, port, 1, true) == 0) {
            rel_csol->Output("[DbgServer]%d\n", port);
            m_port = port;
            return true;
        }
        ++g_Debugger.serverPort;
    }
    return false;
}

void DbgServer::Process() {
    m_pServer->Process();
}

int32_t DbgServer::GetBufferSize() const {
    return m_pServer->m_DebugBufferSize;
}

bool Debug_StartServer(int32_t firstPort) {
    Debug_StopServer();
    g_Debugger.serverPort = firstPort;
    auto* server = new DbgServer(true);
    if (!server->Init()) {
        delete server;
        return false;
    }
    // Published only once it listens; a failed start leaves no server pointer and installs no
    // hooks.
    g_Debugger.server = server;
    g_NetDebuggerHooks.processDebugPacket = PacketHook;
    g_NetDebuggerHooks.connected = ConnectedHook;
    g_NetDebuggerHooks.disconnected = DisconnectedHook;
    g_VMDebugger.serverRunning = true;
    // Read once here, so a later change of newRuntime has no effect until the server is started
    // again.
    g_VMDebugger.conditionalBreakpoints = g_RunnerState.newRuntime;
    g_VMDebugger.breakCondition = Debug_ExecuteBreakCondition;
    g_VMDebugger.messageLoop = BreakpointMessageLoop;
    return true;
}

void Debug_StopServer() {
    if (g_Debugger.server == nullptr) return;
    // The background thread uses the server, so it must have ended before the delete below.
    if (g_Debugger.backgroundLoop != nullptr) DebuggerStopBackgroundMessageLoop();
    DebuggerDestroyIPSocket();
    delete g_Debugger.server;
    g_Debugger.server = nullptr;
    // Assigned directly, so this line neither logs a disconnect nor touches the profiler, as
    // DebuggerSetConnected would.
    g_Debugger.connected = false;
    g_NetDebuggerHooks = NetDebuggerHooks{};
    g_VMDebugger = VMDebuggerLink{};
}

// This platform starts no debugger service.
void Debug_InitRemoteInterface() {}

bool DebuggerIsConnected() {
    return g_Debugger.connected;
}

void DebuggerSetConnected(bool connected) {
    g_Debugger.connected = connected;
    rel_csol->Output(connected ? "Debugger connected\n" : "Debugger disconnected\n");
    if (connected) return;
    // Losing the debugger restores frame pacing and switches the profiler off; connecting changes
    // neither.
    Debug_SetRoomSpeedWait(true);
    g_Profiler.Enable(false);
}

void TickDebugger() {
    DbgServer* server = g_Debugger.server;
    if (server == nullptr) return;
    // Breakpoints are out of the bytecode while packets are handled and go back in afterwards, so
    // the write picks up whatever the packets changed. Process must stay between the two calls.
    VM::ClearBreakpointsFromMemory();
    server->Process();
    VM::WriteBreakpointsToMemory();
    if (g_Debugger.waitForConnect && !g_RunGlobals.paused) g_Debugger.waitForConnect = false;
    if (g_Debugger.beaconEnabled) DebuggerPingIP();
    if (!g_RunGlobals.paused) {
        if (g_RunnerState.newRuntime) {
            // Samples beyond the 128th are dropped until the count is reset. The other branch
            // keeps a sum and a count, enough for an average.
            if (g_Debugger.frameSampleCount < kDebugFrameSamples)
                g_Debugger.frameSamples[g_Debugger.frameSampleCount++] = g_GraphicsPerf.curRoomFPS;
        } else {
            g_Debugger.frameRateSum += g_GraphicsPerf.curRoomFPS;
            ++g_Debugger.frameRateCount;
        }
    }
    // Waits for the connection to end. It stands last because stopping deletes the server that the
    // local pointer refers to.
    if (!g_Debugger.connected && g_Debugger.killServer) {
        rel_csol->Output("Killing debug server\n");
        g_Debugger.killServer = false;
        Debug_StopServer();
    }
}

int DebuggerMessageLoop() {
    g_VMStep.pending = false;
    g_RunGlobals.paused = true;
    while (g_RunGlobals.paused && !g_RunGlobals.exit) {
        if (g_DebuggerLink.processMessages != nullptr) g_DebuggerLink.processMessages();
        // Looked up again on each pass, since pumping messages may run code that stops the server.
        if (g_Debugger.server == nullptr) break;
        g_Debugger.server->Process();
        // A step request leaves the loop with paused still set.
        if (g_VMStep.type >= 0) return 1;
        if (!g_Debugger.connected) break;
    }
    return 0;
}

void DebuggerMessageLoopTick() {
    if (g_Debugger.server == nullptr) return;
    if (g_DebuggerLink.processMessages != nullptr) g_DebuggerLink.processMessages();
    g_Debugger.server->Process();
}

void Debug_RestartedTarget() {
    if (g_Debugger.server == nullptr || !g_Debugger.restartingGame) return;
    // Cleared first, so breakpoints are written back once per restart the debugger asked for.
    g_Debugger.restartingGame = false;
    VM::WriteBreakpointsToMemory();
}

void Debug_SetRoomSpeedWait(bool wait) {
    if (g_DebuggerLink.roomSpeedSync != nullptr) *g_DebuggerLink.roomSpeedSync = wait;
}

void DebuggerRunBackgroundMessageLoop() {
    g_Profiler.Pause(true);
    if (g_Debugger.backgroundLoop != nullptr) return;
    g_VMStep.pending = false;
    auto* thread = new CThread();
    // Must exist before Start, because the loop locks it on its first pass.
    thread->m_pTermMutex = new Mutex("TermMutex");
    // On failure the profiler stays paused; DebuggerStopBackgroundMessageLoop resumes it even when
    // there is no thread.
    if (!thread->Start(BackgroundLoop, nullptr, "Debugger Thread", CThread::ePriority_Normal)) {
        delete thread->m_pTermMutex;
        delete thread;
        return;
    }
    g_Debugger.backgroundLoop = thread;
}

void DebuggerStopBackgroundMessageLoop() {
    g_Profiler.Pause(false);
    CThread* thread = g_Debugger.backgroundLoop;
    if (thread == nullptr) return;
    thread->m_pTermMutex->Lock();
    thread->m_bTerminate = true;
    thread->m_pTermMutex->Unlock();
    // Waited for outside the lock, which the thread needs to read the flag, and before the mutex
    // and thread are deleted.
    thread->WaitForExit();
    delete thread->m_pTermMutex;
    delete thread;
    g_Debugger.backgroundLoop = nullptr;
}

void DebuggerCreateIPSocket() {
    if (g_Debugger.beaconAddress.empty()) return;
    rel_csol->Output("DebuggerCreateIPSocket\n");
    // A datagram socket (kind 1) of the script socket table, made by the builtin as a script would.
    int32_t id = -1;
    if (!Code_Function_Find("network_create_socket", &id) || id < 0 || id >= g_BuiltinRegistry.the_numb)
        return;
    RValue kind;
    kind.val = 1.0;
    kind.flags = 0;
    kind.kind = VALUE_NUMBER;
    RValue result;
    // Preset to -1, so a builtin that leaves the result alone counts as no socket.
    result.val = -1.0;
    result.flags = 0;
    result.kind = VALUE_NUMBER;
    g_BuiltinRegistry.the_functions[id].f_routine(result, nullptr, nullptr, 1, &kind);
    g_Debugger.beaconSocket = INT32_RValue(&result);
    g_Debugger.beaconEnabled = g_Debugger.beaconSocket >= 0;
}

void DebuggerDestroyIPSocket() {
    if (g_Debugger.beaconSocket >= 0) {
        rel_csol->Output("DebuggerDestroyIPSocket %d\n", g_Debugger.beaconSocket);
        // Held while the entry is freed, as the table is shared with script sockets.
        SOCKET_AutoMutex lock;
        FreeSocket(g_Debugger.beaconSocket);
        g_Debugger.beaconSocket = -1;
    }
    g_Debugger.beaconEnabled = false;
}

void DebuggerPingIP() {
    int64_t now = Timing_Time();
    // A time of 0 means never sent. After a beacon at 1000000, a call at 1400000 is skipped and
    // one at 1500000 goes out.
    if (g_Debugger.lastBeacon != 0 && now - g_Debugger.lastBeacon < kDebugBeaconInterval) return;
    // Stamped before the socket checks, so a failed attempt also waits out the interval.
    g_Debugger.lastBeacon = now;
    SOCKET_AutoMutex lock;
    rel_csol->Output("PingIP %s Port:%d\n", g_Debugger.beaconAddress.c_str(), g_Debugger.beaconPort);
    int32_t index = g_Debugger.beaconSocket;
    // The entry is checked again on each send, since it sits in the table that scripts use too.
    if (index < 0 || index >= kSocketPoolSize || !g_SocketPool[index].m_bInUse) return;
    zvSocket* socket = SocketOfEntry(index);
    if (socket == nullptr) return;
    int sent = socket->SendUDPPacket(g_Debugger.beaconAddress.c_str(), g_Debugger.beaconPort, kDebugBeacon,
                                     static_cast<int>(sizeof(kDebugBeacon)), false);
    dbg_csol->Output("---sent= %d\n", sent);
}
