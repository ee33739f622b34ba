#include "runner/net/socket.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "runner/core/ref_string.h"
#include "runner/data/buffer.h"
#include "runner/net/network_manager.h"
#include "runner/net/websocket_client.h"
#include "runner/net/websocket_url.h"
#include "runner/platform/console.h"
#include "runner/platform/os_queries.h"
#include "runner/platform/timing.h"

NetworkSettings g_NetworkSettings;
int zvSocket::m_LastError = 0;

namespace {

constexpr int32_t kClientReceiveBuffer = 4096;
constexpr int64_t kMicrosecondsPerMillisecond = 1000;
constexpr uint32_t kBroadcastAddress = 0xFFFFFFFFu;

bool WouldBlock(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

// Waits up to `milliseconds` for the descriptor to become writable: 1 ready, 0 not, -1 failed.
int WaitWritable(int descriptor, int milliseconds) {
    pollfd entry{descriptor, POLLOUT, 0};
    int ready;
    do {
        ready = poll(&entry, 1, milliseconds);
    } while (ready < 0 && errno == EINTR);
    return ready;
}

int SocketError(int descriptor) {
    int error = 0;
    socklen_t length = sizeof(error);
    if (getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
    return error;
}

}  // namespace

zvSocket::zvSocket(eSocketType type) : m_Type(type) {
    m_LastError = 0;
}

zvSocket::zvSocket(int descriptor, eSocketType type, bool allocate) : zvSocket(type) {
    m_Socket = descriptor;
    if (allocate) AllocateBuffer(kClientReceiveBuffer);
}

zvSocket::~zvSocket() {
    // An open WebSocket connection ends with a normal closure (1000), sent as far as the socket takes it.
    if (m_wsClient != nullptr && m_wsClient->Open()) {
        m_wsClient->SendClose(1000);
        FlushOutput();
    }
    m_wsClient.reset();
    Close();
    if (m_BroadcastSocket >= 0) close(m_BroadcastSocket);
    delete m_pDebugBuffer;
}

void zvSocket::AddressText(const in_addr& address, char out[16]) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&address.s_addr);
    char* p = out;
    for (int i = 0; i < 4; ++i) {
        unsigned value = bytes[i];
        if (value >= 100) *p++ = static_cast<char>('0' + value / 100);
        if (value >= 10) *p++ = static_cast<char>('0' + value / 10 % 10);
        *p++ = static_cast<char>('0' + value % 10);
        *p++ = i < 3 ? '.' : '\0';
    }
}

int zvSocket::Startup() {
    signal(SIGPIPE, SIG_IGN);
    return 0;
}

void zvSocket::AllocateBuffer(int32_t size) {
    m_recv.assign(static_cast<size_t>(size > 0 ? size : 0), 0);
}

int zvSocket::GetNetworkConnectionState() {
    return GetIsNetworkConnected(false) ? 2 : 0;
}

int zvSocket::CreateSocket() {
    if (m_Type == eSocketType_udp) {
        m_Socket = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    } else {
        m_Socket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    }
    return m_Socket;
}

