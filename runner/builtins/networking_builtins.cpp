// The networking builtins: sockets and servers by their table id, connects, sends, name
// resolution and the networking settings. Every one holds the socket mutex.
#include <cstring>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/data/buffer.h"
#include "runner/data/buffer_table.h"
#include "runner/net/network_manager.h"
#include "runner/net/server.h"
#include "runner/net/socket.h"

namespace {

// Size passed to AllocateBuffer for each socket that a script creates through CreateSocketEntry.
constexpr int32_t kScriptReceiveBuffer = 65536;
// Values of the options argument of network_send_raw. Each is a single bit, so asking for both
// gives 1 | 2 = 3, which is refused.
constexpr int32_t kSendBinary = 1;
constexpr int32_t kSendText = 2;

// Gives every handler the routine signature, with the two object parameters unnamed because none
// of them uses them. Handlers return void, and "return ZVError(...)" raises the error and leaves
// in one statement.
#define ZV_NET_BUILTIN(name) void name(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args)

bool ValidId(int32_t id) {
    // The range is tested before the table is indexed, so any number from a script may be passed
    // in.
    return id >= 0 && id < kSocketPoolSize && g_SocketPool[id].m_bInUse;
}

// The script socket of an id for a connect: an error for an id outside the table or an entry
// without a socket.
zvSocket* ConnectTarget(int32_t id) {
    zvSocket* socket = id >= 0 && id < kSocketPoolSize ? g_SocketPool[id].m_pSocket : nullptr;
    if (socket == nullptr) ZVError("Illegal socket index");
    return socket;
}

// The bytes a send takes from a script buffer: only what the buffer holds.
struct SendBytes {
    // Points into the script buffer's own memory and is not owned, so use it before the buffer can
    // change or go away.
    const uint8_t* data = nullptr;
    int32_t size = 0;
};
bool BufferBytes(int32_t buffer, int32_t size, SendBytes& out) {
    IBuffer* source = GetIBuffer(buffer);
    // A missing buffer or a negative size leaves out untouched and returns false; a size of 0 is
    // accepted.
    if (source == nullptr || size < 0) return false;
    out.data = source->m_pData;
    // Cuts the request to the buffer's size: 100 bytes asked from a 64-byte buffer become 64,
    // while 10 stay 10.
    out.size = size < source->m_Size ? size : source->m_Size;
    return true;
}

int32_t CreateSocketEntry(int32_t kind, bool bind, int32_t port) {
    // Refused before a table entry is taken, so there is nothing to undo.
    if (kind == eSocketType_bluetooth) {
        ZVError("Error: Bluetooth not yet implemented");
        return -1;
    }
    Socket_EnsureStartup();
    int32_t index = AllocSocket();
    if (index < 0) {
        ZVError("Cannot allocate any more sockets");
        return -1;
    }
    auto* socket = new zvSocket(static_cast<eSocketType>(kind));
    socket->m_ID = index;
    socket->AllocateBuffer(kScriptReceiveBuffer);
    // The entry holds the socket before the bind is tried, so a failed bind can be undone through
    // FreeSocket with the index alone.
    g_SocketPool[index].m_pSocket = socket;
    if (bind) {
        socket->CreateSocket();
        // BindAny returns 0 on success. Kind 3 skips the call, so the port has no effect here for
        // that kind.
        if (kind != 3 && socket->BindAny(port) != 0) {
            FreeSocket(index);
            return -1;
        }
    } else if (IsDatagramKind(kind)) {
        // Without a bind, only the datagram kinds create their socket now; for other kinds this
        // function just returns the table entry.
        socket->CreateSocket();
    }
    return index;
}

ZV_NET_BUILTIN(F_NETWORK_Create_Socket) {
    (void)argc;
    SOCKET_AutoMutex lock;
    // The port is passed as 0 and is not looked at, because bind is false.
    SetReal(result, CreateSocketEntry(ZVGetInt32(args, 0), false, 0));
}

ZV_NET_BUILTIN(F_NETWORK_Create_Socket_Ext) {
    (void)argc;
    SOCKET_AutoMutex lock;
    SetReal(result, CreateSocketEntry(ZVGetInt32(args, 0), true, ZVGetInt32(args, 1)));
}

int32_t CreateNetworkServer(int32_t kind, int32_t port, int32_t maxClients, bool raw) {
    // The accepted range is 1 to kDefaultMaxClients, both ends included. These checks and the two
    // on the kind come before AllocSocket, so a refusal leaves the table as it was.
    if (maxClients > zvServer::kDefaultMaxClients) {
        ZVError("Maximum number of clients for server must be less than %d on this platform",
                zvServer::kDefaultMaxClients);
        return -1;
    }
    if (maxClients < 1) {
        ZVError("Maximum number of clients for server cannot be less than 1");
        return -1;
    }
    if (kind == eSocketType_wss) {
        ZVError("Error: WSS not yet implemented");
        return -1;
    }
    if (kind == eSocketType_bluetooth) {
        ZVError("Error: Bluetooth not yet implemented");
        return -1;
    }
    int32_t index = AllocSocket();
    if (index < 0) {
        ZVError("Cannot allocate anymore sockets");
        return -1;
    }
    auto* server = new zvServer(raw);
    g_SocketPool[index].m_pServer = server;
    // Anything but 0 is a failure. The server is then deleted and its entry replaced by a default
    // one, so the table keeps no pointer to the deleted server.
    if (server->Init(kind, port, maxClients, false) != 0) {
        delete server;
        g_SocketPool[index] = SocketPoolEntry();
        return -1;
    }
    // The server learns its id only after Init has succeeded, so Init cannot make use of it.
    server->SetSocketID(index);
    return index;
}

ZV_NET_BUILTIN(F_NETWORK_Create_Server) {
    (void)argc;
    SOCKET_AutoMutex lock;
    SetReal(result,
            CreateNetworkServer(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2), false));
}

