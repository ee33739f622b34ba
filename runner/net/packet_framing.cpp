// What the runner's sockets put on the wire and how received bytes become messages: the 12-byte
// packet header, the connection handshake, the server side of WebSocket frames, and the hand-over
// of each complete unit to the networking event.
#include <cctype>
#include <cstring>

#include "runner/data/buffer.h"
#include "runner/data/buffer_table.h"
#include "runner/net/network_manager.h"
#include "runner/net/reliable_udp.h"
#include "runner/net/server.h"
#include "runner/net/socket.h"
#include "runner/net/websocket_client.h"
#include "runner/net/websocket_url.h"
#include "runner/platform/console.h"
#include "runner/platform/timing.h"

namespace {

constexpr size_t kStreamReadGrowth = 16384;
// Equal to kMaskBit but for another byte: the final flag is in a frame's first byte, the mask flag
// in its second.
constexpr uint8_t kFinal = 0x80;
constexpr uint8_t kMaskBit = 0x80;
constexpr int kMessageBinary = 1;
constexpr int kMessageText = 2;

// Whether the n bytes (fewer than a header) may be the start of a header with that magic and size.
bool StartsHeader(const uint8_t* bytes, size_t n, uint32_t magic, uint32_t headerSize) {
    // Only magic and header size are compared, as the length word after them can be anything. With
    // n = 3 three bytes are compared, with n = 10 the first eight.
    uint8_t header[8];
    StoreWord(header, magic);
    StoreWord(header + 4, headerSize);
    return memcmp(bytes, header, n < 8 ? n : 8) == 0;
}

// Runs `take` over the held bytes followed by the new ones; the bytes it leaves from the cursor on
// are held for the next read. Broken empties the store.
template <typename Take>
UnpackResult WithHeld(HeldBytes& held, uint8_t* data, size_t length, Take take) {
    // With bytes already held, the cursor points into the store itself, so `take` must not change
    // that store, and the units it hands out are good only during the call. With 5 bytes held and
    // 20 new ones, `take` sees 25; if it uses 17, the last 8 stay for the next read.
    uint8_t* begin = data;
    uint8_t* end = data + length;
    bool joined = !held.bytes.empty();
    if (joined) {
        held.bytes.insert(held.bytes.end(), data, data + length);
        begin = held.bytes.data();
        end = begin + held.bytes.size();
    }
    uint8_t* cursor = begin;
    UnpackResult result = take(cursor, end);
    if (result == UnpackResult::Broken) {
        held.bytes.clear();
        return result;
    }
    // After these results nothing further is wanted, so the unread rest is not held.
    if (result == UnpackResult::Drop || result == UnpackResult::Closed) cursor = end;
    if (joined) {
        held.bytes.erase(held.bytes.begin(), held.bytes.begin() + (cursor - begin));
    } else {
        // The store was empty, so only the tail is copied; a read that ends on a packet boundary
        // copies nothing.
        held.bytes.assign(cursor, end);
    }
    // Bounds the memory a peer can make one socket hold. The check comes after the used bytes are
    // removed, so only the unfinished rest counts.
    if (held.bytes.size() > kMostHeldBytes) {
        held.bytes.clear();
        return UnpackResult::Broken;
    }
    // Joining a large read can leave a large allocation behind; it is given back once nothing is
    // held.
    if (held.bytes.capacity() > kMostHeldBytes && held.bytes.empty()) held.bytes.shrink_to_fit();
    return result;
}

}  // namespace

void debug_display_buffer(const char* prefix, const void* data, size_t length) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    dbg_csol->Output("%s", prefix);
    for (size_t row = 0; row < length; row += 16) {
        // A full row takes 12 characters for the offset, 48 for the hex, a tab and 32 for the
        // text, 93 in all. So `used` stays below the size, which matters because sizeof(line) -
        // used is unsigned.
        char line[160];
        int used = snprintf(line, sizeof(line), "%08x :: ", static_cast<unsigned>(row));
        size_t count = length - row < 16 ? length - row : 16;
        for (size_t i = 0; i < count; ++i)
            used += snprintf(line + used, sizeof(line) - used, " %02x", bytes[row + i]);
        used += snprintf(line + used, sizeof(line) - used, "\t");
        for (size_t i = 0; i < count; ++i) {
            char c = static_cast<char>(bytes[row + i]);
            // The cast is needed because isalnum is undefined for negative values, which bytes
            // from 0x80 up become where char is signed.
            used += snprintf(line + used, sizeof(line) - used, " %c",
                             isalnum(static_cast<unsigned char>(c)) ? c : '.');
        }
        dbg_csol->Output("%s\n", line);
    }
}

