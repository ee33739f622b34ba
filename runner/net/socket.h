// zvSocket, the runner's one socket class: script sockets, a server's listening socket and its
// accepted clients, and the remote debugger's sockets. It wraps one IPv4 descriptor (and a second
// datagram descriptor for broadcasts), owns the receive, send and reassembly buffers of the packet
// layer, and the connection machinery: resolution, synchronous and background connects, the
// WebSocket client connection and the connection handshake.
//
// Everything runs on the main thread under the socket mutex (network_manager.h). Nothing here
// waits on the network except the synchronous connect. Writes never block: what the peer cannot
// take yet is kept, in order, and sent by later writes and by every frame's networking step, so a
// large packet is never cut.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runner/platform/runner_options.h"

class IBuffer;
class zvServer;
class WebSocketURL;
class RawWebSocketClient;

enum eSocketType : int32_t {
    eSocketType_tcp = 0,
    eSocketType_udp = 1,
    eSocketType_bluetooth = 2,
    eSocketType_ws = 6,
    eSocketType_wss = 7,
};

// Kinds 0, 3, 6, 7 read as streams; 1, 4, 5 as datagrams; above 7 nothing reads them.
constexpr uint32_t kStreamKinds = 0xC9;
constexpr uint32_t kDatagramKinds = 0x32;
inline bool IsStreamKind(int32_t kind) {
    return kind >= 0 && kind < 8 && ((kStreamKinds >> kind) & 1) != 0;
}
inline bool IsDatagramKind(int32_t kind) {
    return kind >= 0 && kind < 8 && ((kDatagramKinds >> kind) & 1) != 0;
}
inline bool IsWebSocketKind(int32_t kind) {
    return kind == eSocketType_ws || kind == eSocketType_wss;
}

// Client states of a server's accepted sockets.
enum : int32_t {
    SOCKET_STATE_NONE = 0,
    SOCKET_STATE_LOGIN = 1,
    SOCKET_STATE_CONNECTED = 2,
    SOCKET_STATE_CLOSED = 3,
    SOCKET_STATE_UPGRADE = 4,
};

// Settings shared by every socket (network_set_config options 0 and 1).
struct NetworkSettings {
    int32_t connectTimeout = 50000;  // milliseconds
    bool asyncConnect = false;
};
extern NetworkSettings g_NetworkSettings;

// Bytes held between reads: an incomplete packet or WebSocket frame.
struct HeldBytes {
    std::vector<uint8_t> bytes;
    size_t Size() const { return bytes.size(); }
};

// What a reader makes of the bytes it was given: a unit (the cursor moved past it); none yet
// (the bytes from the cursor on are the start of one, to be held); broken (a header announces a
// unit that can never be taken: the connection is closed); or the rest dropped (a WebSocket close
// or an unknown frame), or the closing handshake done (the connection ends).
enum class UnpackResult { Unit, None, Broken, Drop, Closed };

class zvSocket {
public:
    explicit zvSocket(eSocketType type);
    // Adopts an accepted descriptor; with `allocate`, a 4096-byte receive buffer.
    zvSocket(int descriptor, eSocketType type, bool allocate);
    ~zvSocket();
    zvSocket(const zvSocket&) = delete;
    zvSocket& operator=(const zvSocket&) = delete;

    void AllocateBuffer(int32_t size);

    // Ignores SIGPIPE for the process (a write to a closed peer must not end it); answers success.
    static int Startup();
    // Platform hooks with nothing to do here.
    static void Init() {}
    static void Quit() {}
    static void ShutDown() {}
    static void DumpError() {}
    static void CheckNetworkConnectionState() {}
    static bool DetectIPv6() { return false; }
    // 2 when a network interface is up, else 0 (os_is_network_connected).
    static int GetNetworkConnectionState();
    static int RequestNetworkConnection() { return GetNetworkConnectionState(); }
    static int RequestNetworkConnectionSync() { return GetNetworkConnectionState(); }