ZV_NET_BUILTIN(F_NETWORK_Create_Server_Raw) {
    (void)argc;
    SOCKET_AutoMutex lock;
    SetReal(result, CreateNetworkServer(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2), true));
}

// Connects with the asynchronous setting forced on for the call; the socket id, or -1.
int32_t ConnectAsync(zvSocket* socket, int32_t id, const char* text, int32_t port, bool handshake) {
    // The setting is global, so it is saved and put back right after the connect. The callers hold
    // the socket mutex throughout, which keeps the other networking builtins from seeing the
    // forced value.
    bool saved = g_NetworkSettings.asyncConnect;
    g_NetworkSettings.asyncConnect = true;
    int r = socket->ConnectWrap(text, port, handshake);
    g_NetworkSettings.asyncConnect = saved;
    // Any result of 0 or more becomes the socket id, whereas F_NETWORK_Connect hands ConnectWrap's
    // own result to the script.
    return r >= 0 ? id : -1;
}

ZV_NET_BUILTIN(F_NETWORK_Connect) {
    SOCKET_AutoMutex lock;
    if (argc != 3) return ZVError("Illegal argument count");
    zvSocket* socket = ConnectTarget(ZVGetInt32(args, 0));
    if (socket == nullptr) return;
    SetReal(result, socket->ConnectWrap(ZVGetString(args, 1), ZVGetInt32(args, 2), true));
}

ZV_NET_BUILTIN(F_NETWORK_Connect_ex) {
    (void)argc;
    SOCKET_AutoMutex lock;
    zvSocket* socket = ConnectTarget(ZVGetInt32(args, 0));
    if (socket == nullptr) return;
    const char* text = ZVGetString(args, 1);
    int32_t port = ZVGetInt32(args, 2);
    // WebSocket kinds still go through ConnectWrap, with the handshake argument off; other kinds
    // call Connect directly.
    SetReal(result, IsWebSocketKind(socket->m_Type) ? socket->ConnectWrap(text, port, false)
                                                    : socket->Connect(text, port));
}

ZV_NET_BUILTIN(F_NETWORK_Connect_ASync) {
    SOCKET_AutoMutex lock;
    if (argc != 3) return ZVError("Illegal argument count");
    int32_t id = ZVGetInt32(args, 0);
    zvSocket* socket = ConnectTarget(id);
    if (socket == nullptr) return;
    SetReal(result, ConnectAsync(socket, id, ZVGetString(args, 1), ZVGetInt32(args, 2), true));
}

ZV_NET_BUILTIN(F_NETWORK_Connect_ASync_ex) {
    (void)argc;
    SOCKET_AutoMutex lock;
    int32_t id = ZVGetInt32(args, 0);
    zvSocket* socket = ConnectTarget(id);
    if (socket == nullptr) return;
    SetReal(result, ConnectAsync(socket, id, ZVGetString(args, 1), ZVGetInt32(args, 2), false));
}