// Header and payload are joined in m_send so that they leave in one Write. The result is Write's
// own and counts the header: 5 payload bytes make a 17-byte write. m_send only grows here, so
// `total`, not its size, is the packet's length.
int zvSocket::SendPacket(const void* data, int size) {
    if (size < 0) return -1;
    if (g_CommandLineOptions.networkDebug) debug_display_buffer("WRI : ", data, static_cast<size_t>(size));
    size_t total = static_cast<size_t>(size) + kPacketHeaderSize;
    if (m_send.size() < total) m_send.resize(total);
    StoreWord(m_send.data(), kPacketMagic);
    StoreWord(m_send.data() + 4, kPacketHeaderSize);
    StoreWord(m_send.data() + 8, static_cast<uint32_t>(size));
    if (size > 0) memcpy(m_send.data() + kPacketHeaderSize, data, static_cast<size_t>(size));
    return Write(m_send.data(), static_cast<int>(total));
}

int zvSocket::SendUDPPacket(const char* host, int port, const void* data, int size, bool framed) {
    if (size < 0) return -1;
    size_t header = framed ? kPacketHeaderSize : 0;
    size_t total = static_cast<size_t>(size) + header;
    if (m_send.size() < total) m_send.resize(total);
    if (framed) {
        StoreWord(m_send.data(), kPacketMagic);
        StoreWord(m_send.data() + 4, kPacketHeaderSize);
        StoreWord(m_send.data() + 8, static_cast<uint32_t>(size));
    }
    if (size > 0) memcpy(m_send.data() + header, data, static_cast<size_t>(size));
    int r = SendTo(host, port, m_send.data(), static_cast<int>(total));
    // SendTo reports success as 0, which becomes the datagram's full length: 5 bytes give 17 when
    // framed and 5 when not. Other results pass through.
    return r == 0 ? static_cast<int>(total) : r;
}

// The packet header, when asked for, goes inside the WebSocket payload. A socket with a server
// encodes the frame itself and writes it; any other hands the payload to m_wsClient. The result is
// the caller's `size` without header or frame bytes, and a partial write counts as -1.
int zvSocket::SendWSPacket(const void* data, int size, bool framed, bool text) {
    if (size < 0 || (m_pServer == nullptr && m_wsClient == nullptr)) return -1;
    std::vector<uint8_t> framedBytes;
    const void* payload = data;
    size_t length = static_cast<size_t>(size);
    if (framed) {
        framedBytes.resize(length + kPacketHeaderSize);
        StoreWord(framedBytes.data(), kPacketMagic);
        StoreWord(framedBytes.data() + 4, kPacketHeaderSize);
        StoreWord(framedBytes.data() + 8, static_cast<uint32_t>(size));
        if (length > 0) memcpy(framedBytes.data() + kPacketHeaderSize, data, length);
        payload = framedBytes.data();
        length = framedBytes.size();
    }
    if (m_pServer != nullptr) {
        size_t capacity = m_send.size();
        // `capacity` goes in as the room in m_send and comes back as the frame's length. When the
        // room was too small, it is the size to grow to before the second try.
        if (!WebSocketUtil::EncodeWSPacket(m_send.data(), capacity, payload, length, false, text)) {
            m_send.resize(capacity);
            WebSocketUtil::EncodeWSPacket(m_send.data(), capacity, payload, length, false, text);
        }
        return Write(m_send.data(), static_cast<int>(capacity)) == static_cast<int>(capacity) ? size : -1;
    }
    return m_wsClient->SendWSPacket(payload, length, text) ? size : -1;
}

