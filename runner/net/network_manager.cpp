/*
 * Keeps the table of sockets and servers behind the socket ids, drives it once per step and turns
 * network activity into queued events. ProcessNetworking polls the entries under the socket lock;
 * received data comes back through ThrowNetworkEvent, which builds a map and queues it with its
 * buffer. Where both locks are needed, the socket lock is taken before the data-structure lock,
 * which is released again before the event is queued. Event maps share constant key texts and the
 * last address string, and QuitNetworkingFunctions releases that shared state after the entries
 * and the reliable-UDP list.
 */
#include "runner/net/network_manager.h"

#include <cstring>
#include <initializer_list>

#include "runner/core/ref_string.h"
#include "runner/data/async_requests.h"
#include "runner/data/buffer.h"
#include "runner/data/buffer_table.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_map_layout.h"
#include "runner/data/ds_registry.h"
#include "runner/net/reliable_udp.h"
#include "runner/net/server.h"
#include "runner/net/socket.h"
#include "runner/platform/console.h"

SocketPoolEntry g_SocketPool[kSocketPoolSize];
NetworkManagerState g_NetworkManager;
NetDebuggerHooks g_NetDebuggerHooks;

namespace {
void ReleaseEventState();
}

Mutex& SocketMutex() {
    static Mutex mutex("SocketMutex");
    return mutex;
}

void Socket_EnsureStartup() {
    if (g_NetworkManager.socketInitDone) return;
    zvSocket::Startup();
    g_NetworkManager.socketInitDone = true;
}

// The entry is marked in use before the lock is released, so two callers cannot get the same
// index. Until a pointer is stored in it, SocketOfEntry gives null for it and ProcessNetworking
// passes over it.
int32_t AllocSocket() {
    SOCKET_AutoMutex lock;
    for (int32_t i = 0; i < kSocketPoolSize; ++i) {
        if (!g_SocketPool[i].m_bInUse) {
            g_SocketPool[i] = SocketPoolEntry{true, false, nullptr, nullptr};
            return i;
        }
    }
    return -1;
}

void FreeSocket(int32_t index) {
    SOCKET_AutoMutex lock;
    if (index < 0 || index >= kSocketPoolSize) {
        dbg_csol->Output("FreeSocket: Specified socket %d invalid\n", index);
        return;
    }
    SocketPoolEntry& entry = g_SocketPool[index];
    if (!entry.m_bInUse) return;
    // Marked free before its contents are destroyed: a nested FreeSocket of the same index on this
    // thread returns at the check above instead of deleting twice.
    entry.m_bInUse = false;
    entry.m_bOwnedByServer = false;
    if (zvServer* server = entry.m_pServer; server != nullptr) {
        for (SocketPoolEntry& client : g_SocketPool) {
            // The server's answer decides which clients go, so those of another server stay. The
            // table deletes the client itself, and the server is deleted only after this loop
            // because it is still being asked here.
            if (client.m_bOwnedByServer && server->DeleteSocket(client.m_pSocket)) {
                client.m_bInUse = client.m_bOwnedByServer = false;
                delete client.m_pSocket;
                client.m_pSocket = nullptr;
            }
        }
        delete server;
    } else if (zvSocket* socket = entry.m_pSocket; socket != nullptr) {
        // Servers are told of the socket while its pointer is still valid, before it is closed and
        // deleted below.
        for (SocketPoolEntry& other : g_SocketPool) {
            if (other.m_bInUse && other.m_pServer != nullptr) other.m_pServer->DeleteSocket(socket);
        }
        socket->Close();
        socket->m_State = SOCKET_STATE_CLOSED;
        delete socket;
    }
    entry.m_pSocket = nullptr;
    entry.m_pServer = nullptr;
}

int32_t FreeSocket(zvSocket* socket) {
    int32_t index = GetSocketIndex(socket);
    if (index >= 0) FreeSocket(index);
    return index;
}

