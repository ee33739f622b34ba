// One end of a rollback connection: the conversation with one remote peer (a player or a
// spectator) over the back end's shared socket. It synchronises in five nonce round trips, then
// streams this side's inputs as bit-coded differences (every unacknowledged frame in every
// message), rebuilds the peer's inputs and raises them as events, measures the round trip and
// exchanges frame rates and delays, notices silence, and can simulate delay and out-of-order
// delivery for tests.
#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <deque>
#include <memory>

#include "runner/rollback/game_input.h"
#include "runner/rollback/session.h"
#include "runner/rollback/sync.h"
#include "runner/rollback/time_sync.h"
#include "runner/rollback/udp.h"
#include "runner/rollback/udp_msg.h"

namespace Rollback {

// The socket and the local status array are borrowed and not deleted here, while queued messages
// are owned through unique_ptr. Init registers the object with the poll by its address, and
// copying is disabled.
class UdpProtocol : public IPollSink {
public:
    // A notice for the back end. Only the fields marked with the event's type carry a value; the
    // others keep their defaults.
    struct Event {
        enum Type : int32_t {
            Unknown = -1,
            Connected = 0,
            Synchronizing = 1,
            Synchronized = 2,
            Input = 3,
            Disconnected = 4,
            NetworkInterrupted = 5,
            NetworkResumed = 6,
        };
        Type type = Unknown;
        GameInput input;                 // Input
        int32_t total = 0, count = 0;    // Synchronizing
        int32_t disconnect_timeout = 0;  // NetworkInterrupted

        explicit Event(Type event_type = Unknown) : type(event_type) {}
    };

    // The last matching sync reply moves the state from Syncing straight to Running, and
    // Disconnect sets Disconnected from any state. IsSynchronized therefore tests for Running.
    enum State : int32_t { Syncing = 0, Synchronized = 1, Running = 2, Disconnected = 3 };

    static constexpr int kNumSyncPackets = 5;
    // This and the other intervals and timers below are in milliseconds and are checked only in
    // OnLoopPoll, so they are as exact as the polling is frequent.
    static constexpr uint32_t kSyncRetryInterval = 2000;
    static constexpr uint32_t kRunningRetryInterval = 200;
    static constexpr uint32_t kKeepAliveInterval = 200;
    static constexpr uint32_t kQualityReportInterval = 1000;
    static constexpr uint32_t kNetworkStatsInterval = 1000;
    static constexpr uint32_t kShutdownTimer = 5000;
    // Half of the 16-bit sequence range: a number up to this far ahead counts as newer, anything
    // beyond it as late.
    static constexpr int kMaxSeqDistance = 1 << 15;
    // Used only in the bandwidth figures, where it is added for each packet sent.
    static constexpr int kUdpHeaderSize = 28;

    UdpProtocol();
    ~UdpProtocol() override;
    UdpProtocol(const UdpProtocol&) = delete;
    UdpProtocol& operator=(const UdpProtocol&) = delete;

    void Init(Udp* udp, Poll& poll, int queue, uint32_t ip, uint16_t port, ConnectStatus* status,
              uint32_t room_id);
    void Synchronize();
    bool GetPeerConnectStatus(int id, int* frame) const;
    bool IsInitialized() const { return _udp != nullptr; }
    bool IsSynchronized() const { return _current_state == Running; }
    bool IsRunning() const { return _current_state == Running; }
    void SendInput(const GameInput& input);
    void SendInputAck();
    // Tells whether a datagram from the shared socket is meant for this end; it changes nothing.
    bool HandlesMsg(const sockaddr_in& from, const UdpMsg* msg) const;
    void OnMsg(const UdpMsg* msg, int len);
    void Disconnect();
    void GetNetworkStats(NetworkStats& stats) const;
    // Takes the oldest event and returns false when there is none, leaving out untouched, so
    // callers can loop until it fails.
    bool GetEvent(Event& out);
    void SetLocalFrameDelay(int local_frame, int frame_delay);
    int RecommendFrameDelay() const;
    // Milliseconds of silence before the Disconnected event. Zero turns off both this and the
    // interruption notice, which is checked only when a timeout is set.
    void SetDisconnectTimeout(int timeout) { _disconnect_timeout = static_cast<uint32_t>(timeout); }
    // Should be below the disconnect timeout, since the event reports the difference as the time
    // left. Zero turns off the notice alone.
    void SetDisconnectNotifyStart(int timeout) { _disconnect_notify_start = static_cast<uint32_t>(timeout); }
    void OnNewGeneration(int generation);
    bool OnLoopPoll() override;