// Leaves the bytes at the start of m_recv and returns their number. Zero stands for nothing
// waiting, an ended connection and an error alike, so callers cannot tell these apart.
size_t zvSocket::ReadWaiting() {
    if (m_recv.empty()) return 0;
    // One read takes what waits unless it fills the buffer; only then is the rest asked for.
    int r = Read(m_recv.data(), static_cast<int>(m_recv.size()), 0);
    if (r <= 0) return 0;
    auto used = static_cast<size_t>(r);
    if (used == m_recv.size()) {
        int waiting = Peek();
        size_t wanted = used + static_cast<size_t>(waiting > 0 ? waiting : 0);
        // The extra room lets later, somewhat larger reads fit without growing again. If 4096
        // bytes fill the buffer and 1000 more wait, 5096 are wanted and the buffer becomes 21480.
        if (wanted > m_recv.size()) m_recv.resize(wanted + kStreamReadGrowth);
        while (used < wanted) {
            r = Read(m_recv.data() + used, static_cast<int>(wanted - used), 0);
            if (r <= 0) break;
            used += static_cast<size_t>(r);
        }
    }
    AcknowledgeAtOnce();
    return used;
}

// Cuts one unit from the cursor on: a packet, a debug packet, or, when neither header is there,
// all the bytes up to the end. The unit keeps its header. `whole` means the range is a complete
// message with nothing to follow, so an incomplete or impossible packet is handed out raw instead
// of being waited for or called broken. On None and Broken the cursor stays where it was.
UnpackResult zvSocket::UnpackKFS(const uint8_t*& cursor, const uint8_t* end, const uint8_t*& unit,
                                 size_t& length, bool whole) {
    size_t n = static_cast<size_t>(end - cursor);
    if (n == 0) return UnpackResult::None;
    auto raw = [&] {
        unit = cursor;
        length = n;
        cursor = end;
        return UnpackResult::Unit;
    };
    if (n < kPacketHeaderSize) {
        // The start of a header split by the stream waits for the rest of it.
        bool header = StartsHeader(cursor, n, kPacketMagic, kPacketHeaderSize) ||
                      StartsHeader(cursor, n, kDebugPacketMagic, kDebugPacketHeaderSize);
        // In a stream, 5 bytes that match the start of a header wait for more, while 5 other bytes
        // are delivered at once.
        return header && !whole ? UnpackResult::None : raw();
    }
    uint32_t magic = LoadWord(cursor);
    uint32_t headerSize = LoadWord(cursor + 4);
    uint64_t total;
    if (magic == kPacketMagic && headerSize == kPacketHeaderSize) {
        auto payload = static_cast<int32_t>(LoadWord(cursor + 8));
        // The length word is read as signed, so values from 0x80000000 up are refused. It counts
        // the payload alone, so 5 gives a total of 17.
        if (payload < 0) return whole ? raw() : UnpackResult::Broken;
        total = static_cast<uint64_t>(payload) + kPacketHeaderSize;
    } else if (magic == kDebugPacketMagic && headerSize == kDebugPacketHeaderSize) {
        total = LoadWord(cursor + 8);
        // This length word counts the whole packet, header included. A total of 0 would leave the
        // cursor in place, and the caller's loop would get the same unit forever.
        if (total < kDebugPacketHeaderSize) return whole ? raw() : UnpackResult::Broken;
    } else {
        return raw();
    }
    // Tested before waiting for more: a packet larger than WithHeld may hold could never become
    // complete.
    if (total > kMostHeldBytes) return whole ? raw() : UnpackResult::Broken;
    if (total > n) return whole ? raw() : UnpackResult::None;
    unit = cursor;
    length = static_cast<size_t>(total);
    cursor += total;
    return UnpackResult::Unit;
}

