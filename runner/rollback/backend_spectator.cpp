/*
 * Plays back a game from inputs that a host sends, without input from this side. DoPoll pumps the
 * socket, OnMsg passes the host's datagrams to the endpoint, and the events that result are
 * drained into a ring of received frames. SyncInput takes frames out of that ring strictly in
 * order and is what moves the session forward. It yields nothing until the endpoint has
 * synchronised, so the game has to keep polling before and between frames.
 */
#include "runner/rollback/backend_spectator.h"

#include <cstring>

#include "runner/rollback/address.h"
#include "runner/rollback/rollback_platform.h"

namespace Rollback {

namespace {
constexpr char kSource[] = "multiplayer/lib/backends/spectator";
}  // namespace

SpectatorBackend::SpectatorBackend(SessionListener* listener, const char*, uint16_t local_port,
                                   int num_players, int input_size, char* host_ip, uint16_t host_port)
    : _callbacks(listener), _input_size(input_size), _num_players(num_players) {
    // Frame -1 is below every frame SyncInput can ask for, so an untouched slot reads as "not
    // arrived yet".
    for (GameInput& input : _inputs) input.frame = -1;
    _udp.InitSocket(local_port, &_poll, this);
    uint32_t ip = 0;
    _host_parsed = ParseAddress(host_ip, ip);
    if (!_host_parsed) {
        // Without a host nothing can be sent or claimed: the endpoint stays inert.
        Log("Failed to parse host address %s\n", host_ip != nullptr ? host_ip : "");
        return;
    }
    _host.Init(&_udp, _poll, 0, ip, host_port, nullptr, 0);
    _host.Synchronize();
}

SpectatorBackend::~SpectatorBackend() = default;

int32_t SpectatorBackend::DoPoll() {
    _poll.Pump();
    PollUdpProtocolEvents();
    return RESULT_OK;
}

int32_t SpectatorBackend::SyncInput(void* values, int size, int& disconnect_flags) {
    if (_synchronizing) return RESULT_NOT_SYNCHRONIZED;
    // A slot serves every 64th frame, so its own frame number tells what it holds. When frame 70
    // is due, slot 6 may still hold frame 6: the input has not arrived and the game must wait. If
    // it holds frame 134, frame 70 has been overwritten and cannot be recovered, which is a
    // failure.
    const GameInput& input = _inputs[_next_input_to_send % kFrameBuffer];
    if (input.frame < _next_input_to_send) return RESULT_PREDICTION_BARRIER;
    if (input.frame > _next_input_to_send) return RESULT_FAILURE;
    ROLLBACK_ASSERT(size >= _input_size * _num_players, "size >= _input_size * _num_players", kSource);
    // What the host sent may be shorter than this game's inputs: the rest reads as zeros.
    const int wanted = _input_size * _num_players;
    // The copy takes the smaller of the two sizes: with 8 bytes wanted and 6 received, bytes 6 and
    // 7 stay zero, and a longer input is cut to 8.
    memset(values, 0, static_cast<size_t>(wanted));
    memcpy(values, input.bits, static_cast<size_t>(std::min(wanted, input.size)));
    disconnect_flags = 0;
    ++_next_input_to_send;
    return RESULT_OK;
}

int32_t SpectatorBackend::IncrementFrame() {
    // SyncInput has already stepped past the frame that is ending, hence the minus one.
    Log("End of frame (%d)...\n", _next_input_to_send - 1);
    DoPoll();
    PollUdpProtocolEvents();
    return RESULT_OK;
}

void SpectatorBackend::PollUdpProtocolEvents() {
    UdpProtocol::Event event;
    while (_host.GetEvent(event)) {
        switch (event.type) {
            case UdpProtocol::Event::Connected: {
                Event out(EVENT_PLAYER_CONNECTED);
                out.u.connected.player = 0;
                Raise(out);
                break;
            }
            case UdpProtocol::Event::Synchronizing: {
                Event out(EVENT_PLAYER_SYNCHRONIZING);
                out.u.synchronizing.player = 0;
                out.u.synchronizing.count = event.count;
                out.u.synchronizing.total = event.total;
                Raise(out);
                break;
            }
            case UdpProtocol::Event::Synchronized:
                if (_synchronizing) {
                    Event out(EVENT_PLAYER_SYNCHRONIZED);
                    out.u.synchronized.player = 0;
                    Raise(out);
                    Raise(Event(EVENT_GAME_RUNNING));
                    // The flag falls only after both events, so a SyncInput call from inside
                    // either handler still returns RESULT_NOT_SYNCHRONIZED. It also keeps the game
                    // from being announced as running twice.
                    _synchronizing = false;
                }
                break;
            case UdpProtocol::Event::Input:
                _host.SendInputAck();
                // A negative frame would give a negative index, since % keeps the sign of its left
                // operand.
                if (event.input.frame >= 0) _inputs[event.input.frame % kFrameBuffer] = event.input;
                break;
            case UdpProtocol::Event::Disconnected: {
                Event out(EVENT_PLAYER_DISCONNECTED);
                out.u.disconnected.player = 0;
                Raise(out);
                break;
            }
            case UdpProtocol::Event::NetworkInterrupted: {
                Event out(EVENT_CONNECTION_INTERRUPTED);
                out.u.connection_interrupted.player = 0;
                out.u.connection_interrupted.timeout = event.disconnect_timeout;
                Raise(out);
                break;
            }
            case UdpProtocol::Event::NetworkResumed: {
                Event out(EVENT_CONNECTION_RESUMED);
                out.u.connection_resumed.player = 0;
                Raise(out);
                break;
            }
            default:
                break;
        }
    }
}

void SpectatorBackend::OnMsg(sockaddr_in& from, UdpMsg* msg, int len) {
    // Anything shorter than a header is dropped before the endpoint looks at it, and datagrams the
    // endpoint does not claim are ignored.
    if (len < static_cast<int>(sizeof(UdpMsg::Header))) return;
    if (_host.HandlesMsg(from, msg)) _host.OnMsg(msg, len);
}

}  // namespace Rollback
