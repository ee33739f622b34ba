/*
 * Runs the client's exchange with the relay from OnLoopPoll, which first handles delayed input,
 * then sends what is due, then moves the state on. Outgoing messages pass through SendReliableMsg
 * into _msg_by_id, and ProcessSendQueue sends them from there until OnMsgAck removes them; pings
 * and acknowledgements go out directly unless send_latency is set. Incoming messages enter at
 * OnMsg, and HandleMsg splits them into acknowledgements, pongs and the rest, which are
 * acknowledged and become events. QueueEvent puts the numbered events in order before GetEvent
 * hands them out. The player token has to be set before probing ends, because the room request
 * copies it.
 */
#include "runner/rollback/udp_relay_proto.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "runner/rollback/address.h"
#include "runner/rollback/rollback_platform.h"

namespace Rollback {

namespace {
constexpr char kSource[] = "multiplayer/lib/network/udp_relay_proto";

uint32_t Now() {
    return RollbackPlatform::GetCurrentTimeMS();
}

// The reasons a refusal gives, and the event each becomes.
constexpr uint8_t kRejectedReasons[] = {2, 3, 5};
// Reasons 4 and 6 have events of their own and 2, 3 and 5 share kConnectionRejected. Any other
// number, 1 or 7 for instance, is reported as kGameFull.
constexpr uint8_t kReasonProtocolVersion = 4;
constexpr uint8_t kReasonHighLatency = 6;

// Copies a text field of the wire into an event with its last byte forced to 0: the server's text
// need not end within its field.
void CopyText(char* to, const char* from, size_t capacity) {
    memcpy(to, from, capacity);
    to[capacity - 1] = '\0';
}
}  // namespace

UdpRelayProtocol::UdpRelayProtocol(Udp* udp, uint32_t room_id, uint32_t relay_ip, uint16_t relay_port,
                                   int64_t build_id, bool use_player_prefs)
    : _udp(udp), _room_id(room_id), _build_id(build_id), _use_player_prefs(use_player_prefs) {
    // The address is stored as given, so relay_ip must already be in network byte order, whereas
    // relay_port is in host order and is converted here.
    _relay_addr.sin_family = AF_INET;
    _relay_addr.sin_addr.s_addr = relay_ip;
    _relay_addr.sin_port = htons(relay_port);
    // Both maps count from 0 but have different keys: _event_seq uses Event::Type and _send_seq
    // uses the wire's MsgType. The start of the game has no entry in either, since it shares the
    // numbers of the player preferences.
    _event_seq[Event::kChatMsg] = 0;
    _event_seq[Event::kPlayerPrefs] = 0;
    _send_seq[UdpRelayMsg::ChatMsg] = 0;
    _send_seq[UdpRelayMsg::PlayerPrefs] = 0;
}

UdpRelayProtocol::~UdpRelayProtocol() = default;

// Gives a random delay from about two thirds to four thirds of send_latency: for 90 the sum is 90
// to 179 and the result 60 to 119. send_latency must be above 0, or the remainder divides by zero;
// the callers test that first.
int UdpRelayProtocol::GetJitter() const {
    const int latency = send_latency;
    return ((latency + (rand() % latency)) * 2) / 3;
}

// A token that does not parse leaves the former one in place, which is all zeros if none was set.
int32_t UdpRelayProtocol::SetPlayerToken(const char* token) {
    UuidBytes uuid = string_to_uuid_bytes(token);
    if (!uuid.valid) return RESULT_INVALID_TOKEN;
    memcpy(_player_token, uuid.bytes.data(), sizeof(_player_token));
    return RESULT_OK;
}

// Both sides of the comparison are in network byte order, so no conversion is needed. Address and
// port must both match.
bool UdpRelayProtocol::HandlesMsg(const sockaddr_in& from) const {
    return _udp != nullptr && from.sin_addr.s_addr == _relay_addr.sin_addr.s_addr &&
           from.sin_port == _relay_addr.sin_port;
}

bool UdpRelayProtocol::OnLoopPoll() {
    if (_udp == nullptr) return true;
    // Delayed input goes first: an acknowledgement in it takes its message out of _msg_by_id
    // before the send pass would repeat it, and a pong in it lets the switch below go on in this
    // same poll.
    ProcessReceiveQueue();
    ProcessSendQueue();
    switch (_state) {
        case RelayIdle:
            // Probing starts over from no pings, but the round-trip samples of an earlier attempt
            // stay in the average. SendPing needs the state to be RelayProbing already, as only
            // then does it count the ping and wait for its pong.
            _ping_count = 0;
            _pong_count = 0;
            _state = RelayProbing;
            SendPing();
            break;
        case RelayProbing:
            // Each pong brings the state back here, so the pings go out one after another. Once
            // the third is answered, _ping_count is 3 and the next poll asks for the room with an
            // average that includes these probes.
            if (_ping_count < kProbePings) {
                SendPing();
            } else {
                SendRoomInfoRequest();
                _state = RelayAwaitInfo;
            }
            break;
        default:
            break;
    }
    const uint32_t now = Now();
    if (_state == RelayInRoom && now > _last_ping_time + kRoomPingInterval) SendPing();
    // A probe unanswered for more than 2000 ms drops back to RelayIdle, and the next poll begins a
    // new round of three. RelayAwaitInfo has no such limit; there the wait ends only with an
    // answer from the server.
    if (_state == RelayAwaitPong && now > _last_ping_time + kPongWait) _state = RelayIdle;
    return true;
}

void UdpRelayProtocol::SendPing() {
    _last_ping_time = Now();
    auto msg = std::make_unique<UdpRelayMsg>(UdpRelayMsg::Ping);
    msg->u.ping.time = _last_ping_time;
    SendUnreliableMsg(std::move(msg));
    // Only a probe changes the state. A ping sent from inside the room just refreshes the time and
    // yields another sample when its pong arrives.
    if (_state == RelayProbing) {
        ++_ping_count;
        _state = RelayAwaitPong;
    }
}

void UdpRelayProtocol::SendRoomInfoRequest() {
    auto msg = std::make_unique<UdpRelayMsg>(UdpRelayMsg::RequestInfo);
    msg->u.request_info.room_id = _room_id;
    msg->u.request_info.build_id = static_cast<uint64_t>(_build_id);
    memcpy(msg->u.request_info.player_token, _player_token, sizeof(_player_token));
    msg->u.request_info.use_player_prefs = _use_player_prefs ? 1 : 0;
    // The cast drops the fraction, so an average of 42.7 is sent as 42.
    msg->u.request_info.avg_rtt = static_cast<uint32_t>(_avg_rtt);
    SendReliableMsg(std::move(msg));
}

void UdpRelayProtocol::SendStartGameRequest(uint32_t peers) {
    auto msg = std::make_unique<UdpRelayMsg>(UdpRelayMsg::StartGameRequest);
    msg->u.start_game.peers = peers;
    // The request takes its number from the player preferences' stream, which places it after the
    // preferences sent before it: with preferences 0 and 1 sent, the request is number 2.
    msg->u.start_game.seq = _send_seq[UdpRelayMsg::PlayerPrefs]++;
    SendReliableMsg(std::move(msg));
}

void UdpRelayProtocol::SendChecksumReport(int frame, int checksum) {
    auto msg = std::make_unique<UdpRelayMsg>(UdpRelayMsg::ChecksumReport);
    msg->u.checksum_report.frame = frame;
    msg->u.checksum_report.checksum = checksum;
    SendReliableMsg(std::move(msg));
}

void UdpRelayProtocol::SendChatMsg(const char* text, int dest) {
    auto msg = std::make_unique<UdpRelayMsg>(UdpRelayMsg::ChatMsg);
    msg->u.chat.src = -1;
    msg->u.chat.dest = dest;
    msg->u.chat.seq = _send_seq[UdpRelayMsg::ChatMsg]++;
    if (text != nullptr) {
        // The field's bytes as strncpy leaves them: a text of the field's full length carries no
        // terminator (the wire field has a fixed size, and the reader bounds it).
        size_t length = strnlen(text, kRelayChatSize);
        memcpy(msg->u.chat.text, text, length);
        memset(msg->u.chat.text + length, 0, kRelayChatSize - length);
    }
    SendReliableMsg(std::move(msg));
}

void UdpRelayProtocol::SetPlayerPrefs(const char* data, uint32_t length) {
    auto msg = std::make_unique<UdpRelayMsg>(UdpRelayMsg::PlayerPrefs);
    msg->u.player_prefs.player = -1;
    msg->u.player_prefs.seq = _send_seq[UdpRelayMsg::PlayerPrefs]++;
    msg->u.player_prefs.length = length;
    // The copy stops at the size of the field, while length goes out as the caller gave it. With
    // no data the field keeps the zeros from the constructor.
    if (data != nullptr) memcpy(msg->u.player_prefs.data, data, std::min<uint32_t>(length, kRelayPrefsSize));
    SendReliableMsg(std::move(msg));
}

// Takes ownership of the message, numbers it and keeps it in _msg_by_id. The closing
// ProcessSendQueue sends it at once if it is due, otherwise a later poll does. The statistics
// count it once here, however often it is repeated.
void UdpRelayProtocol::SendReliableMsg(std::unique_ptr<UdpRelayMsg> msg) {
    LogMsg("relay-send", msg.get());
    ++_packets_sent;
    _bytes_sent += kRelayMsgObjectSize;
    msg->hdr.message_id = _next_message_id++;
    // The number is copied out because msg is moved into the map below and can't be read after
    // that.
    const uint32_t id = msg->hdr.message_id;
    const uint32_t send_time = send_latency > 0 ? Now() + static_cast<uint32_t>(GetJitter()) : Now();
    ROLLBACK_ASSERT(_msg_by_id.find(id) == _msg_by_id.end(),
                    "_msg_by_id.find(msg->message_id) == _msg_by_id.end()", kSource);
    _msg_by_id.emplace(id, Timed{send_time, std::move(msg)});
    Log("Added msg: %u to _msg_by_id. size: %u.\n", id, static_cast<unsigned>(_msg_by_id.size()));
    ProcessSendQueue();
}

void UdpRelayProtocol::SendUnreliableMsg(std::unique_ptr<UdpRelayMsg> msg) {
    if (_udp == nullptr) return;
    // With a delay set, even a ping or an acknowledgement has to wait in _msg_by_id;
    // ProcessSendQueue removes these types after one send, so they are still not repeated.
    // Returning here keeps the statistics from counting the message twice.
    if (send_latency > 0) {
        SendReliableMsg(std::move(msg));
        return;
    }
    LogMsg("relay-send-unreliable-msg", msg.get());
    ++_packets_sent;
    _bytes_sent += kRelayMsgObjectSize;
    SendNow(*msg);
}

void UdpRelayProtocol::SendMsgAck(uint32_t id) {
    auto msg = std::make_unique<UdpRelayMsg>(UdpRelayMsg::MsgAck);
    msg->u.msg_ack.message_id = id;
    LogMsg("relay-send-msg-ack", msg.get());
    SendUnreliableMsg(std::move(msg));
}

// The largest message, player preferences, takes 16 + 12 + 800 = 828 bytes and fits the buffer of
// 1200. The position after Write is the length of the datagram.
void UdpRelayProtocol::SendNow(const UdpRelayMsg& msg) {
    uint8_t bytes[kSendBufferSize];
    Buffer buffer{bytes, sizeof(bytes), 0};
    msg.Write(buffer);
    _udp->SendTo(reinterpret_cast<const char*>(bytes), static_cast<int>(buffer.m_Position), 0,
                 reinterpret_cast<const sockaddr*>(&_relay_addr), sizeof(_relay_addr));
}

// Walks the waiting messages by rising number and sends each one that is due. An entry's time only
// holds back its first send; after that it goes out on every pass, chat excepted, until it is
// acknowledged.
void UdpRelayProtocol::ProcessSendQueue() {
    if (_udp == nullptr) return;
    const uint32_t now = Now();
    for (auto entry = _msg_by_id.begin(); entry != _msg_by_id.end();) {
        Timed& timed = entry->second;
        if (timed.time > now) {
            ++entry;
            continue;
        }
        const uint8_t type = timed.msg->hdr.type;
        if (type == UdpRelayMsg::ChatMsg) {
            // All chat messages share one slot per 100 ms, repeats included. The lowest-numbered
            // one that is due takes it, and the others stay in the map for a later pass. A last
            // time of 0 means that no chat has been sent yet.
            if (_last_chat_send_time != 0 && now - _last_chat_send_time < kChatSpacing) {
                ++entry;
                continue;
            }
            _last_chat_send_time = now;
        }
        SendNow(*timed.msg);
        if (type == UdpRelayMsg::Ping || type == UdpRelayMsg::Pong || type == UdpRelayMsg::MsgAck) {
            // These types are never acknowledged, so one send finishes them. Erasing invalidates
            // the iterator, so the loop goes on from the one erase returns.
            entry = _msg_by_id.erase(entry);
        } else {
            ++entry;
        }
    }
}

void UdpRelayProtocol::OnMsg(const UdpRelayMsg* msg) {
    LogMsg("relay-recv", msg);
    if (send_latency > 0) {
        // The queue keeps its own copy, so the caller's message need not outlive this call.
        _receive_queue.push_back(
            Timed{Now() + static_cast<uint32_t>(GetJitter()), std::make_unique<UdpRelayMsg>(*msg)});
        return;
    }
    HandleMsg(msg);
}

void UdpRelayProtocol::ProcessReceiveQueue() {
    // Only the front is looked at, so messages keep the order they arrived in despite their random
    // delays. If the front is due at 120 and the one behind it at 110, both are handled at 120.
    while (!_receive_queue.empty() && _receive_queue.front().time <= Now()) {
        std::unique_ptr<UdpRelayMsg> msg = std::move(_receive_queue.front().msg);
        _receive_queue.pop_front();
        HandleMsg(msg.get());
    }
}

void UdpRelayProtocol::HandleMsg(const UdpRelayMsg* msg) {
    switch (msg->hdr.type) {
        case UdpRelayMsg::MsgAck:
            OnMsgAck(msg->u.msg_ack.message_id);
            break;
        case UdpRelayMsg::Pong:
            OnPong(static_cast<uint32_t>(msg->u.pong.time));
            break;
        case UdpRelayMsg::Ping:
            break;
        // Acknowledgements and pongs never reach HandleReliableMsg, so they are not acknowledged
        // in turn, which would set off an endless exchange.
        default:
            HandleReliableMsg(msg);
            break;
    }
}

bool UdpRelayProtocol::HandleReliableMsg(const UdpRelayMsg* msg) {
    // The acknowledgement goes out before any check, so a repeated message is answered again even
    // when it raises no event. Otherwise a lost acknowledgement would leave the server without an
    // answer.
    SendMsgAck(msg->hdr.message_id);
    Event event;
    switch (msg->hdr.type) {
        case UdpRelayMsg::ConnectionRejected: {
            // Only the first answer to the room request counts. The state moves on for a refusal
            // as well as for a welcome, so a repeat of either finds another state and raises
            // nothing.
            if (_state != RelayAwaitInfo) break;
            _state = RelayInRoom;
            const uint8_t reason = msg->u.connection_rejected.reason;
            if (std::find(std::begin(kRejectedReasons), std::end(kRejectedReasons), reason) !=
                std::end(kRejectedReasons)) {
                event.type = Event::kConnectionRejected;
            } else if (reason == kReasonProtocolVersion) {
                event.type = Event::kNotSupportedProtocolVersion;
                event.reason = kReasonProtocolVersion;
                CopyText(event.text, msg->u.connection_rejected.text, kRelayTextSize);
            } else if (reason == kReasonHighLatency) {
                event.type = Event::kHighLatency;
            } else {
                event.type = Event::kGameFull;
            }
            QueueEvent(event);
            break;
        }
        case UdpRelayMsg::ResponseInfo:
            if (_state != RelayAwaitInfo) break;
            _state = RelayInRoom;
            event.type = Event::kConnected;
            event.room_size = msg->u.response_info.room_size;
            event.you = msg->u.response_info.you;
            QueueEvent(event);
            break;
        case UdpRelayMsg::StartGameMsg:
            event.type = Event::kStartGame;
            event.peers = msg->u.start_game.peers;
            event.seq = msg->u.start_game.seq;
            QueueEvent(event);
            break;
        case UdpRelayMsg::EndGame:
            event.type = Event::kEndGame;
            CopyText(event.text, msg->u.end_game.text, kRelayTextSize);
            QueueEvent(event);
            break;
        case UdpRelayMsg::ChatMsg:
            event.type = Event::kChatMsg;
            event.src = msg->u.chat.src;
            event.dest = msg->u.chat.dest;
            event.seq = msg->u.chat.seq;
            // The terminator lands on the field's last byte, so a chat text that fills all 128
            // bytes arrives as 127 characters.
            CopyText(event.text, msg->u.chat.text, kRelayChatSize);
            QueueEvent(event);
            break;
        case UdpRelayMsg::PlayerPrefs:
            event.type = Event::kPlayerPrefs;
            event.player = msg->u.player_prefs.player;
            // The number on the wire may exceed what the field holds, so it is capped here and
            // readers of the event can rely on length staying within data.
            event.length = std::min<uint32_t>(msg->u.player_prefs.length, kRelayPrefsSize);
            event.seq = msg->u.player_prefs.seq;
            memcpy(event.data, msg->u.player_prefs.data, kRelayPrefsSize);
            QueueEvent(event);
            break;
        default:
            break;  // requests and checksum reports raise nothing
    }
    return true;
}

bool UdpRelayProtocol::OnMsgAck(uint32_t id) {
    auto entry = _msg_by_id.find(id);
    if (entry == _msg_by_id.end()) return false;
    _msg_by_id.erase(entry);
    return true;
}

void UdpRelayProtocol::OnPong(uint32_t time) {
    // A pong echoes one of this client's pings; a time that is not one (from the future, or from
    // long ago) is held to the round trips that can be.
    const int32_t sample = static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(Now()) - static_cast<int64_t>(time), 0, kLongestRoundTrip));
    // The samples form a ring of ten whose unused slots are 0, so the sum can be updated by the
    // difference alone. With a sum of 500, a new 60 replacing an old 40 gives 520 and an average
    // of 52. The divisor is the number of samples until ten exist: 30 and then 50 average to 40.
    // The cap on each sample keeps the sum within 600000.
    int32_t& slot = _rtt_samples[_rtt_count % kRttWindow];
    _rtt_sum += sample - slot;
    slot = sample;
    ++_rtt_count;
    _avg_rtt = static_cast<float>(_rtt_sum) / static_cast<float>(std::min<uint32_t>(_rtt_count, kRttWindow));
    // Pongs to the pings sent inside the room update only the average; just the one a probe waits
    // for moves the state.
    if (_state == RelayAwaitPong) {
        ++_pong_count;
        _state = RelayProbing;
    }
}