    // Descriptors.
    int CreateSocket();
    int Create();
    int Bind(const sockaddr* address, socklen_t length);
    // Binds to the IPv4 wildcard address at the port.
    int BindAny(int port);
    int BindLoopback(int port);             // 127.0.0.1 only
    int BindHost(uint32_t host, int port);  // a host address in host order
    int Listen(int backlog);
    int Accept();
    int Read(void* buffer, int size, int flags);
    // Sends the bytes after any kept earlier; what the peer cannot take yet is kept. The byte
    // count (all of them, sent or kept), or -1 when the connection failed or too much is kept.
    int Write(const void* data, int size);
    // Sends what is kept; false when the connection failed.
    bool FlushOutput();
    size_t OutputKept() const { return m_out.size() - m_outSent; }
    int ReadFrom(void* buffer, int size, int flags, const char** address, int* port);
    int Peek();
    void Close();
    int SetTimeout(int read, int write);
    int AvoidTimeWait();

    // Addresses.
    // The address's four bytes as decimal text joined by dots ("%d.%d.%d.%d").
    static void AddressText(const in_addr& address, char out[16]);
    static bool Resolve(const char* host, sockaddr_in& out);
    // A new text (ZVStrDup) of the address, or null.
    static char* ResolveToString(const char* host);
    void ResolveIP();

    // Connections.
    int Connect(const char* host, int port);
    int ConnectWrap(const char* text, int port, bool handshake);
    void ProcessWrap();
    int ProcessBackgroundConnect();
    void StartWSConnection();
    void CloseWSConnection();
    int Broadcast(int port, const void* data, int size);
    int SendTo(const char* host, int port, const void* data, int size);

    // Packets and messages.
    int SendPacket(const void* data, int size);
    int SendUDPPacket(const char* host, int port, const void* data, int size, bool framed);
    int SendWSPacket(const void* data, int size, bool framed, bool text);
    // Reads a stream socket and delivers every complete message (to the server, for its client).
    // False when nothing was read: for a server's client, the peer closed or the connection broke.
    bool ReadAndProcessDataStream(zvServer* server);
    void ProcessUDP();
    // Receives the next datagram into the buffer (made to hold the largest); its sender becomes
    // m_IP and m_Port. Its length, 0 or below when none waits.
    int ReceiveDatagram(std::vector<uint8_t>& buffer);
    // One unit out of bytes received: a packet, a debugger packet, or raw bytes. `whole` says the
    // bytes are a complete message: nothing is held for a later read, and a header that announces
    // more than the message holds makes the rest raw bytes.
    static UnpackResult UnpackKFS(const uint8_t*& cursor, const uint8_t* end, const uint8_t*& unit,
                                  size_t& length, bool whole);
    // One WebSocket message out of bytes a server's client sent (frames are unmasked in place).
    UnpackResult UnpackWS(uint8_t*& cursor, uint8_t* end, const uint8_t*& message, size_t& length,
                          bool& text);
    // Hands one unit to the event layer; message type 1 binary, 2 text, 0 none.
    void SendDataToEvent(size_t length, const uint8_t* data, int messageType);
    int ProcessKFSHandshake();

