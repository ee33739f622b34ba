/*
 * Adds checksums to datagrams on UDP sockets and, for reliable packets, ids, acknowledgements and
 * resends. A reliable packet is kept in g_pending, a pool whose taken slots form a list in send
 * order with an index by id. It leaves when RelyFilterIncomingPacket reads its id in an
 * acknowledgement from the right peer, when a resend fails, or when the list is cleared. Received
 * ids collect in g_acks until RelyTick or a nearly full ring sends them off as a packet that
 * itself waits in g_pending. RelyTick has to be called regularly, since it drives both the timed
 * acknowledgements and the resends.
 */
#include "runner/net/reliable_udp.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "runner/data/buffer.h"
#include "runner/data/buffer_table.h"
#include "runner/net/network_manager.h"
#include "runner/net/socket.h"
#include "runner/platform/console.h"
#include "runner/platform/crc32.h"
#include "runner/platform/hash_map.h"
#include "runner/platform/timing.h"

ReliableSettings g_ReliableSettings;

namespace {

constexpr int32_t kRingSize = 255;
// One short of the ring size: with 255 ids waiting, end would meet start again and the ring would
// read as empty. RelyAckAdd therefore sends the batch at 254.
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
    // An id stays here after it was acknowledged, until later ones overwrite it, so a late resend
    // is still recognised. Entries start as 0, and nextPacketId starts at 1.
    uint32_t ring[kRingSize] = {};
    // First id not yet acknowledged; end is where the next one goes. Both run from 0 to 254, and
    // equal values mean that nothing waits.
    uint8_t start = 0;
    uint8_t end = 0;
    int64_t lastAck;
};

// A sent packet waiting for its acknowledgement: its datagram as sent, where it went and when.
// Entries live in a pool and are reused with the room their datagrams had, so that once the pool
// has grown a send allocates nothing.
struct SRelyEntry {
    int32_t packetId = 0;
    int32_t socket = 0;
    int32_t port = 0;
    int64_t sent = 0;
    std::string destination;
    char address[16] = "";  // the destination resolved: acknowledgements come from it
    std::vector<uint8_t> datagram;
    int32_t older = -1;  // the neighbours in send order (pool indexes, -1 for none)
    int32_t newer = -1;
};

// The packets waiting, oldest send first, with an index by packet id.
struct PendingPackets {
    std::vector<SRelyEntry> pool;
    std::vector<int32_t> unused;
    int32_t oldest = -1;
    int32_t newest = -1;
    int32_t count = 0;
    CHashMap<int, int32_t, 8>* byId = nullptr;  // made on first use
};

std::vector<std::unique_ptr<SRelyAck>> g_acks;
PendingPackets g_pending;

// Adding the ring size keeps the difference positive once end has wrapped: start 250 and end 3
// give (3 - 250 + 255) % 255 = 8 ids, five at the top of the ring and three at the bottom.
int32_t Waiting(const SRelyAck& ack) {
    return (ack.end - ack.start + kRingSize) % kRingSize;
}

// Whether the ring holds the id (every entry compared, without a branch each).
bool Holds(const SRelyAck& ack, uint32_t id) {
    uint32_t hits = 0;
    for (uint32_t received : ack.ring) hits |= received == id ? 1u : 0u;
    return hits != 0;
}

// The address, port and socket together pick the ring, so equal ids from two senders do not
// collide. The pointer survives growth of g_acks, which holds owning pointers, but not
// RelyClearList.
SRelyAck* FindClient(const char* sender, int32_t port, int32_t socket) {
    for (auto& ack : g_acks) {
        if (ack->port == port && ack->socket == socket && ack->sender == sender) return ack.get();
    }
    return nullptr;
}