void UdpRelayProtocol::QueueEvent(const Event& event) {
    LogEvent("relay-event", event);
    if (event.type == Event::kStartGame || event.type == Event::kChatMsg ||
        event.type == Event::kPlayerPrefs) {
        // An event far beyond the one its stream waits for could hold its place for ever.
        const int32_t stream = event.type == Event::kStartGame ? Event::kPlayerPrefs : event.type;
        // With 5 expected, number 261 is still kept and 262 is dropped. Numbers already released
        // pass this test and are discarded by ProcessOrderingBuffer.
        if (event.seq > _event_seq[stream] + kOrderingWindow) {
            Log("Dropping relay event %d with seq %u: the stream waits for %u.\n", event.type, event.seq,
                _event_seq[stream]);
            return;
        }
        _ordering.push(event);
        ProcessOrderingBuffer();
        return;
    }
    _event_queue.push_back(event);
}

// Releases numbered events from the heap, lowest number first. If 4 is expected while 5 and 6 are
// held, the arrival of 4 releases all three; a second copy of 5 is then below the expected number
// and is removed without being released.
void UdpRelayProtocol::ProcessOrderingBuffer() {
    while (!_ordering.empty()) {
        const Event& next = _ordering.top();
        const int32_t stream = next.type == Event::kStartGame ? Event::kPlayerPrefs : next.type;
        uint32_t& expected = _event_seq[stream];
        if (next.seq > expected) break;
        if (next.seq == expected) {
            // next refers to the top of the heap, so it must be copied out before the pop below.
            _event_queue.push_back(next);
            ++expected;
        }
        _ordering.pop();
    }
}