    int m_Socket = -1;
    int m_BroadcastSocket = -1;
    eSocketType m_Type;
    int m_Flags = 0;
    sockaddr_in m_PeerAddr{};
    socklen_t m_PeerAddrLength = 0;
    int32_t m_State = SOCKET_STATE_NONE;
    bool m_bDebugger = false;
    bool m_bSocketConnecting = false;
    bool m_bWSConnecting = false;
    bool m_bHandshake = false;
    bool m_bHandshakePending = false;
    bool m_bReliableUDP = false;
    // Set by the server while a read is being delivered: the client was dropped, read no further.
    bool m_bDropped = false;
    int32_t m_HandshakeState = 0;
    int64_t m_HandshakeStart = 0;
    int64_t m_ConnectStart = 0;
    IBuffer* m_pDebugBuffer = nullptr;
    std::vector<uint8_t> m_recv;  // receive buffer
    std::vector<uint8_t> m_send;  // send buffer; grows to the size needed, never shrinks
    HeldBytes m_Pending;          // an incomplete packet
    HeldBytes m_wsPending;        // an incomplete WebSocket frame (server side)
    int32_t m_ID = -1;
    char m_IP[64] = {};
    int32_t m_Port = 0;
    int32_t m_OtherPort = 0;
    int32_t m_ReadTimeout = 120;  // milliseconds
    int32_t m_WriteTimeout = 120;
    std::string m_wsProtocol;  // empty: none
    std::unique_ptr<WebSocketURL> m_wsURL;
    std::unique_ptr<RawWebSocketClient> m_wsClient;
    bool m_bIPv6 = false;
    zvServer* m_pServer = nullptr;
    std::vector<uint8_t> m_wsMessage;    // fragments of a message being assembled (server side)
    std::vector<uint8_t> m_wsDelivered;  // the last assembled message, while it is delivered
    bool m_bwsMessageText = false;

    static int m_LastError;

private:
    // Takes the units of received bytes after those held: each to the server, else to the event
    // layer; an incomplete one is held. Broken or Closed end the connection.
    UnpackResult TakeUnits(zvServer* server, uint8_t* data, size_t length);
    UnpackResult TakeWebSocketFrames(zvServer* server, uint8_t* data, size_t length);
    void DeliverUnit(zvServer* server, const uint8_t* unit, size_t length, int messageType);
    // Reads everything waiting into the receive buffer; the byte count.
    size_t ReadWaiting();
    // Asks the kernel to acknowledge what was read at once rather than wait for a reply to carry
    // the acknowledgement: once this end has written (a greeting, a handshake record), the kernel
    // delays acknowledgements, and a peer with Nagle's rule on holds its small writes until one
    // comes (a server's client would see its messages late by the delayed-ack timer).
    void AcknowledgeAtOnce();

    std::vector<uint8_t> m_out;  // bytes kept for sending, from m_outSent on
    size_t m_outSent = 0;
};

// The most bytes a reader holds for one incomplete packet, frame or message; a peer that announces
// more has its connection closed.
constexpr size_t kMostHeldBytes = 16u << 20;
// Datagrams read per frame from one socket: a peer sending faster than the frame reads cannot
// hold the frame.
constexpr int kMostDatagramsPerFrame = 4096;
// The largest datagram a socket receives (UDP's own limit is below it).
constexpr size_t kLargestDatagram = 65536;
// The most bytes a socket keeps for sending; a write beyond fails.
constexpr size_t kMostKeptBytes = 64u << 20;

// The packet header and the connection handshake's records.
constexpr uint32_t kPacketMagic = 0xDEADC0DE;
constexpr uint32_t kPacketHeaderSize = 12;
constexpr uint32_t kDebugPacketMagic = 0xBE11C0DE;
constexpr uint32_t kDebugPacketHeaderSize = 44;
// The greeting: 17 characters and a zero byte.
constexpr char kHandshakeGreeting[18] = "Zorvo:Net-Connect";
constexpr uint32_t kLoginSignature1 = 0x5A4F5256;  // "VROZ" in memory
constexpr uint32_t kLoginSignature2 = 0x4E49474C;
constexpr uint32_t kLoginRecordSize = 16;
constexpr uint32_t kAckSignature1 = 0x5A4F5256;
constexpr uint32_t kAckSignature2 = 0x4B434121;
constexpr uint32_t kAckRecordSize = 12;
constexpr char kRefusal[] = "KF:BYE";

// Little-endian 32-bit words of the wire formats.
inline uint32_t LoadWord(const uint8_t* bytes) {
    uint32_t value;
    __builtin_memcpy(&value, bytes, sizeof(value));
    return value;
}
inline void StoreWord(uint8_t* bytes, uint32_t value) {
    __builtin_memcpy(bytes, &value, sizeof(value));
}

// Rows of 16 bytes: offset, hexadecimal bytes, then the bytes as characters.
void debug_display_buffer(const char* prefix, const void* data, size_t length);
