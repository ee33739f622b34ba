/*
 * Runs one listening or datagram socket and the clients accepted on it. Process either polls the
 * stream sockets in m_Set or reads the waiting datagrams, and ProcessDataPacket then decides from
 * the socket's state what the received bytes mean. A stream client passes through UPGRADE if it
 * uses WebSocket and LOGIN unless the server is raw, and ends in CONNECTED, where the connect
 * event or debugger hook is raised. Ordinary clients take a slot in the global socket pool;
 * debugger clients have none and are deleted here directly. Process does nothing until Init has
 * created the socket.
 */
#include "runner/net/server.h"

#include <poll.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "runner/data/buffer.h"
#include "runner/net/network_manager.h"
#include "runner/net/websocket_url.h"
#include "runner/platform/console.h"

namespace {

constexpr int32_t kServerReceiveBuffer = 65536;
constexpr int kListenBacklog = 5;

bool IsDatagramServer(eSocketType kind) {
    return IsDatagramKind(kind);
}

IBuffer* NewCommandBuffer(int32_t size) {
    return new IBuffer(size, eBuffer_Format_Grow, 1);
}

}  // namespace

// Takes the lowest empty slot, so gaps left by Remove are filled before the set grows; false when
// every slot is taken.
bool SocketSet::Add(zvSocket* socket) {
    auto empty = std::find(m_slots.begin(), m_slots.end(), nullptr);
    if (empty == m_slots.end()) return false;
    *empty = socket;
    // m_end is one past the highest taken slot and limits the searches and the polling loop.
    // Filling a gap below it leaves it unchanged.
    m_end = std::max(m_end, static_cast<int32_t>(empty - m_slots.begin()) + 1);
    return true;
}

bool SocketSet::Remove(zvSocket* socket) {
    auto found = std::find(m_slots.cbegin(), TakenEnd(), socket);
    // Null is refused by name, because a search for it would find a gap and count it as a member.
    if (socket == nullptr || found == TakenEnd()) return false;
    // Other sockets keep their slots, which ProcessTCP relies on while it walks its list. The end
    // then drops past trailing gaps: of slots 0 to 2, removing 1 leaves m_end at 3, and removing 2
    // afterwards brings it to 1.
    m_slots[static_cast<size_t>(found - m_slots.cbegin())] = nullptr;
    while (m_end > 0 && m_slots[static_cast<size_t>(m_end) - 1] == nullptr) --m_end;
    return true;
}

bool SocketSet::Contains(const zvSocket* socket) const {
    return socket != nullptr && std::find(m_slots.cbegin(), TakenEnd(), socket) != TakenEnd();
}

zvServer::zvServer(bool raw) : m_recv(kServerReceiveBuffer), m_bRaw(raw) {
    Socket_EnsureStartup();
}

zvServer::~zvServer() {
    delete m_pSocket;
}

int zvServer::Init(int32_t kind, int32_t port, int32_t maxClients, bool debugger) {
    m_MaxClients = maxClients;
    m_Type = static_cast<eSocketType>(kind);
    if (kind > 7 || kind < 0 || kind == eSocketType_bluetooth) return -1;
    delete m_pSocket;
    m_pSocket = new zvSocket(m_Type);
    m_pSocket->m_bDebugger = debugger;
    m_pSocket->Create();
    // Every failure after this point deletes the socket and clears the pointer, so Process does
    // nothing on a server that failed to start.
    auto fail = [this](int result) {
        delete m_pSocket;
        m_pSocket = nullptr;
        return result;
    };
    if (m_pSocket->m_Socket < 0) {
        dbg_csol->Output("Error: Can't open main server socket\n");
        return fail(-1);
    }
    if (int r = m_bLoopbackOnly ? m_pSocket->BindLoopback(port) : m_pSocket->BindAny(port); r != 0) {
        dbg_csol->Output("cannot bind port ");
        return fail(r);
    }
    // Only stream kinds listen. A datagram server has no client sockets, so its one socket gets
    // the debug buffer that Accept gives to debugger clients.
    if (IsStreamKind(kind)) {
        if (int r = m_pSocket->Listen(kListenBacklog); r != 0) {
            dbg_csol->Output("cannot listen on selected port");
            return fail(r);
        }
    } else {
        m_pSocket->m_pDebugBuffer = NewCommandBuffer(m_DebugBufferSize);
    }
    m_pSocket->m_Port = port;
    // The set starts afresh with the server's own socket in slot 0, so ProcessTCP polls it along
    // with the clients and comes to it first.
    m_Set = SocketSet();
    m_Set.Add(m_pSocket);
    return 0;
}

void zvServer::Process() {
    if (m_pSocket == nullptr) return;
    if (IsStreamKind(m_Type)) {
        ProcessTCP();
    } else {
        ProcessUDP();
    }
}

