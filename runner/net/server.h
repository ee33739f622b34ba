// zvServer: a listening TCP, UDP or WebSocket server that scripts create (and the remote debugger,
// with the debugger flag). A stream server accepts clients, gives each a socket-table entry, greets
// them and checks their login (unless raw), performs the WebSocket opening handshake, reads them
// every frame and reports connects, data and disconnects as networking events. A datagram server
// reads datagrams from anyone. Descriptors are polled with poll(), so any descriptor number works.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runner/net/socket.h"

// The sockets a server polls: the listening socket first, then its clients, in fixed slots.
class SocketSet {
public:
    static constexpr int32_t kCapacity = 1024;
    SocketSet() : m_slots(kCapacity, nullptr) {}
    // Puts the socket in the first empty slot; false when every slot is taken.
    bool Add(zvSocket* socket);
    // Clears the socket's slot; false when it was not in the set.
    bool Remove(zvSocket* socket);
    bool Contains(const zvSocket* socket) const;
    zvSocket* At(int32_t slot) const { return m_slots[static_cast<size_t>(slot)]; }
    // One past the last taken slot: the slots from here on are all empty (a server polls every
    // frame, and most have a few clients).
    int32_t End() const { return m_end; }

private:
    std::vector<zvSocket*>::const_iterator TakenEnd() const { return m_slots.begin() + m_end; }
    std::vector<zvSocket*> m_slots;
    int32_t m_end = 0;
};

class zvServer {
public:
    static constexpr int32_t kDefaultMaxClients = 1014;

    explicit zvServer(bool raw);
    ~zvServer();
    zvServer(const zvServer&) = delete;
    zvServer& operator=(const zvServer&) = delete;

    // 0, or a negative result (the kind cannot serve, the port cannot be bound or listened on).
    int Init(int32_t kind, int32_t port, int32_t maxClients, bool debugger);
    void Process();
    void ProcessTCP();
    void ProcessUDP();
    // One message of a client, by its state (login record, data, upgrade request).
    void ProcessDataPacket(zvSocket* socket, const uint8_t* data, size_t length, int messageType);
    void ProcessWSLogin(zvSocket* socket, const uint8_t* request, size_t length);
    bool DeleteSocket(zvSocket* socket);
    void SetSocketID(int32_t id);
    // A 44-byte debugger command packet.
    void SendCommand(zvSocket* socket, int32_t command);
    void Quit() {}
    void Render() {}

    zvSocket* m_pSocket = nullptr;
    SocketSet m_Set;
    std::vector<uint8_t> m_recv;
    int32_t m_DebugBufferSize = 131072;
    int32_t m_ID = -1;
    bool m_bRaw;
    bool m_bLoopbackOnly = false;  // listens on 127.0.0.1 only (the debugger's server)
    eSocketType m_Type = eSocketType_tcp;
    int32_t m_MaxClients = kDefaultMaxClients;
    int32_t m_NumClients = 0;

private:
    void Accept();
    void Refuse(zvSocket* client);
    void Release(zvSocket* client);
    // Takes a client out during the read of its data (failed login or upgrade): no event.
    void Drop(zvSocket* client);
    void ReleaseDropped(zvSocket* client);
    void SendGreeting(zvSocket* client);
};
