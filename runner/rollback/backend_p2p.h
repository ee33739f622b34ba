// The back end for two to four players on different machines: one peer endpoint per remote
// player and up to 32 spectators, either straight over the session's UDP socket or through a relay
// server (which also joins a room, learns the player count and this player's index, and carries
// chat, preferences, the player token, checksum reports and the start of the game). On top of the
// frame synchronisation it decides when the game starts, which frames every player has confirmed,
// when players are disconnected, the local input delay (fixed or following the latency), when the
// game should wait for its peers, and which checksums to report.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "runner/rollback/session.h"
#include "runner/rollback/sync.h"
#include "runner/rollback/udp.h"
#include "runner/rollback/udp_msg.h"
#include "runner/rollback/udp_proto.h"
#include "runner/rollback/udp_relay_proto.h"

namespace Rollback {

class Peer2PeerBackend : public Backend, public Udp::Callbacks {
public:
    static constexpr int kPredictionFrames = 8;
    static constexpr int kDefaultDisconnectTimeout = 5000;
    static constexpr int kDefaultDisconnectNotifyStart = 750;
    static constexpr int kRecommendationInterval = 240;
    static constexpr int kAdaptiveDelayInterval = 60;
    static constexpr int kFrameRateInterval = 30;
    static constexpr uint32_t kStatsInterval = 500;
    static constexpr int kNoFrame = 0x0EFFFFFF;  // "no frame yet" in the confirmation minimum

    // Direct: the players are known from the start.
    Peer2PeerBackend(SessionListener* listener, const char* game_name, uint16_t local_port, int num_players,
                     int input_size, int64_t build_id);
    // Through a relay server: the players come with the room.
    Peer2PeerBackend(SessionListener* listener, const char* game_name, int input_size, unsigned room_id,
                     const char* relay_address, uint16_t relay_port, int64_t build_id, bool manual_start,
                     bool use_player_prefs);
    ~Peer2PeerBackend() override;

    int32_t DoPoll() override;
    int32_t AddPlayer(Player& player, int& handle) override;
    int32_t AddLocalInput(int player, void* values, int size) override;
    int32_t SyncInput(void* values, int size, int& disconnect_flags) override;
    int32_t IncrementFrame() override;
    int32_t DisconnectPlayer(int player) override;
    int32_t GetNetworkStats(NetworkStats& stats, int player) override;
    int32_t SetFrameDelay(int frames) override;
    int32_t SetDisconnectTimeout(int ms) override;
    int32_t SetDisconnectNotifyStart(int ms) override;
    int32_t SetReportChecksum(bool on) override;
    int32_t SyncOnFrame(bool reset) override;
    int32_t StartGame() override;
    int32_t SendChatMsg(const char* text, int to) override;
    int32_t SetPlayerPrefs(char* data, unsigned size) override;
    int32_t SetPlayerToken(const char* token) override;
    int32_t SetExtraNetworkLatency(int ms) override;
    int32_t GetLastConfirmedFrame() override { return _sync.GetLastConfirmedFrame(); }
    void UpdateStats(Stats& stats) override;

    void OnMsg(sockaddr_in& from, UdpMsg* msg, int length) override;
    void OnRelayMsg(sockaddr_in& from, UdpRelayMsg* msg, int length) override;

    // For tests and the tools: the socket's bound port, the frame being simulated.
    uint16_t LocalPort() const;
    int FrameCount() const { return _sync.GetFrameCount(); }
    int RollbackFrames() const { return _sync.GetRollbackFrames(); }
    int32_t PacketsSent() const { return _udp.packets_sent; }
    int32_t BytesSent() const { return _udp.bytes_sent; }

private:
    class FrameRateCalculator {
    public:
        void Add(int frame, uint32_t time_ms);
        int GetAverage() const;

    private:
        int _count = 0;
        int _last_frame = -1;
        uint32_t _last_time = 0;
        int _samples[10] = {60, 60, 60, 60, 60, 60, 60, 60, 60, 60};
    };

    void DelayedInit(unsigned num_players, unsigned local_player);
    void OnUdpProtocolEvent(const UdpProtocol::Event& event, int player);
    void OnUdpProtocolPeerEvent(const UdpProtocol::Event& event, int queue);
    void OnUdpProtocolSpectatorEvent(const UdpProtocol::Event& event, int index);
    void OnRelayEvent(const UdpRelayProtocol::Event& event);
    void CheckInitialSync();
    void DisconnectPlayerQueue(int queue, int sync_to);
    int Poll2Players();
    int PollNPlayers();
    void PurgeUnconnectedPeers(uint32_t mask);
    void AdaptFrameDelay();
    void ReportChecksums(int total_min_confirmed);
    void PushToSpectators(int total_min_confirmed);
    std::vector<bool> PlayerIsActive() const;
    bool IsRunningEndpoint(int queue) const;
    void ResetConnectStatus();
    void Raise(const Event& event) { _callbacks->on_event(event); }

    SessionListener* _callbacks;
    std::unique_ptr<UdpRelayProtocol> _relay;
    Poll _poll;
    ConnectStatus _local_connect_status[UDP_MSG_MAX_PLAYERS];
    Sync _sync;
    Udp _udp;
    std::unique_ptr<UdpProtocol[]> _endpoints;
    std::array<UdpProtocol, kMaxSpectators> _spectators;
    int _num_spectators = 0;
    int _input_size;
    bool _synchronizing = true;
    bool _initialized = false;
    int _num_players = 0;
    int _next_recommended_sleep = 0;
    int _time_sync_frames = 0;
    int _next_spectator_frame = 0;
    int _next_checksum_frame = 0;
    bool _report_checksum = false;
    int _disconnect_timeout = kDefaultDisconnectTimeout;
    int _disconnect_notify_start = kDefaultDisconnectNotifyStart;
    uint32_t _room_id = 0;
    uint32_t _relay_ip = 0;
    uint16_t _relay_port = 0;
    uint32_t _stats_time = 0;
    uint32_t _stats_counters[4] = {};
    int _local_player = -1;
    bool _manual_start = false;
    bool _use_player_prefs = false;
    bool _start_received = false;
    bool _adaptive_frame_delay = false;
    FrameRateCalculator _frame_rate;
};

}  // namespace Rollback
