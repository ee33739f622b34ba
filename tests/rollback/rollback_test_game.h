// A small deterministic game for the rollback library's tests and its peer program: every player
// moves a point by its input bits (1 left, 2 right, 4 up, 8 down) and a counter sums the inputs
// seen, frame by frame. It saves, loads and advances itself through the session listener, and
// keeps the events the library raises. With `read_clock` its frame also adds the time, which a
// deterministic game never does.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "runner/rollback/session.h"
#include "runner/rollback/sync.h"

namespace rollback_test {

struct GameState {
    int32_t frame = 0;
    int32_t x[4] = {};
    int32_t y[4] = {};
    uint32_t counter = 0;
    uint32_t clock = 0;
};

class TestGame : public Rollback::SessionListener {
public:
    TestGame(int players, int input_size) : m_players(players), m_inputSize(input_size) {}

    Rollback::Session* session = nullptr;
    bool read_clock = false;
    bool ready = true;
    GameState state;
    std::vector<Rollback::Event> events;
    int saves = 0, loads = 0, advances = 0;
    std::vector<std::string> logged;

    // One frame as the engine runs it: inputs of all players, the frame, then advance.
    int32_t RunFrame() {
        std::vector<uint8_t> inputs(static_cast<size_t>(m_players * m_inputSize));
        int flags = 0;
        int32_t result = session->synchronize_input(inputs.data(), static_cast<int>(inputs.size()), flags);
        if (result != Rollback::RESULT_OK) return result;
        Step(inputs);
        return session->advance_frame();
    }

    void Step(const std::vector<uint8_t>& inputs) {
        for (int p = 0; p < m_players; ++p) {
            const uint8_t bits = inputs[static_cast<size_t>(p * m_inputSize)];
            state.x[p] += ((bits & 2) != 0) - ((bits & 1) != 0);
            state.y[p] += ((bits & 8) != 0) - ((bits & 4) != 0);
            state.counter = state.counter * 31 + bits + static_cast<uint32_t>(p);
        }
        if (read_clock)
            state.clock += static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        ++state.frame;
    }

    int32_t Checksum() const {
        return Rollback::fletcher32_checksum(reinterpret_cast<const uint8_t*>(&state), sizeof(state));
    }

    bool save_game_state(uint8_t*& buffer, int& length, uint8_t*& extra, int& extra_length) override {
        ++saves;
        buffer = new uint8_t[sizeof(state)];
        memcpy(buffer, &state, sizeof(state));
        length = static_cast<int>(sizeof(state));
        extra = nullptr;
        extra_length = 0;
        return true;
    }
    void load_game_state(uint8_t* buffer, int, uint8_t*, int) override {
        ++loads;
        memcpy(&state, buffer, sizeof(state));
    }
    void log_game_state(const char* name, uint8_t*, int) override { logged.emplace_back(name); }
    void log_game_state_diff(uint8_t*, int, uint8_t*, int) override { logged.emplace_back("diff"); }
    void free_buffer(uint8_t* buffer) override { delete[] buffer; }
    void advance_frame() override {
        ++advances;
        RunFrame();
    }
    void on_event(const Rollback::Event& event) override { events.push_back(event); }
    bool is_ready_to_start() override { return ready; }

    bool Saw(int32_t code) const {
        for (const Rollback::Event& event : events) {
            if (event.code == code) return true;
        }
        return false;
    }

private:
    int m_players;
    int m_inputSize;
};

}  // namespace rollback_test
