// The debugger's service: its server and connection, the per-frame tick, the message loops that
// serve it while the game is held, and the run controls.
#include <cstring>

#include "runner/core/profiler.h"
#include "runner/core/run_globals.h"
#include "runner/core/runner_state.h"
#include "runner/data/buffer.h"
#include "runner/debugger/debugger.h"
#include "runner/net/network_manager.h"
#include "runner/net/server.h"
#include "runner/net/socket.h"
#include "runner/platform/console.h"
#include "runner/render/graphics_perf.h"
#include "runner/vm/vm.h"

DebuggerLink g_DebuggerLink;
DebuggerState g_Debugger;
const char* g_pszDebuggerErrorMsg = nullptr;

namespace {

void PacketHook(zvSocket* socket, const uint8_t* data, size_t length) {
    ProcessDebugPacket(socket, socket->m_pDebugBuffer, data, length);
}

void ConnectedHook(zvSocket*) {
    DebuggerSetConnected(true);
}

void DisconnectedHook(zvSocket*) {
    Debug_DeleteALLBreakPoints();
    Debug_StartStopTarget(false);
    DebuggerSetConnected(false);
}

int BreakpointMessageLoop() {
    return DebuggerIsConnected() ? DebuggerMessageLoop() : 0;
}

}  // namespace

DbgServer::DbgServer(bool force) : m_pServer(new zvServer(false)), m_active(force || g_SocketInitDone) {}

DbgServer::~DbgServer() {
    delete m_pServer;
}

bool DbgServer::Init() {
    if (!m_active) {
        rel_csol->Output("m_Debugger already set\n");
        return false;
    }
    m_pServer->m_bLoopbackOnly = true;
    for (int32_t attempt = 0; attempt < kDebugServerPortsTried; ++attempt) {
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
    g_Debugger.server = server;
    g_NetDebuggerHooks.processDebugPacket = PacketHook;
    g_NetDebuggerHooks.connected = ConnectedHook;
    g_NetDebuggerHooks.disconnected = DisconnectedHook;
    g_VMDebugger.serverRunning = true;
    g_VMDebugger.conditionalBreakpoints = g_fNewRuntime;
    g_VMDebugger.breakCondition = Debug_ExecuteBreakCondition;
    g_VMDebugger.messageLoop = BreakpointMessageLoop;
    return true;
}

void Debug_StopServer() {
    if (g_Debugger.server == nullptr) return;
    delete g_Debugger.server;
    g_Debugger.server = nullptr;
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
    Debug_SetRoomSpeedWait(true);
    g_Profiler.Enable(false);
}

void TickDebugger() {
    DbgServer* server = g_Debugger.server;
    if (server == nullptr) return;
    VM::ClearBreakpointsFromMemory();
    server->Process();
    VM::WriteBreakpointsToMemory();
    if (!Run_Paused) {
        if (g_fNewRuntime) {
            if (g_Debugger.frameSampleCount < kDebugFrameSamples)
                g_Debugger.frameSamples[g_Debugger.frameSampleCount++] = g_curRoomFPS;
        } else {
            g_Debugger.frameRateSum += g_curRoomFPS;
            ++g_Debugger.frameRateCount;
        }
    }
    if (!g_Debugger.connected && g_Debugger.killServer) {
        rel_csol->Output("Killing debug server\n");
        g_Debugger.killServer = false;
        Debug_StopServer();
    }
}

int DebuggerMessageLoop() {
    g_DoSingleStep = false;
    Run_Paused = true;
    while (Run_Paused && !Run_Exit) {
        if (g_DebuggerLink.processMessages != nullptr) g_DebuggerLink.processMessages();
        if (g_Debugger.server == nullptr) break;
        g_Debugger.server->Process();
        if (g_DebugStepType >= 0) return 1;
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
    g_Debugger.restartingGame = false;
    VM::WriteBreakpointsToMemory();
}

void Debug_SetRoomSpeedWait(bool wait) {
    if (g_DebuggerLink.roomSpeedSync != nullptr) *g_DebuggerLink.roomSpeedSync = wait;
}