// Pass a non-null socket: an entry just taken by AllocSocket holds a null pointer and would match.
int32_t GetSocketIndex(zvSocket* socket) {
    SOCKET_AutoMutex lock;
    for (int32_t i = 0; i < kSocketPoolSize; ++i) {
        if (g_SocketPool[i].m_bInUse && g_SocketPool[i].m_pSocket == socket) return i;
    }
    return -1;
}

// Takes no lock itself. The caller must hold the socket lock for as long as it uses the result,
// since FreeSocket on another thread could delete the socket.
zvSocket* SocketOfEntry(int32_t index) {
    if (index < 0 || index >= kSocketPoolSize || !g_SocketPool[index].m_bInUse) return nullptr;
    const SocketPoolEntry& entry = g_SocketPool[index];
    if (entry.m_pSocket != nullptr) return entry.m_pSocket;
    return entry.m_pServer != nullptr ? entry.m_pServer->m_pSocket : nullptr;
}

int32_t SendUDPToSocket(int32_t id, const char* host, int32_t port, int32_t buffer, int32_t size,
                        bool framed) {
    SOCKET_AutoMutex lock;
    IBuffer* data = GetIBuffer(buffer);
    if (id < 0 || id >= kSocketPoolSize || !g_SocketPool[id].m_bInUse || data == nullptr || size < 0)
        return -1;
    if (size > data->m_Size) size = data->m_Size;  // only what the buffer holds
    // Null for an entry that holds only a server, which then sends a plain datagram from its
    // listening socket. Unframed data skips the reliable layer even when the socket is in reliable
    // mode.
    zvSocket* socket = g_SocketPool[id].m_pSocket;
    if (framed && socket != nullptr && socket->m_bReliableUDP)
        return RelySendReliable(id, host, port, buffer, size);
    zvSocket* target = SocketOfEntry(id);
    if (target == nullptr) return -1;
    return target->SendUDPPacket(host, port, data->m_pData, size, framed);
}

// Only for a table that owns nothing: the pointers are overwritten, so live sockets and servers
// would leak.
void InitNetworking() {
    for (SocketPoolEntry& entry : g_SocketPool) entry = SocketPoolEntry();
}

// The event state goes last, so an event raised while entries are being freed can still use the
// shared address string and the layouts.
void QuitNetworkingFunctions() {
    for (int32_t i = 0; i < kSocketPoolSize; ++i) FreeSocket(i);
    RelyClearList();
    ReleaseEventState();
}

void ProcessNetworking() {
    zvSocket::CheckNetworkConnectionState();
    SOCKET_AutoMutex lock;
    for (int32_t i = 0; i < kSocketPoolSize; ++i) {
        SocketPoolEntry& entry = g_SocketPool[i];
        if (!entry.m_bInUse) continue;
        if (entry.m_pSocket != nullptr) entry.m_pSocket->ProcessWrap();
        if (entry.m_pServer != nullptr) {
            entry.m_pServer->Process();
            continue;
        }
        // Read again after ProcessWrap, not kept from before it, so a changed entry is seen as it
        // now is. Sockets still connecting or in the handshake are skipped below because
        // ReadAndProcessDataStream would take their handshake records for data.
        zvSocket* socket = entry.m_pSocket;
        if (socket == nullptr || socket->m_recv.empty() || entry.m_bOwnedByServer ||
            socket->m_bSocketConnecting || socket->m_bWSConnecting || socket->m_bHandshakePending)
            continue;
        if (IsStreamKind(socket->m_Type)) {
            socket->ReadAndProcessDataStream(nullptr);
        } else if (IsDatagramKind(socket->m_Type)) {
            socket->ProcessUDP();
        }
    }
    // Ticks after the reads, when this step's datagrams have already been through
    // RelyFilterIncomingPacket.
    RelyTick();
}

// Plain sockets are left alone, so their data stays unread until the next ProcessNetworking.
void PollServersOnly() {
    SOCKET_AutoMutex lock;
    for (SocketPoolEntry& entry : g_SocketPool) {
        if (entry.m_bInUse && entry.m_pServer != nullptr) entry.m_pServer->Process();
    }
}

