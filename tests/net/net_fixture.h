// Test support for the networking tests: the networking and buffer builtins called by name, the
// networking step run as frames with the events it queued read back (map pairs and buffer bytes),
// plain POSIX sockets on 127.0.0.1 as outside peers, and Python peers started as child processes.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/function_calls.h"
#include "runner/core/ref_string.h"
#include "runner/core/scripts.h"
#include "runner/data/async_requests.h"
#include "runner/data/buffer.h"
#include "runner/data/buffer_table.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_map.h"
#include "runner/net/network_manager.h"
#include "runner/net/reliable_udp.h"
#include "runner/net/socket.h"
#include "tests/support/async_queue.h"
#include "tests/support/builtin_call.h"
#include "tests/support/loopback_ports.h"
#include "tests/support/object_runtime.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"
#include "tests/support/test_values.h"

namespace net_test {

using ::ConnectPlain;
using ::FreePort;

using test_values::Num;
using test_values::Str;

// One networking event: its map's pairs (numbers as numbers, "ip" as text), its keys in the order
// the map lists them (as scripts walk it), and its buffer's bytes.
struct NetEvent {
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> texts;
    std::vector<std::string> keys;
    std::string bytes;

    double operator[](const char* key) const {
        auto found = numbers.find(key);
        return found != numbers.end() ? found->second : -999;
    }
    bool Has(const char* key) const { return numbers.count(key) != 0 || texts.count(key) != 0; }
    int Type() const { return static_cast<int>((*this)["type"]); }
};

// The networking events waiting in the queue, in delivery order; the queue is emptied (their maps
// and buffers freed).
inline std::vector<NetEvent> TakeNetworkEvents() {
    std::vector<NetEvent> events;
    for (const QueuedAsyncEvent& queued : QueuedAsyncEvents()) {
        if (queued.subtype != kNetworkingEventSubtype) continue;
        NetEvent event;
        if (CDS_Map* map = GetDsMap(queued.map)) {
            map->ForEach([&](const MapStore* store) {
                std::string key = RefString_Text(store->m_Key.pRefString);
                event.keys.push_back(key);
                if (store->m_Value.Kind() == VALUE_STRING) {
                    event.texts[key] = RefString_Text(store->m_Value.pRefString);
                } else {
                    event.numbers[key] = store->m_Value.val;
                }
            });
        }
        if (event.Has("buffer")) {
            if (IBuffer* buffer = GetIBuffer(static_cast<int32_t>(event["buffer"])))
                event.bytes.assign(reinterpret_cast<const char*>(buffer->m_pData),
                                   static_cast<size_t>(event["size"]));
        }
        events.push_back(event);
    }
    FreeAllAsyncRequests();
    return events;
}

class NetworkTest : public ObjectRuntimeTest {
protected:
    void SetUp() override {
        ObjectRuntimeTest::SetUp();
        FINALIZE_Code_Function();
        InitBufferFunctions();
        InitNetworkingFunctions();
        FreeAllAsyncRequests();
    }
    void TearDown() override {
        QuitNetworkingFunctions();
        FreeAllAsyncRequests();
        FreeAllBuffers();
        FINALIZE_Code_Function();
        Script_Free();
        g_BuiltinRegistry.function = nullptr;
        ObjectRuntimeTest::TearDown();
    }

public:
    static ZVRValue Call(const char* name, std::initializer_list<ZVRValue> args = {}) {
        return CallWith(name, std::vector<ZVRValue>(args));
    }
    static ZVRValue CallWith(const char* name, std::vector<ZVRValue> values) {
        return CallLegacyBuiltin(name, values);
    }
    static int32_t CallInt(const char* name, std::initializer_list<ZVRValue> args = {}) {
        ZVRValue result = Call(name, args);
        return static_cast<int32_t>(result.val);
    }
    static std::string ErrorOf(const char* name, const std::vector<ZVRValue>& args) {
        return CaptureScriptError([&] { CallWith(name, args); });
    }
    // A script buffer holding the bytes.
    static int32_t BufferOf(const std::string& bytes) {
        int32_t buffer = CreateBuffer(static_cast<int32_t>(bytes.size()), eBuffer_Format_Fixed, 1);
        if (!bytes.empty()) memcpy(GetIBuffer(buffer)->m_pData, bytes.data(), bytes.size());
        return buffer;
    }