// Walks the frames from the cursor on until one completes a message, answering control frames on
// the way. On None the cursor is at the start of an incomplete frame, and WithHeld keeps the bytes
// from there. The message points into the read bytes or into m_wsDelivered, so it must be used
// before the next call.
UnpackResult zvSocket::UnpackWS(uint8_t*& cursor, uint8_t* end, const uint8_t*& message, size_t& length,
                                bool& text) {
    if (m_Type != eSocketType_ws) return UnpackResult::Drop;
    // In this state the bytes are not parsed as frames but passed on together as one binary unit.
    if (m_State == SOCKET_STATE_UPGRADE) {
        if (cursor == end) return UnpackResult::None;
        message = cursor;
        length = static_cast<size_t>(end - cursor);
        text = false;
        cursor = end;
        return UnpackResult::Unit;
    }
    while (end - cursor >= 2) {
        uint8_t first = cursor[0];
        uint8_t second = cursor[1];
        size_t header = 2;
        // Up to 125 the seven bits are the length itself; 126 and 127 announce a length in the
        // next two or eight bytes, high byte first. A second byte of 0x85 means masked with 5
        // bytes of payload, so the header is 6 bytes and the frame 11.
        uint64_t payload = second & 0x7F;
        size_t available = static_cast<size_t>(end - cursor);
        if (payload == 126) {
            header = 4;
            if (available < header) return UnpackResult::None;
            payload = static_cast<uint64_t>(cursor[2]) << 8 | cursor[3];
        } else if (payload == 127) {
            header = 10;
            if (available < header) return UnpackResult::None;
            payload = 0;
            for (int i = 2; i < 10; ++i) payload = payload << 8 | cursor[i];
        }
        bool masked = (second & kMaskBit) != 0;
        if (masked) header += 4;
        // Checked before the sum below, which an eight-byte length could otherwise overflow.
        if (payload > kMostHeldBytes) return UnpackResult::Broken;
        if (available < header + payload) return UnpackResult::None;
        uint8_t* data = cursor + header;
        // Unmasked in place, so it must happen once per frame: a second pass would scramble the
        // bytes again. That is why the whole frame has to be present first and the data cases move
        // the cursor past it.
        if (masked) {
            const uint8_t* key = data - 4;
            for (uint64_t i = 0; i < payload; ++i) data[i] ^= key[i & 3];
        }
        uint8_t* next = data + payload;
        int opcode = first & 0x0F;
        bool final = (first & kFinal) != 0;
        switch (opcode) {
            case 0:
            case 1:
            case 2:
                // Continuation frames have opcode 0 and do not say text or binary, so the kind is
                // kept from the message's first frame.
                if (opcode != 0) m_bwsMessageText = opcode == 1;
                cursor = next;
                // A message in a single frame is handed out directly from the read bytes, without
                // a copy.
                if (final && opcode != 0) {
                    message = data;
                    length = static_cast<size_t>(payload);
                    text = m_bwsMessageText;
                    return UnpackResult::Unit;
                }
                // A new first frame discards whatever was assembled of an unfinished message. The
                // limit below then applies to the fragments together, not just to each frame.
                if (opcode != 0) m_wsMessage.clear();
                if (m_wsMessage.size() + payload > kMostHeldBytes) return UnpackResult::Broken;
                m_wsMessage.insert(m_wsMessage.end(), data, next);
                if (final) {
                    // The assembled message stays valid while it is delivered; assembly starts over.
                    m_wsMessage.swap(m_wsDelivered);
                    m_wsMessage.clear();
                    message = m_wsDelivered.data();
                    length = m_wsDelivered.size();
                    text = m_bwsMessageText;
                    return UnpackResult::Unit;
                }
                break;
            case 8: {
                // A status is there only when the payload has at least two bytes, high byte first:
                // 0x03 0xE8 is logged as 1000.
                if (payload < 2) {
                    dbg_csol->Output("Socket(%d): Connection closed, no error.\n", m_ID);
                } else {
                    dbg_csol->Output("Socket(%d): Connection closed, error code %d.\n", m_ID,
                                     data[0] << 8 | data[1]);
                }
                // The closing handshake: the close is answered with its status, and the server ends
                // the connection (RFC 6455 5.5.1, 7.1.1).
                uint8_t answer[4] = {kFinal | 8, static_cast<uint8_t>(payload < 2 ? 0 : 2), 0, 0};
                if (payload >= 2) memcpy(answer + 2, data, 2);
                Write(answer, payload < 2 ? 2 : 4);
                return UnpackResult::Closed;
            }
            case 9: {
                uint8_t pong[2] = {static_cast<uint8_t>((first & 0xF0) | 0x0A), 0};
                Write(pong, sizeof(pong));
                cursor = next;
                break;
            }
            case 10:
                cursor = next;
                break;
            default:
                dbg_csol->Output("Socket(%d): Unknown WebSocket opcode %d (header is 0x%x, length is %d)\n",
                                 m_ID, opcode, first, static_cast<int>(end - cursor));
                // The cursor need not move: on Drop, WithHeld discards everything that is left.
                return UnpackResult::Drop;
        }
    }
    return UnpackResult::None;
}