namespace {

// An event's map holds seven keys at most: a few buckets serve it (a map's buckets are allocated,
// cleared and walked whole, and the events of a busy connection come by the thousand), and its
// pairs are made in one block with them.
constexpr int32_t kEventMapBuckets = 8;
// The largest map is the data event of a WebSocket message: type, id, buffer, size, port, ip and
// message_type. The connect events have six pairs.
constexpr int32_t kEventMapPairs = 7;

// The keys of the event maps, made once as constant texts that every map shares: an event copies
// no key.
enum EventKey : int32_t {
    // These values index kTexts in Key, so both lists must keep the same order: kKeyOtherPort is 4
    // and kTexts[4] is "other_port".
    kKeyType,
    kKeyId,
    kKeySocket,
    kKeyPort,
    kKeyOtherPort,
    kKeySucceeded,
    kKeyBuffer,
    kKeySize,
    kKeyMessageType,
    kKeyIp,
    kEventKeyCount
};
// The texts and their hashes are made on the first call and stay in place for the rest of the run,
// so the layouts can be given their addresses.
const DsLayoutKey& Key(EventKey key) {
    static const DsLayoutKey* keys = [] {
        static const char* const kTexts[kEventKeyCount] = {"type",         "id",        "socket", "port",
                                                           "other_port",   "succeeded", "buffer", "size",
                                                           "message_type", "ip"};
        static DsLayoutKey made[kEventKeyCount];
        for (int32_t i = 0; i < kEventKeyCount; ++i) {
            RValue_SetUndefined(&made[i].text);
            ZVConstString(&made[i].text, kTexts[i]);
            made[i].hash = CDS_Map::KeyHash(&made[i].text);
        }
        return made;
    }();
    return keys[key];
}

void AddPair(CDS_Map* map, EventKey key, const RValue& value) {
    const DsLayoutKey& made = Key(key);
    map->AddNew(&made.text, made.hash, &value);
}

// The "ip" string of the last event, shared by the next events from the same address (a busy
// connection's events would each copy it); released when networking ends.
RValue g_lastIp = {{0.0}, 0, VALUE_UNDEFINED};

// The result refers to the shared string, which the next call with a different address replaces;
// both callers hold the data-structure lock until the map is made. Events from addresses A, A, B
// create two strings. A null address skips strcmp, which must not be given one.
const RValue& IpString(const char* ip) {
    const char* last = g_lastIp.Kind() == VALUE_STRING ? RefString_Text(g_lastIp.pRefString) : nullptr;
    if (last == nullptr || ip == nullptr || strcmp(last, ip) != 0) ZVCreateString(&g_lastIp, ip);
    return g_lastIp;
}

struct EventPair {
    EventKey key;
    int32_t value;
};

RValue Number(int32_t value) {
    return RValue{{static_cast<double>(value)}, 0, VALUE_NUMBER};
}

// A registered event map (under the data-structure lock).
struct MadeMap {
    int32_t handle;
    uint64_t serial;  // 0 when no map was registered
};
// The serial goes along with the handle because the lock is released before the event is queued,
// and by then the handle alone would not show whether it still means this map.
MadeMap Register(CDS_Map* map) {
    uint64_t serial = map->Serial();
    int32_t handle = g_DataStructures.maps.Add(map);
    return {handle, handle >= 0 ? serial : 0};
}

// A new event map of the numbers (each key once), then the address text "ip" when `withIp`.
MadeMap EventMap(std::initializer_list<EventPair> numbers, bool withIp, const char* ip) {
    DS_AutoMutex lock;
    auto* map = new CDS_Map(kEventMapBuckets, kEventMapPairs);
    for (const EventPair& pair : numbers) AddPair(map, pair.key, Number(pair.value));
    if (withIp) AddPair(map, kKeyIp, IpString(ip));
    return Register(map);
}

// The data event's map comes by the thousand: its keys are laid out once (ds_map_layout.h), in
// the order EventMap would add them, "message_type" last and only for a WebSocket message.
DsMapLayout& DataEventLayout(bool withMessageType) {
    // Both layouts are built on the first call, whichever is wanted. A new key must take the same
    // place here and in the value array of ThrowNetworkEvent, or values land under the wrong keys.
    static DsMapLayout plain(
        {&Key(kKeyType), &Key(kKeyId), &Key(kKeyBuffer), &Key(kKeySize), &Key(kKeyPort), &Key(kKeyIp)},
        kEventMapBuckets, kEventMapPairs);
    static DsMapLayout typed({&Key(kKeyType), &Key(kKeyId), &Key(kKeyBuffer), &Key(kKeySize), &Key(kKeyPort),
                              &Key(kKeyIp), &Key(kKeyMessageType)},
                             kEventMapBuckets, kEventMapPairs);
    return withMessageType ? typed : plain;
}

// Queues the networking event of the map (and the buffer, when not -1).
void RaiseEvent(const MadeMap& map, int32_t buffer = -1) {
    CreateAsynEventWithDSMapOfSerial(map.handle, map.serial, buffer, kNetworkingEventSubtype);
}

// The address and port of a table entry's socket, or of a server's listening socket.
void EntryAddress(int32_t index, const char*& ip, int32_t& port) {
    // Static, so the pointer stays valid after the return. A socket's m_IP is handed out uncopied,
    // so the caller keeps the socket lock until the text has been used.
    static const char kNone[] = "";
    zvSocket* socket = SocketOfEntry(index);
    ip = socket != nullptr ? socket->m_IP : kNone;
    port = socket != nullptr ? socket->m_Port : 0;
}

void ReleaseEventState() {
    FREE_RValue(&g_lastIp);
    // Without this, the next IpString would compare against a string that has been released.
    RValue_SetUndefined(&g_lastIp);
    DS_AutoMutex lock;
    DataEventLayout(false).FreeKept();
    DataEventLayout(true).FreeKept();
}

}  // namespace

