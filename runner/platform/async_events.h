// Asynchronous events posted by the platform layer (the gamepad connection events, the input
// playback's end): an event of Other subtype `subtype` whose map, delivered as `async_load`, holds
// the given entries.
//
// Minimal form: the runner's asynchronous event phase and its maps are not built yet. Posted
// events wait in g_PendingAsyncEvents (tests read them); when the runner installs `post` in
// g_AsyncEventHooks, events go to it instead.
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
};
extern AsyncEventHooks g_AsyncEventHooks;
extern std::vector<PostedAsyncEvent> g_PendingAsyncEvents;

// CreateAsynEventWithDSMap: queues the event for the next asynchronous phase.
void CreateAsynEventWithMap(int32_t subtype, std::vector<AsyncMapEntry> entries);