// Where stream packets, WebSocket units and datagrams without a server end up. UnpackKFS leaves
// the header on, so it is removed here: 17 bytes whose length word says 5 are delivered as 5.
// Debug packets have another magic and keep theirs.
void zvSocket::SendDataToEvent(size_t length, const uint8_t* data, int messageType) {
    if (g_CommandLineOptions.networkDebug) debug_display_buffer("RCV : ", data, length);
    // A packet whose header states its own length loses the header; anything else (a datagram
    // whose header lies about its length included) is delivered as it came.
    if (length >= kPacketHeaderSize && LoadWord(data) == kPacketMagic &&
        LoadWord(data + 4) == kPacketHeaderSize && LoadWord(data + 8) == length - kPacketHeaderSize) {
        data += kPacketHeaderSize;
        length -= kPacketHeaderSize;
    }
    int32_t buffer = CreateFixedBufferOf(data, static_cast<int32_t>(length));
    // Without a buffer no event is raised and the unit is lost.
    if (buffer < 0) return;
    ThrowNetworkEvent(m_ID, buffer, static_cast<int32_t>(length), messageType);
}

// The unit points into a read or assembly buffer and is valid only during this call.
void zvSocket::DeliverUnit(zvServer* server, const uint8_t* unit, size_t length, int messageType) {
    if (server != nullptr) {
        server->ProcessDataPacket(this, unit, length, messageType);
    } else {
        SendDataToEvent(length, unit, messageType);
    }
}

// Packets split across reads are completed through m_Pending. m_bDropped is tested before each
// unit, so once it is set nothing more is delivered and the rest is discarded. `r` is read only
// when the socket is not dropped, and then the loop has set it.
UnpackResult zvSocket::TakeUnits(zvServer* server, uint8_t* data, size_t length) {
    UnpackResult result = WithHeld(m_Pending, data, length, [&](uint8_t*& cursor, uint8_t* end) {
        const uint8_t* at = cursor;
        const uint8_t* unit;
        size_t size;
        UnpackResult r;
        while (!m_bDropped && (r = UnpackKFS(at, end, unit, size, false)) == UnpackResult::Unit)
            DeliverUnit(server, unit, size, 0);
        cursor += at - cursor;
        return m_bDropped ? UnpackResult::Drop : r;
    });
    return result;
}

// Cuts twice: frames into messages, then each message into units. The inner cut passes `whole`, so
// no packet continues from one message into the next; only unfinished frames are held, in
// m_wsPending. A message of two 17-byte packets gives two units of the same message type.
UnpackResult zvSocket::TakeWebSocketFrames(zvServer* server, uint8_t* data, size_t length) {
    UnpackResult result = WithHeld(m_wsPending, data, length, [&](uint8_t*& cursor, uint8_t* end) {
        const uint8_t* message;
        size_t size;
        bool text;
        UnpackResult r;
        while (!m_bDropped && (r = UnpackWS(cursor, end, message, size, text)) == UnpackResult::Unit) {
            const uint8_t* at = message;
            const uint8_t* unit;
            size_t unitSize;
            while (!m_bDropped && UnpackKFS(at, message + size, unit, unitSize, true) == UnpackResult::Unit)
                DeliverUnit(server, unit, unitSize, text ? kMessageText : kMessageBinary);
        }
        return m_bDropped ? UnpackResult::Drop : r;
    });
    return result;
}