void zvServer::SetSocketID(int32_t id) {
    m_ID = id;
    if (m_pSocket != nullptr) m_pSocket->m_ID = id;
}

// Only takes the client out of the set and the count; closing and freeing it remain with the
// caller. The server's own socket is refused.
bool zvServer::DeleteSocket(zvSocket* socket) {
    if (socket == m_pSocket || !m_Set.Remove(socket)) return false;
    --m_NumClients;
    return true;
}

// A packet of the header alone, so the header size is also the total size in the third word.
// ProcessDataPacket tests the same two fields on packets coming in.
void zvServer::SendCommand(zvSocket* socket, int32_t command) {
    uint8_t packet[kDebugPacketHeaderSize] = {};
    StoreWord(packet, kDebugPacketMagic);
    StoreWord(packet + 4, kDebugPacketHeaderSize);
    StoreWord(packet + 8, kDebugPacketHeaderSize);
    StoreWord(packet + 12, static_cast<uint32_t>(command));
    socket->Write(packet, sizeof(packet));
}

void zvServer::SendGreeting(zvSocket* client) {
    // A WebSocket client has finished its upgrade by now and expects frames; other clients get the
    // bare bytes.
    if (client->m_Type == eSocketType_ws) {
        client->SendWSPacket(kHandshakeGreeting, sizeof(kHandshakeGreeting), false, false);
    } else if (client->Write(kHandshakeGreeting, sizeof(kHandshakeGreeting)) <
               static_cast<int>(sizeof(kHandshakeGreeting))) {
        m_Set.Remove(client);
        dbg_csol->Output("send error");
    }
}

// Only for a client that is in neither the pool nor the set, since it is deleted here and a
// pointer left there would dangle. The output is flushed before the close so that the refusal can
// still go out.
void zvServer::Refuse(zvSocket* client) {
    client->ResolveIP();
    dbg_csol->Output("Client Refused: %s\n", client->m_IP);
    if (client->Write(kRefusal, 6) < 6) dbg_csol->Output("send error");
    client->FlushOutput();
    client->Close();
    delete client;
}

void zvServer::Accept() {
    int descriptor = m_pSocket->Accept();
    // Nothing was accepted: nothing is taken for it.
    if (descriptor < 0) return;
    auto* client = new zvSocket(descriptor, m_Type, true);
    client->m_pServer = this;
    client->m_PeerAddr = m_pSocket->m_PeerAddr;
    // The limit is tested before a pool slot is taken, so a refused client has none to give back.
    if (m_NumClients >= m_MaxClients) return Refuse(client);
    int32_t index = -1;
    // A debugger client gets no pool slot and keeps index -1, which is why Release and
    // ReleaseDropped delete it themselves.
    if (m_pSocket->m_bDebugger) {
        client->m_bDebugger = true;
    } else {
        index = AllocSocket();
        if (index < 0) return Refuse(client);
        g_SocketPool[index].m_bOwnedByServer = true;
        g_SocketPool[index].m_pSocket = client;
    }
    ++m_NumClients;
    m_Set.Add(client);
    client->ResolveIP();
    dbg_csol->Output("Client(%d) Connected: %s\n", index, client->m_IP);
    client->m_Port = m_pSocket->m_Port;
    if (!m_bRaw && m_Type != eSocketType_ws) {
        client->m_State = SOCKET_STATE_LOGIN;
        SendGreeting(client);
    }
    if (client->m_bDebugger) client->m_pDebugBuffer = NewCommandBuffer(m_DebugBufferSize);
    // Set before the connect event below, which carries this id to its receiver.
    if (index >= 0) client->m_ID = index;
    // A WebSocket client, raw or not, first has to send its HTTP request; ProcessWSLogin does the
    // greeting or the event later.
    if (m_Type == eSocketType_ws) {
        client->m_State = SOCKET_STATE_UPGRADE;
    } else if (m_bRaw) {
        client->m_State = SOCKET_STATE_CONNECTED;
        ThrowConnectingSocketNetworkEvent(m_ID, client->m_ID, client->m_Port, client->m_OtherPort,
                                          client->m_IP, true);
    }
}

void zvServer::Release(zvSocket* client) {
    // The state, ports and address are copied first, because the state is overwritten below and
    // the event is thrown after the client was given to FreeSocket.
    int32_t state = client->m_State;
    dbg_csol->Output("Client(%d) Disconnected: %s\n", client->m_ID, client->m_IP);
    int32_t port = client->m_Port;
    int32_t otherPort = client->m_OtherPort;
    char ip[64];
    snprintf(ip, sizeof(ip), "%s", client->m_IP);
    if (client->m_bDebugger && g_NetDebuggerHooks.disconnected != nullptr)
        g_NetDebuggerHooks.disconnected(client);
    if (m_Set.Remove(client)) --m_NumClients;
    client->Close();
    client->m_State = SOCKET_STATE_CLOSED;
    if (client->m_bDebugger) {
        delete client;
        return;
    }
    int32_t id = FreeSocket(client);
    // A client that never reached CONNECTED had no connect event, so it gets no disconnect event
    // either.
    if (state >= SOCKET_STATE_CONNECTED)
        ThrowConnectingSocketNetworkEvent(m_ID, id, port, otherPort, ip, false);
}