bool UdpRelayProtocol::GetEvent(Event& out) {
    if (_event_queue.empty()) return false;
    out = _event_queue.front();
    _event_queue.pop_front();
    return true;
}

// The queue length counts the messages still held in _msg_by_id, and bandwidth is the figure from
// the last UpdateNetworkStats. Ping and frame advantage are set to -1 here; the measured round
// trip is available from avg_rtt().
void UdpRelayProtocol::GetNetworkStats(NetworkStats& stats) const {
    stats.send_queue_len = static_cast<int32_t>(_msg_by_id.size());
    stats.ping = -1;
    stats.bandwidth = _kbps_sent;
    stats.local_frame_advantage = -1;
}

void UdpRelayProtocol::UpdateNetworkStats() {
    const uint32_t now = Now();
    // The first call only starts the clock, and until a full second has passed nothing is
    // computed, which also avoids dividing by zero.
    if (_stats_start_time == 0) _stats_start_time = now;
    const uint32_t elapsed = now - _stats_start_time;
    const uint32_t seconds = elapsed / 1000;
    if (seconds == 0) return;
    // An average since the clock started, in whole kilobytes per second: 100 messages of 832 bytes
    // over 10 seconds are 8320 bytes a second, stored as 8.
    _kbps_sent = static_cast<int32_t>(static_cast<uint32_t>(_bytes_sent) / seconds / 1024);
    Log("Network Stats -- Bandwidth: %.2f KBps   Packets Sent: %5d (%.2f pps)   KB Sent: %.2f %%.\n",
        static_cast<double>(_kbps_sent), _packets_sent, _packets_sent * 1000.0 / elapsed,
        _bytes_sent / 1024.0);
}

