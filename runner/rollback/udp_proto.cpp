/*
 * Carries one peer's conversation from handshake to shutdown, driven by OnLoopPoll, by calls from
 * the back end and by arriving datagrams. Outgoing messages go through SendMsg and _send_queue to
 * the socket; incoming ones are checked in OnMsg, held back if a delay is simulated, then
 * dispatched by HandleMsg. Local inputs wait in _pending_output until the peer acknowledges them,
 * and the last one acknowledged is the base the next stream is coded against. News for the back
 * end is queued as events and collected with GetEvent. Init must come first, because Synchronize
 * and SendInput do nothing while _udp is null.
 */
#include "runner/rollback/udp_proto.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <cstring>

#include "runner/rollback/rollback_platform.h"

namespace Rollback {

namespace {
constexpr char kSource[] = "multiplayer/lib/network/udp_proto";

// A 32-bit millisecond clock. Several of the timers compared with it use 0 to mean that the thing
// has not happened yet.
uint32_t Now() {
    return RollbackPlatform::GetCurrentTimeMS();
}

// Bits 1 to 31 and 0 to 30 of a word as signed numbers (acknowledged frames, generations).
}  // namespace

UdpProtocol::UdpProtocol() {
    _last_sent_input.init(nullptr, 1);
    _last_received_input.init(nullptr, 1);
    _last_acked_input.init(nullptr, 1);
    // A last_frame of -1 means no frame yet, so a peer's report of frame 0 already counts as
    // progress in OnInput.
    for (ConnectStatus& status : _peer_connect_status) {
        status.disconnected = false;
        status.generation = 0;
        status.last_frame = -1;
    }
    send_latency = RollbackPlatform::GetConfigInt("ggpo_network_delay");
    _oop_percent = RollbackPlatform::GetConfigInt("ggpo_oop_percent");
}

UdpProtocol::~UdpProtocol() = default;

// The socket and the status array are kept as pointers, not copied. The array is read afresh for
// every input message, so it must hold UDP_MSG_MAX_PLAYERS entries and stay valid while this end
// sends.
void UdpProtocol::Init(Udp* udp, Poll& poll, int queue, uint32_t ip, uint16_t port, ConnectStatus* status,
                       uint32_t room_id) {
    _udp = udp;
    _queue = queue;
    _local_connect_status = status;
    _room_id = room_id;
    _peer_addr.sin_family = AF_INET;
    // The address is stored as given and must already be in network byte order, whereas the port
    // is given in host order and converted here.
    _peer_addr.sin_addr.s_addr = ip;
    _peer_addr.sin_port = htons(port);
    // Zero is excluded because a _remote_magic_number of 0 means that the peer's number is not
    // known yet.
    do {
        _magic_number = static_cast<uint16_t>(rand());
    } while (_magic_number == 0);
    poll.RegisterLoop(this);
}

// Spreads the delay between about two thirds and four thirds of the latency: with 30 the sum runs
// from 30 to 59, giving 20 to 39 ms. The latency is the modulus, so callers check that it is above
// 0 first.
int UdpProtocol::GetJitter() const {
    const int latency = send_latency;
    return ((latency + (rand() % latency)) * 2) / 3;
}

// Starts, or restarts, the handshake. Each matching reply then triggers the next request from
// OnSyncReply, and OnLoopPoll repeats a request that goes unanswered.
void UdpProtocol::Synchronize() {
    if (_udp == nullptr) return;
    _current_state = Syncing;
    _roundtrips_remaining = kNumSyncPackets;
    _sync_request_seen = false;
    SendSyncRequest();
}

// The frame is written even for a disconnected player, so the caller learns how far that player
// got. The id indexes the array directly and must lie in 0 to UDP_MSG_MAX_PLAYERS - 1.
bool UdpProtocol::GetPeerConnectStatus(int id, int* frame) const {
    *frame = _peer_connect_status[id].last_frame;
    return !_peer_connect_status[id].disconnected;
}

// Queues the input only while Running but sends a message in every state. After Disconnect this is
// how the peer hears of it, since the message then carries the disconnect bit.
void UdpProtocol::SendInput(const GameInput& input) {
    if (_udp == nullptr) return;
    if (_current_state == Running) {
        _timesync.add_local_frames_ahead(input, _local_frames_ahead);
        _pending_output.push_back(input);
    }
    SendPendingOutput();
}

// Codes the unacknowledged frames of the oldest pending generation as differences, each against
// the frame before it and the first against the last acknowledged input. With nothing pending, the
// message still goes out with an empty stream, for its acknowledgement and player statuses.
void UdpProtocol::SendPendingOutput() {
    auto msg = std::make_unique<UdpMsg>(UdpMsg::Input);
    int offset = 0;
    if (!_pending_output.empty()) {
        const GameInput& first = _pending_output.front();
        GameInput last = _last_acked_input;
        ROLLBACK_ASSERT(
            last.frame == -1 || last.generation != first.generation || last.frame + 1 == first.frame,
            "last.frame == -1 || last.generation != first_pending.generation || (last.frame + 1) == "
            "first_pending.frame",
            kSource);
        // The receiver erases its own input when a generation changes, so both ends code and
        // decode the first frame of a generation against the same erased base.
        if (last.generation != first.generation) last.erase();
        msg->u.input.generation = first.generation;
        msg->u.input.start_frame = first.frame;
        msg->u.input.input_size = static_cast<uint8_t>(first.size);
        for (const GameInput& current : _pending_output) {
            // The message has one generation and one start_frame for its whole stream, so frames
            // of two generations cannot share it.
            if (current.generation != first.generation) break;  // a later generation waits
            // A frame's changes, then its closing bit, must fit the stream; what does not fit
            // goes in a later message, once the peer has acknowledged what came before.
            int changes = 0;
            if (current.BitsDiffer(last)) {
                for (int i = 0; i < current.size * 8; ++i)
                    changes += current.value(i) != last.value(i) ? 1 : 0;
            }
            // The check covers the whole frame before any bit is written, so the stream ends on a
            // frame boundary. It stays strictly below the limit, as the assertion further down and
            // IsWholeMessage require.
            if (offset + changes * (2 + BITVECTOR_NIBBLE_SIZE) + 1 >= MAX_COMPRESSED_BITS) break;
            for (int i = 0; i < current.size * 8 && changes > 0; ++i) {
                if (current.value(i) == last.value(i)) continue;
                ROLLBACK_ASSERT(i < (1 << BITVECTOR_NIBBLE_SIZE), "i < (1 << BITVECTOR_NIBBLE_SIZE)",
                                kSource);
                // A change is a set bit, then the new value, then the index of the button. A clear
                // bit where a change could start closes the frame, so an unchanged frame costs a
                // single bit.
                BitVector_SetBit(msg->u.input.bits, &offset);
                if (current.value(i)) {
                    BitVector_SetBit(msg->u.input.bits, &offset);
                } else {
                    BitVector_ClearBit(msg->u.input.bits, &offset);
                }
                BitVector_WriteNibblet(msg->u.input.bits, i, &offset);
            }
            BitVector_ClearBit(msg->u.input.bits, &offset);
            last = _last_sent_input = current;
        }
    }
    msg->u.input.acked_generation = _last_received_input.generation;
    // The disconnect bit shares a word with the acknowledged frame, which is stored shifted left
    // by one. Frame -1 becomes 0xFFFFFFFE and is read back as -1 by the signed shift.
    msg->set_input_ack(_current_state == Disconnected, _last_received_input.frame);
    // Has to be set before SendMsg, because the size of an input message follows from num_bits.
    msg->u.input.num_bits = static_cast<uint16_t>(offset);
    for (int i = 0; i < UDP_MSG_MAX_PLAYERS; ++i) {
        if (_local_connect_status != nullptr) {
            const ConnectStatus& status = _local_connect_status[i];
            msg->u.input.peer_connect_status[i].set(status.disconnected, status.generation);
            msg->u.input.peer_connect_status[i].last_frame = status.last_frame;
        } else {
            // Without a status array every player is reported as connected, in generation 0 and at
            // frame 0.
            msg->u.input.peer_connect_status[i].word = 0;
            msg->u.input.peer_connect_status[i].last_frame = 0;
        }
    }
    ROLLBACK_ASSERT(offset < MAX_COMPRESSED_BITS, "offset < MAX_COMPRESSED_BITS", kSource);
    SendMsg(std::move(msg));
}

// Acknowledges received inputs without sending any, in a much smaller message than
// SendPendingOutput builds.
void UdpProtocol::SendInputAck() {
    auto msg = std::make_unique<UdpMsg>(UdpMsg::InputAck);
    msg->u.input_ack.acked_generation = _last_received_input.generation;
    // The frame is kept in 31 bits. For -1 that stores 0x7FFFFFFF, which the reader shifts left to
    // 0xFFFFFFFE and back down to -1.
    msg->set_ack_acked_frame(_last_received_input.frame);
    SendMsg(std::move(msg));
}

bool UdpProtocol::GetEvent(Event& out) {
    if (_event_queue.empty()) return false;
    out = _event_queue.front();
    _event_queue.pop_front();
    return true;
}

// Received messages are handled before the timers are checked, so a message that has just come due
// counts as a sign of life in the same pass. Once shutdown has cleared _udp, this does nothing.
bool UdpProtocol::OnLoopPoll() {
    if (_udp == nullptr) return true;
    PumpReceiveQueue();
    PumpSendQueue();
    const uint32_t now = Now();
    switch (_current_state) {
        case Syncing:
            if (_last_sync_request_time + kSyncRetryInterval < now) {
                Log("No luck syncing after %d ms... Re-queueing sync packet.\n", kSyncRetryInterval);
                SendSyncRequest();
            }
            break;
        case Synchronized:
            Log("Synchronized.\n");
            break;
        case Running: {
            // This timer restarts on a resend as well as on a new input frame, so during silence
            // the pending inputs go out about every 200 ms rather than on every poll.
            if (_last_input_packet_recv_time == 0 ||
                _last_input_packet_recv_time + kRunningRetryInterval < now) {
                Log("Haven't exchanged packets in a while (last received:%d  last sent:%d).  Resending.\n",
                    _last_received_input.frame, _last_sent_input.frame);
                SendPendingOutput();
                _last_input_packet_recv_time = now;
            }
            if (_last_quality_report_time == 0 || _last_quality_report_time + kQualityReportInterval < now) {
                auto msg = std::make_unique<UdpMsg>(UdpMsg::QualityReport);
                // The report carries this end's clock and the peer echoes it, so OnQualityReply
                // subtracts two readings of the same clock and the two machines' clocks are never
                // compared.
                msg->u.quality_report.ping = now;
                msg->u.quality_report.frame_rate = static_cast<int8_t>(local_frame_rate);
                msg->u.quality_report.frame_delay = static_cast<int8_t>(_local_frame_delay);
                SendMsg(std::move(msg));
                _last_quality_report_time = now;
            }
            if (_last_network_stats_interval == 0 ||
                _last_network_stats_interval + kNetworkStatsInterval < now) {
                if (_stats_start_time == 0) _stats_start_time = now;
                const uint32_t elapsed = now - _stats_start_time;
                const int32_t seconds = static_cast<int32_t>(elapsed / 1000);
                // Counts kUdpHeaderSize extra bytes for each packet. With a total of 51200 after
                // 10400 ms, seconds is 10 and the rate is 51200 / 10 / 1024 = 5 KB per second.
                const int32_t total = _bytes_sent + kUdpHeaderSize * _packets_sent;
                // The first pass, with no time elapsed, reports nothing.
                if (seconds > 0) _kbps_sent = static_cast<int32_t>(total / seconds / 1024);
                if (elapsed > 0 && _bytes_sent > 0) {
                    Log("Network Stats -- Bandwidth: %.2f KBps   Packets Sent: %5d (%.2f pps)   KB Sent: "
                        "%.2f    "
                        "UDP Overhead: %.2f %%.\n",
                        static_cast<double>(_kbps_sent), _packets_sent,
                        static_cast<double>(_packets_sent) * 1000.0 / elapsed, total / 1024.0,
                        100.0 * kUdpHeaderSize * _packets_sent / _bytes_sent);
                }
                _last_network_stats_interval = now;
            }
            // SendMsg updates _last_send_time for every message type, so a keep-alive goes out
            // only when nothing else was sent for 200 ms.
            if (_last_send_time != 0 && _last_send_time + kKeepAliveInterval < now) {
                Log("Sending keep alive packet\n");
                SendMsg(std::make_unique<UdpMsg>(UdpMsg::KeepAlive));
            }
            if (_disconnect_timeout != 0) {
                // Reported once per silence: the flag stays set until HandleMsg accepts a message
                // and announces that the network has resumed.
                if (_disconnect_notify_start != 0 && !_disconnect_notify_sent &&
                    _last_recv_time + _disconnect_notify_start < now) {
                    Log("Endpoint has stopped receiving packets for %d ms.  Sending notification.\n",
                        _disconnect_notify_start);
                    Event event(Event::NetworkInterrupted);
                    // The time left before the disconnect: with a timeout of 5000 and a notice at
                    // 750, the event says 4250.
                    event.disconnect_timeout =
                        static_cast<int32_t>(_disconnect_timeout - _disconnect_notify_start);
                    QueueEvent(event);
                    _disconnect_notify_sent = true;
                }
                // Only raises the event. The state stays Running until the back end calls
                // Disconnect, and the flag, shared with the peer's own disconnect request in
                // OnInput, keeps the event from being raised twice.
                if (_last_recv_time + _disconnect_timeout < now && !_disconnect_event_sent) {
                    Log("Endpoint has stopped receiving packets for %d ms.  Disconnecting.\n",
                        _disconnect_timeout);
                    QueueEvent(Event(Event::Disconnected));
                    _disconnect_event_sent = true;
                }
            }
            break;
        }
        case Disconnected:
            // Clearing _udp ends the conversation: HandlesMsg then refuses datagrams, and anything
            // left in the send queue stays there.
            if (_shutdown_timeout < now) {
                Log("Shutting down udp connection.\n");
                _udp = nullptr;
                _shutdown_timeout = 0;
            }
            break;
    }
    return true;
}

// Sends nothing itself. The socket pointer is kept for kShutdownTimer ms, so that input messages
// sent in that time can still carry the disconnect bit to the peer.
void UdpProtocol::Disconnect() {
    _connected = false;
    _current_state = Disconnected;
    _shutdown_timeout = Now() + kShutdownTimer;
}

// Every request, a retry included, draws a new nonce, so a late reply to an earlier request
// usually no longer matches and the round trip is not counted.
void UdpProtocol::SendSyncRequest() {
    _random = static_cast<uint32_t>(rand() & 0xFFFF);
    auto msg = std::make_unique<UdpMsg>(UdpMsg::SyncRequest);
    msg->u.sync_request.random_request = _random;
    SendMsg(std::move(msg));
    _last_sync_request_time = Now();
}

// Every outgoing message passes through here for its magic and sequence number, so the payload
// must be complete by now. The counters move when a message is queued, not when it reaches the
// socket.
void UdpProtocol::SendMsg(std::unique_ptr<UdpMsg> msg) {
    LogMsg("send", msg.get());
    ++_packets_sent;
    _last_send_time = Now();
    _bytes_sent += msg->Size();
    msg->hdr.magic = _magic_number;
    msg->hdr.sequence_number = _next_send_seq++;
    _send_queue.push_back(QueueEntry{Now(), _peer_addr, std::move(msg)});
    PumpSendQueue();
}

// Fills in the room and queue last, just before the bytes leave, both for ordinary messages and
// for the one held back by PumpSendQueue.
void UdpProtocol::SendToPeer(UdpMsg* msg, const sockaddr_in& dest) {
    msg->hdr.room_id = _room_id;
    msg->hdr.queue = static_cast<uint8_t>(_queue & 0xFF);
    _udp->SendTo(reinterpret_cast<const char*>(msg), msg->Size(), 0, reinterpret_cast<const sockaddr*>(&dest),
                 sizeof(dest));
}

void UdpProtocol::PumpSendQueue() {
    while (!_send_queue.empty() && _udp != nullptr) {
        QueueEntry& entry = _send_queue.front();
        // On the sending side queue_time is when the message was queued. The delay is drawn again
        // at each check, and a message that is not yet due also holds up those behind it, which
        // keeps the order.
        if (send_latency > 0 && Now() < entry.queue_time + static_cast<uint32_t>(GetJitter())) break;
        // Simulates out-of-order delivery by setting one message aside while later ones overtake
        // it. Only one is held at a time; with no latency it waits between 0 and 999 ms.
        if (_oop_percent > 0 && !_oo_packet.msg && rand() % 100 < _oop_percent) {
            const int delay = rand() % (send_latency * 10 + 1000);
            Log("creating rogue oop (seq: %d  delay: %d)\n", entry.msg->hdr.sequence_number, delay);
            _oo_packet.send_time = Now() + static_cast<uint32_t>(delay);
            _oo_packet.msg = std::move(entry.msg);
            _oo_packet.dest_addr = entry.dest_addr;
        } else {
            ROLLBACK_ASSERT(entry.dest_addr.sin_addr.s_addr, "entry.dest_addr.sin_addr.s_addr", kSource);
            SendToPeer(entry.msg.get(), entry.dest_addr);
        }
        _send_queue.pop_front();
    }
    if (_oo_packet.msg && _oo_packet.send_time < Now() && _udp != nullptr) {
        Log("sending rogue oop!");
        SendToPeer(_oo_packet.msg.get(), _oo_packet.dest_addr);
        _oo_packet.msg.reset();
    }
}

// The message and its length are taken out before the pop, which destroys the entry they came
// from.
void UdpProtocol::PumpReceiveQueue() {
    while (!_receive_queue.empty()) {
        QueueEntry& entry = _receive_queue.front();
        // Here queue_time is the moment the message comes due, jitter already added, unlike in the
        // send queue.
        if (Now() < entry.queue_time) break;
        std::unique_ptr<UdpMsg> msg = std::move(entry.msg);
        const int length = entry.length;
        _receive_queue.pop_front();
        HandleMsg(msg.get(), length);
    }
}

// With a room id the sender's address is not looked at, and the low byte of the header's room_id
// must equal the low byte of this end's queue. Without one, address and port must both match.
bool UdpProtocol::HandlesMsg(const sockaddr_in& from, const UdpMsg* msg) const {
    if (_udp == nullptr) return false;
    if (_room_id != 0) return (msg->hdr.room_id & 0xFF) == static_cast<uint32_t>(_queue & 0xFF);
    return _peer_addr.sin_addr.s_addr == from.sin_addr.s_addr && _peer_addr.sin_port == from.sin_port;
}

void UdpProtocol::OnMsg(const UdpMsg* msg, int len) {
    // A datagram that does not hold the message its header announces is dropped here, before any
    // field of it is read.
    if (!UdpMsg::IsWholeMessage(msg, len)) {
        Log("dropping malformed packet (length: %d).\n", len);
        return;
    }
    // The datagram is copied because it is handled in a later poll, while msg belongs to the
    // caller.
    if (send_latency > 0) {
        auto copy = std::make_unique<UdpMsg>();
        memcpy(copy.get(), msg, static_cast<size_t>(len));
        _receive_queue.push_back(
            QueueEntry{Now() + static_cast<uint32_t>(GetJitter()), {}, std::move(copy), len});
        return;
    }
    HandleMsg(msg, len);
}

// Filters by sender and sequence, passes the message to its handler and, if the handler accepts
// it, notes that the peer is alive.
void UdpProtocol::HandleMsg(const UdpMsg* msg, int) {
    const uint8_t type = msg->hdr.type;
    // Sync messages skip both checks, because the peer's magic number is learned only from the
    // reply that completes the handshake. Until then other messages are rejected here, as no end
    // picks 0 as its magic.
    if (type != UdpMsg::SyncRequest && type != UdpMsg::SyncReply) {
        if (msg->hdr.magic != _remote_magic_number) {
            LogMsg("recv rejecting", msg);
            return;
        }
        // The 16-bit difference keeps the order across the wrap. With 65534 accepted last, number
        // 1 is 3 ahead and passes, while 65533 gives 65535 and is dropped. A repeated number gives
        // 0 and passes, so handlers must cope with duplicates.
        const int distance = static_cast<uint16_t>(msg->hdr.sequence_number - _next_recv_seq);
        if (distance > kMaxSeqDistance) {
            Log("dropping out of order packet (seq: %d, last seq:%d)\n", msg->hdr.sequence_number,
                _next_recv_seq);
            return;
        }
    }
    _next_recv_seq = msg->hdr.sequence_number;
    LogMsg("recv", msg);
    bool handled = false;
    switch (type) {
        case UdpMsg::Invalid:
            handled = false;
            break;
        case UdpMsg::SyncRequest:
            handled = OnSyncRequest(msg);
            break;
        case UdpMsg::SyncReply:
            handled = OnSyncReply(msg);
            break;
        case UdpMsg::Input:
            handled = OnInput(msg);
            break;
        case UdpMsg::QualityReport:
            handled = OnQualityReport(msg);
            break;
        case UdpMsg::QualityReply:
            handled = OnQualityReply(msg);
            break;
        case UdpMsg::KeepAlive:
            handled = true;
            break;
        case UdpMsg::InputAck:
            handled = OnInputAck(msg);
            break;
        default:
            return;
    }
    if (handled) {
        _last_recv_time = Now();
        // Any handled message ends a reported silence, and clearing the flag lets the next silence
        // be reported again.
        if (_disconnect_notify_sent && _current_state == Running) {
            QueueEvent(Event(Event::NetworkResumed));
            _disconnect_notify_sent = false;
        }
    }
}

bool UdpProtocol::OnSyncRequest(const UdpMsg* msg) {
    if (_current_state == Disconnected) {
        Log("Ignoring sync request as current_state is Disconnected.\n");
        return false;
    }
    // Until the handshake has completed, a request with any magic number is answered; afterwards
    // only those from the known peer are.
    if (_remote_magic_number != 0 && msg->hdr.magic != _remote_magic_number) {
        Log("Ignoring sync request from unknown endpoint (%d != %d).\n", msg->hdr.magic,
            _remote_magic_number);
        return false;
    }
    auto reply = std::make_unique<UdpMsg>(UdpMsg::SyncReply);
    reply->u.sync_reply.random_reply = msg->u.sync_request.random_request;
    SendMsg(std::move(reply));
    // The first request shows that the peer is up. Zeroing the time makes the retry in OnLoopPoll
    // due at once, instead of up to two seconds after a request the peer may have missed.
    if (!_sync_request_seen) {
        _sync_request_seen = true;
        _last_sync_request_time = 0;
    }
    return true;
}

bool UdpProtocol::OnSyncReply(const UdpMsg* msg) {
    if (_current_state != Syncing) {
        Log("Ignoring SyncReply while not synching.\n");
        // A late reply from the known peer is of no use to the handshake but still counts as a
        // sign of life.
        return msg->hdr.magic == _remote_magic_number;
    }
    if (msg->u.sync_reply.random_reply != _random) {
        Log("sync reply %d != %d.  Keep looking...\n", msg->u.sync_reply.random_reply, _random);
        return false;
    }
    // Connected is raised on the first matching reply only, ahead of the progress events.
    // Disconnect clears the flag.
    if (!_connected) {
        QueueEvent(Event(Event::Connected));
        _connected = true;
    }
    Log("Checking sync state (%d round trips remaining).\n", _roundtrips_remaining);
    if (--_roundtrips_remaining == 0) {
        Log("Synchronized!\n");
        QueueEvent(Event(Event::Synchronized));
        _current_state = Running;
        // Frame 0 is the next one expected, since IsAcceptableInput allows a start at most one
        // past the last received frame.
        _last_received_input.frame = -1;
        _remote_magic_number = msg->hdr.magic;
    } else {
        Event event(Event::Synchronizing);
        event.total = kNumSyncPackets;
        // Counts completed round trips: after the first reply 4 remain, so the event says 1 of 5.
        event.count = kNumSyncPackets - static_cast<int32_t>(_roundtrips_remaining);
        QueueEvent(event);
        SendSyncRequest();
    }
    return true;
}

// Walks the whole stream without changing anything, so OnInput can decode it afterwards without
// stopping halfway through a bad one.
bool UdpProtocol::IsAcceptableInput(const UdpMsg* msg) const {
    const auto& input = msg->u.input;
    if (input.num_bits == 0) return true;
    if (input.input_size == 0 || input.input_size > GameInput::kCapacity) return false;
    int32_t last_frame = _last_received_input.frame;
    if (input.generation != _last_received_input.generation) {
        // A new generation restarts the sequence at its first frame, which is its number (the
        // sender keeps every frame of it until this end acknowledges one); an older one is stale.
        if (input.generation < _last_received_input.generation || input.start_frame != input.generation)
            return false;
        last_frame = input.start_frame - 1;
    }
    // An overlap is fine and a gap is not: after frame 7 a message may start at 5 or 8, but not at
    // 9, whose differences build on a frame this end lacks.
    if (input.start_frame > last_frame + 1 || input.start_frame < 0) return false;
    // Every change names a bit of the input and every frame ends within the stream.
    int offset = 0;
    const int bits = input.input_size * 8;
    while (offset < input.num_bits) {
        while (true) {
            if (offset >= input.num_bits) return false;  // a frame without its closing bit
            if (!BitVector_ReadBit(input.bits, &offset)) break;
            // The change flag has been read, so the value bit and the button index must still fit
            // before num_bits.
            if (offset + 1 + BITVECTOR_NIBBLE_SIZE > input.num_bits) return false;
            BitVector_ReadBit(input.bits, &offset);
            if (BitVector_ReadNibblet(input.bits, &offset) >= bits) return false;
        }
    }
    return true;
}

// Handles three independent things: the peer's view of the players or its wish to disconnect, its
// input frames, and its acknowledgement of ours. Refusing the frames does not stop the
// acknowledgement.
bool UdpProtocol::OnInput(const UdpMsg* msg) {
    const auto& input = msg->u.input;
    if (msg->disconnect_request()) {
        if (_current_state != Disconnected && !_disconnect_event_sent) {
            Log("Disconnecting endpoint on remote request.\n");
            QueueEvent(Event(Event::Disconnected));
            _disconnect_event_sent = true;
        }
    } else {
        for (int i = 0; i < UDP_MSG_MAX_PLAYERS; ++i) {
            const UdpMsg::connect_status& remote = input.peer_connect_status[i];
            ConnectStatus& mine = _peer_connect_status[i];
            // A player once reported as disconnected stays so, whatever later messages say.
            mine.disconnected = mine.disconnected || remote.disconnected();
            // A newer generation replaces last_frame even with a lower number, because frames are
            // counted again from the generation's start.
            if (remote.generation() > mine.generation) {
                mine.generation = remote.generation();
                mine.last_frame = remote.last_frame;
            } else if (remote.last_frame > mine.last_frame) {
                mine.last_frame = remote.last_frame;
            }
        }
    }

    if (input.num_bits > 0 && !IsAcceptableInput(msg)) {
        // Frames that do not continue this end's sequence (a stale generation, a gap, a stream out
        // of its bounds) are not taken; the acknowledgement still counts.
        Log("Skipping input out of sequence (gen: %d, start: %d, bits: %d).\n", input.generation,
            input.start_frame, input.num_bits);
    } else if (input.num_bits > 0) {
        _last_received_input.size = input.input_size;
        if (input.generation != _last_received_input.generation) {
            _last_received_input.generation = input.generation;
            // One before the first frame of the generation, so that the loop below takes that
            // frame as the next in sequence.
            _last_received_input.frame = input.start_frame - 1;
            _last_received_input.erase();
        }
        const int last_received_frame_number = _last_received_input.frame;
        int current_frame = input.start_frame;
        int offset = 0;
        bool any_new = false;
        while (offset < input.num_bits) {
            ROLLBACK_ASSERT(current_frame <= _last_received_input.frame + 1,
                            "currentFrame <= (_last_received_input.frame + 1)", kSource);
            // Frames already received are decoded only to move offset past them. With frame 7
            // received and a message holding 5 to 9, the first three are skipped, and the changes
            // of 8 apply to the state of frame 7 held here.
            const bool use_inputs = current_frame == _last_received_input.frame + 1;
            while (BitVector_ReadBit(input.bits, &offset)) {
                const int on = BitVector_ReadBit(input.bits, &offset);
                const int button = BitVector_ReadNibblet(input.bits, &offset);
                if (!use_inputs) continue;
                if (on) {
                    _last_received_input.set(button);
                } else {
                    _last_received_input.clear(button);
                }
            }
            ROLLBACK_ASSERT(offset <= input.num_bits, "offset <= numBits", kSource);
            if (use_inputs) {
                _last_received_input.frame = current_frame;
                _last_input_packet_recv_time = Now();
                char text[256];
                _last_received_input.desc(text, sizeof(text), false);
                Log("Sending frame (%d, %d) to queue %d (%s).\n", _last_received_input.generation,
                    _last_received_input.frame, _queue, text);
                Event event(Event::Input);
                event.input = _last_received_input;
                QueueEvent(event);
                any_new = true;
            } else {
                Log("Skipping past frame:(%d, %d) current is (%d, %d).\n", input.generation, current_frame,
                    _last_received_input.generation, _last_received_input.frame);
            }
            ++current_frame;
        }
        ROLLBACK_ASSERT(_last_received_input.frame >= last_received_frame_number,
                        "_last_received_input.frame >= last_received_frame_number", kSource);
        // Left alone when the message only repeated known frames, since SetLocalFrameDelay
        // measures the age of the newest frame from it.
        if (any_new) _last_input_recv_time = Now();
    }
    DropAckedOutput(input.acked_generation, msg->input_acked_frame());
    return true;
}

// Acknowledgements are cumulative: everything up to the given generation and frame goes, including
// whole older generations. A repeated or older acknowledgement drops nothing.
void UdpProtocol::DropAckedOutput(int32_t acked_generation, int32_t acked_frame) {
    while (!_pending_output.empty()) {
        const GameInput& oldest = _pending_output.front();
        const bool acked = oldest.generation < acked_generation ||
                           (oldest.generation == acked_generation && oldest.frame <= acked_frame);
        if (!acked) break;
        Log("Throwing away acked pending output frame (%d, %d)\n", oldest.generation, oldest.frame);
        // Copied before the pop, which would leave the reference dangling. The copy is the base
        // for the next stream, whose first frame must follow it directly within the same
        // generation.
        _last_acked_input = oldest;
        _pending_output.pop_front();
    }
}

bool UdpProtocol::OnInputAck(const UdpMsg* msg) {
    DropAckedOutput(msg->u.input_ack.acked_generation, msg->ack_acked_frame());
    return true;
}

// The echo is sent before the rates are stored, and the ping value is returned untouched, since it
// means something only to the peer's clock.
bool UdpProtocol::OnQualityReport(const UdpMsg* msg) {
    auto reply = std::make_unique<UdpMsg>(UdpMsg::QualityReply);
    reply->u.quality_reply.pong = msg->u.quality_report.ping;
    SendMsg(std::move(reply));
    _remote_frame_rate = msg->u.quality_report.frame_rate;
    _remote_frame_delay = msg->u.quality_report.frame_delay;
    return true;
}

bool UdpProtocol::OnQualityReply(const UdpMsg* msg) {
    // The unsigned subtraction stays right when the millisecond clock wraps between the report and
    // its reply.
    _round_trip_time = static_cast<int32_t>(Now() - msg->u.quality_reply.pong);
    return true;
}

// Here send_queue_len counts input frames the peer has not acknowledged, not datagrams waiting in
// _send_queue.
void UdpProtocol::GetNetworkStats(NetworkStats& stats) const {
    stats.ping = _round_trip_time;
    stats.send_queue_len = static_cast<int32_t>(_pending_output.size());
    stats.bandwidth = _kbps_sent;
    stats.local_frame_advantage = _local_frames_ahead;
}

// Estimates how far this end runs ahead of the peer, in frames. SendInput passes the result to
// _timesync with each queued input.
void UdpProtocol::SetLocalFrameDelay(int local_frame, int frame_delay) {
    _local_frame_delay = frame_delay;
    if (_last_input_recv_time == 0) return;
    const int half = _round_trip_time / 2;
    // With local_frame 600 and a round trip of 100 ms, half is 50 and the local estimate 603. If
    // frame 594 came 40 ms ago at a remote rate of 60, the product is 90 * 60 = 5400, the remote
    // estimate 599 and the lead 4 frames.
    const int local_estimate = local_frame + (half * 60) / 1000;
    const uint32_t product = (Now() - _last_input_recv_time + static_cast<uint32_t>(half)) *
                             static_cast<uint32_t>(_remote_frame_rate);
    const int remote_estimate = _last_received_input.frame + static_cast<int>(product / 1000);
    _local_frames_ahead = local_estimate - remote_estimate;
}

int UdpProtocol::RecommendFrameDelay() const {
    return _timesync.recommend_frame_wait_duration(false);
}

// Drops pending frames that the new generation replaces. A generation's number is its first frame,
// so for 120 the old frames 118 and 119 are kept for the peer, while the old 120 and 121 go.
void UdpProtocol::OnNewGeneration(int generation) {
    Log("OnNewGeneration generation: %d.\n", generation);
    std::deque<GameInput> kept;
    bool reached = false;
    for (const GameInput& pending : _pending_output) {
        // From the first frame of the new generation on, everything stays, so a call made after
        // some of its frames were queued does not lose them.
        if (!reached && pending.generation == generation) reached = true;
        if (!reached && pending.frame >= generation) {
            Log("Throwing away old generation pending output frame (%d, %d)\n", pending.generation,
                pending.frame);
            continue;
        }
        kept.push_back(pending);
    }
    _pending_output.swap(kept);
}

void UdpProtocol::QueueEvent(const Event& event) {
    if (event.type == Event::Synchronized) Log("%s (event: Synchronized).\n", "Queuing event");
    _event_queue.push_back(event);
}

// Reads only the payload fields that belong to the message's type. SendMsg calls it before the
// header is stamped, so it prints no sequence number.
void UdpProtocol::LogMsg(const char* prefix, const UdpMsg* msg) const {
    switch (msg->hdr.type) {
        case UdpMsg::SyncRequest:
            Log("%s sync-request (%d).\n", prefix, msg->u.sync_request.random_request);
            break;
        case UdpMsg::SyncReply:
            Log("%s sync-reply (%d).\n", prefix, msg->u.sync_reply.random_reply);
            break;
        case UdpMsg::QualityReport:
            Log("%s quality report.\n", prefix);
            break;
        case UdpMsg::QualityReply:
            Log("%s quality reply.\n", prefix);
            break;
        case UdpMsg::KeepAlive:
            Log("%s keep alive.\n", prefix);
            break;
        case UdpMsg::Input:
            Log("%s game-compressed-input (%d, %d) (+ %d bits).\n", prefix, msg->u.input.generation,
                msg->u.input.start_frame, msg->u.input.num_bits);
            break;
        case UdpMsg::InputAck:
            Log("%s input ack.\n", prefix);
            break;
        default:
            break;
    }
}

}  // namespace Rollback