// Needs no socket lock, since the caller supplies the address and both ports; `ip` has to stay
// valid for the call.
void ThrowConnectingSocketNetworkEvent(int32_t server, int32_t socket, int32_t port, int32_t otherPort,
                                       const char* ip, bool connected) {
    MadeMap map = EventMap({{kKeyType, connected ? NETWORK_EVENT_CONNECT : NETWORK_EVENT_DISCONNECT},
                            {kKeyId, server},
                            {kKeySocket, socket},
                            {kKeyPort, port},
                            {kKeyOtherPort, otherPort}},
                           true, ip);
    RaiseEvent(map);
}

// No server takes part, so "id" and "socket" both carry the socket's index, while a connect event
// has the server in "id".
void ThrowNonBlockingConnectSocketNetworkEvent(int32_t socket, bool succeeded) {
    SOCKET_AutoMutex socketLock;
    const char* ip;
    int32_t port;
    EntryAddress(socket, ip, port);
    MadeMap map = EventMap({{kKeyType, NETWORK_EVENT_NONBLOCKING_CONNECT},
                            {kKeySocket, socket},
                            {kKeyId, socket},
                            {kKeySucceeded, succeeded ? 1 : 0},
                            {kKeyPort, port}},
                           true, ip);
    RaiseEvent(map);
}

// Address and port are read from the socket at this moment. For UDP they are the sender's, just
// stored by ReceiveDatagram, so the event must be raised before the next datagram is read.
void ThrowNetworkEvent(int32_t socket, int32_t buffer, int32_t size, int32_t messageType) {
    SOCKET_AutoMutex socketLock;
    const char* ip;
    int32_t port;
    EntryAddress(socket, ip, port);
    MadeMap map;
    {
        DS_AutoMutex lock;
        // In the layout's key order; "message_type" is read only by the layout that has it.
        const RValue values[] = {Number(NETWORK_EVENT_DATA),
                                 Number(socket),
                                 Number(buffer),
                                 Number(size),
                                 Number(port),
                                 IpString(ip),
                                 Number(messageType)};
        map = Register(DataEventLayout(messageType != 0).Make(values));
    }
    RaiseEvent(map, buffer);
}

void ThrowNetworkUpDownEvent(int32_t type) {
    RaiseEvent(EventMap({{kKeyType, type}}, false, nullptr));
}