// The slot must not be in the list at this point; one that still is goes through Unlink first, as
// in RelyTick.
void LinkNewest(int32_t slot) {
    SRelyEntry& entry = g_pending.pool[static_cast<size_t>(slot)];
    entry.older = g_pending.newest;
    entry.newer = -1;
    if (g_pending.newest >= 0) {
        g_pending.pool[static_cast<size_t>(g_pending.newest)].newer = slot;
    } else {
        g_pending.oldest = slot;
    }
    g_pending.newest = slot;
}

// Joins the two neighbours, or moves oldest or newest where there is none; removing the last entry
// leaves both at -1. The entry's own links stay stale until LinkNewest sets them again.
void Unlink(int32_t slot) {
    SRelyEntry& entry = g_pending.pool[static_cast<size_t>(slot)];
    if (entry.older >= 0) {
        g_pending.pool[static_cast<size_t>(entry.older)].newer = entry.newer;
    } else {
        g_pending.oldest = entry.newer;
    }
    if (entry.newer >= 0) {
        g_pending.pool[static_cast<size_t>(entry.newer)].older = entry.older;
    } else {
        g_pending.newest = entry.older;
    }
}

// The pool slot of a waiting packet, or -1.
int32_t FindPacket(int32_t packetId) {
    if (g_pending.byId == nullptr) return -1;
    auto* element = g_pending.byId->FindElement(packetId);
    return element != nullptr ? element->v : -1;
}

void DeletePacket(int32_t slot) {
    SRelyEntry& entry = g_pending.pool[static_cast<size_t>(slot)];
    // The index entry goes only if it points to this slot, so another packet waiting under the
    // same id keeps its own.
    if (FindPacket(entry.packetId) == slot) g_pending.byId->Delete(entry.packetId);
    Unlink(slot);
    g_pending.unused.push_back(slot);
    --g_pending.count;
}

// A pool entry for a new packet (its datagram keeps the room it had).
int32_t TakeEntry() {
    int32_t slot;
    // Freed slots are used first. Growing the pool can move every entry, so callers take a
    // reference into it only after this call.
    if (!g_pending.unused.empty()) {
        slot = g_pending.unused.back();
        g_pending.unused.pop_back();
    } else {
        slot = static_cast<int32_t>(g_pending.pool.size());
        g_pending.pool.emplace_back();
    }
    return slot;
}

// Writes the reliable header and the payload into the datagram, the checksum over bytes 4 on.
void WritePacket(std::vector<uint8_t>& datagram, uint8_t type, int32_t id, const uint8_t* payload,
                 int32_t size) {
    // Zeroes bytes 5 to 7 too, which nothing below sets although the checksum covers them. A
    // payload of 4 bytes makes 16: checksum at 0, type at 4, id at 8, payload at 12, with the
    // checksum taken over the last 12.
    datagram.assign(static_cast<size_t>(size) + kReliableHeader, 0);
    uint8_t* bytes = datagram.data();
    bytes[4] = type;
    StoreWord(bytes + 8, static_cast<uint32_t>(id));
    if (size > 0) memcpy(bytes + kReliableHeader, payload, static_cast<size_t>(size));
    StoreWord(bytes, CalcCRC(bytes + 4, size + kReliableHeader - 4));
}

// Records the packet in the entry as waiting for its acknowledgement from the host and port.
void AddPacket(int32_t slot, int32_t id, const char* host, int32_t port, int32_t socket) {
    SRelyEntry& entry = g_pending.pool[static_cast<size_t>(slot)];
    sockaddr_in resolved;
    entry.address[0] = '\0';
    // Acknowledgements are matched by address text, so a host name has to be resolved now. If that
    // fails the address stays empty and matches no sender that has one.
    if (zvSocket::Resolve(host, resolved)) zvSocket::AddressText(resolved.sin_addr, entry.address);
    entry.packetId = id;
    entry.destination = host;
    entry.port = port;
    entry.socket = socket;
    entry.sent = Timing_Time();
    LinkNewest(slot);
    ++g_pending.count;
    if (g_pending.byId == nullptr) g_pending.byId = new CHashMap<int, int32_t, 8>();
    g_pending.byId->Insert(id, slot);
}