// False means that nothing was read, that a close frame came, or, for a socket read by a server,
// that the data was broken. True means only that bytes arrived, not that a unit was delivered.
bool zvSocket::ReadAndProcessDataStream(zvServer* server) {
    if (IsWebSocketKind(m_Type) && m_pServer == nullptr) {
        if (m_wsClient == nullptr) return false;
        const uint8_t* message;
        size_t size;
        bool text;
        bool received = false;
        // m_wsClient is tested again on each turn, since the units of the previous message have
        // been delivered in between.
        while (m_wsClient != nullptr && m_wsClient->ReceiveMessage(message, size, text)) {
            received = true;
            const uint8_t* at = message;
            const uint8_t* unit;
            size_t unitSize;
            // Stays false only for an empty message: with `whole` set, UnpackKFS makes at least
            // one unit out of any bytes.
            bool any = false;
            while (UnpackKFS(at, message + size, unit, unitSize, true) == UnpackResult::Unit) {
                any = true;
                DeliverUnit(server, unit, unitSize, text ? kMessageText : kMessageBinary);
            }
            if (!any)
                dbg_csol->Output("Got a WebSocket message, but UnpackKFS() didn't like it, dropping!\n");
        }
        return received;
    }
    size_t read = ReadWaiting();
    if (read == 0) return false;
    UnpackResult result = m_Type == eSocketType_ws && server != nullptr
                              ? TakeWebSocketFrames(server, m_recv.data(), read)
                              : TakeUnits(server, m_recv.data(), read);
    if (result == UnpackResult::Closed) return false;
    if (result == UnpackResult::Broken) {
        dbg_csol->Output("Socket(%d): received data announces more than %u bytes, closing the connection\n",
                         m_ID, static_cast<unsigned>(kMostHeldBytes));
        // A server gets false and the socket stays open here; a socket without one is closed on
        // the spot.
        if (server != nullptr) return false;
        Close();
    }
    return true;
}

int zvSocket::ReceiveDatagram(std::vector<uint8_t>& buffer) {
    // Room for the largest datagram: nothing is cut, and no query of its size is needed first.
    if (buffer.size() < kLargestDatagram) buffer.resize(kLargestDatagram);
    const char* sender;
    int port;
    int r = ReadFrom(buffer.data(), static_cast<int>(buffer.size()), 0, &sender, &port);
    if (r < 0) return r;
    // The sender replaces the socket's stored address and port, where EntryAddress picks them up
    // for the event. A failed read returns earlier and leaves the previous sender in place.
    memcpy(m_IP, sender, strlen(sender) + 1);
    m_Port = port;
    return r;
}

// The limit on datagrams keeps a busy sender from holding up the frame; what is left waits for the
// next one.
void zvSocket::ProcessUDP() {
    for (int count = 0; count < kMostDatagramsPerFrame; ++count) {
        int r = ReceiveDatagram(m_recv);
        if (r <= 0) return;
        size_t offset = 0;
        if (m_bReliableUDP) {
            int start = RelyFilterIncomingPacket(m_ID, m_recv.data(), r, m_IP, m_Port);
            // Nothing to deliver from this datagram, though it still counts towards the limit.
            // Otherwise `start` is where the payload begins: 40 bytes received with a start of 16
            // deliver 24.
            if (start < 0) continue;
            offset = static_cast<size_t>(start);
        }
        SendDataToEvent(static_cast<size_t>(r) - offset, m_recv.data() + offset, 0);
    }
}

