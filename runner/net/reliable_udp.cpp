#include "runner/net/reliable_udp.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runner/data/buffer.h"
#include "runner/data/buffer_table.h"
#include "runner/net/network_manager.h"
#include "runner/net/socket.h"
#include "runner/platform/console.h"
#include "runner/platform/crc32.h"
#include "runner/platform/timing.h"

ReliableSettings g_ReliableSettings;

namespace {

constexpr int32_t kRingSize = 255;
constexpr int32_t kMostWaiting = kRingSize - 1;
constexpr int32_t kReliableHeader = 12;
constexpr int32_t kUnreliableHeader = 8;
constexpr float kMostResendTime = 30.0f;
constexpr float kMostAckSendTime = 10.0f;
constexpr double kMicroseconds = 1000000.0;

// The ids received from one sender on one socket.
struct SRelyAck {
    std::string sender;
    int32_t port;
    int32_t socket;
    uint32_t ring[kRingSize] = {};
    uint8_t start = 0;
    uint8_t end = 0;
    int64_t lastAck;
};

// A sent packet waiting for its acknowledgement.
struct SRelyEntry {
    int32_t packetId;
    int32_t buffer;
    std::string destination;
    std::string address;  // the destination resolved: acknowledgements come from it
    int32_t port;
    int32_t socket;
    int64_t sent;
};

std::vector<std::unique_ptr<SRelyAck>> g_acks;
// Oldest send first, with an index by packet id.
std::list<SRelyEntry> g_reliable;
std::unordered_map<int32_t, std::list<SRelyEntry>::iterator> g_reliableById;

int32_t Waiting(const SRelyAck& ack) {
    return (ack.end - ack.start + kRingSize) % kRingSize;
}

SRelyAck* FindClient(const char* sender, int32_t port, int32_t socket) {
    for (auto& ack : g_acks) {
        if (ack->port == port && ack->socket == socket && ack->sender == sender) return ack.get();
    }
    return nullptr;
}

void DeletePacket(std::list<SRelyEntry>::iterator entry) {
    FreeIBuffer(entry->buffer);
    g_reliableById.erase(entry->packetId);
    g_reliable.erase(entry);
}

void AddPacket(int32_t id, const char* host, int32_t port, int32_t buffer, int32_t socket) {
    sockaddr_in resolved;
    char address[16] = "";
    if (zvSocket::Resolve(host, resolved)) zvSocket::AddressText(resolved.sin_addr, address);
    g_reliable.push_back(SRelyEntry{id, buffer, host, address, port, socket, Timing_Time()});
    g_reliableById[id] = std::prev(g_reliable.end());
}

// A fast buffer holding the reliable header and the payload, its checksum over bytes 4 on.
int32_t MakePacket(uint8_t type, int32_t id, const uint8_t* payload, int32_t size) {
    int32_t buffer = CreateBuffer(size + kReliableHeader, eBuffer_Format_Fast, 1);
    IBuffer* packet = GetIBuffer(buffer);
    if (packet == nullptr) return -1;
    uint8_t* bytes = packet->m_pData;
    memset(bytes, 0, kReliableHeader);
    bytes[4] = type;
    StoreWord(bytes + 8, static_cast<uint32_t>(id));
    if (size > 0) memcpy(bytes + kReliableHeader, payload, static_cast<size_t>(size));
    StoreWord(bytes, CalcCRC(bytes + 4, size + kReliableHeader - 4));
    packet->m_UsedSize = size + kReliableHeader;
    return buffer;
}

int32_t SendAckPacket(int32_t socket, const char* host, int32_t port, int32_t ids) {
    IBuffer* list = GetIBuffer(ids);
    if (list == nullptr) return -1;
    int32_t id = g_nextPacketId++;
    int32_t packet = MakePacket(RELY_ACK, id, list->m_pData, list->m_UsedSize);
    int32_t sent = RelySendData(socket, host, port, packet, -1);
    AddPacket(id, host, port, packet, socket);
    return sent;
}

// A fast buffer of the ids waiting, in ring order, or -1 when none wait.
int32_t BuildAckPacket(const SRelyAck& ack) {
    int32_t count = Waiting(ack);
    if (count == 0) return -1;
    int32_t buffer = CreateBuffer(count * 4, eBuffer_Format_Fast, 1);
    IBuffer* ids = GetIBuffer(buffer);
    if (ids == nullptr) return -1;
    for (int32_t i = 0; i < count; ++i)
        StoreWord(ids->m_pData + 4 * i, ack.ring[(ack.start + i) % kRingSize]);
    ids->m_UsedSize = count * 4;
    return buffer;
}

void SendToClient(SRelyAck& ack) {
    int32_t ids = BuildAckPacket(ack);
    if (ids < 0) return;
    SendAckPacket(ack.socket, ack.sender.c_str(), ack.port, ids);
    FreeIBuffer(ids);
    ack.start = ack.end;
    ack.lastAck = Timing_Time();
}

}  // namespace

int32_t RelySendData(int32_t socket, const char* host, int32_t port, int32_t buffer, int32_t size) {
    IBuffer* data = GetIBuffer(buffer);
    if (data == nullptr) return -1;
    if (size == -1) size = data->m_UsedSize;
    zvSocket* target = SocketOfEntry(socket);
    if (target == nullptr) return -1;
    return target->SendUDPPacket(host, port, data->m_pData, size, false);
}