// Only marks the client. It may be in the middle of its own read, so ProcessTCP frees it once
// ReadAndProcessDataStream has returned.
void zvServer::Drop(zvSocket* client) {
    client->m_bDropped = true;
}

// Throws no event: the failed login or handshake that marks a client comes before its connect
// event. A negative result from FreeSocket means that the client was not in the pool, so it is
// deleted here.
void zvServer::ReleaseDropped(zvSocket* client) {
    if (m_Set.Remove(client)) --m_NumClients;
    if (client->m_bDebugger) {
        delete client;
    } else if (FreeSocket(client) < 0) {
        delete client;
    }
}

void zvServer::ProcessTCP() {
    SOCKET_AutoMutex lock;
    std::vector<pollfd> entries;
    std::vector<int32_t> slots;
    entries.reserve(static_cast<size_t>(m_Set.End()));
    slots.reserve(static_cast<size_t>(m_Set.End()));
    for (int32_t slot = 0; slot < m_Set.End(); ++slot) {
        zvSocket* socket = m_Set.At(slot);
        if (socket == nullptr || socket->m_Socket < 0) continue;
        // Output still queued from earlier writes goes out on each pass, whether or not the client
        // has sent anything.
        if (socket != m_pSocket) socket->FlushOutput();
        entries.push_back(pollfd{socket->m_Socket, POLLIN, 0});
        slots.push_back(slot);
    }
    // A failing poll skips this frame's reads.
    if (entries.empty() || poll(entries.data(), entries.size(), 0) <= 0) return;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Hang-ups and errors are read as well, so that the read can report the closed connection
        // and lead to Release.
        if ((entries[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
        zvSocket* socket = m_Set.At(slots[i]);
        // Handling an earlier entry can empty or refill this slot, so the socket is looked up
        // again and must still have the descriptor that was polled.
        if (socket == nullptr || socket->m_Socket != entries[i].fd) continue;
        if (socket == m_pSocket) {
            Accept();
            continue;
        }
        bool open = socket->ReadAndProcessDataStream(this);
        // Tested before the read's result, so a client that was both dropped and closed is freed
        // once, without an event.
        if (socket->m_bDropped) {
            ReleaseDropped(socket);
        } else if (!open) {
            Release(socket);
        }
    }
}

void zvServer::ProcessUDP() {
    if (m_pSocket == nullptr || m_pSocket->m_Socket < 0) return;
    // The limit keeps a steady stream of datagrams from holding up the frame; what is left waits
    // for the next call.
    for (int count = 0; count < kMostDatagramsPerFrame; ++count) {
        int r = m_pSocket->ReceiveDatagram(m_recv);
        if (r <= 0) return;
        m_pSocket->m_OtherPort = m_pSocket->m_Port;
        ProcessDataPacket(m_pSocket, m_recv.data(), static_cast<size_t>(r), 0);
    }
}

void zvServer::ProcessDataPacket(zvSocket* socket, const uint8_t* data, size_t length, int messageType) {
    // Datagram servers skip the login, since their single socket serves every sender.
    if (socket->m_State == SOCKET_STATE_LOGIN && !IsDatagramServer(m_Type)) {
        // The length is tested first, so the three words are read only when they are there. The
        // record must also state its own size.
        if (length >= kAckRecordSize && LoadWord(data) == kLoginSignature1 &&
            LoadWord(data + 4) == kLoginSignature2 && LoadWord(data + 8) == kLoginRecordSize) {
            uint8_t ack[kAckRecordSize];
            StoreWord(ack, kAckSignature1);
            StoreWord(ack + 4, kAckSignature2);
            StoreWord(ack + 8, kAckRecordSize);
            if (m_Type == eSocketType_ws) {
                socket->SendWSPacket(ack, sizeof(ack), false, false);
            } else {
                socket->Write(ack, sizeof(ack));
            }
            // The state changes before the hook or event runs, so code called from there finds the
            // client connected.
            socket->m_State = SOCKET_STATE_CONNECTED;
            if (socket->m_bDebugger) {
                if (g_NetDebuggerHooks.connected != nullptr) g_NetDebuggerHooks.connected(socket);
            } else {
                ThrowConnectingSocketNetworkEvent(m_ID, socket->m_ID, socket->m_Port, socket->m_OtherPort,
                                                  socket->m_IP, true);
            }
        } else {
            dbg_csol->Output("ERROR: login failed\n");
            Drop(socket);
        }
        return;
    }
    if (socket->m_State == SOCKET_STATE_CONNECTED || IsDatagramServer(m_Type)) {
        // Data from a debugger that does not begin with these two words falls through to the
        // ordinary data event.
        if (socket->m_bDebugger && length >= 8 && LoadWord(data) == kDebugPacketMagic &&
            LoadWord(data + 4) == kDebugPacketHeaderSize) {
            // A debugger packet that misstates its size is dropped: a peer cannot end the process.
            if (length < kDebugPacketHeaderSize || LoadWord(data + 8) != length) return;
            // Rewound for each packet, so the hook finds the buffer at its start.
            if (socket->m_pDebugBuffer != nullptr) socket->m_pDebugBuffer->Seek(eBuffer_Start, 0);
            if (g_NetDebuggerHooks.processDebugPacket != nullptr)
                g_NetDebuggerHooks.processDebugPacket(socket, data, length);
            return;
        }
        socket->SendDataToEvent(length, data, messageType);
        return;
    }
    if (socket->m_State == SOCKET_STATE_UPGRADE) ProcessWSLogin(socket, data, length);
}

void zvServer::ProcessWSLogin(zvSocket* socket, const uint8_t* request, size_t length) {
    const char* reason = nullptr;
    std::string key;
    bool connection = false;
    bool upgrade = false;
    std::string text(reinterpret_cast<const char*>(request), length);
    if (length < 4 || text.compare(0, 3, "GET") != 0) {
        reason = "first packet isn't a HTTP request";
        std::string dump = "Request data:";
        char piece[8];
        for (size_t i = 0; i < length; ++i) {
            // Printable characters appear as they are and others as two hex digits, which keeps
            // control bytes out of the console.
            snprintf(piece, sizeof(piece), request[i] >= 32 && request[i] < 128 ? " %c" : " %02x",
                     request[i]);
            dump += piece;
        }
        dbg_csol->Output("%s\n", dump.c_str());
    } else {
        size_t start = 0;
        while (reason == nullptr && start < text.size()) {
            size_t end = text.find_first_of("\r\n", start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            // Steps over CRLF as one break and a lone CR or LF as another. At the end of the text,
            // compare gets a position equal to the size, which is allowed, and start moves past
            // the end. It has to advance before the continue below, or a line without a colon
            // would repeat for ever.
            start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
            size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string name = line.substr(0, colon);
            // Skips the colon and the one character after it: in "Upgrade: websocket" the colon is
            // at 7 and the value starts at 9. A line too short for that gives an empty value.
            std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : "";
            if (name == "Sec-WebSocket-Key") {
                key = value;
            } else if (name == "Connection") {
                connection = true;
                if (value.find("Upgrade") == std::string::npos)
                    reason = "'Connection' does not contain 'Upgrade'";
            } else if (name == "Upgrade") {
                upgrade = true;
                if (value.compare(0, 9, "websocket") != 0) reason = "'Upgrade' is not 'websocket'";
            }
        }
        // Reached without a reason only if every header seen was acceptable; this catches the ones
        // that were absent. An empty key counts as not sent.
        if (reason == nullptr) {
            if (key.empty()) {
                reason = "'Sec-WebSocket-Key' was not sent";
            } else if (!connection) {
                reason = "'Connection' was not sent";
            } else if (!upgrade) {
                reason = "'Upgrade' was not sent";
            }
        }
    }
    if (reason != nullptr) {
        dbg_csol->Output("Socket(%d): WS handshake failed (%s).\n", socket->m_ID, reason);
        Drop(socket);
        return;
    }
    std::string answer =
        "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: "
        "Upgrade\r\nSec-WebSocket-Accept: ";
    // Derived from the client's key; a WebSocket client compares it with its own result before it
    // accepts the connection.
    answer += WebSocketUtil::AcceptValue(key);
    answer += "\r\n\r\n";
    // Goes out as plain HTTP text through Write, because frames begin only after this answer.
    socket->Write(answer.data(), static_cast<int>(answer.size()));
    dbg_csol->Output("Socket(%d): WebSocket handshake completed, switching to WS protocol.\n", socket->m_ID);
    if (m_bRaw) {
        socket->m_State = SOCKET_STATE_CONNECTED;
        ThrowConnectingSocketNetworkEvent(m_ID, socket->m_ID, socket->m_Port, socket->m_OtherPort,
                                          socket->m_IP, true);
    } else {
        // The greeting now goes out as a frame, and the client's reply is checked as a login
        // record by ProcessDataPacket. A raw server skips that and reports the connection at once.
        socket->m_State = SOCKET_STATE_LOGIN;
        SendGreeting(socket);
    }
}
