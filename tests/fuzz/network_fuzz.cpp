// Feeds arbitrary bytes to the networking readers, cut into reads where the input says: packets
// taken out of a stream (a socket pair standing in for TCP), a server's WebSocket client frames and
// upgrade request, the client side's frames, and datagrams through the reliable-UDP check. Nothing
// may read outside what arrived, stall, or hold more than the readers' limit.
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "runner/data/async_requests.h"
#include "runner/data/buffer_table.h"
#include "runner/net/reliable_udp.h"
#include "runner/net/server.h"
#include "runner/net/socket.h"
#include "runner/net/websocket_client.h"
#include "runner/platform/console.h"

namespace {

class QuietConsole : public tagIConsole {
public:
    bool Create(const char*, bool) override { return true; }
    void Output(const char*, ...) override {}
};

// Empties what the peer end received (answers, pongs), so its buffer never fills.
void Drain(int fd) {
    char scratch[4096];
    while (recv(fd, scratch, sizeof(scratch), MSG_DONTWAIT) > 0) {
    }
}

// The input's reads, each written to the peer end and read by the socket.
void Stream(FuzzedDataProvider& input, bool webSocketClient) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return;
    zvServer server(true);
    server.m_Type = eSocketType_ws;
    zvSocket socket(ends[0], webSocketClient ? eSocketType_ws : eSocketType_tcp, true);
    socket.m_ID = 1;
    if (webSocketClient) {
        socket.m_pServer = &server;
        socket.m_State = input.ConsumeBool() ? SOCKET_STATE_UPGRADE : SOCKET_STATE_CONNECTED;
    }
    while (input.remaining_bytes() > 0 && socket.m_Socket >= 0 && !socket.m_bDropped) {
        std::vector<uint8_t> read =
            input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(1, 4096));
        if (read.empty()) break;
        if (send(ends[1], read.data(), read.size(), MSG_NOSIGNAL) <= 0) break;
        if (!socket.ReadAndProcessDataStream(webSocketClient ? &server : nullptr)) break;
        Drain(ends[1]);
    }
    close(ends[1]);
}

void ClientFrames(FuzzedDataProvider& input) {
    WebSocketReceiver receiver([](void*, int, const uint8_t*, size_t) {}, nullptr);
    while (input.remaining_bytes() > 0 && !receiver.Closed()) {
        std::vector<uint8_t> read =
            input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(1, 4096));
        if (read.empty()) break;
        memcpy(receiver.Room(read.size()), read.data(), read.size());
        receiver.Commit(read.size());
        while (receiver.Next()) {
        }
    }
}

void Datagrams(FuzzedDataProvider& input) {
    zvSocket socket(eSocketType_udp);
    socket.m_ID = 1;
    while (input.remaining_bytes() > 0) {
        std::vector<uint8_t> datagram =
            input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 1500));
        int32_t start = RelyFilterIncomingPacket(1, datagram.data(), static_cast<int32_t>(datagram.size()),
                                                 "127.0.0.1", 9);
        if (start >= 0)
            socket.SendDataToEvent(datagram.size() - static_cast<size_t>(start), datagram.data() + start, 0);
        socket.SendDataToEvent(datagram.size(), datagram.data(), 0);
    }
    RelyClearList();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietConsole quiet;
    dbg_csol = rel_csol = &quiet;
    FuzzedDataProvider input(data, size);
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            Stream(input, false);
            break;
        case 1:
            Stream(input, true);
            break;
        case 2:
            ClientFrames(input);
            break;
        default:
            Datagrams(input);
            break;
    }
    FreeAllAsyncRequests();
    FreeAllBuffers();
    return 0;
}