ZV_NET_BUILTIN(F_NETWORK_Send_Packet) {
    (void)argc;
    SOCKET_AutoMutex lock;
    // Set first, so each early return below reports failure to the script.
    SetReal(result, -1);
    int32_t id = ZVGetInt32(args, 0);
    SendBytes bytes;
    zvSocket* socket = ValidId(id) ? SocketOfEntry(id) : nullptr;
    // The buffer is looked up only once a socket has been found. Neither failure raises an error
    // here; the script just sees -1.
    if (socket == nullptr || !BufferBytes(ZVGetInt32(args, 1), ZVGetInt32(args, 2), bytes)) return;
    // The two flags tell the WebSocket sends apart: a packet passes true and false, while
    // network_send_raw passes false and then whether text was asked for.
    SetReal(result, IsWebSocketKind(socket->m_Type)
                        ? socket->SendWSPacket(bytes.data, bytes.size, true, false)
                        : socket->SendPacket(bytes.data, bytes.size));
}

ZV_NET_BUILTIN(F_NETWORK_Send_Raw) {
    SOCKET_AutoMutex lock;
    SetReal(result, -1);
    // Without a fourth argument the options are 0, which asks for neither binary nor text.
    int32_t options = argc > 3 ? ZVGetInt32(args, 3) : 0;
    if (options == (kSendBinary | kSendText))
        return ZVError(
            "network_send_raw() - Invalid combined use of network_send_binary and network_send_text");
    // The value 3 was caught above with its own message, so this test is for 4 and up.
    if (options > 3) return ZVError("network_send_raw() - Invalid 'options' parameter");
    int32_t id = ZVGetInt32(args, 0);
    SendBytes bytes;
    zvSocket* socket = ValidId(id) ? SocketOfEntry(id) : nullptr;
    if (socket == nullptr || !BufferBytes(ZVGetInt32(args, 1), ZVGetInt32(args, 2), bytes)) return;
    if (IsWebSocketKind(socket->m_Type)) {
        SetReal(result, socket->SendWSPacket(bytes.data, bytes.size, false, options == kSendText));
        return;
    }
    // The two options choose a WebSocket message type, so on other sockets each raises an error
    // and nothing is written.
    if (options == kSendBinary)
        return ZVError(
            "network_send_raw() - Invalid use of network_send_binary option with non-WebSocket socket");
    if (options == kSendText)
        return ZVError(
            "network_send_raw() - Invalid use of network_send_text option with non-WebSocket socket");
    SetReal(result, socket->Write(bytes.data, bytes.size));
}

ZV_NET_BUILTIN(F_NETWORK_Send_Broadcast) {
    (void)argc;
    SOCKET_AutoMutex lock;
    SetReal(result, -1);
    SendBytes bytes;
    // The buffer is checked before the id, so a bad buffer raises an error whatever the id is,
    // while a bad id quietly gives -1.
    if (!BufferBytes(ZVGetInt32(args, 2), ZVGetInt32(args, 3), bytes)) return ZVError("Illegal Buffer ID");
    int32_t id = ZVGetInt32(args, 0);
    zvSocket* socket = ValidId(id) ? SocketOfEntry(id) : nullptr;
    if (socket == nullptr) return;
    int r = socket->Broadcast(ZVGetInt32(args, 1), bytes.data, bytes.size);
    // Success reports the bytes taken from the buffer, not Broadcast's own result: 100 asked from
    // a 64-byte buffer gives 64. A negative result is passed on.
    SetReal(result, r < 0 ? r : bytes.size);
}

void SendUdp(RValue& result, RValue* args, bool framed) {
    // The mutex is taken here for both UDP builtins, which differ only in the framed flag.
    SOCKET_AutoMutex lock;
    SetReal(result, SendUDPToSocket(ZVGetInt32(args, 0), ZVGetString(args, 1), ZVGetInt32(args, 2),
                                    ZVGetInt32(args, 3), ZVGetInt32(args, 4), framed));
}

ZV_NET_BUILTIN(F_NETWORK_Send_UDP) {
    (void)argc;
    SendUdp(result, args, true);
}

ZV_NET_BUILTIN(F_NETWORK_Send_UDP_Raw) {
    (void)argc;
    SendUdp(result, args, false);
}

ZV_NET_BUILTIN(F_NETWORK_Resolve) {
    (void)argc;
    SOCKET_AutoMutex lock;
    Socket_EnsureStartup();
    char* text = zvSocket::ResolveToString(ZVGetString(args, 0));
    ZVCreateString(&result, text != nullptr ? text : "");
    // The resolved text belongs to this function, so it is freed once the result string has been
    // made from it.
    ZVFree(text);
}