int zvSocket::Create() {
    if (m_Type != eSocketType_tcp && m_Type != eSocketType_udp && m_Type != eSocketType_ws) return -1;
    if (m_Socket == -1) {
        m_Socket = m_Type == eSocketType_udp ? socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP)
                                             : socket(AF_INET, SOCK_STREAM, 0);
        if (m_Socket < 0) {
            m_Socket = -1;
            dbg_csol->Output("Error: Can't create socket\n");
            return -1;
        }
    }
    if (m_Type != eSocketType_udp) {
        // Linux has no SO_NOSIGPIPE: every send passes MSG_NOSIGNAL instead. A listening socket
        // may take its port again at once after a restart (SO_REUSEADDR).
        int on = 1;
        int r = setsockopt(m_Socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        if (r != 0) return r;
        r = setsockopt(m_Socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        if (r != 0) return r;
        linger option{m_bDebugger ? 1 : 0, 0};
        r = setsockopt(m_Socket, SOL_SOCKET, SO_LINGER, &option, sizeof(option));
        if (r != 0) return r;
    }
    return SetTimeout(m_ReadTimeout, m_WriteTimeout);
}

int zvSocket::Bind(const sockaddr* address, socklen_t length) {
    int r = bind(m_Socket, address, length);
    if (r != 0) {
        int port = length >= sizeof(sockaddr_in)
                       ? ntohs(reinterpret_cast<const sockaddr_in*>(address)->sin_port)
                       : 0;
        dbg_csol->Output("Error: Socket %d Can't bind port %d -- %d\n", m_Socket, port, errno);
    }
    return r;
}

int zvSocket::BindHost(uint32_t host, int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(host);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return Bind(reinterpret_cast<const sockaddr*>(&address), sizeof(address));
}

int zvSocket::BindAny(int port) {
    return BindHost(INADDR_ANY, port);
}

int zvSocket::BindLoopback(int port) {
    return BindHost(INADDR_LOOPBACK, port);
}

int zvSocket::Listen(int backlog) {
    int r = listen(m_Socket, backlog);
    if (r != 0) dbg_csol->Output("Error: Can't listen to socket\n");
    return r;
}

int zvSocket::Accept() {
    m_PeerAddrLength = sizeof(m_PeerAddr);
    int descriptor =
        accept4(m_Socket, reinterpret_cast<sockaddr*>(&m_PeerAddr), &m_PeerAddrLength, SOCK_CLOEXEC);
    return descriptor < 0 ? -1 : descriptor;
}

int zvSocket::Read(void* buffer, int size, int flags) {
    if (m_Socket < 0) return -1;
    return static_cast<int>(
        recv(m_Socket, buffer, static_cast<size_t>(size), m_Flags | flags | MSG_DONTWAIT));
}

bool zvSocket::FlushOutput() {
    while (m_outSent < m_out.size()) {
        if (m_Socket < 0) return false;
        ssize_t sent = send(m_Socket, m_out.data() + m_outSent, m_out.size() - m_outSent,
                            m_Flags | MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (WouldBlock(errno)) return true;
            m_out.clear();
            m_outSent = 0;
            return false;
        }
        m_outSent += static_cast<size_t>(sent);
    }
    m_out.clear();
    m_outSent = 0;
    return true;
}

int zvSocket::Write(const void* data, int size) {
    if (m_Socket < 0 || size < 0) return -1;
    if (!FlushOutput()) return -1;
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t sent = 0;
    if (m_out.empty()) {
        ssize_t r = send(m_Socket, bytes, static_cast<size_t>(size), m_Flags | MSG_NOSIGNAL | MSG_DONTWAIT);
        if (r < 0 && !WouldBlock(errno)) return -1;
        sent = r > 0 ? static_cast<size_t>(r) : 0;
    }
    if (sent < static_cast<size_t>(size)) {
        if (OutputKept() + (static_cast<size_t>(size) - sent) > kMostKeptBytes) return -1;
        m_out.insert(m_out.end(), bytes + sent, bytes + size);
    }
    return size;
}

int zvSocket::ReadFrom(void* buffer, int size, int flags, const char** address, int* port) {
    static char text[64];
    sockaddr_in from{};
    socklen_t length = sizeof(from);
    ssize_t r = recvfrom(m_Socket, buffer, static_cast<size_t>(size), m_Flags | flags | MSG_DONTWAIT,
                         reinterpret_cast<sockaddr*>(&from), &length);
    text[0] = '\0';
    if (r >= 0 && from.sin_family == AF_INET) {
        AddressText(from.sin_addr, text);
        *port = ntohs(from.sin_port);
    } else {
        *port = 0;
    }
    *address = text;
    return static_cast<int>(r);
}

void zvSocket::AcknowledgeAtOnce() {
    int on = 1;
    setsockopt(m_Socket, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof(on));
}

int zvSocket::Peek() {
    if (m_Socket < 0) return 0;
    int waiting = 0;
    if (ioctl(m_Socket, FIONREAD, &waiting) != 0) return 0;
    return waiting;
}

void zvSocket::Close() {
    if (m_Socket != -1) {
        shutdown(m_Socket, SHUT_RDWR);
        close(m_Socket);
        m_Socket = -1;
    }
    m_out.clear();
    m_outSent = 0;
}

int zvSocket::SetTimeout(int read, int write) {
    m_ReadTimeout = read;
    m_WriteTimeout = write;
    auto apply = [this](int option, int milliseconds) {
        timeval value{};
        value.tv_sec = milliseconds / 1000;
        value.tv_usec = (milliseconds % 1000) * 1000;
        return setsockopt(m_Socket, SOL_SOCKET, option, &value, sizeof(value));
    };
    int r = apply(SO_RCVTIMEO, read);
    if (r != 0) return r;
    return apply(SO_SNDTIMEO, write);
}

int zvSocket::AvoidTimeWait() {
    linger option{0, 0};
    return setsockopt(m_Socket, SOL_SOCKET, SO_LINGER, &option, sizeof(option));
}

bool zvSocket::Resolve(const char* host, sockaddr_in& out) {
    out = sockaddr_in{};
    out.sin_family = AF_INET;
    if (host == nullptr) return false;
    if (strcmp(host, "localhost") == 0) host = "127.0.0.1";
    if (inet_pton(AF_INET, host, &out.sin_addr) == 1) return true;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* answers = nullptr;
    m_LastError = getaddrinfo(host, nullptr, &hints, &answers);
    if (m_LastError != 0 || answers == nullptr) {
        dbg_csol->Output("getaddrinfo(%s) (ipv4) - failed with error %d\n", host, m_LastError);
        if (answers != nullptr) freeaddrinfo(answers);
        return false;
    }
    out.sin_addr = reinterpret_cast<const sockaddr_in*>(answers->ai_addr)->sin_addr;
    freeaddrinfo(answers);
    return true;
}

char* zvSocket::ResolveToString(const char* host) {
    sockaddr_in address;
    if (!Resolve(host, address)) return nullptr;
    char text[64];
    AddressText(address.sin_addr, text);
    return ZVStrDup(text);
}

void zvSocket::ResolveIP() {
    sockaddr_in peer{};
    socklen_t length = sizeof(peer);
    if (m_Socket < 0 || getpeername(m_Socket, reinterpret_cast<sockaddr*>(&peer), &length) != 0 ||
        peer.sin_family != AF_INET) {
        // A peer that has gone already: the address accept reported.
        peer = m_PeerAddr;
    }
    AddressText(peer.sin_addr, m_IP);
    m_OtherPort = ntohs(peer.sin_port);
}

int zvSocket::Connect(const char* host, int port) {
    m_Port = port;
    sockaddr_in address;
    if (!Resolve(host, address)) return -1;
    address.sin_port = htons(static_cast<uint16_t>(port));
    AddressText(address.sin_addr, m_IP);
    if (m_Socket == -1) {
        m_Socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
        if (m_Socket < 0) {
            m_Socket = -1;
            return -1;
        }
    }
    int flags = fcntl(m_Socket, F_GETFL, 0);
    fcntl(m_Socket, F_SETFL, flags | O_NONBLOCK);
    int r = connect(m_Socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    m_LastError = r;
    if (r != 0 && errno != EINPROGRESS) {
        dbg_csol->Output("socket error connecting %d\n", errno);
        Close();
        return -1;
    }
    m_LastError = 0;
    if (g_NetworkSettings.asyncConnect) {
        m_bSocketConnecting = true;
        m_ConnectStart = Timing_Time();
        return 0;
    }
    int result = 0;
    int ready = WaitWritable(m_Socket, g_NetworkSettings.connectTimeout);
    if (ready == 0) {
        dbg_csol->Output("Socket timeout connecting\n");
        Close();
        result = -5;
    } else if (ready < 0) {
        dbg_csol->Output("Socket error selecting %d\n", errno);
        Close();
        result = -6;
    } else if (int error = SocketError(m_Socket); error != 0) {
        dbg_csol->Output("Socket error connecting %d\n", error);
        Close();
        result = -1;
    } else {
        fcntl(m_Socket, F_SETFL, flags);
    }
    m_LastError = result;
    return result;
}

int zvSocket::ConnectWrap(const char* text, int port, bool handshake) {
    std::string host = text != nullptr ? text : "";
    if (IsWebSocketKind(m_Type)) {
        auto protocol = m_Type == eSocketType_wss ? WebSocketURL::WSS : WebSocketURL::WS;
        try {
            m_wsURL = std::make_unique<WebSocketURL>(host, protocol);
        } catch (const std::runtime_error&) {
            dbg_csol->Output("Unable to parse WebSocket URL '%s'\n", host.c_str());
            return -1;
        }
        if (m_Type == eSocketType_wss && m_wsURL->protocol == WebSocketURL::WS) {
            dbg_csol->Output(
                "Socket type is eSocketType_wss, but URL (%s) is insecure - upgrading to wss://\n",
                host.c_str());
            m_wsURL->protocol = WebSocketURL::WSS;
            if (m_wsURL->port == 80) m_wsURL->port = 443;
        }
        if (port != 0) m_wsURL->port = static_cast<uint16_t>(port);
        host = m_wsURL->host;
        port = m_wsURL->port;
    }
    m_bHandshake = handshake;
    m_ConnectStart = Timing_Time();
    int r = Connect(host.c_str(), port);
    if (r != 0) {
        r = r < 0 ? r : -1;
        dbg_csol->Output("Socket ConnectWrap failed error:%d\n", r);
        return r;
    }
    if (g_NetworkSettings.asyncConnect) {
        dbg_csol->Output("ConnectWrap with g_network_async_connect setting handshake state to %d %d\n",
                         handshake ? 1 : 0, m_ID);
        return 0;
    }
    int64_t deadline =
        m_ConnectStart + static_cast<int64_t>(g_NetworkSettings.connectTimeout) * kMicrosecondsPerMillisecond;
    if (IsWebSocketKind(m_Type)) {
        StartWSConnection();
        dbg_csol->Output("Socket(%d): Waiting for synchronous connection to %s to complete...\n", m_ID,
                         host.c_str());
        int state = 0;
        while (state == 0 && Timing_Time() < deadline && m_wsClient != nullptr) {
            state = m_wsClient->BlockUntilConnectionCompletes(50);
            PollServersOnly();
        }
        if (state != 1) {
            CloseWSConnection();
            Close();
            return -1;
        }
        m_bWSConnecting = false;
    }
    if (m_bHandshake) {
        m_HandshakeState = 0;
        int state;
        while ((state = ProcessKFSHandshake()) == 1) PollServersOnly();
        if (state == 0) {
            CloseWSConnection();
            Close();
            return -1;
        }
    }
    dbg_csol->Output("Socket(%d): Synchronous connection completed\n", m_Socket);
    return 0;
}

void zvSocket::ProcessWrap() {
    int64_t now = Timing_Time();
    bool overdue = now - m_ConnectStart >
                   static_cast<int64_t>(g_NetworkSettings.connectTimeout) * kMicrosecondsPerMillisecond;
    if (m_bSocketConnecting) {
        int r = ProcessBackgroundConnect();
        if (r == 0 && !overdue) return;
        m_bSocketConnecting = false;
        if (r <= 0) {
            if (r == 0) {
                dbg_csol->Output("Socket(%d): Socket connection timed out (start=%lld, now=%lld)\n", m_ID,
                                 static_cast<long long>(m_ConnectStart), static_cast<long long>(now));
            }
            Close();
            ThrowNonBlockingConnectSocketNetworkEvent(m_ID, false);
            return;
        }
        if (IsWebSocketKind(m_Type)) {
            StartWSConnection();
        } else if (m_bHandshake) {
            m_HandshakeState = 0;
            m_bHandshakePending = true;
        } else {
            ThrowNonBlockingConnectSocketNetworkEvent(m_ID, true);
        }
    }
    if (m_bWSConnecting && m_wsClient != nullptr) {
        int r = m_wsClient->ProcessConnection();
        if (r == 0 && overdue) {
            dbg_csol->Output("Socket(%d): WebSocket connection timed out (start=%lld, now=%lld)\n", m_ID,
                             static_cast<long long>(m_ConnectStart), static_cast<long long>(now));
            CloseWSConnection();
            ThrowNonBlockingConnectSocketNetworkEvent(m_ID, false);
        } else if (r == 2) {
            CloseWSConnection();
            ThrowNonBlockingConnectSocketNetworkEvent(m_ID, false);
        } else if (r == 1) {
            m_bWSConnecting = false;
            if (m_bHandshake) {
                m_HandshakeState = 0;
                m_bHandshakePending = true;
            } else {
                ThrowNonBlockingConnectSocketNetworkEvent(m_ID, true);
            }
        }
    }
    if (m_bHandshakePending) {
        int r = ProcessKFSHandshake();
        if (r == 2) {
            m_bHandshakePending = false;
            ThrowNonBlockingConnectSocketNetworkEvent(m_ID, true);
        } else if (r == 0) {
            CloseWSConnection();
            Close();
            m_bHandshakePending = false;
            ThrowNonBlockingConnectSocketNetworkEvent(m_ID, false);
        }
    }
    if (!m_bSocketConnecting && !FlushOutput()) Close();
}

int zvSocket::ProcessBackgroundConnect() {
    if (m_Socket < 0) return -1;
    if (WaitWritable(m_Socket, 0) <= 0) return 0;
    return SocketError(m_Socket) != 0 ? -1 : 1;
}

void zvSocket::StartWSConnection() {
    if (m_bSocketConnecting || m_bWSConnecting || m_wsClient != nullptr || m_wsURL == nullptr) return;
    std::unique_ptr<RawWebSocketClient::Stream> stream;
    if (m_wsURL->protocol == WebSocketURL::WSS) {
        stream = std::make_unique<RawWebSocketClientSSLStream>(this, m_wsURL->host);
    } else {
        stream = std::make_unique<RawWebSocketClientPlaintextStream>(this);
    }
    m_wsClient = std::make_unique<RawWebSocketClient>(*m_wsURL, std::move(stream),
                                                      m_wsProtocol.empty() ? nullptr : m_wsProtocol.c_str());
    m_bWSConnecting = true;
}

void zvSocket::CloseWSConnection() {
    m_wsClient.reset();
    m_bWSConnecting = false;
}

int zvSocket::Broadcast(int port, const void* data, int size) {
    if (m_BroadcastSocket == -1) {
        m_BroadcastSocket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
        if (m_BroadcastSocket < 0) {
            m_BroadcastSocket = -1;
            return -1;
        }
        int on = 1;
        if (setsockopt(m_BroadcastSocket, SOL_SOCKET, SO_BROADCAST, &on, sizeof(on)) != 0)
            dbg_csol->Output("Error setting SO_BROADCAST\n");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(kBroadcastAddress);
    address.sin_port = htons(static_cast<uint16_t>(port));
    ssize_t sent = sendto(m_BroadcastSocket, data, static_cast<size_t>(size), MSG_NOSIGNAL,
                          reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    if (sent < 0) return -2;
    return sent < size ? -3 : 0;
}

int zvSocket::SendTo(const char* host, int port, const void* data, int size) {
    sockaddr_in address;
    if (!Resolve(host, address)) return -1;
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (m_Socket < 0) return -2;
    ssize_t sent = sendto(m_Socket, data, static_cast<size_t>(size), m_Flags | MSG_NOSIGNAL,
                          reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    if (sent < 0) return -2;
    return sent < size ? -3 : 0;
}