int32_t RelySendReliable(int32_t socket, const char* host, int32_t port, int32_t buffer, int32_t size) {
    IBuffer* source = GetIBuffer(buffer);
    if (source == nullptr || size < 0) return -4;
    if (size > source->m_Size) size = source->m_Size;  // only what the buffer holds
    int32_t id = g_nextPacketId++;
    int32_t packet = MakePacket(RELY_RELIABLE, id, source->m_pData, size);
    if (packet < 0) return -4;
    int32_t sent = RelySendData(socket, host, port, packet, size + kReliableHeader);
    AddPacket(id, host, port, packet, socket);
    return sent > kReliableHeader ? sent - kReliableHeader : -4;
}

int32_t RelySendUnreliable(int32_t socket, const char* host, int32_t port, int32_t buffer) {
    IBuffer* source = GetIBuffer(buffer);
    if (source == nullptr) return -1;
    int32_t size = source->m_UsedSize;
    std::vector<uint8_t> bytes(static_cast<size_t>(size) + kUnreliableHeader);
    bytes[4] = RELY_UNRELIABLE;
    if (size > 0) memcpy(bytes.data() + kUnreliableHeader, source->m_pData, static_cast<size_t>(size));
    StoreWord(bytes.data(), CalcCRC(bytes.data() + 4, static_cast<int32_t>(bytes.size()) - 4));
    zvSocket* target = SocketOfEntry(socket);
    if (target == nullptr) return -1;
    return target->SendUDPPacket(host, port, bytes.data(), static_cast<int>(bytes.size()), false);
}

bool RelyAckAdd(int32_t socket, const char* sender, int32_t port, int32_t packetId) {
    SRelyAck* ack = FindClient(sender, port, socket);
    if (ack == nullptr) {
        g_acks.push_back(std::make_unique<SRelyAck>());
        ack = g_acks.back().get();
        ack->sender = sender;
        ack->port = port;
        ack->socket = socket;
        ack->lastAck = Timing_Time();
    } else {
        for (uint32_t received : ack->ring) {
            if (received == static_cast<uint32_t>(packetId)) {
                dbg_csol->Output("Already received packet %d from %s:%d\n", packetId, sender, port);
                return false;
            }
        }
    }
    ack->ring[ack->end] = static_cast<uint32_t>(packetId);
    ack->end = static_cast<uint8_t>((ack->end + 1) % kRingSize);
    if (Waiting(*ack) >= kMostWaiting) SendToClient(*ack);
    return true;
}

int32_t RelyFilterIncomingPacket(int32_t socket, const uint8_t* data, int32_t length, const char* sender,
                                 int32_t port) {
    if (length < kUnreliableHeader) return -1;
    uint8_t type = data[4];
    if (type != RELY_UNRELIABLE && length < kReliableHeader) return -1;
    if (CalcCRC(data + 4, length - 4) != LoadWord(data)) {
        dbg_csol->Output("RELY: crc on incoming packet from %s:%d does not match, discarding!\n", sender,
                         port);
        return -1;
    }
    auto id = static_cast<int32_t>(LoadWord(data + 8));
    switch (type) {
        case RELY_ACK:
            if (!RelyAckAdd(socket, sender, port, id)) return -1;
            for (int32_t at = kReliableHeader; at + 4 <= length; at += 4) {
                auto found = g_reliableById.find(static_cast<int32_t>(LoadWord(data + at)));
                if (found == g_reliableById.end()) continue;
                const SRelyEntry& entry = *found->second;
                // Only the peer the packet went to, answering on the socket it left, acknowledges it.
                if (entry.socket == socket && entry.port == port && entry.address == sender)
                    DeletePacket(found->second);
            }
            return -1;
        case RELY_RELIABLE:
            return RelyAckAdd(socket, sender, port, id) ? kReliableHeader : -1;
        case RELY_UNRELIABLE:
            return kUnreliableHeader;
        default:
            dbg_csol->Output("RELY: malformed packet from %s:%d (unknown type).  discarding!\n", sender,
                             port);
            return -1;
    }
}

void RelyTick() {
    int64_t now = Timing_Time();
    for (auto& ack : g_acks) {
        if (static_cast<float>(static_cast<double>(now - ack->lastAck) / kMicroseconds) > g_ack_send_time &&
            Waiting(*ack) > 0)
            SendToClient(*ack);
    }
    while (!g_reliable.empty()) {
        auto oldest = g_reliable.begin();
        double age = static_cast<double>(now - oldest->sent) / kMicroseconds;
        if (!(age > g_rely_resend_time)) return;
        int32_t sent =
            RelySendData(oldest->socket, oldest->destination.c_str(), oldest->port, oldest->buffer, -1);
        if (sent < 0) {
            DeletePacket(oldest);
            continue;
        }
        oldest->sent = now;
        g_reliable.splice(g_reliable.end(), g_reliable, oldest);
        return;
    }
}

void RelyConfig(const char* key, const char* value) {
    if (key == nullptr || value == nullptr) return;
    auto number = static_cast<float>(strtod(value, nullptr));
    if (strcasecmp(key, "resend_time") == 0 && number <= kMostResendTime) g_rely_resend_time = number;
    if (strcasecmp(key, "ack_send_time") == 0 && number <= kMostAckSendTime) g_ack_send_time = number;
}

void RelyClearList() {
    while (!g_reliable.empty()) DeletePacket(g_reliable.begin());
    g_acks.clear();
}

int32_t RelyPendingCount() {
    return static_cast<int32_t>(g_reliable.size());
}

bool RelyIsPending(int32_t packetId) {
    return g_reliableById.count(packetId) != 0;
}