// Sends the bytes as one datagram from the socket; the bytes sent, or a negative result.
int32_t SendBytes(int32_t socket, const char* host, int32_t port, const uint8_t* bytes, int32_t size) {
    zvSocket* target = SocketOfEntry(socket);
    if (target == nullptr) return -1;
    return target->SendUDPPacket(host, port, bytes, size, false);
}

// Sends the ids waiting, in ring order, as one acknowledgement packet (itself waiting for its own).
void SendToClient(SRelyAck& ack) {
    int32_t count = Waiting(ack);
    if (count == 0) return;
    uint8_t ids[kRingSize * 4];
    // The index wraps: with start 253 and four ids waiting, entries 253, 254, 0 and 1 are copied.
    for (int32_t i = 0; i < count; ++i) StoreWord(ids + 4 * i, ack.ring[(ack.start + i) % kRingSize]);
    int32_t slot = TakeEntry();
    std::vector<uint8_t>& datagram = g_pending.pool[static_cast<size_t>(slot)].datagram;
    int32_t id = g_ReliableSettings.nextPacketId++;
    WritePacket(datagram, RELY_ACK, id, ids, count * 4);
    SendBytes(ack.socket, ack.sender.c_str(), ack.port, datagram.data(),
              static_cast<int32_t>(datagram.size()));
    // Recorded whatever the send returned, so RelyTick can send these ids again after start has
    // moved past them.
    AddPacket(slot, id, ack.sender.c_str(), ack.port, ack.socket);
    ack.start = ack.end;
    ack.lastAck = Timing_Time();
}

}  // namespace

int32_t RelySendData(int32_t socket, const char* host, int32_t port, int32_t buffer, int32_t size) {
    IBuffer* data = GetIBuffer(buffer);
    if (data == nullptr) return -1;
    if (size == -1) size = data->m_UsedSize;
    return SendBytes(socket, host, port, data->m_pData, size);
}

int32_t RelySendReliable(int32_t socket, const char* host, int32_t port, int32_t buffer, int32_t size) {
    IBuffer* source = GetIBuffer(buffer);
    if (source == nullptr || size < 0) return -4;
    if (size > source->m_Size) size = source->m_Size;  // only what the buffer holds
    int32_t id = g_ReliableSettings.nextPacketId++;
    int32_t slot = TakeEntry();
    std::vector<uint8_t>& datagram = g_pending.pool[static_cast<size_t>(slot)].datagram;
    WritePacket(datagram, RELY_RELIABLE, id, source->m_pData, size);
    int32_t sent = SendBytes(socket, host, port, datagram.data(), static_cast<int32_t>(datagram.size()));
    // The packet waits even when the send failed: a result of -4 from here does not withdraw it,
    // and RelyTick tries it once more after resendTime.
    AddPacket(slot, id, host, port, socket);
    return sent > kReliableHeader ? sent - kReliableHeader : -4;
}

