// The client side of the conversation with a relay server: pings it, asks to join a room (room,
// build stamp, player token, round trip), learns the room size and its own index or the reason
// for a refusal, keeps pinging, and carries chat, player preferences, checksum reports and the
// start of the game. Every message but pings and acknowledgements is numbered and sent again on
// every poll until the server acknowledges it; chat, preferences and the start of the game are
// released to the back end strictly in their sequence.
#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <queue>
#include <vector>

#include "runner/rollback/session.h"
#include "runner/rollback/udp.h"
#include "runner/rollback/udp_relay_msg.h"

namespace Rollback {

class UdpRelayProtocol : public IPollSink {
public:
    struct Event {
        enum Type : int32_t {
            kConnected = 0,
            kConnectionRejected = 1,
            kGameFull = 2,
            kStartGame = 3,
            kEndGame = 4,
            kNotSupportedProtocolVersion = 5,
            kChatMsg = 6,
            kPlayerPrefs = 7,
            kHighLatency = 8,
        };
        Type type = kConnected;
        int32_t room_size = 0, you = 0;  // kConnected
        uint32_t peers = 0;              // kStartGame
        uint32_t seq = 0;                // kStartGame, kChatMsg, kPlayerPrefs
        uint8_t reason = 0;              // kNotSupportedProtocolVersion
        char text[kRelayTextSize] = {};  // kEndGame, kNotSupportedProtocolVersion, kChatMsg (128)
        int32_t src = 0, dest = 0;       // kChatMsg
        int32_t player = 0;              // kPlayerPrefs
        uint32_t length = 0;
        uint8_t data[kRelayPrefsSize] = {};
    };

    enum State : int32_t {
        RelayIdle = 0,
        RelayProbing = 1,
        RelayAwaitPong = 2,
        RelayAwaitInfo = 3,
        RelayInRoom = 4
    };

    static constexpr uint32_t kProbePings = 3;
    static constexpr uint32_t kPongWait = 2000;
    static constexpr uint32_t kRoomPingInterval = 1000;
    static constexpr int kRttWindow = 10;
    static constexpr uint32_t kChatSpacing = 100;
    static constexpr int kSendBufferSize = 1200;
    static constexpr int32_t kLongestRoundTrip = 60000;  // ms: a longer one is taken as this
    // How far ahead of the one a stream waits for an ordered event may be and still be kept.
    static constexpr uint32_t kOrderingWindow = 256;

    UdpRelayProtocol(Udp* udp, uint32_t room_id, uint32_t relay_ip, uint16_t relay_port, int64_t build_id,
                     bool use_player_prefs);
    ~UdpRelayProtocol() override;
    UdpRelayProtocol(const UdpRelayProtocol&) = delete;
    UdpRelayProtocol& operator=(const UdpRelayProtocol&) = delete;

    int32_t SetPlayerToken(const char* token);
    void SendStartGameRequest(uint32_t peers);
    void SendChecksumReport(int frame, int checksum);
    void SendChatMsg(const char* text, int dest);
    void SetPlayerPrefs(const char* data, uint32_t length);
    bool HandlesMsg(const sockaddr_in& from) const;
    void OnMsg(const UdpRelayMsg* msg);
    bool GetEvent(Event& out);
    void GetNetworkStats(NetworkStats& stats) const;
    void UpdateNetworkStats();
    bool OnLoopPoll() override;

    State state() const { return _state; }
    bool InRoom() const { return _state == RelayInRoom; }
    float avg_rtt() const { return _avg_rtt; }
    int32_t send_latency = 0;
    size_t WaitingForAck() const { return _msg_by_id.size(); }

private:
    struct Timed {
        uint32_t time;
        std::unique_ptr<UdpRelayMsg> msg;
    };
    struct LaterSeq {
        bool operator()(const Event& a, const Event& b) const { return a.seq > b.seq; }
    };

    void SendPing();
    void SendRoomInfoRequest();
    void SendReliableMsg(std::unique_ptr<UdpRelayMsg> msg);
    void SendUnreliableMsg(std::unique_ptr<UdpRelayMsg> msg);
    void SendMsgAck(uint32_t id);
    void SendNow(const UdpRelayMsg& msg);
    void ProcessSendQueue();
    void ProcessReceiveQueue();
    void HandleMsg(const UdpRelayMsg* msg);
    bool HandleReliableMsg(const UdpRelayMsg* msg);
    bool OnMsgAck(uint32_t id);
    void OnPong(uint32_t time);
    void QueueEvent(const Event& event);
    void ProcessOrderingBuffer();
    void LogMsg(const char* prefix, const UdpRelayMsg* msg) const;
    void LogEvent(const char* prefix, const Event& event) const;
    int GetJitter() const;

    Udp* _udp;
    uint32_t _room_id;
    sockaddr_in _relay_addr{};
    int64_t _build_id;
    bool _use_player_prefs;
    uint8_t _player_token[16] = {};
    uint32_t _next_message_id = 0;
    std::map<int32_t, uint32_t> _event_seq;  // next expected number per ordered stream
    std::map<uint8_t, uint32_t> _send_seq;   // next number to send per stream
    uint32_t _last_chat_send_time = 0;
    State _state = RelayIdle;
    std::map<uint32_t, Timed> _msg_by_id;
    std::deque<Timed> _receive_queue;
    std::deque<Event> _event_queue;
    std::priority_queue<Event, std::vector<Event>, LaterSeq> _ordering;
    uint32_t _last_ping_time = 0;
    uint32_t _ping_count = 0;
    uint32_t _pong_count = 0;
    uint32_t _rtt_count = 0;
    int32_t _rtt_sum = 0;
    float _avg_rtt = 0;
    int32_t _rtt_samples[kRttWindow] = {};
    int32_t _packets_sent = 0;
    int32_t _bytes_sent = 0;
    int32_t _kbps_sent = 0;
    uint32_t _stats_start_time = 0;
};

}  // namespace Rollback