ZV_NET_BUILTIN(F_NETWORK_Destroy_Socket) {
    (void)result, (void)argc;
    SOCKET_AutoMutex lock;
    FreeSocket(ZVGetInt32(args, 0));
}

ZV_NET_BUILTIN(F_NETWORK_Set_Timeout) {
    (void)argc;
    SOCKET_AutoMutex lock;
    // An id without a usable socket gives 0 here, not the -1 of the sends.
    SetReal(result, 0);
    int32_t id = ZVGetInt32(args, 0);
    zvSocket* socket = ValidId(id) ? SocketOfEntry(id) : nullptr;
    if (socket != nullptr) SetReal(result, socket->SetTimeout(ZVGetInt32(args, 1), ZVGetInt32(args, 2)));
}

ZV_NET_BUILTIN(F_NETWORK_Set_Config) {
    SOCKET_AutoMutex lock;
    SetReal(result, 0);
    if (argc < 2) return ZVError("Illegal argument count");
    // The option decides what the second argument is: a timeout for 0, a switch for 1, and a
    // socket id for 2 to 5.
    int32_t option = ZVGetInt32(args, 0);
    if (option == 0) {
        g_NetworkSettings.connectTimeout = ZVGetInt32(args, 1);
        return;
    }
    if (option == 1) {
        g_NetworkSettings.asyncConnect = ZVGetBool(args, 1);
        return;
    }
    if (option < 2 || option > 5) return ZVError("network_set_config : unknown parameter");
    int32_t id = ZVGetInt32(args, 1);
    if (!ValidId(id)) return;
    // Servers are told apart first, so that options 2, 3 and 5 raise an error for them instead of
    // acting on a socket.
    bool server = g_SocketPool[id].m_pServer != nullptr;
    zvSocket* socket = SocketOfEntry(id);
    switch (option) {
        case 2:
        case 3:
            if (server) {
                return ZVError(option == 2
                                   ? "unable to enable reliable UDP on a server it must be a socket"
                                   : "unable to disable reliable UDP on a server it must be a socket");
            }
            // Option 2 turns the flag on and option 3 turns it off.
            if (socket != nullptr) socket->m_bReliableUDP = option == 2;
            return;
        case 4:
            // The one option whose result can differ from the 0 set at the top.
            if (socket != nullptr) SetReal(result, socket->AvoidTimeWait());
            return;
        // Only 5 gets here, because the range check above lets through 2 to 5 and the other three
        // have their own cases.
        default:
            if (server) return ZVError("unable to set WS Protocol on a server it must be a socket");
            if (socket != nullptr) socket->m_wsProtocol = argc > 2 ? ZVGetString(args, 2) : "";
            return;
    }
}

}  // namespace

void InitNetworkingFunctions() {
    // Runs before any of the builtins is registered.
    InitNetworking();
    Function_Add("network_create_socket", F_NETWORK_Create_Socket, 1, false);
    Function_Add("network_create_socket_ext", F_NETWORK_Create_Socket_Ext, 2, false);
    Function_Add("network_create_server", F_NETWORK_Create_Server, 3, false);
    Function_Add("network_create_server_raw", F_NETWORK_Create_Server_Raw, 3, false);
    Function_Add("network_connect", F_NETWORK_Connect, 3, false);
    Function_Add("network_connect_raw", F_NETWORK_Connect_ex, 3, false);
    Function_Add("network_connect_async", F_NETWORK_Connect_ASync, 3, false);
    Function_Add("network_connect_raw_async", F_NETWORK_Connect_ASync_ex, 3, false);
    Function_Add("network_send_packet", F_NETWORK_Send_Packet, 3, false);
    Function_Add("network_send_raw", F_NETWORK_Send_Raw, 3, false);
    Function_Add("network_send_broadcast", F_NETWORK_Send_Broadcast, 4, false);
    Function_Add("network_send_udp", F_NETWORK_Send_UDP, 5, false);
    Function_Add("network_send_udp_raw", F_NETWORK_Send_UDP_Raw, 5, false);
    Function_Add("network_resolve", F_NETWORK_Resolve, 1, false);
    Function_Add("network_destroy", F_NETWORK_Destroy_Socket, 1, false);
    Function_Add("network_set_timeout", F_NETWORK_Set_Timeout, 3, false);
    // The count of -1 goes with a handler that checks argc itself, as the number of arguments
    // depends on the option.
    Function_Add("network_set_config", F_NETWORK_Set_Config, -1, false);
}
