// The socket table behind the ids scripts use (0 to 63), the lock around all socket work, the
// per-frame networking step and the networking event (Other 68) with its four kinds of map.
#pragma once

#include <cstdint>

#include "runner/platform/mutex.h"

class zvSocket;
class zvServer;

struct SocketPoolEntry {
    bool m_bInUse = false;
    bool m_bOwnedByServer = false;  // a client a server accepted: the server reads it
    zvSocket* m_pSocket = nullptr;
    zvServer* m_pServer = nullptr;
};

constexpr int32_t kSocketPoolSize = 64;
extern SocketPoolEntry g_SocketPool[kSocketPoolSize];
struct NetworkManagerState {
    bool socketInitDone = false;
};
extern NetworkManagerState g_NetworkManager;

// The recursive "SocketMutex", made on first use and never destroyed.
Mutex& SocketMutex();
class SOCKET_AutoMutex {
public:
    SOCKET_AutoMutex() { SocketMutex().Lock(); }
    ~SOCKET_AutoMutex() { SocketMutex().Unlock(); }
    SOCKET_AutoMutex(const SOCKET_AutoMutex&) = delete;
    SOCKET_AutoMutex& operator=(const SOCKET_AutoMutex&) = delete;
};

// Runs the platform's socket start-up once.
void Socket_EnsureStartup();

// The lowest free index, taken with both pointers cleared; -1 when all 64 are in use.
int32_t AllocSocket();
// Releases an entry, destroying what it holds (a server's clients with it, without events).
void FreeSocket(int32_t index);
// Frees the lowest entry holding the socket; its index, or -1.
int32_t FreeSocket(zvSocket* socket);
int32_t GetSocketIndex(zvSocket* socket);
// The socket of an in-use entry: the entry's socket, or a server's listening socket.
zvSocket* SocketOfEntry(int32_t index);
// Empties every entry without destroying anything.
void InitNetworking();
// Frees every entry (the runner quits).
void QuitNetworkingFunctions();

// Sends the first `size` bytes of a buffer as one datagram from a socket (or a server's listening
// socket), with the packet header when `framed` (reliably, when the socket is in reliable mode);
// the bytes sent, or a negative result.
int32_t SendUDPToSocket(int32_t id, const char* host, int32_t port, int32_t buffer, int32_t size,
                        bool framed);

// The per-frame step: connects advance, servers accept and read, script sockets are read, kept
// bytes are sent, and the reliable-UDP layer ticks.
void ProcessNetworking();
// Every server processes its sockets (while a connect blocks).
void PollServersOnly();

// Event kinds ("type" of the map).
enum : int32_t {
    NETWORK_EVENT_CONNECT = 1,
    NETWORK_EVENT_DISCONNECT = 2,
    NETWORK_EVENT_DATA = 3,
    NETWORK_EVENT_NONBLOCKING_CONNECT = 4,
};
constexpr int32_t kNetworkingEventSubtype = 68;

void ThrowConnectingSocketNetworkEvent(int32_t server, int32_t socket, int32_t port, int32_t otherPort,
                                       const char* ip, bool connected);
void ThrowNonBlockingConnectSocketNetworkEvent(int32_t socket, bool succeeded);
// The buffer belongs to the event: it is deleted after the event has run. Message type 0: none.
void ThrowNetworkEvent(int32_t socket, int32_t buffer, int32_t size, int32_t messageType);
void ThrowNetworkUpDownEvent(int32_t type);

// What the remote debugger lends the socket layer: its packets, and its connection's start and
// end. Unset hooks do nothing (the debugger is dormant).
struct NetDebuggerHooks {
    void (*processDebugPacket)(zvSocket* socket, const uint8_t* data, size_t length) = nullptr;
    void (*connected)(zvSocket* socket) = nullptr;  // its login record was accepted
    void (*disconnected)(zvSocket* socket) = nullptr;
};
extern NetDebuggerHooks g_NetDebuggerHooks;