void UdpRelayProtocol::LogMsg(const char* prefix, const UdpRelayMsg* msg) const {
    switch (msg->hdr.type) {
        case UdpRelayMsg::RequestInfo:
            Log("%s request-info (%d).\n", prefix, msg->u.request_info.room_id);
            break;
        case UdpRelayMsg::ConnectionRejected:
            Log("%s connection-rejected.\n", prefix);
            break;
        case UdpRelayMsg::ResponseInfo:
            Log("%s response-info room_size: %d, you: %d.\n", prefix, msg->u.response_info.room_size,
                msg->u.response_info.you);
            break;
        case UdpRelayMsg::Ping:
            Log("%s ping (%d).\n", prefix, static_cast<int>(msg->u.ping.time));
            break;
        case UdpRelayMsg::Pong:
            Log("%s pong (%d).\n", prefix, static_cast<int>(msg->u.pong.time));
            break;
        case UdpRelayMsg::MsgAck:
            Log("%s msg-ack (%d).\n", prefix, msg->u.msg_ack.message_id);
            break;
        case UdpRelayMsg::StartGameRequest:
            Log("%s start-game-request (peers: %d).\n", prefix, msg->u.start_game.peers);
            break;
        case UdpRelayMsg::StartGameMsg:
            Log("%s start-game (peers: %d).\n", prefix, msg->u.start_game.peers);
            break;
        case UdpRelayMsg::EndGame:
            // The precision bounds the print because the text comes straight from the message and
            // may have no terminator. The chat text below is printed the same way.
            Log("%s end-game (message: %.*s).\n", prefix, kRelayTextSize, msg->u.end_game.text);
            break;
        case UdpRelayMsg::ChatMsg:
            Log("%s chat-msg (content: %.*s, src: %d, dest: %d).\n", prefix, kRelayChatSize, msg->u.chat.text,
                msg->u.chat.src, msg->u.chat.dest);
            break;
        case UdpRelayMsg::PlayerPrefs:
            Log("%s player-prefs (player: %d, length: %d).\n", prefix, msg->u.player_prefs.player,
                msg->u.player_prefs.length);
            break;
        default:
            Log("Unknown UdpRelayMsg type: %u.\n", msg->hdr.type);
            break;
    }
}

void UdpRelayProtocol::LogEvent(const char* prefix, const Event& event) const {
    // The names are indexed by Event::Type and must follow its order. A type added after
    // kHighLatency needs a name here and a higher bound in the test below.
    static const char* const kNames[] = {
        "kConnected",  "kConnectionRejected",          "kGameFull", "kStartGame",
        "kEndGame",    "kNotSupportedProtocolVersion", "kChatMsg",  "kPlayerPrefs",
        "kHighLatency"};
    if (event.type >= 0 && event.type <= Event::kHighLatency)
        Log("%s (event: %s).\n", prefix, kNames[event.type]);
}

}  // namespace Rollback