// Does at most one step per call without waiting: 0 is failure, 1 is still going on, 2 is done.
// State 0 starts the clock, state 1 checks the greeting and answers with the login record, state 3
// checks the acknowledgement. Neither 0 nor 2 changes the state, so the caller has to stop calling
// after them.
int zvSocket::ProcessKFSHandshake() {
    int64_t now = Timing_Time();
    auto timedOut = [&](int step) {
        // The difference is divided by 1000 before the comparison and rounds down: with a timeout
        // of 4000, a difference of 4000999 still passes and 4001000 does not.
        if ((now - m_HandshakeStart) / 1000 <= g_NetworkSettings.connectTimeout) return false;
        dbg_csol->Output("Socket(%d): Handshake step %d timed out (start=%lld, now=%lld).\n", m_ID, step,
                         static_cast<long long>(m_HandshakeStart), static_cast<long long>(now));
        return true;
    };
    bool webSocket = IsWebSocketKind(m_Type);
    // The next record: true with its bytes, false while it has not arrived.
    auto next = [&](size_t size, std::vector<uint8_t>& record) {
        // A WebSocket message is taken as one record whatever its length, so each step checks the
        // record's size itself.
        if (webSocket) {
            const uint8_t* data;
            size_t length;
            bool text;
            if (m_wsClient == nullptr || !m_wsClient->ReceiveMessage(data, length, text)) return false;
            record.assign(data, data + length);
            return true;
        }
        // Reads only when the whole record is there, and no more than that, so data sent right
        // behind it stays for the stream reader. A negative Peek turns into a huge size and
        // passes; if Read then fails, the record is empty and the step refuses it.
        if (static_cast<size_t>(Peek()) < size) return false;
        record.resize(size);
        int r = Read(record.data(), static_cast<int>(size), 0);
        record.resize(r > 0 ? static_cast<size_t>(r) : 0);
        return true;
    };
    std::vector<uint8_t> record;
    switch (m_HandshakeState) {
        case 0:
            m_HandshakeStart = now;
            dbg_csol->Output("Starting KFS handshake for socket(%d) at t=%lld\n", m_ID,
                             static_cast<long long>(now));
            m_HandshakeState = 1;
            return 1;
        case 1: {
            // The timeout is looked at only while no record is there, so a greeting that arrives
            // late is still accepted.
            if (!next(sizeof(kHandshakeGreeting), record)) return timedOut(1) ? 0 : 1;
            if (record.size() != sizeof(kHandshakeGreeting) ||
                memcmp(record.data(), kHandshakeGreeting, sizeof(kHandshakeGreeting)) != 0) {
                dbg_csol->Output("Socket(%d): Handshake step 1 failed (format mismatch).\n", m_ID);
                return 0;
            }
            // Zeroed first, so whatever follows the three words of the record is sent as zeros.
            uint8_t login[kLoginRecordSize] = {};
            StoreWord(login, kLoginSignature1);
            StoreWord(login + 4, kLoginSignature2);
            StoreWord(login + 8, kLoginRecordSize);
            if (webSocket) {
                if (m_wsClient != nullptr) m_wsClient->SendWSPacket(login, sizeof(login), false);
            } else {
                Write(login, sizeof(login));
            }
            dbg_csol->Output("Socket(%d): Handshake step 1 completed.\n", m_ID);
            // The clock starts again, which gives the acknowledgement a full timeout of its own.
            m_HandshakeStart = now;
            m_HandshakeState = 3;
            return 1;
        }
        case 3: {
            if (!next(kAckRecordSize, record)) return timedOut(2) ? 0 : 1;
            // Checked before the words are loaded, since a WebSocket message can be shorter than
            // the record.
            if (record.size() == kAckRecordSize) {
                uint32_t first = LoadWord(record.data());
                uint32_t second = LoadWord(record.data() + 4);
                uint32_t size = LoadWord(record.data() + 8);
                if (first == kAckSignature1 && second == kAckSignature2 && size == kAckRecordSize) {
                    dbg_csol->Output("ProcessKFSHandshakeData2 returning true %d\n", m_ID);
                    dbg_csol->Output("Socket(%d): Handshake completed.\n", m_ID);
                    return 2;
                }
                dbg_csol->Output("ProcessKFSHandshakeData2 failed SIG1 %d SIG2 %d Size %d\n",
                                 static_cast<int>(first), static_cast<int>(second), static_cast<int>(size));
            }
            dbg_csol->Output("Socket(%d): Handshake step 2 failed (format mismatch).\n", m_ID);
            return 0;
        }
        default:
            return 1;
    }
}
