// Asynchronous events posted by the platform layer (the gamepad connection events, the input
// playback's end): an event of Other subtype `subtype` whose map, delivered as `async_load`, holds
// the given entries. The maps and the asynchronous phase belong to the floors above: start-up
// installs `post` (InstallRunnerHooks), which queues each event as a request record; without it
// an event has nowhere to go and is dropped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The subtype of system events (gamepads, input playback).
constexpr int32_t kAsyncSystemEvent = 75;

// One map entry: a text value, or a number when `isText` is false.
struct AsyncMapEntry {
    std::string key;
    bool isText = false;
    std::string text;
    double number = 0.0;
};

struct PostedAsyncEvent {
    int32_t subtype = 0;
    std::vector<AsyncMapEntry> entries;
};

struct AsyncEventHooks {
    void (*post)(const PostedAsyncEvent& event) = nullptr;
    // The next request id of the runner's request records (shared with HTTP requests).
    int32_t (*nextRequestId)() = nullptr;
};
extern AsyncEventHooks g_AsyncEventHooks;

// CreateAsynEventWithDSMap: hands the event to `post` for the next asynchronous phase.
void CreateAsynEventWithMap(int32_t subtype, std::vector<AsyncMapEntry> entries);