int32_t RelySendUnreliable(int32_t socket, const char* host, int32_t port, int32_t buffer) {
    IBuffer* source = GetIBuffer(buffer);
    if (source == nullptr) return -1;
    int32_t size = source->m_UsedSize;
    // The vector starts zeroed, so bytes 5 to 7 are 0 under the checksum. Ten bytes of data make
    // an 18-byte datagram with the checksum over 14. There is no id and no pending entry, so it is
    // not resent.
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
        // Starts the interval now, so a new sender's first ids also wait up to ackSendTime and go
        // out together.
        ack->lastAck = Timing_Time();
    } else {
        // A duplicate is not queued again: its id is either still waiting or already in an
        // acknowledgement packet, which RelyTick resends by itself.
        if (Holds(*ack, static_cast<uint32_t>(packetId))) {
            dbg_csol->Output("Already received packet %d from %s:%d\n", packetId, sender, port);
            return false;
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
    // An unreliable packet needs 8 bytes; other types carry an id as well and need 12.
    if (type != RELY_UNRELIABLE && length < kReliableHeader) return -1;
    // Checked before an id is recorded; otherwise a corrupt packet could make its intact resend
    // look like a duplicate.
    if (CalcCRC(data + 4, length - 4) != LoadWord(data)) {
        dbg_csol->Output("RELY: crc on incoming packet from %s:%d does not match, discarding!\n", sender,
                         port);
        return -1;
    }
    auto id = static_cast<int32_t>(LoadWord(data + 8));
    switch (type) {
        case RELY_ACK:
            // Acknowledgement packets carry ids that are acknowledged in turn, and a repeated one
            // is ignored whole. This call may send a batch and so grow the pool, which is why
            // entries are looked up only afterwards.
            if (!RelyAckAdd(socket, sender, port, id)) return -1;
            // Ids follow the header, four bytes each: a length of 20 holds two, at 12 and 16. A
            // remainder shorter than four bytes is ignored.
            for (int32_t at = kReliableHeader; at + 4 <= length; at += 4) {
                int32_t slot = FindPacket(static_cast<int32_t>(LoadWord(data + at)));
                if (slot < 0) continue;
                const SRelyEntry& entry = g_pending.pool[static_cast<size_t>(slot)];
                // Only the peer the packet went to, answering on the socket it left, acknowledges it.
                if (entry.socket == socket && entry.port == port && strcmp(entry.address, sender) == 0)
                    DeletePacket(slot);
            }
            return -1;
        case RELY_RELIABLE:
            // A duplicate gives -1, so its payload is delivered only once.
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
        // SendToClient sets lastAck again and adds to g_pending, not to g_acks, so this loop's
        // iterators stay valid.
        if (static_cast<float>(static_cast<double>(now - ack->lastAck) / kMicroseconds) >
                g_ReliableSettings.ackSendTime &&
            Waiting(*ack) > 0)
            SendToClient(*ack);
    }
    while (g_pending.oldest >= 0) {
        int32_t slot = g_pending.oldest;
        SRelyEntry& oldest = g_pending.pool[static_cast<size_t>(slot)];
        double age = static_cast<double>(now - oldest.sent) / kMicroseconds;
        // The list runs in send order, so the first packet that is not overdue ends the search.
        // With resendTime at 3, an age of 3.5 seconds is resent and one of exactly 3 is not.
        if (!(age > g_ReliableSettings.resendTime)) return;
        int32_t sent = SendBytes(oldest.socket, oldest.destination.c_str(), oldest.port,
                                 oldest.datagram.data(), static_cast<int32_t>(oldest.datagram.size()));
        // A failed resend gives the packet up, and the loop goes on to the next overdue one in the
        // same call.
        if (sent < 0) {
            DeletePacket(slot);
            continue;
        }
        // The new time and the move to the newest end belong together: without the move, this
        // packet would hide overdue ones behind it.
        oldest.sent = now;
        Unlink(slot);
        LinkNewest(slot);
        return;
    }
}

void RelyConfig(const char* key, const char* value) {
    if (key == nullptr || value == nullptr) return;
    auto number = static_cast<float>(strtod(value, nullptr));
    // A number above the limit leaves the setting as it was. Text without a number parses as 0 and
    // is stored.
    if (strcasecmp(key, "resend_time") == 0 && number <= kMostResendTime)
        g_ReliableSettings.resendTime = number;
    if (strcasecmp(key, "ack_send_time") == 0 && number <= kMostAckSendTime)
        g_ReliableSettings.ackSendTime = number;
}

void RelyClearList() {
    // The index is a plain owning pointer, so it has to go before the assignment resets it to
    // null. nextPacketId keeps counting, so peers that remember earlier ids do not take new
    // packets for duplicates.
    delete g_pending.byId;
    g_pending = PendingPackets();
    g_acks.clear();
}

int32_t RelyPendingCount() {
    return g_pending.count;
}

bool RelyIsPending(int32_t packetId) {
    return FindPacket(packetId) >= 0;
}