    // What the back end reads and writes directly.
    bool is_local = false;
    // Simulated delay in milliseconds, read from the configuration at construction. It holds back
    // both sending and receiving, so the measured round trip contains it twice; 0 turns it off.
    int32_t send_latency = 0;
    // Travels as an int8_t in quality reports, so it must not exceed 127.
    int32_t local_frame_rate = 60;
    State current_state() const { return _current_state; }
    bool connected() const { return _connected; }
    int32_t round_trip_time() const { return _round_trip_time; }
    int32_t remote_frame_rate() const { return _remote_frame_rate; }
    int32_t remote_frame_delay() const { return _remote_frame_delay; }
    int32_t local_frames_ahead() const { return _local_frames_ahead; }
    int32_t queue() const { return _queue; }
    size_t pending_output() const { return _pending_output.size(); }

private:
    struct QueueEntry {
        // When the message was queued in _send_queue, but when it comes due in _receive_queue.
        uint32_t queue_time;
        sockaddr_in dest_addr;
        std::unique_ptr<UdpMsg> msg;
        int length = 0;  // a received datagram's length
    };

    void LogMsg(const char* prefix, const UdpMsg* msg) const;
    void QueueEvent(const Event& event);
    void SendSyncRequest();
    void SendMsg(std::unique_ptr<UdpMsg> msg);
    void PumpSendQueue();
    void PumpReceiveQueue();
    void SendToPeer(UdpMsg* msg, const sockaddr_in& dest);
    void SendPendingOutput();
    void HandleMsg(const UdpMsg* msg, int len);
    bool OnSyncRequest(const UdpMsg* msg);
    bool OnSyncReply(const UdpMsg* msg);
    bool OnInput(const UdpMsg* msg);
    bool OnInputAck(const UdpMsg* msg);
    bool OnQualityReport(const UdpMsg* msg);
    bool OnQualityReply(const UdpMsg* msg);
    // Whether the stream of an input message continues this end's sequence and keeps to its
    // bounds: only then is any of it taken (a peer's message is outside input).
    bool IsAcceptableInput(const UdpMsg* msg) const;
    void DropAckedOutput(int32_t acked_generation, int32_t acked_frame);
    int GetJitter() const;

    Udp* _udp = nullptr;
    sockaddr_in _peer_addr{};
    uint16_t _magic_number = 0;
    int32_t _queue = -1;
    // Zero until the handshake completes; from then on it identifies the peer in every message.
    uint16_t _remote_magic_number = 0;
    bool _connected = false;
    int32_t _oop_percent = 0;
    // The one message held back to arrive out of order. A null msg means that the slot is free.
    struct {
        uint32_t send_time = 0;
        sockaddr_in dest_addr{};
        std::unique_ptr<UdpMsg> msg;
    } _oo_packet;
    std::deque<QueueEntry> _send_queue;
    std::deque<QueueEntry> _receive_queue;
    int32_t _round_trip_time = 0;
    int32_t _packets_sent = 0;
    int32_t _bytes_sent = 0;
    int32_t _kbps_sent = 0;
    uint32_t _stats_start_time = 0;
    ConnectStatus* _local_connect_status = nullptr;
    // The peer's view of all players, merged in OnInput so that disconnects stay and newer
    // generations win.
    ConnectStatus _peer_connect_status[UDP_MSG_MAX_PLAYERS];
    State _current_state = Syncing;
    uint32_t _roundtrips_remaining = 0;
    // The nonce of the latest sync request, the only one whose reply is accepted.
    uint32_t _random = 0;
    bool _sync_request_seen = false;
    uint32_t _last_quality_report_time = 0;
    uint32_t _last_network_stats_interval = 0;
    // Also set when OnLoopPoll resends, so it paces the resends and is not purely a time of
    // receipt.
    uint32_t _last_input_packet_recv_time = 0;
    int32_t _local_frames_ahead = 0;
    int32_t _remote_frame_rate = 60;
    int32_t _local_frame_delay = 0;
    int32_t _remote_frame_delay = 0;
    // Unacknowledged local inputs, oldest first. DropAckedOutput stops at the first frame not
    // covered, so it relies on this order.
    std::deque<GameInput> _pending_output;
    // The peer's newest input, rebuilt from the differences. It is both the base for decoding the
    // next frame and the source of the acknowledgements sent back.
    GameInput _last_received_input;
    // When the last new frame arrived. While it is 0, SetLocalFrameDelay makes no estimate.
    uint32_t _last_input_recv_time = 0;
    GameInput _last_sent_input;
    GameInput _last_acked_input;
    uint32_t _last_send_time = 0;
    uint32_t _last_recv_time = 0;
    uint32_t _last_sync_request_time = 0;
    uint32_t _shutdown_timeout = 0;
    // Set by whichever comes first, the silence timeout or the peer's request, so that the back
    // end gets one Disconnected event.
    bool _disconnect_event_sent = false;
    uint32_t _disconnect_timeout = 0;
    uint32_t _disconnect_notify_start = 0;
    bool _disconnect_notify_sent = false;
    uint16_t _next_send_seq = 0;
    // Holds the number of the last accepted message, not the one after it, so a difference of 0 is
    // a repeat.
    uint16_t _next_recv_seq = 0;
    TimeSync _timesync;
    std::deque<Event> _event_queue;
    uint32_t _room_id = 0;
};

}  // namespace Rollback
