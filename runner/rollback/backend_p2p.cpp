/*
 * Runs one machine's side of a rollback session in which peers exchange inputs, either at given
 * addresses or through a relay that assigns the room. The game feeds AddLocalInput, reads every
 * player's inputs back with SyncInput and ends a frame with IncrementFrame. That call leads into
 * DoPoll, which pumps the sockets, turns endpoint and relay events into session events and inputs,
 * corrects the simulation and works out the newest confirmed frame. _local_connect_status is the
 * shared record of each player's last frame, generation and disconnection, handed to both _sync
 * and the endpoints. Inputs are refused until CheckInitialSync has ended the synchronizing phase.
 */
#include "runner/rollback/backend_p2p.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "runner/rollback/address.h"
#include "runner/rollback/rollback_platform.h"

namespace Rollback {

namespace {
constexpr char kSource[] = "multiplayer/lib/backends/p2p";

// How far past the frame being simulated a peer's new generation may begin: a generation begins
// where the players met, never far from where this machine is.
constexpr int kGenerationWindow = 2 * InputQueue::kSize;
}  // namespace

// Turns the frames passed since the previous call into a rate and stores it in a ring of ten
// samples. The first call has nothing to compare with, so it just records the frame and time. A
// repeated or older frame is ignored, which lets DoPoll call this several times on one frame.
void Peer2PeerBackend::FrameRateCalculator::Add(int frame, uint32_t time_ms) {
    if (frame <= _last_frame) return;
    if (_last_frame >= 0) {
        // Subtracting in 32 bits before widening keeps the interval right when the millisecond
        // clock wraps past its maximum.
        const double elapsed = static_cast<double>(static_cast<uint32_t>(time_ms - _last_time));
        // For example, 30 frames in 500 ms give 30 * 1000 / 500 = 60. With no time elapsed the
        // slot keeps its former sample, which avoids a division by zero, yet the ring still moves
        // on.
        _samples[_count % 10] = elapsed > 0 ? static_cast<int>(lround((frame - _last_frame) * 1000 / elapsed))
                                            : _samples[_count % 10];
        ++_count;
    }
    _last_frame = frame;
    _last_time = time_ms;
}

int Peer2PeerBackend::FrameRateCalculator::GetAverage() const {
    float sum = 0;
    for (int sample : _samples) sum += static_cast<float>(sample);
    // The divisor is ten however many samples have arrived, so the average climbs gradually at the
    // start: three samples of 60 beside seven zeros give 18.
    return static_cast<int>(lroundf(sum / 10.0f));
}

// Sets up a session whose player count is known from the start. The endpoints are allocated here
// but have no address yet; AddPlayer has to be called for each player before there is anybody to
// synchronize with.
Peer2PeerBackend::Peer2PeerBackend(SessionListener* listener, const char*, uint16_t local_port,
                                   int num_players, int input_size, int64_t)
    : _callbacks(listener), _sync(_local_connect_status), _input_size(input_size) {
    ROLLBACK_ASSERT(num_players <= UDP_MSG_MAX_PLAYERS, "num_players <= UDP_MSG_MAX_PLAYERS", kSource);
    _num_players = num_players;
    Sync::Config config;
    config.callbacks = listener;
    config.num_prediction_frames = kPredictionFrames;
    config.num_players = num_players;
    config.input_size = input_size;
    _sync.Init(config);
    _udp.InitSocket(local_port, &_poll, this);
    _endpoints = std::make_unique<UdpProtocol[]>(static_cast<size_t>(num_players));
    ResetConnectStatus();
    _initialized = true;
}

// Sets up a session through a relay. Neither the player count nor the local index is known yet, so
// _sync and the endpoints wait until the relay's kConnected event reaches DelayedInit.
Peer2PeerBackend::Peer2PeerBackend(SessionListener* listener, const char*, int input_size, unsigned room_id,
                                   const char* relay_address, uint16_t relay_port, int64_t build_id,
                                   bool manual_start, bool use_player_prefs)
    : _callbacks(listener),
      _sync(_local_connect_status),
      _input_size(input_size),
      _room_id(room_id),
      _relay_port(relay_port),
      _manual_start(manual_start),
      _use_player_prefs(use_player_prefs) {
    _udp.InitSocket(0, &_poll, this);
    if (!ParseAddress(relay_address, _relay_ip)) Log("Failed to parse relay address %s\n", relay_address);
    _relay =
        std::make_unique<UdpRelayProtocol>(&_udp, room_id, _relay_ip, relay_port, build_id, use_player_prefs);
    // The relay protocol must be on the poll loop from here on, because DoPoll does nothing but
    // pump until the relay reports being in the room.
    _poll.RegisterLoop(_relay.get());
    ResetConnectStatus();
}

Peer2PeerBackend::~Peer2PeerBackend() = default;

// The cast yields null when there is no socket or when it is another kind of socket than
// UdpSocket; both cases give 0.
uint16_t Peer2PeerBackend::LocalPort() const {
    const auto* socket = dynamic_cast<const UdpSocket*>(_udp.Socket());
    return socket != nullptr ? socket->BoundPort() : 0;
}

// Clears every slot of the array, not just those of the current players. Generation -1 lies below
// any real generation, so a peer's first input passes the order check in OnUdpProtocolPeerEvent,
// and last frame -1 is what PurgeUnconnectedPeers asserts before the start.
void Peer2PeerBackend::ResetConnectStatus() {
    for (ConnectStatus& status : _local_connect_status) {
        status.disconnected = false;
        status.generation = -1;
        status.last_frame = -1;
    }
}

// Completes the relay constructor once the room is known. It must run before any endpoint is used,
// since it allocates them, and the caller has to check the ranges first, as OnRelayEvent does.
void Peer2PeerBackend::DelayedInit(unsigned num_players, unsigned local_player) {
    Log("Delayed Init num_players: %u, local_player: %u.\n", num_players, local_player);
    ROLLBACK_ASSERT(num_players > 0, "num_players > 0", kSource);
    ROLLBACK_ASSERT(num_players <= UDP_MSG_MAX_PLAYERS, "num_players <= UDP_MSG_MAX_PLAYERS", kSource);
    _num_players = static_cast<int>(num_players);
    _local_player = static_cast<int>(local_player);
    Sync::Config config;
    config.callbacks = _callbacks;
    config.num_prediction_frames = kPredictionFrames;
    config.num_players = _num_players;
    config.input_size = _input_size;
    _sync.Init(config);
    _endpoints = std::make_unique<UdpProtocol[]>(num_players);
    ResetConnectStatus();
    // Every slot, the local one included, is first added as a remote player at the relay's
    // address, which also switches the session to synchronizing. The local slot is taken out again
    // after the loop.
    for (int i = 0; i < _num_players; ++i) {
        Player player;
        player.type = PLAYER_REMOTE;
        player.player_num = i + 1;
        player.ip_address = _relay_ip;
        player.port = _relay_port;
        int handle = 0;
        AddPlayer(player, handle);
    }
    if (_local_player >= 0 && _local_player < _num_players) {
        // Nobody answers for this machine's own slot, so its endpoint is stopped. Marking it local
        // keeps it out of IsRunningEndpoint, out of the sends in AddLocalInput and out of the wait
        // in CheckInitialSync.
        _endpoints[static_cast<size_t>(_local_player)].Disconnect();
        _endpoints[static_cast<size_t>(_local_player)].is_local = true;
    }
    _initialized = true;
}

// Tells whether a queue belongs to a remote peer that takes part now. The is_local test is needed
// because with a relay the local slot has an initialized endpoint too.
bool Peer2PeerBackend::IsRunningEndpoint(int queue) const {
    const UdpProtocol& endpoint = _endpoints[static_cast<size_t>(queue)];
    return endpoint.IsInitialized() && endpoint.IsRunning() && !endpoint.is_local;
}

// The local player counts as active without an endpoint test; the others count while their
// endpoint runs. _sync receives this list with each local input and each SyncOnFrame request.
std::vector<bool> Peer2PeerBackend::PlayerIsActive() const {
    std::vector<bool> active(static_cast<size_t>(_num_players));
    for (int i = 0; i < _num_players; ++i)
        active[static_cast<size_t>(i)] = i == _local_player || IsRunningEndpoint(i);
    return active;
}

// Does one round of session work. The order matters: incoming events deliver remote inputs first,
// then CheckSimulation acts on them, and just then is the confirmed frame computed and passed on.
int32_t Peer2PeerBackend::DoPoll() {
    // Before the relay has let this machine into the room there may be no endpoints to visit, so
    // the sockets are pumped and nothing more.
    if (_relay && !_relay->InRoom()) {
        _poll.Pump();
        return RESULT_OK;
    }
    // IncrementFrame ends by calling this method, so a frame advanced while _sync is replaying
    // arrives here again. Returning keeps new events from changing the state in the middle of the
    // replay.
    if (_sync.InRollback()) return RESULT_OK;
    _poll.Pump();
    if (_relay) {
        UdpRelayProtocol::Event relay_event;
        while (_relay->GetEvent(relay_event)) OnRelayEvent(relay_event);
    }
    UdpProtocol::Event event;
    for (int i = 0; i < _num_players; ++i) {
        while (_endpoints[static_cast<size_t>(i)].GetEvent(event)) OnUdpProtocolPeerEvent(event, i);
    }
    for (int i = 0; i < _num_spectators; ++i) {
        while (_spectators[static_cast<size_t>(i)].GetEvent(event)) OnUdpProtocolSpectatorEvent(event, i);
    }
    // The start is tried on each poll and not just on events, since is_ready_to_start can turn
    // true without any message arriving.
    if (!_initialized || _synchronizing) {
        CheckInitialSync();
        return RESULT_OK;
    }
    const int current = _sync.GetFrameCount();
    if (_adaptive_frame_delay && current % kAdaptiveDelayInterval == 0) AdaptFrameDelay();
    _sync.CheckSimulation();
    // Several polls may fall on the same frame; FrameRateCalculator::Add drops the repeats, so
    // each sampled frame counts once.
    if (current % kFrameRateInterval == 0) {
        _frame_rate.Add(current, RollbackPlatform::GetCurrentTimeMS());
        for (int i = 0; i < _num_players; ++i)
            _endpoints[static_cast<size_t>(i)].local_frame_rate = _frame_rate.GetAverage();
    }
    // Endpoints are told the local delay on every round, so that a change made by SetFrameDelay or
    // AdaptFrameDelay reaches them.
    const int local_delay = _local_player >= 0 ? _sync.GetFrameDelay(_local_player) : 0;
    for (int i = 0; i < _num_players; ++i)
        _endpoints[static_cast<size_t>(i)].SetLocalFrameDelay(current, local_delay);

    int total_min_confirmed = _num_players <= 2 ? Poll2Players() : PollNPlayers();
    // With every player gone nothing is confirmed beyond the frames that exist.
    if (total_min_confirmed == kNoFrame) total_min_confirmed = _sync.GetFrameCount() - 1;
    ReportChecksums(total_min_confirmed);
    Log("last confirmed frame in p2p backend is %d.\n", total_min_confirmed);
    if (total_min_confirmed >= 0) {
        ROLLBACK_ASSERT(total_min_confirmed != INT_MAX, "total_min_confirmed != INT_MAX", kSource);
        // Spectators are served before _sync is given the new confirmed frame, because
        // PushToSpectators still reads the inputs of those frames from _sync.
        PushToSpectators(total_min_confirmed);
        Log("setting confirmed frame in sync to %d.\n", total_min_confirmed);
        _sync.SetLastConfirmedFrame(total_min_confirmed);
    }
    // Considers asking the game to wait for slower peers. The next check is fixed even if no wait
    // comes out of this one: after a check at frame N, the next takes place no earlier than N +
    // kRecommendationInterval + 1.
    if (current > _next_recommended_sleep) {
        _next_recommended_sleep = current + kRecommendationInterval;
        int interval = 0;
        for (int i = 0; i < _num_players; ++i) {
            // The largest recommendation wins, so one wait is long enough for the peer that needs
            // it most.
            if (IsRunningEndpoint(i))
                interval = std::max(interval, _endpoints[static_cast<size_t>(i)].RecommendFrameDelay());
        }
        if (interval > 0) {
            // A running total of the frames recommended, shown by UpdateStats; it does not measure
            // whether the game really waited.
            _time_sync_frames += interval;
            Event sync_event(EVENT_TIME_SYNC);
            sync_event.u.timesync.frames_ahead = interval;
            Raise(sync_event);
        }
    }
    return RESULT_OK;
}

// Sends the spectators each newly confirmed frame once and in order, with _next_spectator_frame
// remembering where to go on. Frames pile up over several polls if confirmation stalls, and the
// loop then sends them all at once.
void Peer2PeerBackend::PushToSpectators(int total_min_confirmed) {
    if (_num_spectators == 0) return;
    // Only frames this machine has simulated and still holds.
    const int last = std::min(total_min_confirmed, _sync.GetFrameCount() - 1);
    while (_next_spectator_frame <= last) {
        Log("pushing frame %d to spectators.\n", _next_spectator_frame);
        GameInput input;
        // One input carries the bytes of all players together: with 2 players and 4 bytes each it
        // is 8 bytes long. The clamp keeps the size between one byte and what a GameInput can
        // hold.
        input.init(nullptr, std::clamp(_num_players * _input_size, 1, GameInput::kCapacity));
        input.frame = _next_spectator_frame;
        input.generation = _sync.GetCurrentGeneration();
        _sync.GetConfirmedInputs(input.bits, input.size, _next_spectator_frame);
        for (int i = 0; i < _num_spectators; ++i) {
            _spectators[static_cast<size_t>(i)].SendInput(input);
        }
        ++_next_spectator_frame;
    }
}

// Derives a local input delay from the network latency, at 60 frames per second. Polling calls it
// while adaptive delay is on; without a known local player there is no queue to adjust.
void Peer2PeerBackend::AdaptFrameDelay() {
    if (_local_player < 0) return;
    // avg_rtt counts here as one way from player to player through the relay, so twice its value
    // stands for the full round trip. Without a relay kNoFrame serves as a very large start value
    // for the minimum below.
    int rtt = _relay ? static_cast<int>(2 * _relay->avg_rtt()) : kNoFrame;
    bool any_peer = false;
    for (int i = 0; i < _num_players; ++i) {
        if (i == _local_player || !_endpoints[static_cast<size_t>(i)].IsInitialized()) continue;
        any_peer = true;
    }
    int target = 0;
    if (!any_peer) {
        if (!_relay) return;
        target = static_cast<int>(_relay->avg_rtt()) * 60 / 1000;
    } else {
        for (int i = 0; i < _num_players; ++i) {
            const UdpProtocol& endpoint = _endpoints[static_cast<size_t>(i)];
            // The fastest route decides: the relay estimate or the shortest round trip among the
            // connected peers.
            if (i != _local_player && endpoint.connected()) rtt = std::min(rtt, endpoint.round_trip_time());
        }
        // No relay and no connected peer leaves nothing measured, so the delay stays as it is.
        if (rtt == kNoFrame) return;
        // Half the round trip in frames, rounded down: 100 ms gives 50 * 60 / 1000 = 3 frames,
        // while 30 ms gives 0.
        const int latency_frames = (rtt / 2) * 60 / 1000;
        int extra = 0;
        for (int i = 0; i < _num_players; ++i) {
            const UdpProtocol& endpoint = _endpoints[static_cast<size_t>(i)];
            // A peer whose own delay is shorter than the latency raises the local delay by the
            // difference. With a latency of 3 frames and a peer delay of 1, extra is 2 and the
            // target 5; with a peer delay of 3 or more, extra stays 0 and the target is 3.
            if (i != _local_player && endpoint.connected())
                extra = std::max(extra, latency_frames - endpoint.remote_frame_delay());
        }
        target = latency_frames + extra;
    }
    // A target of 0 leaves the present delay unchanged instead of removing it.
    if (target > 0) _sync.AdjustFrameDelay(_local_player, target);
}

// Finds the confirmed frame for at most two players as the lowest last frame of those still
// connected. No third player can hold a differing view of a queue, so each endpoint is asked just
// about its own player, and the frame it reports is not used.
int Peer2PeerBackend::Poll2Players() {
    int total = kNoFrame;
    for (int i = 0; i < _num_players; ++i) {
        bool connected = true;
        int ignore = 0;
        if (IsRunningEndpoint(i))
            connected = _endpoints[static_cast<size_t>(i)].GetPeerConnectStatus(i, &ignore);
        ConnectStatus& status = _local_connect_status[i];
        if (!status.disconnected) total = std::min(status.last_frame, total);
        Log("  local endp: connected = %d, last_received = %d, total_min_confirmed = %d.\n",
            !status.disconnected, status.last_frame, total);
        if (!connected && !status.disconnected) {
            Log("disconnecting i %d by remote request.\n", i);
            // The peer has declared itself gone. It is cut off at the lowest frame found so far,
            // which already includes its own last frame.
            DisconnectPlayerQueue(i, total);
        }
        Log("  total_min_confirmed = %d.\n", total);
    }
    return total;
}

// Finds the confirmed frame for three or more players. A frame of a queue counts as confirmed when
// this machine and every running peer have received it, so each queue takes the minimum over all
// their reports and the total is the minimum over the queues.
int Peer2PeerBackend::PollNPlayers() {
    int total = kNoFrame;
    for (int queue = 0; queue < _num_players; ++queue) {
        bool queue_connected = true;
        int queue_min = kNoFrame;
        Log("considering queue %d.\n", queue);
        for (int i = 0; i < _num_players; ++i) {
            if (IsRunningEndpoint(i)) {
                int last_received = 0;
                const bool connected =
                    _endpoints[static_cast<size_t>(i)].GetPeerConnectStatus(queue, &last_received);
                queue_connected = queue_connected && connected;
                queue_min = std::min(last_received, queue_min);
                Log("  endpoint %d: connected = %d, last_received = %d, queue_min_confirmed = %d.\n", i,
                    connected, last_received, queue_min);
            } else {
                Log("  endpoint %d: ignoring... not running.\n", i);
            }
        }
        ConnectStatus& status = _local_connect_status[queue];
        // Once a queue is disconnected here, its local last frame no longer limits it. It still
        // counts through the peers' reports for as long as all of them call it connected.
        if (!status.disconnected) queue_min = std::min(status.last_frame, queue_min);
        Log("  local endp: connected = %d, last_received = %d, queue_min_confirmed = %d.\n",
            !status.disconnected, status.last_frame, queue_min);
        if (queue_connected) {
            // A queue that some peer reports as disconnected does not enter the total, so a
            // departed player cannot hold confirmation back.
            total = std::min(queue_min, total);
        } else if (!status.disconnected || status.last_frame > queue_min) {
            Log("disconnecting queue %d by remote request.\n", queue);
            DisconnectPlayerQueue(queue, queue_min);
        }
        Log("  total_min_confirmed = %d.\n", total);
    }
    return total;
}

// Sends checksums of confirmed frames to the relay, closely spaced at the start of a generation
// and sparsely afterwards. A frame must be both confirmed and saved before its turn comes.
void Peer2PeerBackend::ReportChecksums(int total_min_confirmed) {
    if (!_report_checksum) return;
    const int generation = _sync.GetCurrentGeneration();
    constexpr int kEveryFrameFor = 10;
    constexpr int kThenEvery = 60;
    while (_next_checksum_frame <= total_min_confirmed &&
           _next_checksum_frame <= _sync.GetLastSavedFrameNumber()) {
        int32_t checksum = 0;
        if (_sync.TryGetChecksum(_next_checksum_frame, checksum)) {
            Log("Report checksum of confirmed frame: %i, checksum: %i.\n", _next_checksum_frame, checksum);
            if (_relay) _relay->SendChecksumReport(_next_checksum_frame, checksum);
        }
        // With generation 100, frames 100 to 110 are taken one by one, then 170, 230 and so on.
        // The position also advances when no checksum was found, so that frame is passed over.
        _next_checksum_frame += _next_checksum_frame < generation + kEveryFrameFor ? 1 : kThenEvery;
    }
}

// Registers a spectator, a remote player or the local player. Player numbers start at 1 and queues
// at 0, so player 1 gets handle 0; the handle is written for players and not for spectators.
int32_t Peer2PeerBackend::AddPlayer(Player& player, int& handle) {
    if (player.type == PLAYER_SPECTATOR) {
        if (_num_spectators == kMaxSpectators) return RESULT_TOO_MANY_SPECTATORS;
        // Spectators can join just during synchronizing, since CheckInitialSync must wait for them
        // and they are sent frames from the beginning.
        if (!_synchronizing) return RESULT_INVALID_REQUEST;
        const int index = _num_spectators++;
        UdpProtocol& spectator = _spectators[static_cast<size_t>(index)];
        spectator.Init(&_udp, _poll, kSpectatorQueueBase + index, player.ip_address, player.port,
                       _local_connect_status, _room_id);
        spectator.SetDisconnectTimeout(_disconnect_timeout);
        spectator.SetDisconnectNotifyStart(_disconnect_notify_start);
        spectator.Synchronize();
        return RESULT_OK;
    }
    if (player.player_num < 1 || player.player_num > _num_players) return RESULT_PLAYER_OUT_OF_RANGE;
    const int queue = player.player_num - 1;
    handle = queue;
    if (player.type == PLAYER_REMOTE) {
        // Set before the handshake starts, so that inputs are refused and CheckInitialSync waits
        // for this peer.
        _synchronizing = true;
        UdpProtocol& endpoint = _endpoints[static_cast<size_t>(queue)];
        endpoint.Init(&_udp, _poll, queue, player.ip_address, player.port, _local_connect_status, _room_id);
        endpoint.SetDisconnectTimeout(_disconnect_timeout);
        endpoint.SetDisconnectNotifyStart(_disconnect_notify_start);
        endpoint.Synchronize();
    } else {
        _local_player = queue;
        _endpoints[static_cast<size_t>(queue)].is_local = true;
    }
    return RESULT_OK;
}

// Records the local input and sends what _sync stored to the remote players. The stored list may
// be empty or hold several inputs, so the number sent need not match the number of calls.
int32_t Peer2PeerBackend::AddLocalInput(int player, void* values, int size) {
    // Frames being replayed already have their inputs, so a new one is refused.
    if (_sync.InRollback()) return RESULT_IN_ROLLBACK;
    if (_synchronizing || !_initialized) return RESULT_NOT_SYNCHRONIZED;
    if (player < 0 || player >= _num_players || size < 1 || size > GameInput::kCapacity)
        return RESULT_INVALID_REQUEST;
    GameInput input;
    input.init(static_cast<const char*>(values), size);
    std::vector<GameInput> stored;
    int32_t result = _sync.AddLocalInput(player, input, PlayerIsActive(), stored);
    if (result != RESULT_OK) return result;
    if (!stored.empty()) {
        const GameInput& last = stored.back();
        Log("setting local connect status for local queue %d to (%d, %d).\n", player, last.generation,
            last.frame);
        // The status has to show the newest stored frame, since Poll2Players and PollNPlayers take
        // the local player's progress from it; it is set before the endpoints send.
        _local_connect_status[player].generation = last.generation;
        _local_connect_status[player].last_frame = last.frame;
        // Every stored input is sent, not just the last: within a generation the receiver accepts
        // nothing but the frame after the one it has, so a gap would make it drop all that
        // follows.
        for (const GameInput& each : stored) {
            for (int i = 0; i < _num_players; ++i) {
                if (_endpoints[static_cast<size_t>(i)].IsInitialized() &&
                    !_endpoints[static_cast<size_t>(i)].is_local)
                    _endpoints[static_cast<size_t>(i)].SendInput(each);
            }
        }
    }
    return RESULT_OK;
}

// Hands out the inputs of all players for the current frame. Unlike AddLocalInput it does not
// refuse during a rollback, so replayed frames can fetch theirs too.
int32_t Peer2PeerBackend::SyncInput(void* values, int size, int& disconnect_flags) {
    if (_synchronizing || !_initialized) return RESULT_NOT_SYNCHRONIZED;
    disconnect_flags = _sync.SynchronizeInputs(values, size);
    return RESULT_OK;
}

int32_t Peer2PeerBackend::IncrementFrame() {
    Log("End of frame (%d)...\n", _sync.GetFrameCount());
    _sync.IncrementFrame();
    DoPoll();
    return RESULT_OK;
}

int32_t Peer2PeerBackend::DisconnectPlayer(int player) {
    if (player < 0 || player >= _num_players) return RESULT_PLAYER_OUT_OF_RANGE;
    if (_local_connect_status[player].disconnected) return RESULT_PLAYER_DISCONNECTED;
    // Leaving locally means dropping every remote player. The cut is the current frame, which
    // DisconnectPlayerQueue does not treat as past, so nothing is simulated again.
    if (player == _local_player) {
        const int current = _sync.GetFrameCount();
        Log("Disconnecting local player %d at frame %d by user request.\n", player, current);
        for (int i = 0; i < _num_players; ++i) {
            if (_endpoints[static_cast<size_t>(i)].IsInitialized() &&
                !_endpoints[static_cast<size_t>(i)].is_local)
                DisconnectPlayerQueue(i, current);
        }
    } else {
        Log("Disconnecting queue %d at frame %d by user request.\n", player,
            _local_connect_status[player].last_frame);
        // The last frame received is the end of this player's real input; frames simulated beyond
        // it used guesses and are corrected.
        DisconnectPlayerQueue(player, _local_connect_status[player].last_frame);
    }
    return RESULT_OK;
}

// Cuts a player off after frame sync_to, corrects the simulation, tells the game and checks
// whether the start was waiting for this player alone.
void Peer2PeerBackend::DisconnectPlayerQueue(int queue, int sync_to) {
    const int current = _sync.GetFrameCount();
    _endpoints[static_cast<size_t>(queue)].Disconnect();
    Log("Changing queue %d local connect status for last frame from %d to %d on disconnect request (current: "
        "%d).\n",
        queue, _local_connect_status[queue].last_frame, sync_to, current);
    // The status must change before AdjustSimulation, because _sync works with this same array and
    // the replay has to see the player as gone from sync_to on.
    _local_connect_status[queue].disconnected = true;
    _local_connect_status[queue].last_frame = sync_to;
    // At current frame 120 a cut at 115 needs a correction; a cut at 120 or later changes no
    // simulated frame, and -1 means that no input ever arrived.
    if (sync_to >= 0 && sync_to < current) {
        Log("adjusting simulation to account for the fact that %d disconnected @ %d.\n", queue, sync_to);
        _sync.AdjustSimulation(sync_to);
        Log("finished adjusting simulation.\n");
    }
    Event event(EVENT_PLAYER_DISCONNECTED);
    event.u.disconnected.player = queue;
    Raise(event);
    CheckInitialSync();
}

int32_t Peer2PeerBackend::GetNetworkStats(NetworkStats& stats, int player) {
    stats = NetworkStats{};
    if (player < 0 || player >= _num_players) return RESULT_PLAYER_OUT_OF_RANGE;
    _endpoints[static_cast<size_t>(player)].GetNetworkStats(stats);
    return RESULT_OK;
}

// A negative number hands the delay to AdaptFrameDelay, which first acts at the next multiple of
// its interval. A fixed number needs the local player to be known already, since it goes straight
// to that queue and is not stored here.
int32_t Peer2PeerBackend::SetFrameDelay(int frames) {
    if (frames < 0) {
        _adaptive_frame_delay = true;
        return RESULT_OK;
    }
    _adaptive_frame_delay = false;
    if (_local_player >= 0) _sync.SetFrameDelay(_local_player, frames);
    return RESULT_OK;
}

// The value is kept for endpoints that AddPlayer initializes later and applied at once to the
// players' endpoints in use. Spectators keep the value they were given when added.
int32_t Peer2PeerBackend::SetDisconnectTimeout(int ms) {
    _disconnect_timeout = ms;
    for (int i = 0; i < _num_players; ++i) {
        if (_endpoints[static_cast<size_t>(i)].IsInitialized())
            _endpoints[static_cast<size_t>(i)].SetDisconnectTimeout(ms);
    }
    return RESULT_OK;
}

int32_t Peer2PeerBackend::SetDisconnectNotifyStart(int ms) {
    _disconnect_notify_start = ms;
    for (int i = 0; i < _num_players; ++i) {
        if (_endpoints[static_cast<size_t>(i)].IsInitialized())
            _endpoints[static_cast<size_t>(i)].SetDisconnectNotifyStart(ms);
    }
    return RESULT_OK;
}

int32_t Peer2PeerBackend::SetReportChecksum(bool on) {
    _report_checksum = on;
    return RESULT_OK;
}

// Asks _sync to line the players up on a common frame; the game repeats the call while the answer
// is RESULT_SYNC_PENDING. With reset a new generation begins, and the endpoints and checksum
// reports must follow it.
int32_t Peer2PeerBackend::SyncOnFrame(bool reset) {
    if (!_sync.SyncOnFrame(reset, PlayerIsActive())) return RESULT_SYNC_PENDING;
    if (reset) {
        const int current = _sync.GetFrameCount();
        const int generation = _sync.GetCurrentGeneration();
        for (int i = 0; i < _num_players; ++i) {
            if (!IsRunningEndpoint(i)) continue;
            // Just peers without input in the new generation are moved to the current frame. If a
            // peer's first inputs have already arrived, overwriting its last frame would make its
            // next input fail the order check.
            if (_local_connect_status[i].generation < generation)
                _local_connect_status[i].last_frame = current;
            _endpoints[static_cast<size_t>(i)].OnNewGeneration(generation);
        }
        // Checksum reports start again at the first frame of the generation, and so with the
        // closely spaced series.
        _next_checksum_frame = generation;
    }
    return RESULT_OK;
}

// Asks the relay to start with those who are connected now. The game does not run yet on return:
// that takes the relay's kStartGame event and a successful CheckInitialSync. Once the game runs,
// the call succeeds without effect.
int32_t Peer2PeerBackend::StartGame() {
    if (!_synchronizing) return RESULT_OK;
    if (!_relay) return RESULT_UNSUPPORTED;
    uint32_t mask = 0;
    for (int i = 0; i < _num_players; ++i) {
        // One bit for each player, with queue 0 lowest: local player 0 and connected player 2 give
        // 1 + 4 = 5, and players 1 and 3 are then purged.
        if (i == _local_player || _endpoints[static_cast<size_t>(i)].connected()) mask |= 1u << i;
    }
    PurgeUnconnectedPeers(mask);
    _relay->SendStartGameRequest(mask);
    return RESULT_OK;
}

// Removes the players whose bit is not set, before the game starts. As none of them has delivered
// an input, no simulation needs correcting and no disconnect event is raised, unlike in
// DisconnectPlayerQueue; the assertion guards that condition.
void Peer2PeerBackend::PurgeUnconnectedPeers(uint32_t mask) {
    for (int i = 0; i < _num_players; ++i) {
        if ((mask & (1u << i)) != 0) continue;
        Log("Disconnecting endpoint: %u.\n", static_cast<unsigned>(i));
        _endpoints[static_cast<size_t>(i)].Disconnect();
        _local_connect_status[i].disconnected = true;
        ROLLBACK_ASSERT(_local_connect_status[i].last_frame == -1,
                        "_local_connect_status[i].last_frame == -1", kSource);
    }
}

int32_t Peer2PeerBackend::SendChatMsg(const char* text, int to) {
    if (!_relay) return RESULT_UNSUPPORTED;
    _relay->SendChatMsg(text, to);
    return RESULT_OK;
}

int32_t Peer2PeerBackend::SetPlayerPrefs(char* data, unsigned size) {
    if (!_use_player_prefs) return RESULT_INVALID_REQUEST;
    if (!_relay) return RESULT_UNSUPPORTED;
    // Preferences matter before the start alone; later calls report success without sending
    // anything.
    if (!_synchronizing) return RESULT_OK;
    if (size > kMaxPlayerPrefs) return RESULT_PREFS_TOO_LARGE;
    _relay->SetPlayerPrefs(data, size);
    return RESULT_OK;
}

int32_t Peer2PeerBackend::SetPlayerToken(const char* token) {
    if (!_relay) return RESULT_UNSUPPORTED;
    return _relay->SetPlayerToken(token);
}

// Reaches the relay and the player endpoints initialized by now. The value is not remembered for
// endpoints set up afterwards, so call it once the players are in place.
int32_t Peer2PeerBackend::SetExtraNetworkLatency(int ms) {
    for (int i = 0; i < _num_players; ++i) {
        if (_endpoints[static_cast<size_t>(i)].IsInitialized())
            _endpoints[static_cast<size_t>(i)].send_latency = ms;
    }
    if (_relay) _relay->send_latency = ms;
    return RESULT_OK;
}

// Ends the synchronizing phase when nothing is left to wait for. It can be called at any time: the
// first failed condition returns without a change, and a later event or poll tries again.
void Peer2PeerBackend::CheckInitialSync() {
    if (!_initialized || !_synchronizing) return;
    // With a manual start or player preferences, complete connections are not enough; the relay's
    // start message must have come as well.
    if ((_manual_start || _use_player_prefs) && !_start_received) return;
    for (int i = 0; i < _num_players; ++i) {
        const UdpProtocol& endpoint = _endpoints[static_cast<size_t>(i)];
        // Disconnected players are skipped, so somebody who left during synchronizing does not
        // block the others.
        if (endpoint.IsInitialized() && !endpoint.is_local && !endpoint.IsRunning() &&
            !_local_connect_status[i].disconnected)
            return;
    }
    for (int i = 0; i < _num_spectators; ++i) {
        const UdpProtocol& spectator = _spectators[static_cast<size_t>(i)];
        if (spectator.IsInitialized() && !spectator.IsRunning()) return;
    }
    // Asked last, so the game is consulted just when the network side is complete.
    if (!_callbacks->is_ready_to_start()) return;
    // The event goes out while _synchronizing is still set, so AddLocalInput and SyncInput called
    // from inside the handler still return RESULT_NOT_SYNCHRONIZED.
    Raise(Event(EVENT_GAME_RUNNING));
    _synchronizing = false;
}

// Translates the endpoint events that mean the same for players and spectators. Input and
// disconnection fall through to the default, because the two callers handle them differently. The
// player number is a queue, or kSpectatorQueueBase plus the index for a spectator.
void Peer2PeerBackend::OnUdpProtocolEvent(const UdpProtocol::Event& event, int player) {
    switch (event.type) {
        case UdpProtocol::Event::Connected: {
            Event out(EVENT_PLAYER_CONNECTED);
            out.u.connected.player = player;
            Raise(out);
            break;
        }
        case UdpProtocol::Event::Synchronizing: {
            Event out(EVENT_PLAYER_SYNCHRONIZING);
            out.u.synchronizing.player = player;
            out.u.synchronizing.count = event.count;
            out.u.synchronizing.total = event.total;
            Raise(out);
            break;
        }
        case UdpProtocol::Event::Synchronized: {
            Event out(EVENT_PLAYER_SYNCHRONIZED);
            out.u.synchronized.player = player;
            Raise(out);
            CheckInitialSync();
            break;
        }
        case UdpProtocol::Event::NetworkInterrupted: {
            Event out(EVENT_CONNECTION_INTERRUPTED);
            out.u.connection_interrupted.player = player;
            out.u.connection_interrupted.timeout = event.disconnect_timeout;
            Raise(out);
            break;
        }
        case UdpProtocol::Event::NetworkResumed: {
            Event out(EVENT_CONNECTION_RESUMED);
            out.u.connection_resumed.player = player;
            Raise(out);
            break;
        }
        default:
            break;
    }
}

void Peer2PeerBackend::OnUdpProtocolPeerEvent(const UdpProtocol::Event& event, int queue) {
    OnUdpProtocolEvent(event, queue);
    if (event.type == UdpProtocol::Event::Disconnected) {
        // DisconnectPlayer refuses a player already marked as disconnected, so the game is not
        // told twice about one who was dropped before.
        DisconnectPlayer(queue);
        return;
    }
    // Input after the cut is ignored; taking it would move last_frame beyond the frame agreed for
    // the disconnection.
    if (event.type != UdpProtocol::Event::Input || _local_connect_status[queue].disconnected) return;
    ConnectStatus& status = _local_connect_status[queue];
    const int current_generation = status.generation;
    const int current_frame = status.last_frame;
    const GameInput& received = event.input;
    // The endpoint raises only frames that continue the peer's sequence; what a peer sends is
    // still outside input, so a frame against the order is dropped rather than trusted.
    const bool in_order =
        current_generation < received.generation
            ? received.generation <= _sync.GetFrameCount() + kGenerationWindow
            : received.generation == current_generation && received.frame == current_frame + 1;
    if (!in_order || received.size != _input_size) {
        Log("Dropping remote input out of order (%d, %d) after (%d, %d).\n", received.generation,
            received.frame, current_generation, current_frame);
        return;
    }
    GameInput input = received;
    _sync.AddRemoteInput(queue, input);
    Log("setting remote connect status for queue %d to %d\n", queue, received.frame);
    // Recorded after the input has gone to _sync, since this pair is what the next order check and
    // the confirmed frame are based on.
    status.generation = received.generation;
    status.last_frame = received.frame;
}

// A departing spectator supplies no input, so there is no connect status to mark and no frame to
// simulate again; its endpoint is stopped and the game told.
void Peer2PeerBackend::OnUdpProtocolSpectatorEvent(const UdpProtocol::Event& event, int index) {
    OnUdpProtocolEvent(event, kSpectatorQueueBase + index);
    if (event.type == UdpProtocol::Event::Disconnected) {
        _spectators[static_cast<size_t>(index)].Disconnect();
        Event out(EVENT_PLAYER_DISCONNECTED);
        out.u.disconnected.player = kSpectatorQueueBase + index;
        Raise(out);
    }
}

void Peer2PeerBackend::OnRelayEvent(const UdpRelayProtocol::Event& event) {
    switch (event.type) {
        case UdpRelayProtocol::Event::kConnected: {
            // The room size and index come from the network and become array sizes and indices in
            // DelayedInit, so an impossible pair is logged and ignored.
            if (event.room_size < 1 || event.room_size > UDP_MSG_MAX_PLAYERS || event.you < 0 ||
                event.you >= event.room_size) {
                Log("Ignoring a room of %d players with local player %d.\n", event.room_size, event.you);
                break;
            }
            // Must come before the event, whose player count is read from _num_players and whose
            // handler may already use the endpoints.
            DelayedInit(static_cast<unsigned>(event.room_size), static_cast<unsigned>(event.you));
            Event out(EVENT_PLAYER_ASSIGNED);
            out.u.player_assigned.player_id = event.you;
            out.u.player_assigned.num_players = _num_players;
            Raise(out);
            break;
        }
        case UdpRelayProtocol::Event::kConnectionRejected:
            Raise(Event(EVENT_CLIENT_VERSION_UNSUPPORTED));
            break;
        case UdpRelayProtocol::Event::kGameFull:
            Raise(Event(EVENT_GAME_FULL));
            break;
        case UdpRelayProtocol::Event::kStartGame:
            // A start message that arrives once the game runs is ignored. Purging then would meet
            // players who have delivered frames and break the assertion there.
            if (_synchronizing) {
                _start_received = true;
                PurgeUnconnectedPeers(event.peers);
                CheckInitialSync();
            }
            break;
        case UdpRelayProtocol::Event::kEndGame: {
            Event out(EVENT_GAME_ENDED);
            // One byte less than the field is copied, so the end of the text relies on the last
            // byte the Event constructor left. The relay event's text must be at least that long.
            memcpy(out.u.game_ended.text, event.text, sizeof(out.u.game_ended.text) - 1);
            Raise(out);
            break;
        }
        case UdpRelayProtocol::Event::kNotSupportedProtocolVersion: {
            Event out(EVENT_PROTOCOL_UNSUPPORTED);
            out.u.protocol_unsupported.reason = event.reason;
            memcpy(out.u.protocol_unsupported.text, event.text, sizeof(out.u.protocol_unsupported.text) - 1);
            Raise(out);
            break;
        }
        case UdpRelayProtocol::Event::kChatMsg: {
            Event out(EVENT_CHAT_MESSAGE);
            out.u.chat.from = event.src;
            out.u.chat.to = event.dest;
            memcpy(out.u.chat.text, event.text, sizeof(out.u.chat.text) - 1);
            Raise(out);
            break;
        }
        case UdpRelayProtocol::Event::kPlayerPrefs: {
            Event out(EVENT_PLAYER_PREFS);
            out.u.player_prefs.player = event.player;
            out.u.player_prefs.size = static_cast<int32_t>(event.length);
            // The whole buffer is copied whatever the length, so the receiver must read no more
            // than size bytes.
            memcpy(out.u.player_prefs.data, event.data, sizeof(out.u.player_prefs.data));
            Raise(out);
            break;
        }
        case UdpRelayProtocol::Event::kHighLatency:
            Raise(Event(EVENT_LATENCY_TOO_HIGH));
            break;
    }
}

// Gives a packet to the first endpoint that claims it, players before spectators, and drops it if
// none does. Through a relay all players share one address, so HandlesMsg is given the message as
// well as the sender.
void Peer2PeerBackend::OnMsg(sockaddr_in& from, UdpMsg* msg, int length) {
    if (length < static_cast<int>(sizeof(UdpMsg::Header))) return;  // no header: nobody's message
    for (int i = 0; i < _num_players; ++i) {
        if (_endpoints[static_cast<size_t>(i)].HandlesMsg(from, msg)) {
            _endpoints[static_cast<size_t>(i)].OnMsg(msg, length);
            return;
        }
    }
    for (int i = 0; i < _num_spectators; ++i) {
        if (_spectators[static_cast<size_t>(i)].HandlesMsg(from, msg)) {
            _spectators[static_cast<size_t>(i)].OnMsg(msg, length);
            return;
        }
    }
}

void Peer2PeerBackend::OnRelayMsg(sockaddr_in& from, UdpRelayMsg* msg, int) {
    Log("Received relay msg: %u, type: %u.\n", msg->hdr.message_id, msg->hdr.type);
    if (_relay && _relay->HandlesMsg(from)) _relay->OnMsg(msg);
}

// Refreshes the statistics at most once per kStatsInterval. The first call just records the
// counters to measure from, and calls that come too early leave stats as they were.
void Peer2PeerBackend::UpdateStats(Stats& stats) {
    if (_num_players == 0) return;
    const uint32_t now = RollbackPlatform::GetCurrentTimeMS();
    const uint32_t counters[4] = {
        static_cast<uint32_t>(_udp.packets_sent), static_cast<uint32_t>(_udp.packets_received),
        static_cast<uint32_t>(_udp.bytes_sent), static_cast<uint32_t>(_udp.bytes_received)};
    if (_stats_time == 0) {
        _stats_time = now;
        std::copy(std::begin(counters), std::end(counters), _stats_counters);
        return;
    }
    // Time and counters are subtracted as unsigned 32-bit values, so the differences stay right
    // when either wraps around.
    const uint32_t elapsed = now - _stats_time;
    if (elapsed < kStatsInterval) return;
    // Bytes times 8 over milliseconds is kilobits per second: 15000 bytes in 1000 ms give 120.
    stats.kbps_sent = static_cast<int32_t>((counters[2] - _stats_counters[2]) * 8 / elapsed);
    stats.kbps_received = static_cast<int32_t>((counters[3] - _stats_counters[3]) * 8 / elapsed);
    stats.packets_sent_per_second = static_cast<int32_t>((counters[0] - _stats_counters[0]) * 1000 / elapsed);
    stats.packets_received_per_second =
        static_cast<int32_t>((counters[1] - _stats_counters[1]) * 1000 / elapsed);
    std::copy(std::begin(counters), std::end(counters), _stats_counters);
    stats.fps = _frame_rate.GetAverage();
    stats.rollback_frames = _sync.GetRollbackFrames();
    stats.rejected_inputs = _sync.GetRejectedInputs();
    stats.frame_delay = _local_player >= 0 ? _sync.GetFrameDelay(_local_player) : 0;
    stats.time_sync_frames = _time_sync_frames;
    stats.relay_ping = _relay ? static_cast<int32_t>(_relay->avg_rtt()) : -1;
    // The array is allocated anew just when the number of peers changes and is otherwise reused
    // from one call to the next.
    if (stats.num_peers != _num_players - 1) {
        stats.num_peers = _num_players - 1;
        stats.peers = stats.num_peers > 0
                          ? std::make_unique<PeerStats[]>(static_cast<size_t>(stats.num_peers))
                          : nullptr;
    }
    int next = 0;
    // The second bound matters when no local player was added: every slot may then be remote, one
    // more than the array holds.
    for (int i = 0; i < _num_players && next < stats.num_peers; ++i) {
        const UdpProtocol& endpoint = _endpoints[static_cast<size_t>(i)];
        if (!endpoint.IsInitialized() || endpoint.is_local) continue;
        PeerStats& peer = stats.peers[static_cast<size_t>(next++)];
        peer.player = i;
        peer.frame_advantage = endpoint.local_frames_ahead();
        peer.ping = endpoint.round_trip_time();
        peer.remote_fps = endpoint.remote_frame_rate();
        peer.remote_frame_delay = endpoint.remote_frame_delay();
    }
    // Moves the starting time along with the counters copied above, so the next rates cover one
    // and the same interval.
    _stats_time = now;
}

}  // namespace Rollback