    // Frames of the networking step (a few milliseconds apart) until `done` holds for the events
    // gathered, or 20 seconds pass; the events.
    std::vector<NetEvent> FramesUntil(const std::function<bool(const std::vector<NetEvent>&)>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done(m_events) && std::chrono::steady_clock::now() < until) {
            ProcessNetworking();
            for (NetEvent& event : TakeNetworkEvents()) m_events.push_back(event);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return m_events;
    }
    std::vector<NetEvent> FramesUntilCount(size_t count) {
        return FramesUntil([count](const std::vector<NetEvent>& events) { return events.size() >= count; });
    }
    // The events of the kind gathered so far.
    std::vector<NetEvent> OfType(int type) const {
        std::vector<NetEvent> found;
        for (const NetEvent& event : m_events) {
            if (event.Type() == type) found.push_back(event);
        }
        return found;
    }

    std::vector<NetEvent> m_events;
    ConsoleCapture m_consoles;
    ScopedValue<NetworkSettings> m_settings{g_NetworkSettings};
    ScopedValue<ReliableSettings> m_reliable{g_ReliableSettings};
};

// A plain TCP listener on 127.0.0.1 at a free port.
class PlainListener {
public:
    PlainListener() { m_fd = ListenLoopback(8, port); }
    ~PlainListener() { close(m_fd); }
    // The next connection, or -1 after 10 seconds.
    int Accept() const {
        pollfd entry{m_fd, POLLIN, 0};
        if (poll(&entry, 1, 10000) <= 0) return -1;
        return accept(m_fd, nullptr, nullptr);
    }
    int port = 0;

private:
    int m_fd = -1;
};

inline void SendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t r = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (r <= 0) return;
        sent += static_cast<size_t>(r);
    }
}

// Reads until `count` bytes came, the peer closed or `milliseconds` passed while `frame` runs
// between reads (the other end may be this process's own networking step).
inline std::string ReadBytes(
    int fd, size_t count, int milliseconds = 10000, const std::function<void()>& frame = [] {}) {
    std::string bytes;
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (bytes.size() < count && std::chrono::steady_clock::now() < until) {
        frame();
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, 2) <= 0) continue;
        char chunk[65536];
        ssize_t r = recv(fd, chunk, std::min(sizeof(chunk), count - bytes.size()), 0);
        if (r <= 0) break;
        bytes.append(chunk, static_cast<size_t>(r));
    }
    return bytes;
}

// The packet header and payload a framed send puts on the wire.
inline std::string Framed(const std::string& payload, int32_t declared) {
    std::string bytes(12, '\0');
    uint32_t words[3] = {kPacketMagic, kPacketHeaderSize, static_cast<uint32_t>(declared)};
    memcpy(bytes.data(), words, sizeof(words));
    return bytes + payload;
}
inline std::string Framed(const std::string& payload) {
    return Framed(payload, static_cast<int32_t>(payload.size()));
}

// A child process running a Python peer (Debian's interpreter, which has the websockets package),
// stopped when it goes out of scope.
class PythonPeer {
public:
    explicit PythonPeer(const std::vector<std::string>& arguments) {
        std::vector<std::string> words = {kPython, ZV_WS_PEER_SCRIPT};
        words.insert(words.end(), arguments.begin(), arguments.end());
        m_pid = fork();
        if (m_pid == 0) {
            std::vector<char*> argv;
            for (std::string& word : words) argv.push_back(word.data());
            argv.push_back(nullptr);
            execv(kPython, argv.data());
            _exit(127);
        }
    }
    ~PythonPeer() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    PythonPeer(const PythonPeer&) = delete;
    PythonPeer& operator=(const PythonPeer&) = delete;

    // The text the peer writes to the file once ready, or "" after 20 seconds (the peer's frames
    // run meanwhile through `frame`).
    static std::string WaitForFile(
        const std::string& path, const std::function<void()>& frame = [] {}) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!std::filesystem::exists(path) && std::chrono::steady_clock::now() < until) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::ifstream file(path);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    static constexpr const char* kPython = "/usr/bin/python3";

private:
    pid_t m_pid = -1;
};

// A fresh folder under /tmp, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/zv_net_XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

}  // namespace net_test
